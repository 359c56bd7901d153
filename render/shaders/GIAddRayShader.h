#pragma once

// Adds one traced direction's light into the accumulation target for every pixel of the view:
// the view's normals and depth, the direction's back image and lists in, one full-screen
// triangle with additive blending.
#include "render/GI.h"
#include "render/shaders/SlotShader.h"

class GIAddRayShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;
    void Draw() override;
    // The block of the direction the GI object traces now.
    static GIAddRayParms ParmsOf(const GI& gi);

    GIAddRayParms parms = {};
};
