// The recent-file list on a real X server (xvfb-run), through the program's own start-up: with a
// fresh profile the File menu shows the greyed "Recent File"; two designs opened are listed, the
// newest first; the second entry, chosen from the keyboard, opens its design and comes to the
// top; a new start of the program, with the profile kept, lists them as they were left.
#include "app/App.h"
#include "app/AppProfile.h"
#include "app/AppWin.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "platform/window/Menu.h"

#include "app/tests-gui/MenuKeys.h"
#include "app/tests-gui/OpenDialogs.h"
#include "app/tests-gui/RunFrames.h"
#include "app/tests-gui/SkipGreetings.h"

#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kFirstRecent = 57616;
constexpr const char* kRestartVariable = "SODWICK_RECENT_FILES_RESTART";

fs::path Folder() { return fs::path(std::getenv("HOME")) / "recent-files"; }
fs::path First() { return Folder() / "First Garden.swd"; }
fs::path Second() { return Folder() / "Second Garden.swd"; }

// The File menu's recent items, in menu order: the item of each command from 57616 on.
std::vector<std::wstring> RecentItems(AppWin& frame)
{
    std::vector<std::wstring> items;
    for (uint32_t command = kFirstRecent; command < kFirstRecent + App::kRecentFiles; ++command) {
        if (!FindMenuHolding(frame.MainMenu(), command))
            break;
        items.push_back(GetMenuItemText(frame.MainMenu(), command));
    }
    return items;
}

// The item a design's entry shows: its number as the key, then the path as the system writes it.
std::wstring Entry(int number, const fs::path& design)
{
    return L"&" + std::to_wstring(number) + L" " + design.wstring();
}

} // namespace

TEST(RecentFilesSession, OpenedDesignsAreListedNewestFirst)
{
    if (std::getenv(kRestartVariable))
        GTEST_SKIP() << "the second start runs only its own case";
    // A profile without a recent-file list: the home is kept between runs.
    fs::remove(AppProfile::FilePath());
    SkipGreetingWindows();
    ASSERT_TRUE(App::InitInstance({}));
    RunFrames(300);
    AppWin* frame = AppWin::Current();
    Scene* scene = App::GetScene();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(RecentItems(*frame), std::vector<std::wstring>{L"Recent File"});
    EXPECT_FALSE(IsMenuItemEnabled(frame->MainMenu(), kFirstRecent));

    // Two design files, written as copies: a copy is no design the user opened.
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    ASSERT_TRUE(scene->Save(FromNativePath(First().string()), false, true, false, false));
    ASSERT_TRUE(scene->Save(FromNativePath(Second().string()), false, true, false, false));
    EXPECT_EQ(RecentItems(*frame), std::vector<std::wstring>{L"Recent File"});

    // Opened one after the other, as the shell or File > Open opens them.
    App::OpenDocumentFile(FromNativePath(First().string()));
    RunFrames(200);
    // Unmodified, so that no save question stands in the way of the next open.
    ASSERT_FALSE(scene->modified);
    App::OpenDocumentFile(FromNativePath(Second().string()));
    RunFrames(200);
    EXPECT_EQ(RecentItems(*frame), (std::vector<std::wstring>{Entry(1, Second()), Entry(2, First())}));
    EXPECT_TRUE(IsMenuItemEnabled(frame->MainMenu(), kFirstRecent));
    EXPECT_TRUE(IsMenuItemEnabled(frame->MainMenu(), kFirstRecent + 1));

    // Alt+F, 2: the second entry opens the first design, which goes to the top.
    QMenu* file = OpenMenuByKey(frame->Widget(), Qt::Key_F);
    ASSERT_NE(file, nullptr);
    QTest::keyClick(file, Qt::Key_2);
    RunFrames(500);
    EXPECT_EQ(NativePath(scene->path), First());
    EXPECT_EQ(RecentItems(*frame), (std::vector<std::wstring>{Entry(1, First()), Entry(2, Second())}));

    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);

    EXPECT_EQ(RunAgainAsRestart("RecentFilesSession.ListedAgainAfterARestart", kRestartVariable), 0);
}

TEST(RecentFilesSession, ListedAgainAfterARestart)
{
    if (!std::getenv(kRestartVariable))
        GTEST_SKIP() << "run by the first case as the program's second start";
    ASSERT_TRUE(App::InitInstance({}));
    RunFrames(300);
    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(RecentItems(*frame), (std::vector<std::wstring>{Entry(1, First()), Entry(2, Second())}));
    EXPECT_TRUE(IsMenuItemEnabled(frame->MainMenu(), kFirstRecent));
    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
