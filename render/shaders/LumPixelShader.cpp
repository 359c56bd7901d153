/*
 * Keeps an adapted luminance in a pair of 1 x 1 textures, one holding the last result while the
 * other is written. Draw combines that last result with the metering pass's average and then swaps
 * the two roles. Metering has to run earlier in the frame, or the adaptation works from an older
 * measurement.
 */
#include "render/shaders/LumPixelShader.h"

#include "core/CheckDx.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/ScopedRenderContext.h"
#include "render/TextureViews.h"
#include "render/shaders/LumSceneShader.h"

namespace {
// The shader in this slot is cast to LumSceneShader without a check, so the slot number must match
// the shader table.
constexpr int kLumSceneSlot = 43;
} // namespace

LumPixelShader::LumPixelShader(const ShaderSlot& row) : ScreenPassShader(row)
{
    if (!g_Device || g_Device->deviceClass < 2)
        return;
    const float start[4] = {kAdaptedLuminanceStart, 0, 0, 0};
    for (int i = 0; i < 2; ++i) {
        CheckDx(CreateTextureWithViews(gpu::Format::R32_Float, 1, 1, &m_textures[i], &m_targets[i], &m_resources[i],
                                       nullptr),
                __FILE__, __LINE__);
        // Both textures start at 0.25, so the first adaptation has a defined previous value to
        // read.
        if (m_targets[i])
            g_D3DContext->ClearRenderTarget(m_targets[i], start);
    }
}

LumPixelShader::~LumPixelShader()
{
    for (int i = 0; i < 2; ++i) {
        gpu::SafeRelease(m_targets[i]);
        gpu::SafeRelease(m_resources[i]);
        gpu::SafeRelease(m_textures[i]);
    }
}

float LumPixelShader::InstantFlag(uint32_t purpose, int32_t renderMode)
{
    // Purpose 1 with mode 0 gives 0 (gradual), purpose 1 with mode 2 gives 1, and any other
    // purpose gives 1 whatever the mode.
    return purpose != 0x1 || renderMode == 2 || renderMode == 3 ? 1.0f : 0.0f;
}

void LumPixelShader::Flush()
{
    m_parms[0] = 9999999.0f;
    Shader::Flush();
}

void LumPixelShader::Draw()
{
    const RenderContext* context = RenderContext::Current();
    // The metering pass's measurement; without it there is nothing to adapt to.
    auto* scene = static_cast<LumSceneShader*>(g_Device->GetShader(kLumSceneSlot));
    gpu::TextureView* measured = scene ? scene->AverageView() : nullptr;
    if (!context || context->viewKind != 2 || !IsInPass() || !m_targets[0] || !measured)
        return;
    CheckReload();
    // A texture cannot be read and rendered to in the same draw, hence the alternation: with
    // m_current 0, texture 0 is read and texture 1 written.
    const int next = 1 - m_current;
    const int32_t one[2] = {1, 1};
    ScopedRenderContext scope(nullptr);
    ScopedRenderContext::AtSize(one, scope);
    m_parms[0] = InstantFlag(context->purpose, context->lighting.mode);
    Bind(false, 5);
    UploadConstants(m_parms, sizeof m_parms);
    gpu::TextureView* sources[2] = {m_resources[m_current], measured};
    DrawBound(m_targets[next], sources, 2, false);
    UnbindTargets();
    // Switched only after the draw, so that CurrentView returns the finished result; an early
    // return above leaves the previous one in place.
    m_current = next;
}
