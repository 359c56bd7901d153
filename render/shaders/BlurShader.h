#pragma once

// The separable blur: one class in three slots that differ by their tap count (5, 9, 15).
#include "render/shaders/ScreenPassShader.h"

class BlurShader final : public ScreenPassShader
{
public:
    using ScreenPassShader::ScreenPassShader;
    // Repeat count rounds of a vertical step into B (from the source first, then from A) and a
    // horizontal step into A; the result ends in A.
    void Blur(gpu::TextureView* targetA, gpu::TextureView* viewA, gpu::TextureView* source,
              gpu::TextureView* targetB, gpu::TextureView* viewB, const int32_t size[2],
              int repeatCount);
    // The tap count of the slot.
    int Taps() const;

    // On a software rasteriser the steps run on the processor (BlurRows) when the pictures are
    // 8-bit RGBA textures of the blur's size; off, the program always draws them.
    bool processorOnSoftware = true;
};
