#include "plan/print/ZezavPrintDlg.h"

#include "core/Edition.h"
#include "core/Measure.h"
#include "core/PrinterMargins.h"
#include "plan/print/PageSetup.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "settings/Settings.h"
#include "settings/SettingsHost.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr unsigned kDropList = kWndVisible;
constexpr int kZezavPrintHelpTopic = 281;
} // namespace

ZezavPrintDlg::ZezavPrintDlg() : BaseDialog(470, 380, L"Print")
{
    // The photo program's help has a page of its own for printing.
    SetHelpTopic(TheEdition().photoFrame ? kZezavPrintHelpTopic : 0);
    openingOrientation = TheSettingsHost().GetPrinterOrientation() == 1 ? 1 : 2;
}

ZezavPrintDlg::~ZezavPrintDlg() = default;

bool ZezavPrintDlg::OnInitDialog()
{
    if (const Settings* s = Settings::Current()) {
        outputMode = s->PrinterOutput == 1 ? 0 : 1;
        sheetsWide = s->PrinterOutputFitPages[0];
        sheetsHigh = s->PrinterOutputFitPages[1];
        monochrome = m_openingMonochrome = s->PrintBW;
        cropMarks = s->PrintCropMarks;
        quality = std::clamp(s->PrintQuality, 0, 2);
    }
    orientationIndex = TheSettingsHost().GetPrinterOrientation() == 1 ? 0 : 1;

    m_orientationGroup.Create(this, {10, 6, 230, 86}, kOrientationGroup, L"Orientation");
    m_portrait.groupStart = true;
    m_portrait.Create(this, {22, 26, 150, 46}, kPortraitRadio, L"Portrait");
    m_landscape.Create(this, {22, 52, 150, 72}, kLandscapeRadio, L"Landscape");
    icon.Create(this, {170, 26, 210, 66}, kOrientationIcon, L"");
    m_optionsGroup.Create(this, {240, 6, 460, 86}, kOptionsGroup, L"Options");
    m_monochrome.Create(this, {252, 26, 450, 46}, kMonochromeCheck, L"Black and white");
    m_cropMarks.Create(this, {252, 52, 450, 72}, kCropMarksCheck, L"Print crop marks");
    m_outputGroup.Create(this, {10, 92, 230, 260}, kOutputGroup, L"Printer output");
    m_oneSheet.groupStart = true;
    m_oneSheet.Create(this, {22, 112, 200, 132}, kOneSheetRadio, L"Print to one sheet");
    m_fit.Create(this, {22, 138, 86, 158}, kFitRadio, L"Fit to: ");
    m_sheetsWide.Create(this, {88, 137, 120, 159}, kSheetsWideEdit);
    m_byLabel.Create(this, {124, 140, 142, 158}, 0, L"by");
    m_sheetsHigh.Create(this, {144, 137, 176, 159}, kSheetsHighEdit);
    m_sheetsLabel.Create(this, {22, 166, 220, 184}, 0, L"sheet(s)");
    m_qualityLabel.Create(this, {22, 196, 220, 214}, 0, L"Print quality:");
    qualityList.Create(kDropList, {22, 218, 220, 242}, this, kQualityList);
    qualityList.SetItems({L"Low (faster)", L"Medium", L"High (slower)"}, quality);
    m_placeholder.Create(this, {240, 92, 460, 260}, kPreviewPlace, L"");
    m_paperLabel.Create(this, {10, 270, 120, 290}, 0, L"Printer paper:");
    m_paperText.Create(this, {124, 270, 460, 290}, kPaperText, L"paper size");
    m_countLabel.Create(this, {10, 294, 150, 314}, 0, L"Sheets to be printed:");
    m_countText.Create(this, {154, 294, 250, 314}, kSheetCountText, L"1");
    m_ok.Create(this, {10, 344, 90, 368}, IDOK, L"OK");
    m_cancel.Create(this, {100, 344, 180, 368}, IDCANCEL, L"Cancel");
    m_help.Create(this, {190, 344, 270, 368}, kHelpId, L"Help");
    m_printer.Create(this, {350, 344, 460, 368}, kPrinterButton, L"Print Setup...");
    preview.CreateOver(this, kPreviewPlace, {240, 92, 460, 260});
    UpdatePaperText();
    return BaseDialog::OnInitDialog();
}

void ZezavPrintDlg::DoDataExchange(DataExchange& dx)
{
    RadioButton::ExchangeGroup(&m_oneSheet, dx, kOneSheetRadio, outputMode);
    ExchangeInteger(dx, kSheetsWideEdit, sheetsWide);
    ExchangeInteger(dx, kSheetsHighEdit, sheetsHigh);
    RadioButton::ExchangeGroup(&m_portrait, dx, kPortraitRadio, orientationIndex);
    Checkbox::Exchange(dx, kMonochromeCheck, monochrome);
    Checkbox::Exchange(dx, kCropMarksCheck, cropMarks);
    if (qualityList.HasWindow()) {
        if (dx.saveAndValidate)
            quality = std::max(0, qualityList.GetCurSel());
        else
            qualityList.SetCurSel(quality);
    }
    UpdateLayout();
}

