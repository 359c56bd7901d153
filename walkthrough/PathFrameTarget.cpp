/*
 * Keeps the offscreen textures for one frame size and mixes two views in them. DrawMask fills the
 * mask and the caller draws the incoming view into colourTarget; both must be done before
 * BlendIncoming lays that picture over the output of renderTarget. Mask pictures are cached by
 * path until Release, which the destructor also runs.
 */
#include "walkthrough/PathFrameTarget.h"

#include "core/CheckDx.h"
#include "objects/DesignHost.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "platform/gpu/GpuTypes.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/ScreenRectTransform.h"
#include "render/Texture.h"
#include "render/TextureViews.h"
#include "render/shaders/Shader.h"
#include "render/shaders/TransMaskShader.h"
#include "walkthrough/TransitionMask.h"

namespace {
constexpr int kPathFrameMaskShader = 157, kPathFrameDissolveShader = 158, kPathFrameBlendShader = 138;
}

PathFrameTarget::PathFrameTarget(int w, int h, RenderTarget* given) : width(w), height(h), renderTarget(given)
{
    if (!renderTarget) {
        ownsTarget = true;
        renderTarget = new RenderTarget;
        const int32_t size[2] = {w, h};
        renderTarget->Create(size, nullptr, true);
        // Output goes to the target's own picture only when the target is made here; a given one
        // keeps the output view its owner set.
        renderTarget->outputView = renderTarget->ldrA.target;
    }
    // Without a device or a positive size the textures stay null, and DrawMask and BlendIncoming
    // then return false.
    if (!g_Device || w <= 0 || h <= 0)
        return;
    CheckDx(CreateTextureWithViews(gpu::Format::R8_Unorm, uint32_t(w), uint32_t(h), &maskTexture, &maskTarget,
                                   &maskResource, nullptr),
            "roamcam", __LINE__);
    CheckDx(CreateTextureWithViews(gpu::Format::R8G8B8A8_Unorm_Srgb, uint32_t(w), uint32_t(h), &colourTexture,
                                   &colourTarget, &colourResource, nullptr),
            "roamcam", __LINE__);
}

PathFrameTarget::~PathFrameTarget() { Release(); }

void PathFrameTarget::Release()
{
    gpu::SafeRelease(maskTarget);
    gpu::SafeRelease(maskResource);
    gpu::SafeRelease(maskTexture);
    gpu::SafeRelease(colourTarget);
    gpu::SafeRelease(colourResource);
    gpu::SafeRelease(colourTexture);
    m_pictures.clear();
    // A given target is only forgotten, since its owner releases it. Clearing the pointer and the
    // flag below keeps a second call from deleting an owned one twice.
    if (ownsTarget && renderTarget) {
        renderTarget->Release();
        delete renderTarget;
    }
    renderTarget = nullptr;
    ownsTarget = false;
}

bool PathFrameTarget::IsValid() const
{
    return renderTarget && renderTarget->size[0] == width && renderTarget->size[1] == height &&
           renderTarget->ldrA.texture;
}

Texture* PathFrameTarget::MaskPicture(const wchar_t* path)
{
    // Paths are compared letter by letter, so another spelling of the same path is loaded again.
    for (const auto& [name, picture] : m_pictures)
        if (name == path)
            return static_cast<Texture*>(picture.Get());
    Texture* loaded = TheDesignHost().LoadTexture(path, 0);
    m_pictures.emplace_back(path, ResourceRef(loaded));
    return loaded;
}

bool PathFrameTarget::DrawMask(const TransitionMask& mask)
{
    if (!g_Device || !g_D3DContext || !maskTarget)
        return false;
    const float clear[4] = {0, 0, 0, 0};
    // Clearing comes before the shader lookup, so a mask whose shader is not found is left at 0
    // rather than holding the previous frame's pieces.
    g_D3DContext->ClearRenderTarget(maskTarget, clear);
    g_D3DContext->SetViewport({0, 0, float(width), float(height), 0, 1});
    auto* shader =
        static_cast<TransMaskShader*>(g_Device->GetShader(mask.dissolve ? kPathFrameDissolveShader : kPathFrameMaskShader));
    if (!shader)
        return false;
    const float viewport[6] = {0, 0, float(width), float(height), 0, 1};
    std::vector<TransitionPiece> pieces;
    pieces.reserve(mask.rects.size());
    for (const MaskRect& r : mask.rects) {
        const int32_t rect[4] = {r.left, r.top, r.right, r.bottom};
        Texture* picture = r.texture ? MaskPicture(r.texture) : nullptr;
        // A piece without a picture, or whose picture has no view, still draws, using the neutral
        // texture.
        gpu::TextureView* view = picture && picture->view ? picture->view : g_Device->neutralTextures[0];
        pieces.push_back({MakeScreenRectTransform(rect, viewport), view});
    }
    shader->DrawSprites(maskTarget, pieces, mask.value);
    return true;
}

bool PathFrameTarget::BlendIncoming()
{
    Shader* blend = g_Device ? g_Device->GetShader(kPathFrameBlendShader) : nullptr;
    if (!blend || !renderTarget || !renderTarget->outputView || !colourResource || !maskResource)
        return false;
    blend->CheckReload();
    gpu::Context* c = g_D3DContext;
    blend->BindScreenPass(gpu::Topology::TriangleList);
    gpu::SamplerState* sampler = Shader::Sampler(2);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    c->SetRenderTargets(1, &renderTarget->outputView, nullptr);
    c->SetViewport({0, 0, float(width), float(height), 0, 1});
    // The order sets the shader slots: the incoming picture in 0, the mask in 1.
    gpu::TextureView* inputs[2] = {colourResource, maskResource};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 2, inputs);
    c->Draw(3, 0);
    gpu::TextureView* none[2] = {};
    // Direct3D does not let a texture be read and drawn into at once. Unbinding both inputs, and
    // then the output, leaves the textures free to be drawn into or read by the next pass.
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 2, none);
    c->SetRenderTargets(0, nullptr, nullptr);
    return true;
}
