#pragma once

// The plant search and Select Plants criteria: parts of the common and botanical names, the plant
// types and the hardiness zones a plant must have. One record, owned by the settings object; the
// ticks live in the user's profile, the name texts until the program ends.
#include <string>

class PlantFilter
{
public:
    static constexpr int kTypeCount = 7;
    static constexpr int kZoneCount = 11;

    // Empty texts, every flag set, then the ticks read from the profile ("PlantSearch_T%d",
    // "PlantSearch_Z%d", missing ones on), then the all-flags recomputed.
    PlantFilter();

    // Recomputes the all-flags, then writes the ticks to the profile as 0 or 1 (not the texts).
    void Save();
    void UpdateAllFlags();
    // Whether a plant of these names, zones text ("3,4,5") and category passes.
    bool Matches(const std::wstring& common, const std::wstring& botanical, const std::wstring& zones,
                 const std::wstring& category) const;

    std::wstring CommonText;
    std::wstring BotanicalText;
    // Annuals, Perennials, Water Garden, Trees, Shrubs, Tropical, Cactus.
    bool TypeFlags[kTypeCount] = {};
    bool AllTypes = true;
    // Zones 1 to 11.
    bool ZoneFlags[kZoneCount] = {};
    bool AllZones = true;
};
