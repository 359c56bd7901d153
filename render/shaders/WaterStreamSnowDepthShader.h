#pragma once

// The depth of a stream surface (36-byte vertices) in the snow depth map, so that snow does not settle on the water.
#include "render/shaders/WaterStreamSnowDepthItem.h"
#include "render/shaders/WaterPoolShader.h"
#include "render/shaders/WaterSnowDepthShaderBase.h"

class WaterStreamSnowDepthShader final
    : public WaterSnowDepthShaderBase<WaterStreamSnowDepthItem, 36, WaterStreamInputLayout>
{
public:
    using WaterSnowDepthShaderBase::WaterSnowDepthShaderBase;
};
