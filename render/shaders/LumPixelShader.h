#pragma once

// The adapted luminance: follows the scene's measured luminance over time in on-screen views,
// adopts it at once in offline pictures. Two 1 x 1 textures written in turn.
#include "render/shaders/ScreenPassShader.h"

#include <cstdint>

constexpr float kAdaptedLuminanceStart = 0.25f;

class LumPixelShader final : public ScreenPassShader
{
public:
    explicit LumPixelShader(const ShaderSlot& row);
    ~LumPixelShader() override;
    void Draw() override;
    void Flush() override;

    // 1 when the luminance is taken at once: anything but the on-screen view, movie frames and
    // screenshots.
    static float InstantFlag(uint32_t purpose, int32_t renderMode);
    // The adapted luminance written last; null on a device without the class for it.
    gpu::TextureView* CurrentView() const { return m_resources[m_current]; }

private:
    gpu::Texture2D* m_textures[2] = {};
    gpu::TextureView* m_targets[2] = {};
    gpu::TextureView* m_resources[2] = {};
    int m_current = 0;
    float m_parms[4] = {};
};
