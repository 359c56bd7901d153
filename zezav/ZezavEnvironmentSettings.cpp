/*
 * Edits two lighting sets, numbered 0 and 1, directly in the design settings. A control's new
 * value lands in the values member, DoDataExchange compares that with lastApplied, and Apply
 * writes the difference to the current set and queues a frame. LoadSet goes the other way when the
 * dialog opens or the set is switched. The constructor copies both sets and the current choice,
 * which is what OnCancel writes back.
 */
#include "zezav/ZezavEnvironmentSettings.h"

#include "core/Measure.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "render/RenderHost.h"
#include "settings/Settings.h"
#include "ui/UiHost.h"
#include "ui/UiMetrics.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {
constexpr float kZesDegToRad = 0.017453292f;
constexpr float kZesRadToDeg = 57.295776f;

// Dialog units are quarters of the base width and eighths of the base height. With a base width of
// 8, 282 units make 564 pixels.
int ZesUnitsX(int n) { return n * BaseUnitX() / 4; }
int ZesUnitsY(int n) { return n * BaseUnitY() / 8; }
// Converts the far edge as a whole and not as position plus converted width, so that edges given
// by the same unit fall on the same pixel. With a base width of 7, x 13 and width 49 end at 108,
// where separate rounding would give 107.
Rect ZesUnits(int x, int y, int width, int height)
{
    return {ZesUnitsX(x), ZesUnitsY(y), ZesUnitsX(x + width), ZesUnitsY(y + height)};
}

// Angles that are not numbers (a damaged design) show as 0.
int ZesDegrees(float radians) { return std::isfinite(radians) ? RoundHalfAway(radians * kZesRadToDeg) : 0; }

// Any number other than 1 reads set 0. ZesWriteSet has to cover the same fields, or Cancel would
// not restore them all.
ZezavEnvironmentSettings::LightingSet ZesReadSet(const SettingsValues& s, int n)
{
    ZezavEnvironmentSettings::LightingSet set;
    set.color = n == 1 ? s.ZezavAmbientColor1 : s.ZezavAmbientColor0;
    set.lights = n == 1 ? s.ZezavLights1 : s.ZezavLights0;
    set.shadows = n == 1 ? s.ZezavShadows1 : s.ZezavShadows0;
    const float* angles = n == 1 ? s.ZezavShadowAngles1 : s.ZezavShadowAngles0;
    set.angles[0] = angles[0];
    set.angles[1] = angles[1];
    set.intensity = n == 1 ? s.ZezavShadowIntensity1 : s.ZezavShadowIntensity0;
    return set;
}

void ZesWriteSet(SettingsValues& s, int n, const ZezavEnvironmentSettings::LightingSet& set)
{
    (n == 1 ? s.ZezavAmbientColor1 : s.ZezavAmbientColor0) = set.color;
    (n == 1 ? s.ZezavLights1 : s.ZezavLights0) = set.lights;
    (n == 1 ? s.ZezavShadows1 : s.ZezavShadows0) = set.shadows;
    float* angles = n == 1 ? s.ZezavShadowAngles1 : s.ZezavShadowAngles0;
    angles[0] = set.angles[0];
    angles[1] = set.angles[1];
    (n == 1 ? s.ZezavShadowIntensity1 : s.ZezavShadowIntensity0) = set.intensity;
}

SettingsValues* ZesSettings() { return Settings::Current(); }
} // namespace

ZezavEnvironmentSettings::ZezavEnvironmentSettings()
    : BaseDialog(ZesUnitsX(282), ZesUnitsY(174), L"Environment settings")
{
    SetHelpTopic(kHelpTopic);
    if (const SettingsValues* s = ZesSettings()) {
        // Copied before any control exists, because later changes go straight into the settings.
        m_savedSets = {ZesReadSet(*s, 0), ZesReadSet(*s, 1)};
        m_savedSet = s->ZezavTimeOfDay;
    }
}

// Destroys the window here, while the control members still exist; they are destroyed after this
// body has run.
ZezavEnvironmentSettings::~ZezavEnvironmentSettings() { DestroyWindow(); }

// An id that is neither of the two angles gives the intensity slider, and EditOf falls back in the
// same way.
Slider& ZezavEnvironmentSettings::SliderOf(int id)
{
    return id == kHorizontalSlider ? m_horizontalSlider : id == kVerticalSlider ? m_verticalSlider : m_intensitySlider;
}

NotifyEdit& ZezavEnvironmentSettings::EditOf(int id)
{
    return id == kHorizontalEdit ? m_horizontalEdit : id == kVerticalEdit ? m_verticalEdit : m_intensityEdit;
}

