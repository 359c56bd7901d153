/*
 * Puts the weight into the shared record before Step uploads it, replacing the threshold or weight
 * of the pass before.
 */
#include "render/shaders/BloomUpShader.h"

#include "render/shaders/BloomShader.h"

void BloomUpShader::Upsample(gpu::TextureView* dest, gpu::TextureView* source, gpu::Buffer* constants,
                             BloomParms* parms, const int32_t destSize[2], const int32_t sourceSize[2], float weight)
{
    if (!parms)
        return;
    parms->value = weight;
    Step(dest, source, constants, parms, destSize, sourceSize);
}
