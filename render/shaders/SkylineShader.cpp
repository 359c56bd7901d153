/*
 * Draws up to three pieces of skyline geometry around the eye when the design's settings ask for a
 * skyline. Draw takes the same sky as the dome pass, has it rebuilt if its skyline settings
 * changed, and then uploads one constant block that serves all pieces. Only the pictures and
 * buffers change from piece to piece.
 */
#include "render/shaders/SkylineShader.h"

#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTypes.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/Sky.h"
#include "render/Texture.h"
#include "render/shaders/SkydomeShader.h"
#include "settings/Settings.h"

#include <cstring>

bool SkylineShader::IsInPass() const
{
    const RenderContext* c = RenderContext::Current();
    // Stricter than the dome pass, which also accepts view kind -1. The test includes the context
    // itself, so Draw may use its context once this has passed.
    return c && c->viewKind == 2 && (c->purpose & purposeMask);
}

int SkylineShader::GetInputLayout(gpu::InputElement* elements) const
{
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    elements[1] = {"COLOR", 0, gpu::Format::R8G8B8A8_Unorm, 0, 12};
    elements[2] = {"UV", 0, gpu::Format::R32G32_Float, 0, 16};
    return 3;
}

SkylineParms SkylineShader::ParmsFor(const RenderContext& context, const Sky& sky, bool addSnow, int snowLevel)
{
    Mat4 world = kIdentityMatrix;
    // The skyline moves with the eye in x and z and so stays equally far away, but its base keeps
    // the fixed height -120 however high the eye is.
    Mat4Translate(world, context.eye.x, -120, context.eye.z);
    Mat4Transpose(world);
    SkylineParms parms = {};
    std::memcpy(parms.world, world.m, sizeof parms.world);
    parms.night = sky.skylineNight ? 1.0f : 0.0f;
    parms.height = sky.skylineHeight;
    // The setting is a percentage: 50 gives 0.5. With snow off the level is 0 whatever the
    // setting, and Draw takes that as the sign to bind white.
    parms.snowLevel = addSnow ? float(snowLevel) / 100.0f : 0.0f;
    return parms;
}

void SkylineShader::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!IsInPass() || !context->target)
        return;
    CheckReload();
    const SettingsValues& settings = DesignSettings();
    Sky* sky = FrameSky();
    if (!settings.AddSkyline || !sky)
        return;
    // Comes before the sky's values and geometry are read, so that this frame draws the rebuilt
    // skyline.
    if (sky->SkylineSettingsChanged())
        sky->BuildSkyline();
    const SkylineParms parms = ParmsFor(*context, *sky, settings.AddSnow, settings.SnowLevel);

    BindScreenPass(gpu::Topology::TriangleList);
    gpu::Context* c = g_D3DContext;
    context->target->BindGBuffer();
    gpu::SamplerState* samplers[2] = {Sampler(2), Sampler(0)};
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 2, samplers);
    UploadConstants(&parms, sizeof parms);
    auto viewOf = [](const Texture* t) { return t ? t->view : nullptr; };
    gpu::TextureView* white = viewOf(sky->WhiteTexture());
    for (int i = 0; i < 3; ++i) {
        const SkylineRenderGeom* geom = sky->skylineGeom[i];
        // A piece without buffers is skipped alone; the others are still drawn.
        if (!geom || !geom->vertexBuffer || !geom->indexBuffer)
            continue;
        // The first run of the picture, then its panel picture; the winter pictures under snow.
        gpu::TextureView* views[2] = {viewOf(sky->GetSkylineTexture(i == 0 ? 0 : 1)),
                                      parms.snowLevel > 0 ? viewOf(sky->GetSkylineTexture(i == 0 ? 2 : 3)) : white};
        c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 2, views);
        gpu::Buffer* vertices = geom->vertexBuffer;
        // 12 bytes of position, 4 of colour and 8 of texture coordinates, as in GetInputLayout.
        const uint32_t stride = 24, offset = 0;
        c->SetVertexBuffers(0, 1, &vertices, &stride, &offset);
        c->SetIndexBuffer(geom->indexBuffer, gpu::Format::R32_Uint, 0);
        c->DrawIndexed(uint32_t(geom->indexCount), 0, 0);
    }
    gpu::TextureView* none[2] = {};
    c->SetShaderResources(gpu::ShaderStage::Vertex, 0, 2, none);
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 2, none);
    UnbindTargets();
}
