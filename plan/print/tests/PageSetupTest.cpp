// The page set-up: the three tied sizes, the texts it shows, OK sizing the terrain to the lot,
// Cancel putting the printer's orientation and the black-and-white choice back.
#include "plan/print/PageSetup.h"

#include "app/App.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "plan/print/CustomLotSizeDlg.h"
#include "plan/print/SizeEntry.h"
#include "plan/print/tests/PrintDialogFixture.h"
#include "platform/window/DialogScript.h"
#include "terrain/Terrain.h"

#include <cmath>
#include <optional>

namespace {

// Opens the page set-up, works its lists, fields and buttons from a callback, and checks the
// dialog's values and the settings left behind. The sizes obey lot = drawing x scale, so a pick in
// one list keeps a second size and recomputes the third. The dialog starts from the settings, so a
// test that needs other values sets them before the dialog is built. Tests on this fixture leave
// the page set-up with Cancel; those that press OK use the derived fixture, which adds a scene
// with a terrain.
class PageSetupTest : public PrintDialogFixture
{
protected:
    // Picks the entry of the list as a click does.
    static void Pick(PageSetup& d, ComboBox& list, int index)
    {
        list.SetCurSel(index);
        // SetCurSel changes only the list. This notification, sent under the list's own id, is
        // what makes the dialog act on the new row.
        Command(d, list.GetDlgCtrlID(), CBN_SELCHANGE);
    }
    // The lists keep the order of their tables, so the index found also serves as the row to pick.
    // A missing text fails the test and returns 0, which lets the caller carry on with a valid
    // row.
    static int RowOf(const std::vector<SizeEntry>& table, const wchar_t* text)
    {
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i].text == text)
                return int(i);
        ADD_FAILURE() << "no row";
        return 0;
    }
    static void ExpectPair(const float* pair, float a, float b, float tolerance = 1e-3f)
    {
        EXPECT_NEAR(pair[0], a, tolerance);
        EXPECT_NEAR(pair[1], b, tolerance);
    }
};

} // namespace

TEST_F(PageSetupTest, OpensOnTheDefaultsWithTheirPresets)
{
    PageSetup dialog(nullptr);
    Run<PageSetup>(dialog, [&](PageSetup& d) {
        EXPECT_EQ(d.GetWindowText(), L"Page Setup");
        // 25 inches at 1" = 10', which is 120 : 1, give 3000 inches, or 250'.
        ExpectPair(d.lot, 3000, 3000);
        // Ten presets and the custom entry, which comes last at index 10.
        EXPECT_EQ(d.printScaleList.GetCount(), 11);
        EXPECT_EQ(d.printScaleList.GetCurSel(), RowOf(ImperialPrintScales(), L"1\" = 10'"));
        EXPECT_EQ(d.drawingSizeList.GetCount(), 28);
        EXPECT_EQ(d.lotSizeList.GetCount(), 10);
        // 25 x 25 matches no paper: the custom text, height first.
        EXPECT_EQ(d.drawingSizeList.GetCurSel(), 27);
        EXPECT_EQ(d.drawingSizeList.DisplayText(), FormatValue(2, 25, 3) + L" x " + FormatValue(2, 25, 3));
        EXPECT_EQ(d.lotSizeList.DisplayText(), L"250' x 250'");
        EXPECT_EQ(d.lotSizeList.GetCurSel(), 9);
        // The closed list displays the actual size, while the entry itself keeps its fixed label.
        // Comparing DisplayText with this text would therefore fail.
        EXPECT_EQ(d.lotSizeList.GetLBText(9), L"Custom Size...");
        EXPECT_EQ(d.printScaleList.GetLBText(10), L"Custom Scale...");
        EXPECT_EQ(d.qualityList.GetCurSel(), 2);
        EXPECT_EQ(Text(d, PageSetup::kSheetCountText), L"1");
        EXPECT_EQ(Text(d, PageSetup::kPaperText), L"Letter");
        EXPECT_EQ(d.OrientationIconId(), 5202);
        Command(d, IDCANCEL);
    });
}

