/*
 * Draws skinned parts in one shared loop: the pass state is set once, then each queued item
 * uploads its constants and bones, binds textures and streams and is drawn through the virtual
 * DrawItem. Hair and fur need a second pass, so their first shader queues a copy of the item to
 * another shader as it is queued itself. Fur also works out at that moment how many shells it gets
 * from the distance to the eye, and both fur passes later draw their share of the layers by that
 * count.
 */
#include "render/shaders/SkinShaderBase.h"

#include "core/CheckDx.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "render/DefaultTextures.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/Texture.h"
#include "render/shaders/FurItem.h"
#include "render/shaders/MeshDraw.h"
#include "render/shaders/MeshShaderBase.h"
#include "render/shaders/SkinItem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr int kFur1Slot = 26, kHair1Slot = 27;
// 120 matrices of 64 bytes make 7,680. BindSkinItem uploads this many bytes from the item's array,
// so the two sizes must change together.
constexpr uint32_t kBonePaletteBytes = SkinItem::kMaxBones * 64;
static_assert(kBonePaletteBytes == 7680);
constexpr uint32_t kSkinVertexStride = 36, kSkinWeightStride = 16, kMorphStride = 12;
// Fur layers: the base surface and at most six shells, of seven steps in all.
constexpr int kFurSteps = 7, kMaxShells = 6;

const MeshRenderGeom* SkinGeomOf(const SkinItem& item)
{
    return item.mesh && item.mesh->data ? item.mesh->data->gpu : nullptr;
}

// A copy of the item from the pool of the shader of the slot, queued there.
void QueueCopyInto(int slot, const SkinItem& item)
{
    Shader* into = g_Device ? g_Device->GetShader(slot) : nullptr;
    if (!into)
        return;
    // An item holds its own queue link and can stand in one queue only, so the second pass needs a
    // copy with separate links.
    auto* copy = static_cast<SkinItem*>(into->TakeItem());
    if (!copy)
        return;
    copy->CopyFrom(item);
    copy->shaderSlot = slot;
    copy->shader = into;
    into->QueueItem(copy);
}
} // namespace

int SkinInputLayout(gpu::InputElement* elements, bool withMorphs)
{
    // Offsets and strides must agree: 16 + 16 + 4 bytes give the 36 of the mesh vertex, 12 + 4 the
    // 16 of the weight stream.
    elements[0] = {"POSITIONU", 0, gpu::Format::R32G32B32A32_Float, 0, 0};
    elements[1] = {"NORMALV", 0, gpu::Format::R32G32B32A32_Float, 0, 16};
    elements[2] = {"TANGENT", 0, gpu::Format::R8G8B8A8_Unorm, 0, 32};
    elements[3] = {"WEIGHTS", 0, gpu::Format::R32G32B32_Float, 1, 0};
    elements[4] = {"BONEINDICES", 0, gpu::Format::R8G8B8A8_Uint, 1, 12};
    if (!withMorphs)
        return 5;
    // The morph deltas share one semantic name and differ by index: delta k comes from stream 2 +
    // k, so the four fill streams 2 to 5.
    for (uint32_t k = 0; k < 4; ++k)
        elements[5 + k] = {"MORPHDELTAS", k, gpu::Format::R32G32B32_Float, 2 + k, 0};
    return 9;
}

uint32_t BindSkinStreams(const SkinItem& item, int streams, gpu::Buffer* zeroStream)
{
    const MeshRenderGeom* geom = SkinGeomOf(item);
    // Checked before anything is bound: a return of 0 leaves the earlier streams in place, and the
    // caller must not draw.
    if (!geom || !geom->vertexBuffer || !geom->indexBuffer || geom->indexCount <= 0)
        return 0;
    // An absent stream reads the same zeros for every vertex (stride 0): no weights move a
    // vertex with bone 0 alone, no morph moves it at all.
    gpu::Buffer* buffers[6] = {geom->vertexBuffer,
                               geom->skinBuffer ? geom->skinBuffer : zeroStream};
    uint32_t strides[6] = {kSkinVertexStride, geom->skinBuffer ? kSkinWeightStride : 0};
    const uint32_t offsets[6] = {};
    for (int k = 0; k < MeshRenderGeom::kMorphStreams; ++k) {
        gpu::Buffer* morph = geom->morphBuffers[k];
        buffers[2 + k] = morph ? morph : zeroStream;
        strides[2 + k] = morph ? kMorphStride : 0;
    }
    gpu::Context* c = g_D3DContext;
    // All six entries are filled, but only the first streams of them are bound. The depth pass
    // asks for 2 and so leaves the morphs out; the clamp keeps the count within the arrays.
    c->SetVertexBuffers(0, uint32_t(std::clamp(streams, 2, 6)), buffers, strides, offsets);
    c->SetIndexBuffer(geom->indexBuffer, gpu::Format::R32_Uint, 0);
    return uint32_t(geom->indexCount);
}

