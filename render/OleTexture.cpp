/*
 * Draws a crossed grey frame in place of an embedded object and converts its world size to pixels.
 */
#include "render/OleTexture.h"

#include "platform/draw/DrawContext.h"

#include <algorithm>
#include <cmath>

void OleTexture::DrawToDC(DrawContext& dc, const float rect[4], const float size[2], const int32_t pixels[2])
{
    // A grey frame with its diagonals over the whole object, of which the picture shows a part.
    const float dx = rect[2] - rect[0], dy = rect[3] - rect[1];
    // Written as negated comparisons so that NaN is refused along with zero, before the divisions.
    if (!(dx > 0) || !(dy > 0) || !(size[0] > 0) || !(size[1] > 0))
        return;
    // A rect 50 units wide on 100 pixels gives 2 pixels a unit, so a 100-unit object ends 200
    // pixels from its origin, past the picture.
    const float sx = float(pixels[0]) / dx, sy = float(pixels[1]) / dy;
    auto px = [&](float x) {
        return int(std::lround(std::clamp((x - rect[0]) * sx, -1e6f, 1e6f)));
    };
    auto py = [&](float y) {
        return int(std::lround(std::clamp((y - rect[1]) * sy, -1e6f, 1e6f)));
    };
    const int left = px(0), top = py(0), right = px(size[0]), bottom = py(size[1]);
    const Color grey = Rgb(160, 160, 160);
    // One pixel until the shorter side reaches 400, then 2.
    const int width = std::max(1, std::min(pixels[0], pixels[1]) / 200);
    dc.FrameRect({left, top, right, bottom}, grey, width);
    dc.Line(left, top, right, bottom, grey, width);
    dc.Line(left, bottom, right, top, grey, width);
}

void OleTexture::ItemPixels(float width, float height, float unitsPerPixel, int32_t& w, int32_t& h)
{
    w = h = 1;
    if (!(unitsPerPixel > 0) || !std::isfinite(width) || !std::isfinite(height))
        return;
    auto side = [&](float v) {
        // 101 units at 2 per pixel make 50.5, hence 51; the clamp keeps the cast in range.
        const double p = std::round(double(v) / double(unitsPerPixel));
        return int32_t(std::clamp(p, 1.0, 1e6));
    };
    w = side(width);
    h = side(height);
}
