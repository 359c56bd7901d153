#pragma once

// What the user last chose for plants of one plant file (by file title).
#include <string>

class PlantDefaultsEntry
{
public:
    PlantDefaultsEntry() = default;
    PlantDefaultsEntry(const std::wstring& plant, float startAge, const std::wstring& key, const std::wstring& common,
                       const std::wstring& botanical)
        : Plant(plant), Key(key), Common(common), Botanical(botanical), StartAge(startAge)
    {
    }

    std::wstring Plant;
    std::wstring Key;
    std::wstring Size;
    std::wstring Symbol;
    std::wstring Common;
    std::wstring Botanical;
    float StartAge = 0;
    bool UseDfltSym = true;
    float SymbolScale = 100;
    bool IgnoreLimits = false;
};
