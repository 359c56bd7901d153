#pragma once

// The skyline: a ring of picture panels far around the camera, over the sky only (stencil 0),
// built by the design's sky from its settings and rebuilt when they change.
#include "render/shaders/ScreenPassShader.h"

struct SkylineParms
{
    float world[16]; // transposed
    float night;     // 1 when the skyline has a night look
    float height;    // of the panels, inches
    float snowLevel; // 0..1
    float unused;
};
static_assert(sizeof(SkylineParms) == 80);

class RenderContext;
class Sky;

class SkylineShader final : public ScreenPassShader
{
public:
    using ScreenPassShader::ScreenPassShader;
    void Draw() override;
    bool IsInPass() const override;
    // "POSITION" three floats, "COLOR" 8-bit RGBA, "UV" two floats.
    int GetInputLayout(gpu::InputElement* elements) const override;

    // The ring follows the camera across the ground and stands 120 below its zero height.
    static SkylineParms ParmsFor(const RenderContext& context, const Sky& sky, bool addSnow, int snowLevel);
};
