/*
 * Keeps the shared print settings in step between the dialog's members, its controls, the design's
 * settings and the printer. Values are loaded into members, and ExchangePageSettings moves them to
 * and from the controls, ending in the derived dialog's UpdateLayout. ShowSheets hands the members
 * to the preview, and ShowSheetCount then reads the count from it, so they belong in that order.
 * Orientation and black and white are written at the click; the rest waits for StorePageSettings.
 */
#include "plan/print/PrintPageDlg.h"

#include "plan/print/PageSetup.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "settings/Settings.h"
#include "settings/SettingsHost.h"

#include <algorithm>

namespace {
constexpr unsigned kQualityDropList = kWndVisible;
}

PrintPageDlg::PrintPageDlg(int width, int height, const std::wstring& title) : BaseDialog(width, height, title)
{
    // Read at construction, before a click can change the printer. Orientation 1 is portrait; any
    // other value is kept as 2, landscape.
    openingOrientation = TheSettingsHost().GetPrinterOrientation() == 1 ? 1 : 2;
}

PrintPageDlg::~PrintPageDlg() = default;

// Without current settings the members keep their defaults. The black and white value is also
// remembered for OnCancel, so a second call after a click would lose the opening one.
void PrintPageDlg::LoadPageSettings()
{
    if (const Settings* s = Settings::Current()) {
        sheetsWide = s->PrinterOutputFitPages[0];
        sheetsHigh = s->PrinterOutputFitPages[1];
        monochrome = m_openingMonochrome = s->PrintBW;
        cropMarks = s->PrintCropMarks;
        quality = std::clamp(s->PrintQuality, 0, 2);
    }
    orientationIndex = TheSettingsHost().GetPrinterOrientation() == 1 ? 0 : 1;
}

void PrintPageDlg::CreateOrientationControls(const Layout& layout)
{
    m_orientationGroup.Create(this, layout.orientationGroup, kOrientationGroup, L"Orientation");
    // Portrait opens the radio group, and ExchangePageSettings exchanges the pair through it:
    // index 0 is portrait, 1 landscape.
    m_portrait.groupStart = true;
    m_portrait.Create(this, layout.portrait, kPortraitRadio, L"Portrait");
    m_landscape.Create(this, layout.landscape, kLandscapeRadio, L"Landscape");
    icon.Create(this, layout.icon, kOrientationIcon, L"");
}

void PrintPageDlg::CreateFitControls(const Layout& layout)
{
    m_fit.Create(this, layout.fit, kFitRadio, L"Fit to: ");
    m_sheetsWide.Create(this, layout.sheetsWide, kSheetsWideEdit);
    m_byLabel.Create(this, layout.by, 0, L"by");
    m_sheetsHigh.Create(this, layout.sheetsHigh, kSheetsHighEdit);
    m_sheetsLabel.Create(this, layout.sheetsLabel, 0, L"sheet(s)");
    m_qualityLabel.Create(this, layout.qualityLabel, 0, L"Print quality:");
    qualityList.Create(kQualityDropList, layout.qualityList, this, kQualityList);
    // The order of the items is the stored quality value, 0 to 2, so items cannot be reordered
    // without changing the meaning of saved settings.
    qualityList.SetItems({L"Low (faster)", L"Medium", L"High (slower)"}, quality);
}

void PrintPageDlg::CreatePreviewAndButtons(const Layout& layout)
{
    m_placeholder.Create(this, layout.preview, kPreviewPlace, L"");
    m_paperLabel.Create(this, layout.paperLabel, 0, L"Printer paper:");
    m_paperText.Create(this, layout.paperText, kPaperText, L"paper size");
    m_countLabel.Create(this, layout.countLabel, 0, L"Sheets to be printed:");
    m_countText.Create(this, layout.countText, kSheetCountText, L"1");
    m_ok.Create(this, layout.ok, IDOK, L"OK");
    m_cancel.Create(this, layout.cancel, IDCANCEL, L"Cancel");
    m_help.Create(this, layout.help, kHelpId, L"Help");
    m_printer.Create(this, layout.printer, kPrinterButton, layout.printerText);
    // Comes after the placeholder's creation, because CreateOver looks it up by its id to hide it.
    preview.CreateOver(this, kPreviewPlace, layout.preview);
}

