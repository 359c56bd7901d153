// The plants' questions, answered by the device while the program's plant models are there.
#include "app/App.h"
#include "app/PlantDatabase.h"
#include "app/ProgramHost.h"
#include "plants/PlantItems.h"

bool ProgramHost::RenderTopView(const PlantInstance& instance, uint32_t side, std::vector<uint32_t>& pixels)
{
    // The symbols' render target holds device resources: none is made outside that time.
    return PlantModelDbInstalled() && RenderPlantTopView(instance, side, pixels);
}

std::wstring ProgramHost::TreeCacheFolder() { return App::GetTreeCacheFolder(); }
