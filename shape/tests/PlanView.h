#pragma once

#include "core/Mat4.h"
#include "core/Rect2.h"
#include "render/RenderContext.h"
#include "shape/ShapeViewState.h"

// A plan view in which the screen position of (x, y, z) is (x / size + 400, z / size + 400):
// `size` inches a pixel over an 800 x 800 viewport, heights ignored.
inline RenderContext OnePixelPlanView(float size = 1.0f)
{
    RenderContext view{};
    Mat4 m{};
    m.m[0] = 1.0f / (400.0f * size);  // x -> clip x
    m.m[9] = -1.0f / (400.0f * size); // z -> clip y
    m.m[14] = 0.5f;
    m.m[15] = 1.0f;
    view.ViewProjection = m;
    view.Viewport = {0, 0, 800, 800};
    return view;
}

// A plan camera straight above the point, `size` inches a pixel over an 800 x 800 viewport, with
// its view and projection (for what is bounded on the screen) and a clip rectangle.
inline RenderContext PlanViewFromAbove(const Vec3& at, float size)
{
    RenderContext view{};
    Mat4LookAt(view.View, {at.x, 1000, at.z}, {at.x, 0, at.z}, {0, 0, 1});
    const float half = 400.0f * size;
    view.Projection = Mat4{};
    view.Projection.m[0] = 1.0f / half;
    view.Projection.m[5] = 1.0f / half;
    view.Projection.m[10] = 1.0f / 115200.0f;
    view.Projection.m[14] = 0.5f;
    view.Projection.m[15] = 1.0f;
    view.ViewProjection = view.View;
    Mat4Multiply(view.ViewProjection, view.Projection);
    view.Viewport = {0, 0, 800, 800};
    view.Clip = {0, 0, 799, 799};
    view.NearDist = -57600.0f;
    return view;
}

// The view made the current plan view, for the renderer and the outlines' drawing alike.
inline void ActivatePlanView(RenderContext& view)
{
    view.viewKind = 0;
    RenderContext::Activate(&view);
    ShapeViewState::Current().view = &view;
    ShapeViewState::Current().viewKind = 0;
}

// Between frames, as a tool meets it: the plan view is the one the tools work in, while the last
// render activated is another (the device's own small perspective one). Both are put back after.
struct ToolsViewBetweenFrames
{
    explicit ToolsViewBetweenFrames(RenderContext& plan)
        : saved(ShapeViewState::Current()), before(RenderContext::Current())
    {
        ActivatePlanView(plan);
        lastRender.viewKind = 2;
        lastRender.Viewport = {0, 0, 8, 8};
        lastRender.Clip = {0, 0, 7, 7};
        lastRender.id = 77;
        RenderContext::Activate(&lastRender);
    }
    ~ToolsViewBetweenFrames()
    {
        RenderContext::Activate(before);
        ShapeViewState::Current() = saved;
    }
    ToolsViewBetweenFrames(const ToolsViewBetweenFrames&) = delete;
    ToolsViewBetweenFrames& operator=(const ToolsViewBetweenFrames&) = delete;

    ShapeViewState saved;
    RenderContext* before;
    RenderContext lastRender;
};

// The object's screen rectangle as a rubber band meets it between frames, in the plan view.
template <class Drawn>
Rect2 ViewRectBetweenFrames(const Drawn& object, RenderContext& plan)
{
    ToolsViewBetweenFrames between(plan);
    return object.GetViewRect();
}
