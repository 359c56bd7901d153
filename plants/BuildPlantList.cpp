#include "plants/BuildPlantList.h"

#include "core/TextCompare.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "plants/CollectPlants.h"
#include "plants/Plant.h"
#include "plants/PlantListEntry.h"

#include <algorithm>
#include <unordered_map>

void BuildPlantList(std::vector<PlantListEntry>& list, int sortMode, bool withKey, bool withCommon,
                    bool withBotanical, bool withQuantity, bool withSize, bool withSymbol, bool merge)
{
    std::vector<Plant*> plants;
    std::vector<Object*> owners;
    CollectPlants(TheDesignHost().OpenDesign(), plants, owners, false, true);
    list.clear();
    list.reserve(plants.size());
    for (size_t i = 0; i < plants.size(); ++i)
        if (plants[i])
            list.emplace_back(*plants[i], owners[i], sortMode, withKey, withCommon, withBotanical, withQuantity,
                              withSize, withSymbol);
    // Stable, so that entries alike in every compared item keep the design's order.
    std::stable_sort(list.begin(), list.end(), PlantListEntry::Less);
    if (!merge)
        return;
    // Each entry absorbs every later alike one, found by its folded texts, so a list of many
    // kinds stays linear; kept entries are compacted in place in their order.
    std::unordered_map<std::wstring, size_t> firstOfKind;
    firstOfKind.reserve(list.size());
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto [found, added] = firstOfKind.try_emplace(list[i].KindKey(), kept);
        if (!added) {
            if (withQuantity)
                ++list[found->second].count;
            continue;
        }
        if (kept != i)
            list[kept] = std::move(list[i]);
        ++kept;
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
    if (sortMode == 4)
        std::stable_sort(list.begin(), list.end(), PlantListEntry::Less);
}
