#pragma once

// Base of the two steps of the bloom chain: one full-screen draw of the source into the
// destination with the bloom's constant record (1 / source size and the step's weight).
#include "render/shaders/ScreenPassShader.h"

#include <cstdint>

struct BloomParms;

class BloomPassShader : public ScreenPassShader
{
public:
    using ScreenPassShader::ScreenPassShader;

protected:
    void Step(gpu::TextureView* dest, gpu::TextureView* source, gpu::Buffer* constants, BloomParms* parms,
              const int32_t destSize[2], const int32_t sourceSize[2]);
};
