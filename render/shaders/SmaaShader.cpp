/*
 * Smooths edges with three full-screen draws that hand pictures on: edges go into ldrA, blend
 * weights worked out from them into ldrB, and the blended result back into hdr. All three read the
 * copy of the picture in hdr2, since hdr itself is the last target. The edge and weight passes
 * share the stencil buffer, so the middle pass touches only marked pixels. Load makes the programs
 * of the second and third pass on top of what the base class loads, and the constructor makes the
 * lookup tables and stencil states that Draw needs.
 */
#include "render/shaders/SmaaShader.h"

#include "core/CheckDx.h"
#include "core/Log.h"
#include "core/TextConv.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDepthStencilState.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuShader.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/DdsPicture.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/SharpenShader.h"
#include "settings/Settings.h"

namespace {
constexpr int kSmaaCopySlot = 128, kSmaaSharpenSlot = 124;
constexpr int kSmaaLinearClamp = 3, kSmaaPointClamp = 5;

gpu::TextureView* SmaaLoadTable(const wchar_t* path)
{
    DdsPicture picture;
    // A missing table leaves the pass drawing with a neutral one: no blending.
    if (!ReadDdsPicture(path, picture)) {
        Log("Cannot read %s", WideToUtf8(path).c_str());
        picture = {1, 1, 1, {0u}};
    }
    return CreatePictureView(picture, false);
}
} // namespace

const wchar_t SmaaShader::kAreaPath[] = L"data\\default\\smaa_area.dds";
const wchar_t SmaaShader::kSearchPath[] = L"data\\default\\smaa_search.dds";

SmaaShader::SmaaShader(const ShaderSlot& row) : ScreenPassShader(row)
{
    areaTexture = SmaaLoadTable(kAreaPath);
    searchTexture = SmaaLoadTable(kSearchPath);
    using C = gpu::Comparison;
    using Op = gpu::StencilOp;
    if (!g_D3DDevice)
        return;
    // The edge pass marks each pixel it draws with the reference...
    gpu::DepthStencilDesc edge = {false, false, C::Always, true};
    edge.stencilFunc = C::Always;
    // Nothing is read because the test passes whatever was there; a drawn pixel's stencil byte
    // becomes kStencilReference, 5.
    edge.stencilReadMask = 0x00;
    edge.stencilWriteMask = 0xFF;
    edge.stencilPass = Op::Replace;
    CheckDx(g_D3DDevice->CreateDepthStencilState(edge, &depthStencilState), __FILE__, __LINE__);
    // ...and the weight pass runs only there.
    gpu::DepthStencilDesc weight = {false, false, C::Always, true};
    weight.stencilFunc = C::Equal;
    // A pixel passes when its whole stencil byte equals 5, and the write mask of zero keeps the
    // marks as they are.
    weight.stencilReadMask = 0xFF;
    weight.stencilWriteMask = 0x00;
    CheckDx(g_D3DDevice->CreateDepthStencilState(weight, &weightDepthStencil), __FILE__, __LINE__);
}

SmaaShader::~SmaaShader()
{
    for (gpu::Shader** p : {&weightVertexProgram, &weightPixelProgram, &blendVertexProgram, &blendPixelProgram})
        gpu::SafeRelease(*p);
    // depthStencilState is inherited, so it is not released here.
    gpu::SafeRelease(weightDepthStencil);
    gpu::SafeRelease(areaTexture);
    gpu::SafeRelease(searchTexture);
}

bool SmaaShader::IsInPass() const
{
    const RenderContext* c = RenderContext::Current();
    const Settings* settings = Settings::Current();
    // Without settings, anti-aliasing counts as on.
    const bool aa = settings ? settings->AA : true;
    // The view's purpose must share a bit with the fixed mask and also one with purposeMask: a
    // purpose of 0x20 meets the first test, 0x10 does not.
    return c && aa && !g_Device->offlineRender && (c->purpose & 0x223) && (c->purpose & purposeMask);
}

