/*
 * Chooses which entities of the loaded drawing take part in the import, and shows how many that
 * leaves. The drawing belongs to the file page; this page keeps just the choice and the resulting
 * count. Changes to the choice or the layers pass through UpdateWizardButtons, which recounts and
 * sets the controls, and OnWizardNext relies on that count.
 */
#include "terrain/ElevWizPage3.h"

#include "core/StringTable.h"
#include "import/DwgDrawing.h"
#include "import/EditDwgLayersDlg.h"
#include "platform/window/MessageBox.h"
#include "terrain/ElevWizPage2.h"
#include "platform/draw/DrawTypes.h"
#include "ui/UiTheme.h"
#include "ui/WizardDialog.h"

#include <cwchar>

namespace {
constexpr int kAllId = 9458;
constexpr int kVisibleId = 9721;
constexpr int kCountId = 9724;
constexpr int kEditLayersId = 9710;
} // namespace

ElevWizPage2* ElevWizPage3::FilePage() const { return filePage ? filePage : ElevWizPage2::InWizard(wizard); }

// The dialog edits its own layer list, so cancelling leaves the drawing untouched. After OK the
// layers are handed to the reader before UpdateWizardButtons takes the counts from it.
bool ElevWizPage3::EditLayers()
{
    ElevWizPage2* file = FilePage();
    if (!file || !file->reader)
        return false;
    EditDwgLayersDlg dialog(this, file->reader->layers);
    if (dialog.DoModal(this) != IDOK)
        return false;
    file->reader->SetLayers(dialog.layers, true);
    UpdateWizardButtons();
    return true;
}

bool ElevWizPage3::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 400, 28}, kHeadingId, L"Select Layers to Import");
    m_text.Create(this, {10, 36, 410, 54}, -1, L"Which layers would you like to import?");
    m_all.groupStart = true;
    m_all.Create(this, {10, 60, 200, 78}, kAllId, L"All layers");
    m_visible.Create(this, {10, 80, 200, 98}, kVisibleId, L"Only visible layers");
    m_edit.Create(this, {210, 78, 320, 100}, kEditLayersId, L"Edit Layers...");
    m_count.Create(this, {10, 110, 410, 128}, kCountId, L"");
    m_note.Create(this, {10, 140, 410, 200}, -1,
                  L"Important: Proxy entities containing point elevations will need to be exploded prior to using "
                  L"this wizard. Click Help for details.");
    m_note.wrap = true;
    (layerChoice == 0 ? m_all : m_visible).Select();
    InitHeading();
    return true;
}

// Counts again on each activation, since the user may have gone back and chosen another drawing.
void ElevWizPage3::OnSetActive()
{
    if (wizard)
        wizard->SetWindowText(LoadStr(9956));
    UpdateWizardButtons();
}

// Updates activeEntities even when no window exists; only the controls are guarded by HasWindow.
// The count must be current before Next is used, because OnWizardNext tests it without recounting.
void ElevWizPage3::UpdateWizardButtons()
{
    const ElevWizPage2* file = FilePage();
    const DwgDrawing* reader = file ? file->reader.get() : nullptr;
    // With 500 entities of which 320 are visible, choice 0 gives 500 and choice 1 gives 320.
    // Without a loaded drawing it is 0, which disables Next.
    activeEntities = !reader ? 0 : layerChoice == 0 ? reader->totalEntities : reader->visibleEntities;
    // Layer visibility has no effect on the count for "All layers", so editing is offered only
    // with the other choice.
    if (m_edit.HasWindow())
        m_edit.EnableWindow(layerChoice == 1);
    if (m_count.HasWindow()) {
        wchar_t text[96];
        std::swprintf(text, 96, L"%d entities active based on these settings.", activeEntities);
        m_count.SetWindowText(text);
        m_count.textColor = activeEntities > 0 ? UiColors().DlgTextColor : Rgb(160, 0, 0);
        m_count.Invalidate();
    }
    if (wizard && wizard->HasWindow())
        wizard->NextButton().EnableWindow(activeEntities > 0);
}

bool ElevWizPage3::OnCommand(int id, int code)
{
    if (id == kAllId || id == kVisibleId) {
        layerChoice = id == kAllId ? 0 : 1;
        UpdateWizardButtons();
        return true;
    }
    if (id == kEditLayersId) {
        EditLayers();
        return true;
    }
    return WizardPage::OnCommand(id, code);
}
