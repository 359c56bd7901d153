// The group's property panel: its help topic and the Ungroup button, which asks the main
// window to ungroup the selection.
#include "app/App.h"
#include "objects/ClassIds.h"
#include "objects/Group.h"
#include "objects/GroupPropDlg.h"
#include "objects/properties/PropList.h"
#include "ui/PropDlg.h"
#include "ui/UIButton.h"
#include "ui/tests/FakeUiHost.h"
#include "ui/tests/PanelDesignHost.h"
#include "ui/tests/UiTestHost.h"

#include <memory>
#include <vector>

namespace {

struct FrameProgram : FakeUiHost
{
    // The panel reaches its main window through this override; while the pointer is null it
    // answers as the base fake does.
    Wnd* MainFrame() override { return frame; }
    Wnd* frame = nullptr;
};

class GroupPanelTest : public UiTest
{
protected:
    void TearDown() override
    {
        // The panel was made for the group, so it goes first, and both go while the host window
        // and the two installed hosts still exist.
        panel.reset();
        // Null when a test stopped before creating its group.
        if (group)
            App::DestroyControl(group);
        UiTest::TearDown();
    }

    FrameProgram program;
    // Declared after the program it installs, so it is destroyed first and the installed host
    // never dangles.
    ScopedHost<UiHost> guard{program};
    PanelDesignHost design;
    ScopedHost<DesignHost> designGuard{design};
    Group* group = nullptr;
    std::unique_ptr<PropDlg> panel;
};

TEST_F(GroupPanelTest, UngroupButtonSendsTheUngroupCommandOnce)
{
    HostWnd frame;
    ASSERT_TRUE(frame.CreatePopup(nullptr, {0, 0, 50, 50}, 0));
    program.frame = &frame;
    group = static_cast<Group*>(App::CreateControl(ClassIds::Group));
    panel = group->NewPropDlg({group});
    ASSERT_NE(dynamic_cast<GroupPropDlg*>(panel.get()), nullptr);
    // The group panel's own topic, not the panel default 661.
    EXPECT_EQ(panel->HelpTopic(), 624);
    panel->Create(host.get());
    panel->MoveWindow({0, 0, 300, 200});
    panel->ShowWindow(true);
    panel->Refresh();
    panel->Layout();
    // Title "Group", the "Options" group and the "Ungroup" button.
    ASSERT_NE(panel->Rows(), nullptr);
    EXPECT_EQ(panel->Rows()->ValueOf(11), L"Group");
    EXPECT_EQ(panel->Rows()->ValueOf(12), L"Options");
    EXPECT_EQ(panel->Rows()->ValueOf(13), L"Ungroup");
    auto* button = dynamic_cast<UIButton*>(panel->FindControl(13));
    ASSERT_NE(button, nullptr);
    const Rect r = button->GetClientRect();
    // The click below aims at the button's middle, which needs a laid-out size.
    ASSERT_GT(r.Width(), 0);
    input->Click(button, {r.Width() / 2, r.Height() / 2});
    PumpPostedMessages();
    // Comparing the whole list checks the command's id and also that it came exactly once.
    EXPECT_EQ(frame.commands, std::vector<int>{1012});
    // The local frame dies with this scope, before TearDown destroys the panel.
    program.frame = nullptr;
}

} // namespace
