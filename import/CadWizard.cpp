/*
 * Runs a six-page wizard that converts a chosen drawing or PDF into a temporary picture, lets the
 * user set layers, units and a destination, and puts the result on the lot. The pages live on the
 * stack of RunCadImportWizard and reach each other through one shared CadWizPages, so later pages
 * work on the DwgDrawing that the file page owns. Drawings go through the layer and unit pages,
 * while PDFs skip both. Finish converts a drawing again with the final choices, installs the
 * temporary picture at the destination, and then changes the open design through commands.
 */
#include "import/CadWizard.h"

#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "core/WaitCursor.h"
#include "document/FileDialogs.h"
#include "document/FileUtils.h"
#include "document/PasteCmd.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "import/CadFileItem.h"
#include "platform/cad/CadDrawing.h"
#include "import/DwgDrawing.h"
#include "import/DwgTexture.h"
#include "import/EditDwgLayersDlg.h"
#include "import/ImportCadCmd.h"
#include "import/Overlay.h"
#include "import/PdfPictures.h"
#include "import/WizardDestination.h"
#include "objects/DesignHost.h"
#include "objects/ObjectTable.h"
#include "objects/properties/PropList.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "render/ImagePixels.h"
#include "render/PdfTexture.h"
#include "render/View.h"
#include "terrain/Terrain.h"
#include "tools/ToolMgr.h"
#include "ui/NotifyEdit.h"
#include "ui/UiTheme.h"
#include "ui/WizardDialog.h"
#include "zezav/InstallCustomPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {
constexpr int kCadWizardHelpTopic = 1115;
constexpr int kCadWizardCaption = 9630;
constexpr int kCadWizardFinishButton = 3346;
constexpr int kCadWizardCancelQuestion = 6168;
constexpr int kCadWizardOutsideFolder = 6570;
constexpr int kCadWizardCountText = 9724;
constexpr int kCadWizardFilesName = 9621;
constexpr int kCadWizardOverlayKind = 4;
constexpr int kCadWizardDefaultTool = 5;
// The lower limit is above zero, so a typed 0 or negative factor can't collapse or mirror the
// drawing.
constexpr double kCadWizardMinFactor = 0.0001, kCadWizardMaxFactor = 1000000.0;
// The overlay rows of the 3D and the plan picture.
constexpr int kCadWizardPictureRow = 15;
constexpr int kCadWizardPlanPictureRow = 24;
// Pixels of white between a previewed drawing and the preview's frame.
constexpr int kCadWizardPreviewMargin = 3;

// Four decimals, rounded: 12.34567 gives 12.3457. The largest factor, 1000000.0000, takes 12
// characters, well inside the buffer.
std::wstring CadWizardFixed4(double value)
{
    wchar_t text[64];
    std::swprintf(text, 64, L"%.4f", value);
    return text;
}

// True means the user agreed to leave and the wizard has been told to end, so a caller asking in a
// loop must return at once and not open another dialog.
bool CadWizardAskCancel(WizardPage& page)
{
    if (TheDesignHost().MessageBoxRes(kCadWizardCancelQuestion, {}, MB_YESNO | MB_ICONQUESTION, page.Handle()) != IDYES)
        return false;
    // Ended at once: the wizard's own Cancel would ask the question a second time.
    if (page.wizard)
        page.wizard->EndDialog(IDCANCEL);
    return true;
}

bool CadWizardSamePicture(const std::wstring& a, const std::wstring& b)
{
    // Both sides are made relative first because the overlay stores its picture that way (see
    // CadWizardOverlay) while the destination is a full path. Case is ignored, so Plan.bft and
    // plan.bft count as one picture.
    return CompareNoCase(MakeRelativePath(a), MakeRelativePath(b)) == 0;
}

