#pragma once

// A fixed ring of dynamic buffers that the CPU rewrites on every use: each use takes the next
// buffer in turn and maps it with its old storage orphaned, so the driver never makes the CPU
// wait for a draw that still reads what was written there a few uses ago.
#include "platform/gpu/GpuTypes.h"

#include <cstdint>
#include <vector>

namespace gpu {

class BufferRing
{
public:
    BufferRing() = default;
    ~BufferRing();
    BufferRing(const BufferRing&) = delete;
    BufferRing& operator=(const BufferRing&) = delete;

    // count buffers of bytes each, bound as bindFlags. On failure nothing is kept.
    Result Create(Device* device, uint32_t count, uint32_t bytes, uint32_t bindFlags);
    void Release();

    // Advances to the next buffer (the position wraps at the count) and maps it for writing with
    // its previous contents discarded. *index: the buffer taken. The position advances even when
    // the map fails, so one failed use never pins the ring to one buffer.
    Result MapNext(Context* context, Mapped* out, uint32_t* index);
    void Unmap(Context* context, uint32_t index);

    Buffer* At(uint32_t index) const { return index < m_buffers.size() ? m_buffers[index] : nullptr; }
    uint32_t Count() const { return uint32_t(m_buffers.size()); }
    // The buffer the next MapNext takes.
    uint32_t Position() const { return m_position; }
    uint32_t BufferBytes() const { return m_bytes; }

private:
    std::vector<Buffer*> m_buffers;
    uint32_t m_position = 0;
    uint32_t m_bytes = 0;
};

} // namespace gpu
