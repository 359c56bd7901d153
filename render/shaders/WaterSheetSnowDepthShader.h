#pragma once

// The depth of a waterfall sheet or jet (36-byte vertices) in the snow depth map, so that snow does not settle on the water.
#include "render/shaders/WaterSheetSnowDepthItem.h"
#include "render/shaders/WaterPoolShader.h"
#include "render/shaders/WaterSnowDepthShaderBase.h"

class WaterSheetSnowDepthShader final
    : public WaterSnowDepthShaderBase<WaterSheetSnowDepthItem, 36, WaterStreamInputLayout>
{
public:
    using WaterSnowDepthShaderBase::WaterSnowDepthShaderBase;
};
