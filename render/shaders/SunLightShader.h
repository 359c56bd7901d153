#pragma once

// The sun, sky and ambient light over the G-buffer into the light target, once per 3D frame;
// pixels where nothing was drawn keep the colour target's copy (the sky).
#include "render/shaders/ScreenPassShader.h"

#include <cstdint>

struct RenderContext;
class GI;

struct SunlightParms
{
    float jitter[2];         // sub-pixel offset of the accumulation sample
    float giStrength;        // 0 without a global-illumination result
    float probeMips;         // 512
    float ambientFactor;     // ("CS_Amb" + 100) / 100
    float unused[3];

    // From the context's colour settings, the device's jitter and the global illumination
    // (its weight only where a result exists, the view is interactive or offline (purpose bit
    // 0x1 or 0x2) and its feature bit 0x80 is on).
    void Fill(const RenderContext& context, const float jitterXY[2], const GI* gi = nullptr);
};
static_assert(sizeof(SunlightParms) == 32);

class SunLightShader final : public ScreenPassShader
{
public:
    using ScreenPassShader::ScreenPassShader;
    void Draw() override;
    bool IsInPass() const override;

    SunlightParms parms = {};

    // The inputs beyond the G-buffer, t6 to t9: the BRDF lookup, the GI result (black without
    // one), the context's environment cube and the sky's irradiance cube; null where missing.
    static void LightInputs(const RenderContext& context, gpu::TextureView* inputs[4]);
};
