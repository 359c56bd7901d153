#pragma once

// Light shafts from the sun in the daytime: an occlusion mask of the open sky at half size,
// rays marched from it towards the sun, blurred and added to the picture.
#include "render/shaders/ScreenPassShader.h"

class SunrayShader final : public ScreenPassShader
{
public:
    explicit SunrayShader(const ShaderSlot& row) : ScreenPassShader(row) { m_quadLayout = true; }
    ~SunrayShader() override;
    bool IsInPass() const override;
    void Draw() override;
    // True for the hours whose sun is high enough for rays: 7 to 17, both included.
    static bool IsRayHour(float hour);

private:
    // The occlusion and ray passes; the rays land in the first half-size work target.
    void DrawRays();

    gpu::TextureView* m_dither = nullptr;
    bool m_triedDither = false;
};
