/*
 * Ties three quantities together, print scale, drawing size and lot size, and writes them to the
 * settings on OK. Each list handler changes one of them, recomputes a dependent one only if the
 * value really moved, and ends in UpdateLayout, which refreshes the lists, the preview and the
 * sheet count. The members hold portrait form throughout, so every exchange with page-oriented
 * data swaps the two sides. OnOK also resizes the open design's terrain and rebuilds what depends
 * on it.
 */
#include "plan/print/PageSetup.h"

#include "core/Measure.h"
#include "core/PrinterMargins.h"
#include "core/StringTable.h"
#include "document/Scene.h"
#include "document/SpatialGrid.h"
#include "objects/DesignHost.h"
#include "plan/print/CustomDrawingSizeDlg.h"
#include "plan/print/CustomLotSizeDlg.h"
#include "plan/print/CustomPrintScaleDlg.h"
#include "plan/print/OrientationIcon.h"
#include "plan/print/SizeEntry.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "settings/SettingsHost.h"
#include "terrain/Terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <utility>

namespace {

constexpr unsigned kDropList = kWndVisible;
constexpr int kLargeUnit = 1, kPaperUnit = 2;

const PrintPageDlg::Layout kPageSetupLayout = {
    .orientationGroup = {330, 6, 550, 86},
    .portrait = {342, 26, 470, 46},
    .landscape = {342, 52, 470, 72},
    .icon = {490, 26, 530, 66},
    .fit = {20, 250, 84, 270},
    .sheetsWide = {86, 249, 120, 271},
    .by = {124, 252, 144, 270},
    .sheetsHigh = {146, 249, 180, 271},
    .sheetsLabel = {184, 252, 260, 270},
    .qualityLabel = {20, 296, 110, 316},
    .qualityList = {114, 292, 310, 316},
    .preview = {330, 184, 550, 330},
    .paperLabel = {10, 342, 120, 362},
    .paperText = {124, 342, 550, 362},
    .countLabel = {10, 366, 150, 386},
    .countText = {154, 366, 250, 386},
    .ok = {110, 402, 190, 426},
    .cancel = {200, 402, 280, 426},
    .help = {290, 402, 370, 426},
    .printer = {460, 402, 550, 426},
    .printerText = L"Printer...",
};

float ClampLot(float side)
{
    // The negated test also catches NaN, which fails every comparison, so a broken division yields
    // the minimum. A side of 50 becomes 120 and one of 40000 becomes 36000.
    if (!(side >= PageSetup::kMinLot))
        return PageSetup::kMinLot;
    return side >= PageSetup::kMaxLot ? PageSetup::kMaxLot : side;
}

// NaN on either side counts as a difference, since the comparison inside the negation is then
// false.
bool Differs(float a, float b) { return !(std::fabs(a - b) < 1e-5f); }

std::wstring Pair(const std::wstring& a, const std::wstring& b) { return a + L" x " + b; }

} // namespace

PageSetup::PageSetup(Wnd* parent) : PrintPageDlg(560, 440, L"Page Setup")
{
    (void)parent;
    SetHelpTopic(kHelpTopic);
    m_printerWritesPortrait = true;
}

PageSetup::~PageSetup() = default;

bool PageSetup::PortraitSetting() const
{
    const Settings* s = Settings::Current();
    // Without settings the page counts as portrait; with them, any value but 1 means landscape,
    // the same test OnOK uses when it swaps the sizes back.
    return !s || s->Portrait == 1;
}

const std::vector<SizeEntry>& PageSetup::ScaleTable() const
{
    // The handlers use the list's selection as a row index into this table, so list and table must
    // come from the same unit system and keep the same order.
    return UsesMetricUnits() ? MetricPrintScales() : ImperialPrintScales();
}

const std::vector<SizeEntry>& PageSetup::LotTable() const
{
    return UsesMetricUnits() ? MetricLotSizes() : ImperialLotSizes();
}

