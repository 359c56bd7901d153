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
    // The one mip level an unordered-access view writes (every array item of it), or the first
    // level of a part view; 0 otherwise.
    uint32_t MipLevel() const { return m_mip; }
    // A part view (one cube face, some mip levels): its first array item and item count; 0
    // items for a view of the whole texture.
    uint32_t FirstSlice() const { return m_firstSlice; }
    uint32_t SliceCount() const { return m_sliceCount; }
    uint32_t MipCount() const { return m_mipCount; }
    // The GL texture a sampled part view binds (its own view name), else the texture's.
    unsigned GlName() const;

    // Made by Device's view creation only.
    TextureView(Device* d, Kind k, Format f, Texture2D* t, uint64_t serial, uint32_t mip = 0);
    void SetPart(uint32_t firstSlice, uint32_t sliceCount, uint32_t mipCount, unsigned glView);

private:
    ~TextureView() override;
    void DestroyGl() override;
    Kind m_kind;
    Format m_format;
    Texture2D* m_texture;
    uint64_t m_serial;
    uint32_t m_mip;
    uint32_t m_firstSlice = 0;
    uint32_t m_sliceCount = 0;
    uint32_t m_mipCount = 0;
    unsigned m_glView = 0;
};

using ShaderResourceView = TextureView;
using RenderTargetView = TextureView;
using DepthStencilView = TextureView;
using UnorderedAccessView = TextureView;

} // namespace gpu
