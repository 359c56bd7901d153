/*
 * Lays one of three drawn styles over a source picture by a screen pass that reads the picture and
 * the style's paper. Apply loads a paper when its style is first used and keeps it until the
 * destructor releases it.
 */
#include "render/shaders/RenderStyleShader.h"

#include "core/Log.h"
#include "core/TextConv.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/DdsPicture.h"
#include "render/Device.h"

#include <algorithm>

RenderStyleShader::~RenderStyleShader()
{
    for (gpu::TextureView*& paper : m_paper)
        gpu::SafeRelease(paper);
}

std::wstring RenderStyleShader::PaperPath(int style)
{
    const wchar_t* name = style == 2 ? L"painting.dds" : style == 3 ? L"watercolor.dds" : L"pencil.dds";
    return std::wstring(L"data\\default\\renderstyle_") + name;
}

void RenderStyleShader::Apply(int style, gpu::TextureView* target, gpu::TextureView* source, float strength)
{
    // The range check also protects the arrays below, which are indexed by the style itself; entry
    // 0 stays unused.
    if (style < 1 || style > 3 || !target || !source)
        return;
    if (!m_triedPaper[style]) {
        // Set before the file is read, so a missing paper is looked for and logged once and not at
        // every call.
        m_triedPaper[style] = true;
        DdsPicture picture;
        // Without its paper a style still draws its edges, on a neutral grey.
        if (!ReadDdsPicture(PaperPath(style), picture)) {
            Log("Cannot read %s", WideToUtf8(PaperPath(style)).c_str());
            picture = {1, 1, 1, {0xFF808080u}};
        }
        m_paper[style] = CreatePictureView(picture, false);
    }
    if (!m_paper[style])
        return;
    CheckReload();
    RenderStyleParms parms = {};
    // Strength is held to 0 to 1: 1.5 acts as 1 and -0.2 as 0.
    parms.strength = std::clamp(strength, 0.0f, 1.0f);
    Bind(false, -1);
    gpu::Context* c = g_D3DContext;
    UploadConstants(&parms, sizeof parms);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
    gpu::SamplerState* samplers[2] = {Sampler(2), Sampler(0)};
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 2, samplers);
    gpu::TextureView* sources[2] = {source, m_paper[style]};
    DrawBound(target, sources, 2, false);
    UnbindTargets();
}
