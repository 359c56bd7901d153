/*
 * Builds the plant search form and ties its controls to one shared PlantFilter. Filter() supplies
 * that object, and DoDataExchange moves names and ticks between it and the controls in either
 * direction, so the dialog holds no copy of its own. All and None change the filter and then show
 * it again, while OnOK trims the names and saves the filter once the dialog has ended.
 */
#include "plants/PlantSearchDlg.h"

#include "document/PathUtils.h"
#include "plants/PlantFilter.h"
#include "plants/PlantZoneDlg.h"
#include "settings/Settings.h"

PlantSearchDlg::PlantSearchDlg(Wnd* parent)
    : PlantSearchDlg(parent, 470, 290, L"Search for Plants", kHelpTopic,
                     L"Use the following options to specify which plants you want to choose from. You can enter "
                     L"just part of the name, or leave the name fields blank for \"All\".",
                     L"Search")
{
}

// The two text pointers are kept as they are and first read in OnInitDialog, so a derived dialog
// must pass strings that outlive it, as literals do.
PlantSearchDlg::PlantSearchDlg(Wnd* parent, int width, int height, const wchar_t* title, int helpTopic,
                               const wchar_t* intro, const wchar_t* okText)
    : BaseDialog(width, height, title), m_intro(intro), m_okText(okText)
{
    (void)parent;
    SetHelpTopic(helpTopic);
}

PlantFilter& PlantSearchDlg::Filter()
{
    if (Settings* settings = Settings::Current())
        return settings->PlantSearchOptions;
    // Without settings (no program around) the dialog still has a filter to show.
    static PlantFilter standIn;
    return standIn;
}

bool PlantSearchDlg::OnInitDialog()
{
    m_introText.Create(this, {12, 10, 360, 58}, -1, m_intro);
    m_introText.wrap = true;
    m_commonLabel.Create(this, {12, 68, 110, 86}, -1, L"Common name:");
    m_common.Create(this, {114, 66, 360, 88}, kCommonId);
    m_botanicalLabel.Create(this, {12, 96, 110, 114}, -1, L"Botanical name:");
    m_botanical.Create(this, {114, 94, 360, 116}, kBotanicalId);
    m_typesLabel.Create(this, {12, 126, 110, 144}, -1, L"Types:");
    static const wchar_t* const kTypeNames[7] = {L"Annuals",  L"Perennials", L"Water Garden", L"Trees",
                                                 L"Shrubs",   L"Tropical",   L"Cactus"};
    // Names, ids and flags are paired by index alone, so their orders must agree. Four boxes fit a
    // row: i = 5 lands in column 1 of row 1, at x = 102, y = 168.
    for (int i = 0; i < 7; ++i) {
        const int x = 12 + (i % 4) * 90, y = 146 + (i / 4) * 22;
        m_types[i].Create(this, {x, y, x + 88, y + 20}, kTypeIds[i], kTypeNames[i]);
    }
    m_zonesLabel.Create(this, {12, 194, 110, 212}, -1, L"Planting zones:");
    // Six boxes to a row. The ids do not run in sequence, so a zone's id must come from the table:
    // i = 7 is zone 8 with id 3365.
    for (int i = 0; i < 11; ++i) {
        const int x = 12 + (i % 6) * 52, y = 214 + (i / 6) * 22;
        m_zones[i].Create(this, {x, y, x + 50, y + 20}, kZoneIds[i], std::to_wstring(i + 1));
    }
    m_zonesButton.Create(this, {12, 262, 200, 284}, kZonesButtonId, L"Plant Hardiness Zones...");
    m_ok.Create(this, {372, 12, 462, 36}, 1, m_okText);
    m_cancel.Create(this, {372, 44, 462, 68}, 2, L"Cancel");
    m_help.Create(this, {372, 76, 462, 100}, kHelpId, L"Help");
    m_all.Create(this, {372, 146, 462, 170}, kAllId, L"All");
    m_none.Create(this, {372, 178, 462, 202}, kNoneId, L"None");
    return BaseDialog::OnInitDialog();
}

void PlantSearchDlg::DoDataExchange(DataExchange& dx)
{
    PlantFilter& filter = Filter();
    for (int i = 0; i < PlantFilter::kTypeCount; ++i)
        Checkbox::Exchange(dx, kTypeIds[i], filter.TypeFlags[i]);
    for (int i = 0; i < PlantFilter::kZoneCount; ++i)
        Checkbox::Exchange(dx, kZoneIds[i], filter.ZoneFlags[i]);
    ExchangeText(dx, kCommonId, filter.CommonText);
    ExchangeText(dx, kBotanicalId, filter.BotanicalText);
}

bool PlantSearchDlg::OnCommand(int id, int code)
{
    switch (id) {
    case kAllId: OnAll(); return true;
    case kNoneId: OnNone(); return true;
    case kZonesButtonId: {
        PlantZoneDlg zones(this);
        zones.DoModal(this);
        return true;
    }
    default: return BaseDialog::OnCommand(id, code);
    }
}

void PlantSearchDlg::SetAllTicks(bool on)
{
    PlantFilter& filter = Filter();
    for (bool& tick : filter.TypeFlags)
        tick = on;
    for (bool& tick : filter.ZoneFlags)
        tick = on;
    // Cleared ticks with the all-flags still set would let every plant through after Cancel.
    filter.UpdateAllFlags();
}

void PlantSearchDlg::OnAll()
{
    // Typed names are read into the filter first; without this the refresh below would overwrite
    // them with the old ones.
    UpdateData(true);
    SetAllTicks(true);
    UpdateData(false);
}

void PlantSearchDlg::OnNone()
{
    UpdateData(true);
    SetAllTicks(false);
    UpdateData(false);
}

void PlantSearchDlg::OnOK()
{
    BaseDialog::OnOK();
    // An OK that leaves the dialog open must not store anything yet.
    if (!IsEnded())
        return;
    PlantFilter& filter = Filter();
    TrimWhiteSpace(filter.CommonText);
    TrimWhiteSpace(filter.BotanicalText);
    filter.Save();
}
