#pragma once

// The view the tools work in, as the program keeps it between frames: a plan camera straight
// down on a point from a height, over a viewport of its own.
#include "core/Vec3.h"
#include "render/View.h"
#include "render/Viewport.h"

struct ToolsPlanView
{
    ToolsPlanView(const Vec3& at, float height, int width, int heightPixels)
    {
        viewport.Resize(width, heightPixels);
        view.SetViewport(&viewport);
        view.cameras[0].eye = {at.x, height, at.z};
        view.cameras[0].target = {at.x, 0, at.z};
        view.currentView = 0;
        view.UpdateCamera();
    }

    Viewport viewport;
    View view;
};
