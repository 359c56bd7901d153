/*
 * Edits the render quality preferences. Shadow quality, antialiasing, vertical sync and auto
 * exposure share one Live struct: the data exchange fills live, and a difference from applied
 * sends it through Apply to the settings, the saved preferences and the renderer. Global
 * illumination quality and device type wait for OnOK. Cancel applies initial, the values the
 * constructor read.
 */
#include "settings/ProgramSettings2.h"

#include "core/Measure.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"
#include "render/Device.h"
#include "render/GI.h"
#include "settings/Settings.h"
#include "settings/SettingsTabHost.h"
#include "settings/SettingsText.h"

#include <algorithm>
#include <cmath>

ProgramSettings2::ProgramSettings2() : SettingsPage(420, 300)
{
    if (const Settings* s = Settings::Current()) {
        // The braces fill Live by position, so this list must follow the order of its fields.
        live = {s->ShadowQual, s->AA, s->Vsync, s->AutoExp, s->AutoExpDec, s->AutoExpInc};
        giQual = initialGiQual = s->GIQual;
    }
    initial = applied = live;
    // A running device tells the kind in use, held to 0 to 2 as the list index; without one the
    // setting decides.
    deviceType = initialDeviceType =
        g_Device ? std::clamp(int(g_Device->deviceClass), 0, 2) : Settings::GetDeviceType();
}

ProgramSettings2::~ProgramSettings2()
{
    // The window goes first, while the controls it uses are still alive; members are destroyed
    // after this body.
    DestroyWindow();
}

std::wstring ProgramSettings2::StepText(int step)
{
    return FormatNumber(float(step) / 10.0f, 1);
}

bool ProgramSettings2::OnInitDialog()
{
    AddLabel(0, {6, 9, 180, 27}, L"Device type:");
    m_device.Create(kWndVisible, {180, 6, 410, 28}, this, kDevice);
    m_device.SetItems(SplitStringList(10512), -1);
    AddLabel(0, {6, 37, 180, 55}, L"Shadow quality:");
    m_shadow.Create(kWndVisible, {180, 34, 410, 56}, this, kShadow);
    m_shadow.SetItems(SplitStringList(10423), -1);
    AddLabel(0, {6, 65, 180, 83}, L"Global illumination quality:");
    m_gi.Create(kWndVisible, {180, 62, 410, 84}, this, kGI);
    m_gi.SetItems(SplitStringList(10433), -1);
    m_aa.Create(this, {6, 92, 200, 112}, kAA, L"Antialiasing");
    m_vsync.Create(this, {210, 92, 410, 112}, kVsync, L"Enable vertical sync");
    m_autoExp.Create(this, {6, 118, 200, 138}, kAutoExp, L"Auto exposure");
    m_reset.Create(this, {330, 118, 410, 140}, kReset, L"Reset");
    AddLabel(10447, {24, 149, 130, 167}, L"Max decrease:");
    m_dec.Create(this, {130, 146, 340, 170}, kDecSlider, true);
    m_decEdit.Create(this, {346, 147, 410, 169}, kDecEdit);
    AddLabel(10446, {24, 177, 130, 195}, L"Max increase:");
    m_inc.Create(this, {130, 174, 340, 198}, kIncSlider, true);
    m_incEdit.Create(this, {346, 175, 410, 197}, kIncEdit);
    for (Slider* slider : {&m_dec, &m_inc}) {
        slider->min = 0;
        slider->max = 50;
    }
    AddLabel(10040, {6, 211, 130, 229}, L"Video card type:");
    AddLabel(kAdapter, {130, 211, 410, 229},
             g_Device ? Utf8ToWide(g_Device->videoCardName) : std::wstring());
    return SettingsPage::OnInitDialog();
}

void ProgramSettings2::DoDataExchange(DataExchange& dx)
{
    if (HasWindow()) {
        auto combo = [&](ComboBox& box, int& value) {
            // A list with no selection returns a negative index; the old value is then kept.
            if (dx.saveAndValidate)
                value = box.GetCurSel() >= 0 ? box.GetCurSel() : value;
            else
                box.SetCurSel(value);
        };
        combo(m_device, deviceType);
        combo(m_shadow, live.shadowQual);
        combo(m_gi, giQual);
        Checkbox::Exchange(dx, kAA, live.aa);
        Checkbox::Exchange(dx, kVsync, live.vsync);
        Checkbox::Exchange(dx, kAutoExp, live.autoExp);
        m_dec.Exchange(dx, kDecSlider, live.autoExpDec);
        m_inc.Exchange(dx, kIncSlider, live.autoExpInc);
        // The edits are only filled here, from the steps and in both directions; typed text comes
        // in through OnEditKillFocus.
        SetItemText(kDecEdit, StepText(live.autoExpDec));
        SetItemText(kIncEdit, StepText(live.autoExpInc));
        EnableItems({10447, kDecSlider, kDecEdit, 10446, kIncSlider, kIncEdit}, live.autoExp);
    }
    if (!(live == applied))
        Apply(live);
}

void ProgramSettings2::Apply(const Live& v)
{
    applied = v;
    if (Settings* s = Settings::Current()) {
        s->Vsync = v.vsync;
        s->SavePreference("Vsync");
        s->AA = v.aa;
        s->SavePreference("AA");
        s->ShadowQual = v.shadowQual;
        s->SavePreference("ShadowQual");
        s->SaveAutoExposure(v.autoExp, v.autoExpDec, v.autoExpInc);
    }
    // The sun's shadow maps are drawn again with the new quality.
    if (g_Device)
        g_Device->ForgetShadowCamera();
    RequestRender();
}

void ProgramSettings2::OnEditKillFocus(int id)
{
    if (id != kDecEdit && id != kIncEdit)
        return;
    // Typed 1.27 becomes 12.7, then step 13, shown as 1.3; 9 is held to step 50 and -1 to step 0.
    // The clamp comes before llround so that a huge number still fits.
    const double read = ReadLeadingNumber(ItemText(id)) * 10.0;
    const int step = std::isfinite(read) ? int(std::llround(std::clamp(read, 0.0, 50.0))) : 0;
    SetItemText(id, StepText(step));
    (id == kDecEdit ? m_dec : m_inc).SetValue(float(step));
    // The exchange reads the step back from the slider, so the slider had to be set first.
    UpdateFromControls();
}

void ProgramSettings2::OnControlCommand(int id, int code)
{
    if (id == kReset) {
        OnReset();
        return;
    }
    SettingsPage::OnControlCommand(id, code);
}

void ProgramSettings2::OnReset()
{
    // Only the exposure fields return to built-in values, a step of 10 being 1; the update then
    // shows and applies them.
    live.autoExp = true;
    live.autoExpDec = live.autoExpInc = 10;
    UpdateData(false);
}

void ProgramSettings2::OnOK()
{
    Settings* s = Settings::Current();
    if (s && giQual != initialGiQual) {
        // The quality is stored before the reset, so that the accumulation starts again under the
        // new value.
        s->GIQual = giQual;
        s->SavePreference("GIQual");
        if (g_Device && g_Device->gi)
            g_Device->gi->Reset();
    }
    if (deviceType != initialDeviceType) {
        Settings::SaveDeviceType(deviceType);
        TheDesignHost().MessageBoxRes(10513, {}, MB_OK);
    }
}

void ProgramSettings2::OnCancel()
{
    // Apply runs even without a change, and saves the old preferences over those saved while the
    // page was open.
    live = initial;
    Apply(initial);
}
