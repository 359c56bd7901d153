#include "settings/GrSettings1.h"

#include "core/Measure.h"
#include "core/TextUtil.h"
#include "document/KeyValueFile.h"
#include "platform/window/ColorDialog.h"
#include "settings/PresetValues.h"
#include "settings/Settings.h"
#include "ui/Static.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kEffectsLengthKind = 1;

} // namespace

const GrSettings1::Row GrSettings1::kRows[8] = {
    {10376, 10375, 10377, L"Start distance:", 0, 12000, true, &Values::FogStart},
    {10428, 10427, 10429, L"Height:", 24, 3600, true, &Values::FogHeight},
    {10379, 10378, 10380, L"Amount:", 10, 100, false, &Values::FogAmt},
    {10385, 10384, 10386, L"Size:", 10, 100, false, &Values::VigSize},
    {10400, 10399, 10401, L"Intensity:", 10, 100, false, &Values::VigIntens},
    {10391, 10390, 10392, L"Focus start:", 0, 3600, true, &Values::DofStart},
    {10394, 10393, 10395, L"Focus range:", 96, 1200, true, &Values::DofRange},
    {10397, 10396, 10398, L"Blur amount:", 10, 100, false, &Values::DofBlur},
};

GrSettings1::GrSettings1() : GrSettingsPage(420, 430)
{
    if (const Settings* s = Settings::Current()) {
        current = {s->Vig,      s->VigSize,   s->VigColor,          s->VigIntens,      s->Fog,
                   s->FogStart, s->FogHeight, s->UseCustomFogColor, s->CustomFogColor, s->FogAmt,
                   s->Dof,      s->DofStart,  s->DofRange,          s->DofBlur};
    }
    initial = current;
}

GrSettings1::~GrSettings1()
{
    DestroyWindow();
}

bool GrSettings1::OnInitDialog()
{
    // Fog rows 0..2 and its colour, vignette rows 3..4 and its colour, depth of field rows 5..7.
    int y = 6;
    auto rows = [&](int first, int last) {
        for (int i = first; i <= last; ++i) {
            const Row& row = kRows[i];
            AddLabel(row.label, {24, y + 3, 130, y + 21}, row.text);
            m_sliders[i].Create(this, {130, y, 330, y + 24}, row.slider, true);
            m_sliders[i].min = row.min;
            m_sliders[i].max = row.max;
            m_edits[i].Create(this, {336, y + 1, 412, y + 23}, row.edit);
            y += 27;
        }
    };
    m_fog.Create(this, {6, y, 200, y + 20}, kFog, L"Fog");
    y += 24;
    rows(0, 2);
    AddLabel(10381, {24, y + 3, 130, y + 21}, L"Color:");
    m_default.groupStart = true;
    m_default.Create(this, {130, y, 210, y + 20}, kDefaultColor, L"Default");
    m_custom.Create(this, {214, y, 294, y + 20}, kCustomColor, L"Custom:");
    m_fogColor.Create(this, {300, y, 340, y + 20}, kFogSwatch, current.CustomFogColor);
    y += 28;
    m_vig.Create(this, {6, y, 200, y + 20}, kVig, L"Vignette");
    y += 24;
    rows(3, 4);
    AddLabel(10387, {24, y + 3, 130, y + 21}, L"Color:");
    m_vigColor.Create(this, {130, y, 170, y + 20}, kVigSwatch, current.VigColor);
    y += 28;
    m_dof.Create(this, {6, y, 200, y + 20}, kDof, L"Depth of field");
    y += 24;
    rows(5, 7);
    return GrSettingsPage::OnInitDialog();
}

void GrSettings1::DoDataExchange(DataExchange& dx)
{
    if (!HasWindow()) {
        Refresh();
        return;
    }
    Checkbox::Exchange(dx, kFog, current.Fog);
    Checkbox::Exchange(dx, kVig, current.Vig);
    Checkbox::Exchange(dx, kDof, current.Dof);
    RadioButton::ExchangeGroup(&m_default, dx, kDefaultColor, current.UseCustomFogColor);
    for (int i = 0; i < 8; ++i) {
        float& value = current.*kRows[i].value;
        if (dx.saveAndValidate)
            value = m_sliders[i].value;
        else
            m_sliders[i].SetValue(value);
    }
    Refresh();
}

void GrSettings1::Refresh()
{
    Apply(current);
    if (!HasWindow())
        return;
    for (int i = 0; i < 8; ++i) {
        const float value = current.*kRows[i].value;
        SetItemText(kRows[i].edit, kRows[i].length ? FormatValue(kEffectsLengthKind, value, 0)
                                                   : std::to_wstring(std::lround(value)));
    }
    m_fogColor.SetColor(current.CustomFogColor);
    m_vigColor.SetColor(current.VigColor);
    for (int i = 0; i < 8; ++i) {
        const bool on = i < 3 ? current.Fog : i < 5 ? current.Vig : current.Dof;
        EnableItems({kRows[i].slider, kRows[i].label, kRows[i].edit}, on);
    }
    EnableItems({10381, kDefaultColor, kCustomColor}, current.Fog);
    EnableItems({kFogSwatch}, current.Fog && current.UseCustomFogColor > 0);
    EnableItems({10387, kVigSwatch}, current.Vig);
}

