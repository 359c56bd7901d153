#pragma once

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

// The view made the current plan view, for the renderer and the outlines' drawing alike.
inline void ActivatePlanView(RenderContext& view)
{
    view.viewKind = 0;
    RenderContext::Activate(&view);
    ShapeViewState::Current().view = &view;
    ShapeViewState::Current().viewKind = 0;
}
