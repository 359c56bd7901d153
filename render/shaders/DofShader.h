#pragma once

// Depth of field: the sharp picture blended with a blurred copy by distance from the focus band.
#include "render/shaders/ScreenPassShader.h"

struct LightingRecord;

struct DofShaderParms
{
    float focusStart; // the context's focus start - h
    float focusRange;
    float h;          // max(focus range / 2, 48): half the band, never narrower than 48 in
    float blurAmount; // "DofBlur" / 100

    static DofShaderParms From(const LightingRecord& lighting);
};
static_assert(sizeof(DofShaderParms) == 16);

class DofShader final : public ScreenPassShader
{
public:
    using ScreenPassShader::ScreenPassShader;
    bool IsInPass() const override;
    void Draw() override;
};
