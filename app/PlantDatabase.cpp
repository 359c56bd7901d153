#include "app/PlantDatabase.h"

#include "plants/PlantItems.h"
#include "plants/PlantModelDb.h"
#include "plants/PlantSymbolCache.h"

#include <memory>

namespace {
std::unique_ptr<PlantModelDb> g_programPlantModels;
} // namespace

void InstallPlantModelDb(bool on)
{
    PlantSymbolCache::RenderTopView = nullptr;
    ReleasePlantTopView();
    PlantModelDb::SetInstance(nullptr);
    g_programPlantModels.reset();
    if (!on)
        return;
    PlantSymbolCache::RenderTopView = &RenderPlantTopView;
    g_programPlantModels = std::make_unique<PlantModelDb>();
    PlantModelDb::SetInstance(g_programPlantModels.get());
}
