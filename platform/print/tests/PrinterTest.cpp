#include "platform/print/Printer.h"
#include "platform/print/PrinterDC.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// The print support asks the window system for its plugins: the tests run on the off-screen one.
struct GuiApp
{
    GuiApp()
    {
        if (!QGuiApplication::instance()) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            static int argc = 1;
            static char name[] = "platform_print_tests";
            static char* argv[] = {name, nullptr};
            app = new QGuiApplication(argc, argv);
        }
    }
    QGuiApplication* app = nullptr;
};

} // namespace

TEST(FixedPrinter, MeasuresItsPageInDevicePixels)
{
    GuiApp gui;
    struct Case
    {
        print::FixedPage page;
        bool portrait;
        print::DeviceMetrics expected;
    } cases[] = {
        // Letter at 600 dpi with a quarter inch all round: 8 x 10.5 printable of 8.5 x 11.
        {{8.5f, 11, 0.25f, 600}, true, {4800, 6300, 600, 600, 150, 150, 5100, 6600}},
        {{8.5f, 11, 0.25f, 600}, false, {6300, 4800, 600, 600, 150, 150, 6600, 5100}},
        {{4, 6, 0.5f, 300}, true, {900, 1500, 300, 300, 150, 150, 1200, 1800}},
    };
    for (const Case& c : cases) {
        auto printer = print::Printer::OpenFixed(c.page);
        ASSERT_TRUE(printer);
        printer->SetPortrait(c.portrait);
        EXPECT_EQ(printer->IsPortrait(), c.portrait);
        const print::DeviceMetrics m = printer->Metrics();
        EXPECT_EQ(m.horzRes, c.expected.horzRes);
        EXPECT_EQ(m.vertRes, c.expected.vertRes);
        EXPECT_EQ(m.logPixelsX, c.expected.logPixelsX);
        EXPECT_EQ(m.logPixelsY, c.expected.logPixelsY);
        EXPECT_EQ(m.physicalOffsetX, c.expected.physicalOffsetX);
        EXPECT_EQ(m.physicalOffsetY, c.expected.physicalOffsetY);
        EXPECT_EQ(m.physicalWidth, c.expected.physicalWidth);
        EXPECT_EQ(m.physicalHeight, c.expected.physicalHeight);
        // A fresh context of the same printer measures the same.
        const print::DeviceMetrics again = printer->OpenLike()->Metrics();
        EXPECT_EQ(again.horzRes, m.horzRes);
        EXPECT_EQ(again.physicalHeight, m.physicalHeight);
    }
}

TEST(FixedPrinter, OffersItsPaperInPortrait)
{
    GuiApp gui;
    auto printer = print::Printer::OpenFixed({8.5f, 11, 0.25f, 600});
    printer->SetPortrait(false);
    const auto papers = printer->Papers();
    ASSERT_EQ(papers.size(), 1u);
    EXPECT_NEAR(papers[0].width, 8.5f, 1e-3f);
    EXPECT_NEAR(papers[0].height, 11.0f, 1e-3f);
}

