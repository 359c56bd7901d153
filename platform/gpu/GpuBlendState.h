#pragma once

#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTypes.h"

namespace gpu {

// An immutable state block; the context applies it when it differs from the last one applied.
class BlendState : public Resource
{
public:
    const BlendDesc& Desc() const { return m_desc; }

private:
    friend class Device;
    BlendState(Device* d, const BlendDesc& desc) : Resource(d), m_desc(desc) {}
    BlendDesc m_desc;
};

} // namespace gpu