gpu::Buffer* CreateBoneBuffer()
{
    gpu::Buffer* buffer = nullptr;
    if (!g_D3DDevice)
        return nullptr;
    gpu::BufferDesc desc;
    desc.byteWidth = kBonePaletteBytes;
    desc.bindFlags = gpu::kBindConstantBuffer;
    CheckDx(g_D3DDevice->CreateBuffer(desc, nullptr, &buffer), "shader", __LINE__);
    return buffer;
}

gpu::Buffer* CreateZeroStream()
{
    gpu::Buffer* buffer = nullptr;
    if (!g_D3DDevice)
        return nullptr;
    // With stride 0 each vertex reads from the start of this buffer, so it only has to cover the
    // widest element set read from one absent stream: the 16 bytes of weights and bone indices.
    const uint8_t zeros[16] = {};
    gpu::BufferDesc desc;
    desc.byteWidth = sizeof zeros;
    // The contents are never updated, so they are given at creation, as an immutable buffer
    // requires.
    desc.usage = gpu::Usage::Immutable;
    desc.bindFlags = gpu::kBindVertexBuffer;
    CheckDx(g_D3DDevice->CreateBuffer(desc, zeros, &buffer), "shader", __LINE__);
    return buffer;
}

SkinShaderBase::SkinShaderBase(const ShaderSlot& row)
    : SlotShader(row), boneBuffer(CreateBoneBuffer()), m_zeroStream(CreateZeroStream())
{
}

SkinShaderBase::~SkinShaderBase()
{
    gpu::SafeRelease(boneBuffer);
    gpu::SafeRelease(m_zeroStream);
}

ShaderItem* SkinShaderBase::CreateItem()
{
    return new SkinItem();
}

int SkinShaderBase::GetInputLayout(gpu::InputElement* elements) const
{
    return SkinInputLayout(elements, true);
}

void SkinShaderBase::Flush()
{
    current.Reset();
    SlotShader::Flush();
}

void SkinShaderBase::Draw()
{
    drawCalls = 0;
    RenderContext* context = RenderContext::Current();
    if (queued.Empty() || !IsInPass() || !context)
        return;
    CheckReload();
    gpu::Context* c = g_D3DContext;
    BindMeshPrograms(*this, 1);
    gpu::SamplerState* sampler = Sampler(0);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    if (context->target)
        context->target->BindGBuffer();
    // Textures bound by other shaders since the last draw are not recorded here, so the record is
    // emptied; otherwise a matching entry could skip a binding that is needed.
    current.Reset();
    int raster = -1;
    for (ShaderItem* it = queued.head; it; it = it->next) {
        auto* item = static_cast<SkinItem*>(it);
        // The state depends on the item's cull mode and on whether the view is mirrored, and is
        // set only when it differs from the previous item's.
        const int state = MeshRasterState(item->cullMode, context->mirrored);
        if (state != raster) {
            c->SetRasterizerState(g_Device->rasterStates[state]);
            raster = state;
        }
        DrawItem(*item);
    }
    // Four slots are cleared, not three: fur puts its dither texture in slot 3. A texture left
    // bound could not be written as a target by a later pass.
    gpu::TextureView* none[4] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 4, none);
}

uint32_t BindSkinItem(Shader& shader, MeshParms& current, const SkinItem& item, gpu::Buffer* bones,
                      uint32_t textureCount, gpu::Buffer* zeroStream)
{
    gpu::Context* c = g_D3DContext;
    shader.UploadConstants(&item.parameters.block, sizeof item.parameters.block);
    if (bones)
        c->UpdateBuffer(bones, item.bones, 0, kBonePaletteBytes);
    // The order gives the slots: the shader's constants go to vertex slot 1 and the bones to slot
    // 2. The pixel stage gets the constants alone.
    gpu::Buffer* buffers[2] = {shader.constantBuffer, bones};
    c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 2, buffers);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &shader.constantBuffer);
    BindMeshTextures(current, item.parameters, textureCount);
    return BindSkinStreams(item, 6, zeroStream);
}

uint32_t SkinShaderBase::BindItem(SkinItem& item)
{
    return BindSkinItem(*this, current, item, boneBuffer, 3, m_zeroStream);
}

void SkinShaderBase::DrawItem(SkinItem& item)
{
    if (const uint32_t indices = BindItem(item)) {
        g_D3DContext->DrawIndexed(indices, 0, 0);
        ++drawCalls;
    }
}