// A new overlay of the picture, centred at the point, in the class defaults' other values.
Overlay* CadWizardOverlay(const std::wstring& picture, float x, float z,
                          std::optional<std::pair<float, float>> size)
{
    // The new overlay belongs to no scene yet: the caller hands it to a command. On null the
    // callers add nothing, although the picture is already installed.
    auto* overlay = static_cast<Overlay*>(ObjectTable::CreateControl(Overlay::kClassId));
    if (!overlay)
        return nullptr;
    // The class defaults are set up before they are read on the next line.
    Overlay::InitDefaultProps();
    PropList defaults = Overlay::DefaultProps();
    // Both rows get the same picture, so the 3D and the plan view agree. A row that the defaults
    // lack is skipped.
    for (int row : {kCadWizardPictureRow, kCadWizardPlanPictureRow})
        if (Prop* p = defaults.Find(row))
            p->value = MakeRelativePath(picture);
    overlay->InitFromDefaults({x, 0.0f, z}, defaults, size);
    return overlay;
}
} // namespace

// Blocks until the wizard closes. Pages find their neighbours by template id, so the list given to
// the wizard and the ids returned by the pages' Next and Back methods must stay in step.
bool RunCadImportWizard(Wnd* parent)
{
    CadWizPages pages;
    CadWizPage1 welcome;
    CadWizPage2 drawing;
    CadWizPage3 layers;
    CadWizPage4 units;
    CadWizPage5 destination;
    CadWizPage6 finish;
    pages = {&drawing, &layers, &units, &destination};
    drawing.pages = layers.pages = units.pages = destination.pages = finish.pages = &pages;
    // Declared after the pages, so it is destroyed before the page objects it points to.
    WizardDialog wizard(parent, kCadWizardHelpTopic);
    wizard.pages = {&welcome, &drawing, &layers, &units, &destination, &finish};
    // Any other result, such as the IDCANCEL from CadWizardAskCancel, counts as not finished.
    return wizard.DoModal(parent) == kCadWizardFinishButton;
}

// ---- Page 1 ----

void CadWizPage1::OnPageShown(WizardPage& page)
{
    // Shared by all six pages, which call it when they become active, so the caption is set again
    // on each page change.
    if (page.wizard)
        page.wizard->SetWindowText(LoadStr(kCadWizardCaption));
}

bool CadWizPage1::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"CAD Import Wizard");
    m_text.Create(this, {10, 36, 350, 90}, -1,
                  L"This wizard will help you import a CAD drawing or a PDF file and lay it on your lot as an "
                  L"overlay.\n\nTo get started, click Next.");
    m_text.wrap = true;
    InitHeading();
    return true;
}

// ---- Page 2 ----

CadWizPage2::CadWizPage2() : WizardPage(kTemplateId, 360, 220) {}

// The picture objects go before the temporary file they were made from, so that nothing of theirs
// can still hold the file when it is removed.
CadWizPage2::~CadWizPage2()
{
    texture.reset();
    pdf.reset();
    if (!temporary.empty())
        RemoveFile(temporary);
}

// The pointer is borrowed from texture and dies with the next Choose, so other pages fetch it
// afresh at each use instead of keeping it.
DwgDrawing* CadWizPage2::Drawing() const { return texture ? texture->drawing.get() : nullptr; }

// The temporary name is made once and reused, so each later choice overwrites the same file and
// the destructor has a single file to remove.
bool CadWizPage2::Choose(const std::wstring& path)
{
    // Made at the first choice, never a taken name: an empty name (logged) stops the conversion.
    if (temporary.empty())
        temporary = MakeTempFileName(L".tmp");
    if (temporary.empty())
        return false;
    // Both are dropped before converting, so that at most one of texture and pdf is set
    // afterwards; Drawing() being null is what marks a PDF for the other pages.
    texture.reset();
    pdf.reset();
    // The last four characters decide the reader: "site.PDF" gives ".PDF" and matches whatever its
    // case. A path shorter than four characters gives an empty extension and is tried as a
    // drawing.
    std::wstring extension = path.size() >= 4 ? path.substr(path.size() - 4) : std::wstring();
    if (CompareNoCase(extension, L".pdf") == 0) {
        pdf = CreatePdfPicture(path, temporary);
        if (!pdf)
            return false;
    } else {
        // A first conversion with no units chosen, scale 1 and no layer list. The unit page
        // rescales the loaded drawing later, and Finish writes the file again with the real
        // values.
        texture = WriteCadFileItem(path, temporary, -1, 1.0, nullptr);
        if (!texture || !texture->drawing)
            return false;
    }
    // Set only after a conversion has succeeded, so an empty source means that no file has been
    // converted yet; Next and OnSetActive rely on this.
    source = path;
    if (m_name.HasWindow())
        m_name.SetWindowText(ShownPath(source));
    ShowPreview();
    return true;
}

