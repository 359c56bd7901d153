#pragma once

// One of the plan view's two rulers (kind 0 along the top, 1 down the left), a child of the
// view laid out by it. It shows distances from the design's ruler origin in feet or metres, a
// dotted marker across it at the mouse, and the band a drawing or move tool marks, from the
// marker's previous position to its position (design points), with its length when it is long
// enough to hold it.
#include "core/Vec3.h"
#include "platform/window/Wnd.h"

#include <string>
#include <vector>

class DrawBitmap;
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

    // The scale for a view showing that many design inches per pixel: the major step in units
    // (feet, or metres), its length in pixels and the subdivisions between two major ticks.
    struct Scale
    {
        float unitsPerPixel = 1;
        float step = 1;
        float stepPixels = 1;
        int subdivisions = 5;
    };
    static Scale ComputeScale(float inchesPerPixel, bool metric);

    // The scale painted from the origin position along the ruler (pixels).
    void DrawHorizontalScale(DrawBitmap& picture, float step, float stepPixels, int subdivisions, float origin);
    void DrawVerticalScale(DrawBitmap& picture, float step, float stepPixels, int subdivisions, float origin);
    // The whole ruler for the view into a picture of the client size.
    void Paint(DrawBitmap& picture, const View* view);

    // The mouse marker follows the mouse over the view; called after each camera update.
    void UpdateCursorMarker();
    // Inverts the marker's pixels with the dotted pattern: a second call gives them back.
    void DrawCursorMarker(DrawBitmap& picture) const;
    Point cursorStart{0, 0};
    Point cursorEnd{0, 0};
    bool cursorShown = false;

    // What the last paint wrote: each major label with its position along the ruler, and the
    // band's length text (empty when none was written).
    struct Label
    {
        int at = 0;
        std::wstring text;
    };
    std::vector<Label> labels;
    std::wstring bandText;

protected:
    void OnPaint(DrawContext& dc) override;

private:
    void DrawScale(DrawBitmap& picture, float step, float stepPixels, int subdivisions, float origin);
    void DrawBand(DrawBitmap& picture, const View& view);
};
