/*
 * Edits the terrain settings in the dialog's own fields and stores them when the user confirms.
 * The constructor fills the fields from the design settings and the scene's base texture,
 * OnInitDialog builds the controls, and DoDataExchange moves values between fields and controls.
 * Size and angle are each shown by a slider and an edit box, so a change on one side is carried to
 * the other. OnOK reads both edits once more and calls Apply, which writes the settings and the
 * texture and, after a change of resolution, sets the lot size and rebuilds the grid.
 */
#include "terrain/TerrainDlg.h"

#include "core/Caption.h"
#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "document/SpatialGrid.h"
#include "objects/DesignHost.h"
#include "plan/dimensions/CompassPlacement.h"
#include "platform/window/WindowMessages.h"
#include "render/Texture.h"
#include "settings/Settings.h"
#include "terrain/Terrain.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kLengthKind = 1;
constexpr int kAngleKind = 3;
constexpr int kGridRebuilt = 9;
constexpr uint32_t kTerrainTextureFlags = 4;

SettingsValues* CurrentSettings() { return Settings::Current(); }

// Skips an item that does not exist and text that is already shown. UpdateControls comes through
// here on every slider scroll message, so an unchanged box is left alone.
void SetDialogText(Wnd& dialog, int id, const std::wstring& text)
{
    if (Wnd* item = dialog.GetDlgItem(id); item && item->GetWindowText() != text)
        item->SetWindowText(text);
}

std::wstring DialogText(Wnd& dialog, int id)
{
    const Wnd* item = dialog.GetDlgItem(id);
    return item ? item->GetWindowText() : std::wstring();
}

// Drops the fraction, so 72.9 gives 72. The clamp comes before the cast because converting a float
// outside the int range is undefined; NaN and infinity take the fallback.
int Truncated(float value, int fallback)
{
    return std::isfinite(value) ? int(std::clamp(value, -1e6f, 1e6f)) : fallback;
}

} // namespace

TerrainDlg::TerrainDlg(Scene* scene)
    : BaseDialog(446, 412, L"Terrain settings"), m_scene(scene),
      m_options(L"data\\terrain\\", StringTable::Text(5339), 5339, 4)
{
    const SettingsValues& s = DesignSettings();
    // An index outside 0..4 is pulled to the nearest end, so a stored 7 opens as 4.
    resolution = std::clamp(s.TerrainResIndex, 0, 4);
    nearDetail = s.AddTerrainNearDetail;
    farDetail = s.AddTerrainFarDetail;
    materialSize = Truncated(s.TerrainMaterialSize, 72);
    materialAngle = Truncated(s.TerrainMaterialAngle, 0);
    // Apply compares with this value to decide whether the grid must be built again.
    m_openingResolution = resolution;
    // Without a scene, a terrain or a base texture, textureText stays empty.
    if (Terrain* terrain = scene ? scene->GetTerrain() : nullptr)
        if (const Texture* texture = terrain->GetBaseTexture())
            textureText = texture->name;
    SetHelpTopic(kHelpTopic);
}

// The body runs before the member controls are destroyed, so the window goes down while they still
// exist.
TerrainDlg::~TerrainDlg() { DestroyWindow(); }

int TerrainDlg::ClampSize(const std::wstring& text)
{
    const float length = ParseLength(text);
    if (!std::isfinite(length))
        return kMinSize;
    // The inner clamp bounds the length before it is rounded, and the outer one applies the
    // limits: 400 gives 360 and 2 gives 6.
    return std::clamp(RoundHalfAway(std::clamp(length, -1e6f, 1e6f)), kMinSize, kMaxSize);
}

int TerrainDlg::ClampAngle(const std::wstring& text)
{
    const double angle = ReadLeadingNumber(text);
    if (!std::isfinite(angle))
        return 0;
    // Whole degrees as the slider shows them: 359.6 is still 359, not a full turn.
    return std::clamp(RoundHalfAway(std::clamp(angle, -1e6, 1e6)), 0, kMaxAngle);
}

int TerrainDlg::TextureKind(const std::wstring& text)
{
    const size_t star = text.find(L'*');
    if (star == std::wstring::npos)
        return 2;
    const double kind = ReadLeadingNumber(std::wstring_view(text).substr(star + 1));
    // The comparison is exact, so 1.5, 7 or a NaN after the star counts as a picture, while "*1"
    // gives 1.
    return kind == 0 || kind == 1 || kind == 2 ? int(kind) : 2;
}