void ZezavPrintDlg::UpdateLayout()
{
    if (m_sheetsWide.HasWindow()) {
        m_sheetsWide.EnableWindow(outputMode == 1);
        m_sheetsHigh.EnableWindow(outputMode == 1);
    }
    // The drawing as stored: switching the orientation reshapes the sheets, not the drawing.
    if (const Settings* s = Settings::Current()) {
        preview.drawingWidth = s->DrawingSize[0];
        preview.drawingHeight = s->DrawingSize[1];
    }
    preview.fit = true;
    preview.sheetsWide = outputMode == 0 ? 1 : sheetsWide;
    preview.sheetsHigh = outputMode == 0 ? 1 : sheetsHigh;
    if (preview.HasWindow())
        preview.Invalidate();
    const PrintLayout::Sheets sheets = preview.ComputeLayout();
    if (m_countText.HasWindow())
        m_countText.SetWindowText(std::to_wstring(sheets.wide * sheets.high));
    icon.SetIcon(orientationIndex == 0 ? kPortraitIcon : kLandscapeIcon);
}

void ZezavPrintDlg::UpdatePaperText()
{
    if (m_paperText.HasWindow())
        m_paperText.SetWindowText(PrinterPaperText());
}

void ZezavPrintDlg::ClampSheets(int& sheets)
{
    UpdateData(true);
    sheets = std::clamp(sheets, 1, 10);
    UpdateData(false);
}

void ZezavPrintDlg::OnKillFocusSheetsWide() { ClampSheets(sheetsWide); }

void ZezavPrintDlg::OnKillFocusSheetsHigh() { ClampSheets(sheetsHigh); }

void ZezavPrintDlg::OnOrientation()
{
    UpdateData(true);
    WritePageOrientation(orientationIndex);
    UpdateLayout();
}

void ZezavPrintDlg::OnMonochrome()
{
    UpdateData(true);
    if (Settings* s = Settings::Current())
        s->PrintBW = monochrome;
    UpdateLayout();
}

void ZezavPrintDlg::OnPrinter()
{
    TheSettingsHost().RunPrintSetup(this);
    orientationIndex = TheSettingsHost().GetPrinterOrientation() == 1 ? 0 : 1;
    if (const Settings* s = Settings::Current())
        monochrome = s->PrintBW;
    UpdateData(false);
    UpdatePaperText();
}

bool ZezavPrintDlg::OnCommand(int id, int code)
{
    if (code == int(EN_KILLFOCUS) && (id == kSheetsWideEdit || id == kSheetsHighEdit)) {
        id == kSheetsWideEdit ? OnKillFocusSheetsWide() : OnKillFocusSheetsHigh();
        return true;
    }
    switch (id) {
    case kOneSheetRadio:
    case kFitRadio: {
        const bool handled = BaseDialog::OnCommand(id, code);
        UpdateData(true);
        return handled;
    }
    case kPortraitRadio:
    case kLandscapeRadio: {
        const bool handled = BaseDialog::OnCommand(id, code);
        OnOrientation();
        return handled;
    }
    case kMonochromeCheck: {
        const bool handled = BaseDialog::OnCommand(id, code);
        OnMonochrome();
        return handled;
    }
    case kPrinterButton: OnPrinter(); return true;
    default: break;
    }
    return BaseDialog::OnCommand(id, code);
}

void ZezavPrintDlg::OnOK()
{
    BaseDialog::OnOK();
    if (!IsEnded() || Result() != IDOK)
        return;
    Settings* s = Settings::Current();
    if (!s)
        return;
    WritePageOrientation(orientationIndex);
    s->PrintBW = monochrome;
    s->PrinterOutput = outputMode == 0 ? 1 : 2;
    s->PrinterOutputFitPages[0] = std::clamp(sheetsWide, 1, 10);
    s->PrinterOutputFitPages[1] = std::clamp(sheetsHigh, 1, 10);
    s->PrintCropMarks = cropMarks;
    s->PrintQuality = quality;
}

void ZezavPrintDlg::OnCancel()
{
    if (Settings* s = Settings::Current()) {
        s->Portrait = openingOrientation == 1 ? 1 : 0;
        s->PrintBW = m_openingMonochrome;
    }
    TheSettingsHost().SetPrinterOrientation(openingOrientation);
    EndDialog(IDCANCEL);
}
