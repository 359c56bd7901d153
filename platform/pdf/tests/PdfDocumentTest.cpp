// Pages of a PDF made here with Qt's own writer: the part asked for fills the picture, and
// damaged or missing documents open as nothing.
#include "platform/pdf/PdfDocument.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/pdf/PdfTrial.h"
#include "platform/pdf/PdfWriter.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class PdfTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "pdf_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QGuiApplication(argc, argv);
    }
    // One page of 4 x 2 inches without margins, its left half black.
    static std::vector<uint8_t> HalfBlackPage()
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setPageSize(QPageSize(QSizeF(4, 2), QPageSize::Inch));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            writer.setResolution(72);
            QPainter painter(&writer);
            painter.fillRect(QRectF(0, 0, 144, 144), Qt::black);
        }
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
};

int BlueAt(const DrawBitmap& b, int x, int y)
{
    return int(b.Pixel(x, y) & 0xFF);
}

TEST_F(PdfTest, APartOfThePageFillsThePicture)
{
    PdfDocument pdf;
    ASSERT_TRUE(pdf.LoadData(HalfBlackPage()));
    EXPECT_EQ(pdf.PageCount(), 1);
    float width = 0, height = 0;
    ASSERT_TRUE(pdf.PageSize(0, width, height));
    EXPECT_NEAR(width, 288, 1);
    EXPECT_NEAR(height, 144, 1);

    // The whole page, and its middle half: black on the left, white on the right of each.
    struct Case
    {
        float part[4];
        int width, height, darkX, lightX;
    } cases[] = {{{0, 0, 1, 1}, 200, 100, 20, 180}, {{0.25f, 0.25f, 0.75f, 0.75f}, 100, 50, 20, 80}};
    for (const Case& c : cases) {
        DrawBitmap picture(c.width, c.height);
        picture.Fill(0xFFFFFF);
        ASSERT_TRUE(pdf.RenderPart(0, c.part, picture));
        EXPECT_LT(BlueAt(picture, c.darkX, c.height / 2), 30) << c.width;
        EXPECT_GT(BlueAt(picture, c.lightX, c.height / 2), 225) << c.width;
    }
}

TEST_F(PdfTest, DamagedOrMissingDocumentsOpenAsNothing)
{
    PdfDocument pdf;
    std::vector<uint8_t> page = HalfBlackPage();
    page.resize(page.size() / 3);
    for (size_t i = 16; i < page.size(); i += 7)
        page[i] = 0xA5;
    EXPECT_FALSE(pdf.LoadData(page));
    EXPECT_FALSE(pdf.LoadData({}));
    EXPECT_FALSE(pdf.LoadFile("/nonexistent/nothing.pdf"));
    EXPECT_EQ(pdf.PageCount(), 0);
    DrawBitmap picture(10, 10);
    const float all[4] = {0, 0, 1, 1};
    EXPECT_FALSE(pdf.RenderPart(0, all, picture));
    EXPECT_FALSE(pdf.RenderPart(-1, all, picture));
}

// A PDF from outside is tried in a child first: one the PDF library never finishes reading (a page
// tree that lists itself as its own child) is ended at the deadline, while the program goes on;
// a whole page is read and drawn, a damaged one answered as unreadable. Only an answer lets the
// program open the PDF.
TEST_F(PdfTest, APdfFromOutsideIsTriedInAChildThatIsEndedAtItsDeadline)
{
    const std::string selfKid =
        "%PDF-1.4\n"
        "1 0 obj\n"
        "<< /Type /Catalog /Pages 2 0 R >>\n"
        "endobj\n"
        "2 0 obj\n"
        "<< /Type /Pages /Kids [2 0 R] /Count 1 >>\n"
        "endobj\n"
        "3 0 obj\n"
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 288 190] /Contents 4 0 R >>\n"
        "endobj\n"
        "4 0 obj\n"
        "<< /Length 26 >>\n"
        "stream\n"
        "0 0 0 rg 0 0 144 144 re f\n"
        "endstream\n"
        "endobj\n"
        "xref\n"
        "0 5\n"
        "0000000000 65535 f \n"
        "0000000009 00000 n \n"
        "0000000058 00000 n \n"
        "0000000115 00000 n \n"
        "0000000202 00000 n \n"
        "trailer\n"
        "<< /Size 5 /Root 1 0 R >>\n"
        "startxref\n"
        "277\n"
        "%%EOF\n";
    const auto start = std::chrono::steady_clock::now();
    const ChildResult hung =
        TryPdfInChild(reinterpret_cast<const uint8_t*>(selfKid.data()), selfKid.size(), 0, 1000, size_t(1) << 30);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(hung, ChildResult::TimedOut);
    EXPECT_LT(seconds, 4.0);
    EXPECT_FALSE(PdfMayBeOpened(hung));

    const std::vector<uint8_t> page = HalfBlackPage();
    const ChildResult whole = TryPdfInChild(page.data(), page.size(), 0, 20000, size_t(1) << 30);
    EXPECT_EQ(whole, ChildResult::Done);
    EXPECT_TRUE(PdfMayBeOpened(whole));
    const ChildResult cut = TryPdfInChild(page.data(), page.size() / 3, 0, 20000, size_t(1) << 30);
    EXPECT_EQ(cut, ChildResult::Failed);
    EXPECT_TRUE(PdfMayBeOpened(cut));
    for (ChildResult refused : {ChildResult::Crashed, ChildResult::Unavailable})
        EXPECT_FALSE(PdfMayBeOpened(refused));
}

