// Every dialog of Sodwick Designer's menus that has an OK button, on a real X server: opened as a
// person opens it (its toolbar button where a shown strip has one, else its menu command), its OK
// button clicked at its centre through the toolkit's window-system path while its modal loop
// runs; each closes with OK. One case a group of menus, each with a start of its own.
//
// Left out, as the walk cannot answer them here:
// - File: Open..., Save As..., Archive..., Open Sample... and the Import menu's commands ask for
//   a file first (the file dialogs are answered as cancelled by the script, so nothing follows);
//   the print and export commands hand over to the print dialog or a file dialog.
// - Create Movie... and Roamview Walkthrough... start a recording or the walkthrough, no dialog.
// - Help: the help pages, tutorials, updates, support and the website hand over to other
//   programs (the browser, the help viewer).
// - The Edit menu's object commands (Advanced Object Properties..., Embedded Object Links...) are
//   greyed without a selection. The Edit and View case draws a building and selects it first,
//   but the menus' states do not take that selection up before the walk reaches them, so they
//   stay greyed and are passed over: they are not walked yet.
#include "app/App.h"
#include "app/AppWin.h"
#include "core/Mat4.h"
#include "document/Scene.h"
#include "hardscape/buildings/Building.h"
#include "objects/ClassIds.h"
#include "platform/window/DialogScript.h"
#include "shape/Shape.h"

#include "app/tests-gui/DialogWalk.h"
#include "app/tests-gui/RunFrames.h"
#include "app/tests-gui/SkipGreetings.h"

#include <gtest/gtest.h>

namespace {

const std::set<std::wstring> kSkipped{
    L"Open...", L"Save As...", L"Archive...", L"Open Sample...", L"Import",
    L"Print Plan...", L"Export Plan to File...", L"Print Viewport...",
    L"Export Viewport to File...", L"Print Screenshot...", L"Create Movie...",
    L"Roamview Walkthrough...", L"Context-sensitive Help...", L"Contents...", L"Index...",
    L"Search...", L"Tutorials...", L"Check for Updates...", L"Technical Support...",
    L"Brackenfold Website...",
};

// The Tools menu's design wizards: their pages carry Back, Next and Finish and no OK button, so
// they are opened (and ended as cancelled) in a case of their own to keep each case short.
const std::set<std::wstring> kDesignWizards{
    L"Landscape Wizard...", L"House Wizard...",  L"Deck Wizard...",
    L"Pond Wizard...",      L"Accent Wizard...", L"Swimming Pool Wizard...",
};

struct Case
{
    std::set<std::wstring> menus;
    std::set<std::wstring> skipped = kSkipped;
    std::set<std::wstring> only = {};
    // A building drawn and selected first; then the plan view's own commands walked as well.
    bool building = false;
    bool someDue = true;
};

void WalkAndCheck(const Case& c)
{
    SkipGreetingWindows();
    ASSERT_TRUE(App::InitInstance({}));
    RunFrames(300);
    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    Scene* scene = App::GetScene();
    ASSERT_NE(scene, nullptr);
    if (c.building) {
        auto* b = static_cast<Building*>(App::CreateControl(ClassIds::Building));
        ASSERT_NE(b, nullptr);
        b->GetShape()->SetFromPoints(kIdentityMatrix,
                                     {{280, 0, 480}, {520, 0, 480}, {520, 0, 720}, {280, 0, 720}},
                                     {0, 0, 0, 0}, true);
        scene->AddObject(b);
        scene->RebuildChanged();
        scene->SelectAll(true);
        RunFrames(200);
    }
    // File dialogs and questions are answered as cancelled.
    DialogScript script;
    std::vector<DialogWalk::Walked> walked = DialogWalk::WalkMenus(*frame, c.menus, c.skipped, c.only);
    if (c.building) {
        // Plan Shadows... is the plan view's alone.
        frame->PostMessage(WM_COMMAND, 5100, 0);
        RunFrames(300);
        for (auto& w : DialogWalk::WalkMenus(*frame, {L"View"}, c.skipped, {L"Plan Shadows..."}))
            walked.push_back(w);
    }
    DialogOkWalk::ExpectClosedWithOk(walked, c.someDue);
    for (const std::string& cut : DialogWalk::TakeCutLabels())
        ADD_FAILURE() << cut;
    // Settings applied by OK change the design: its save question is answered No.
    script.AnswerMessageBox(IDNO);
    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}

std::set<std::wstring> Joined(std::set<std::wstring> a, const std::set<std::wstring>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

TEST(MenuDialogsOk, FileAndHelp) { WalkAndCheck({.menus = {L"File", L"Help"}}); }
TEST(MenuDialogsOk, Settings) { WalkAndCheck({.menus = {L"Settings"}}); }
TEST(MenuDialogsOk, EditAndView) { WalkAndCheck({.menus = {L"Edit", L"View"}, .building = true}); }
TEST(MenuDialogsOk, Tools)
{
    WalkAndCheck({.menus = {L"Tools"}, .skipped = Joined(kSkipped, kDesignWizards)});
}
TEST(MenuDialogsOk, DesignWizards)
{
    WalkAndCheck({.menus = {L"Tools"}, .only = kDesignWizards, .someDue = false});
}

} // namespace
