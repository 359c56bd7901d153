#include "render/Sky.h"

#include "catalog/ResourceInfoDb.h"
#include "core/StringPool.h"
#include "document/PathUtils.h"

#include <cmath>
#include <cwchar>

namespace {
struct SkyHourRow
{
    int current;
    bool currentFlipped;
    int next;
    bool nextFlipped;
};

// By whole hour: the slot shown and the slot the hour blends into.
constexpr SkyHourRow kSkyHours[24] = {
    {0, true, 0, true},   {0, true, 1, true},   {1, true, 1, true},   {1, true, 2, true},
    {2, true, 2, true},   {2, true, 3, false},  {3, false, 4, false}, {4, false, 4, false},
    {4, false, 4, false}, {4, false, 5, false}, {5, false, 5, false}, {5, false, 6, true},
    {6, true, 6, true},   {6, true, 5, true},   {5, true, 5, true},   {5, true, 4, true},
    {4, true, 4, true},   {4, true, 3, true},   {3, true, 2, false},  {2, false, 2, false},
    {2, false, 2, false}, {2, false, 1, false}, {1, false, 1, false}, {1, false, 0, true},
};

SkyStyleLookup g_skyStyleLookup = &LookupSkyStyleInfo;

const wchar_t kSkyWhitePicture[] = L"data\\default\\default_white.dds";

std::wstring SkyStylePicture(const std::wstring& name)
{
    // A name is a file of the texture folder: one that would reach out of it is not taken.
    const bool outside = name.find_first_of(L"/\\:") != std::wstring::npos || name.find(L"..") != std::wstring::npos;
    return name.empty() || outside ? std::wstring(kSkyWhitePicture) : L"data\\sky\\style\\texture\\" + name;
}

// "red,green,blue" with each 0 to 255, as 0..1; anything but three numbers is black.
void ParseSkyColour(const std::wstring& text, float out[3])
{
    float c[3] = {};
    const wchar_t* p = text.c_str();
    int count = 0;
    for (;;) {
        wchar_t* end = nullptr;
        const double v = std::wcstod(p, &end);
        if (end == p || count == 3 || !std::isfinite(v)) {
            count = -1;
            break;
        }
        c[count++] = float(v < 0 ? 0 : v > 255 ? 255 : v) / 255.0f;
        while (*end == L' ')
            ++end;
        if (*end == 0)
            break;
        if (*end != L',') {
            count = -1;
            break;
        }
        p = end + 1;
    }
    for (int k = 0; k < 3; ++k)
        out[k] = count == 3 ? c[k] : 0.0f;
}

const float kSkyDefaultColours[3][3] = {{200, 205, 230}, {255, 236, 222}, {255, 255, 255}};
} // namespace

Sky::Sky() : secondTexture(L"data\\sky\\style\\texture\\skyclouds.dds")
{
    for (int i = 0; i < 7; ++i) {
        slots[i].texture = L"data\\sky\\style\\texture\\sky" + std::to_wstring(i) + L".dds";
        const float* c = kSkyDefaultColours[i < 3 ? 0 : i == 3 ? 1 : 2];
        for (int k = 0; k < 3; ++k)
            slots[i].colour[k] = c[k] / 255.0f;
    }
}

SkyHourSlots Sky::SlotsForHour(float hour)
{
    if (!(hour >= 0))
        hour = 0;
    const float whole = std::floor(hour);
    float f = hour - whole;
    f = f < 0 ? 0 : f > 1 ? 1 : f;
    if (whole > 23)
        return {0, true, -1, true, f};
    const SkyHourRow& r = kSkyHours[int(whole)];
    return {r.current, r.currentFlipped, f == 0 ? -1 : r.next, r.nextFlipped, f};
}

std::wstring Sky::MoonPictureName(int32_t moonStyle)
{
    static const wchar_t* const kNames[7] = {L"",
                                             L"moon_1_8.dds",
                                             L"moon_1_4.dds",
                                             L"moon_1_2.dds",
                                             L"moon_3_4.dds",
                                             L"moon_full.dds",
                                             L"moon_harvest.dds"};
    return moonStyle >= 1 && moonStyle <= 6 ? kNames[moonStyle] : std::wstring();
}

bool Sky::MoonVisibleAt(float hour)
{
    return !(hour > 5 && hour < 19);
}

float Sky::DomeScale(float modelWidth)
{
    return modelWidth > 0 ? 1 / modelWidth * 48000.0f * 0.95f * 2 : 1.0f;
}

float Sky::ColoursForHour(float hour, float current[3], float next[3]) const
{
    const SkyHourSlots s = SlotsForHour(hour);
    for (int k = 0; k < 3; ++k) {
        current[k] = std::pow(slots[s.current].colour[k], 2.2f);
        next[k] = s.next >= 0 ? std::pow(slots[s.next].colour[k], 2.2f) : 1.0f;
    }
    return s.next >= 0 ? s.fraction : 0.0f;
}

void SetSkyStyleLookup(SkyStyleLookup lookup)
{
    g_skyStyleLookup = lookup ? lookup : &LookupSkyStyleInfo;
}

bool LookupSkyStyleInfo(const std::wstring& stylePath, std::vector<std::wstring>& columns)
{
    columns.clear();
    ResourceInfoDb* db = ResourceInfoDb::Instance();
    const ResourceInfoFolder* entry = nullptr;
    const ResourceInfoRow* row = db ? db->Lookup(stylePath, GetFileKind(stylePath), &entry) : nullptr;
    if (!row || !entry)
        return false;
    // The folder's columns after the name and categories; a row may leave trailing ones out.
    const size_t count = entry->columns.size() > 2 ? entry->columns.size() - 2 : 0;
    columns.resize(count);
    for (size_t i = 0; i < count && i < row->values.size(); ++i)
        columns[i] = GetInternedString(row->values[i]);
    return true;
}

void Sky::LoadStyle(const std::wstring& stylePath)
{
    loadedStyle = stylePath;
    std::vector<std::wstring> columns;
    if (g_skyStyleLookup && g_skyStyleLookup(stylePath, columns))
        ApplyStyleColumns(columns);
}

bool Sky::ApplyStyleColumns(const std::vector<std::wstring>& columns)
{
    if (columns.size() != 11)
        return false;
    float colours[3][3];
    for (int i = 0; i < 3; ++i)
        ParseSkyColour(columns[size_t(8 + i)], colours[i]);
    secondTexture = SkyStylePicture(columns[7]);
    for (int i = 0; i < 7; ++i) {
        slots[i].texture = SkyStylePicture(columns[size_t(i)]);
        const float* c = colours[i < 3 ? 0 : i == 3 ? 1 : 2];
        for (int k = 0; k < 3; ++k)
            slots[i].colour[k] = c[k];
    }
    return true;
}
