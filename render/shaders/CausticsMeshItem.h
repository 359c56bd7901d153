#pragma once

// One mesh of a pool's basin that shows the caustic light (36-byte mesh vertices).
#include "render/shaders/ShaderItem.h"
#include "render/shaders/WaterGeomRef.h"

class CausticsMeshItem final : public ShaderItem
{
public:
    ~CausticsMeshItem() override { Reset(); }
    void Reset() override { geometry.Reset(); }

    WaterGeomRef geometry;
};
