#pragma once

// The design's plant list under the name the plant label wizard gives its building.
#include "plants/BuildPlantList.h"

class PlantList
{
public:
    static void Build(std::vector<PlantListEntry>& list, int sortMode, bool withKey, bool withCommon,
                      bool withBotanical, bool withQuantity, bool withSize, bool withSymbol, bool merge)
    {
        BuildPlantList(list, sortMode, withKey, withCommon, withBotanical, withQuantity, withSize, withSymbol,
                       merge);
    }
};
