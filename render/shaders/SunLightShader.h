#pragma once

// The sun, sky and ambient light over the G-buffer into the light target, once per 3D frame;
// pixels where nothing was drawn keep the colour target's copy (the sky).
#include "render/shaders/ScreenPassShader.h"

#include <cstdint>

struct RenderContext;

struct SunlightParms
{
    float jitter[2];         // sub-pixel offset of the accumulation sample
    float giStrength;        // 0 without a global-illumination result
    float probeMips;         // 512
    float ambientFactor;     // ("CS_Amb" + 100) / 100
    float unused[3];

    // From the context's colour settings and the device's jitter.
    void Fill(const RenderContext& context, const float jitterXY[2]);
};
static_assert(sizeof(SunlightParms) == 32);

class SunLightShader final : public ScreenPassShader
{
public:
    using ScreenPassShader::ScreenPassShader;
    void Draw() override;
    bool IsInPass() const override;

    SunlightParms parms = {};
};