void CadWizPage2::ShowPreview()
{
    if (!m_preview.HasWindow())
        return;
    if (source.empty()) {
        m_preview.SetBitmap(DrawBitmap());
        return;
    }
    const DwgDrawing* drawing = Drawing();
    // With a source but no drawing the file is a PDF, whose converted picture is already in the
    // temporary file.
    if (!drawing) {
        m_preview.SetImage(temporary);
        return;
    }
    // A drawing is drawn anew at the preview's own size, its lines a pixel wide in their full
    // colours, by its proportions, on white that keeps it clear of the frame drawn over the
    // preview's edge.
    const Rect client = m_preview.GetClientRect();
    const int m = kCadWizardPreviewMargin;
    // The frame for the drawing is the client area less the margin on each side. With a client
    // area of 340 by 112 it is 334 by 106, so a drawing twice as wide as high fits at 212 by 106
    // and the bitmap is 218 by 112 with its margins. The max calls keep at least one pixel when
    // the control is very small.
    const Rect fit = FitAspect(
        drawing->widthInches / drawing->heightInches,
        {m, m, std::max(client.Width() - m, m + 1), std::max(client.Height() - m, m + 1)});
    m_preview.SetBitmap(DrawDwgPicture(*drawing, std::max(fit.Width(), 1) + 2 * m,
                                       std::max(fit.Height(), 1) + 2 * m, m));
}

int CadWizPage2::ChooseStep()
{
    // The dialog starts from the current file, and source itself changes only if Choose succeeds.
    std::wstring chosen = source;
    if (!ShowOpenDrawingDialog(chosen, Handle()))
        return 1;
    return Choose(chosen) ? 0 : 2;
}

bool CadWizPage2::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Select Drawing");
    m_text.Create(this, {10, 36, 350, 66}, -1, L"Select the DWG, DXF or PDF file to import.");
    m_text.wrap = true;
    m_select.Create(this, {10, 72, 130, 94}, kSelectId, L"Select Drawing...");
    m_name.Create(this, {140, 76, 350, 94}, kNameId, ShownPath(source));
    m_name.pathEllipsis = true;
    // The preview takes the placeholder's place and id: a click on it picks another drawing.
    m_preview.Create(this, {10, 102, 350, 214}, kPreviewId);
    m_preview.frame = true;
    InitHeading();
    ShowPreview();
    return true;
}

// The outcome of ChooseStep is not needed here: unlike the first visit in OnSetActive, a cancelled
// dialog simply leaves the user on the page.
bool CadWizPage2::OnCommand(int id, int code)
{
    if (id != kSelectId && id != kPreviewId)
        return WizardPage::OnCommand(id, code);
    ChooseStep();
    UpdateWizardButtons();
    return true;
}

void CadWizPage2::OnSetActive()
{
    CadWizPage1::OnPageShown(*this);
    // Coming back with a file already chosen must not open the dialog again.
    if (!source.empty()) {
        UpdateWizardButtons();
        return;
    }
    // On the first visit the file dialog opens by itself. A file that fails to convert (2) brings
    // the dialog back, a cancel (1) asks whether to leave the wizard, and only a converted file
    // (0) or a confirmed leave ends the loop.
    for (;;) {
        const int step = ChooseStep();
        if (step == 0)
            break;
        if (step == 1 && CadWizardAskCancel(*this))
            return;
    }
    UpdateWizardButtons();
}

