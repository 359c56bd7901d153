// The progress window of long operations: its Cancel, the window it disables, its message turns.
#include "ui/ProgressDlg.h"
#include "ui/tests/UiTestHost.h"

#include "platform/window/MessageBox.h"
#include "platform/window/MessagePump.h"

#include <memory>

TEST_F(UiTest, ProgressCancelSetsTheFlagAndTheWindowStays)
{
    ProgressDlg dialog;
    uint8_t cancel = 7;
    ASSERT_TRUE(dialog.Start(L"Rendering...", &cancel, host.get()));
    EXPECT_EQ(cancel, 0);
    EXPECT_FALSE(host->IsWindowEnabled());
    EXPECT_TRUE(dialog.IsWindowEnabled());
    ASSERT_NE(dialog.GetDlgItem(IDCANCEL), nullptr);
    EXPECT_TRUE(dialog.GetDlgItem(IDCANCEL)->IsWindowEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(IDCANCEL)->IsWindowVisible());
    EXPECT_TRUE(dialog.Continue());

    // The click waits in the queue until the operation's next turn of the message loop.
    input->Click(dialog.GetDlgItem(IDCANCEL), {10, 10});
    EXPECT_FALSE(dialog.Continue());
    EXPECT_EQ(cancel, 1);
    EXPECT_TRUE(dialog.IsCancelled());
    EXPECT_TRUE(dialog.HasWindow());
    EXPECT_FALSE(dialog.Continue());
}

TEST_F(UiTest, ProgressWithoutFlagCannotBeCancelled)
{
    // Started over a child, it disables the window the child lies in.
    Wnd child;
    ASSERT_TRUE(child.CreateChild(host.get(), {10, 10, 60, 60}, 5));
    {
        ProgressDlg dialog;
        ASSERT_TRUE(dialog.Start(L"Printing...", nullptr, &child));
        EXPECT_FALSE(host->IsWindowEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(IDCANCEL)->IsWindowVisible());
        dialog.PostMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
        EXPECT_TRUE(dialog.Continue());
        EXPECT_FALSE(dialog.IsCancelled());
        dialog.SetPos(40);
        EXPECT_EQ(dialog.Bar().GetPos(), 40);
        dialog.SetPos(400); // held in the range
        EXPECT_EQ(dialog.Bar().GetPos(), 100);
    }
    // The window it disabled is enabled again.
    EXPECT_TRUE(host->IsWindowEnabled());
}

TEST_F(UiTest, ProgressLeavesADisabledWindowDisabled)
{
    host->EnableWindow(false);
    {
        ProgressDlg dialog;
        ASSERT_TRUE(dialog.Start(L"Rendering...", nullptr, host.get()));
    }
    EXPECT_FALSE(host->IsWindowEnabled());
    host->EnableWindow(true);

    // Never shown: nothing to continue.
    ProgressDlg never;
    EXPECT_FALSE(never.Continue());
}

namespace {
// A window that counts its paints.
class PaintCount : public Wnd
{
public:
    int paints = 0;

protected:
    void OnPaint(DrawContext&) override { ++paints; }
};
} // namespace

TEST_F(UiTest, ProgressGoneBeforeItsEndStillEnablesItsOwnerAndWhatItCoveredIsDrawnAgain)
{
    PaintCount view;
    ASSERT_TRUE(view.CreateChild(host.get(), {10, 10, 110, 110}, 5));
    auto progress = std::make_unique<ProgressDlg>();
    ASSERT_TRUE(progress->Start(L"Rendering...", nullptr, &view));
    PumpWindowMessages();
    view.paints = 0;
    // The window system took the window away before the operation ended.
    progress->DestroyWindow();
    EXPECT_FALSE(host->IsWindowEnabled()) << "disabled until the operation ends";
    progress.reset();
    EXPECT_TRUE(host->IsWindowEnabled());
    PumpWindowMessages();
    EXPECT_GT(view.paints, 0);
}
