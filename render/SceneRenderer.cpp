/*
 * Records drawing requests in order and, when the device and its shaders are there, queues
 * captions, line lists, strips and the plan grid for drawing. The record is added before the
 * device, context and vertex count are tested, so it exists even when nothing can be drawn. Line
 * data goes through the device's transient vertex pool, and the shader is handed the resulting
 * slice. These methods only append to the records, which therefore gather over successive calls.
 */
#include "render/SceneRenderer.h"

#include "core/Vec2.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuResource.h"
#include "render/BufferMgr.h"
#include "render/Device.h"
#include "render/RText.h"
#include "render/RenderContext.h"
#include "render/shaders/LineListShader.h"
#include "render/shaders/LineStripShader.h"
#include "render/shaders/PlanGridShader.h"
#include "render/shaders/PlanShader.h"

namespace {
constexpr int kLineListSlot = 65;

// The bytes into the device's transient vertex buffers; an empty slice without them.
BufferRef TransientVertices(const void* data, uint32_t bytes)
{
    if (!g_Device || !g_Device->vertexPool || !data || bytes == 0)
        return {};
    return g_Device->vertexPool->Append(data, bytes);
}

// The cast gives null for a slot holding another shader type, so callers need a single test for
// that and for a missing device.
template <class T> T* ShaderOfSlot(int slot)
{
    return g_Device && g_D3DDevice ? dynamic_cast<T*>(g_Device->GetShader(slot)) : nullptr;
}
} // namespace

bool SceneRenderer::InFrustum(const Box3& b) const
{
    if (Box3IsEmpty(b))
        return false;
    // The boxes meet when their ranges overlap on all three axes. Touching counts: a box starting
    // at x = 100 passes a frustum ending there.
    return b.minX <= frustum.maxX && frustum.minX <= b.maxX && b.minY <= frustum.maxY &&
           frustum.minY <= b.maxY && b.minZ <= frustum.maxZ && frustum.minZ <= b.maxZ;
}

SceneRenderer::Record& SceneRenderer::Add(Call call)
{
    // The reference points into the vector and is good only until the next Add, which may move the
    // records.
    Record& record = records.emplace_back();
    record.call = call;
    return record;
}

void SceneRenderer::Draw(Call call, const Control* control)
{
    Record& record = Add(call);
    record.control = control;
    // The dimming state is captured now; later changes to the counter don't alter this record.
    record.dimmed = dimming > 0;
    if (call == Call::Grid && viewKind == 0)
        PlanGridShader::QueueGrid();
}

void SceneRenderer::DrawCaption(const std::wstring& text, float x, float y, float height)
{
    Record& r = Add(Call::Caption);
    r.text = text;
    // Left and right are equal because the text's width is not measured for the record.
    r.rect = {x, y, x, y + height};
    const RenderContext* context = RenderContext::Current();
    // Written as a negated comparison so that a NaN height is turned away too.
    if (!context || text.empty() || !(height > 0.0f))
        return;
    // Measured from the bottom of the view when y is below 0.
    const float top = y < 0.0f ? context->Viewport.top + context->Viewport.height + y - height
                               : context->Viewport.top + y;
    // For a viewport 600 tall starting at 0, y = -20 and height 12 give a top of 568.
    RText caption;
    caption.SetText(text, 0, 0, 0, 0xFFFFFFFFu, true);
    caption.Draw(Vec2{context->Viewport.left + x, top}, height, 0.0f, 1.0f, 1.0f, PlanShader::kOverlayKey);
}

void SceneRenderer::DrawLines(const LineVertex* vertices, int count)
{
    Add(Call::Lines).count = count;
    auto* lines = ShaderOfSlot<LineListShader>(kLineListSlot);
    if (!lines || count < 2)
        return;
    BufferRef slice = TransientVertices(vertices, uint32_t(count) * sizeof(LineVertex));
    if (slice.buffer)
        lines->AddLines(slice.buffer, slice.offset, uint32_t(count));
    // The slice's buffer reference is given back once the shader has been handed the slice.
    gpu::SafeRelease(slice.buffer);
}

void SceneRenderer::DrawLineStrip(int shaderSlot, const Vec3* points, int count, uint32_t colour)
{
    Record& record = Add(shaderSlot == kLineStripZShaderSlot ? Call::LineStripZ : Call::LineStrip);
    // The points are copied, so the caller's array need not outlive the call.
    record.points.assign(points, points + count);
    record.count = count;
    record.colour = colour;
    auto* strips = ShaderOfSlot<LineStripShader>(shaderSlot);
    if (!strips || count < 2)
        return;
    BufferRef slice = TransientVertices(points, uint32_t(count) * sizeof(Vec3));
    if (slice.buffer)
        strips->AddStrip(slice.buffer, slice.offset, uint32_t(count), colour);
    gpu::SafeRelease(slice.buffer);
}

void SceneRenderer::DrawClippedPolyline(const Vec3* points, int count, bool closed, int flag,
                                        uint32_t colour, float width, const char* texture)
{
    Record& record = Add(Call::ClippedPolyline);
    record.points.assign(points, points + count);
    record.count = count;
    record.closed = closed;
    record.flag = flag;
    record.colour = colour;
    record.width = width;
    // Only the pointer is kept, so the string must live as long as the record.
    record.texture = texture;
}

void SceneRenderer::DrawRectOutline(const Rect2& rect, bool highlight)
{
    // Tested before Add: an empty rectangle leaves no record.
    if (Rect2IsEmpty(rect))
        return;
    Record& record = Add(Call::RectOutline);
    record.closed = true;
    record.flag = highlight ? 1 : 0;
    record.rect = rect;
}

SceneRenderer& GetSceneRenderer()
{
    static SceneRenderer renderer;
    return renderer;
}
