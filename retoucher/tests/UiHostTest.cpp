// What the shared widgets get from the picture editor: its picture is always open, it runs no
// walkthrough and pauses by its own count, it is ending once its application object closes, its
// help bar shows the current tool's help, and it has none of the design programs' dialogs.
#include "retoucher/RetoucherUiHost.h"

#include "retoucher/Tool.h"
#include "retoucher/tests/EditorFixture.h"

#include "core/LineStyle.h"
#include "platform/draw/DrawBitmap.h"
#include "ui/OptionsMenu.h"

namespace retoucher {
namespace {

class RetoucherUiHostTest : public EditorFixture
{
protected:
    RetoucherUiHost host;
};

} // namespace

TEST_F(RetoucherUiHostTest, ThePictureIsOpenAndTheEditorPausesByItsOwnCount)
{
    EXPECT_TRUE(host.DesignOpen());
    EXPECT_FALSE(host.WalkthroughRunning());
    EXPECT_EQ(host.PauseCount(), 0);
    ++host.PauseCount();
    EXPECT_EQ(host.PauseCount(), 1);
    RetoucherUiHost other;
    EXPECT_EQ(other.PauseCount(), 0);
    EXPECT_FALSE(host.ShuttingDown());
    app->closing = true;
    EXPECT_TRUE(host.ShuttingDown());
    app->closing = false;
}

TEST_F(RetoucherUiHostTest, TheHelpBarShowsTheCurrentToolsHelp)
{
    ASSERT_NE(scene->currentTool, nullptr);
    std::wstring expected;
    scene->currentTool->GetHelpText(expected);
    std::wstring prompt = L"old";
    EXPECT_TRUE(host.ToolPrompt(prompt));
    EXPECT_EQ(prompt, expected);
    EXPECT_FALSE(prompt.empty());
}

TEST_F(RetoucherUiHostTest, WithoutAProfileValuesAreTheirDefaultsAndTheDesignDialogsAreAbsent)
{
    EXPECT_EQ(host.ProfileInt("Settings", "UITheme", 7), 7);
    std::vector<uint8_t> bytes{1, 2};
    EXPECT_FALSE(host.ProfileBinary("Settings", "Placement", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(host.FontListText().empty());
    EXPECT_EQ(host.ProductDisplayText(L"data\\model\\oak.bfm"), L"data\\model\\oak.bfm");
    EXPECT_EQ(host.MakeClassIcon(7, Rgb(255, 255, 255)), nullptr);
    EXPECT_EQ(host.CurrentTool(), 0);
    std::wstring text = L"keep";
    EXPECT_FALSE(host.RunTextDlg(nullptr, text));
    EXPECT_FALSE(host.RunRTextDlg(nullptr, text, 1, 1));
    LineStyle style;
    EXPECT_FALSE(host.RunLineStyleDlg(style, true));
    uint32_t start = 1, end = 2;
    EXPECT_FALSE(host.RunGradientDlg(nullptr, start, end));
    EXPECT_EQ(text, L"keep");
    EXPECT_EQ(start, 1u);
}

} // namespace retoucher
