/*
 * Turns blade counts that exist only on the graphics card into indirect draw arguments, then draws
 * both blade kinds into the G-buffer. PrepareFrame updates the grass map and dispatches one
 * counting program per kind, which writes that kind's argument buffer; Draw then consumes the
 * buffers, so it depends on PrepareFrame having run first. In the paired arrays index 0 is the
 * strip kind and index 1 the quad kind. A kind that lacks a program or buffer is skipped without
 * stopping the other.
 */
#include "render/shaders/GrassInstShader.h"

#include "core/CheckDx.h"
#include "core/TextConv.h"
#include "objects/DesignHost.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDepthStencilState.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuRasterizerState.h"
#include "platform/gpu/GpuShader.h"
#include "render/Device.h"
#include "render/GrassMap.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/Texture.h"

#include <string>

namespace {
const wchar_t* const kInstanceSource = L"data\\shader\\grassinst.s";
const wchar_t* const kCountSource = L"data\\shader\\grasscount.s";
const wchar_t* const kGrassPictures[2] = {L"data\\default\\grass0.dds", L"data\\default\\grass1.dds"};
constexpr uint32_t kGrassPictureFlags = 132;
constexpr uint32_t kGrassPurposes = 0x203;
constexpr uint32_t kGrassFeature = 0x1;

// Resource creation hangs on this test. Where it fails the pointers stay null, and the null tests
// in PrepareFrame and Draw skip the work.
bool Dx11()
{
    return g_Device && g_D3DDevice && g_Device->deviceClass == 2;
}
} // namespace

GrassInstShader::GrassInstShader(const ShaderSlot& row) : SlotShader(row)
{
    if (!Dx11())
        return;
    for (int k = 0; k < 2; ++k) {
        // The buffer is written by a compute program and read by the indirect draw, so it needs
        // both the unordered access and the indirect argument flag.
        gpu::BufferDesc desc;
        desc.byteWidth = kArgumentBytes;
        desc.bindFlags = gpu::kBindUnorderedAccess;
        desc.miscFlags = gpu::kMiscDrawIndirectArgs;
        // Nothing is drawn until the first counting writes real arguments.
        const uint32_t none[5] = {k == 0 ? 18u : 6u, 0, 0, 0, 0};
        // The start values give 18 indices for a strip blade, which is six triangles of the list,
        // and 6 for a quad, which is two. The second word, the instance count, is zero.
        CheckDx(g_D3DDevice->CreateBuffer(desc, none, &arguments[k]), "shader", __LINE__);
        Texture* picture = TheDesignHost().LoadTexture(kGrassPictures[k], kGrassPictureFlags);
        grassTextures[k].Reset(picture);
    }
}

GrassInstShader::~GrassInstShader()
{
    for (int k = 0; k < 2; ++k) {
        gpu::SafeRelease(arguments[k]);
        gpu::SafeRelease(kindVertex[k]);
        gpu::SafeRelease(kindPixel[k]);
        gpu::SafeRelease(countProgram[k]);
        gpu::SafeRelease(countParallels[k]);
    }
    gpu::SafeRelease(m_depth);
    gpu::SafeRelease(m_twoSided);
}

