/*
 * Fits a picture size to an aspect ratio, the width leading until the height passes the maximum.
 */
#include "core/FitAspectSize.h"

#include <algorithm>
#include <cmath>

void FitAspect(int& width, int& height, float aspect, int minimum, int maximum)
{
    if (std::fabs(aspect) >= 0.00001f && std::isfinite(aspect)) {
        width = std::clamp(width, minimum, maximum);
        height = int(std::lround(double(width) / double(aspect)));
        // With aspect 0.5 and maximum 800, width 800 asks for height 1600, so the result is 400 x
        // 800.
        if (height > maximum) {
            width = int(std::lround(double(maximum) * double(aspect)));
            height = maximum;
        }
    }
    // An extreme ratio can push one side below the minimum; the limits then win over the ratio.
    width = std::clamp(width, minimum, maximum);
    height = std::clamp(height, minimum, maximum);
}
