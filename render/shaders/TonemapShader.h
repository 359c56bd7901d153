#pragma once

// HDR light to display colour: exposure, the adapted luminance and the design's colour settings;
// the result goes back into the light target for the rest of the chain.
#include "render/shaders/ScreenPassShader.h"

#include <cstdint>

struct RenderContext;
struct SettingsValues;

struct TonemapParms
{
    float exposure;    // "CS_Exp" / 10
    float contrast;    // ("CS_Con" + 100) / 200
    float saturation;  // ("CS_Sat" + 100) / 200
    float tone;        // ("CS_Ton" + 100) / 200
    float balance[3];  // ("CS_Cbr/g/b" + 100) / 200
    float whiteBalance; // ("CS_Wba" - 2000) / 9000
    float hourTone;    // the time-of-day preset's value for the hour
    float autoDecrease; // "AutoExpDec" / 10, 0 without automatic exposure
    float autoIncrease; // "AutoExpInc" / 10, 0 without automatic exposure
    // The hour's exposure of the time-of-day presets (the lighting record's first intensity),
    // in the padding after the eleven values.
    float hourExposure;

    // settings null: no automatic exposure.
    void Fill(const RenderContext& context, const SettingsValues* settings);
};
static_assert(sizeof(TonemapParms) == 48);

class TonemapShader final : public ScreenPassShader
{
public:
    explicit TonemapShader(const ShaderSlot& row) : ScreenPassShader(row) { m_quadLayout = true; }
    void Draw() override;
    void Flush() override;

    TonemapParms parms = {};
};
