#include "render/SceneRenderer.h"

bool SceneRenderer::InFrustum(const Box3& b) const
{
    if (Box3IsEmpty(b))
        return false;
    return b.minX <= frustum.maxX && frustum.minX <= b.maxX && b.minY <= frustum.maxY &&
           frustum.minY <= b.maxY && b.minZ <= frustum.maxZ && frustum.minZ <= b.maxZ;
}

SceneRenderer::Record& SceneRenderer::Add(Call call)
{
    Record& record = records.emplace_back();
    record.call = call;
    return record;
}

void SceneRenderer::Draw(Call call, const Control* control)
{
    Record& record = Add(call);
    record.control = control;
    record.dimmed = dimming > 0;
}

void SceneRenderer::DrawCaption(const std::wstring& text, float x, float y, float height)
{
    Record& r = Add(Call::Caption);
    r.text = text;
    r.rect = {x, y, x, y + height};
}

void SceneRenderer::DrawLines(const LineVertex* /*vertices*/, int count)
{
    Add(Call::Lines).count = count;
}

void SceneRenderer::DrawLineStrip(int shaderSlot, const Vec3* points, int count, uint32_t colour)
{
    Record& record = Add(shaderSlot == kLineStripZShaderSlot ? Call::LineStripZ : Call::LineStrip);
    record.points.assign(points, points + count);
    record.count = count;
    record.colour = colour;
}

void SceneRenderer::DrawClippedPolyline(const Vec3* points, int count, bool closed, int flag,
                                        uint32_t colour, float width)
{
    Record& record = Add(Call::ClippedPolyline);
    record.points.assign(points, points + count);
    record.count = count;
    record.closed = closed;
    record.flag = flag;
    record.colour = colour;
    record.width = width;
}

void SceneRenderer::DrawRectOutline(const Rect2& rect, bool highlight)
{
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