TEST_F(PageSetupTest, TheThreeSizesStayTied)
{
    PageSetup dialog(nullptr);
    Run<PageSetup>(dialog, [&](PageSetup& d) {
        // A new scale keeps the lot and halves the drawing.
        Pick(d, d.printScaleList, RowOf(ImperialPrintScales(), L"1\" = 20'"));
        ExpectPair(d.lot, 3000, 3000);
        ExpectPair(d.drawing, 12.5f, 12.5f);
        // A paper keeps the scale and moves the lot.
        Pick(d, d.printScaleList, RowOf(ImperialPrintScales(), L"1\" = 10'"));
        Pick(d, d.drawingSizeList, RowOf(PaperSizes(), L"Letter (8.5 x 11 in.)"));
        ExpectPair(d.lot, 1020, 1320);
        EXPECT_EQ(d.lotSizeList.DisplayText(), L"85' x 110'");
        // A lot keeps the scale and moves the drawing, without any clamp.
        Pick(d, d.lotSizeList, RowOf(ImperialLotSizes(), L"100' x 100'"));
        ExpectPair(d.drawing, 10, 10);
        // 2100' is 25200 inches, and 25200 / 120 = 210. That is more than the 200 inches the
        // custom drawing dialog allows, yet a picked lot must come through whole.
        Pick(d, d.lotSizeList, RowOf(ImperialLotSizes(), L"2100' x 2100'"));
        ExpectPair(d.drawing, 210, 210);
        ExpectPair(d.lot, 25200, 25200);
        Command(d, IDCANCEL);
    });
}

TEST_F(PageSetupTest, LetterSelectsLetterNeverAnsiAAlsoStoredLandscape)
{
    for (const int portrait : {1, 0}) {
        settings->Portrait = portrait;
        // The printer's value is 1 for portrait and 2 for landscape, while the setting uses 1 and
        // 0. Both are set so that they agree when the dialog opens.
        SetPrinterOrientation(portrait ? 1 : 2);
        // Settings hold the drawing as laid on the page, so landscape is stored as 11 x 8.5. The
        // dialog turns it back to 8.5 x 11, as checked below, and can then match it to a paper.
        settings->DrawingSize[0] = portrait ? 8.5f : 11;
        settings->DrawingSize[1] = portrait ? 11 : 8.5f;
        PageSetup dialog(nullptr);
        Run<PageSetup>(dialog, [&](PageSetup& d) {
            // Letter and ANSI A have the same sides, so a match by size fits both and the first
            // row has to win.
            EXPECT_EQ(d.drawingSizeList.GetCurSel(), 0) << portrait;
            EXPECT_EQ(d.drawingSizeList.GetLBText(0), L"Letter (8.5 x 11 in.)");
            ExpectPair(d.drawing, 8.5f, 11);
            // The lot as laid on the page: landscape reads the long side first.
            EXPECT_EQ(d.lotSizeList.DisplayText(), portrait ? L"85' x 110'" : L"110' x 85'");
            Command(d, IDCANCEL);
        });
    }
}

TEST_F(PageSetupTest, SheetEditsAreHeldToOneToTen)
{
    PageSetup dialog(nullptr);
    Run<PageSetup>(dialog, [&](PageSetup& d) {
        Type(d, PageSetup::kSheetsWideEdit, L"0");
        Type(d, PageSetup::kSheetsHighEdit, L"25");
        EXPECT_EQ(d.sheetsWide, 1);
        EXPECT_EQ(d.sheetsHigh, 10);
        // The field must show the count in use, not the one typed: 0 is raised to 1 and 25 lowered
        // to 10.
        EXPECT_EQ(Text(d, PageSetup::kSheetsWideEdit), L"1");
        EXPECT_EQ(Text(d, PageSetup::kSheetsHighEdit), L"10");
        Command(d, IDCANCEL);
    });
}

// Letters in a sheet count are refused with the window layer's "Enter an integer.", once, and
// the count the field held is written back.
TEST_F(PageSetupTest, LettersInASheetCountAreRefused)
{
    // Created before the dialog, so it is in place when the message box comes up.
    DialogScript script;
    PageSetup dialog(nullptr);
    Run<PageSetup>(dialog, [&](PageSetup& d) {
        // A valid count other than the opening one, so the refused entry below has a distinct
        // value to fall back to.
        Type(d, PageSetup::kSheetsHighEdit, L"3");
        Type(d, PageSetup::kSheetsHighEdit, L"abc");
        // Exactly one: writing the old count back into the field must not raise the message again.
        ASSERT_EQ(script.MessageBoxes().size(), 1u);
        EXPECT_EQ(script.MessageBoxes()[0].text, L"Enter an integer.");
        EXPECT_EQ(d.sheetsHigh, 3);
        EXPECT_EQ(Text(d, PageSetup::kSheetsHighEdit), L"3");
        Command(d, IDCANCEL);
    });
}

