#include "render/shaders/PlanMeshShaderBase.h"

#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/shaders/MeshDraw.h"
#include "render/shaders/MeshInstance.h"

#include <cstring>

void PlanMeshItem::CopyFrom(const PlanMeshItem& other)
{
    CopyMeshItem(other);
    std::memcpy(photo, other.photo, sizeof photo);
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
    gpu::SamplerState* samplers[3] = {Sampler(0), Sampler(2), Sampler(1)};
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 3, samplers);
    m_current.Reset();
}

void PlanMeshShaderBase::DrawItem(ShaderItem* item)
{
    DrawMeshInstances(*this, m_current, *static_cast<PlanMeshItem*>(item), 3);
}

void PlanZezavLightShader::QueueItem(ShaderItem* item)
{
    auto* light = static_cast<PlanMeshItem*>(item);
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
    if (mesh->parameters.block.materialScalar < 1.0f)
        mesh->parameters.block.colour[3] = 0.0f;
    PlanMeshShaderBase::QueueItem(mesh);
}
