#pragma once

// One water curtain in the transparent list: its geometry (48-byte vertices drawn as a strip;
// the buffer referenced while queued) and its constants.
#include "render/shaders/ShaderItem.h"
#include "render/shaders/WaterCurtainParms.h"
#include "render/shaders/WaterGeomRef.h"

class WaterCurtainItem final : public ShaderItem
{
public:
    ~WaterCurtainItem() override { Reset(); }
    void Reset() override { geometry.Reset(); }

    WaterGeomRef geometry;
    WaterCurtainParms parms;
};