void GrassInstShader::Load()
{
    SlotShader::Load();
    if (!Dx11())
        return;
    ShaderDefines definitions(defines.begin(), defines.end());
    // Only the counting programs get this variant; the vertex and pixel programs are shared by
    // both cases.
    ShaderDefines parallels = definitions;
    parallels.emplace_back(L"kParallels", L"1");
    ShaderIncludes includeFiles;
    for (const std::wstring& include : includes)
        includeFiles.push_back(WideToUtf8(include));
    for (int k = 0; k < 2; ++k) {
        const std::string vs = "VS" + std::to_string(k), ps = "PS" + std::to_string(k), cs = "CS" + std::to_string(k);
        // Old programs go first, so a reload neither leaks them nor keeps one whose replacement
        // could not be made.
        gpu::SafeRelease(kindVertex[k]);
        gpu::SafeRelease(kindPixel[k]);
        gpu::SafeRelease(countProgram[k]);
        gpu::SafeRelease(countParallels[k]);
        const std::wstring name = L"grassinst" + std::to_wstring(k);
        kindVertex[k] = g_Device->CreateVertexShader(name, kInstanceSource, vs.c_str(), &definitions, &includeFiles,
                                                     vertexProfile.c_str());
        kindPixel[k] = g_Device->CreatePixelShader(name, kInstanceSource, ps.c_str(), &definitions, &includeFiles,
                                                   pixelProfile.c_str());
        // Without compute support both counting programs stay null, PrepareFrame dispatches
        // nothing, and the argument buffers keep their zero instance count.
        if (g_Device->computeShaders) {
            countProgram[k] = g_Device->CreateComputeShader(L"grasscount", kCountSource, cs.c_str(), &definitions,
                                                            &includeFiles, computeProfile.c_str());
            countParallels[k] = g_Device->CreateComputeShader(L"grasscountp", kCountSource, cs.c_str(), &parallels,
                                                              &includeFiles, computeProfile.c_str());
        }
    }
    // The table's generic compute program is the first kind's counting.
    gpu::SafeRelease(computeProgram);
    // Two members now point to the same program and each is released on its own, hence the extra
    // reference.
    computeProgram = countProgram[0];
    if (computeProgram)
        computeProgram->AddRef();
    // Both sources are compiled here by fixed path, so they are entered as dependencies with their
    // file times. The search keeps a repeated Load from entering a path twice.
    for (const wchar_t* source : {kInstanceSource, kCountSource}) {
        bool watched = false;
        for (const auto& d : dependencies)
            watched = watched || d.first == source;
        if (!watched)
            dependencies.emplace_back(source, ShaderFileTime(source));
    }
    if (!m_depth) {
        gpu::DepthStencilDesc depth;
        // Replace writes the reference value given in Draw, 1, wherever a blade passes the depth
        // test. The zero read mask keeps the old stencil value out of the comparison, while the
        // full write mask replaces all eight bits.
        depth.stencilEnable = true;
        depth.stencilReadMask = 0x00;
        depth.stencilWriteMask = 0xFF;
        depth.stencilPass = gpu::StencilOp::Replace;
        CheckDx(g_D3DDevice->CreateDepthStencilState(depth, &m_depth), "shader", __LINE__);
        gpu::RasterizerDesc raster;
        raster.cull = gpu::CullMode::None;
        CheckDx(g_D3DDevice->CreateRasterizerState(raster, &m_twoSided), "shader", __LINE__);
    }
}

bool GrassInstShader::IsInPass() const
{
    // The pointers are tested before the context is read. One matching purpose bit is enough,
    // whereas the view kind must be exactly 2.
    const RenderContext* context = RenderContext::Current();
    return GrassMap::Current && context && context->viewKind == 2 && (context->purpose & kGrassPurposes) != 0 &&
           (context->lighting.featureFlags & kGrassFeature) != 0;
}

