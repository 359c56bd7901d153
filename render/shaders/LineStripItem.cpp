/*
 * Releases the strip's buffer and empties its range; the colour stays.
 */
#include "render/shaders/LineStripItem.h"

#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuResource.h"

void LineStripItem::Reset()
{
    gpu::SafeRelease(buffer);
    byteOffset = vertexCount = 0;
}
