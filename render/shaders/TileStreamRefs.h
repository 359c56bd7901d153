#pragma once

#include <cstdint>

namespace gpu {
class Buffer;
}

// The two vertex streams and the index buffer a tile item draws, each with a reference of its
// own, so that a tile rebuilt while its item waits cannot free what the item will bind.
struct TileStreamRefs
{
    TileStreamRefs() = default;
    TileStreamRefs(const TileStreamRefs&) = delete;
    TileStreamRefs& operator=(const TileStreamRefs&) = delete;
    ~TileStreamRefs() { Release(); }

    void Set(gpu::Buffer* stream0, gpu::Buffer* stream1, gpu::Buffer* indices, uint32_t indexCount);
    void Release();

    gpu::Buffer* stream0 = nullptr;
    gpu::Buffer* stream1 = nullptr;
    gpu::Buffer* indices = nullptr;
    uint32_t indexCount = 0;
};
