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
    ~SkydomeShader() override;
    void Draw() override;
    // Also the dome model's program ("VSDome") and its vertex layout (the 36-byte mesh vertex).
    void Load() override;

    // The sky of frames without a design (previews, tests): the design's own is Sky::Design().
    Sky sky;
    SkydomeParms parms = {};

private:
    gpu::Shader* m_domeProgram = nullptr;
    gpu::InputLayout* m_domeLayout = nullptr;
};

// The sky the frame draws: the design's, else the dome pass's own.
Sky* FrameSky();
