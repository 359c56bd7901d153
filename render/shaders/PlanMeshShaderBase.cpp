/*
 * Queues and draws the mesh items of the plan's mesh children. QueueItem puts the shader's own
 * blend and depth choices on an item and forwards it to the parent; Begin later binds the program
 * for a run of items and DrawItem draws them one by one. When the edition captures the camera,
 * Fill stores the current view and projection in the item, and DrawItem rebuilds the per-view
 * constants from them for that one draw. Two children override QueueItem to add copies or change
 * the alpha around the shared path.
 */
#include "render/shaders/PlanMeshShaderBase.h"

#include "core/Edition.h"
#include "core/Mat4.h"

#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/shaders/MeshDraw.h"
#include "render/shaders/MeshInstance.h"

#include <cstring>

void PlanMeshItem::CopyFrom(const PlanMeshItem& other)
{
    CopyMeshItem(other);
    std::memcpy(photo, other.photo, sizeof photo);
}

void PlanMeshItem::Fill(int32_t slot, Object* owner_, Model* model_, Part* part_, const ModelMesh* mesh_,
                        float sortKey_, const Mat4& world)
{
    // Kept before the item is queued: some plan shaders queue copies of it at once.
    if (TheEdition().captureCamera) {
        if (const RenderContext* context = RenderContext::Current()) {
            std::memcpy(photo[0], context->view.m, sizeof context->view.m);
            std::memcpy(photo[4], context->projection.m, sizeof context->projection.m);
        }
    }
    MeshItem::Fill(slot, owner_, model_, part_, mesh_, sortKey_, world);
}

namespace {

// m is taken by value, so the in-place transpose leaves the caller's matrix as it was.
void PlanMeshItemPutTransposed(uint8_t* block, int offset, Mat4 m)
{
    Mat4Transpose(m);
    std::memcpy(block + offset, m.m, sizeof m.m);
}

} // namespace

void PlanMeshItem::CapturedViewConstants(const RenderContext& current, uint8_t* block) const
{
    // The whole block is copied first; the five 64-byte matrices then overwrite bytes 0 to 319,
    // and what follows keeps the current context's values.
    std::memcpy(block, current.constants, kRenderConstantsSize);
    Mat4 view, projection;
    std::memcpy(view.m, photo[0], sizeof view.m);
    std::memcpy(projection.m, photo[4], sizeof projection.m);
    // Multiply and invert write into their first argument, so each derived matrix starts as a copy
    // and view and projection stay intact for the writes below.
    Mat4 viewProjection = view;
    Mat4Multiply(viewProjection, projection);
    Mat4 inverseProjection = projection;
    Mat4Invert(inverseProjection);
    Mat4 inverseView = view;
    Mat4Invert(inverseView);
    // The order of the context's own block: view, projection, their product, the inverse
    // projection, the camera's world matrix.
    PlanMeshItemPutTransposed(block, 0, view);
    PlanMeshItemPutTransposed(block, 64, projection);
    PlanMeshItemPutTransposed(block, 128, viewProjection);
    PlanMeshItemPutTransposed(block, 192, inverseProjection);
    PlanMeshItemPutTransposed(block, 256, inverseView);
}

int PlanMeshShaderBase::GetInputLayout(gpu::InputElement* elements) const
{
    return MeshInstanceInputLayout(elements);
}

PlanMeshItem* PlanMeshShaderBase::Copy(const PlanMeshItem& item)
{
    auto* copy = static_cast<PlanMeshItem*>(TakeItem());
    copy->CopyFrom(item);
    return copy;
}

void PlanMeshShaderBase::QueueItem(ShaderItem* item)
{
    // 0 is a real choice, so only a negative mode leaves the item's value alone: a shader made
    // with (0, 0) overrides both.
    if (m_blendMode >= 0)
        item->blendChoice = m_blendMode;
    if (m_depthMode >= 0)
        item->depthStencilChoice = m_depthMode;
    Forward(item);
}

void PlanMeshShaderBase::Begin()
{
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(inputLayout);
    c->SetTopology(gpu::Topology::TriangleList);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    // Registers 0, 1 and 2 take samplers 0, 2 and 1; the last two are swapped.
    gpu::SamplerState* samplers[3] = {Sampler(0), Sampler(2), Sampler(1)};
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 3, samplers);
    // m_current is passed to each DrawMeshInstances call and carries over from item to item, so a
    // new run starts it afresh.
    m_current.Reset();
}

void PlanMeshShaderBase::DrawItem(ShaderItem* item)
{
    const auto& mesh = *static_cast<PlanMeshItem*>(item);
    const RenderContext* current = RenderContext::Current();
    gpu::Context* c = g_D3DContext;
    gpu::Buffer* viewConstants = g_Device ? g_Device->viewConstants : nullptr;
    // Without a captured camera, or without a context and buffer to swap, the item is drawn with
    // the view constants already bound.
    if (!TheEdition().captureCamera || !current || !c || !viewConstants) {
        DrawMeshInstances(*this, m_current, mesh, 3);
        return;
    }
    // Drawn with the camera it was queued under; what is drawn next sees the current context.
    alignas(16) uint8_t block[kRenderConstantsSize];
    mesh.CapturedViewConstants(*current, block);
    const auto bindViewConstants = [&](const uint8_t* constants) {
        c->UpdateBuffer(viewConstants, constants, 0, kRenderConstantsSize);
        c->SetConstantBuffers(gpu::ShaderStage::Vertex, 0, 1, &viewConstants);
        c->SetConstantBuffers(gpu::ShaderStage::Pixel, 0, 1, &viewConstants);
    };
    bindViewConstants(block);
    DrawMeshInstances(*this, m_current, mesh, 3);
    bindViewConstants(current->constants);
}

void PlanZezavLightShader::QueueItem(ShaderItem* item)
{
    auto* light = static_cast<PlanMeshItem*>(item);
    // Queued before it is copied, so the copies take over the blend 6 and depth 0 set by the base
    // call. Copies 0 and 1 multiply again; copy 2 changes to blend 2, plain addition, where a
    // colour of 0.8 becomes 0.08.
    PlanMeshShaderBase::QueueItem(light);
    // Three multiplies in all, then a tenth of the colour added.
    for (int copy = 0; copy < 3; ++copy) {
        PlanMeshItem* more = Copy(*light);
        if (copy == 2) {
            more->blendChoice = 2;
            for (int k = 0; k < 3; ++k)
                more->parameters.block.colour[k] *= 0.1f;
        }
        Forward(more);
    }
}

void PlanAlphaMeshShader::QueueItem(ShaderItem* item)
{
    auto* mesh = static_cast<PlanMeshItem*>(item);
    // Blend choice 5 scales the target by one minus the source alpha, so a source alpha of 0 keeps
    // the target whole and adds the colour to it. A materialScalar of 0.9 clears the alpha, 1.0
    // keeps it.
    if (mesh->parameters.block.materialScalar < 1.0f)
        mesh->parameters.block.colour[3] = 0.0f;
    PlanMeshShaderBase::QueueItem(mesh);
}
