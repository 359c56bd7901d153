/*
 * Appends drawing calls to one list that lasts for the whole run and grows until it is cleared.
 */
#include "render/DrawCallLog.h"

static std::vector<DrawCall>& Calls()
{
    static std::vector<DrawCall> calls;
    return calls;
}

void RecordDrawCall(DrawCall call) { Calls().push_back(std::move(call)); }
const std::vector<DrawCall>& RecordedDrawCalls() { return Calls(); }
void ClearRecordedDrawCalls() { Calls().clear(); }

void DrawLineStripShader(int shaderSlot, const Vec3* points, int count, uint32_t colour)
{
    DrawCall call;
    call.kind = shaderSlot == kLineStripZShaderSlot ? "LineStripZ" : "LineStrip";
    // The points are copied, so the caller's array need not outlive the call.
    call.points.assign(points, points + count);
    call.colour = colour;
    RecordDrawCall(std::move(call));
}
