/*
 * Runs one screen pass from source onto target, checking for a shader reload first.
 */
#include "render/shaders/AddSampleShader.h"

void AddSampleShader::Add(gpu::TextureView* target, gpu::TextureView* source)
{
    CheckReload();
    DrawPass(target, &source, 1, 5);
}
