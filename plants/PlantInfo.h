#pragma once

// What the plant database says of one plant model file: names, zones, category, age and height
// at maturity, and whether a high-detail variant exists.
#include <cstdint>
#include <string>

class PlantInfo
{
public:
    explicit PlantInfo(const std::wstring& path = {});

    // Fills the record for a path; a path without a record is described from its file name.
    void Load(const std::wstring& path);

    std::wstring Path;
    int32_t Kind = -1;
    float MatureAge = 0;
    float MatureHeight = 0;
    std::wstring CommonName;
    std::wstring BotanicalName;
    std::wstring Zones;
    std::wstring Category;
    bool VerdalisVariant = false;
};

