#include "walkthrough/TransitionMask.h"

#include <algorithm>
#include <cmath>

namespace {

int Pixel(float v) { return int(std::lround(v)); }

void Add(TransitionMask& mask, float l, float t, float r, float b, const wchar_t* texture)
{
    mask.rects.push_back({Pixel(l), Pixel(t), Pixel(r), Pixel(b), texture});
}

void Cells(TransitionMask& mask, float W, float half, int lastRow, int lastColumn, const wchar_t* texture)
{
    const float a = W / 20;
    for (int i = 0; i <= lastRow; ++i)
        for (int j = 0; j <= lastColumn; ++j) {
            const float cx = j * a + a / 2, cy = i * a + a / 2;
            Add(mask, cx - half, cy - half, cx + half, cy + half, texture);
        }
}

} // namespace

TransitionMask MakeTransitionMask(int kind, float W, float H, float p)
{
    TransitionMask mask;
    // A frame of no size, or a progress nobody can draw, has no pieces to lay.
    if (!(W >= 1 && H >= 1) || !std::isfinite(W) || !std::isfinite(H) || W > 65536 || H > 65536 || !std::isfinite(p))
        return mask;
    p = std::clamp(p, 0.0f, 1.0f);
    switch (kind) {
    case 3: {
        const float a = W / 10;
        const int rows = Pixel(H / a);
        for (int i = 0; i <= rows; ++i)
            for (int j = 0; j <= 10; ++j)
                Add(mask, j * a, i * a, j * a + a, i * a + a, L"data\\ui\\roamcam\\transition\\dissolve.dds");
        mask.dissolve = true;
        mask.value = 2 * p - 1;
        break;
    }
    case 4: {
        const float e = (W + W / 20) * p, t = e - W / 20;
        if (t > 0)
            Add(mask, 0, 0, t, H, kMaskWhite);
        Add(mask, t, 0, e, H, L"data\\ui\\roamcam\\transition\\horizwipe.dds");
        break;
    }
    case 5: {
        const float e = (H + H / 20) * p, t = e - H / 20;
        if (t > 0)
            Add(mask, 0, 0, W, t, kMaskWhite);
        Add(mask, 0, t, W, e, L"data\\ui\\roamcam\\transition\\vertwipe.dds");
        break;
    }
    case 6: {
        const float b = H / 20;
        for (int n = 0; n < 20; ++n)
            Add(mask, 0, n * b, W, n * b + b * p, kMaskWhite);
        break;
    }
    case 7: {
        const float b = W / 20;
        for (int n = 0; n < 20; ++n)
            Add(mask, n * b, 0, n * b + b * p, H, kMaskWhite);
        break;
    }
    case 8:
    case 9:
    case 10:
    case 12: {
        static const wchar_t* const kShapes[] = {L"data\\ui\\roamcam\\transition\\circle.dds",
                                                 L"data\\ui\\roamcam\\transition\\diamond.dds",
                                                 L"data\\ui\\roamcam\\transition\\flower.dds", nullptr,
                                                 L"data\\ui\\roamcam\\transition\\star.dds"};
        const float a = W / 20;
        Cells(mask, W, a * p, Pixel(H / a), 20, kShapes[kind - 8]);
        break;
    }
    case 11: {
        const float a = W / 20;
        Cells(mask, W, a / 2 * p, Pixel(H / a) - 1, 19, kMaskWhite);
        break;
    }
    default:
        Add(mask, 0, 0, W, H, kMaskBlack);
        mask.value = p;
        break;
    }
    return mask;
}