bool PageSetup::OnInitDialog()
{
    LoadPageSettings();
    if (const Settings* s = Settings::Current()) {
        paperLength = s->PrintScalePaper;
        designLength = s->PrintScaleWorld;
        drawing[0] = s->DrawingSize[0];
        drawing[1] = s->DrawingSize[1];
        // The mode is an index into the three output radio buttons, so a stored value outside 0 to
        // 2 is pulled to the nearest one.
        outputMode = std::clamp(s->PrinterOutput, 0, 2);
        grid = s->PrintGrid;
    }
    // The settings hold the drawing as it lies on the page: a landscape 36 x 24 becomes 24 x 36
    // here, the form the paper table is compared in.
    if (!PortraitSetting())
        std::swap(drawing[0], drawing[1]);

    m_drawingGroup.Create(this, {10, 6, 320, 178}, kDrawingGroup, L"Drawing setup");
    m_note.wrap = true;
    m_note.Create(this, {20, 24, 310, 66}, 0,
                  L"Select the desired print scale and drawing size. Or, set the lot size and the drawing size "
                  L"will be calculated automatically.");
    m_scaleLabel.Create(this, {20, 76, 110, 96}, 0, L"Print scale:");
    printScaleList.Create(kDropList, {114, 72, 310, 96}, this, kPrintScaleList);
    m_drawingLabel.Create(this, {20, 108, 110, 128}, 0, L"Drawing size:");
    drawingSizeList.Create(kDropList, {114, 104, 310, 128}, this, kDrawingSizeList);
    m_lotLabel.Create(this, {20, 140, 110, 160}, 0, L"Lot size:");
    lotSizeList.Create(kDropList, {114, 136, 310, 160}, this, kLotSizeList);

    CreateOrientationControls(kPageSetupLayout);

    m_optionsGroup.Create(this, {330, 92, 550, 178}, kOptionsGroup, L"Options");
    m_monochrome.Create(this, {342, 110, 540, 130}, kMonochromeCheck, L"Black and white");
    m_grid.Create(this, {342, 132, 540, 152}, kGridCheck, L"Print the grid");
    m_cropMarks.Create(this, {342, 154, 540, 174}, kCropMarksCheck, L"Print crop marks");

    m_outputGroup.Create(this, {10, 184, 320, 330}, kOutputGroup, L"Printer output");
    m_useScale.groupStart = true;
    m_useScale.Create(this, {20, 202, 200, 222}, kUseScaleRadio, L"Use print scale");
    m_oneSheet.Create(this, {20, 226, 200, 246}, kOneSheetRadio, L"Print to one sheet");
    CreateFitControls(kPageSetupLayout);

    CreatePreviewAndButtons(kPageSetupLayout);
    // Needs the scale and the portrait drawing loaded above, and replaces the lot's default
    // values.
    ComputeLotSize();
    FillPrintScaleList();
    {
        std::vector<std::wstring> papers;
        for (const SizeEntry& row : PaperSizes())
            papers.push_back(row.text);
        // The custom entry comes after all table rows. Handlers recognise it by an index past the
        // table's end, and the Select methods reach it as the last item.
        papers.push_back(LoadStr(kCustomSizeString));
        drawingSizeList.SetItems(papers, -1);
    }
    SelectDrawingSize();
    {
        std::vector<std::wstring> lots;
        for (const SizeEntry& row : LotTable())
            lots.push_back(row.text);
        lots.push_back(LoadStr(kCustomSizeString));
        // No lot is selected here; UpdateLayout later picks the last entry and gives it the lot's
        // own text.
        lotSizeList.SetItems(lots, -1);
    }
    UpdatePaperText();
    return BaseDialog::OnInitDialog();
}

void PageSetup::DoDataExchange(DataExchange& dx)
{
    // Passing the first button of the group makes outputMode the position of the checked one,
    // counted from kUseScaleRadio.
    RadioButton::ExchangeGroup(&m_useScale, dx, kUseScaleRadio, outputMode);
    Checkbox::Exchange(dx, kGridCheck, grid);
    ExchangePageSettings(dx);
}

