#pragma once

// Line strips tested against the scene's depth (the lot's outline on the ground).
#include "render/shaders/LineStripShader.h"

class LineStripRenderGeom;

class LineStripZShader final : public LineStripShader
{
public:
    using LineStripShader::LineStripShader;

    // The whole geometry as one strip.
    LineStripItem* AddStrip(const LineStripRenderGeom& geometry, uint32_t colour);
    using LineStripShader::AddStrip;
};