int CadWizPage2::OnWizardNext()
{
    if (source.empty())
        return -1;
    // Layers and units mean nothing for a PDF, so it goes straight to the destination page.
    // CadWizPage5::OnWizardBack makes the same choice in reverse, and the two must agree.
    return IsDrawing() ? CadWizPage3::kTemplateId : CadWizPage5::kTemplateId;
}

void CadWizPage2::UpdateWizardButtons()
{
    if (wizard && wizard->HasWindow())
        wizard->NextButton().EnableWindow(!source.empty());
}

// ---- Page 3 ----

int CadWizPage3::EntityCount() const
{
    // A missing page link or a PDF counts as no entities, which also keeps Next off.
    const DwgDrawing* drawing = pages && pages->drawing ? pages->drawing->Drawing() : nullptr;
    if (!drawing)
        return 0;
    return layerChoice == 1 ? drawing->visibleEntities : drawing->totalEntities;
}

// The public fields are worked out first and the controls filled from them only if they exist, so
// the state is right even before the page has a window.
void CadWizPage3::UpdateControls()
{
    const int count = EntityCount();
    wchar_t number[16];
    std::swprintf(number, 16, L"%d", count);
    countText = LoadStr(kCadWizardCountText);
    // The number replaces the first %d of the text. A text without one is shown as it stands.
    const size_t at = countText.find(L"%d");
    if (at != std::wstring::npos)
        countText.replace(at, 2, number);
    countColour = count == 0 ? kNoEntitiesColour : Color(0);
    nextEnabled = count > 0;
    editEnabled = layerChoice == 1;
    if (m_count.HasWindow()) {
        m_count.SetWindowText(countText);
        m_count.textColor = countColour;
        m_count.Invalidate();
        m_edit.EnableWindow(editEnabled);
    }
    if (wizard && wizard->HasWindow())
        wizard->NextButton().EnableWindow(nextEnabled);
}

bool CadWizPage3::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Select Layers to Import");
    // Set before Create, since it marks the first button of the group that ExchangeGroup walks.
    // The buttons' order gives layerChoice its values: m_all is 0 and m_visible is 1.
    m_all.groupStart = true;
    m_all.Create(this, {10, 40, 200, 58}, kAllLayersId, L"All layers");
    m_visible.Create(this, {10, 62, 200, 80}, kVisibleLayersId, L"Only visible layers");
    m_edit.Create(this, {210, 60, 330, 82}, kEditLayersId, L"Edit Layers...");
    m_count.Create(this, {10, 100, 350, 118}, kCountId, {});
    InitHeading();
    // Puts layerChoice on the buttons; UpdateData(true) elsewhere reads it back.
    UpdateData(false);
    return true;
}

void CadWizPage3::DoDataExchange(DataExchange& dx) { RadioButton::ExchangeGroup(&m_all, dx, kAllLayersId, layerChoice); }

void CadWizPage3::OnSetActive()
{
    CadWizPage1::OnPageShown(*this);
    UpdateControls();
}

bool CadWizPage3::OnCommand(int id, int code)
{
    if (id == kAllLayersId || id == kVisibleLayersId) {
        // The base class handles the click first, because UpdateWizardButtons then reads the
        // buttons into layerChoice and would otherwise count for the old choice.
        WizardPage::OnCommand(id, code);
        UpdateWizardButtons();
        return true;
    }
    if (id != kEditLayersId)
        return WizardPage::OnCommand(id, code);
    DwgDrawing* drawing = pages && pages->drawing ? pages->drawing->Drawing() : nullptr;
    if (!drawing)
        return true;
    EditDwgLayersDlg dialog(this, drawing->layers);
    // The dialog's layer list reaches the drawing only on OK. The count is refreshed afterwards
    // because visibleEntities depends on which layers are shown.
    if (dialog.DoModal(this) == IDOK)
        drawing->SetLayers(dialog.layers, true);
    UpdateControls();
    return true;
}