void SkinShaderBase::DrawFurLayers(SkinItem& item, int first, int last)
{
    // An item with no shells ends here when first is 1, while the base layer, with first 0, is
    // drawn at any count.
    if (item.shellCount < first)
        return;
    const uint32_t indices = BindItem(item);
    if (!indices)
        return;
    gpu::Context* c = g_D3DContext;
    gpu::TextureView* dither = MeshTextureView(DefaultTextures::Get(DefaultTextures::kDither), 0);
    // Slot 3 is the first one past the three textures that BindItem binds.
    c->SetShaderResources(gpu::ShaderStage::Pixel, 3, 1, &dither);
    // The layers change a copy, so the item keeps its own constants for later draws, and the
    // values not set in the loop pass through as the item has them.
    MeshParms::Block layer = item.parameters.block;
    const float fade = item.shellFade;
    // Shells spread out as they become fewer: the spacing is 0.04 at fade 0, 0.14 at fade 0.5 and
    // 0.24 at fade 1.
    const float spacing = (fade * 5 + 1) * 0.04f;
    // Row 3 (the texture transform) carries the material's shell values, y the length, z the
    // value the programs take as they stand.
    const float length = layer.textureTransform[1];
    uint32_t shellValue = layer.textureScalar;
    for (int L = first; L <= last; ++L) {
        const int k = kFurSteps - L;
        // For layer 2 at fade 0.25 the spacing is 0.09, so the offset is 0.18 times the length; k
        // is 5 and the last value is 0.75 * 5 / 7, about 0.54. The base layer has offset 0 and
        // last value 7 / 7 = 1 whatever the fade.
        layer.colour[0] = float(L) * spacing * length;
        // Copied bit for bit: an assignment would convert the integer to a float and change its
        // pattern.
        std::memcpy(&layer.colour[1], &shellValue, sizeof shellValue);
        layer.colour[3] = L > 0 ? (1 - fade) * float(k) / kFurSteps : float(k) / kFurSteps;
        UploadConstants(&layer, sizeof layer);
        c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &constantBuffer);
        c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
        c->DrawIndexed(indices, 0, 0);
        ++drawCalls;
        // Ends after the item's outermost shell, since last is only the upper limit that the pass
        // allows.
        if (L == item.shellCount)
            break;
    }
}

void Hair0Shader::QueueItem(ShaderItem* item)
{
    Shader::QueueItem(item);
    QueueCopyInto(kHair1Slot, *static_cast<SkinItem*>(item));
}

ShaderItem* Fur0Shader::CreateItem()
{
    return new FurItem();
}

void Fur0Shader::ComputeShells(SkinItem& item)
{
    // These values stand on each early return below: the base surface is still drawn and no copy
    // goes to the shell pass.
    item.shellCount = 0;
    item.shellFade = 1;
    const RenderContext* context = RenderContext::Current();
    if (!context || !g_Device || g_Device->deviceClass < 2)
        return;
    const int mode = context->lighting.mode;
    // When none of the purpose bits 0, 1 and 9 is set, lighting modes 0, 1 and 4 draw fur without
    // shells.
    if (!(context->purpose & 0x203u) && (mode == 0 || mode == 1 || mode == 4))
        return;
    // The translation of bone 1, the palette holding the matrices transposed.
    const Mat4& bone = item.bones[1];
    const float dx = bone[3] - context->eye.x, dy = bone[7] - context->eye.y,
                dz = bone[11] - context->eye.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Up to 48 units away the fade is 0, from 120 on it is 1. At 84 it is 36 / 72 = 0.5, and 3.5
    // rounds away from zero to 4 shells; at fade 0 the 7 steps are cut to 6. A distance that is
    // not finite counts as far.
    const float fade = std::isfinite(d) ? std::clamp((d - 48) / 72, 0.0f, 1.0f) : 1.0f;
    item.shellFade = fade;
    item.shellCount = std::min(int(std::lround((1 - fade) * kFurSteps)), kMaxShells);
}

void Fur0Shader::QueueItem(ShaderItem* item)
{
    Shader::QueueItem(item);
    auto* fur = static_cast<SkinItem*>(item);
    // Must precede the copy, which takes the shell count and fade along to the second pass.
    ComputeShells(*fur);
    if (fur->shellCount >= 1)
        QueueCopyInto(kFur1Slot, *fur);
}

void Fur0Shader::DrawItem(SkinItem& item)
{
    DrawFurLayers(item, 0, 0);
}

void Fur1Shader::DrawItem(SkinItem& item)
{
    DrawFurLayers(item, 1, kMaxShells);
}
