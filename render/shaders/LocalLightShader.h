#pragma once

// Base of the local light passes: each queued emitter adds its light into the HDR light target
// over the G-buffer, through a volume around the light (the G variants) or one full-screen
// triangle (the Q variants, for lights whose volume reaches the near plane).
#include "render/shaders/SlotShader.h"

#include <cstdint>

class RenderGeom;

class LocalLightShader : public SlotShader<Shader>
{
public:
    LocalLightShader(const ShaderSlot& row, bool quad) : SlotShader(row), m_quad(quad) {}
    // The G variants read the unit volume's 12-byte positions.
    int GetInputLayout(gpu::InputElement* elements) const override;
    bool IsQuad() const { return m_quad; }

protected:
    // Programs, states, the G-buffer at t0 to t4, the HDR light target with the depth-stencil
    // view, s0 = anisotropic clamp and s1 = the shadow comparison sampler, and the volume.
    void BindPass(const RenderGeom* volume);
    // Draws the volume's indices, or three vertices for the Q variants.
    void DrawVolume(const RenderGeom* volume);
    static void UnbindPass(int resources);

    bool m_quad;
};