bool ZezavEnvironmentSettings::OnInitDialog()
{
    SetFont(UiFont());
    m_labels[0].Create(this, ZesUnits(13, 9, 60, 8), -1, L"Show settings for:");
    m_day.Create(this, ZesUnits(78, 9, 27, 10), kDayRadio, L"Day");
    m_night.Create(this, ZesUnits(117, 9, 33, 10), kNightRadio, L"Night");
    m_lightingGroup.Create(this, ZesUnits(7, 24, 212, 92), kLightingGroup, L"Lighting");
    m_labels[1].Create(this, ZesUnits(13, 43, 49, 8), -1, L"Ambient color:");
    m_swatch.Create(this, ZesUnits(78, 38, 70, 19), kColorSwatch, values.color);
    m_labels[2].Create(this, ZesUnits(13, 65, 56, 8), -1, L"Horizontal angle:");
    m_horizontalSlider.Create(this, ZesUnits(78, 64, 91, 12), kHorizontalSlider, true);
    m_horizontalEdit.Create(this, ZesUnits(175, 63, 35, 14), kHorizontalEdit);
    m_labels[3].Create(this, ZesUnits(13, 84, 49, 8), -1, L"Vertical angle:");
    m_verticalSlider.Create(this, ZesUnits(78, 83, 91, 12), kVerticalSlider, true);
    m_verticalEdit.Create(this, ZesUnits(175, 82, 35, 14), kVerticalEdit);
    m_lights.Create(this, ZesUnits(13, 100, 90, 10), kLightsCheck, L"Enable landscape lights");
    m_shadowsGroup.Create(this, ZesUnits(7, 119, 212, 50), kShadowsGroup, L"Shadows");
    m_shadows.Create(this, ZesUnits(13, 133, 67, 10), kShadowsCheck, L"Enable shadows");
    m_labels[4].Create(this, ZesUnits(13, 151, 60, 8), -1, L"Shadow intensity:");
    m_intensitySlider.Create(this, ZesUnits(78, 150, 91, 12), kIntensitySlider, true);
    m_intensityEdit.Create(this, ZesUnits(175, 149, 35, 14), kIntensityEdit);
    m_ok.Create(this, ZesUnits(225, 7, 50, 14), IDOK, L"OK");
    m_cancel.Create(this, ZesUnits(225, 27, 50, 14), IDCANCEL, L"Cancel");
    m_help.Create(this, ZesUnits(225, 47, 50, 14), kHelpId, L"Help");
    // The ranges must be set before LoadSet moves the sliders. OnEditLeft repeats the same limits
    // for typed numbers, so change both together.
    m_horizontalSlider.min = -60;
    m_horizontalSlider.max = 60;
    m_verticalSlider.min = 0;
    m_verticalSlider.max = 40;
    m_intensitySlider.min = 0;
    m_intensitySlider.max = 100;
    LoadSet();
    return BaseDialog::OnInitDialog();
}

void ZezavEnvironmentSettings::LoadSet()
{
    const SettingsValues* s = ZesSettings();
    if (!s)
        return;
    const int n = s->ZezavTimeOfDay == 1 ? 1 : 0;
    const LightingSet set = ZesReadSet(*s, n);
    values.color = set.color;
    values.lights = set.lights;
    values.shadows = set.shadows;
    // The dialog works in whole degrees: a stored 0.5 radians is 28.6 degrees and shows as 29, and
    // Apply then stores 29 degrees.
    values.horizontal = ZesDegrees(set.angles[0]);
    values.vertical = ZesDegrees(set.angles[1]);
    // An intensity that is not a finite number shows as 25, the same as the 0.25 a new LightingSet
    // starts with.
    values.intensity = std::isfinite(set.intensity) ? RoundHalfAway(set.intensity * 100.0) : 25;
    values.set = n;
    // The swatch and the dialog are each checked for a window, so the values can be loaded before
    // the controls have been created.
    if (m_swatch.HasWindow()) {
        m_swatch.SetColor(values.color);
        m_swatch.Invalidate();
    }
    if (HasWindow())
        UpdateData(false);
}

// Serves both directions of UpdateData. The edit boxes are only written here, from the slider
// values; their typed text is read in OnEditLeft.
void ZezavEnvironmentSettings::DoDataExchange(DataExchange& dx)
{
    RadioButton::ExchangeGroup(&m_day, dx, kDayRadio, values.set);
    Checkbox::Exchange(dx, kLightsCheck, values.lights);
    Checkbox::Exchange(dx, kShadowsCheck, values.shadows);
    m_horizontalSlider.Exchange(dx, kHorizontalSlider, values.horizontal);
    m_verticalSlider.Exchange(dx, kVerticalSlider, values.vertical);
    m_intensitySlider.Exchange(dx, kIntensitySlider, values.intensity);
    m_horizontalEdit.SetWindowText(std::to_wstring(values.horizontal));
    m_verticalEdit.SetWindowText(std::to_wstring(values.vertical));
    m_intensityEdit.SetWindowText(std::to_wstring(values.intensity));
    // Stops when nothing differs, so that a repeated exchange queues no frame. lastApplied starts
    // with set -1, which no loaded set has, so the first exchange after loading does apply.
    if (values == lastApplied)
        return;
    // Has to be worked out before Apply, which makes lastApplied equal to values.
    const bool setChanged = values.set != lastApplied.set;
    Apply();
    if (setChanged)
        TheUiHost().UpdateMainFrame();
}

