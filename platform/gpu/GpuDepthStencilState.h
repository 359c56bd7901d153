#pragma once

#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTypes.h"

namespace gpu {

// An immutable state block; the context applies it when it differs from the last one applied.
class DepthStencilState : public Resource
{
public:
    const DepthStencilDesc& Desc() const { return m_desc; }

private:
    friend class Device;
    DepthStencilState(Device* d, const DepthStencilDesc& desc) : Resource(d), m_desc(desc) {}
    DepthStencilDesc m_desc;
};

} // namespace gpu
