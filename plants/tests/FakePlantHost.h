#pragma once

// The plant host of unit tests: nothing is rendered, so plants show the default symbol.
#include "plants/PlantHost.h"

#include <string>

class FakePlantHost : public PlantHost
{
public:
    bool RenderTopView(const PlantInstance&, uint32_t, std::vector<uint32_t>&) override { return false; }
    // Tests that build trees point this at a folder of their own; empty keeps no cache.
    std::wstring TreeCacheFolder() override { return treeCacheFolder; }
    std::wstring treeCacheFolder;
};
