/*
 * Draws each plant symbol as a quad twice: first its picture into the plan, with the group target
 * bound for reading, then its group value into that target for the symbols after it. AddSymbol
 * fills and queues the items, and AssignGroups has to write their groups before DrawItem uploads
 * them. Begin clears the group target; DrawItem switches targets, blend state and pixel program
 * for the second draw and then restores them for the next symbol.
 */
#include "render/shaders/PlantSymbolShader.h"

#include "core/Mat4.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/Material.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/Texture.h"
#include "render/shaders/PlanShader.h"
#include "render/shaders/PlantSymbolItem.h"
#include "settings/Settings.h"
#include "render/shaders/OverlayPass.h"

#include <cmath>
#include <cstring>

namespace {
constexpr float kSameMassHeight = 48.0f;

// Spreads the number over the four channels, high byte first, each as a fraction of 255. Group 258
// is 0x00000102 and becomes 0, 0, 1/255, 2/255, which an 8-bit channel can hold exactly.
void WriteGroup(PlantSymbolItem& item, uint32_t n)
{
    for (int k = 0; k < 4; ++k)
        item.group[k] = float((n >> (24 - 8 * k)) & 0xFFu) / 255.0f;
}
} // namespace

int PlantSymbolShader::GetInputLayout(gpu::InputElement* elements) const
{
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    elements[1] = {"TEXCOORD", 0, gpu::Format::R32G32_Float, 0, 12};
    return 2;
}

ShaderItem* PlantSymbolShader::CreateItem() { return new PlantSymbolItem(); }

void PlantSymbolShader::Load()
{
    // The table compiles the second pixel program beside the pair.
    SlotShader::Load();
    // A repeated Load keeps the texture it already has, so the use count rises once.
    if (!m_blendTexture && g_Device)
    {
        // Held by a use count for the rest of the run, as the interface markers are.
        m_blendTexture = LoadMaterialTexture(L"data\\ui\\plantmass_blend.dds", 0);
        if (m_blendTexture)
            ++m_blendTexture->useCount;
    }
}

void PlantSymbolShader::AddSymbol(const float userValue[4], Texture* texture, const float colour[4],
                                  const Mat4& placement, float height, float sortKey)
{
    auto* item = static_cast<PlantSymbolItem*>(TakeItem());
    item->Renew(1, 1, sortKey);
    item->texture.Reset(texture);
    std::memcpy(item->userValue, userValue, sizeof item->userValue);
    item->height = height;
    // The copy is transposed for the program; the caller's placement stays as it was.
    Mat4 t = placement;
    Mat4Transpose(t);
    std::memcpy(item->transform, t.m, sizeof item->transform);
    // Display values become linear light by the power 2.2, so 0.5 turns into about 0.218. Negative
    // input is raised to 0 first, because a negative base with a fractional power gives NaN.
    for (int k = 0; k < 3; ++k)
        item->colour[k] = std::pow(std::max(colour[k], 0.0f), 2.2f);
    item->colour[3] = colour[3];
    item->dimmed = g_Device && g_Device->reducedDrawDepth > 0 ? 16.0f / 255.0f : 0.0f;
    QueueItem(item);
}

void PlantSymbolShader::AssignGroups(ShaderItem* first, int rule)
{
    if (rule < 0 || rule > 3)
        rule = 3;
    uint32_t next = 0;
    float runHeight = 0;
    for (ShaderItem* it = first; it; it = it->next) {
        auto* item = dynamic_cast<PlantSymbolItem*>(it);
        if (!item)
            continue;
        switch (rule) {
        case 0:
            WriteGroup(*item, ++next);
            break;
        case 1:
            item->group[0] = item->group[1] = item->group[2] = 0;
            item->group[3] = 1;
            break;
        case 2:
            // Heights are compared with the first of the run, not with the neighbour before. For
            // 100, 140, 150 the second stays in group 1 (40 above), while the third is 50 above
            // and opens group 2 with 150 as its new base.
            if (next == 0 || !(item->height - runHeight <= kSameMassHeight)) {
                ++next;
                runHeight = item->height;
            }
            WriteGroup(*item, next);
            break;
        default: {
            const auto* texture = static_cast<const Texture*>(item->texture.Get());
            // A symbol without a picture gets group 0, the value the group target is cleared to.
            WriteGroup(*item, texture ? texture->id : 0u);
            break;
        }
        }
    }
}

void PlantSymbolShader::Begin()
{
    gpu::Context* c = g_D3DContext;
    BindQuadProgram(*this, gpu::Topology::TriangleStrip);
    gpu::TextureView* blend = m_blendTexture && m_blendTexture->view ? m_blendTexture->view : nullptr;
    c->SetShaderResources(gpu::ShaderStage::Pixel, 2, 1, &blend);
    const RenderContext* context = RenderContext::Current();
    if (context && context->target && context->target->gbufferA.target) {
        // Groups left by an earlier use of this target would otherwise be read as neighbours of
        // the new symbols.
        const float none[4] = {0, 0, 0, 0};
        c->ClearRenderTarget(context->target->gbufferA.target, none);
    }
}

void PlantSymbolShader::DrawItem(ShaderItem* it)
{
    auto* item = static_cast<PlantSymbolItem*>(it);
    const RenderContext* context = RenderContext::Current();
    if (!context || !context->target)
        return;
    RenderTarget& set = *context->target;
    gpu::Context* c = g_D3DContext;
    // The upload starts at transform and runs on through the fields after it: 64 bytes of matrix,
    // 16 of colour, 16 of group, 4 of dimmed and 12 of padding make 112. These fields must stay
    // adjacent and in this order.
    UploadConstants(item->transform, PlantSymbolItem::kConstantBytes);
    c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &constantBuffer);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
    const auto* texture = static_cast<const Texture*>(item->texture.Get());
    gpu::TextureView* views[2] = {texture && texture->view ? texture->view : g_Device->neutralTextures[0],
                                  set.gbufferA.resource};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 2, views);
    c->Draw(4, 0);
    // The group pass writes this symbol's group where it covers.
    gpu::TextureView* none = nullptr;
    // The group target was an input of the first draw and is the output of the next; Direct3D does
    // not let one texture be both at once, so the input slot is emptied first.
    c->SetShaderResources(gpu::ShaderStage::Pixel, 1, 1, &none);
    gpu::TextureView* groups = set.gbufferA.target;
    c->SetRenderTargets(1, &groups, set.depthStencil);
    c->SetShader(gpu::ShaderStage::Pixel, secondPixelProgram);
    c->SetBlendState(blendState);
    c->Draw(4, 0);
    // Back to the parent's output and its blend state of every symbol (blend choice 1).
    if (context->purpose == 0x8000) {
        gpu::TextureView* light = set.hdr.target;
        c->SetRenderTargets(1, &light, nullptr);
    } else {
        gpu::TextureView* colour = set.colour.target;
        c->SetRenderTargets(1, &colour, set.depthStencil);
    }
    if (const auto* plan = dynamic_cast<const PlanShader*>(parent))
        c->SetBlendState(plan->BlendSlot(1));
    // The first draw of the next symbol uses whichever pixel program is bound, so the main one has
    // to be back by then.
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
}