int CadWizPage3::OnWizardNext() { return EntityCount() > 0 ? CadWizPage4::kTemplateId : -1; }

// ---- Page 4 ----

double CadWizPage4::Scale() const { return kDwgUnits[std::clamp(unitIndex, 0, kDwgUnitCount - 1)].inches * factor; }

// Tests the drawing's size as last recomputed, so UpdateControls must apply a new unit or factor
// before asking. A side of exactly 72000 inches passes, and without a drawing there is nothing to
// refuse.
bool CadWizPage4::SizeAllowed() const
{
    const DwgDrawing* drawing = pages && pages->drawing ? pages->drawing->Drawing() : nullptr;
    return !drawing || (drawing->widthInches <= kMaxSide && drawing->heightInches <= kMaxSide);
}

void CadWizPage4::UpdateControls()
{
    scaleText = CadWizardFixed4(factor);
    DwgDrawing* drawing = pages && pages->drawing ? pages->drawing->Drawing() : nullptr;
    if (drawing) {
        const double scale = Scale();
        // Recomputing is skipped while nothing has changed. m_appliedUnit starts at -1, which no
        // row has, so the first call with a drawing does the work. With a unit of 12 inches and a
        // factor of 0.5 the scale is 6, and a drawing 100 units wide measures 600 inches.
        if (unitIndex != m_appliedUnit || std::fabs(scale - m_appliedScale) > 1e-5) {
            drawing->Recompute(unitIndex, scale);
            m_appliedUnit = unitIndex;
            m_appliedScale = scale;
        }
        sizeText = DwgSizeText(drawing->widthInches, drawing->heightInches, 1);
    }
    // Must follow the recompute above, which sets the size being judged.
    warningShown = !SizeAllowed();
    warningText = warningShown ? FormatWithText(LoadStr(kWarningId), DwgSizeText(kMaxSide, kMaxSide, 0)) : L"";
    if (m_size.HasWindow()) {
        m_scale.SetWindowText(scaleText);
        m_size.SetWindowText(sizeText);
        m_warning.SetWindowText(warningText);
        m_warning.textColor = UiColors().WarningTextColor;
        m_warning.ShowWindow(warningShown);
    }
    if (wizard && wizard->HasWindow())
        wizard->NextButton().EnableWindow(!warningShown);
}

// Text that doesn't start with a number, or is infinite, leaves the factor as it was. "2x" is
// taken as 2, and "0" or "-3" becomes 0.0001. UpdateControls runs in every case, so the field goes
// back to showing the factor in force.
void CadWizPage4::SetScaleText(const std::wstring& text)
{
    wchar_t* end = nullptr;
    const double value = std::wcstod(text.c_str(), &end);
    if (end != text.c_str() && std::isfinite(value))
        factor = std::clamp(value, kCadWizardMinFactor, kCadWizardMaxFactor);
    UpdateControls();
}

bool CadWizPage4::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 390, 28}, kHeadingId, L"Set Drawing Units");
    m_unitsLabel.Create(this, {10, 40, 110, 58}, -1, L"Drawing units:");
    m_units.Create(kWndVisible, {120, 38, 300, 58}, this, kUnitsId);
    // Added in table order, so that a row's number in the list is also its index in kDwgUnits.
    for (const DwgUnit& unit : kDwgUnits)
        m_units.AddString(LoadStr(unit.nameId));
    m_scaleLabel.Create(this, {10, 66, 110, 84}, -1, L"Scale factor:");
    m_scale.Create(this, {120, 64, 220, 84}, kScaleId);
    m_size.Create(this, {10, 92, 390, 110}, kSizeId, {});
    m_increase.Create(this, {10, 116, 390, 134}, kIncreaseId, L"Increase lot size if needed to accomodate drawing");
    // State 0 is the ticked one here, so the test is the same wherever lotIncrease is read back.
    m_increase.state = lotIncrease ? 0 : 1;
    m_warning.Create(this, {10, 140, 390, 190}, kWarningId, {});
    m_warning.wrap = true;
    InitHeading();
    return true;
}

