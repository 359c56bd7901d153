#pragma once

// The sky dome of the hour behind everything drawn: only where the stencil is still 0.
#include "render/Sky.h"
#include "render/shaders/ScreenPassShader.h"

struct SkydomeParms
{
    float world[16];
    float currentTexture[16];
    float nextTexture[16];
    float currentColour[3];
    float fraction;
    float nextColour[3];
    float unused;
};
static_assert(sizeof(SkydomeParms) == 224);

class SkydomeShader final : public ScreenPassShader
{
public:
    using ScreenPassShader::ScreenPassShader;
    void Draw() override;

    // The sky of frames without a design (previews, tests): the design's own is Sky::Design().
    Sky sky;
    SkydomeParms parms = {};
};

// The sky the frame draws: the design's, else the dome pass's own.
Sky* FrameSky();
