/*
 * Drives the dialog for saved viewpoints without a user, by sending commands or scripted clicks
 * and keys from inside a modal hook. Each test fills the view's list of saved viewpoints and runs
 * a script while the dialog is up. The script ends it with OK or Cancel, and the test then
 * compares the view's list and, in most cases, the number of reported modifications. The name
 * dialog that opens on a save goes through the same hook and is answered there.
 */
#include "render/EditViewsDlg.h"

#include "core/StringTable.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/MessageBox.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "render/tests/ViewDialogFixture.h"
#include "render/ViewNameDlg.h"
#include "render/Viewport.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class EditViewsDlgTest : public ViewDialogFixture
{
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        StringTable::LoadProgram("designer");
        // The first vector is the eye position that a saved viewpoint is expected to record.
        MakeView({10, 60, 20}, {300, 0, 400});
    }
    // Runs "Edit Viewpoints"; the name dialog answers with the given name (empty: Cancel).
    int Run(const std::function<void(EditViewsDlg&)>& script, const std::wstring& typedName = L"")
    {
        EditViewsDlg dialog;
        // The hook is entered again when the script's save command opens the name dialog, while
        // the outer call is still running. The name dialog therefore has to be recognised first;
        // what remains is taken to be the dialog under test, without a check.
        SetModalHook([&](Dialog& d) {
            if (auto* names = dynamic_cast<ViewNameDlg*>(&d)) {
                // Read before the typed name replaces it, so tests can check the proposal.
                m_proposed = names->name;
                if (typedName.empty()) {
                    d.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
                    return;
                }
                // The added spaces make each save test the trimming as well: the stored name must
                // come out without them.
                names->GetDlgItem(ViewNameDlg::kEditId)->SetWindowText(L"  " + typedName + L" ");
                d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
                return;
            }
            script(static_cast<EditViewsDlg&>(d));
        });
        return dialog.DoModal();
    }

    // The name last offered by the name dialog, valid once a save command has returned.
    std::wstring m_proposed;
};

} // namespace

TEST_F(EditViewsDlgTest, ProposalsNumberTheFirstFreeName)
{
    std::vector<SavedView> views;
    EXPECT_EQ(EditViewsDlg::ProposeName(views, 2), L"Saved Perspective viewpoint 1");
    // Differs from the proposal only in case and still counts as taken. With 1 and 3 in use, the
    // gap at 2 is filled and not the number after the highest.
    views.push_back({2, {}, {}, L"saved perspective VIEWPOINT 1"});
    views.push_back({2, {}, {}, L"Saved Perspective viewpoint 3"});
    EXPECT_EQ(EditViewsDlg::ProposeName(views, 2), L"Saved Perspective viewpoint 2");
    EXPECT_EQ(EditViewsDlg::ProposeName(views, 0), L"Saved Plan viewpoint 1");
    views.clear();
    // With all 99 numbers taken the search stops at 99 and returns a name already in use.
    for (int i = 1; i <= 99; ++i)
        views.push_back({0, {}, {}, L"Saved Plan viewpoint " + std::to_wstring(i)});
    EXPECT_EQ(EditViewsDlg::ProposeName(views, 0), L"Saved Plan viewpoint 99");
}

TEST_F(EditViewsDlgTest, SavingUnderAnExistingNameReplacesIt)
{
    // The old entry differs from the current view in type, eye and spelling, so the checks below
    // show that the whole entry is replaced and not just its name.
    m_view->savedViews = {{0, {1, 2, 3}, {1, 0, 3}, L"Gate"}};
    Run([&](EditViewsDlg& d) {
        d.SendMessage(WM_COMMAND, MakeWParam(EditViewsDlg::kSaveId, 0), 0);
        EXPECT_EQ(m_proposed, L"Saved Perspective viewpoint 1");
        d.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0); // Escape keeps the edits
    }, L"GATE");
    ASSERT_EQ(m_view->savedViews.size(), 1u);
    EXPECT_EQ(m_view->savedViews[0].name, L"GATE");
    EXPECT_EQ(m_view->savedViews[0].view, 2);
    EXPECT_EQ(m_view->savedViews[0].eye, (Vec3{10, 60, 20}));
    // A replacement counts as one change, even though the dialog was left with Cancel.
    EXPECT_EQ(modifiedCount, 1);
}

TEST_F(EditViewsDlgTest, RenamingOnlyTheCaseIsNoChange)
{
    m_view->savedViews = {{2, {1, 2, 3}, {4, 5, 6}, L"Gate"}};
    Run([&](EditViewsDlg& d) {
        d.OnItemChanged(0);
        // Once trimmed, the name equals the old one apart from case, so the old spelling stays and
        // OK reports nothing.
        d.OnRenameItem(L" gATE ");
        EXPECT_EQ(d.views[0].name, L"Gate");
        d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
    });
    EXPECT_EQ(modifiedCount, 0);
}