void PageSetup::FillPrintScaleList()
{
    std::vector<std::wstring> texts;
    for (const SizeEntry& row : ScaleTable())
        texts.push_back(row.text);
    texts.push_back(LoadStr(kCustomScaleString));
    printScaleList.SetItems(texts, -1);
    SelectPrintScale();
}

std::wstring PageSetup::CustomScaleText() const
{
    // Paper comes first, then the design length it stands for.
    return FormatValue(kPaperUnit, paperLength, 3) + L" = " + FormatValue(kLargeUnit, designLength, 3);
}

std::wstring PageSetup::CustomDrawingText() const
{
    return Pair(FormatValue(kPaperUnit, drawing[1], 3), FormatValue(kPaperUnit, drawing[0], 3));
}

std::wstring PageSetup::LotText() const
{
    float w = lot[0], d = lot[1];
    // Only the copies are swapped, so the lot itself stays in portrait form: 2880 x 4320 reads as
    // 4320 x 2880 on a landscape page.
    if (!PortraitSetting())
        std::swap(w, d);
    return Pair(FormatValue(kLargeUnit, w, 0), FormatValue(kLargeUnit, d, 0));
}

void PageSetup::SelectPrintScale()
{
    const std::vector<SizeEntry>& table = ScaleTable();
    for (size_t i = 0; i < table.size(); ++i)
        if (!Differs(table[i].first, paperLength) && !Differs(table[i].second, designLength)) {
            printScaleList.SetDisplayText(L"");
            printScaleList.SetCurSel(int(i));
            return;
        }
    printScaleList.SetDisplayText(CustomScaleText());
    printScaleList.SetCurSel(printScaleList.GetCount() - 1);
}

void PageSetup::SelectDrawingSize()
{
    const std::vector<SizeEntry>& table = PaperSizes();
    // The tolerance is a tenth of an inch on each side, so 24.05 x 36 selects a 24 x 36 row. The
    // drawing keeps its own value and is not snapped to the row.
    for (size_t i = 0; i < table.size(); ++i)
        if (std::fabs(table[i].first - drawing[0]) < 0.1f && std::fabs(table[i].second - drawing[1]) < 0.1f) {
            drawingSizeList.SetDisplayText(L"");
            drawingSizeList.SetCurSel(int(i));
            return;
        }
    drawingSizeList.SetDisplayText(CustomDrawingText());
    drawingSizeList.SetCurSel(drawingSizeList.GetCount() - 1);
}

void PageSetup::ComputeLotSize()
{
    // Drawing times scale, clamped per side: 24 x 36 at 1 to 120 gives a lot of 2880 x 4320. The
    // paper length is the divisor, so it must stay above zero.
    lot[0] = ClampLot(drawing[0] * designLength / paperLength);
    lot[1] = ClampLot(drawing[1] * designLength / paperLength);
}

void PageSetup::DrawingFromLot()
{
    // The inverse of ComputeLotSize: a lot side of 3000 at 1 to 120 needs 25 of paper. Here the
    // design length is the divisor.
    drawing[0] = lot[0] * paperLength / designLength;
    drawing[1] = lot[1] * paperLength / designLength;
}

void PageSetup::OnPrintScaleChange()
{
    // Kept to tell a real change from a cancelled dialog or the same row picked again.
    const float before[2] = {paperLength, designLength};
    const int index = printScaleList.GetCurSel();
    const std::vector<SizeEntry>& table = ScaleTable();
    if (index >= 0 && size_t(index) < table.size()) {
        paperLength = table[size_t(index)].first;
        designLength = table[size_t(index)].second;
        printScaleList.SetDisplayText(L"");
    } else {
        CustomPrintScaleDlg dialog(this, designLength, paperLength);
        if (dialog.DoModal(this) == IDOK) {
            std::wstring paperText = dialog.second;
            // Added before parsing so that a bare number is read as a paper length. The dialog's
            // first text is the design side, its second the paper side, matching the constructor's
            // order.
            AppendDefaultPaperUnit(paperText);
            const float design = ParseLength(dialog.first), paper = ParseLength(paperText);
            // The dialog clamps what it hands back; a text that still reads as nothing keeps
            // the scale a divisor.
            if (design > 0 && paper > 0) {
                designLength = design;
                paperLength = paper;
            }
        }
        // Runs after a cancel too, moving the selection off the custom entry when the scale still
        // equals a table row.
        SelectPrintScale();
    }
    // The lot is held and the drawing follows: with a lot side of 3000, going from 1 to 120 to 1
    // to 240 shrinks the paper side from 25 to 12.5.
    if (Differs(before[0], paperLength) || Differs(before[1], designLength))
        DrawingFromLot();
    UpdateLayout();
}