// The printer of a machine without a print system: its page measures as a sheet of a standard
// paper, it offers the standard papers (so the page set-up can name its paper and count its
// sheets), and a fresh context of it measures the same page in the same orientation.
TEST(FilePrinter, MeasuresAStandardPaperAndOffersThemAll)
{
    GuiApp gui;
    auto printer = print::Printer::OpenFilePrinter();
    ASSERT_NE(printer, nullptr);
    const print::DeviceMetrics m = printer->Metrics();
    ASSERT_GT(m.logPixelsX, 0);
    ASSERT_GT(m.horzRes, 0);
    ASSERT_GT(m.vertRes, 0);
    const float w = float(m.physicalWidth) / float(m.logPixelsX), h = float(m.physicalHeight) / float(m.logPixelsY);
    const auto papers = printer->Papers();
    // Each named as the print system names it (its name starts with the paper's).
    auto find = [&papers](const std::wstring& name, float pw, float ph) {
        for (const print::Paper& p : papers)
            if (p.name.rfind(name, 0) == 0 && std::abs(p.width - pw) < 0.001f && std::abs(p.height - ph) < 0.001f)
                return true;
        return false;
    };
    EXPECT_TRUE(find(L"Letter", 8.5f, 11));
    EXPECT_TRUE(find(L"A4", 210 / 25.4f, 297 / 25.4f));
    EXPECT_TRUE(find(L"A3", 297 / 25.4f, 420 / 25.4f));
    bool named = false;
    for (const print::Paper& p : papers)
        named |= std::abs(p.width - w) < 0.1f && std::abs(p.height - h) < 0.1f;
    EXPECT_TRUE(named) << w << " x " << h;
    printer->SetPortrait(false);
    const auto like = printer->OpenLike();
    ASSERT_NE(like, nullptr);
    EXPECT_FALSE(like->IsPortrait());
    EXPECT_EQ(like->Metrics().physicalWidth, m.physicalHeight);
    EXPECT_EQ(like->Papers().size(), papers.size());
}

// The print system is pointed at a server that is not there, and no printer is named in the
// environment: the default printer is none, not a file writer, on every machine.
TEST(DefaultPrinter, NoPrintSystemMeansNoPrinter)
{
    struct Environment
    {
        const char* name;
        const char* value; // null: unset
        std::string before;
        bool was = false;
    } environment[] = {{"CUPS_SERVER", nullptr, {}, false},
                       {"PRINTER", nullptr, {}, false},
                       {"LPDEST", nullptr, {}, false}};
    const std::string nowhere = testing::TempDir() + "/no-print-server-here.sock";
    environment[0].value = nowhere.c_str();
    for (Environment& e : environment) {
        if (const char* v = std::getenv(e.name)) {
            e.before = v;
            e.was = true;
        }
        if (e.value)
            setenv(e.name, e.value, 1);
        else
            unsetenv(e.name);
    }
    {
        GuiApp gui;
        EXPECT_EQ(print::Printer::OpenDefault(), nullptr);
    }
    for (const Environment& e : environment) {
        if (e.was)
            setenv(e.name, e.before.c_str(), 1);
        else
            unsetenv(e.name);
    }
}

// The fixed printer with an output file: a job of two pages is a PDF of two pages, drawn in the
// logical units its window gives.
TEST(FixedPrinter, AJobGoesToItsFileAsPages)
{
    GuiApp gui;
    const std::string path = testing::TempDir() + "/fixed-printer-job.pdf";
    std::remove(path.c_str());
    auto printer = print::Printer::OpenFixed({8.5f, 11, 0.25f, 600}, path);
    auto dc = printer->CreateDC();
    const print::DeviceMetrics m = dc->Metrics();
    EXPECT_EQ(m.horzRes, 4800);
    EXPECT_EQ(m.vertRes, 6300);
    ASSERT_TRUE(dc->StartDoc(L"job"));
    std::vector<uint32_t> red(16 * 16, 0xFF0000FFu);
    for (int page = 0; page < 2; ++page) {
        ASSERT_TRUE(dc->StartPage());
        dc->SetWindowExtent(2400, 3150); // 300 logical units an inch
        EXPECT_EQ(dc->ClipBox().right, 2400);
        dc->CopyPixels(100, 100, 16, 16, reinterpret_cast<const uint8_t*>(red.data()), 64);
        dc->Line(0, 0, 0, 100, 12);
        EXPECT_TRUE(dc->EndPage());
    }
    EXPECT_TRUE(dc->EndDoc());
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(bytes.rfind("%PDF", 0), 0u);
    size_t pages = 0;
    for (size_t at = bytes.find("/Type /Page\n"); at != std::string::npos; at = bytes.find("/Type /Page\n", at + 1))
        ++pages;
    EXPECT_EQ(pages, 2u);
}