TEST_F(PageSetupTest, MetricListsAndACustomScaleText)
{
    // Held in an optional so that the units can change halfway through the test.
    std::optional<UnitSystem> units(std::in_place, true);
    // 1 cm on paper for 10 m on the ground, in inches: 1 : 1000, which is row 4 of the metric
    // list.
    settings->PrintScalePaper = 0.39370078f;
    settings->PrintScaleWorld = 393.70078f;
    PageSetup dialog(nullptr);
    Run<PageSetup>(dialog, [&](PageSetup& d) {
        EXPECT_EQ(d.printScaleList.GetCount(), 6);
        EXPECT_EQ(d.lotSizeList.GetCount(), 11);
        EXPECT_EQ(d.printScaleList.GetCurSel(), 4);
        Command(d, IDCANCEL);
    });
    // emplace destroys the metric object before it builds the new one, so the two never overlap.
    units.emplace(false);
    // 2 inches for 10 feet. The custom entry shows the pair as stored, without reducing it to 1
    // inch for 5 feet.
    settings->PrintScalePaper = 2;
    settings->PrintScaleWorld = 120;
    PageSetup custom(nullptr);
    Run<PageSetup>(custom, [&](PageSetup& d) {
        EXPECT_EQ(d.printScaleList.GetCurSel(), 10);
        EXPECT_EQ(d.printScaleList.DisplayText(), FormatValue(2, 2, 3) + L" = " + FormatValue(1, 120, 3));
        Command(d, IDCANCEL);
    });
}

TEST_F(PageSetupTest, CancelPutsTheOrientationAndBlackAndWhiteBack)
{
    SetPrinterOrientation(1);
    settings->Portrait = 1;
    PageSetup dialog(nullptr);
    Run<PageSetup>(dialog, [&](PageSetup& d) {
        static_cast<RadioButton*>(d.GetDlgItem(PageSetup::kLandscapeRadio))->Select();
        // Select moves only the button; the command makes the dialog act. Printer and settings
        // change at once, before OK, which is why Cancel has something to undo.
        Command(d, PageSetup::kLandscapeRadio);
        EXPECT_EQ(PrinterOrientation(), 2);
        EXPECT_EQ(settings->Portrait, 0);
        EXPECT_EQ(d.OrientationIconId(), 5203);
        // With the box's state at 0, the command turns PrintBW on straight away, so Cancel has to
        // take this back as well.
        static_cast<Checkbox*>(d.GetDlgItem(PageSetup::kMonochromeCheck))->state = 0;
        Command(d, PageSetup::kMonochromeCheck);
        EXPECT_TRUE(settings->PrintBW);
        Command(d, IDCANCEL);
    });
    EXPECT_EQ(PrinterOrientation(), 1);
    EXPECT_EQ(settings->Portrait, 1);
    EXPECT_FALSE(settings->PrintBW);
    EXPECT_EQ(modified, 0);
}

TEST_F(PageSetupTest, WithoutAPrinterThePaperIsEmptyAndNoSheetsCounted)
{
    // Without a printer there is no sheet to divide the drawing into, so the count is 0 instead of
    // the 1 seen with Letter.
    NoPrinter();
    PageSetup dialog(nullptr);
    Run<PageSetup>(dialog, [&](PageSetup& d) {
        EXPECT_EQ(Text(d, PageSetup::kPaperText), L"");
        EXPECT_EQ(Text(d, PageSetup::kSheetCountText), L"0");
        Command(d, IDCANCEL);
    });
}