void PageSetup::OnDrawingSizeChange()
{
    const float before[2] = {drawing[0], drawing[1]};
    const int index = drawingSizeList.GetCurSel();
    const std::vector<SizeEntry>& table = PaperSizes();
    if (index >= 0 && size_t(index) < table.size()) {
        drawing[0] = table[size_t(index)].first;
        drawing[1] = table[size_t(index)].second;
        drawingSizeList.SetDisplayText(L"");
    } else {
        const bool portrait = PortraitSetting();
        float w = drawing[0], h = drawing[1];
        // The dialog shows the sides as they lie on the page, so they are swapped going in and
        // swapped back after parsing.
        if (!portrait)
            std::swap(w, h);
        CustomDrawingSizeDlg dialog(this, w, h);
        if (dialog.DoModal(this) == IDOK) {
            w = ParseLength(dialog.first);
            h = ParseLength(dialog.second);
            if (!portrait)
                std::swap(w, h);
            // Both sides must be positive, or the old drawing stays whole; one side is never taken
            // alone.
            if (w > 0 && h > 0) {
                drawing[0] = w;
                drawing[1] = h;
            }
        }
        SelectDrawingSize();
    }
    // Skipped when nothing moved, because recomputing would clamp the lot and could alter one that
    // was chosen directly.
    if (Differs(before[0], drawing[0]) || Differs(before[1], drawing[1]))
        ComputeLotSize();
    UpdateLayout();
}

void PageSetup::OnLotSizeChange()
{
    const float before[2] = {lot[0], lot[1]};
    const int index = lotSizeList.GetCurSel();
    const std::vector<SizeEntry>& table = LotTable();
    if (index >= 0 && size_t(index) < table.size()) {
        lot[0] = table[size_t(index)].first;
        lot[1] = table[size_t(index)].second;
        lotSizeList.SetDisplayText(L"");
    } else {
        CustomLotSizeDlg dialog(this, lot[0], lot[1]);
        if (dialog.DoModal(this) == IDOK) {
            const float w = ParseLength(dialog.first), d = ParseLength(dialog.second);
            if (w > 0 && d > 0) {
                lot[0] = w;
                lot[1] = d;
            }
        }
    }
    // The scale stays fixed and the drawing follows the lot. At 1 to 120, a lot of 6000 x 3000
    // gives a drawing of 50 x 25.
    if (Differs(before[0], lot[0]) || Differs(before[1], lot[1]))
        DrawingFromLot();
    UpdateLayout();
}

void PageSetup::UpdateLayout()
{
    // The sheet counts can be edited only in the mode that fits the plan to N x M sheets.
    EnableSheetEdits(outputMode == 2);
    // Repeated on every update, since a new scale or lot may have moved the drawing off its listed
    // size or onto one.
    SelectDrawingSize();
    float w = drawing[0], h = drawing[1];
    if (!PortraitSetting())
        std::swap(w, h);
    // The preview takes the sides as laid on the page, unlike the members.
    preview.drawingWidth = w;
    preview.drawingHeight = h;
    ShowSheets(outputMode != 0, outputMode == 1);
    lotSizeList.SetDisplayText(LotText());
    // The last entry stays selected even for a lot picked from a table row, since the text shown
    // is always LotText.
    lotSizeList.SetCurSel(lotSizeList.GetCount() - 1);
    ShowSheetCount();
}

