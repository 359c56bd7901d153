// The colour swatch and the colour row: hover tracking, painting, clicks and the chooser.
#include "core/tests/TempFolder.h"
#include "platform/window/ColorDialog.h"
#include "platform/window/DialogSeams.h"
#include "settings/Settings.h"
#include "ui/ColorWindow.h"
#include "ui/UIColor.h"
#include "ui/tests/UiTestHost.h"

#include <memory>

namespace {

// Pictures answer 0xAARRGGBB; the theme's colours are 0x00BBGGRR.
bool SameColor(uint32_t pixel, Color color)
{
    // Red sits in bits 16 to 23 of a picture's pixel but in the low byte of a theme colour, so the
    // two are compared channel by channel: pixel 0xFFFF0000 matches Rgb(255, 0, 0). Alpha is
    // ignored.
    return static_cast<int>((pixel >> 16) & 255) == RedOf(color) && static_cast<int>((pixel >> 8) & 255) == GreenOf(color) &&
           static_cast<int>(pixel & 255) == BlueOf(color);
}

class ColorRowTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        home.UseAsHome();
        // Made only after the home is redirected, so whatever the settings read or write under the
        // home stays in the temporary folder.
        settings = std::make_unique<Settings>();
    }
    void TearDown() override
    {
        // The last test's hook refers to locals of the test body, which are gone by now, so it
        // must not stay installed.
        SetColorDialogHook({});
        settings.reset();
        UiTest::TearDown();
    }
    void Tick() { AdvanceClock(100); }

    TempFolder home;
    std::unique_ptr<Settings> settings;
};

} // namespace

TEST_F(ColorRowTest, SwatchPaintsItsColourOrTheBackgroundInsideADividerFrame)
{
    struct Case
    {
        // Red is the low byte here and the top byte marks a colour as set: 0xFF000000 paints
        // black, while 0 is no colour and paints the background.
        uint32_t value;
        bool enabled;
        Color fill;
    } cases[] = {
        {0xFF000000u, true, Rgb(0, 0, 0)},
        {0xFF0000FFu, true, Rgb(255, 0, 0)},
        {0, true, UiColors().BackColor},
        {0xFF00FF00u, false, UiColors().BackColor},
    };
    for (const Case& c : cases) {
        ColorWindow swatch;
        ASSERT_TRUE(swatch.Create(host.get(), {10, 10, 50, 30}, 7, c.value));
        swatch.EnableWindow(c.enabled);
        // The swatch is 40 by 20, so (20, 10) is its middle and (39, 19) its last corner.
        const DrawBitmap picture = swatch.Grab();
        EXPECT_TRUE(SameColor(picture.Pixel(20, 10), c.fill)) << std::hex << c.value;
        EXPECT_TRUE(SameColor(picture.Pixel(0, 0), UiColors().DivLineColor));
        EXPECT_TRUE(SameColor(picture.Pixel(39, 19), UiColors().DivLineColor));
    }
}

TEST_F(ColorRowTest, HoverLightsAnEnabledSwatchOnlyWithoutCapture)
{
    ColorWindow swatch;
    ASSERT_TRUE(swatch.Create(host.get(), {10, 10, 50, 30}, 7, 0xFF000000u));
    input->MoveTo(&swatch, {20, 10});
    Tick();
    ASSERT_TRUE(swatch.hot);
    const DrawBitmap picture = swatch.Grab();
    // The light fills columns 1 and 2, just inside the frame; column 3 is the swatch's own black
    // again.
    EXPECT_TRUE(SameColor(picture.Pixel(1, 10), Rgb(255, 255, 150)));
    EXPECT_TRUE(SameColor(picture.Pixel(2, 10), Rgb(255, 255, 150)));
    EXPECT_TRUE(SameColor(picture.Pixel(3, 10), Rgb(0, 0, 0)));

    // Disabled while lit: leaving still puts the light out, coming back does not light it.
    swatch.EnableWindow(false);
    input->MoveTo(host.get(), {300, 300});
    Tick();
    EXPECT_FALSE(swatch.hot);
    input->MoveTo(&swatch, {20, 10});
    Tick();
    EXPECT_FALSE(swatch.hot);

    // Another window holding the capture (a slider being dragged) keeps every swatch dark.
    swatch.EnableWindow(true);
    host->SetCapture();
    // The pointer still lies over the swatch from the last move, so only the capture can keep it
    // dark. After the release one tick lights it without a new move.
    Tick();
    EXPECT_FALSE(swatch.hot);
    Wnd::ReleaseCapture();
    Tick();
    EXPECT_TRUE(swatch.hot);
}