TEST_F(PageSetupTest, ACustomLotAboveTheLargestIsHeldAndNamed)
{
    PageSetup dialog(nullptr);
    Run<PageSetup>(dialog, [&](PageSetup& d) {
        // Set before the pick, because choosing the last entry opens the custom lot dialog, and
        // this callback has to answer it.
        nested = [&](Dialog& lotDialog) {
            Type(lotDialog, CustomLotSizeDlg::kWidthEdit, L"4000'");
            Command(lotDialog, IDOK);
        };
        Pick(d, d.lotSizeList, d.lotSizeList.GetCount() - 1);
        // 4000' is 48000 inches, held to 36000. The depth was not touched and keeps the 3000 the
        // dialog opened with.
        ExpectPair(d.lot, 36000, 3000);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], L"The maximum lot size is 3000' x 3000'.");
        Command(d, IDCANCEL);
    });
}

// Adds a scene whose terrain OK can size. The scene is installed before the design is reset, and
// App drops it before it is destroyed.
class PageSetupOnADesign : public PageSetupTest
{
protected:
    void SetUp() override
    {
        PageSetupTest::SetUp();
        m_scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(m_scene);
        m_scene->ResetDesign();
    }
    void TearDown() override
    {
        App::SetScene(nullptr);
        App::DestroyControl(m_scene);
        PageSetupTest::TearDown();
    }
    Scene* m_scene = nullptr;
};

TEST_F(PageSetupOnADesign, OkWithTheLotUnchangedStillSizesTheTerrain)
{
    Terrain* terrain = m_scene->GetTerrain();
    ASSERT_NE(terrain, nullptr);
    // A non-zero origin, so the check at the end can see that OK resets it.
    settings->RulerOrigin[2] = 500;
    const int revision = terrain->GetRevision();
    PageSetup dialog(nullptr);
    EXPECT_EQ(Run<PageSetup>(dialog, [&](PageSetup& d) {
        // Cleared once the dialog is open, so that the counters hold only what OK causes.
        compassPlacements = modified = 0;
        Command(d, IDOK);
    }), IDOK);
    // One step exactly: the terrain is sized once even though the lot did not change.
    EXPECT_EQ(terrain->GetRevision(), revision + 1);
    EXPECT_FLOAT_EQ(terrain->GetExtent().x, 3000);
    EXPECT_FLOAT_EQ(terrain->GetExtent().z, 3000);
    EXPECT_TRUE(terrain->GetChangeMask() & 1);
    EXPECT_EQ(modified, 1);
    // The lot is the same as before, so the north arrow is left where it is.
    EXPECT_EQ(compassPlacements, 0);
    EXPECT_EQ(settings->RulerOrigin[2], 0);
}

TEST_F(PageSetupOnADesign, OkOnANewLotPlacesTheNorthArrow)
{
    PageSetup dialog(nullptr);
    Run<PageSetup>(dialog, [&](PageSetup& d) {
        compassPlacements = modified = 0;
        Pick(d, d.printScaleList, RowOf(ImperialPrintScales(), L"1\" = 20'"));
        // Picked while still portrait, as 11 x 17; the landscape button then turns it to 17 x 11
        // on the page.
        Pick(d, d.drawingSizeList, RowOf(PaperSizes(), L"Ledger (11 x 17 in.)"));
        static_cast<RadioButton*>(d.GetDlgItem(PageSetup::kLandscapeRadio))->Select();
        Command(d, PageSetup::kLandscapeRadio);
        Command(d, IDOK);
    });
    // 240 : 1 with 17 x 11 as laid on the page: a lot of 4080 x 2640.
    ExpectPair(settings->DrawingSize, 17, 11);
    EXPECT_EQ(settings->Portrait, 0);
    EXPECT_EQ(compassPlacements, 1);
    // The numbers follow from the lot: 2640 / 6 = 440 for the size, 4080 + 440 / 2 = 4300 for x,
    // half an arrow beyond the lot's edge, and 2640 / 2 = 1320 for z, the middle of that side.
    EXPECT_NEAR(settings->CompassSize, 440, 1e-3);
    EXPECT_NEAR(settings->CompassPos[0], 4300, 1e-2);
    EXPECT_NEAR(settings->CompassPos[1], 0, 1e-3);
    EXPECT_NEAR(settings->CompassPos[2], 1320, 1e-2);
    EXPECT_FLOAT_EQ(m_scene->GetTerrain()->GetExtent().x, 4080);
    EXPECT_FLOAT_EQ(m_scene->GetTerrain()->GetExtent().z, 2640);
}
