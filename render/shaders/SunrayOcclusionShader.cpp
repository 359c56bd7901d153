/*
 * Writes the sky mask in one screen pass over linear depth.
 */
#include "render/shaders/SunrayOcclusionShader.h"

void SunrayOcclusionShader::DrawMask(gpu::TextureView* target, gpu::TextureView* linearDepth)
{
    CheckReload();
    DrawPass(target, &linearDepth, 1, -1);
}
