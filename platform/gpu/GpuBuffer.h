#pragma once

#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTypes.h"

namespace gpu {

// A GL buffer object: vertex, index or constant data.
class Buffer : public Resource
{
public:
    const BufferDesc& Desc() const { return m_desc; }
    // Structured buffers with unordered access count appended records in a hidden counter.
    bool HasCounter() const { return m_counter != 0; }

private:
    friend class Device;
    friend class Context;
    Buffer(Device* d, const BufferDesc& desc) : Resource(d), m_desc(desc) {}
    void DestroyGl() override;
    BufferDesc m_desc;
    unsigned m_name = 0;
    unsigned m_counter = 0;
};

} // namespace gpu