void GrassInstShader::PrepareFrame()
{
    SlotShader::PrepareFrame();
    const RenderContext* context = RenderContext::Current();
    // Counting is done for sample 0 only; further samples draw with the arguments already written.
    if (!IsInPass() || !context || context->sampleIndex > 0)
        return;
    // The update comes before the buffer pointers are read below, so the counting sees the map's
    // state after it.
    GrassMap::Current->Update();
    CheckReload();
    GrassMap* map = GrassMap::Current;
    gpu::Context* c = g_D3DContext;
    if (!c || !map->stripBlades)
        return;
    gpu::Buffer* blades[2] = {map->stripBlades, map->quadBlades};
    gpu::Buffer* counts[2] = {map->stripCount, map->quadCount};
    const bool parallels = g_Device->parallelsGpu;
    bool counted = false;
    for (int k = 0; k < 2; ++k) {
        gpu::Shader* program = parallels ? countParallels[k] : countProgram[k];
        if (!program || !arguments[k])
            continue;
        c->SetUnorderedAccessBuffers(0, 1, &arguments[k], nullptr);
        c->SetShader(gpu::ShaderStage::Compute, program);
        // The Parallels variant reads the count from a separate count buffer as a shader resource.
        // Otherwise the append buffer's hidden counter is copied to the start of the constant
        // buffer, which the program reads in slot 1.
        if (parallels) {
            c->SetShaderResourceBuffers(gpu::ShaderStage::Compute, 0, 1, &counts[k]);
        } else {
            c->CopyStructureCount(constantBuffer, 0, blades[k]);
            c->SetConstantBuffers(gpu::ShaderStage::Compute, 1, 1, &constantBuffer);
        }
        c->Dispatch(1, 1, 1);
        counted = true;
    }
    // The argument buffers must leave the unordered access slot before Draw uses them as indirect
    // arguments, and the count buffers must leave the input slot before they are written again.
    c->SetShader(gpu::ShaderStage::Compute, nullptr);
    c->SetUnorderedAccessBuffers(0, 1, nullptr, nullptr);
    c->SetShaderResourceBuffers(gpu::ShaderStage::Compute, 0, 1, nullptr);
    // Goes up by one for a frame, not once per kind.
    if (counted)
        ++countings;
}

void GrassInstShader::Draw()
{
    if (!IsInPass())
        return;
    const RenderContext* context = RenderContext::Current();
    GrassMap* map = GrassMap::Current;
    if (!context || !context->target || !map->stripBlades)
        return;
    gpu::Context* c = g_D3DContext;
    // There is no vertex stream: the vertex program fetches its blade from the buffer bound in its
    // resource slot 0, and only the indices come from a fixed buffer.
    c->SetInputLayout(nullptr);
    c->SetTopology(gpu::Topology::TriangleList);
    // The 1 is the stencil reference that marks grass pixels.
    c->SetDepthStencilState(m_depth, 1);
    c->SetBlendState(blendState);
    c->SetRasterizerState(m_twoSided);
    context->target->BindGBuffer();
    gpu::SamplerState* samplers[2] = {Sampler(2), Sampler(4)};
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 2, samplers);
    c->SetVertexBuffers(0, 1, nullptr, nullptr, nullptr);
    gpu::Buffer* blades[2] = {map->stripBlades, map->quadBlades};
    gpu::Buffer* indices[2] = {map->stripIndices, map->quadIndices};
    for (int k = 0; k < 2; ++k) {
        if (!kindVertex[k] || !kindPixel[k] || !arguments[k] || !indices[k])
            continue;
        c->SetShader(gpu::ShaderStage::Vertex, kindVertex[k]);
        c->SetShader(gpu::ShaderStage::Pixel, kindPixel[k]);
        c->SetShaderResourceBuffers(gpu::ShaderStage::Vertex, 0, 1, &blades[k]);
        const Texture* picture = static_cast<const Texture*>(grassTextures[k].Get());
        // A picture that is absent or has no view is replaced by a neutral texture, so the blades
        // are still drawn.
        gpu::TextureView* view = picture && picture->view ? picture->view : g_Device->neutralTextures[0];
        c->SetShaderResources(gpu::ShaderStage::Pixel, 1, 1, &view);
        c->SetIndexBuffer(indices[k], gpu::Format::R32_Uint, 0);
        c->DrawIndexedInstancedIndirect(arguments[k], 0);
    }
    // Frees the blade buffers from the vertex stage, so the next generation can bind them for
    // writing.
    c->SetShaderResourceBuffers(gpu::ShaderStage::Vertex, 0, 1, nullptr);
    gpu::TextureView* none[4] = {};
    c->SetShaderResources(gpu::ShaderStage::Vertex, 0, 4, none);
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 4, none);
}
