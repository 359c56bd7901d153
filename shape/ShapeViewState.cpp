#include "shape/ShapeViewState.h"

#include "core/GeomTests.h"
#include "core/ScreenScale.h"
#include "core/Vec2.h"
#include "core/Vec3.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/View.h"
#include "shape/ShapeHost.h"

#include <algorithm>
#include <cmath>

ShapeViewState& ShapeViewState::Current()
{
    static ShapeViewState state;
    TheShapeHost().RefreshViewState(state);
    return state;
}

void ShapeViewState::TakeCurrentView()
{
    // Outlines measure in the pixels of the render being drawn or, between frames, of the view
    // the tools work in: the last activated context may then be any render's (a probe, a picture).
    const RenderContext* context = g_Device && g_Device->renderDepth > 0 ? RenderContext::Current() : nullptr;
    if (context) {
        view = context;
        viewKind = context->viewKind;
    } else if (const View* tools = View::Current()) {
        static RenderContext s_pickContext;
        tools->FillPickContext(s_pickContext);
        view = &s_pickContext;
        viewKind = s_pickContext.viewKind;
    } else {
        view = nullptr;
        viewKind = -1;
    }
}

float ShapeViewState::DisplayScale()
{
    return std::max(1.0f, float(ScaleForDpi(96)) / 96.0f);
}

float ShapeViewState::PixelWorldSize(const Vec3& at)
{
    const RenderContext* view = Current().view;
    if (!view)
        return 1.0f;
    Vec2 a, b;
    ProjectPoint(at, a, view->Viewport, view->ViewProjection);
    ProjectPoint(at + Vec3{1.0f, 0.0f, 0.0f}, b, view->Viewport, view->ViewProjection);
    const float pixels = std::hypot(b.x - a.x, b.y - a.y);
    return pixels > 0.0f ? 1.0f / pixels : 1.0f;
}
