/*
 * Draws the queued facade items into the G-buffer one by one. Draw sets up what the whole queue
 * shares (programs, targets, sampler) and changes the rasterizer state as cull modes change.
 * DrawItem then uploads an item's material block and matrices, binds its cube and issues the
 * indexed draw. The remembered cube carries over from item to item within one Draw and is let go
 * before and after the queue.
 */
#include "render/shaders/FacadeShader.h"

#include "core/CheckDx.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/FacadeItem.h"
#include "render/shaders/MeshDraw.h"
#include "render/shaders/MeshShaderBase.h"

FacadeShader::~FacadeShader()
{
    gpu::SafeRelease(m_matrices);
    gpu::SafeRelease(m_boundCube);
}

ShaderItem* FacadeShader::CreateItem() { return new FacadeItem(); }

int FacadeShader::GetInputLayout(gpu::InputElement* elements) const
{
    using gpu::Format;
    elements[0] = {"POSITIONU", 0, Format::R32G32B32A32_Float, 0, 0};
    elements[1] = {"NORMALV", 0, Format::R32G32B32A32_Float, 0, 16};
    elements[2] = {"TANGENT", 0, Format::R8G8B8A8_Unorm, 0, 32};
    return 3;
}

void FacadeShader::Flush()
{
    cache.Reset();
    gpu::SafeRelease(m_boundCube);
    SlotShader::Flush();
}

void FacadeShader::Draw()
{
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    RenderContext* context = RenderContext::Current();
    gpu::Context* c = g_D3DContext;
    if (!context || !c)
        return;
    // Made once, on the first draw that finds a device: two transposed 4x4 float matrices of 64
    // bytes each.
    if (!m_matrices && g_D3DDevice) {
        gpu::BufferDesc desc;
        desc.byteWidth = 128;
        desc.bindFlags = gpu::kBindConstantBuffer;
        CheckDx(g_D3DDevice->CreateBuffer(desc, nullptr, &m_matrices), __FILE__, __LINE__);
    }
    drawCalls = cubeBinds = 0;
    rasterStates.clear();
    BindMeshPrograms(*this, 1);
    if (context->target)
        context->target->BindGBuffer();
    cache.Reset();
    gpu::SafeRelease(m_boundCube);
    gpu::SamplerState* linearWrap = Sampler(1);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &linearWrap);
    int raster = -1, cull = -1;
    for (ShaderItem* it = queued.head; it; it = it->next) {
        auto* item = static_cast<FacadeItem*>(it);
        // The raster < 0 test makes the first item set a state whatever its cull mode, even one
        // equal to the starting -1.
        if (item->cullMode != cull || raster < 0) {
            cull = item->cullMode;
            raster = MeshRasterState(cull, context->mirrored);
            c->SetRasterizerState(g_Device->rasterStates[raster]);
        }
        rasterStates.push_back(raster);
        DrawItem(*item);
    }
    gpu::TextureView* none[4] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 4, none);
    gpu::SafeRelease(m_boundCube);
}

void FacadeShader::DrawItem(FacadeItem& item)
{
    gpu::Context* c = g_D3DContext;
    cache.block = item.parameters.block;
    UploadConstants(&cache.block, sizeof cache.block);
    gpu::Buffer* material = constantBuffer;
    c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &material);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &material);
    if (m_matrices) {
        c->UpdateBuffer(m_matrices, item.matrices, 0, sizeof item.matrices);
        c->SetConstantBuffers(gpu::ShaderStage::Vertex, 2, 1, &m_matrices);
        c->SetConstantBuffers(gpu::ShaderStage::Pixel, 2, 1, &m_matrices);
    }
    // The count test makes the first item of a Draw bind even a null cube, which would otherwise
    // equal the empty m_boundCube. Cubes A, A, B give two binds.
    if (item.cube != m_boundCube || cubeBinds == 0) {
        c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &item.cube);
        // The shader holds its own reference, so the remembered pointer cannot come to mean a new
        // view at a freed address.
        if (item.cube)
            item.cube->AddRef();
        gpu::SafeRelease(m_boundCube);
        m_boundCube = item.cube;
        ++cubeBinds;
    }
    const RenderGeom* geom = item.geom;
    // An item without geometry has already counted its cube bind and raster state, but adds no
    // draw call.
    if (!geom || !geom->vertexBuffer || !geom->indexBuffer || geom->indexCount <= 0)
        return;
    // Must match GetInputLayout: 16 bytes of position, 16 of normal and 4 of tangent.
    const uint32_t stride = 36, offset = 0;
    c->SetVertexBuffers(0, 1, &geom->vertexBuffer, &stride, &offset);
    c->SetIndexBuffer(geom->indexBuffer, gpu::Format::R32_Uint, 0);
    c->DrawIndexed(uint32_t(geom->indexCount), 0, 0);
    ++drawCalls;
}