namespace {

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The names in the folder other than the given one.
std::vector<std::string> OthersIn(const std::filesystem::path& folder, const std::string& except)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename() != except)
            names.push_back(entry.path().filename().string());
    return names;
}

} // namespace

// A job to a file that exists: while it prints, and after it failed or was aborted, the file is
// the old one byte for byte; a job that ends well replaces it whole (a new file under the name,
// the PDF's end mark at its end); a job killed with the program leaves a file beside it that the
// next job to that name takes away.
TEST(FixedPrinter, AJobReplacesItsFileOnlyOnceComplete)
{
    GuiApp gui;
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "printer-replace";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "plan.pdf").string();
    const std::string old = "the user's own file, not a PDF";
    std::ofstream(path, std::ios::binary) << old;
    struct stat before{};
    ASSERT_EQ(stat(path.c_str(), &before), 0);

    std::vector<uint32_t> red(16 * 16, 0xFF0000FFu);
    auto printer = print::Printer::OpenFixed({8.5f, 11, 0.25f, 600}, path);
    for (const bool abort : {true, false}) {
        auto dc = printer->CreateDC();
        ASSERT_TRUE(dc->StartDoc(L"job"));
        ASSERT_TRUE(dc->StartPage());
        dc->CopyPixels(100, 100, 16, 16, reinterpret_cast<const uint8_t*>(red.data()), 64);
        EXPECT_TRUE(dc->EndPage());
        EXPECT_EQ(FileBytes(path), old) << "while the job runs";
        EXPECT_EQ(OthersIn(folder, "plan.pdf").size(), 1u) << "the job's own file beside the target";
        if (abort) {
            dc->AbortDoc();
            EXPECT_EQ(FileBytes(path), old) << "after the job was aborted";
            EXPECT_TRUE(OthersIn(folder, "plan.pdf").empty());
        } else {
            EXPECT_TRUE(dc->EndDoc());
        }
    }
    const std::string printed = FileBytes(path);
    ASSERT_EQ(printed.rfind("%PDF", 0), 0u);
    EXPECT_NE(printed.find("%%EOF", printed.size() - 16), std::string::npos);
    struct stat after{};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "renamed into place, not written over";
    EXPECT_TRUE(OthersIn(folder, "plan.pdf").empty());

    // A job whose context goes without its end (the program ended): the file as it was.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << old;
    {
        auto dc = printer->CreateDC();
        ASSERT_TRUE(dc->StartDoc(L"job"));
        ASSERT_TRUE(dc->StartPage());
    }
    EXPECT_EQ(FileBytes(path), old);
    EXPECT_TRUE(OthersIn(folder, "plan.pdf").empty());

    // A leftover of a killed job, no longer held by anyone, goes with the next job to the name;
    // another file of a similar name stays.
    std::ofstream((folder / "plan.pdf.save-AbC123.tmp").string()) << "%PDF-1.4 cut";
    std::ofstream((folder / "plan.pdf.save-notmine.tmp").string()) << "kept";
    {
        auto dc = printer->CreateDC();
        ASSERT_TRUE(dc->StartDoc(L"job"));
        ASSERT_TRUE(dc->StartPage());
        EXPECT_TRUE(dc->EndPage());
        EXPECT_TRUE(dc->EndDoc());
    }
    EXPECT_EQ(OthersIn(folder, "plan.pdf"), std::vector<std::string>{"plan.pdf.save-notmine.tmp"});
    std::filesystem::remove_all(folder);
}

// A job to a folder that takes no new file does not start, and prints nothing anywhere.
TEST(FixedPrinter, AJobWhereNoFileCanBeMadeDoesNotStart)
{
    GuiApp gui;
    const std::string path = testing::TempDir() + "/no-such-folder/plan.pdf";
    auto printer = print::Printer::OpenFixed({8.5f, 11, 0.25f, 600}, path);
    auto dc = printer->CreateDC();
    EXPECT_FALSE(dc->StartDoc(L"job"));
    EXPECT_FALSE(std::filesystem::exists(path));
}
