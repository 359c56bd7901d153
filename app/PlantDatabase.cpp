#include "app/PlantDatabase.h"

#include "plants/PlantItems.h"
#include "plants/PlantModelDb.h"

#include <memory>

namespace {
std::unique_ptr<PlantModelDb> g_programPlantModels;
} // namespace

void InstallPlantModelDb(bool on)
{
    ReleasePlantTopView();
    PlantModelDb::SetInstance(nullptr);
    g_programPlantModels.reset();
    if (!on)
        return;
    g_programPlantModels = std::make_unique<PlantModelDb>();
    PlantModelDb::SetInstance(g_programPlantModels.get());
}

bool PlantModelDbInstalled() { return g_programPlantModels != nullptr; }
