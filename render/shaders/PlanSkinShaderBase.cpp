/*
 * Draws skinned meshes on the plan and sends hair through two passes. Begin binds the program and
 * DrawItem binds and draws each item, using one bone buffer and one zero stream per shader.
 * PlanHair0Shader queues the item for itself, then a copy through PlanHair1Shader, which makes it
 * blended.
 */
#include "render/shaders/PlanSkinShaderBase.h"

#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/shaders/SkinItem.h"
#include "render/shaders/SkinShaderBase.h"

namespace {
constexpr int kPlanHair1Slot = 95;
// Hair's blended pass: alpha blending (choice 1) over the depth without writing it (choice 1).
constexpr int32_t kHairBlendChoice = 1, kHairDepthChoice = 1;
} // namespace

PlanSkinShaderBase::PlanSkinShaderBase(const ShaderSlot& row)
    : SlotShader(row), boneBuffer(CreateBoneBuffer()), m_zeroStream(CreateZeroStream())
{
}

PlanSkinShaderBase::~PlanSkinShaderBase()
{
    gpu::SafeRelease(boneBuffer);
    gpu::SafeRelease(m_zeroStream);
}

int PlanSkinShaderBase::GetInputLayout(gpu::InputElement* elements) const
{
    return SkinInputLayout(elements, true);
}

ShaderItem* PlanSkinShaderBase::CreateItem()
{
    return new SkinItem();
}

void PlanSkinShaderBase::Begin()
{
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(inputLayout);
    c->SetTopology(gpu::Topology::TriangleList);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    current.Reset();
}

void PlanSkinShaderBase::DrawItem(ShaderItem* item)
{
    // A count of 0 means there is nothing to draw, and the call is skipped.
    if (const uint32_t indices = BindSkinItem(*this, current, *static_cast<SkinItem*>(item),
                                              boneBuffer, 1, m_zeroStream))
        g_D3DContext->DrawIndexed(indices, 0, 0);
}

void PlanHair1Shader::QueueItem(ShaderItem* item)
{
    // Both choices replace those copied from the first pass, and must be set before the item is
    // filed.
    item->blendChoice = kHairBlendChoice;
    item->depthStencilChoice = kHairDepthChoice;
    ChildShader::QueueItem(item);
}

void PlanHair0Shader::QueueItem(ShaderItem* item)
{
    ChildShader::QueueItem(item);
    auto* hair1 =
        g_Device ? dynamic_cast<PlanHair1Shader*>(g_Device->GetShader(kPlanHair1Slot)) : nullptr;
    // Without a device or the second hair shader, the hair keeps its first pass alone.
    if (!hair1)
        return;
    auto* copy = static_cast<SkinItem*>(hair1->TakeItem());
    if (!copy)
        return;
    copy->CopyFrom(*static_cast<SkinItem*>(item));
    // Set after CopyFrom, so that nothing copied can replace it.
    copy->shader = hair1;
    hair1->QueueItem(copy);
}
