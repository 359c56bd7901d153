/*
 * Turns a transition's progress into a list of textured pixel rectangles, plus one number for the
 * shader. MakeTransitionMask picks a builder by kind; the builder has its frame and progress
 * checked and the progress clamped, then lays its pieces through shared helpers that round float
 * edges to pixels. Bad input gives a mask with no rectangles. Apart from the fade and the
 * dissolve, the builders leave value at 0 and show progress by the geometry alone.
 */
#include "walkthrough/TransitionMask.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const wchar_t* kTransitionMaskDissolve = L"data\\ui\\roamcam\\transition\\dissolve.dds";

int TransitionMaskPixel(float v) { return int(std::lround(v)); }

// Stores the texture pointer itself, so the path string must outlive the mask; the literals used
// here do.
void TransitionMaskAdd(TransitionMask& mask, float l, float t, float r, float b, const wchar_t* texture)
{
    mask.rects.push_back({TransitionMaskPixel(l), TransitionMaskPixel(t), TransitionMaskPixel(r),
                          TransitionMaskPixel(b), texture});
}

// A frame of no size, or a progress nobody can draw, has no pieces to lay.
bool TransitionMaskDrawable(float W, float H, float& p)
{
    // Written as a negated test so that a NaN size, which fails each comparison, is refused too.
    if (!(W >= 1 && H >= 1) || !std::isfinite(W) || !std::isfinite(H) || W > 65536 || H > 65536 || !std::isfinite(p))
        return false;
    // Changes the caller's p, so builders must call this before they use it.
    p = std::clamp(p, 0.0f, 1.0f);
    return true;
}

void TransitionMaskCells(TransitionMask& mask, float W, float half, int lastRow, int lastColumn,
                         const wchar_t* texture)
{
    const float a = W / 20;
    for (int i = 0; i <= lastRow; ++i)
        for (int j = 0; j <= lastColumn; ++j) {
            // Cells are squares of side a in both directions, and the rectangles grow about their
            // centres. They are not clipped and may reach past the frame.
            const float cx = j * a + a / 2, cy = i * a + a / 2;
            TransitionMaskAdd(mask, cx - half, cy - half, cx + half, cy + half, texture);
        }
}

} // namespace

TransitionMask FadeMask(float W, float H, float p)
{
    TransitionMask mask;
    if (!TransitionMaskDrawable(W, H, p))
        return mask;
    TransitionMaskAdd(mask, 0, 0, W, H, kMaskBlack);
    mask.value = p;
    return mask;
}

TransitionMask DissolveMask(float W, float H, float p)
{
    TransitionMask mask;
    if (!TransitionMaskDrawable(W, H, p))
        return mask;
    const float a = W / 10;
    // For 1920 x 1080, a is 192 and 1080 / 192 = 5.6 rounds to 6; the inclusive loop then lays 7
    // rows, enough to pass the bottom edge.
    const int rows = TransitionMaskPixel(H / a);
    for (int i = 0; i <= rows; ++i)
        for (int j = 0; j <= 10; ++j)
            TransitionMaskAdd(mask, j * a, i * a, j * a + a, i * a + a, kTransitionMaskDissolve);
    mask.dissolve = true;
    // Maps progress 0..1 to -1..1, with 0 halfway.
    mask.value = 2 * p - 1;
    return mask;
}

namespace {

// A wipe along the frame's width (or its height): the solid part behind a soft edge of 1/20
// of the frame, which at 0 lies just outside the frame.
TransitionMask TransitionMaskWipe(float W, float H, float p, bool across, const wchar_t* edge)
{
    TransitionMask mask;
    if (!TransitionMaskDrawable(W, H, p))
        return mask;
    const float size = across ? W : H;
    // The travel is 21/20 of the size, so the soft edge leaves the frame completely at 1. For 1920
    // at p 0.5, e is 1008 and t is 912: solid up to 912, soft from there to 1008.
    const float e = (size + size / 20) * p, t = e - size / 20;
    // Until the soft edge is wholly inside, t is not positive and the solid part would be empty or
    // inverted.
    if (t > 0)
        across ? TransitionMaskAdd(mask, 0, 0, t, H, kMaskWhite) : TransitionMaskAdd(mask, 0, 0, W, t, kMaskWhite);
    across ? TransitionMaskAdd(mask, t, 0, e, H, edge) : TransitionMaskAdd(mask, 0, t, W, e, edge);
    return mask;
}

// Twenty bands across the frame's height (or its width), each open by p of its size.
TransitionMask TransitionMaskBlinds(float W, float H, float p, bool rows)
{
    TransitionMask mask;
    if (!TransitionMaskDrawable(W, H, p))
        return mask;
    const float b = (rows ? H : W) / 20;
    for (int n = 0; n < 20; ++n)
        rows ? TransitionMaskAdd(mask, 0, n * b, W, n * b + b * p, kMaskWhite)
             : TransitionMaskAdd(mask, n * b, 0, n * b + b * p, H, kMaskWhite);
    return mask;
}

} // namespace

TransitionMask HorizontalWipeMask(float W, float H, float p)
{
    return TransitionMaskWipe(W, H, p, true, L"data\\ui\\roamcam\\transition\\horizwipe.dds");
}

TransitionMask VerticalWipeMask(float W, float H, float p)
{
    return TransitionMaskWipe(W, H, p, false, L"data\\ui\\roamcam\\transition\\vertwipe.dds");
}

TransitionMask HorizontalBlindsMask(float W, float H, float p) { return TransitionMaskBlinds(W, H, p, true); }

TransitionMask VerticalBlindsMask(float W, float H, float p) { return TransitionMaskBlinds(W, H, p, false); }

TransitionMask SquaresMask(float W, float H, float p)
{
    TransitionMask mask;
    if (!TransitionMaskDrawable(W, H, p))
        return mask;
    const float a = W / 20;
    // Half a cell times p, so at 1 neighbouring squares just meet.
    TransitionMaskCells(mask, W, a / 2 * p, TransitionMaskPixel(H / a) - 1, 19, kMaskWhite);
    return mask;
}

TransitionMask ShapeMask(float W, float H, float p, const wchar_t* texture)
{
    TransitionMask mask;
    if (!TransitionMaskDrawable(W, H, p))
        return mask;
    const float a = W / 20;
    // At p 1 each shape is two cells wide and overlaps its neighbours. The extra column 20 is
    // centred beyond the right edge, yet reaches back in: for 1920 its centre is 1968 and its left
    // side 1872.
    TransitionMaskCells(mask, W, a * p, TransitionMaskPixel(H / a), 20, texture ? texture : kMaskWhite);
    return mask;
}

TransitionMask MakeTransitionMask(int kind, float W, float H, float p)
{
    switch (kind) {
    case 3: return DissolveMask(W, H, p);
    case 4: return HorizontalWipeMask(W, H, p);
    case 5: return VerticalWipeMask(W, H, p);
    case 6: return HorizontalBlindsMask(W, H, p);
    case 7: return VerticalBlindsMask(W, H, p);
    case 8: return ShapeMask(W, H, p, L"data\\ui\\roamcam\\transition\\circle.dds");
    case 9: return ShapeMask(W, H, p, L"data\\ui\\roamcam\\transition\\diamond.dds");
    case 10: return ShapeMask(W, H, p, L"data\\ui\\roamcam\\transition\\flower.dds");
    case 11: return SquaresMask(W, H, p);
    case 12: return ShapeMask(W, H, p, L"data\\ui\\roamcam\\transition\\star.dds");
    default: return FadeMask(W, H, p);
    }
}