void CadWizPage4::OnSetActive()
{
    CadWizPage1::OnPageShown(*this);
    const DwgDrawing* drawing = pages && pages->drawing ? pages->drawing->Drawing() : nullptr;
    // The drawing's own units (INSUNITS) until the user picks others.
    if (drawing && !m_unitsTaken) {
        // The picture was written at one inch per unit, which leaves the drawing no units of its
        // own: the header's are the start.
        const int own = drawing->database ? DwgUnitIndexOfInsUnits(drawing->database->insUnits) : drawing->unitIndex;
        // Clamped because the index found for the header's units may lie outside the table; it
        // then falls to the nearest end.
        unitIndex = std::clamp(own, 0, kDwgUnitCount - 1);
        // Done once, so that returning to this page keeps the unit the user picked.
        m_unitsTaken = true;
    }
    if (m_units.HasWindow())
        m_units.SetCurSel(unitIndex);
    UpdateControls();
}

void CadWizPage4::OnKillActive()
{
    if (m_units.HasWindow()) {
        // GetCurSel gives -1 with no selection, which the clamp turns into row 0. The unit is read
        // before the factor because SetScaleText ends in UpdateControls, which applies both
        // together.
        unitIndex = std::clamp(m_units.GetCurSel(), 0, kDwgUnitCount - 1);
        lotIncrease = m_increase.state == 0;
        SetScaleText(m_scale.GetWindowText());
    }
}

bool CadWizPage4::OnCommand(int id, int code)
{
    if (id == kUnitsId && code == CBN_SELCHANGE && m_units.HasWindow()) {
        unitIndex = std::clamp(m_units.GetCurSel(), 0, kDwgUnitCount - 1);
        UpdateControls();
        return true;
    }
    if (id == kIncreaseId) {
        // The base class switches the checkbox first; only then does its state hold the new
        // answer.
        WizardPage::OnCommand(id, code);
        lotIncrease = m_increase.state == 0;
        return true;
    }
    if (id == kScaleId && code == int(EN_KILLFOCUS)) {
        SetScaleText(m_scale.GetWindowText());
        return true;
    }
    return WizardPage::OnCommand(id, code);
}

// Moving the focus to the page makes the edit field send its EN_KILLFOCUS, which OnCommand answers
// by taking the typed factor. The key then still gets its usual handling.
bool CadWizPage4::PreTranslateMessage(WndMessage& message)
{
    // The factor being typed is left first, so that it is taken and the size shown before Tab
    // or Enter go on (the page has no other field for Tab to move to).
    if (message.kind == WndMessage::Kind::KeyDown && (message.key == VK_TAB || message.key == VK_RETURN) &&
        m_scale.HasWindow() && m_scale.HasFocus())
        SetFocus();
    return WizardPage::PreTranslateMessage(message);
}

// ---- Page 5 ----

std::wstring CadWizPage5::RequiredFolder() { return CustomDataFolder() + L"overlay\\Custom\\"; }

bool CadWizPage5::SetDestination(const std::wstring& chosen)
{
    // An empty result means that the path lies outside the folder. The old destination is then
    // kept, and ChooseFile opens its dialog again.
    const std::wstring inside = PathInRequiredFolder(chosen, RequiredFolder());
    if (inside.empty()) {
        TheDesignHost().MessageBoxRes(kCadWizardOutsideFolder, ShownPath(RequiredFolder()), MB_OK | MB_ICONWARNING,
                                      Handle());
        return false;
    }
    destination = inside;
    UpdateWizardButtons();
    return true;
}