void SmaaShader::Load()
{
    ScreenPassShader::Load();
    // Load can run again, so the previous programs are let go before their pointers are
    // overwritten.
    for (gpu::Shader** p : {&weightVertexProgram, &weightPixelProgram, &blendVertexProgram, &blendPixelProgram})
        gpu::SafeRelease(*p);
    if (sourcePath.empty() || !g_Device)
        return;
    const ShaderDefines definitions(defines.begin(), defines.end());
    ShaderIncludes includeFiles;
    for (const std::wstring& include : includes)
        includeFiles.push_back(WideToUtf8(include));
    const std::wstring name = GetName();
    weightVertexProgram = g_Device->CreateVertexShader(name, sourcePath, "VS1", &definitions, &includeFiles,
                                                       vertexProfile.c_str());
    weightPixelProgram = g_Device->CreatePixelShader(name, sourcePath, "PS1", &definitions, &includeFiles,
                                                     pixelProfile.c_str());
    blendVertexProgram = g_Device->CreateVertexShader(name, sourcePath, "VS2", &definitions, &includeFiles,
                                                      vertexProfile.c_str());
    blendPixelProgram = g_Device->CreatePixelShader(name, sourcePath, "PS2", &definitions, &includeFiles,
                                                    pixelProfile.c_str());
}

void SmaaShader::Draw()
{
    RenderContext* context = RenderContext::Current();
    if (!context || !context->target || !IsInPass())
        return;
    CheckReload();
    RenderTarget* t = context->target;
    gpu::Context* c = g_D3DContext;
    // hdr becomes the target of the blending pass, and a texture cannot be read and written in one
    // draw, so the passes read this copy.
    if (Shader* copy = g_Device->GetShader(kSmaaCopySlot))
        copy->DrawScreenQuad(t->hdr2.target, t->hdr.resource, t->size);
    const float clear[4] = {0, 0, 0, 0};
    // Pixels that the edge and weight passes skip must read as zero: blending samples ldrB over
    // the whole picture, and leftovers would show there.
    c->ClearRenderTarget(t->ldrA.target, clear);
    c->ClearRenderTarget(t->ldrB.target, clear);

    Bind(false, kSmaaLinearClamp);
    gpu::SamplerState* point = Sampler(kSmaaPointClamp);
    c->SetSamplers(gpu::ShaderStage::Pixel, 1, 1, &point);

    // Edges.
    c->SetDepthStencilState(depthStencilState, kStencilReference);
    c->SetRenderTargets(1, &t->ldrA.target, t->depthStencil);
    gpu::TextureView* edgeSources[3] = {t->hdr2.resource, areaTexture, searchTexture};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 3, edgeSources);
    c->Draw(3, 0);

    // Weights, only on the pixels the edge pass marked.
    c->SetRenderTargets(0, nullptr, nullptr);
    c->SetShader(gpu::ShaderStage::Vertex, weightVertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, weightPixelProgram);
    c->SetDepthStencilState(weightDepthStencil, kStencilReference);
    c->SetRenderTargets(1, &t->ldrB.target, t->depthStencil);
    // ldrA can be a source now because the targets were unbound after the edge pass. Slot 4 is
    // empty because ldrB, which the blending pass reads there, is the target here.
    gpu::TextureView* weightSources[5] = {t->hdr2.resource, areaTexture, searchTexture, t->ldrA.resource, nullptr};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 5, weightSources);
    c->Draw(3, 0);

    // Blending over the whole picture: no depth-stencil view, so the stencil has no say.
    c->SetRenderTargets(0, nullptr, nullptr);
    c->SetShader(gpu::ShaderStage::Vertex, blendVertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, blendPixelProgram);
    c->SetRenderTargets(1, &t->hdr.target, nullptr);
    gpu::TextureView* blendSources[5] = {t->hdr2.resource, nullptr, nullptr, nullptr, t->ldrB.resource};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 5, blendSources);
    c->Draw(3, 0);
    gpu::TextureView* none[6] = {};
    // Empties the slots so that hdr2 and ldrB can be targets again; Direct3D does not keep a
    // texture bound both ways.
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 6, none);
    UnbindTargets();

    // Sharpening is handed both views of hdr and hdr2, so it has to follow the unbinding above;
    // with a headset in use it is left out.
    if (!g_Device->headsetInUse)
        if (auto* sharpen = static_cast<SharpenShader*>(g_Device->GetShader(kSmaaSharpenSlot)))
            sharpen->Apply(t->hdr.target, t->hdr.resource, t->hdr2.target, t->hdr2.resource);
}
