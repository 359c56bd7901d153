// Every dialog of Sodwick ZezavPlan's menus that has an OK button, on a real X server: opened as a
// person opens it (its toolbar button where a shown strip has one, else its menu command), its OK
// button clicked at its centre through the toolkit's window-system path while its modal loop
// runs; each closes with OK. One case a group of menus, each with a start of its own.
//
// Left out, as the walk cannot answer them here:
// - File: Open..., Save As..., Archive... and Open Sample... ask for a file first (the file
//   dialogs are answered as cancelled by the script, so nothing follows); Print Setup..., Print...
//   and Export to File... hand over to the print dialog or a file dialog.
// - Help: the help pages, tutorials, updates, support and the website hand over to other
//   programs (the browser, the help viewer).
// - The Edit menu's object commands are greyed without a selection.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/AppProfile.h"
#include "core/TextConv.h"
#include "document/ProgramIdentity.h"
#include "platform/window/DialogScript.h"

#include "app/tests-gui/DialogWalk.h"
#include "app/tests-gui/RunFrames.h"
#include "app/tests-gui/SkipGreetings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const std::set<std::wstring> kSkipped{
    L"Open...",         L"Save As...",  L"Archive...",  L"Open Sample...",
    L"Print Setup...",  L"Print...",    L"Export to File...",
    L"Context-sensitive help...", L"Contents...", L"Index...", L"Search...", L"Tutorials...",
    L"Check for Updates...", L"Technical Support...", L"Brackenfold Website...",
};

void WalkAndCheck(const std::set<std::wstring>& menus)
{
    // The photo program's preferences lie below the 3D program's ("...\Zezav", a folder here):
    // the greetings are marked as seen there.
    InitProgramIdentity();
    std::wstring profile = Product().ProfileName;
    std::replace(profile.begin(), profile.end(), L'\\', L'/');
    AppProfile::SetName(WideToUtf8(Product().MakerName), WideToUtf8(profile));
    SkipGreetingWindows();
    ASSERT_TRUE(App::InitInstance({}));
    RunFrames(300);
    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    // File dialogs and questions are answered as cancelled.
    DialogScript script;
    DialogOkWalk::ExpectClosedWithOk(DialogWalk::WalkMenus(*frame, menus, kSkipped));
    for (const std::string& cut : DialogWalk::TakeCutLabels())
        ADD_FAILURE() << cut;
    // Settings applied by OK change the design: its save question is answered No.
    script.AnswerMessageBox(IDNO);
    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}

TEST(ZezavMenuDialogsOk, FileToView) { WalkAndCheck({L"File", L"Edit", L"Settings", L"View"}); }
TEST(ZezavMenuDialogsOk, ToolsAndHelp) { WalkAndCheck({L"Tools", L"Help"}); }

} // namespace