void CadWizPage5::ChooseFile()
{
    for (;;) {
        std::wstring chosen = destination;
        if (!ShowSaveFileDialog(L".bft", LoadStr(kCadWizardFilesName), kFolderDrawings, chosen, Handle(),
                                RequiredFolder())) {
            // Cancelling keeps a destination that is already set. Only with none does it ask about
            // leaving the wizard, and a No there opens the dialog again.
            if (!destination.empty() || CadWizardAskCancel(*this))
                return;
            continue;
        }
        if (SetDestination(chosen))
            return;
    }
}

bool CadWizPage5::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Destination File Name");
    m_text.Create(this, {10, 36, 350, 66}, -1,
                  L"Set the destination file name. The imported drawing will be saved to this file.");
    m_text.wrap = true;
    m_set.Create(this, {10, 72, 130, 94}, kSetNameId, L"Set File Name...");
    // A destination deep in the user's folders takes lines of its own below the button, whole.
    m_path.Create(this, {10, 100, 350, 160}, kPathId, {});
    m_path.wrap = true;
    InitHeading();
    return true;
}

void CadWizPage5::OnSetActive()
{
    CadWizPage1::OnPageShown(*this);
    // A name is proposed only while there is none, so one the user has set survives going back and
    // forth.
    if (destination.empty() && pages && pages->drawing && !pages->drawing->source.empty()) {
        std::wstring name = pages->drawing->source;
        const size_t slash = name.find_last_of(L"\\/");
        if (slash != std::wstring::npos)
            name.erase(0, slash + 1);
        // Only the last extension goes: "C:\Plans\garden.v2.dwg" gives "garden.v2" and so
        // "garden.v2.bft". A dot in first place is kept, since cutting there would leave no name.
        const size_t dot = name.rfind(L'.');
        if (dot != std::wstring::npos && dot > 0)
            name.erase(dot);
        destination = RequiredFolder() + name + L".bft";
        CreateFolderTree(RequiredFolder());
    }
    UpdateWizardButtons();
}

int CadWizPage5::OnWizardBack()
{
    return pages && pages->drawing && pages->drawing->IsDrawing() ? CadWizPage4::kTemplateId : CadWizPage2::kTemplateId;
}

void CadWizPage5::UpdateWizardButtons()
{
    if (m_path.HasWindow())
        m_path.SetWindowText(ShownPath(destination));
    if (wizard && wizard->HasWindow())
        wizard->NextButton().EnableWindow(!destination.empty());
}

bool CadWizPage5::OnCommand(int id, int code)
{
    if (id != kSetNameId)
        return WizardPage::OnCommand(id, code);
    ChooseFile();
    UpdateWizardButtons();
    return true;
}

// ---- Page 6 ----

bool CadWizPage6::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"CAD Import Wizard");
    m_text.Create(this, {10, 36, 350, 90}, -1,
                  L"Your drawing is ready to be imported.\n\nTo import it, click Finish. An Overlay object will "
                  L"then be added to your design.");
    m_text.wrap = true;
    InitHeading();
    return true;
}