void ZezavEnvironmentSettings::Apply()
{
    SettingsValues* s = ZesSettings();
    if (!s)
        return;
    const int n = values.set != 0 ? 1 : 0;
    s->ZezavTimeOfDay = n;
    LightingSet set;
    set.color = values.color;
    set.lights = values.lights;
    set.shadows = values.shadows;
    set.angles[0] = float(values.horizontal) * kZesDegToRad;
    set.angles[1] = float(values.vertical) * kZesDegToRad;
    set.intensity = float(values.intensity) / 100.0f;
    ZesWriteSet(*s, n, set);
    lastApplied = values;
    TheRenderHost().QueueFrame();
}

void ZezavEnvironmentSettings::OnDay()
{
    if (SettingsValues* s = ZesSettings())
        s->ZezavTimeOfDay = m_day.state == 0 ? 0 : 1;
    // The chosen set is loaded before the controls are read back. In the other order, the previous
    // set's numbers would be written into the newly chosen one.
    LoadSet();
    UpdateData(true);
}

void ZezavEnvironmentSettings::OnNight()
{
    if (SettingsValues* s = ZesSettings())
        s->ZezavTimeOfDay = m_night.state == 0 ? 1 : 0;
    LoadSet();
    UpdateData(true);
}

void ZezavEnvironmentSettings::OnEditLeft(int editId)
{
    NotifyEdit& edit = EditOf(editId);
    // Text without a number reads as 0, which lies within all three ranges.
    const double typed = std::wcstod(edit.GetWindowText().c_str(), nullptr);
    const float v = std::isfinite(typed) ? float(typed) : 0.0f;
    int sliderId = kIntensitySlider;
    float low = 0, high = 100;
    int kind = kValuePlain;
    if (editId == kHorizontalEdit) {
        sliderId = kHorizontalSlider;
        low = -60;
        high = 60;
        kind = kValueAngle;
    } else if (editId == kVerticalEdit) {
        sliderId = kVerticalSlider;
        low = 0;
        high = 40;
        kind = kValueAngle;
    }
    const float held = std::clamp(v, low, high);
    edit.SetWindowText(FormatValue(kind, held, 0));
    int& member = editId == kHorizontalEdit ? values.horizontal : editId == kVerticalEdit ? values.vertical
                                                                                          : values.intensity;
    // The cast cuts towards zero: 12.7 becomes 12 and -12.7 becomes -12. The exchange below then
    // rewrites the box from the whole number.
    member = int(held);
    // The slider must move before UpdateData(true), which reads it back into values; at its old
    // position it would overwrite the typed number.
    SliderOf(sliderId).SetValue(float(member));
    UpdateData(true);
}

void ZezavEnvironmentSettings::TakeColor(uint32_t chosen)
{
    // Forces full alpha, so a chosen 0x00336699 is kept as 0xFF336699.
    values.color = chosen | 0xFF000000u;
    m_swatch.SetColor(values.color);
    m_swatch.Invalidate();
    UpdateData(false);
}

void ZezavEnvironmentSettings::OnColorClicked()
{
    uint32_t chosen = values.color;
    if (ChooseCustomColor(this, chosen))
        TakeColor(chosen);
}

bool ZezavEnvironmentSettings::OnCommand(int id, int code)
{
    switch (id) {
    case kDayRadio: OnDay(); return true;
    case kNightRadio: OnNight(); return true;
    case kLightsCheck:
    case kShadowsCheck: UpdateData(true); return true;
    case kColorSwatch: OnColorClicked(); return true;
    case kHorizontalEdit:
    case kVerticalEdit:
    case kIntensityEdit:
        // Acting only when the focus leaves keeps half-typed numbers from being clamped. It also
        // means that the text DoDataExchange writes into the boxes starts no further update.
        if (code == int(EN_KILLFOCUS))
            OnEditLeft(id);
        return true;
    default: return BaseDialog::OnCommand(id, code);
    }
}

intptr_t ZezavEnvironmentSettings::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    // Sliders report their movement through this message, so each step is read and applied while
    // the thumb is being dragged.
    if (msg == WM_HSCROLL) {
        UpdateData(true);
        return 0;
    }
    return BaseDialog::OnMessage(msg, wParam, lParam);
}

void ZezavEnvironmentSettings::OnOK()
{
    BaseDialog::OnOK();
    // Writes the values without the comparison that DoDataExchange makes.
    Apply();
    // As an executed command marks it: modified now, with a backup due; nothing to undo.
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->SetModifiedNow();
}

void ZezavEnvironmentSettings::OnCancel()
{
    // Both sets are put back, since the user may have switched between them and edited each. The
    // frame queued below shows the restored lighting.
    if (SettingsValues* s = ZesSettings()) {
        ZesWriteSet(*s, 0, m_savedSets[0]);
        ZesWriteSet(*s, 1, m_savedSets[1]);
        s->ZezavTimeOfDay = m_savedSet;
    }
    TheRenderHost().QueueFrame();
    BaseDialog::OnCancel();
}
