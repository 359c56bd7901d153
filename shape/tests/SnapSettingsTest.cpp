// The grid and snap settings: their defaults, the bounds a design's values are held to, and the
// dialog's field normalisation and OK.
#include "shape/SnapSettings.h"
#include "core/Measure.h"
#include "core/tests/TempFolder.h"
#include "document/PersistStream.h"
#include "settings/Settings.h"
#include "shape/SnapKind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <memory>

namespace {

// Checks that grid and snap values stay within bounds on three routes: loaded from a design's
// text, typed into a dialog field and left, and stored by the dialog's OK. Each test gets a fresh
// Settings object over a temporary home folder, so a preference saved by one test does not reach
// another. Design text goes through Read, which reloads the profile first and then applies the
// design's lines. The dialog is filled from the settings when constructed and works on its own
// texts and marks until Store writes them back. Sizes are in inches and angles in radians, while
// the dialog shows degrees.
class SnapSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The home folder has to be set first, because a Settings object picks up saved
        // preferences as it is constructed.
        home.UseAsHome();
        settings = std::make_unique<Settings>();
    }
    void Read(const std::wstring& lines)
    {
        // Puts back the profile's values, so a key absent from the lines shows its default and not
        // what the previous case left in the shared object.
        settings->LoadProfile();
        PersistStream stream(lines);
        settings->LoadFromDesign(stream);
    }
    TempFolder home;
    std::unique_ptr<Settings> settings;
};

TEST_F(SnapSettingsTest, Defaults)
{
    EXPECT_TRUE(settings->SnapEnabled);
    EXPECT_EQ(settings->SnapTypes, 0xFFFFFCFFu);
    EXPECT_EQ(settings->SnapTolerance, 25);
    EXPECT_FLOAT_EQ(settings->GridSize, 24.0f);
    EXPECT_EQ(settings->GridMajorLines, 5);
    // Both line colours share the same red, green and blue and differ only in alpha: 0x80 for the
    // minor lines, 0xFF for the major ones.
    EXPECT_EQ(settings->GridColor, 0x80FEDBB8u);
    EXPECT_EQ(settings->GridMajorColor, 0xFFFEDBB8u);
    // A quarter turn in radians, shown by the dialog as 90 degrees.
    EXPECT_FLOAT_EQ(settings->AngleSnapSize, 1.5707964f);
    settings->Metric = true;
    // Saved so that the second Settings object, constructed below, starts in metric units. Its
    // default grid is then one metre, 39.370079 inches, instead of 24 inches.
    settings->SavePreference("Metric");
    Settings metric;
    EXPECT_FLOAT_EQ(metric.GridSize, 39.370079f);
}

TEST_F(SnapSettingsTest, DesignValuesAreHeldToTheDialogBounds)
{
    // One design text and the three values expected after loading it. A key left out of the text
    // expects its default: 24, 5 or 25.
    struct Case
    {
        const wchar_t* lines;
        // Held to 1..600 in inch units, so -12 gives 1 and 1000 gives 600. NaN compares false with
        // both bounds, so a plain pair of comparisons would let it through; it has to end at 1.
        float gridSize;
        int majorLines;
        int tolerance;
    };
    // Keys in the section's order.
    const Case cases[] = {
        {L"[Settings]=606\nGridMajorLines=0\nSnapTolerance=-3", 24, 1, 1},
        {L"[Settings]=606\nSnapTolerance=75", 24, 5, 50},
        {L"[Settings]=606\nGridSize=0\nSnapTolerance=0", 1, 5, 1},
        {L"[Settings]=606\nGridSize=-12", 1, 5, 25},
        {L"[Settings]=606\nGridSize=nan", 1, 5, 25},
        {L"[Settings]=606\nGridSize=1000\nGridMajorLines=-7", 600, 1, 25},
        {L"[Settings]=606\nGridSize=0.5", 1, 5, 25},
        {L"[Settings]=606\nGridSize=36\nGridMajorLines=4\nSnapTolerance=12", 36, 4, 12},
    };
    for (const Case& c : cases) {
        Read(c.lines);
        SCOPED_TRACE(testing::Message() << std::string(c.lines, c.lines + std::wcslen(c.lines)));
        EXPECT_FLOAT_EQ(settings->GridSize, c.gridSize);
        EXPECT_EQ(settings->GridMajorLines, c.majorLines);
        EXPECT_EQ(settings->SnapTolerance, c.tolerance);
    }
    // The smallest snap angle is one degree, 0.017453292 radians, so zero cannot come through as a
    // step.
    Read(L"[Settings]=606\nAngleSnapSize=0");
    EXPECT_FLOAT_EQ(settings->AngleSnapSize, 0.017453292f);
    // In metric units the smallest grid is one centimetre.
    settings->Metric = true;
    settings->GridSize = 0;
    // Called directly, without a load, to show that the lower bound follows the unit: 1 / 2.54 =
    // 0.3937 inches.
    ClampGridAndSnapSettings(*settings);
    EXPECT_FLOAT_EQ(settings->GridSize, 0.39370078f);
}

