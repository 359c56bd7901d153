#pragma once

// One of the plan view's two rulers (kind 0 along the top, 1 down the left), a child of the
// view laid out by it. It carries the band a drawing or move tool marks, from the marker's
// previous position to its position (design points).
#include "core/Vec3.h"
#include "platform/window/Wnd.h"

class View;

class Rulerbar : public Wnd
{
public:
    // The window comes 1 x 1 until the view lays it out; none while the parent has none.
    Rulerbar(int kind, Wnd* parent);

    // Repaints at once when shown (the marker moved, the camera changed).
    void Refresh();

    const bool vertical;
    Vec3 markerPosition{0, 0, 0};
    Vec3 previousMarkerPosition{0, 0, 0};
    bool markerShown = false;

    // The band's ends along the ruler (client pixels) for the view's camera; false when it
    // shows nothing (no view, no band, or shorter than 1 inch in the plan).
    bool BandExtent(const View& view, int& from, int& to) const;

protected:
    void OnPaint(DrawContext& dc) override;
};
