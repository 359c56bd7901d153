// The sample export run against a recording driver: the question first, twelve outputs for
// three samples named after their file titles, 60 frames a state, the seed reset before each
// sample, the material lists written by the list's own text export, an empty folder finished
// after its wait, and a cancelled run that touches no setting.
#include "app/SampleExporter.h"
#include "app/tests/LogFixture.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/tests/UnitSystem.h"
#include "document/PathUtils.h"
#include "objects/tests/FakeDesignHost.h"
#include "plan/print/MatList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

struct Record
{
    std::vector<std::string> calls;
    std::vector<std::wstring> outputs;
    std::vector<int> openFrames;
    std::vector<int> shotFrames;
    int frame = 0;
    bool answer = true;
    bool ending = false;
    std::vector<std::wstring> files;
    std::vector<std::string> logs;
};

class RecordingDriver : public SampleExporter::Driver
{
public:
    explicit RecordingDriver(Record& r) : m_r(r) {}
    void Log(const std::string& line) override { m_r.logs.push_back(line); }
    bool ProgramEnding() override { return m_r.ending; }
    bool AskToStart(const std::wstring& text) override
    {
        m_r.calls.push_back("ask " + std::string(text.begin(), text.end()).substr(0, 15));
        return m_r.answer;
    }
    void ShowMessage(const std::wstring& text) override { m_r.calls.push_back("message " + std::string(text.begin(), text.end())); }
    void PostClose() override { m_r.calls.push_back("close"); }
    void ListFiles(const std::wstring&, std::vector<std::wstring>& files) override
    {
        files.insert(files.end(), m_r.files.begin(), m_r.files.end());
    }
    void CreateFolder(const std::wstring& folder) override { m_r.calls.push_back("folder " + std::string(folder.begin(), folder.end())); }
    void ForceSettings() override { m_r.calls.push_back("settings"); }
    void SeedRandom() override { m_r.calls.push_back("seed"); }
    void Open(const std::wstring&) override
    {
        m_r.calls.push_back("open");
        m_r.openFrames.push_back(m_r.frame);
    }
    void PauseAnimation() override { m_r.calls.push_back("pause"); }
    void EnableAllRenderFeatures() override { m_r.calls.push_back("features"); }
    void SelectView(int view) override { m_r.calls.push_back("view " + std::to_string(view)); }
    void SaveScreenshot(const std::wstring& path, int width, int height) override
    {
        EXPECT_EQ(width, 1920);
        EXPECT_EQ(height, 1080);
        m_r.outputs.push_back(path);
        m_r.shotFrames.push_back(m_r.frame);
    }
    void StartWalkthrough() override { m_r.calls.push_back("walk"); }
    void StopWalkthrough() override { m_r.calls.push_back("stop walk"); }
    // One priced row, so that the written list has a group and a row to show.
    void BuildMaterialList(MatList& list) override
    {
        m_r.outputs.push_back(L"list");
        list.SetPrice(L"Decks", L"Railing", L"Cedar", 12);
    }

private:
    Record& m_r;
};

std::unique_ptr<SampleExporter>
Started(Record& r, const std::wstring& folder = L"\\home\\ann\\temp\\ExportSamples\\")
{
    auto exporter = std::make_unique<SampleExporter>(std::make_unique<RecordingDriver>(r), folder);
    // What start-up does after the set-up when the user said OK.
    if (!exporter->Cancelled()) {
        exporter->files.clear();
        exporter->files = r.files;
        exporter->state = SampleExporter::OpenNext;
    }
    return exporter;
}

void Advance(SampleExporter& exporter, Record& r, int frames)
{
    for (int i = 0; i < frames; ++i) {
        ++r.frame;
        exporter.Step();
    }
}

