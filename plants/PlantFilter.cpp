/*
 * Decides whether a plant passes the search criteria, and carries the type and zone ticks to and
 * from the user's profile. The constructor reads the ticks and derives the two all-flags from
 * them. Matches relies on those flags to skip a whole test, so code that changes a tick must call
 * UpdateAllFlags or Save before the next match.
 */
#include "plants/PlantFilter.h"

#include "core/Caption.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/UserProfile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cwctype>
#include <vector>

namespace {

constexpr std::string_view kFilterSection = "Settings";
// The string-table names of the types, in flag order.
constexpr std::array<uint32_t, PlantFilter::kTypeCount> kFilterTypeNames = {7037, 7038, 7042, 7039, 7040, 7041, 8610};

std::string FilterTypeKey(int i)
{
    char key[32];
    std::snprintf(key, sizeof key, "PlantSearch_T%d", i);
    return key;
}

std::string FilterZoneKey(int i)
{
    // The index counts from 0, so the tick of zone 1 is stored as PlantSearch_Z0 and that of zone
    // 11 as PlantSearch_Z10. Renumbering would lose the ticks already saved.
    char key[32];
    std::snprintf(key, sizeof key, "PlantSearch_Z%d", i);
    return key;
}

bool NameContains(const std::wstring& name, const std::wstring& part)
{
    // An empty part sets no condition and passes even a plant without a name.
    if (part.empty())
        return true;
    return !name.empty() && StrStrNoCase(name.c_str(), part.c_str()) != nullptr;
}

// Leading white space skipped, digits up to the first other character; none gives 0.
long ZoneNumberOf(const std::wstring& piece)
{
    size_t at = 0;
    while (at < piece.size() && std::iswspace(wint_t(piece[at])))
        ++at;
    long number = 0;
    // The bound keeps a long run of digits from overflowing: "12345" stops at 1234, still outside
    // the zone range.
    while (at < piece.size() && std::iswdigit(wint_t(piece[at])) && number < 1000)
        number = number * 10 + (piece[at++] - L'0');
    return number;
}

} // namespace

PlantFilter::PlantFilter()
{
    const AppProfile::ReadBatch batch;
    for (int i = 0; i < kTypeCount; ++i)
        TypeFlags[i] = AppProfile::GetInt(kFilterSection, FilterTypeKey(i), 1) != 0;
    for (int i = 0; i < kZoneCount; ++i)
        ZoneFlags[i] = AppProfile::GetInt(kFilterSection, FilterZoneKey(i), 1) != 0;
    UpdateAllFlags();
}

void PlantFilter::UpdateAllFlags()
{
    AllTypes = std::all_of(std::begin(TypeFlags), std::end(TypeFlags), [](bool on) { return on; });
    AllZones = std::all_of(std::begin(ZoneFlags), std::end(ZoneFlags), [](bool on) { return on; });
}

void PlantFilter::Save()
{
    UpdateAllFlags();
    for (int i = 0; i < kTypeCount; ++i)
        AppProfile::WriteInt(kFilterSection, FilterTypeKey(i), TypeFlags[i] ? 1 : 0);
    for (int i = 0; i < kZoneCount; ++i)
        AppProfile::WriteInt(kFilterSection, FilterZoneKey(i), ZoneFlags[i] ? 1 : 0);
}

bool PlantFilter::Matches(const std::wstring& common, const std::wstring& botanical, const std::wstring& zones,
                          const std::wstring& category) const
{
    if (!NameContains(common, CommonText) || !NameContains(botanical, BotanicalText))
        return false;
    // With all zones ticked the text isn't read, so a plant that lists no zones passes; with one
    // tick off it fails.
    if (!AllZones) {
        std::vector<std::wstring> pieces;
        SplitString(zones.c_str(), pieces, L',');
        const bool inZone = std::any_of(pieces.begin(), pieces.end(), [this](const std::wstring& piece) {
            const long zone = ZoneNumberOf(piece);
            return zone >= 1 && zone <= kZoneCount && ZoneFlags[zone - 1];
        });
        if (!inZone)
            return false;
    }
    if (AllTypes)
        return true;
    // The category must equal a ticked type's name, ignoring case. A category outside the seven
    // passes only while all types are ticked.
    for (int i = 0; i < kTypeCount; ++i)
        if (TypeFlags[i] && CompareNoCase(category, LoadStr(kFilterTypeNames[size_t(i)])) == 0)
            return true;
    return false;
}
