// The photo program's print dialog: opening on "Fit to" for a design printed at scale, OK storing
// only the printer-side page settings, Cancel putting back the orientation and black and white.
#include "plan/print/ZezavPrintDlg.h"

#include "plan/print/tests/PrintDialogFixture.h"

namespace {

class ZezavPrintDlgTest : public PrintDialogFixture
{
};

} // namespace

TEST_F(ZezavPrintDlgTest, UsePrintScaleOpensOnFitToAndOkStoresTwo)
{
    settings->PrinterOutput = 0;
    settings->PrinterOutputFitPages[0] = 3;
    settings->PrinterOutputFitPages[1] = 2;
    settings->Portrait = 1;
    SetPrinterOrientation(1);
    settings->PrintScalePaper = 2;
    settings->DrawingSize[0] = 17;
    settings->PrintGrid = true;
    ZezavPrintDlg dialog;
    EXPECT_EQ(Run<ZezavPrintDlg>(dialog, [&](ZezavPrintDlg& d) {
        EXPECT_EQ(d.GetWindowText(), L"Print");
        EXPECT_EQ(d.outputMode, 1);
        EXPECT_EQ(Text(d, ZezavPrintDlg::kSheetsWideEdit), L"3");
        EXPECT_EQ(Text(d, ZezavPrintDlg::kSheetsHighEdit), L"2");
        EXPECT_EQ(Text(d, ZezavPrintDlg::kSheetCountText), L"6");
        EXPECT_EQ(Text(d, ZezavPrintDlg::kPaperText), L"Letter");
        EXPECT_EQ(Text(d, ZezavPrintDlg::kPrinterButton), L"Print Setup...");
        EXPECT_EQ(d.qualityList.GetCount(), 3);
        d.qualityList.SetCurSel(0);
        static_cast<RadioButton*>(d.GetDlgItem(ZezavPrintDlg::kLandscapeRadio))->Select();
        Command(d, ZezavPrintDlg::kLandscapeRadio);
        EXPECT_EQ(d.icon.Icon(), 5203);
        static_cast<Checkbox*>(d.GetDlgItem(ZezavPrintDlg::kCropMarksCheck))->state = 1;
        Command(d, IDOK);
    }), IDOK);
    EXPECT_EQ(settings->PrinterOutput, 2);
    EXPECT_EQ(settings->PrinterOutputFitPages[0], 3);
    EXPECT_EQ(settings->PrinterOutputFitPages[1], 2);
    EXPECT_EQ(settings->Portrait, 0);
    EXPECT_EQ(PrinterOrientation(), 2);
    EXPECT_EQ(settings->PrintQuality, 0);
    EXPECT_FALSE(settings->PrintCropMarks);
    // Nothing else: the scale, drawing, grid and ruler origin stay, the design unmodified.
    EXPECT_EQ(settings->PrintScalePaper, 2);
    EXPECT_EQ(settings->PrintScaleWorld, 120);
    EXPECT_EQ(settings->DrawingSize[0], 17);
    EXPECT_TRUE(settings->PrintGrid);
    EXPECT_EQ(settings->RulerOrigin[0], 0);
    EXPECT_EQ(modified, 0);
    EXPECT_EQ(compassPlacements, 0);
}

TEST_F(ZezavPrintDlgTest, OneSheetStoresOne)
{
    settings->PrinterOutput = 1;
    ZezavPrintDlg dialog;
    Run<ZezavPrintDlg>(dialog, [&](ZezavPrintDlg& d) {
        EXPECT_EQ(d.outputMode, 0);
        EXPECT_FALSE(d.GetDlgItem(ZezavPrintDlg::kSheetsWideEdit)->IsWindowEnabled());
        Command(d, IDOK);
    });
    EXPECT_EQ(settings->PrinterOutput, 1);
}

TEST_F(ZezavPrintDlgTest, CancelPutsBackTheOrientationAndBlackAndWhite)
{
    SetPrinterOrientation(2);
    settings->Portrait = 0;
    ZezavPrintDlg dialog;
    Run<ZezavPrintDlg>(dialog, [&](ZezavPrintDlg& d) {
        static_cast<RadioButton*>(d.GetDlgItem(ZezavPrintDlg::kPortraitRadio))->Select();
        Command(d, ZezavPrintDlg::kPortraitRadio);
        EXPECT_EQ(PrinterOrientation(), 1);
        static_cast<Checkbox*>(d.GetDlgItem(ZezavPrintDlg::kMonochromeCheck))->state = 0;
        Command(d, ZezavPrintDlg::kMonochromeCheck);
        EXPECT_TRUE(settings->PrintBW);
        Command(d, IDCANCEL);
    });
    EXPECT_EQ(PrinterOrientation(), 2);
    EXPECT_EQ(settings->Portrait, 0);
    EXPECT_FALSE(settings->PrintBW);
}

TEST_F(ZezavPrintDlgTest, WithoutAPrinterThePaperIsEmptyAndTheCountZero)
{
    NoPrinter();
    ZezavPrintDlg dialog;
    Run<ZezavPrintDlg>(dialog, [&](ZezavPrintDlg& d) {
        EXPECT_EQ(Text(d, ZezavPrintDlg::kPaperText), L"");
        EXPECT_EQ(Text(d, ZezavPrintDlg::kSheetCountText), L"0");
        Command(d, IDCANCEL);
    });
}
