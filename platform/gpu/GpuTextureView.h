#pragma once

#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTypes.h"

namespace gpu {

class Texture2D;

// A view of a texture for one use: sampled, drawn into, depth-tested or written by compute. It
// keeps its texture alive.
class TextureView : public Resource
{
public:
    enum class Kind : uint32_t { ShaderResource, RenderTarget, DepthStencil, UnorderedAccess };
    Kind GetKind() const { return m_kind; }
    Format GetFormat() const { return m_format; }
    Texture2D* GetTexture() const { return m_texture; }
    // Unique per view; framebuffers are cached by these.
    uint64_t Serial() const { return m_serial; }
    // The one mip level an unordered-access view writes (every array item of it); 0 otherwise.
    uint32_t MipLevel() const { return m_mip; }

    // Made by Device's view creation only.
    TextureView(Device* d, Kind k, Format f, Texture2D* t, uint64_t serial, uint32_t mip = 0);

private:
    ~TextureView() override;
    Kind m_kind;
    Format m_format;
    Texture2D* m_texture;
    uint64_t m_serial;
    uint32_t m_mip;
};

using ShaderResourceView = TextureView;
using RenderTargetView = TextureView;
using DepthStencilView = TextureView;
using UnorderedAccessView = TextureView;

} // namespace gpu
