#pragma once

#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTypes.h"

namespace gpu {

// An immutable state block; the context applies it when it differs from the last one applied.
class RasterizerState : public Resource
{
public:
    const RasterizerDesc& Desc() const { return m_desc; }

private:
    friend class Device;
    RasterizerState(Device* d, const RasterizerDesc& desc) : Resource(d), m_desc(desc) {}
    RasterizerDesc m_desc;
};

} // namespace gpu