TEST_F(SnapSettingsTest, LeavingAFieldClampsItsText)
{
    SnapSettings dialog(*settings);
    EXPECT_EQ(dialog.toleranceText, L"25");
    EXPECT_EQ(dialog.majorLinesText, L"5");
    EXPECT_EQ(dialog.angleText, L"90\u00B0");
    EXPECT_EQ(dialog.gridSizeText, FormatValue(kValueLength, 24, 3));

    // Pairs a text field with the method that runs when the user leaves it, both as member
    // pointers, so one loop can serve all four fields.
    struct Case
    {
        std::wstring SnapSettings::*field;
        void (SnapSettings::*leave)();
        const wchar_t* typed;
        std::wstring expected;
    };
    // Text that is no number ends at the lower bound, as "no size" does. A valid angle is
    // rewritten too: "45" gains its degree sign.
    const Case cases[] = {
        {&SnapSettings::toleranceText, &SnapSettings::LeaveTolerance, L"0", L"1"},
        {&SnapSettings::toleranceText, &SnapSettings::LeaveTolerance, L"-8", L"1"},
        {&SnapSettings::toleranceText, &SnapSettings::LeaveTolerance, L"75", L"50"},
        {&SnapSettings::toleranceText, &SnapSettings::LeaveTolerance, L"17", L"17"},
        {&SnapSettings::majorLinesText, &SnapSettings::LeaveMajorLines, L"0", L"1"},
        {&SnapSettings::majorLinesText, &SnapSettings::LeaveMajorLines, L"12", L"12"},
        {&SnapSettings::angleText, &SnapSettings::LeaveSnapAngle, L"0", L"1\u00B0"},
        {&SnapSettings::angleText, &SnapSettings::LeaveSnapAngle, L"400", L"360\u00B0"},
        {&SnapSettings::angleText, &SnapSettings::LeaveSnapAngle, L"45", L"45\u00B0"},
        {&SnapSettings::gridSizeText, &SnapSettings::LeaveGridSize, L"1000",
         FormatValue(kValueLength, 600, 3)},
        {&SnapSettings::gridSizeText, &SnapSettings::LeaveGridSize, L"no size",
         FormatValue(kValueLength, 1, 3)},
    };
    for (const Case& c : cases) {
        dialog.*c.field = c.typed;
        (dialog.*c.leave)();
        EXPECT_EQ(dialog.*c.field, c.expected)
            << std::string(c.typed, c.typed + std::wcslen(c.typed));
    }
}

TEST_F(SnapSettingsTest, OkStoresClampedValuesAndOnlyTheEightKinds)
{
    settings->SnapTypes = 0xFFFFFFFF; // Arc and higher bits set
    SnapSettings dialog(*settings);
    // The texts are set without calling the Leave methods, so Store has to clamp them by itself.
    dialog.toleranceText = L"99";
    dialog.majorLinesText = L"-1";
    dialog.angleText = L"15";
    dialog.gridSizeText = L"1000";
    dialog.enableSnaps = false; // greys the boxes but keeps their marks
    EXPECT_FALSE(dialog.KindBoxesEnabled());
    dialog.kinds[0] = false; // Grid
    dialog.followTerrain = false;
    // The chosen colour has zero alpha; Store is expected to supply 0x80 and 0xFF for the two
    // kinds of line.
    dialog.ChooseColor(0x00332211);
    dialog.Store(*settings);
    EXPECT_FALSE(settings->SnapEnabled);
    // Bit 0, Grid, was unticked and bits 1 to 7 stay set. The higher bits of the starting
    // 0xFFFFFFFF are dropped, since the mask is built from the eight boxes alone.
    EXPECT_EQ(settings->SnapTypes, 0xFEu);
    EXPECT_EQ(settings->SnapTolerance, 50);
    EXPECT_EQ(settings->GridMajorLines, 1);
    EXPECT_FLOAT_EQ(settings->GridSize, 600);
    EXPECT_FLOAT_EQ(settings->AngleSnapSize, 15 * 0.017453292f);
    // The setting is the opposite of the dialog's followTerrain box, which was cleared above.
    EXPECT_TRUE(settings->PlanarGrid);
    EXPECT_EQ(settings->GridColor, 0x80332211u);
    EXPECT_EQ(settings->GridMajorColor, 0xFF332211u);

    // Snapping is still switched off here, yet None and All change the marks that Store writes.
    dialog.OnNone();
    dialog.Store(*settings);
    EXPECT_EQ(settings->SnapTypes, 0u);
    dialog.OnAll();
    dialog.Store(*settings);
    EXPECT_EQ(settings->SnapTypes, 0xFFu);
    EXPECT_EQ(settings->SnapTypes & SnapArc, 0u);
}

} // namespace
