/*
 * Queues a geometry's entire vertex buffer, from byte 0, through the base class's strip call.
 */
#include "render/shaders/LineStripZShader.h"

#include "render/Geom.h"

LineStripItem* LineStripZShader::AddStrip(const LineStripRenderGeom& geometry, uint32_t colour)
{
    return LineStripShader::AddStrip(geometry.vertexBuffer, 0, static_cast<uint32_t>(geometry.vertexCount), colour);
}
