/*
 * Rotates CPU writes through equally sized dynamic buffers: MapNext hands out the buffer at
 * m_position and steps on, and the caller gives the returned index back to Unmap.
 */
#include "platform/gpu/GpuBufferRing.h"

#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"

namespace gpu {

BufferRing::~BufferRing() { Release(); }

Result BufferRing::Create(Device* device, uint32_t count, uint32_t bytes, uint32_t bindFlags)
{
    // Runs before the argument check, so a refused call empties the ring too.
    Release();
    if (!device || count == 0 || bytes == 0)
        return kErrInvalidArg;
    BufferDesc desc;
    desc.byteWidth = bytes;
    desc.usage = Usage::Dynamic;
    desc.bindFlags = bindFlags;
    desc.cpuAccess = kCpuWrite;
    for (uint32_t i = 0; i < count; ++i) {
        Buffer* b = nullptr;
        const Result r = device->CreateBuffer(desc, nullptr, &b);
        if (Failed(r)) {
            // Releases the buffers made so far, so the ring is left empty and not partly filled.
            Release();
            return r;
        }
        m_buffers.push_back(b);
    }
    m_bytes = bytes;
    return kOk;
}

void BufferRing::Release()
{
    for (Buffer*& b : m_buffers)
        SafeRelease(b);
    m_buffers.clear();
    m_position = 0;
    m_bytes = 0;
}

Result BufferRing::MapNext(Context* context, Mapped* out, uint32_t* index)
{
    *out = {};
    if (m_buffers.empty() || !context)
        return kErrInvalidCall;
    const uint32_t taken = m_position;
    // With 3 buffers the positions run 0, 1, 2, 0.
    m_position = (m_position + 1) % uint32_t(m_buffers.size());
    if (index)
        *index = taken;
    return context->Map(m_buffers[taken], MapKind::WriteDiscard, out);
}

void BufferRing::Unmap(Context* context, uint32_t index)
{
    if (context && index < m_buffers.size())
        context->Unmap(m_buffers[index]);
}

} // namespace gpu
