#pragma once

// The plant model database under the names the plants give its three steps: the entry of a
// plant file, its size styles, and a high-detail tree grown for an age and seasons.
#include "plants/PlantModel.h"
#include "plants/PlantModelDb.h"

#include <cstdint>
#include <memory>
#include <string>

class PlantModelCache
{
public:
    // Never null.
    static PlantModelEntry* Get(const std::wstring& path) { return PlantModelDb::Instance().Get(path); }
    static void LoadSizeStyles(PlantModelEntry& entry) { entry.LoadStyles(); }
    static std::unique_ptr<PlantModel> GetHDTreeVariant(PlantModelEntry& entry, int age, uint32_t seasons)
    {
        return MakeHdtPlantModel(entry, age, seasons);
    }
};
