/*
 * Edits a Record and applies it to the settings while the dialog is open. An exchange with the
 * controls ends in Refresh, which passes the current record to Apply; Apply writes the fields that
 * differ and requests a render if there were any. The record taken at construction stays untouched
 * so that OnCancel can apply it. Hour and north each have two controls, which must be brought into
 * step before values are read back.
 */
#include "settings/EnvSettings3.h"

#include "core/Caption.h"
#include "core/Measure.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "platform/window/WindowMessages.h"
#include "settings/Settings.h"
#include "settings/SettingsHost.h"
#include "settings/SettingsText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kNorthAngleKind = 3;

} // namespace

EnvSettings3::EnvSettings3() : SettingsPage(420, 300)
{
    // Limits stored values to the ranges used here, so an hour of 30 becomes 23. The copy for
    // Cancel is taken afterwards and holds the limited values.
    if (const Settings* s = Settings::Current())
        current = {int(std::min<uint32_t>(s->HourOfDay, 23)),
                   int(std::min<uint32_t>(s->MoonStyle, 6)), s->SkyStyle, s->CompassAngle};
    initial = current;
}

EnvSettings3::~EnvSettings3()
{
    DestroyWindow();
}

bool EnvSettings3::OnInitDialog()
{
    AddLabel(0, {6, 9, 120, 27}, L"Sky style:");
    m_sky.Create(this, {120, 6, 220, 76}, kSky);
    m_sky.SetStyle(current.sky);
    AddLabel(0, {6, 91, 120, 109}, L"Moon:");
    m_moon.Create(kWndVisible, {120, 88, 300, 110}, this, kMoon);
    m_moon.SetItems(SplitStringList(10030), -1);
    AddLabel(0, {6, 121, 120, 139}, L"Time of day:");
    m_hour.Create(kWndVisible, {120, 118, 300, 140}, this, kHourCombo);
    std::vector<std::wstring> hours;
    BuildHourLabels(hours);
    m_hour.SetItems(hours, -1);
    m_hourSlider.Create(this, {120, 146, 410, 170}, kHourSlider, true);
    m_hourSlider.min = 0;
    m_hourSlider.max = 23;
    AddLabel(0, {6, 183, 120, 201}, L"North:");
    m_north.Create(this, {120, 180, 330, 204}, kNorthSlider, true);
    m_north.min = -360;
    m_north.max = 360;
    m_northEdit.Create(this, {336, 181, 410, 203}, kNorthEdit);
    return SettingsPage::OnInitDialog();
}

void EnvSettings3::DoDataExchange(DataExchange& dx)
{
    if (HasWindow()) {
        if (dx.saveAndValidate) {
            current.moon = m_moon.GetCurSel() >= 0 ? m_moon.GetCurSel() : current.moon;
            // The hour is read from the list, not from the slider, so a slider move has to reach
            // the list first; OnMessage sees to that.
            current.hour = m_hour.GetCurSel() >= 0 ? m_hour.GetCurSel() : current.hour;
            current.north = m_north.value;
        } else {
            m_moon.SetCurSel(current.moon);
            m_hour.SetCurSel(current.hour);
            m_hourSlider.SetValue(float(current.hour));
            m_north.SetValue(current.north);
        }
    }
    Refresh();
}

void EnvSettings3::Refresh()
{
    if (HasWindow()) {
        // An empty style from the control keeps the one already in the record.
        if (!m_sky.GetStyle().empty())
            current.sky = m_sky.GetStyle();
        SetItemText(kNorthEdit, FormatValue(kNorthAngleKind, current.north, 0));
    }
    Apply(current);
}

void EnvSettings3::Apply(const Record& r)
{
    Settings* s = Settings::Current();
    if (!s)
        return;
    bool changed = false;
    if (!EqualNoCase(s->SkyStyle, r.sky)) {
        s->SkyStyle = r.sky;
        changed = true;
    }
    // Fields are compared one by one, so applying an unchanged record causes no render.
    if (s->MoonStyle != uint32_t(r.moon)) {
        s->MoonStyle = uint32_t(r.moon);
        changed = true;
    }
    if (s->HourOfDay != uint32_t(r.hour)) {
        s->HourOfDay = uint32_t(r.hour);
        changed = true;
    }
    Scene* scene = TheDesignHost().OpenDesign();
    if (s->CompassAngle != r.north) {
        s->CompassAngle = r.north;
        TheSettingsHost().NotifyDesign(5);
        if (scene) {
            // The compass is rebuilt before the scene hears of the change. Without an open design,
            // the angle is still stored and notified.
            if (Object* compass = scene->GetCompass()) {
                compass->MarkChanged(0xFFFFFFFF);
                compass->Rebuild();
            }
        }
        changed = true;
    }
    if (changed) {
        if (scene)
            scene->OnEnvironmentChanged();
        RequestRender();
    }
}

void EnvSettings3::OnOK()
{
    Apply(current);
}
void EnvSettings3::OnCancel()
{
    Apply(initial);
}

void EnvSettings3::OnEditKillFocus(int id)
{
    if (id != kNorthEdit)
        return;
    float value = float(ReadLeadingNumber(ItemText(id)));
    // Tested before the clamp, because std::clamp would let a NaN through. An entry of 400 becomes
    // 360.
    if (!std::isfinite(value))
        value = 0;
    value = std::clamp(value, -360.0f, 360.0f);
    SetItemText(id, FormatValue(kNorthAngleKind, value, 0));
    // The exchange reads north from the slider, so the slider must hold the typed value before the
    // update.
    m_north.SetValue(value);
    UpdateFromControls();
}

void EnvSettings3::OnControlCommand(int id, int code)
{
    // Moves the slider to the hour picked in the list, the reverse of what OnMessage does.
    if (id == kHourCombo && m_hour.GetCurSel() >= 0)
        m_hourSlider.SetValue(float(m_hour.GetCurSel()));
    SettingsPage::OnControlCommand(id, code);
}

intptr_t EnvSettings3::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    // Copies the slider's hour into the list before the base class handles the message. A position
    // of 14.7 gives entry 14.
    if (msg == WM_HSCROLL && int(wParam >> 16) == kHourSlider)
        m_hour.SetCurSel(int(std::floor(m_hourSlider.value)));
    return SettingsPage::OnMessage(msg, wParam, lParam);
}
