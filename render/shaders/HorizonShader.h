#pragma once

// The distant ground: a strip of the terrain's picture standing at the far plane around the
// horizon, fading into the sky above it, over the sky only (stencil 0).
#include "render/shaders/ScreenPassShader.h"

struct HorizonParms
{
    float matrix[16]; // strip to clip space, transposed
    float snowLevel;  // 0..1: how white the distant ground is
    float unused[3];
};
static_assert(sizeof(HorizonParms) == 80);

class RenderContext;

class HorizonShader final : public ScreenPassShader
{
public:
    explicit HorizonShader(const ShaderSlot& row) : ScreenPassShader(row) { m_quadLayout = true; }
    ~HorizonShader() override;
    void Draw() override;
    bool IsInPass() const override;

    // The record of a view: the strip's matrix and the design's snow level.
    static HorizonParms ParmsFor(const RenderContext& context, bool addSnow, int snowLevel);

private:
    gpu::TextureView* m_ground = nullptr;
    bool m_triedGround = false;
};
