/*
 * Edits ten colour values live: a changed value goes to the settings while the page is open, and a
 * new render is requested. The sliders feed current, Refresh compares it with applied, and only a
 * difference is written and drawn. The value sets and kRows share one index, the preset order.
 * initial keeps what the constructor read, so that Cancel can write it back.
 */
#include "settings/GrSettings3.h"

#include "core/Measure.h"
#include "core/TextUtil.h"
#include "document/KeyValueFile.h"
#include "render/Device.h"
#include "render/GI.h"
#include "settings/PresetValues.h"
#include "settings/Settings.h"
#include "settings/SettingsHost.h"
#include "ui/Static.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

// Entry i must name the same value as kRows[i], since both are indexed alike; row must be 0 to 9.
int* ColorField(Settings& s, int row)
{
    int* fields[10] = {&s.CS_Exp, &s.CS_Con, &s.CS_Sat, &s.CS_Blm, &s.CS_Amb,
                       &s.CS_Ton, &s.CS_Cbr, &s.CS_Cbg, &s.CS_Cbb, &s.CS_Wba};
    return fields[row];
}

// A new white balance: the global-illumination accumulation and the environment probes start
// again.
void ResetRendererLighting()
{
    if (g_Device && g_Device->gi)
        g_Device->gi->Reset();
    if (g_Device)
        g_Device->ForgetShadowCamera();
}

} // namespace

// In the page's order on screen: exposure, ambient, contrast, saturation, bloom, tone mapping,
// the balances; stored in the preset order.
const GrSettings3::Row GrSettings3::kRows[10] = {
    {10407, 10409, L"Exposure:", L"exposure", -50, 50},
    {4391, 4392, L"Contrast:", L"contrast", -100, 100},
    {4393, 4394, L"Saturation:", L"saturation", -100, 100},
    {10411, 10412, L"Bloom:", L"bloom", -100, 100},
    {3521, 3522, L"Ambient:", L"shadows", -100, 100},
    {10422, 10421, L"Tone mapping:", L"tonemap", -100, 100},
    {10413, 10414, L"Red balance:", L"rbalance", -100, 100},
    {10415, 10416, L"Green balance:", L"gbalance", -100, 100},
    {10417, 10418, L"Blue balance:", L"bbalance", -100, 100},
    {10439, 10440, L"White balance:", L"wbalance", 2000, 11000},
};

GrSettings3::GrSettings3() : GrSettingsPage(420, 430)
{
    // initial keeps the stored exposure as it is; only current is held to the slider's range.
    // applied takes the held value too, so the difference alone writes nothing: a stored 70 shows
    // as 50 but stays 70 in the settings until some value changes.
    initial = FromSettings();
    current = initial;
    current[kExposure] = std::clamp(current[kExposure], -50, 50);
    applied = current;
}

GrSettings3::~GrSettings3()
{
    DestroyWindow();
}

GrSettings3::Values GrSettings3::FromSettings()
{
    Values values{0, 0, 0, 0, 0, 0, 0, 0, 0, 6500};
    if (Settings* s = Settings::Current())
        for (int i = 0; i < 10; ++i)
            values[size_t(i)] = *ColorField(*s, i);
    return values;
}

void GrSettings3::ToSettings(const Values& values)
{
    if (Settings* s = Settings::Current())
        for (int i = 0; i < 10; ++i)
            *ColorField(*s, i) = values[size_t(i)];
}

std::wstring GrSettings3::RowText(int row, int value)
{
    if (row == kExposure)
        return FormatNumber(float(value) / 10.0f, 1);
    if (row == kWhiteBalance)
        return std::to_wstring(value) + L" K";
    return std::to_wstring(value);
}

bool GrSettings3::OnInitDialog()
{
    // Exposure and ambient first, as the page shows them.
    const int order[10] = {0, 4, 1, 2, 3, 5, 6, 7, 8, 9};
    for (int k = 0; k < 10; ++k) {
        const int i = order[k];
        // k is the place on screen, i the preset row: ambient is row 4 but stands second, at y =
        // 36.
        const int y = 6 + 30 * k;
        AddLabel(0, {6, y + 3, 120, y + 21}, kRows[i].label);
        m_sliders[i].Create(this, {120, y, 320, y + 24}, kRows[i].slider, true);
        m_sliders[i].min = float(kRows[i].min);
        m_sliders[i].max = float(kRows[i].max);
        m_edits[i].Create(this, {326, y + 1, 412, y + 23}, kRows[i].edit);
    }
    return GrSettingsPage::OnInitDialog();
}

void GrSettings3::DoDataExchange(DataExchange& dx)
{
    if (HasWindow())
        for (int i = 0; i < 10; ++i)
            m_sliders[i].Exchange(dx, kRows[i].slider, current[size_t(i)]);
    Refresh();
}

void GrSettings3::Refresh()
{
    if (HasWindow())
        for (int i = 0; i < 10; ++i)
            SetItemText(kRows[i].edit, RowText(i, current[size_t(i)]));
    // This must come before applied is updated, or the change could no longer be seen.
    if (current[kWhiteBalance] != applied[kWhiteBalance])
        ResetRendererLighting();
    if (current != applied) {
        ToSettings(current);
        applied = current;
        RequestRender();
    }
}

void GrSettings3::OnEditKillFocus(int id)
{
    for (int i = 0; i < 10; ++i) {
        if (kRows[i].edit != id)
            continue;
        const std::wstring text = ItemText(id);
        long long value = 0;
        if (i == kExposure) {
            // Exposure is typed in units of ten steps: 1.27 becomes 12.7, then 13, shown as 1.3.
            // The clamp keeps llround in range, and an infinite or NaN reading counts as 0.
            const double read = ReadLeadingNumber(text) * 10.0;
            value = std::isfinite(read) ? std::llround(std::clamp(read, -1e9, 1e9)) : 0;
        } else {
            value = LeadingWholeNumber(text.c_str());
        }
        const int held = int(std::clamp<long long>(value, kRows[i].min, kRows[i].max));
        SetItemText(id, RowText(i, held));
        // The slider has to move before the update, because current is read from the sliders, not
        // from the edits.
        m_sliders[i].SetValue(float(held));
        UpdateFromControls();
        return;
    }
}

void GrSettings3::OnOK()
{
    // Refresh has already stored the values, so only the main frame is left to repaint.
    TheSettingsHost().RepaintMainFrame();
}

void GrSettings3::OnCancel()
{
    ToSettings(initial);
}

void GrSettings3::ResetToDefaults()
{
    current = {0, 0, 0, 0, 0, 0, 0, 0, 0, 6500};
    UpdateData(false);
}

void GrSettings3::WriteToFile(KeyValueFile& file)
{
    UpdateFromControls();
    for (int i = 0; i < 10; ++i)
        file.AddInt(kRows[i].key, current[size_t(i)]);
}

void GrSettings3::ReadFromFile(const KeyValueFile& file)
{
    // The exposure key marks a file as this page's; without it the other nine keys are ignored as
    // well.
    if (!file.Find(L"exposure"))
        return;
    for (int i = 0; i < 10; ++i)
        ReadPresetInt(file, kRows[i].key, current[size_t(i)], kRows[i].min, kRows[i].max);
    UpdateData(false);
}
