/*
 * Builds one transform that places the quad at destRect and another that picks sourceRect out of
 * the source, then uploads both and draws. Without a current context it does nothing.
 */
#include "render/shaders/CopyRectShader.h"

#include "render/RenderContext.h"
#include "render/ScreenRectTransform.h"

#include <cstring>

void CopyRectShader::CopyRect(gpu::TextureView* target, gpu::TextureView* source,
                              const int32_t destRect[4], const int32_t* sourceRect,
                              const int32_t sourceSize[2])
{
    CheckReload();
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    Mat4 screen = MakeScreenRectTransform(destRect, context->viewport);
    const int32_t whole[4] = {0, 0, sourceSize[0], sourceSize[1]};
    const int32_t* r = sourceRect ? sourceRect : whole;
    // A size of zero or less divides by 1 instead.
    const float width = sourceSize[0] > 0 ? float(sourceSize[0]) : 1,
                height = sourceSize[1] > 0 ? float(sourceSize[1]) : 1;
    Mat4 texture = kIdentityMatrix;
    // For 50, 0, 150, 100 in a 200 x 100 source, the scale is 0.5 by 1 and the offset 0.25, 0.
    Mat4Scale(texture, float(r[2] - r[0]) / width, float(r[3] - r[1]) / height, 1);
    Mat4Translate(texture, float(r[0]) / width, float(r[1]) / height, 0);
    Mat4Transpose(screen);
    Mat4Transpose(texture);
    std::memcpy(parms.screenTransform, screen.m, sizeof screen.m);
    std::memcpy(parms.textureTransform, texture.m, sizeof texture.m);
    float block[32];
    std::memcpy(block, parms.screenTransform, 64);
    std::memcpy(block + 16, parms.textureTransform, 64);
    UploadConstants(block, sizeof block);
    DrawPass(target, &source, 1, 2, true);
}