TEST_F(EditViewsDlgTest, DeleteAndRestore)
{
    m_view->savedViews = {{0, {5, 500, 6}, {5, 0, 6}, L"Top"}, {2, {1, 2, 3}, {4, 5, 6}, L"Gate"}};
    Run([&](EditViewsDlg& d) {
        d.OnItemChanged(0);
        d.SendMessage(WM_COMMAND, MakeWParam(EditViewsDlg::kRestoreId, 0), 0);
        // Restoring acts on the view at once, while the dialog is still open.
        EXPECT_EQ(m_view->currentView, 0);
        EXPECT_TRUE(d.restored);
        d.OnItemChanged(1);
        d.SendMessage(WM_COMMAND, MakeWParam(EditViewsDlg::kDeleteId, 0), 0);
        // The deleted entry was the last, so the selection moves back to the one before it.
        EXPECT_EQ(d.selection, 0);
        d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
    });
    ASSERT_EQ(m_view->savedViews.size(), 1u);
    EXPECT_EQ(m_view->savedViews[0].name, L"Top");
    EXPECT_EQ(modifiedCount, 1);
}

TEST_F(EditViewsDlgTest, TheListShowsTheViewpointsAndRenamesInPlace)
{
    m_view->savedViews = {{0, {5, 500, 6}, {5, 0, 6}, L"Top"}, {2, {1, 2, 3}, {4, 5, 6}, L"Gate"}};
    // Reads the texts from the list control and not from the dialog's own data, so it shows
    // whether the control keeps up with each edit.
    auto names = [](ListCtrl& list) {
        std::vector<std::wstring> out;
        for (int i = 0; i < list.GetItemCount(); ++i)
            out.push_back(list.GetItemText(i));
        return out;
    };
    Run([&](EditViewsDlg& d) {
        ListCtrl& list = d.List();
        EXPECT_EQ(names(list), (std::vector<std::wstring>{L"Top", L"Gate"}));
        EXPECT_EQ(list.GetSelection(), -1);
        const int row = ListCtrl::ItemHeight();
        d.ShowWindow(true); // clicks reach shown windows only
        ScriptedInput input;
        // One and a half rows down is the middle of the second row, which is index 1.
        input.Click(&list, {20, row + row / 2});
        EXPECT_EQ(d.selection, 1);
        EXPECT_EQ(d.GetDlgItem(EditViewsDlg::kInfoId)->GetWindowText(), L"View type: Perspective");
        // A click on the selected entry opens the edit over it; Enter renames.
        input.Click(&list, {20, row + row / 2});
        ASSERT_TRUE(list.RenameEdit() && list.RenameEdit()->HasWindow());
        // The trailing space must be gone from the stored name below.
        input.Type(L"Back gate ");
        input.Key(VK_RETURN);
        EXPECT_EQ(d.views[1].name, L"Back gate");
        EXPECT_EQ(names(list), (std::vector<std::wstring>{L"Top", L"Back gate"}));
        // Saving a new viewpoint appends it, selected.
        d.OnItemChanged(-1);
        // Starts the save with nothing selected, so the selection found afterwards must come from
        // the new entry.
        d.selection = -1;
        d.SendMessage(WM_COMMAND, MakeWParam(EditViewsDlg::kSaveId, 0), 0);
        EXPECT_EQ(names(list), (std::vector<std::wstring>{L"Top", L"Back gate", L"Corner"}));
        EXPECT_EQ(list.GetSelection(), 2);
        d.SendMessage(WM_COMMAND, MakeWParam(EditViewsDlg::kDeleteId, 0), 0);
        EXPECT_EQ(names(list), (std::vector<std::wstring>{L"Top", L"Back gate"}));
        EXPECT_EQ(list.GetSelection(), 1);
        d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
    }, L"Corner");
    // The viewpoint that was added and deleted again leaves no trace; only the rename reaches the
    // view.
    ASSERT_EQ(m_view->savedViews.size(), 2u);
    EXPECT_EQ(m_view->savedViews[1].name, L"Back gate");
}

TEST_F(EditViewsDlgTest, HelpShowsItsTopicWhileADesignIsOpen)
{
    for (const bool designOpen : {true, false}) {
        SCOPED_TRACE(designOpen ? "design open" : "no design");
        CatchHelp(designOpen);
        Run([&](EditViewsDlg& d) {
            d.SendMessage(WM_COMMAND, MakeWParam(EditViewsDlg::kHelpId, 0), 0);
            d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
        });
        // One click gives the topic exactly once, and none without a design. The second pass
        // expects an empty list, so it depends on the first pass's topic being cleared.
        EXPECT_EQ(helpTopics, designOpen ? std::vector<int>{570} : std::vector<int>{});
    }
}