// Documents written here: pages of the exact size asked for, not rounded to whole points, pictures
// where they were placed, and a cross-reference table that still names every object's place.
// Each object the table lists starts where it says ("n 0 obj"), and "startxref" names the table.
void ExpectTableNamesEveryObject(const std::vector<uint8_t>& bytes)
{
    const std::string text(bytes.begin(), bytes.end());
    const size_t start = text.rfind("startxref\n");
    ASSERT_NE(start, std::string::npos);
    const size_t xref = std::strtoull(text.c_str() + start + 10, nullptr, 10);
    ASSERT_EQ(text.compare(xref, 5, "xref\n"), 0) << xref;
    const size_t countAt = xref + 5;
    ASSERT_EQ(text.compare(countAt, 2, "0 "), 0);
    const size_t count = std::strtoull(text.c_str() + countAt + 2, nullptr, 10);
    const size_t entries = text.find('\n', countAt) + 1;
    ASSERT_GT(count, 1u);
    for (size_t i = 1; i < count; ++i) {
        const std::string entry = text.substr(entries + i * 20, 20);
        ASSERT_EQ(entry.substr(10, 7), " 00000 ") << i;
        if (entry[17] != 'n')
            continue;
        const size_t at = std::strtoull(entry.c_str(), nullptr, 10);
        const std::string expected = std::to_string(i) + " 0 obj";
        EXPECT_EQ(text.compare(at, expected.size(), expected), 0) << "object " << i << " at " << at;
    }
}

TEST_F(PdfTest, PagesKeepTheirExactSizeAndThePicturesTheirPlace)
{
    // A3 landscape (420 x 297 mm), a page just above whole points, and Letter.
    struct Page
    {
        double width, height;
    };
    const Page pages[] = {{1190.55, 841.89}, {612.4, 792.4}, {612, 792}};
    // Black over the left half of each page, from its top edge to its bottom edge.
    std::vector<uint8_t> black(4 * 4 * 4, 0);
    for (size_t i = 3; i < black.size(); i += 4)
        black[i] = 255;
    PdfWriterDocument document;
    for (const Page& p : pages) {
        ASSERT_GE(document.AddPage(p.width, p.height), 0);
        ASSERT_TRUE(
            document.PlaceImage(black.data(), 4, 4, 16, 0, p.height, p.width / 2, p.height));
    }
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(document.Finish(bytes));
    ExpectTableNamesEveryObject(bytes);

    PdfDocument read;
    ASSERT_TRUE(read.LoadData(bytes));
    ASSERT_EQ(read.PageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        float width = 0, height = 0;
        ASSERT_TRUE(read.PageSize(i, width, height));
        EXPECT_NEAR(width, pages[i].width, 0.01) << i;
        EXPECT_NEAR(height, pages[i].height, 0.01) << i;
        // The whole page at one pixel a point: black on the left to the top and bottom rows.
        const int w = int(pages[i].width), h = int(pages[i].height);
        DrawBitmap picture(w, h);
        picture.Fill(0xFFFFFF);
        const float all[4] = {0, 0, 1, 1};
        ASSERT_TRUE(read.RenderPart(i, all, picture));
        for (int y : {1, h / 2, h - 2}) {
            EXPECT_LT(int(picture.Pixel(w / 4, y) & 0xFF), 30) << i << " row " << y;
            EXPECT_GT(int(picture.Pixel(3 * w / 4, y) & 0xFF), 225) << i << " row " << y;
        }
    }
}

} // namespace
