/*
 * Collects screen sprites in a sorted queue and draws them as textured quads over the HDR picture.
 * AddSprite finds the device's sprite shader and passes the call to Add, which converts the
 * arguments into shader constants and inserts the item at its place. Draw then walks the queue
 * from head to tail, so later items land on top, and changes blend state or texture only where
 * neighbouring sprites differ.
 */
#include "render/shaders/SpriteUIShader.h"

#include "core/Mat4.h"
#include "platform/gpu/GpuBlendState.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTypes.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/Texture.h"
#include "render/shaders/SpriteUIItem.h"

#include <cmath>
#include <cstring>

namespace {
constexpr int kSpriteSlot = 68;
}

Texture* SpriteUIParms::GetTexture() const
{
    return static_cast<Texture*>(texture.Get());
}

SpriteUIShader::~SpriteUIShader()
{
    // Created by the first Draw that gets that far, so it may still be null here.
    gpu::SafeRelease(m_additive);
}

int SpriteUIShader::GetInputLayout(gpu::InputElement* elements) const
{
    // Three floats of position and two of texture coordinate make the 20-byte vertex that Draw
    // gives as its stride.
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    elements[1] = {"TEXCOORD", 0, gpu::Format::R32G32_Float, 0, 12};
    return 2;
}

ShaderItem* SpriteUIShader::CreateItem() { return new SpriteUIItem(); }

void SpriteUIShader::AddSprite(const Mat4& transform, const Mat4& textureTransform, Texture* texture,
                               const float colour[4], int blendMode, float sortKey)
{
    if (!g_Device)
        return;
    // When the slot is empty or holds another kind of shader, the sprite is dropped without
    // notice.
    if (auto* shader = dynamic_cast<SpriteUIShader*>(g_Device->GetShader(kSpriteSlot)))
        shader->Add(transform, textureTransform, texture, colour, blendMode, sortKey);
}

void SpriteUIShader::Add(const Mat4& transform, const Mat4& textureTransform, Texture* texture,
                         const float colour[4], int blendMode, float sortKey)
{
    auto* item = static_cast<SpriteUIItem*>(TakeItem());
    item->Renew(1, blendMode, sortKey);
    SpriteUIParms& p = item->parms;
    p.texture.Reset(texture);
    // Transposed in a local copy, since the caller's matrix must stay as it is.
    Mat4 t = transform;
    Mat4Transpose(t);
    std::memcpy(p.transform, t.m, sizeof p.transform);
    const float* tm = textureTransform.m;
    // Picks the first two columns of the texture matrix: row 0 gets elements 0, 4, 8, 12 and row 1
    // gets 1, 5, 9, 13. The program can then form each coordinate with one dot product.
    for (int k = 0; k < 4; ++k) {
        p.textureRow0[k] = tm[4 * k];
        p.textureRow1[k] = tm[4 * k + 1];
    }
    // Display values become linear light by a power of 2.2, so 0.5 turns into about 0.218. Alpha
    // is a coverage and stays unconverted.
    for (int k = 0; k < 3; ++k)
        p.colour[k] = std::pow(colour[k], 2.2f);
    p.colour[3] = colour[3];

    ShaderItem* before = nullptr;
    // Looks for the first item with a smaller key and inserts in front of it. Equal keys keep
    // their order of arrival: a new 3 in the queue 5, 3, 1 goes between 3 and 1. With no smaller
    // key, or an empty queue, the item goes to the tail.
    if (sortKey != kAppendKey)
        for (ShaderItem* it = queued.head; it && !before; it = it->next)
            if (it->sortKey < sortKey)
                before = it;
    if (before)
        queued.InsertBefore(item, before);
    else
        queued.InsertAfter(item, queued.tail);
}

void SpriteUIShader::Draw()
{
    RenderContext* context = RenderContext::Current();
    if (queued.Empty() || !IsInPass() || !context || !context->target)
        return;
    CheckReload();
    gpu::Context* c = g_D3DContext;
    if (!m_additive) {
        gpu::BlendDesc d;
        d.enable = true;
        // Source and target colours are simply summed; alpha does not weight the sprite in this
        // state.
        d.src = d.dest = gpu::Blend::One;
        d.srcAlpha = d.destAlpha = gpu::Blend::Zero;
        g_D3DDevice->CreateBlendState(d, &m_additive);
    }
    gpu::TextureView* picture = context->target->hdr.target;
    // No depth view is bound, so the sprites are not hidden by the scene.
    c->SetRenderTargets(1, &picture, nullptr);
    BindScreenPass(gpu::Topology::TriangleStrip);
    gpu::Buffer* quad = g_Device->screenQuad->vertexBuffer;
    const uint32_t stride = 20, offset = 0;
    c->SetVertexBuffers(0, 1, &quad, &stride, &offset);
    gpu::SamplerState* sampler = Sampler(2);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    // Starting at 1 means no blend state is set in the loop until a sprite with another choice
    // comes up.
    int currentBlend = 1;
    // Unset, so that the first sprite binds its picture (or the white one for none).
    gpu::TextureView* bound = nullptr;
    bool anyBound = false;
    for (ShaderItem* it = queued.head; it; it = it->next) {
        auto* item = static_cast<SpriteUIItem*>(it);
        if (item->blendChoice != currentBlend) {
            currentBlend = item->blendChoice;
            c->SetBlendState(currentBlend == 2 ? m_additive : blendState);
        }
        // Copies 64 + 3 x 16 = 112 bytes starting at the transform. The four arrays must therefore
        // stay adjacent and in this order, with the texture reference after them.
        UploadConstants(item->parms.transform, SpriteUIParms::kConstantBytes);
        const Texture* texture = item->parms.GetTexture();
        // A sprite without picture (or one not on the GPU) draws its colour alone.
        gpu::TextureView* view = texture && texture->view ? texture->view : g_Device->neutralTextures[0];
        if (!anyBound || view != bound) {
            c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &view);
            bound = view;
            anyBound = true;
        }
        // Four vertices as a strip are the two triangles of the quad.
        c->Draw(4, 0);
    }
    // Releases the inputs and the target, so that a later pass can read the picture or draw into a
    // texture sampled here.
    gpu::TextureView* none[2] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 2, none);
    c->SetRenderTargets(0, nullptr, nullptr);
}