// False means that the import stopped before the design was touched. Once the picture is installed
// the result is true, even if no overlay gets added.
bool CadWizPage6::OnWizardFinish()
{
    WaitCursor wait;
    if (!pages || !pages->drawing || !pages->destination || pages->destination->destination.empty())
        return false;
    CadWizPage2& file = *pages->drawing;
    const std::wstring& destination = pages->destination->destination;
    float drawingWidth = 0.0f, drawingHeight = 0.0f;
    // A PDF skips this block, since its temporary file is already the picture to install.
    if (DwgDrawing* drawing = file.Drawing()) {
        const int unitIndex = pages->units ? pages->units->unitIndex : 0;
        const double scale = pages->units ? pages->units->Scale() : 1.0;
        const bool visibleOnly = pages->layers && pages->layers->layerChoice == 1;
        if (visibleOnly)
            drawing->KeepVisibleLayers();
        // For all layers, the hidden ones are turned on in this copy only, and the loaded
        // drawing's own list stays as it is.
        DwgLayerArray copy = drawing->layers;
        if (!visibleOnly)
            for (DwgLayer& layer : copy)
                layer.visible = true;
        std::unique_ptr<DwgTexture> written = WriteCadFileItem(file.source, file.temporary, unitIndex, scale, &copy);
        if (!written || !written->drawing)
            return false;
        // The overlay gets its size in inches from the drawing just written, so it matches the
        // installed picture's units and scale.
        drawingWidth = written->drawing->widthInches;
        drawingHeight = written->drawing->heightInches;
    }
    // The picture is copied over the destination; every texture of that path is reloaded.
    if (!InstallCustomPicture(kCadWizardOverlayKind, file.temporary, destination, nullptr, nullptr, false, false, true))
        return false;

    Scene* scene = TheDesignHost().OpenDesign();
    // Without an open design the installed picture is the whole result.
    if (!scene)
        return true;
    std::vector<Object*> selected;
    scene->GetSelectedObjects(selected, false);
    bool shown = false;
    // If the one selected object is an overlay already showing this picture, it serves as the
    // result and a second one is not laid on top of it.
    if (selected.size() == 1 && selected[0]->ClassId() == Overlay::kClassId)
        shown = CadWizardSamePicture(static_cast<Overlay*>(selected[0])->PictureName(), destination);
    const Terrain* terrain = scene->GetTerrain();
    // Without terrain the lot counts as 0 by 0, so a new PDF overlay is centred at the origin.
    const float lotWidth = terrain ? terrain->GetExtent().x : 0.0f, lotLength = terrain ? terrain->GetExtent().z : 0.0f;

    if (!file.IsDrawing()) {
        // A PDF brings no real size, so the overlay is made without one, and the lot is never
        // enlarged for it.
        if (!shown)
            if (Overlay* overlay = CadWizardOverlay(destination, lotWidth / 2.0f, lotLength / 2.0f, std::nullopt))
                TheDesignHost().DoCommand(std::make_unique<PasteCmd>(scene, selected, std::vector<Object*>{overlay},
                                                                     nullptr, nullptr, kCadWizardCaption));
    } else {
        // Each side grows on its own and never shrinks. A lot of 1200 by 960 with a drawing of
        // 1500 by 600 becomes 1500 by 960, and the overlay is centred at 750, 480.
        float newWidth = lotWidth, newLength = lotLength;
        if (pages->units && pages->units->lotIncrease) {
            newWidth = std::max(newWidth, drawingWidth);
            newLength = std::max(newLength, drawingHeight);
        }
        const bool grows = newWidth > lotWidth || newLength > lotLength;
        // The overlay is already there, so at most the lot grows, and the command carries an empty
        // object list. This way out also leaves the tool and the plan camera as they are.
        if (shown) {
            if (grows)
                TheDesignHost().DoCommand(
                    std::make_unique<ImportCadCmd>(scene, selected, std::vector<Object*>{}, newWidth, newLength));
            return true;
        }
        // The overlay sits at the centre of the lot as it will be.
        const float width = std::min(newWidth, kMaxLotSide), length = std::min(newLength, kMaxLotSide);
        // The centre uses sides held to kMaxLotSide, while the command below gets the uncapped
        // ones: a new width of 40000 puts the centre at 18000.
        Overlay* overlay = CadWizardOverlay(destination, width / 2.0f, length / 2.0f,
                                            std::make_pair(drawingWidth, drawingHeight));
        // Adding the overlay and growing the lot go into one command, so that a single undo takes
        // back both. Zero for both sides is passed when the lot doesn't grow.
        if (overlay)
            TheDesignHost().DoCommand(std::make_unique<ImportCadCmd>(scene, selected, std::vector<Object*>{overlay},
                                                                     grows ? newWidth : 0.0f, grows ? newLength : 0.0f));
    }
    ToolMgr::Switch(kCadWizardDefaultTool, 0);
    if (View* view = View::Current())
        view->ResetPlanCamera();
    return true;
}
