#pragma once

// Copies a rectangle of a picture (or all of it) into a rectangle of the current context.
#include "render/shaders/CopyRectParms.h"
#include "render/shaders/ScreenPassShader.h"

class CopyRectShader final : public ScreenPassShader
{
public:
    explicit CopyRectShader(const ShaderSlot& row) : ScreenPassShader(row) { m_quadLayout = true; }
    // Rectangles are left, top, right, bottom in pixels; sourceRect null: the whole source.
    void CopyRect(gpu::TextureView* target, gpu::TextureView* source, const int32_t destRect[4],
                  const int32_t* sourceRect, const int32_t sourceSize[2]);
    CopyRectParms parms;
};
