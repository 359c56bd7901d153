/*
 * Keeps three copies of each live switch: the edited value, the value last applied and the value
 * at construction. A data exchange moves the controls into the first, and a difference from the
 * applied copy saves the settings and requests a render at once. Cancelling applies the initial
 * copy again. The device choice stays out of this and is saved only in OnOK.
 */
#include "settings/ZezavProgramSettings1.h"

#include "core/TextConv.h"
#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"
#include "render/Device.h"
#include "settings/Settings.h"
#include "settings/SettingsText.h"

#include <algorithm>

ZezavProgramSettings1::ZezavProgramSettings1() : ZezavProgramSettingsChild(420, 270)
{
    // The kind the renderer really made, which may differ from the stored choice.
    deviceType = initialDeviceType =
        g_Device ? std::clamp(int(g_Device->deviceClass), 0, 2) : Settings::GetDeviceType();
    if (const Settings* s = Settings::Current()) {
        vsync = initialVsync = appliedVsync = s->Vsync;
        aa = initialAA = appliedAA = s->AA;
    }
}

ZezavProgramSettings1::~ZezavProgramSettings1()
{
    DestroyWindow();
}

bool ZezavProgramSettings1::OnInitDialog()
{
    AddLabel(0, DialogRect(0, 3, 68, 10), L"Device type:");
    m_device.Create(kWndVisible, DialogRect(70, 0, 120, 14), this, kDevice);
    // Filled without a selection; the exchange that loads the controls selects deviceType.
    m_device.SetItems(SplitStringList(10512), -1);
    m_aa.Create(this, DialogRect(0, 27, 200, 12), kAA, L"Antialiasing");
    m_vsync.Create(this, DialogRect(0, 43, 200, 12), kVsync, L"Enable vertical sync");
    AddLabel(10040, DialogRect(0, 63, 200, 10), L"Video card type:");
    AddLabel(kAdapter, DialogRect(0, 82, 247, 10),
             g_Device ? Utf8ToWide(g_Device->videoCardName) : std::wstring());
    return ZezavProgramSettingsChild::OnInitDialog();
}

void ZezavProgramSettings1::DoDataExchange(DataExchange& dx)
{
    if (HasWindow()) {
        if (dx.saveAndValidate)
            deviceType = m_device.GetCurSel();
        else
            m_device.SetCurSel(deviceType);
        Checkbox::Exchange(dx, kVsync, vsync);
        Checkbox::Exchange(dx, kAA, aa);
    }
    OnValuesChanged();
}

void ZezavProgramSettings1::Apply()
{
    if (Settings* s = Settings::Current()) {
        s->Vsync = vsync;
        s->SavePreference("Vsync");
        s->AA = aa;
        s->SavePreference("AA");
    }
    RequestRender();
    // Brought level even when there are no settings, so the next OnValuesChanged finds no
    // difference and does not apply again.
    appliedVsync = vsync;
    appliedAA = aa;
}

void ZezavProgramSettings1::OnValuesChanged()
{
    // The comparison keeps exchanges and tab changes that altered nothing from saving and
    // rendering again.
    if (vsync != appliedVsync || aa != appliedAA)
        Apply();
}

void ZezavProgramSettings1::OnOK()
{
    // No entry chosen is no change of device.
    if (deviceType >= 0 && deviceType <= 2 && deviceType != initialDeviceType) {
        Settings::SaveDeviceType(deviceType);
        TheDesignHost().MessageBoxRes(10513, {}, MB_OK, Handle());
    }
}

void ZezavProgramSettings1::OnCancel()
{
    vsync = initialVsync;
    aa = initialAA;
    Apply();
}
