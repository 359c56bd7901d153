#pragma once

// The plant host of unit tests: nothing is rendered, so plants show the default symbol.
#include "plants/PlantHost.h"

class FakePlantHost : public PlantHost
{
public:
    bool RenderTopView(const PlantInstance&, uint32_t, std::vector<uint32_t>&) override { return false; }
};
