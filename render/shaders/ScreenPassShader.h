#pragma once

// Base of the image passes: shaders without items whose operations are called directly with the
// views to read and the target to write.
#include "render/shaders/SlotShader.h"

#include <cstdint>

class ScreenPassShader : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;

    // Quad passes read the screen quad: "POSITION" and "TEXCOORD".
    int GetInputLayout(gpu::InputElement* elements) const override;

protected:
    // Binds everything a pass needs and draws one full-screen triangle (or, with quad, the
    // screen quad) into target alone, reading sources as pixel resources 0 to count - 1 with
    // pixel sampler 0 = the device's sampler (none when negative); unbinds target and sources.
    void DrawPass(gpu::TextureView* target, gpu::TextureView* const* sources, int count,
                  int sampler, bool quad = false);
    // Binds the programs and states of the pass; DrawPass does it itself.
    void Bind(bool quad, int sampler);
    void DrawBound(gpu::TextureView* target, gpu::TextureView* const* sources, int count,
                   bool quad);
    static void UnbindTargets();
    // For the passes over drawn pixels: programs and states with stencil reference 1, pixel
    // sampler 0 = the device's sampler, target with the depth-stencil view.
    void BindStencilledPass(gpu::TextureView* target, gpu::TextureView* depthStencil, int sampler);
    bool m_quadLayout = false;
};

// The row of a slot, or a fatal error for a slot outside the table.
const ShaderSlot& SlotRow(int slot);
