/*
 * Draws queued meshes into the G-buffer, either singly with the plain vertex program or as
 * instances with a second program built from the same source. Load creates that program and its
 * input layout, and Draw passes over instanced items when either is absent. Along the queue, Draw
 * remembers the cull mode and program in use and switches them only on a change. PrepareFrame
 * clears the counters that Draw adds to.
 */
#include "render/shaders/MeshShader.h"

#include "core/CheckDx.h"
#include "core/TextConv.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuInputLayout.h"
#include "platform/gpu/GpuShader.h"
#include "platform/gpu/GpuDevice.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/MeshDraw.h"
#include "render/shaders/MeshInstance.h"
#include "render/shaders/MeshItem.h"

#include <algorithm>
#include <cstring>

MeshShader::~MeshShader()
{
    gpu::SafeRelease(instancedLayout);
    gpu::SafeRelease(instancedProgram);
}

ShaderItem* MeshShader::CreateItem()
{
    return new MeshItem();
}

void MeshShader::Load()
{
    // Released first, so that loading again does not leak the earlier pair.
    gpu::SafeRelease(instancedLayout);
    gpu::SafeRelease(instancedProgram);
    Shader::Load();
    if (!vertexProgram || !g_Device)
        return;
    const ShaderDefines definitions(defines.begin(), defines.end());
    ShaderIncludes includeFiles;
    for (const std::wstring& include : includes)
        includeFiles.push_back(WideToUtf8(include));
    instancedProgram = g_Device->CreateVertexShader(GetName() + L"Instanced", sourcePath, "VSInstanced",
                                                    &definitions, &includeFiles, vertexProfile.c_str());
    gpu::InputElement elements[kMaxInputElements];
    const int count = MeshInstanceInputLayout(elements);
    // The layout is checked against the program's input signature, so the program has to exist
    // first.
    if (instancedProgram)
        CheckDx(g_D3DDevice->CreateInputLayout(elements, uint32_t(count), instancedProgram, &instancedLayout),
                __FILE__, __LINE__);
}

void MeshShader::PrepareFrame()
{
    Shader::PrepareFrame();
    drawCalls = instancesDrawn = 0;
}

void MeshShader::Draw()
{
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    RenderContext* context = RenderContext::Current();
    if (context->target)
        context->target->BindGBuffer();
    gpu::Context* c = g_D3DContext;
    // Every mesh pixel marks the stencil: the lighting passes light it, the sky keeps off it.
    BindMeshPass(*this, 1);
    // No mode equals -1, so the first item that gets this far sets the rasterizer state.
    int cull = -1;
    // False stands for the plain program and layout, with which the pass is taken to start.
    bool instancedBound = false;
    for (ShaderItem* it = queued.head; it; it = it->next) {
        auto* item = static_cast<MeshItem*>(it);
        if (!item->geom || !item->geom->vertexBuffer)
            continue;
        const bool instanced = item->instance.buffer && item->instanceCount > 0;
        // Instanced geometry is always indexed; without the program there is nothing to draw it.
        if (instanced && (!instancedProgram || !instancedLayout || !item->geom->indexBuffer))
            continue;
        // Mode 0 none, 1 back, 2 front; a mirrored view turns faces over.
        int mode = item->cullMode;
        if (context->mirrored && mode != 0)
            mode = 3 - mode;
        if (mode != cull) {
            // Turns the mode into the device's state index. In a mirrored view mode 1 has become 2
            // by now and picks state 2, which culls front faces. The mode indexes the table
            // directly, so it must be 0 to 2.
            static const int kState[3] = {1, 0, 2};
            c->SetRasterizerState(g_Device->rasterStates[kState[mode]]);
            cull = mode;
        }
        // Layout and program change together, since a layout describes the inputs of its own
        // program.
        if (instanced != instancedBound) {
            c->SetInputLayout(instanced ? instancedLayout : inputLayout);
            c->SetShader(gpu::ShaderStage::Vertex, instanced ? instancedProgram : vertexProgram);
            instancedBound = instanced;
        }
        if (!instanced) {
            if (DrawMeshGeometry(*this, *item, 80)) {
                ++drawCalls;
                ++instancesDrawn;
            }
            continue;
        }
        // The world matrices come from the records; the block carries the colour.
        float block[20] = {};
        // The colour takes floats 16 to 19, bytes 64 to 79, behind the room for a 4x4 matrix,
        // which stays zero here.
        std::memcpy(block + 16, item->colour, 16);
        UploadConstants(block, sizeof block);
        gpu::Buffer* buffers[2] = {item->geom->vertexBuffer, item->instance.buffer};
        const uint32_t strides[2] = {kMeshVertexStride, kMeshInstanceStride};
        const uint32_t offsets[2] = {0, item->instance.offset};
        c->SetVertexBuffers(0, 2, buffers, strides, offsets);
        c->SetIndexBuffer(item->geom->indexBuffer, gpu::Format::R32_Uint, 0);
        c->DrawIndexedInstanced(uint32_t(item->geom->indexCount), item->instanceCount, 0, 0, 0);
        ++drawCalls;
        // Five merged meshes add 1 to the draw calls and 5 here.
        instancesDrawn += item->instanceCount;
    }
}
