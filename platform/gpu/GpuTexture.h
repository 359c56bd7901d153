#pragma once

#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTypes.h"

#include <vector>

namespace gpu {

// A 2D texture (or renderbuffer-like target) with immutable storage. Staging textures keep a
// CPU copy that Map fills from the GPU.
class Texture2D : public Resource
{
public:
    const TextureDesc& Desc() const { return m_desc; }
    unsigned GlName() const { return m_name; }

private:
    friend class Device;
    friend class Context;
    Texture2D(Device* d, const TextureDesc& desc) : Resource(d), m_desc(desc) {}
    void DestroyGl() override;
    TextureDesc m_desc;
    unsigned m_name = 0;
    std::vector<uint8_t> m_staging;
    bool m_mappedForWrite = false;
};

} // namespace gpu
