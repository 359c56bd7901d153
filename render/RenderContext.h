#pragma once

#include "core/Mat4.h"
#include "core/ViewRect.h"

// The per-render view context: how world space reaches the pixels of the view being drawn.
// Exactly one is current at a time.
struct RenderContext
{
    // Pixel rectangle the view may draw into; right and bottom inclusive of the last pixel.
    struct ClipRect
    {
        int left, top, right, bottom;
    };

    Mat4 View;           // world to view space; view z grows away from the eye
    Mat4 Projection;     // view to clip space, left-handed, depth 0..1
    Mat4 ViewProjection; // View * Projection
    ViewRect Viewport;
    ClipRect Clip;
    float NearDist;
};