bool TerrainDlg::OnInitDialog()
{
    // Entry i is the text of m_labels[i]. The labels are created in the order of the layout, so
    // the indexes below do not run in sequence.
    static const wchar_t* const kLabels[] = {L"Terrain resolution:", L"Material:", L"Material size:",
                                             L"Material angle:", L"Use Page Setup to set the lot size.",
                                             L"Note: This setting can have a large impact on performance and cause "
                                             L"elevation changes. Click Help for details.",
                                             nullptr};
    m_materialBox.Create(this, {8, 6, 436, 214}, 3168, L"Material");
    m_labels[1].Create(this, {18, 30, 120, 48}, -1, kLabels[1]);
    m_picture.Create(this, {126, 26, 226, 126}, kPicture);
    m_picture.SetPath(textureText);
    m_options.Create(this, {230, 62, 258, 90});
    m_sizeBox.Create(this, {18, 132, 426, 206}, 3291, L"Size");
    m_labels[2].Create(this, {26, 150, 120, 168}, -1, kLabels[2]);
    m_size.Create(this, {126, 148, 330, 170}, kSizeSlider, true);
    // The slider has the same range as ClampSize, so each size that a typed text can give has a
    // place on it.
    m_size.min = float(kMinSize);
    m_size.max = float(kMaxSize);
    m_sizeEdit.Create(this, {336, 148, 416, 170}, kSizeEdit);
    m_labels[3].Create(this, {26, 178, 120, 196}, -1, kLabels[3]);
    m_angle.Create(this, {126, 176, 330, 198}, kAngleSlider, true);
    m_angle.min = 0;
    m_angle.max = float(kMaxAngle);
    m_angleEdit.Create(this, {336, 176, 416, 198}, kAngleEdit);
    m_far.Create(this, {280, 30, 430, 50}, kFarDetail, L"Add far detail");
    m_near.Create(this, {280, 56, 430, 76}, kNearDetail, L"Add near detail");
    m_resolutionBox.Create(this, {8, 220, 436, 330}, 4358, L"Resolution");
    m_labels[0].Create(this, {18, 244, 150, 262}, -1, kLabels[0]);
    m_resolutionList.Create(kWndVisible, {156, 240, 330, 400}, this, kResolution);
    std::vector<std::wstring> choices;
    // The position in this comma-separated text is the value stored as the resolution. Reordering
    // the text changes what a stored index means, and a choice past the fifth would be saved as 4.
    SplitString(StringTable::Text(10600).c_str(), choices, L',');
    for (const std::wstring& choice : choices)
        m_resolutionList.AddString(choice);
    m_labels[5].Create(this, {18, 272, 430, 320}, -1, kLabels[5]);
    m_labels[5].wrap = true;
    m_labels[4].Create(this, {8, 344, 300, 362}, -1, kLabels[4]);
    m_pageSetup.Create(this, {310, 340, 436, 364}, kPageSetup, L"Page Setup...");
    m_ok.Create(this, {190, 378, 266, 402}, 1, L"OK");
    m_cancel.Create(this, {274, 378, 350, 402}, 2, L"Cancel");
    m_help.Create(this, {358, 378, 434, 402}, kHelpId, L"Help");
    // The base class runs last, when all the controls exist and the sliders have their ranges.
    return BaseDialog::OnInitDialog();
}

// Saves controls into fields or loads fields into controls, depending on dx.saveAndValidate. Size
// and angle go through the sliders, not the edit boxes, so a typed value has to reach its slider
// before a save.
void TerrainDlg::DoDataExchange(DataExchange& dx)
{
    if (m_resolutionList.HasWindow()) {
        // A negative selection is saved as 0.
        if (dx.saveAndValidate)
            resolution = std::clamp(m_resolutionList.GetCurSel(), 0, 4);
        else
            m_resolutionList.SetCurSel(resolution);
    }
    if (m_size.HasWindow())
        m_size.Exchange(dx, kSizeSlider, materialSize);
    if (m_angle.HasWindow())
        m_angle.Exchange(dx, kAngleSlider, materialAngle);
    // On a save, a checkbox without a window counts as unticked; on a load, the field keeps its
    // value.
    if (m_near.HasWindow())
        Checkbox::Exchange(dx, kNearDetail, nearDetail);
    else if (dx.saveAndValidate)
        nearDetail = false;
    if (m_far.HasWindow())
        Checkbox::Exchange(dx, kFarDetail, farDetail);
    else if (dx.saveAndValidate)
        farDetail = false;
    UpdateControls();
}

void TerrainDlg::UpdateControls()
{
    if (!HasWindow())
        return;
    SetDialogText(*this, kSizeEdit, FormatValue(kLengthKind, float(materialSize), 0));
    SetDialogText(*this, kAngleEdit, FormatValue(kAngleKind, float(materialAngle), 0));
    // The detail textures can be switched for a picture but not for a solid colour or gradient.
    // Just the enabled state changes here: the ticks stay, and Apply still stores them.
    const bool picture = TextureKind(textureText) == 2;
    for (const int id : {int(kNearDetail), int(kFarDetail)})
        if (Wnd* item = GetDlgItem(id))
            item->EnableWindow(picture);
}

void TerrainDlg::OnKillFocusSize()
{
    if (!HasWindow())
        return;
    materialSize = ClampSize(DialogText(*this, kSizeEdit));
    SetDialogText(*this, kSizeEdit, FormatValue(kLengthKind, float(materialSize), 0));
    // The slider must be set before UpdateData(true), which reads materialSize back from it; the
    // other way round, the old slider position would replace the typed size.
    m_size.SetValue(float(materialSize));
    UpdateData(true);
}

