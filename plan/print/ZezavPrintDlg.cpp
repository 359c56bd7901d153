/*
 * Lets the user choose the printer-side page settings and writes them back to the current Settings
 * on OK. OnInitDialog loads the stored values and creates the controls, DoDataExchange moves the
 * choices between controls and members, and UpdateLayout brings the preview and sheet count in
 * line with them. The radio index outputMode and the stored PrinterOutput number the same choice
 * differently, so loading and storing must convert in opposite directions.
 */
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
constexpr int kZezavPrintHelpTopic = 281;

// Rectangles are left, top, right, bottom inside the 470 x 380 dialog. The space above fit, from y
// 112 to 132, is taken by the one-sheet radio, which OnInitDialog creates itself.
const PrintPageDlg::Layout kZezavPrintLayout = {
    .orientationGroup = {10, 6, 230, 86},
    .portrait = {22, 26, 150, 46},
    .landscape = {22, 52, 150, 72},
    .icon = {170, 26, 210, 66},
    .fit = {22, 138, 86, 158},
    .sheetsWide = {88, 137, 120, 159},
    .by = {124, 140, 142, 158},
    .sheetsHigh = {144, 137, 176, 159},
    .sheetsLabel = {22, 166, 220, 184},
    .qualityLabel = {22, 196, 220, 214},
    .qualityList = {22, 218, 220, 242},
    .preview = {240, 92, 460, 260},
    .paperLabel = {10, 270, 120, 290},
    .paperText = {124, 270, 460, 290},
    .countLabel = {10, 294, 150, 314},
    .countText = {154, 294, 250, 314},
    .ok = {10, 344, 90, 368},
    .cancel = {100, 344, 180, 368},
    .help = {190, 344, 270, 368},
    .printer = {350, 344, 460, 368},
    .printerText = L"Print Setup...",
};
} // namespace

ZezavPrintDlg::ZezavPrintDlg() : PrintPageDlg(470, 380, L"Print")
{
    // The photo program's help has a page of its own for printing.
    SetHelpTopic(TheEdition().photoFrame ? kZezavPrintHelpTopic : 0);
}

ZezavPrintDlg::~ZezavPrintDlg() = default;

bool ZezavPrintDlg::OnInitDialog()
{
    LoadPageSettings();
    // A stored 1 means one sheet; any other value selects the N x M fit. Without settings the
    // member keeps its default, one sheet.
    if (const Settings* s = Settings::Current())
        outputMode = s->PrinterOutput == 1 ? 0 : 1;

    CreateOrientationControls(kZezavPrintLayout);
    m_optionsGroup.Create(this, {240, 6, 460, 86}, kOptionsGroup, L"Options");
    m_monochrome.Create(this, {252, 26, 450, 46}, kMonochromeCheck, L"Black and white");
    m_cropMarks.Create(this, {252, 52, 450, 72}, kCropMarksCheck, L"Print crop marks");
    m_outputGroup.Create(this, {10, 92, 230, 260}, kOutputGroup, L"Printer output");
    // Marks the first radio of the group that DoDataExchange exchanges starting from this button.
    m_oneSheet.groupStart = true;
    m_oneSheet.Create(this, {22, 112, 200, 132}, kOneSheetRadio, L"Print to one sheet");
    CreateFitControls(kZezavPrintLayout);
    CreatePreviewAndButtons(kZezavPrintLayout);
    UpdatePaperText();
    // The base runs last, when the controls exist and outputMode holds the stored choice.
    return BaseDialog::OnInitDialog();
}

void ZezavPrintDlg::DoDataExchange(DataExchange& dx)
{
    RadioButton::ExchangeGroup(&m_oneSheet, dx, kOneSheetRadio, outputMode);
    ExchangePageSettings(dx);
}

void ZezavPrintDlg::UpdateLayout()
{
    // The sheet counts can be edited only in the N x M mode; with one sheet there is nothing to
    // enter.
    EnableSheetEdits(outputMode == 1);
    // The drawing as stored: switching the orientation reshapes the sheets, not the drawing.
    if (const Settings* s = Settings::Current()) {
        preview.drawingWidth = s->DrawingSize[0];
        preview.drawingHeight = s->DrawingSize[1];
    }
    ShowSheets(true, outputMode == 0);
    ShowSheetCount();
}

void ZezavPrintDlg::OnOK()
{
    // A refusal leaves the settings untouched.
    if (!Accepted())
        return;
    Settings* s = Settings::Current();
    if (!s)
        return;
    // Only the printer-side settings: the scale, drawing, lot and grid keep theirs.
    StorePageSettings(*s);
    // The reverse of the mapping in OnInitDialog: index 0 is stored as 1, index 1 as 2.
    s->PrinterOutput = outputMode == 0 ? 1 : 2;
}
