#pragma once

#include "core/Rect2.h"
#include "core/Vec3.h"

#include <cstdint>
#include <string>
#include <vector>

// Until the renderer draws them, line drawing calls are recorded here in order, so that the code
// that issues them can be run and checked headless.
struct DrawCall
{
    std::string kind;  // "LineStrip", "LineStripZ", "ClippedPolyline", "RectOutline"
    std::vector<Vec3> points;
    bool closed = false;
    int flag = 0;
    uint32_t colour = 0;
    float width = 0.0f;
    Rect2 rect = kEmptyRect2;
};

void RecordDrawCall(DrawCall call);
const std::vector<DrawCall>& RecordedDrawCalls();
void ClearRecordedDrawCalls();

// The device's line-strip shaders: slot 66 draws at the vertices' heights, slot 63 at a fixed one.
inline constexpr int kLineStripShaderSlot = 66;
inline constexpr int kLineStripZShaderSlot = 63;
void DrawLineStripShader(int shaderSlot, const Vec3* points, int count, uint32_t colour);
