/*
 * Loads the numbered pictures in the constructor as one texture array and blends two of them into
 * the hdr2 target on Draw. The parameter block picks the pair from the simulation time and is
 * uploaded only when it differs from the one last sent. Draw leaves its result in lastOutcome,
 * where 0 means that it returned early.
 */
#include "render/shaders/CausticsShader.h"

#include "core/CoreHost.h"
#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/RenderTarget.h"
#include "render/Texture.h"
#include "render/shaders/ClearMaskShader.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr int kClearMaskSlot = 136;
constexpr uint32_t kCausticsFeature = 0x1000;
// More would be a folder of stray files, not an animation.
constexpr int kMostPictures = 100;
} // namespace

std::vector<std::wstring> CausticsShader::FindPictures()
{
    // A gap ends the series: with 00, 01 and 03 present, only the first two are used.
    std::vector<std::wstring> names;
    for (int i = 0; i < kMostPictures; ++i) {
        wchar_t name[96];
        std::swprintf(name, 96, L"%ls%02d%ls", L"data\\effect\\caustics\\caustics", i, L".dds");
        std::string bytes;
        if (!TheCoreHost().ReadDataFile(name, bytes))
            break;
        names.emplace_back(name);
    }
    return names;
}

CausticsShader::CausticsShader(const ShaderSlot& row) : SlotShader(row)
{
    // Without a device or pictures the view stays null, and Draw returns at once.
    if (!g_D3DDevice)
        return;
    const std::vector<std::wstring> names = FindPictures();
    if (names.empty())
        return;
    m_pictures = CreateTextureArray(names);
    if (m_pictures)
        m_count = int(names.size());
}

CausticsShader::~CausticsShader() { gpu::SafeRelease(m_pictures); }

void CausticsShader::Flush()
{
    // The reset block has frames of -1, which Set never produces, so the next Draw uploads again.
    current.Reset();
    SlotShader::Flush();
}

void CausticsShader::Draw()
{
    lastOutcome = 0;
    if (!m_pictures || !IsInPass())
        return;
    RenderContext* context = RenderContext::Current();
    RenderTarget* t = context->target;
    if (!t)
        return;
    gpu::Context* c = g_D3DContext;
    if (!(context->lighting.featureFlags & kCausticsFeature)) {
        // No caustic light: the copy's alpha is cleared so that the pools read none.
        if (auto* clear = static_cast<ClearMaskShader*>(g_Device->GetShader(kClearMaskSlot))) {
            // The clear multiplies by 1 - colour: 0 keeps red, green and blue, 1 takes alpha to 0.
            const float alpha[4] = {0, 0, 0, 1};
            clear->Clear(t->hdr2.target, alpha);
        }
        lastOutcome = 2;
        return;
    }
    CausticsShaderParms next;
    // At 1.3 seconds with 10 pictures, 15.6 frames have passed: pictures 5 and 6, blend 0.6.
    next.Set(TheRenderHost().SimulationTime(), m_count);
    if (std::memcmp(&next.block, &current.block, sizeof next.block) != 0) {
        current.block = next.block;
        UploadConstants(&current.block, sizeof current.block);
    }
    BindScreenPass(gpu::Topology::TriangleList);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
    c->SetRenderTargets(1, &t->hdr2.target, nullptr);
    gpu::TextureView* resources[4] = {m_pictures, t->normals.resource, t->ldrScratch.resource,
                                      t->linearDepth.resource};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 4, resources);
    gpu::SamplerState* samplers[2] = {Sampler(5), Sampler(0)};
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 2, samplers);
    c->Draw(3, 0);
    gpu::TextureView* none[4] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 4, none);
    // The pool programs read hdr2 next, and Direct3D does not allow a texture to be input and
    // target at once.
    c->SetRenderTargets(0, nullptr, nullptr);
    lastOutcome = 1;
}
