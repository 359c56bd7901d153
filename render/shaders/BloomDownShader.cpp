/*
 * Hands everything to Step and leaves the record's value as the bright pass set it.
 */
#include "render/shaders/BloomDownShader.h"

void BloomDownShader::Downsample(gpu::TextureView* dest, gpu::TextureView* source, gpu::Buffer* constants,
                                 BloomParms* parms, const int32_t destSize[2], const int32_t sourceSize[2])
{
    Step(dest, source, constants, parms, destSize, sourceSize);
}
