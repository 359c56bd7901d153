#pragma once

// Lights the fragments of a ray render where they lie: the sun with its cascaded shadows and
// the sky, written back into the nodes; one full-screen triangle over the ray image, no target.
#include "render/GI.h"
#include "render/shaders/SlotShader.h"
#include "render/shaders/SunShadowParms.h"

class GISunLightShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;
    ~GISunLightShader() override;
    void Load() override;
    void Draw() override;
    // Both records start empty again, then the items go back.
    void Flush() override;
    // The block of the ray render now current, for the direction the GI object traces.
    static GISunLightParms ParmsOf(const GI& gi, const Mat4& rayViewProjection);

    GISunLightParms parms = {};
    SunShadowParms shadowParms = {};

private:
    gpu::Buffer* m_shadowBuffer = nullptr;
};