// A sample folder of the test's own, with the program's strings for the lists' texts.
class SampleExport : public LogFixture
{
protected:
    static void SetUpTestSuite()
    {
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        SetProgramFolder(source && *source
                             ? FromNativePath(source)
                             : FromNativePath(std::filesystem::absolute("../bin").string()));
        StringTable::LoadProgram("designer");
    }
    void SetUp() override
    {
        LogFixture::SetUp();
        std::filesystem::create_directories(Home().Path() / "ExportSamples" / "list");
    }
    std::wstring Folder() const
    {
        return FromNativePath((Home().Path() / "ExportSamples").string()) + L"\\";
    }
    std::string ListBytes(const std::string& name) const
    {
        std::ifstream in(Home().Path() / "ExportSamples" / "list" / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

    UnitSystem m_units{false};
    FakeDesignHost m_host;
    ScopedHost<DesignHost> m_guard{m_host};
};

} // namespace

TEST_F(SampleExport, ThreeSamplesGiveTwelveOutputsNamedAfterTheirTitles)
{
    Record r;
    r.files = {L"\\s\\Front Yard.kfx", L"\\s\\pool.swd", L"\\s\\notes.txt"};
    auto exporter = Started(r, Folder());
    ASSERT_EQ(r.calls[0].substr(0, 5), "folde");
    EXPECT_EQ(r.calls[1].substr(0, 4), "ask ");
    EXPECT_NE(std::find(r.calls.begin(), r.calls.end(), "settings"), r.calls.end());
    Advance(*exporter, r, 3 * 300 + 5);
    const std::wstring ss = Folder() + L"ss\\";
    const std::vector<std::wstring> expected = {
        ss + L"Front Yard_plan.jpg",     ss + L"Front Yard_persp.jpg",
        ss + L"Front Yard_roamview.jpg", L"list",
        ss + L"pool_plan.jpg",           ss + L"pool_persp.jpg",
        ss + L"pool_roamview.jpg",       L"list",
        ss + L"notes_plan.jpg",          ss + L"notes_persp.jpg",
        ss + L"notes_roamview.jpg",      L"list"};
    EXPECT_EQ(r.outputs, expected);
    // Each list is the list's own text export (UTF-16 with its byte-order mark), named after the
    // sample's title: its group with the column titles, its row, and the closing note.
    for (const char* name : {"Front Yard.txt", "pool.txt", "notes.txt"}) {
        const std::string bytes = ListBytes(name);
        ASSERT_GT(bytes.size(), 2u) << name;
        EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE") << name;
        const std::wstring text = Utf16LeBytesToWide(bytes.substr(2));
        const std::wstring head = L"Decks\t" + LoadStr(6113) + L"\t" + LoadStr(6116) + L"\t" +
                                  LoadStr(6070) + L"\r\nCedar\t";
        EXPECT_TRUE(text.starts_with(head)) << name;
        EXPECT_TRUE(text.ends_with(LoadStr(9331) + L"\r\n")) << name;
    }
    // 60 frames a state, five states a sample: openings 300 frames apart, shots 60 apart.
    ASSERT_EQ(r.openFrames.size(), 3u);
    EXPECT_EQ(r.openFrames[0], 60);
    EXPECT_EQ(r.openFrames[1] - r.openFrames[0], 300);
    EXPECT_EQ(r.openFrames[2] - r.openFrames[1], 300);
    ASSERT_EQ(r.shotFrames.size(), 9u);
    EXPECT_EQ(r.shotFrames[0] - r.openFrames[0], 60);
    EXPECT_EQ(r.shotFrames[1] - r.shotFrames[0], 60);
    // The seed goes back to 0 before each opening.
    for (size_t i = 0; i < r.calls.size(); ++i)
        if (r.calls[i] == "open") {
            ASSERT_GT(i, 0u);
            EXPECT_EQ(r.calls[i - 1], "seed");
        }
    EXPECT_EQ(std::count(r.calls.begin(), r.calls.end(), "close"), 1);
    EXPECT_EQ(r.calls.back(), "close");
    EXPECT_NE(std::find(r.logs.begin(), r.logs.end(), "Export Samples complete."), r.logs.end());
}

// No sample: state 1 waits its 60 frames, then goes to the end, which runs in the frame after.
TEST(SampleExporter, AnEmptyFolderWaitsItsFramesThenFinishes)
{
    Record r;
    auto exporter = Started(r);
    Advance(*exporter, r, 60);
    EXPECT_EQ(std::count(r.calls.begin(), r.calls.end(), "close"), 0);
    Advance(*exporter, r, 1);
    EXPECT_TRUE(r.outputs.empty());
    EXPECT_TRUE(std::find(r.calls.begin(), r.calls.end(), "open") == r.calls.end());
    EXPECT_EQ(r.calls.back(), "close");
    EXPECT_NE(std::find(r.logs.begin(), r.logs.end(), "Export Samples complete."), r.logs.end());
    Advance(*exporter, r, 100);
    EXPECT_EQ(std::count(r.calls.begin(), r.calls.end(), "close"), 1);
}

TEST(SampleExporter, CancelOrAnEndingProgramEndsWithoutTouchingASetting)
{
    for (bool ending : {false, true}) {
        Record r;
        r.answer = ending; // an ending program asks nothing, whatever the answer would be
        r.ending = ending;
        r.files = {L"\\s\\a.kfx"};
        auto exporter = Started(r);
        EXPECT_TRUE(exporter->Cancelled());
        Advance(*exporter, r, 400);
        EXPECT_EQ(std::find(r.calls.begin(), r.calls.end(), "settings"), r.calls.end());
        EXPECT_EQ(std::find(r.calls.begin(), r.calls.end(), "seed"), r.calls.end());
        EXPECT_TRUE(r.outputs.empty());
        EXPECT_NE(std::find(r.calls.begin(), r.calls.end(), "message Export Samples canceled"), r.calls.end());
        EXPECT_EQ(r.calls.back(), "close");
    }
}
