#pragma once

// The open design's plants as one sorted list: single plants and the plants placed by plant rows
// and plant fills that count in the material list (hidden ones too). Columns that are off give
// empty texts; with merge, alike plants become one line whose count (quantity column on) says
// how many it stands for.
#include <vector>

class PlantListEntry;

void BuildPlantList(std::vector<PlantListEntry>& list, int sortMode, bool withKey, bool withCommon,
                    bool withBotanical, bool withQuantity, bool withSize, bool withSymbol, bool merge);
