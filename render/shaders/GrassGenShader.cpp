/*
 * Fills the grass map's two blade buffers by drawing one quad with no render target, clipped to
 * the wanted map texels, while the pixel program writes through four unordered access slots. Load
 * builds a second program pair with kParallels defined, and Generate chooses between the pairs on
 * each call. Generate works on GrassMap::Current and starts both buffers and both counts from
 * zero, so a call replaces the blades of the one before.
 */
#include "render/shaders/GrassGenShader.h"

#include "core/CheckDx.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuRasterizerState.h"
#include "platform/gpu/GpuShader.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/GrassMap.h"

#include <cstring>

GrassGenShader::~GrassGenShader()
{
    gpu::SafeRelease(parallelsVertexProgram);
    gpu::SafeRelease(parallelsPixelProgram);
    gpu::SafeRelease(m_scissor);
}

void GrassGenShader::Load()
{
    SlotShader::Load();
    // Released ahead of the device test: if that test fails, both pointers stay null and Generate
    // uses the base pair.
    gpu::SafeRelease(parallelsVertexProgram);
    gpu::SafeRelease(parallelsPixelProgram);
    if (!g_Device || !g_D3DDevice || g_Device->deviceClass != 2)
        return;
    ShaderDefines definitions(defines.begin(), defines.end());
    definitions.emplace_back(L"kParallels", L"1");
    ShaderIncludes includeFiles;
    for (const std::wstring& include : includes)
        includeFiles.push_back(std::string(include.begin(), include.end()));
    parallelsVertexProgram = g_Device->CreateVertexShader(L"grassinst0p", sourcePath, "VS", &definitions,
                                                          &includeFiles, vertexProfile.c_str());
    parallelsPixelProgram = g_Device->CreatePixelShader(L"grassinst1p", sourcePath, "PS", &definitions,
                                                        &includeFiles, pixelProfile.c_str());
    // This state does not depend on the program source, so it is made once and survives reloads.
    if (!m_scissor) {
        gpu::RasterizerDesc raster;
        raster.cull = gpu::CullMode::None;
        raster.scissor = true;
        CheckDx(g_D3DDevice->CreateRasterizerState(raster, &m_scissor), __FILE__, __LINE__);
    }
}

int GrassGenShader::GetInputLayout(gpu::InputElement* elements) const
{
    // Twelve bytes of position and eight of texture coordinate make the stride of 20 that Generate
    // binds.
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    elements[1] = {"TEXCOORD", 0, gpu::Format::R32G32_Float, 0, 12};
    return 2;
}

void GrassGenShader::Generate(const Vec3& eye, const Mat4& viewProjection, const Mat4& mapToWorld,
                              const int32_t rect[4], gpu::TextureView* blocker)
{
    GrassMap* map = GrassMap::Current;
    if (!g_Device || !map || !map->stripBlades || !map->quadBlades || !map->grassView)
        return;
    CheckReload();
    gpu::Context* c = g_D3DContext;
    c->ClearBufferUint(map->stripCount, 0);
    c->ClearBufferUint(map->quadCount, 0);
    c->SetInputLayout(inputLayout);
    c->SetTopology(gpu::Topology::TriangleStrip);
    c->SetDepthStencilState(depthStencilState, 0);
    c->SetBlendState(blendState);
    // The rectangle set next only clips because this state enables the scissor test.
    c->SetRasterizerState(m_scissor);
    c->SetScissor(rect[0], rect[1], rect[2], rect[3]);
    // Both variant programs must exist; with one missing the base pair runs, so the two kinds are
    // not mixed.
    const bool parallels = g_Device->parallelsGpu && parallelsVertexProgram && parallelsPixelProgram;
    c->SetShader(gpu::ShaderStage::Vertex, parallels ? parallelsVertexProgram : vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, parallels ? parallelsPixelProgram : pixelProgram);
    // The transposing is done on the copies in parms; the caller's matrices stay as they were.
    parms.mapToWorld = mapToWorld;
    Mat4Transpose(parms.mapToWorld);
    parms.viewProjection = viewProjection;
    Mat4Transpose(parms.viewProjection);
    parms.eye[0] = eye.x;
    parms.eye[1] = eye.y;
    parms.eye[2] = eye.z;
    parms.spare = 0;
    UploadConstants(&parms, sizeof parms);
    c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &constantBuffer);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
    gpu::Buffer* quad = g_Device->screenQuad ? g_Device->screenQuad->vertexBuffer : nullptr;
    const uint32_t stride = 20, offset = 0;
    c->SetVertexBuffers(0, 1, &quad, &stride, &offset);
    c->SetRenderTargets(0, nullptr, nullptr);
    gpu::Buffer* views[4] = {map->stripBlades, map->quadBlades, map->stripCount, map->quadCount};
    // Initial counts of zero restart the buffers' hidden append counters, which ClearBufferUint on
    // the separate count buffers does not touch.
    const uint32_t counts[4] = {0, 0, 0, 0};
    c->SetUnorderedAccessBuffers(0, 4, views, counts);
    gpu::TextureView* sources[2] = {map->grassView, blocker};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 2, sources);
    gpu::SamplerState* samplers[2] = {Sampler(5), Sampler(2)};
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 2, samplers);
    c->Draw(4, 0);
    // The blade buffers have to leave the output slots before a later pass can read them as shader
    // resources.
    gpu::TextureView* none[2] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 2, none);
    c->SetUnorderedAccessBuffers(0, 4, nullptr, nullptr);
    // The scissor rectangle outlives this pass in the context, so it is widened to the whole map
    // again.
    const int32_t size = int32_t(GrassMap::kMapSize);
    c->SetScissor(0, 0, size, size);
}