TEST_F(ColorRowTest, SwatchTakesThePlaceholdersPlaceAndIdAndSendsItsClick)
{
    Wnd placeholder;
    ASSERT_TRUE(placeholder.CreateChild(host.get(), {30, 40, 90, 60}, 12));
    ColorWindow swatch;
    ASSERT_TRUE(swatch.CreateFromPlaceholder(host.get(), 12, 0xFF00FFFFu));
    // The placeholder gives up its id; otherwise two children would share 12 and the lookup below
    // could find the hidden one.
    EXPECT_EQ(placeholder.GetDlgCtrlID(), 0);
    EXPECT_FALSE(placeholder.IsWindowVisible());
    EXPECT_EQ(host->GetDlgItem(12), &swatch);
    EXPECT_EQ(swatch.GetWindowRect(), placeholder.GetWindowRect());
    // No child has id 99, so there is no place to take and the creation fails.
    EXPECT_FALSE(swatch.CreateFromPlaceholder(host.get(), 99, 0));

    // Sent, not posted: the parent has the command before the click returns.
    input->Press(&swatch, {5, 5});
    ASSERT_EQ(host->commands.size(), 1u);
    EXPECT_EQ(host->commands[0], 12);
}

TEST_F(ColorRowTest, ColourRowReportsTheChosenColourAndNothingOnCancel)
{
    UIColor row(host.get(), 42, 0, L"Line colour");
    row.MoveWindow({0, 0, 300, RowHeight()});
    EXPECT_EQ(row.Measure(250), (UiExtent{0, 0, 250, BaseUnitsY(14, 8)}));
    EXPECT_EQ(row.label.GetWindowRect().Width(), BaseUnitsX(60, 4));
    EXPECT_EQ(row.swatch.GetClientRect().Width(), BaseUnitX() * 30 - BaseUnitsX(60, 4));

    // Starts at 1 so that the 0 seen after the click proves the hook ran.
    uint32_t offered = 1;
    bool ok = false;
    uint32_t answer = 0;
    SetColorDialogHook([&](uint32_t& color, uint32_t custom[16]) {
        offered = color;
        custom[3] = 0x123456;
        if (ok)
            color = answer;
        return ok;
    });
    input->Click(&row.swatch, {5, 5});
    EXPECT_EQ(offered, 0u);
    EXPECT_TRUE(host->reports.empty());

    ok = true;
    answer = 0; // black
    input->Click(&row.swatch, {5, 5});
    ASSERT_EQ(host->reports.size(), 1u);
    EXPECT_EQ(host->reports[0].id, 42);
    // 4278190080 is 0xFF000000: the row sets the top byte on the chooser's 0, which keeps black
    // apart from no colour.
    EXPECT_EQ(host->reports[0].text, L"4278190080");
    EXPECT_TRUE(host->reports[0].isFinal);
    EXPECT_EQ(row.swatch.color, 0xFF000000u);
    EXPECT_EQ(settings->CustomColors[3], 0x123456u);

    // Pushed values show without a report; the chooser starts from the low 24 bits.
    row.SetText(L"4278255360", true, false);
    EXPECT_EQ(host->reports.size(), 1u);
    // The pushed 4278255360 is 0xFF00FF00, hence the offered 0x00FF00. The answer 0xFF comes back
    // as 0xFF0000FF, which is 4278190335.
    answer = 0xFF;
    input->Click(&row.swatch, {5, 5});
    EXPECT_EQ(offered, 0x00FF00u);
    EXPECT_EQ(host->reports.back().text, L"4278190335");
}