std::wstring PrinterPaperText()
{
    PrinterDeviceCaps caps;
    if (!TheSettingsHost().GetPrinterDeviceCaps(caps))
        return {};
    // The list is in portrait form while the page follows the orientation: a landscape page of a
    // standard paper shows its size.
    const float width = float(caps.physicalWidth) / float(caps.logPixelsX);
    const float height = float(caps.physicalHeight) / float(caps.logPixelsY);
    for (const PrinterPaper& paper : TheSettingsHost().GetPaperList())
        if (std::fabs(paper.width - width) <= 0.1f && std::fabs(paper.height - height) <= 0.1f)
            return paper.name;
    return Pair(FormatValue(kPaperUnit, width, 3), FormatValue(kPaperUnit, height, 3));
}

void WritePageOrientation(int orientationIndex)
{
    // The same choice in three encodings: index 0 is stored as 1 and sent to the printer as 1,
    // index 1 is stored as 0 and sent as 2. The printer is set even when there are no settings.
    if (Settings* s = Settings::Current())
        s->Portrait = orientationIndex == 0 ? 1 : 0;
    TheSettingsHost().SetPrinterOrientation(orientationIndex == 0 ? 1 : 2);
}

bool PageSetup::OnCommand(int id, int code)
{
    // Only a selection change of the three lists is handled here; their other notifications go on
    // to the base class.
    if (code == CBN_SELCHANGE) {
        switch (id) {
        case kPrintScaleList: OnPrintScaleChange(); return true;
        case kDrawingSizeList: OnDrawingSizeChange(); return true;
        case kLotSizeList: OnLotSizeChange(); return true;
        default: break;
        }
    }
    // The third output mode, beside the two both print dialogs have.
    if (id == kUseScaleRadio)
        return OnOutputRadio(id, code);
    return PrintPageDlg::OnCommand(id, code);
}

void PageSetup::OnOK()
{
    if (!Accepted())
        return;
    Settings* s = Settings::Current();
    if (!s)
        return;
    float stored[2] = {drawing[0], drawing[1]};
    // Back from portrait form to the page's, the reverse of the swap in OnInitDialog.
    if (s->Portrait != 1)
        std::swap(stored[0], stored[1]);
    StorePageSettings(*s);
    // The global ComputeLotSize works from the settings, so the old lot has to be taken before the
    // scale and drawing are overwritten below, and the new one after.
    float oldLot[2], newLot[2];
    ::ComputeLotSize(*s, oldLot[0], oldLot[1]);
    s->PrintScalePaper = paperLength;
    s->PrintScaleWorld = designLength;
    s->DrawingSize[0] = stored[0];
    s->DrawingSize[1] = stored[1];
    s->PrinterOutput = outputMode;
    s->PrintGrid = grid;
    s->RulerOrigin[0] = s->RulerOrigin[1] = s->RulerOrigin[2] = 0;
    ::ComputeLotSize(*s, newLot[0], newLot[1]);
    if (Scene* scene = TheDesignHost().OpenDesign()) {
        if (Terrain* terrain = scene->GetTerrain()) {
            // The terrain gets its size before the spatial grid is built from it, and the
            // notification follows once both are in step.
            terrain->SetLotSize(newLot[0], newLot[1]);
            if (SpatialGrid* spatial = scene->GetGrid())
                spatial->Build(terrain, &scene->GetObjectList());
            scene->Notify(kLotChanged);
            terrain->MarkChanged(1);
        }
    }
    // The view is zoomed only when the lot changed, so confirming other options leaves the user's
    // view alone.
    if (Differs(oldLot[0], newLot[0]) || Differs(oldLot[1], newLot[1])) {
        TheSettingsHost().UpdateCompassPlacement();
        if (View* view = View::Current())
            view->ZoomExtents(false);
    }
    TheSettingsHost().MarkDesignModified();
}