void GrSettings1::Apply(const Values& v)
{
    if (Settings* s = Settings::Current()) {
        s->Vig = v.Vig;
        s->VigSize = v.VigSize;
        s->VigColor = v.VigColor;
        s->VigIntens = v.VigIntens;
        s->Fog = v.Fog;
        s->FogStart = v.FogStart;
        s->FogHeight = v.FogHeight;
        s->UseCustomFogColor = v.UseCustomFogColor > 0;
        s->CustomFogColor = v.CustomFogColor;
        s->FogAmt = v.FogAmt;
        s->Dof = v.Dof;
        s->DofStart = v.DofStart;
        s->DofRange = v.DofRange;
        s->DofBlur = v.DofBlur;
    }
    RequestRender();
}

void GrSettings1::OnOK()
{
    Apply(current);
}
void GrSettings1::OnCancel()
{
    Apply(initial);
}

void GrSettings1::OnEditKillFocus(int id)
{
    for (int i = 0; i < 8; ++i) {
        const Row& row = kRows[i];
        if (row.edit != id)
            continue;
        const std::wstring text = ItemText(id);
        float value = row.length ? ParseLength(text) : float(ReadLeadingNumber(text));
        if (!std::isfinite(value))
            value = row.min;
        value = std::clamp(value, row.min, row.max);
        SetItemText(id, row.length ? FormatValue(kEffectsLengthKind, value, 0)
                                   : std::to_wstring(std::lround(value)));
        m_sliders[i].SetValue(value);
        UpdateFromControls();
        return;
    }
}

void GrSettings1::OnControlCommand(int id, int code)
{
    if (id == kFogSwatch || id == kVigSwatch) {
        OnColorClick(id);
        return;
    }
    GrSettingsPage::OnControlCommand(id, code);
}

void GrSettings1::OnColorClick(int id)
{
    uint32_t& color = id == kFogSwatch ? current.CustomFogColor : current.VigColor;
    uint32_t chosen = color & 0xFFFFFF;
    Settings* s = Settings::Current();
    uint32_t custom[16] = {};
    if (s)
        std::copy(std::begin(s->CustomColors), std::end(s->CustomColors), custom);
    if (!ChooseColorDialog(this, chosen, custom))
        return;
    if (s)
        s->SaveCustomColors(custom);
    color = 0xFF000000 | (chosen & 0xFFFFFF);
    (id == kFogSwatch ? m_fogColor : m_vigColor).SetColor(color);
    UpdateFromControls();
}

void GrSettings1::ResetToDefaults()
{
    const int custom = current.UseCustomFogColor;
    current = Values{};
    current.UseCustomFogColor = custom;
    UpdateData(false);
}

void GrSettings1::WriteToFile(KeyValueFile& file)
{
    UpdateFromControls();
    file.AddFlag(L"effect_ve", current.Vig);
    file.AddFloat(L"effect_vs", current.VigSize);
    file.AddUnsigned(L"effect_vc", current.VigColor);
    file.AddFloat(L"effect_vi", current.VigIntens);
    file.AddFlag(L"effect_fe", current.Fog);
    file.AddFloat(L"effect_fs", current.FogStart);
    file.AddFloat(L"effect_fh", current.FogHeight);
    file.AddUnsigned(L"effect_fc", current.CustomFogColor);
    file.AddFloat(L"effect_fa", current.FogAmt);
    file.AddFlag(L"effect_de", current.Dof);
    file.AddFloat(L"effect_ds", current.DofStart);
    file.AddFloat(L"effect_dr", current.DofRange);
    file.AddFloat(L"effect_db", current.DofBlur);
}

void GrSettings1::ReadFromFile(const KeyValueFile& file)
{
    if (!file.Find(L"effect_ve"))
        return;
    ReadPresetFlag(file, L"effect_ve", current.Vig);
    ReadPresetFlag(file, L"effect_fe", current.Fog);
    ReadPresetFlag(file, L"effect_de", current.Dof);
    const wchar_t* keys[8] = {L"effect_fs", L"effect_fh", L"effect_fa", L"effect_vs",
                              L"effect_vi", L"effect_ds", L"effect_dr", L"effect_db"};
    for (int i = 0; i < 8; ++i)
        ReadPresetFloat(file, keys[i], current.*kRows[i].value, kRows[i].min, kRows[i].max);
    ReadPresetColor(file, L"effect_vc", current.VigColor);
    ReadPresetColor(file, L"effect_fc", current.CustomFogColor);
    UpdateData(false);
}
