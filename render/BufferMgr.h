#pragma once

// A pool of dynamic GPU buffers for data that lives one frame (sprites, text quads, wide lines,
// instance data): appended to without waiting for the GPU, retired when three quarters full
// and reused once a fence shows the GPU has finished with them.
#include <cstdint>
#include <vector>

namespace gpu {
class Buffer;
class Query;
} // namespace gpu

struct PooledBuffer
{
    uint32_t size = 0;
    uint32_t offset = 0; // next free byte
    gpu::Buffer* buffer = nullptr;
    gpu::Query* fence = nullptr;
};

// Where appended data went; the caller holds one reference on the buffer.
struct BufferRef
{
    gpu::Buffer* buffer = nullptr;
    uint32_t offset = 0;
};

class BufferMgr
{
public:
    static constexpr uint32_t kVertexBinding = 1;
    static constexpr uint32_t kIndexBinding = 2;

    BufferMgr(uint32_t defaultSize, uint32_t bindFlags);
    ~BufferMgr();

    BufferRef Append(const void* data, uint32_t length);
    void EndFrame();
    void Release();

    uint32_t defaultSize;
    uint32_t bindFlags;
    uint32_t totalBytes = 0;
    std::vector<PooledBuffer*> buffers;
    bool ownsBuffers = true;
};
