/*
 * Takes a reference on each buffer given to a tile item and drops it when the set is replaced or
 * released.
 */
#include "render/shaders/TileStreamRefs.h"

#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuResource.h"

namespace {
gpu::Buffer* Referenced(gpu::Buffer* buffer)
{
    if (buffer)
        buffer->AddRef();
    return buffer;
}
}  // namespace

void TileStreamRefs::Set(gpu::Buffer* s0, gpu::Buffer* s1, gpu::Buffer* i, uint32_t count)
{
    // References first: the new buffers may be the ones held now.
    gpu::Buffer* next[3] = {Referenced(s0), Referenced(s1), Referenced(i)};
    // With the same buffer passed again, its count goes from 1 to 2 and back to 1 here.
    Release();
    stream0 = next[0];
    stream1 = next[1];
    indices = next[2];
    indexCount = count;
}

void TileStreamRefs::Release()
{
    gpu::SafeRelease(stream0);
    gpu::SafeRelease(stream1);
    gpu::SafeRelease(indices);
    indexCount = 0;
}
