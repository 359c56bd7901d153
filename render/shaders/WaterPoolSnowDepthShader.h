#pragma once

// The depth of a pool or pond surface (20-byte vertices) in the snow depth map, so that snow does not settle on the water.
#include "render/shaders/WaterPoolSnowDepthItem.h"
#include "render/shaders/WaterPoolShader.h"
#include "render/shaders/WaterSnowDepthShaderBase.h"

class WaterPoolSnowDepthShader final
    : public WaterSnowDepthShaderBase<WaterPoolSnowDepthItem, 20, WaterPoolInputLayout>
{
public:
    using WaterSnowDepthShaderBase::WaterSnowDepthShaderBase;
};
