/*
 * Stores the four channel scales in parms, uploads them and draws the source into the target.
 */
#include "render/shaders/ResolveShader.h"

#include <cstring>

void ResolveShader::Resolve(gpu::TextureView* target, gpu::TextureView* source,
                            const float scale[4])
{
    CheckReload();
    std::memcpy(parms.scale, scale, sizeof parms.scale);
    UploadConstants(parms.scale, sizeof parms.scale);
    DrawPass(target, &source, 1, 5);
}
