// The automatic test driven frame by frame against a recording driver: what it finds, what it
// does to each design and when, and an empty folder.
#include "app/AutoTest.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

// Filled by the driver and read by the test body. It is declared before the AutoTest in each test,
// so it outlives the driver that refers to it.
struct Record
{
    std::vector<std::string> log;
    std::vector<std::wstring> opened;
    std::vector<std::wstring> saved;
    std::vector<int> views;
    int walkStarts = 0;
    int walkStops = 0;
    int clicks = 0;
    int moves = 0;
    std::vector<int> screenshotFrames;
    std::vector<std::wstring> screenshots;
    int renderFeatures = 0;
    // Set by the test before a step, not by the driver: SaveScreenshot copies it to tell in which
    // walkthrough frame it was called.
    int frame = 0;
};

// Does nothing real: calls are counted or their arguments kept, and no design or picture is
// written. The range checks run inside Step and are non-fatal, so a bad value is reported and the
// run goes on.
class RecordingDriver : public AutoTest::Driver
{
public:
    explicit RecordingDriver(Record& record) : r(record) {}
    void Log(const std::string& line) override { r.log.push_back(line); }
    void Open(const std::wstring& path) override { r.opened.push_back(path); }
    void EnableAllRenderFeatures() override { ++r.renderFeatures; }
    void SetHourOfDay(int hour) override { EXPECT_TRUE(hour >= 0 && hour <= 22); }
    // Unequal sides, so that an eye position with x and z swapped can break the bounds checked in
    // SetCamera.
    void TerrainExtent(float& maxX, float& maxZ) override { maxX = 1000.0f, maxZ = 500.0f; }
    void SetCamera(int view, const Vec3& eye, const Vec3& target) override
    {
        r.views.push_back(view);
        EXPECT_TRUE(eye.x >= 0 && eye.x <= 1000.0f && eye.z >= 0 && eye.z <= 500.0f);
        EXPECT_FLOAT_EQ(eye.y, 1200.0f);
        // Views other than 2 must look at a point 10 below the eye's height; for view 2 the target
        // is left unchecked.
        if (view != 2) {
            EXPECT_FLOAT_EQ(target.y, 1190.0f);
        }
    }
    void StartWalkthrough() override { ++r.walkStarts; }
    void StopWalkthrough() override { ++r.walkStops; }
    void Click(int x, int y) override
    {
        ++r.clicks;
        EXPECT_TRUE(x >= 0 && x <= 2000 && y >= 0 && y <= 2000);
    }
    void SaveScreenshot(const std::wstring& path, int width, int height) override
    {
        r.screenshots.push_back(path);
        EXPECT_EQ(width, 1920);
        EXPECT_EQ(height, 1080);
        r.screenshotFrames.push_back(r.frame);
    }
    void WalkCamera(Vec3& eye, Vec3& target) override { eye = target = Vec3{-1, -1, -1}; }
    void MovePerspective(const Vec3&, const Vec3&) override { ++r.moves; }
    void Save(const std::wstring& path) override { r.saved.push_back(path); }

private:
    Record& r;
};

// The closing backslash matters: the tests append a folder or file name directly to the result.
std::wstring TestFolder(const TempFolder& temp) { return FromNativePath(temp.Path().string()) + L"\\"; }

// Makes missing parent folders first, since opening a stream creates none. The temporary stream is
// closed at the end of the statement, so the file is complete on return.
void Touch(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

} // namespace

TEST(AutoTest, DesignFilesAreFoundInSubFoldersByTheirExtensions)
{
    TempFolder temp;
    for (const char* name : {"a.swd", "b.KFX", "deep/c.kfy", "deep/deeper/d.kfz", "e.kfv", "notes.txt", "f.swd.bak",
                             "deep/g.png"})
        Touch(temp.Path() / name);
    std::vector<std::wstring> files;
    FindDesignFiles(TestFolder(temp), files);
    std::vector<std::wstring> names;
    for (const std::wstring& file : files)
        names.push_back(GetFileName(file));
    // Sorted because the order in which a folder lists its files is not fixed. The expected names
    // show that b.KFX matches despite its capitals and that f.swd.bak is judged by its last
    // extension alone.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"a.swd", L"b.KFX", L"c.kfy", L"d.kfz", L"e.kfv"}));
    for (const std::wstring& file : files)
        EXPECT_TRUE(fs::exists(NativePath(file))) << WideToUtf8(file);
}

