/*
 * Uploads the channel factors, then runs one pass over the target without any source picture.
 */
#include "render/shaders/ClearMaskShader.h"

#include <cstring>

void ClearMaskShader::Clear(gpu::TextureView* target, const float colour[4])
{
    CheckReload();
    std::memcpy(parms.colour, colour, sizeof parms.colour);
    UploadConstants(parms.colour, sizeof parms.colour);
    DrawPass(target, nullptr, 0, -1);
}
