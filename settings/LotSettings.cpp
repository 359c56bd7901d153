/*
 * Keeps one LotSettings for the whole program and turns print scale and paper size into lot sides.
 */
#include "settings/LotSettings.h"

LotSettings& GetLotSettings()
{
    static LotSettings settings;
    return settings;
}

namespace {

float ClampLotSide(float side)
{
    if (!(side > 120.0f))  // also a scale of 0 / 0
        return 120.0f;
    if (side >= 36000.0f)
        return 36000.0f;
    return side;
}

}  // namespace

void ComputeLotSize(const LotSettings& settings, float& width, float& length)
{
    // With the defaults, 120 / 1 * 25 gives 3000 inches a side.
    const float scale = settings.PrintScaleWorld / settings.PrintScalePaper;
    width = ClampLotSide(scale * settings.DrawingSize[0]);
    length = ClampLotSide(scale * settings.DrawingSize[1]);
}
