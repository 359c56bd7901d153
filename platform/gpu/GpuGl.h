#pragma once

// Private to the GPU layer: the GL and EGL headers and the format table.
#include "platform/gpu/GpuTypes.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/glcorearb.h>

namespace gpu {

struct GlFormat
{
    GLenum internal;    // storage
    GLenum format;      // pixel transfer format
    GLenum type;        // pixel transfer type
    bool depth = false;
    bool stencil = false;
    bool compressed = false; // block-compressed: uploaded whole, never read back
};
// False for a format the layer cannot store.
bool GlFormatOf(Format f, GlFormat* out);

void LogLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

GLenum GlCompare(Comparison c);

// The GLSL image format of a format a compute program may write ("rgba16f"); null for none.
const char* ImageFormatName(Format f);
// The GL target a texture of this description was made with.
GLenum GlTextureTarget(const TextureDesc& desc);

} // namespace gpu
