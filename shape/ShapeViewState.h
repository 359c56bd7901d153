#pragma once

struct RenderContext;

// What outlines and the snap engine need to know of the design's modes and of the view being
// drawn or picked in. The shape host brings it up to date each time it is asked for.
struct ShapeViewState
{
    bool editPoints = false; // the scene is in edit-points mode
    bool handles = true;     // Bezier handles are shown and pickable
    // The view the cursor is in and that is drawn: its matrices and viewport. Null: nothing is
    // projected, so no pixel test passes.
    const RenderContext* view = nullptr;
    int viewKind = -1;         // 0 plan, 2 perspective, -1 other renders
    float planRotation = 0.0f; // the design's plan rotation in degrees: north of bearings

    // The state, first refreshed from the design by the shape host.
    static ShapeViewState& Current();
    // view and viewKind taken from the render being drawn or, between frames, from the view the
    // tools work in (none without one): what the shape host brings them up to.
    void TakeCurrentView();
    // Logical pixels per inch over 96, never below 1: scales tolerances, markers and labels.
    static float DisplayScale();
    // The world length one pixel of the current view covers at the point; 1 without a view.
    static float PixelWorldSize(const struct Vec3& at);
};
