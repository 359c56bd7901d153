// The gradient dialog: its preview ramps from the start colour to the end colour, the swatches
// take the colour chooser's answer (opaque), OK hands both colours back and Cancel neither.
#include "plan/dimensions/GradientDlg.h"

#include "platform/window/ColorDialog.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "ui/tests/UiTestHost.h"

#include <functional>

namespace {

class GradientDlgTest : public UiTest
{
protected:
    void TearDown() override
    {
        SetModalHook({});
        SetColorDialogHook({});
        UiTest::TearDown();
    }
    bool Run(uint32_t& start, uint32_t& end, const std::function<void(GradientDlg&)>& step)
    {
        SetModalHook([&](Dialog& d) {
            auto& dialog = static_cast<GradientDlg&>(d);
            step(dialog);
            if (!dialog.IsEnded())
                dialog.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
        });
        return GradientDlg::Run(host.get(), start, end);
    }
};

} // namespace

TEST_F(GradientDlgTest, ThePreviewRampsFromStartToEnd)
{
    // Red to blue (red in the low byte of the value colours).
    uint32_t start = 0xFF0000FFu, end = 0xFFFF0000u;
    uint32_t left = 0, middle = 0, right = 0;
    ASSERT_TRUE(Run(start, end, [&](GradientDlg& d) {
        left = d.PreviewPixel(0, 64) & 0xFFFFFF;
        middle = d.PreviewPixel(64, 0) & 0xFFFFFF;
        right = d.PreviewPixel(127, 127) & 0xFFFFFF;
    }));
    // The preview picture is red first (0xRRGGBB here). The ramp's steps add up in floats, so the
    // last column may fall a unit short of the end colour.
    EXPECT_EQ(left, 0xFF0000u);
    EXPECT_LE(right >> 16, 1u);
    EXPECT_EQ((right >> 8) & 0xFF, 0u);
    EXPECT_GE(right & 0xFF, 254u);
    // Column 64 of 128: t = 64 / 127 of the way, truncated.
    const uint32_t towards = uint32_t(255.0f * 64.0f / 127.0f);
    EXPECT_NEAR(double(middle & 0xFF), double(towards), 1.0);
    EXPECT_NEAR(double(middle >> 16), double(255 - towards), 1.0);
    EXPECT_EQ((middle >> 8) & 0xFF, 0u);
    EXPECT_EQ(start, 0xFF0000FFu);
    EXPECT_EQ(end, 0xFFFF0000u);
}

TEST_F(GradientDlgTest, TheSwatchesTakeTheChoosersColourAndCancelKeepsBoth)
{
    uint32_t start = 0xFF000000u, end = 0xFFFFFFFFu;
    uint32_t offered = 0x123456;
    SetColorDialogHook([&](uint32_t& color, uint32_t*) {
        offered = color;
        color = 0x00FF00; // green
        return true;
    });
    uint32_t shown = 0;
    ASSERT_TRUE(Run(start, end, [&](GradientDlg& d) {
        d.SendMessage(WM_COMMAND, MakeWParam(GradientDlg::kEndId, 0), 0);
        shown = d.PreviewPixel(127, 0) & 0xFFFFFF;
    }));
    EXPECT_EQ(offered, 0xFFFFFFu);
    EXPECT_EQ(start, 0xFF000000u);
    EXPECT_EQ(end, 0xFF00FF00u);
    EXPECT_EQ(shown & 0xFF00FFu, 0u);
    EXPECT_GE((shown >> 8) & 0xFF, 254u);

    uint32_t keptStart = 0xFF0000FFu, keptEnd = 0xFF00FF00u;
    EXPECT_FALSE(Run(keptStart, keptEnd, [&](GradientDlg& d) {
        d.SendMessage(WM_COMMAND, MakeWParam(GradientDlg::kStartId, 0), 0);
        d.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
    }));
    EXPECT_EQ(keptStart, 0xFF0000FFu);
    EXPECT_EQ(keptEnd, 0xFF00FF00u);
}
