// The close path: the edit-design hand-back with its result file, the save question, and the
// result file written only where it was asked for.
#include "app/App.h"
#include "app/LaunchOptions.h"
#include "core/TextConv.h"
#include "document/tests/DesignFixture.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/window/DialogScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

const std::string kOne("\xFF\xFE\x31\x00", 4);
const std::string kZero("\xFF\xFE\x30\x00", 4);

class CloseRequest : public DesignFixture
{
protected:
    void TearDown() override
    {
        GetLaunchOptions() = LaunchOptions();
        DesignFixture::TearDown();
    }
    std::wstring Path(const std::string& name) const { return Utf8ToWide((Home() / name).string()); }
};

size_t FilesIn(const fs::path& folder)
{
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

} // namespace

TEST_F(CloseRequest, ResultFileHoldsExactlyTheAnswer)
{
    fs::create_directory(Home() / "exchange");
    EXPECT_TRUE(App::WriteResultFile(Path("exchange/result.txt"), true));
    EXPECT_EQ(ReadBytes(Home() / "exchange/result.txt"), kOne);
    EXPECT_TRUE(App::WriteResultFile(Path("exchange/result.txt"), false));
    EXPECT_EQ(ReadBytes(Home() / "exchange/result.txt"), kZero);
    // Nothing but the result is left in the folder.
    EXPECT_EQ(FilesIn(Home() / "exchange"), 1u);
}

TEST_F(CloseRequest, ResultFileIsNeverWrittenElsewhere)
{
    fs::create_directory(Home() / "exchange");
    fs::create_directory(Home() / "elsewhere");
    { std::ofstream(Home() / "elsewhere/precious.txt") << "keep me"; }
    // A name that is a link into another folder: the link is replaced, its target untouched.
    fs::create_symlink(Home() / "elsewhere/precious.txt", Home() / "exchange/result.txt");
    EXPECT_TRUE(App::WriteResultFile(Path("exchange/result.txt"), true));
    EXPECT_FALSE(fs::is_symlink(Home() / "exchange/result.txt"));
    EXPECT_EQ(ReadBytes(Home() / "exchange/result.txt"), kOne);
    EXPECT_EQ(ReadBytes(Home() / "elsewhere/precious.txt"), "keep me");

    // A missing folder is not made, a folder is not replaced, an empty name writes nothing.
    EXPECT_FALSE(App::WriteResultFile(Path("missing/result.txt"), true));
    EXPECT_FALSE(fs::exists(Home() / "missing"));
    fs::create_directory(Home() / "exchange/folder");
    EXPECT_FALSE(App::WriteResultFile(Path("exchange/folder"), true));
    EXPECT_TRUE(fs::is_directory(Home() / "exchange/folder"));
    EXPECT_FALSE(App::WriteResultFile(L"", true));
}

TEST_F(CloseRequest, EditDesignHandsTheDesignBackWithoutAsking)
{
    DialogScript script;
    // (No test objects: closing clears the design, which deletes its objects.)
    scene->modified = true;
    LaunchOptions& options = GetLaunchOptions();
    options.ResultFile = Path("result.txt");
    options.EditDesignPath = Path("garden.swd");
    options.DesignPath = options.EditDesignPath;
    App::RequestClose();
    App::RequestClose();
    App::ProcessCloseRequest();
    EXPECT_FALSE(App::CloseRequested());
    EXPECT_TRUE(script.MessageBoxes().empty());
    EXPECT_TRUE(fs::exists(Home() / "garden.swd"));
    EXPECT_EQ(ReadBytes(Home() / "result.txt"), kOne);
    EXPECT_TRUE(LogContains("Closing app..."));
}

TEST_F(CloseRequest, FailedHandBackWritesZero)
{
    LaunchOptions& options = GetLaunchOptions();
    options.ResultFile = Path("result.txt");
    options.EditDesignPath = Path("no such folder/garden.swd");
    App::ProcessCloseRequest();
    EXPECT_EQ(ReadBytes(Home() / "result.txt"), kZero);
}

// The round trip's close asks nothing, also when the design cannot be handed back: the caller
// hears "0" and keeps its own design.
TEST_F(CloseRequest, AFailedHandBackAsksNothing)
{
    // The program's own boxes and its own hand-back, the photo scene export.
    BoxShowingDesignHost boxes;
    ScopedHost<DesignHost> guard(boxes);
    App::InstallServices();
    DialogScript script;
    scene->modified = true;
    { std::ofstream(Home() / "a file") << "not a folder"; }
    LaunchOptions& options = GetLaunchOptions();
    options.ResultFile = Path("result.txt");
    options.EditDesignPath = options.DesignPath = Path("a file/garden.swd");
    App::ProcessCloseRequest();
    EXPECT_TRUE(script.MessageBoxes().empty());
    EXPECT_EQ(script.FileDialogs().size(), 0u);
    EXPECT_EQ(ReadBytes(Home() / "result.txt"), kZero);
    App::SetDesignExportHook(nullptr);
    App::SetFontList({});
}

TEST_F(CloseRequest, CancelAtTheSaveQuestionKeepsRunning)
{
    // The design's question shows as the program's boxes do, so that the script answers it.
    BoxShowingDesignHost boxes;
    ScopedHost<DesignHost> guard(boxes);
    DialogScript script;
    script.AnswerMessageBox(IDCANCEL);
    AddBox({0, 0, 0, 10, 10, 10});
    scene->modified = true;
    const size_t objects = scene->Objects().size();
    App::ProcessCloseRequest();
    ASSERT_EQ(script.MessageBoxes().size(), 1u);
    EXPECT_TRUE(LogContains("Close canceled (unsaved changes)"));
    EXPECT_EQ(scene->Objects().size(), objects);
    EXPECT_TRUE(scene->modified);
}

// The log while a walkthrough runs (the design fixture gives the walkthrough flag a home).
using WalkthroughLog = CloseRequest;

TEST_F(WalkthroughLog, LinesAreNotFlushedOneByOne)
{
    App::Log("before");
    const uintmax_t flushed = fs::file_size(App::LogFilePath());
    scene->walkthroughRunning = true;
    App::Log("during the walkthrough");
    EXPECT_EQ(fs::file_size(App::LogFilePath()), flushed);
    // Shutting down flushes every line again.
    App::SetShuttingDown(true);
    App::WriteLogLine(L"last words");
    EXPECT_GT(fs::file_size(App::LogFilePath()), flushed);
    App::SetShuttingDown(false);
    scene->walkthroughRunning = false;
}