TEST(AutoTest, EachDesignGetsItsFramesScreenshotsAndSaveAndThePassIsLoggedOnWrap)
{
    TempFolder temp;
    Touch(temp.Path() / "one.swd");
    Touch(temp.Path() / "sub" / "two.swd");
    Record r;
    AutoTest test(std::make_unique<RecordingDriver>(r), TestFolder(temp));
    // The constructor has already searched the folder and logged its start; no step has run yet.
    ASSERT_EQ(test.files.size(), 2u);
    EXPECT_EQ(test.state, AutoTest::OpenNext);
    EXPECT_EQ(r.log, std::vector<std::string>{"Starting auto test"});

    // One design: 1 + 62 + 1002 + 601 frames.
    std::map<int, int> framesInState;
    for (int i = 0; i < 1 + 62 + 1002 + 601; ++i) {
        // The state is read before the step, so a frame counts for the state that handles it, even
        // when that step moves on to the next one.
        ++framesInState[test.state];
        // The counter is also read before the step, hence the 1 added: a counter of 199 gives
        // frame 200, the first screenshot.
        r.frame = test.state == AutoTest::Walkthrough ? test.counter + 1 : 0;
        test.Step();
    }
    EXPECT_EQ(framesInState[AutoTest::OpenNext], 1);
    EXPECT_EQ(framesInState[AutoTest::RandomViews], 62);
    EXPECT_EQ(framesInState[AutoTest::Walkthrough], 1002);
    EXPECT_EQ(framesInState[AutoTest::SaveAndWait], 601);
    EXPECT_EQ(test.state, AutoTest::OpenNext);
    EXPECT_EQ(test.index, 1u);
    // One fewer than the 62 frames of the state: one of them sets no camera.
    EXPECT_EQ(r.views.size(), 61u);
    EXPECT_EQ(r.walkStarts, 1);
    EXPECT_EQ(r.walkStops, 1);
    EXPECT_EQ(r.clicks, 10);
    EXPECT_EQ(r.screenshotFrames, (std::vector<int>{200, 400, 600, 800, 1000}));
    // Each goes to "screenshot.dds" in the test folder, a path of the system's own.
    const std::wstring shot = (temp.Path() / "screenshot.dds").wstring();
    EXPECT_EQ(r.screenshots, std::vector<std::wstring>(5, shot));
    // Camera moves in walkthrough frames 1 to 500, 1000 and 1001.
    EXPECT_EQ(r.moves, 502);
    ASSERT_EQ(r.saved.size(), 1u);
    // The name is taken from files[0], as either design may be found first.
    EXPECT_EQ(r.saved[0], TestFolder(temp) + L"autotest_" + GetFileName(test.files[0]));
    EXPECT_EQ(r.renderFeatures, 1);
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "AutoTest: Starting pass 0"), 1);

    // The second design, then the wrap: only then the next pass is logged.
    for (int i = 0; i < 1 + 62 + 1002 + 601; ++i)
        test.Step();
    // After the second design the index is back at 0, but the new pass is logged only by the step
    // that opens a file again.
    EXPECT_EQ(test.index, 0u);
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "AutoTest: Starting pass 1"), 0);
    test.Step();
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "AutoTest: Starting pass 1"), 1);
    // Two designs of the first pass and the first one of the next.
    EXPECT_EQ(r.opened.size(), 3u);
    // Already one past the number just logged.
    EXPECT_EQ(test.pass, 2);
}

TEST(AutoTest, AnEmptyFolderLeavesTheTestIdle)
{
    TempFolder temp;
    Record r;
    // The folder "made" does not exist yet; the constructor creates it, finds no designs and goes
    // idle.
    AutoTest test(std::make_unique<RecordingDriver>(r), TestFolder(temp) + L"made\\");
    EXPECT_TRUE(fs::is_directory(temp.Path() / "made"));
    EXPECT_EQ(test.state, AutoTest::Idle);
    for (int i = 0; i < 10; ++i)
        test.Step();
    EXPECT_TRUE(r.opened.empty());
    // Counted after ten steps, so idle frames do not add a line each.
    EXPECT_EQ(r.log.size(), 2u);
}
