#pragma once

// Turns the four sun shadow cascades into the sun's shadow term of every drawn pixel, in the red
// channel of the sun shadow-mask target; the sun light pass calls it.
#include "render/shaders/ScreenPassShader.h"
#include "render/shaders/SunShadowParms.h"

class SunShadowShader final : public ScreenPassShader
{
public:
    using ScreenPassShader::ScreenPassShader;
    void Draw() override {}
    void ApplyShadowPass();

    SunShadowParms parms = {};
    Mat4 cascades[4] = {kIdentityMatrix, kIdentityMatrix, kIdentityMatrix, kIdentityMatrix};
    bool enabled = false; // the cascades have been rendered at least once
    int32_t contextId = 0; // the context they were rendered for
};
