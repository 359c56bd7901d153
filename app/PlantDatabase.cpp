#include "app/PlantDatabase.h"

#include "plants/HDTreeSeed.h"
#include "plants/LeafForms.h"
#include "plants/PlantItems.h"
#include "plants/PlantModelDb.h"

#include <memory>

namespace {
std::unique_ptr<PlantModelDb> g_programPlantModels;
std::unique_ptr<LeafFormLibrary> g_programLeafForms;
} // namespace

void InstallPlantModelDb(bool on)
{
    ReleasePlantTopView();
    PlantModelDb::SetInstance(nullptr);
    g_programPlantModels.reset();
    // Tree descriptions hold their pictures: they go with the models, before the device.
    ForgetHDTreeSeeds();
    InstallLeafFormLibrary(nullptr);
    g_programLeafForms.reset();
    if (!on)
        return;
    g_programPlantModels = std::make_unique<PlantModelDb>();
    PlantModelDb::SetInstance(g_programPlantModels.get());
    // The leaf forms and the bark rings of the high-detail trees; the forms load on first use.
    g_programLeafForms = std::make_unique<LeafFormLibrary>();
    g_programLeafForms->BuildRings();
    InstallLeafFormLibrary(g_programLeafForms.get());
}

bool PlantModelDbInstalled() { return g_programPlantModels != nullptr; }
