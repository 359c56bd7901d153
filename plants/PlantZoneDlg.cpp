/*
 * Shows the hardiness zone map of a region chosen from a list. The region is an index into one
 * table that supplies both the list text and the picture. It is read from the settings on
 * construction, and DoDataExchange moves it to or from the list and loads the map each time. OnOK
 * stores it in the settings and the profile.
 */
#include "plants/PlantZoneDlg.h"

#include "core/StringTable.h"
#include "core/WaitCursor.h"
#include "platform/window/WindowMessages.h"
#include "settings/Settings.h"
#include "document/UserProfile.h"

#include <array>

namespace {

struct ZoneMap
{
    uint32_t nameId;
    const wchar_t* picture;
};

// The position in this table is both the list index and the number saved in the profile, so
// reordering the rows would make a stored region open another map.
constexpr std::array<ZoneMap, PlantZoneDlg::kRegionCount> PlantZoneMaps = {{
    {6144, L"plantzone_us_east.dds"},
    {6145, L"plantzone_us_west.dds"},
    {6142, L"plantzone_canada.dds"},
    {6141, L"plantzone_alaska.dds"},
    {6671, L"plantzone_europe.dds"},
    {6673, L"plantzone_australia.dds"},
    {6672, L"plantzone_mexico.dds"},
    {6670, L"plantzone_hawaii.dds"},
}};

constexpr const wchar_t* kMapFolder = L"data\\ui\\plantzone\\";
constexpr std::string_view kZoneSection = "Settings";
constexpr std::string_view kZoneKey = "PlantZoneMap";

int ValidRegion(int region) { return region >= 0 && region < PlantZoneDlg::kRegionCount ? region : 0; }

} // namespace

PlantZoneDlg::PlantZoneDlg(Wnd* parent) : BaseDialog(620, 440, L"Plant Hardiness Zones")
{
    (void)parent;
    const Settings* settings = Settings::Current();
    // Without settings the index is -1, which, like any other outside 0 to 7, becomes 0.
    region = ValidRegion(settings ? settings->PlantZoneMap : -1);
    SetHelpTopic(kHelpTopic);
}

std::wstring PlantZoneDlg::MapPath(int index) { return kMapFolder + std::wstring(PlantZoneMaps[size_t(ValidRegion(index))].picture); }

std::wstring PlantZoneDlg::RegionName(int index)
{
    const uint32_t id = PlantZoneMaps[size_t(ValidRegion(index))].nameId;
    return id ? LoadStr(id) : std::wstring();
}

void PlantZoneDlg::MapPicture::OnLButtonDown(unsigned, Point) {}

bool PlantZoneDlg::OnInitDialog()
{
    m_label.Create(this, {12, 14, 70, 32}, -1, L"Region:");
    m_regions.Create(kWndVisible, {74, 10, 330, 32}, this, kRegionListId);
    const Rect area{12, 44, 512, 428};
    m_placeholder.Create(this, area, kPictureId, {});
    m_close.Create(this, {528, 12, 608, 36}, 1, L"Close");
    m_help.Create(this, {528, 46, 608, 70}, kHelpId, L"Help");
    picture.Create(this, area, kPictureId);
    // The placeholder shares its id and place with the picture, so it is hidden and disabled to
    // leave both to the picture.
    m_placeholder.ShowWindow(false);
    m_placeholder.EnableWindow(false);
    // Added in table order, so that a list index is a region index, and before the base call,
    // which then finds the list filled.
    for (int i = 0; i < kRegionCount; ++i)
        m_regions.AddString(RegionName(i));
    return BaseDialog::OnInitDialog();
}

void PlantZoneDlg::DoDataExchange(DataExchange& dx)
{
    if (dx.saveAndValidate) {
        // The index is negative when nothing is selected; region then keeps its value.
        const int chosen = m_regions.GetCurSel();
        if (chosen >= 0)
            region = chosen;
    } else
        m_regions.SetCurSel(region);
    ShowMap();
}

void PlantZoneDlg::ShowMap()
{
    WaitCursor wait;
    picture.SetImage(MapPath(region));
}

bool PlantZoneDlg::OnCommand(int id, int code)
{
    if (id == kRegionListId && code == CBN_SELCHANGE) {
        UpdateData(true);
        return true;
    }
    return BaseDialog::OnCommand(id, code);
}

void PlantZoneDlg::OnOK()
{
    // Brings the list's choice into region before it is stored below.
    UpdateData(true);
    EndDialog(1);
    if (Settings* settings = Settings::Current())
        settings->PlantZoneMap = region;
    AppProfile::WriteInt(kZoneSection, kZoneKey, region);
}
