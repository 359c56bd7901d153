/*
 * Converts the grid settings into the constant block of the grid programs; Build checks both
 * spacings before it writes a member, so a false result leaves the block unchanged.
 */
#include "render/shaders/GridParms.h"

#include "core/MathConst.h"
#include "core/Mat4.h"
#include "settings/Settings.h"

#include <cmath>
#include <cstring>

namespace {
// Red is the lowest byte. A channel of 128 becomes (128/255)^2.2, about 0.22, while alpha is only
// scaled to 0..1.
void LinearColour(uint32_t packed, float out[4])
{
    for (int k = 0; k < 3; ++k)
        out[k] = std::pow(float(packed >> (8 * k) & 0xFF) / 255.0f, 2.2f);
    out[3] = float(packed >> 24 & 0xFF) / 255.0f;
}

// A spacing of 2 gives 0.5, 60, 1/120 and 2.
void Spacing(float s, float out[4])
{
    out[0] = 1.0f / s;
    out[1] = 30.0f * s;
    out[2] = 1.0f / (60.0f * s);
    out[3] = s;
}
} // namespace

void GridParms::PlanGridMatrix(Mat4& m, float extentX, float extentZ)
{
    m = kIdentityMatrix;
    Mat4Translate(m, 1, 1, 0);
    const float halfX = extentX / 2, halfZ = extentZ / 2;
    if (halfX != 1.0f || halfZ != 1.0f)
        Mat4Scale(m, halfX, halfZ, 1);
    Mat4Scale(m, 9, 9, 1);
    Mat4Translate(m, -4, -4, 0);
    Mat4RotateX(m, kPi / 2);
}

bool GridParms::Build(const SettingsValues& settings, float extentX, float extentZ, bool planMatrix)
{
    const float g = settings.GridSize;
    // A damaged or zero spacing would fill the view with lines: no grid.
    if (!std::isfinite(g) || g <= 0.0f)
        return false;
    // Fewer than two major lines, negative numbers included, makes the major spacing equal the
    // minor one.
    const float m = g * float(settings.GridMajorLines < 2 ? 1 : settings.GridMajorLines);
    // The product can overflow to infinity even though g is finite.
    if (!std::isfinite(m))
        return false;
    LinearColour(settings.GridMajorColor, majorColour);
    LinearColour(settings.GridColor, minorColour);
    Spacing(m, major);
    Spacing(g, minor);
    extent[0] = extentX;
    extent[1] = extentZ;
    Mat4 place = kIdentityMatrix;
    if (planMatrix)
        PlanGridMatrix(place, extentX, extentZ);
    Mat4Transpose(place);
    std::memcpy(transform, place.m, sizeof transform);
    return true;
}
