// The shape dialogs' windows as start-up installs them: each counts as an open dialog while it
// runs.
#include "app/App.h"
#include "app/FrameTiming.h"
#include "app/tests/LogFixture.h"
#include "platform/window/Dialog.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "settings/Settings.h"
#include "shape/ChamferDlg.h"
#include "shape/ShapeDialogWindows.h"

#include <gtest/gtest.h>

namespace {

// Runs a shape dialog under the services that App::InstallServices puts in place and reads the
// shared OpenDialogCount from within the modal hook and again after DoModal. The hook, the shape
// dialog windows, the settings services and the font list are global, so the fixture empties them
// after each test.
class ShapeDialogServices : public LogFixture
{
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        App::InitDefaultFolders();
        App::InstallServices();
    }
    void TearDown() override
    {
        Dialog::SetModalHook({});
        GetShapeDialogWindows() = {};
        Settings::SetServices({});
        App::SetFontList({});
        LogFixture::TearDown();
    }
};

} // namespace

TEST_F(ShapeDialogServices, AShapeDialogCountsAsOpenWhileItRuns)
{
    ASSERT_TRUE(StartWindowSystem());
    OpenDialogCount = 0;
    int countInside = -1;
    Dialog::SetModalHook([&](Dialog& d) {
        countInside = OpenDialogCount;
        // The hook has to end the dialog itself; this command is where the IDOK from DoModal comes
        // from.
        d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
    });
    ChamferDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(countInside, 1);
    EXPECT_EQ(OpenDialogCount, 0);
    StopWindowSystem();
}
