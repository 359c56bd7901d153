/*
 * Keeps a sampler's description, which callers can read, beside a GL name starting at 0 that only
 * Device and Context can reach.
 */
#pragma once

#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTypes.h"

namespace gpu {

class SamplerState : public Resource
{
public:
    const SamplerDesc& Desc() const { return m_desc; }

private:
    friend class Device;
    friend class Context;
    SamplerState(Device* d, const SamplerDesc& desc) : Resource(d), m_desc(desc) {}
    void DestroyGl() override;
    SamplerDesc m_desc;
    unsigned m_name = 0;
};

} // namespace gpu
