#pragma once

#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTypes.h"

namespace gpu {

// A GL buffer object: vertex, index or constant data.
class Buffer : public Resource
{
public:
    const BufferDesc& Desc() const { return m_desc; }

private:
    friend class Device;
    friend class Context;
    Buffer(Device* d, const BufferDesc& desc) : Resource(d), m_desc(desc) {}
    void DestroyGl() override;
    BufferDesc m_desc;
    unsigned m_name = 0;
};

} // namespace gpu
