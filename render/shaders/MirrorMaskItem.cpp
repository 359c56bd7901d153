/*
 * Empties a mirror's queue item, giving back its buffer references and turning its box inside out.
 */
#include "render/shaders/MirrorMaskItem.h"

#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuResource.h"

void MirrorMaskItem::Reset()
{
    gpu::SafeRelease(vertexBuffer);
    gpu::SafeRelease(indexBuffer);
    vertexCount = indexCount = 0;
    box = {9999999, 9999999, 9999999, -9999999, -9999999, -9999999};
}