void TerrainDlg::OnKillFocusAngle()
{
    if (!HasWindow())
        return;
    materialAngle = ClampAngle(DialogText(*this, kAngleEdit));
    SetDialogText(*this, kAngleEdit, FormatValue(kAngleKind, float(materialAngle), 0));
    // As with the size, the slider comes first so that the save does not bring the old angle back.
    m_angle.SetValue(float(materialAngle));
    UpdateData(true);
}

bool TerrainDlg::OnCommand(int id, int code)
{
    if (code == EN_KILLFOCUS && id == kSizeEdit) {
        OnKillFocusSize();
        return true;
    }
    if (code == EN_KILLFOCUS && id == kAngleEdit) {
        OnKillFocusAngle();
        return true;
    }
    if (id == kPicture) {
        m_options.OnEdit();
        return true;
    }
    if (id == kPageSetup) {
        // The command is passed to the owner window, and this dialog stays open.
        if (Wnd* owner = GetParent())
            owner->SendMessage(WM_COMMAND, MakeWParam(unsigned(kPageSetup), 0), 0);
        return true;
    }
    return BaseDialog::OnCommand(id, code);
}

intptr_t TerrainDlg::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    // The options button exchanges the texture text through a pointer to a wide string in lParam.
    // A new text changes the dialog alone; the terrain gets it in Apply.
    if (msg == TextureOptionsButton::kSetValue && lParam) {
        textureText = *reinterpret_cast<const std::wstring*>(lParam);
        m_picture.SetPath(textureText);
        UpdateControls();
        return 0;
    }
    if (msg == TextureOptionsButton::kGetValue && lParam) {
        *reinterpret_cast<std::wstring*>(lParam) = textureText;
        return 0;
    }
    if (msg == WM_HSCROLL) {
        // The high word of wParam carries the id of the slider that moved. Its value is rounded,
        // so 72.6 becomes 73, and UpdateControls then refreshes the edit boxes.
        const int from = int(wParam >> 16);
        if (from == kAngleSlider)
            materialAngle = int(std::lround(m_angle.value));
        else if (from == kSizeSlider)
            materialSize = int(std::lround(m_size.value));
        UpdateControls();
        return 0;
    }
    return BaseDialog::OnMessage(msg, wParam, lParam);
}

void TerrainDlg::OnLButtonDown(unsigned flags, Point point)
{
    (void)flags;
    // The click arrives in client coordinates and the picture's rectangle is in screen
    // coordinates, so the point is converted before the test.
    if (m_picture.HasWindow() && m_picture.GetWindowRect().Contains(ClientToScreen(point)))
        m_options.OnEdit();
}

void TerrainDlg::OnRButtonDown(unsigned flags, Point point)
{
    (void)flags;
    if (m_picture.HasWindow() && m_picture.GetWindowRect().Contains(ClientToScreen(point)))
        m_options.ShowMenu(ClientToScreen(point));
}

void TerrainDlg::OnOK()
{
    // A size or angle typed and then confirmed with Enter counts although its edit never lost
    // the focus.
    if (HasWindow()) {
        materialSize = ClampSize(DialogText(*this, kSizeEdit));
        materialAngle = ClampAngle(DialogText(*this, kAngleEdit));
        // Both sliders are set before the save, because UpdateData(true) takes size and angle from
        // them.
        m_size.SetValue(float(materialSize));
        m_angle.SetValue(float(materialAngle));
        UpdateData(true);
    }
    Apply();
    EndDialog(1);
}

void TerrainDlg::Apply()
{
    // The fields are public and the constructor does not hold size and angle to their limits, so
    // the ranges are enforced again before anything is stored.
    materialSize = std::clamp(materialSize, int(kMinSize), int(kMaxSize));
    materialAngle = std::clamp(materialAngle, 0, int(kMaxAngle));
    resolution = std::clamp(resolution, 0, 4);
    if (SettingsValues* s = CurrentSettings()) {
        s->AddTerrainNearDetail = nearDetail;
        s->AddTerrainFarDetail = farDetail;
        s->TerrainResIndex = resolution;
        s->TerrainMaterialSize = float(materialSize);
        s->TerrainMaterialAngle = float(materialAngle);
    }
    Terrain* terrain = m_scene ? m_scene->GetTerrain() : nullptr;
    if (terrain) {
        terrain->SetTexturePath(WideToUtf8(textureText));
        terrain->SetTexture(TheDesignHost().LoadTexture(textureText, kTerrainTextureFlags));
    }
    if (m_scene)
        m_scene->SetModifiedNow();
    // The texture and settings are stored by now; the costly rebuild below is for a changed
    // resolution on an existing terrain.
    if (resolution == m_openingResolution || !terrain)
        return;
    float width = 0, length = 0;
    // The lot size is computed after the settings were written above, and the terrain gets it
    // before the grid is built from that terrain.
    ComputeLotSize(DesignSettings(), width, length);
    terrain->SetLotSize(width, length);
    // m_scene needs no test here, since a non-null terrain came from it.
    if (SpatialGrid* grid = m_scene->GetGrid())
        grid->Build(terrain, &m_scene->GetObjectList());
    m_scene->Notify(kGridRebuilt);
    UpdateCompassPlacement();
    // A second Apply with the same resolution then skips the rebuild.
    m_openingResolution = resolution;
}
