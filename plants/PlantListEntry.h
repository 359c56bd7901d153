#pragma once

// One line of the design's plant list (legends and plant labels): a plant, or a group of alike
// plants after merging, described by the columns the list shows.
#include "objects/ObjectHandle.h"

#include <string>

class Object;
class Plant;

class PlantListEntry
{
public:
    // Texts of columns that are off stay empty, so that they neither show nor tell plants apart.
    PlantListEntry(const Plant& plant, const Object* owner, int sortMode, bool withKey, bool withCommon,
                   bool withBotanical, bool withQuantity, bool withSize, bool withSymbol);

    // The order of the entries' sort mode (0 to 5); any other mode orders nothing.
    static bool Less(const PlantListEntry& a, const PlantListEntry& b);
    // Same symbol name, common, botanical, size and key texts, without regard to case.
    bool SameTexts(const PlantListEntry& other) const;
    // The five texts with letters folded, one key for all entries SameTexts finds alike.
    std::wstring KindKey() const;

    // The names as the plant shows them: its custom names, else those of its plant description.
    static std::wstring CommonNameOf(const Plant& plant);
    static std::wstring BotanicalNameOf(const Plant& plant);

    ObjectHandle plant = kNoHandle;
    ObjectHandle owner = kNoHandle;
    std::wstring symbolName;
    std::wstring common;
    std::wstring botanical;
    std::wstring size;
    std::wstring key;
    std::wstring symbolPath;
    std::wstring commonSortKey;
    std::wstring botanicalSortKey;
    std::wstring sizeSortKey;
    std::wstring keySortKey;
    int count = 1;
    int sortMode = 0;
};
