#include "settings/EnvSettings5.h"

#include "core/StringTable.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "settings/PresetValues.h"
#include "settings/Settings.h"

#include <algorithm>

const EnvSettings5::Row EnvSettings5::kRows[4] = {
    {10492, 10485, 10497, L"Snow amount:", 1, 100},
    {10488, 10486, 10494, L"Snow patch level:", 0, 100},
    {10489, 10491, 10495, L"Snow patch density:", 0, 100},
    {10490, 10487, 0, L"Snowfall:", 0, 3},
};

namespace {

int* SnowField(Settings& s, int row)
{
    int* fields[4] = {&s.SnowLevel, &s.SnowPatchSize, &s.SnowPatchDensity, &s.Snowfall};
    return fields[row];
}

} // namespace

EnvSettings5::EnvSettings5() : SettingsPage(420, 300)
{
    if (Settings* s = Settings::Current()) {
        current.addSnow = s->AddSnow;
        for (int i = 0; i < 4; ++i)
            current.values[size_t(i)] = *SnowField(*s, i);
    }
    initial = current;
}

EnvSettings5::~EnvSettings5()
{
    DestroyWindow();
}

bool EnvSettings5::OnInitDialog()
{
    m_add.Create(this, {6, 6, 200, 26}, kAddSnow, L"Add snow");
    for (int i = 0; i < 4; ++i) {
        const int y = 36 + 30 * i;
        AddLabel(kRows[i].label, {6, y + 3, 150, y + 21}, kRows[i].text);
        m_sliders[i].Create(this, {150, y, 330, y + 24}, kRows[i].slider, true);
        m_sliders[i].min = float(kRows[i].min);
        m_sliders[i].max = float(kRows[i].max);
        if (i < 3)
            m_edits[i].Create(this, {336, y + 1, 410, y + 23}, kRows[i].edit);
        else
            AddLabel(kSnowfallWord, {336, y + 3, 410, y + 21}, L"");
    }
    return SettingsPage::OnInitDialog();
}

void EnvSettings5::DoDataExchange(DataExchange& dx)
{
    if (HasWindow()) {
        Checkbox::Exchange(dx, kAddSnow, current.addSnow);
        for (int i = 0; i < 4; ++i)
            m_sliders[i].Exchange(dx, kRows[i].slider, current.values[size_t(i)]);
    }
    Refresh();
}

void EnvSettings5::Refresh()
{
    Apply(current);
    if (!HasWindow())
        return;
    static const int kWords[4] = {6678, 9602, 9603, 9604};
    for (int i = 0; i < 3; ++i)
        SetItemText(kRows[i].edit, std::to_wstring(current.values[size_t(i)]));
    SetItemText(kSnowfallWord, LoadStr(uint32_t(kWords[std::clamp(current.values[3], 0, 3)])));
    for (const Row& row : kRows)
        EnableItems({row.slider, row.label, row.edit}, current.addSnow);
    EnableItems({kSnowfallWord}, current.addSnow);
}

void EnvSettings5::Apply(const Record& r)
{
    Settings* s = Settings::Current();
    if (!s)
        return;
    bool changed = s->AddSnow != r.addSnow;
    s->AddSnow = r.addSnow;
    for (int i = 0; i < 4; ++i) {
        changed = changed || *SnowField(*s, i) != r.values[size_t(i)];
        *SnowField(*s, i) = r.values[size_t(i)];
    }
    if (changed) {
        if (Scene* scene = TheDesignHost().OpenDesign())
            scene->OnEnvironmentChanged();
        RequestRender();
    }
}

void EnvSettings5::OnOK()
{
    Apply(current);
}
void EnvSettings5::OnCancel()
{
    Apply(initial);
}

void EnvSettings5::OnEditKillFocus(int id)
{
    for (int i = 0; i < 3; ++i) {
        if (kRows[i].edit != id)
            continue;
        const int value = int(std::clamp<long long>(LeadingWholeNumber(ItemText(id).c_str()),
                                                    kRows[i].min, kRows[i].max));
        SetItemText(id, std::to_wstring(value));
        m_sliders[i].SetValue(float(value));
        UpdateFromControls();
    }
}
