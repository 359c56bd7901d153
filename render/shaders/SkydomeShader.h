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

    // The design's sky; the scene's own joins here when the dome model loads.
    Sky sky;
    SkydomeParms parms = {};

private:
    // The slots' pictures (0 to 6) and the shared second one (7), loaded on first use.
    gpu::TextureView* Picture(int index);
    gpu::TextureView* m_pictures[8] = {};
    bool m_tried[8] = {};
};
