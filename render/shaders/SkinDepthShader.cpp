/*
 * Draws the queued skinned parts with one set of programs and one bone buffer, which is refilled
 * before each item's draw. The streams come from the helper that the colour passes of skin, hair
 * and fur also use, limited here to the mesh vertices and the weights.
 */
#include "render/shaders/SkinDepthShader.h"

#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/shaders/MeshDraw.h"
#include "render/shaders/SkinItem.h"
#include "render/shaders/SkinShaderBase.h"

SkinDepthShader::SkinDepthShader(const ShaderSlot& row)
    : SlotShader(row), boneBuffer(CreateBoneBuffer()), m_zeroStream(CreateZeroStream())
{
}

SkinDepthShader::~SkinDepthShader()
{
    gpu::SafeRelease(boneBuffer);
    gpu::SafeRelease(m_zeroStream);
}

ShaderItem* SkinDepthShader::CreateItem()
{
    return new SkinItem();
}

int SkinDepthShader::GetInputLayout(gpu::InputElement* elements) const
{
    return SkinInputLayout(elements, false);
}

void SkinDepthShader::Draw()
{
    drawCalls = 0;
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    gpu::Context* c = g_D3DContext;
    BindMeshPrograms(*this, 1);
    // No item is expected to carry -1, so the first one sets the state and later ones only when
    // their cull mode differs.
    int cull = -1;
    for (ShaderItem* it = queued.head; it; it = it->next) {
        auto* item = static_cast<SkinItem*>(it);
        if (item->cullMode != cull) {
            cull = item->cullMode;
            c->SetRasterizerState(g_Device->GetDepthRasterState(cull));
        }
        if (boneBuffer)
            c->UpdateBuffer(boneBuffer, item->bones, 0, sizeof item->bones);
        c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &boneBuffer);
        // An item without geometry gives 0 and is neither drawn nor counted.
        if (const uint32_t indices = BindSkinStreams(*item, 2, m_zeroStream)) {
            c->DrawIndexed(indices, 0, 0);
            ++drawCalls;
        }
    }
}