// UpdateLayout runs in both directions, so an UpdateLayout that itself called UpdateData could
// come back here without end.
void PrintPageDlg::ExchangePageSettings(DataExchange& dx)
{
    ExchangeInt(dx, kSheetsWideEdit, sheetsWide);
    ExchangeInt(dx, kSheetsHighEdit, sheetsHigh);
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

void PrintPageDlg::EnableSheetEdits(bool enable)
{
    // The two edits are created together in CreateFitControls, so testing one window is enough.
    if (m_sheetsWide.HasWindow()) {
        m_sheetsWide.EnableWindow(enable);
        m_sheetsHigh.EnableWindow(enable);
    }
}

void PrintPageDlg::ShowSheets(bool fit, bool oneSheet)
{
    preview.fit = fit;
    preview.sheetsWide = oneSheet ? 1 : sheetsWide;
    preview.sheetsHigh = oneSheet ? 1 : sheetsHigh;
    if (preview.HasWindow())
        preview.Invalidate();
}

void PrintPageDlg::ShowSheetCount()
{
    // 2 x 3 sheets show 6; without a printer the layout is 0 x 0 and the text is 0.
    const PrintLayout::Sheets sheets = preview.ComputeLayout();
    if (m_countText.HasWindow())
        m_countText.SetWindowText(std::to_wstring(sheets.wide * sheets.high));
    icon.SetIcon(OrientationIconId());
}

void PrintPageDlg::UpdatePaperText()
{
    if (m_paperText.HasWindow())
        m_paperText.SetWindowText(PrinterPaperText());
}

// The argument refers to one of the members the exchange fills. Reading the controls first brings
// in the typed number, and writing back shows the limited one: 25 becomes 10, 0 becomes 1.
void PrintPageDlg::ClampSheets(int& sheets)
{
    UpdateData(true);
    sheets = std::clamp(sheets, 1, 10);
    UpdateData(false);
}

void PrintPageDlg::OnKillFocusSheetsWide() { ClampSheets(sheetsWide); }

void PrintPageDlg::OnKillFocusSheetsHigh() { ClampSheets(sheetsHigh); }

void PrintPageDlg::OnOrientation()
{
    UpdateData(true);
    WritePageOrientation(orientationIndex);
    // Needed although the exchange has already run UpdateLayout: that was before the new
    // orientation was written, so the preview had measured the old page.
    UpdateLayout();
}

void PrintPageDlg::OnMonochrome()
{
    UpdateData(true);
    if (Settings* s = Settings::Current())
        s->PrintBW = monochrome;
    UpdateLayout();
}

void PrintPageDlg::OnPrinter()
{
    TheSettingsHost().RunPrintSetup(this);
    const bool portrait = TheSettingsHost().GetPrinterOrientation() == 1;
    // The set-up box may have turned the page, so the printer's orientation replaces the dialog's
    // before the controls are refreshed.
    orientationIndex = portrait ? 0 : 1;
    if (Settings* s = Settings::Current()) {
        if (m_printerWritesPortrait)
            s->Portrait = portrait ? 1 : 0;
        monochrome = s->PrintBW;
    }
    UpdateData(false);
    UpdatePaperText();
}

bool PrintPageDlg::OnOutputRadio(int id, int code)
{
    const bool handled = BaseDialog::OnCommand(id, code);
    UpdateData(true);
    return handled;
}

bool PrintPageDlg::OnCommand(int id, int code)
{
    if (code == int(EN_KILLFOCUS) && (id == kSheetsWideEdit || id == kSheetsHighEdit)) {
        id == kSheetsWideEdit ? OnKillFocusSheetsWide() : OnKillFocusSheetsHigh();
        return true;
    }
    switch (id) {
    case kOneSheetRadio:
    case kFitRadio: return OnOutputRadio(id, code);
    case kPortraitRadio:
    case kLandscapeRadio: {
        // The base class handles the click first, so that the exchange in OnOrientation reads the
        // button's new state. The black and white box follows the same order.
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

bool PrintPageDlg::Accepted()
{
    // The qualified call runs the base class's OK directly and cannot come back to an override.
    BaseDialog::OnOK();
    return IsEnded() && Result() == IDOK;
}

void PrintPageDlg::StorePageSettings(Settings& s) const
{
    WritePageOrientation(orientationIndex);
    s.PrintBW = monochrome;
    // Limited again here, since ClampSheets runs when an edit loses the focus and OK need not wait
    // for that.
    s.PrinterOutputFitPages[0] = std::clamp(sheetsWide, 1, 10);
    s.PrinterOutputFitPages[1] = std::clamp(sheetsHigh, 1, 10);
    s.PrintCropMarks = cropMarks;
    s.PrintQuality = quality;
}

void PrintPageDlg::OnCancel()
{
    if (Settings* s = Settings::Current()) {
        s->Portrait = openingOrientation == 1 ? 1 : 0;
        // The box writes its value at each click; Cancel takes back what it wrote.
        s->PrintBW = m_openingMonochrome;
    }
    // The printer was turned at the click as well, so it goes back along with the setting. Sheet
    // counts, crop marks and quality were held in members and need no undoing.
    TheSettingsHost().SetPrinterOrientation(openingOrientation);
    EndDialog(IDCANCEL);
}
