#include "core/Angles.h"

#include "core/MathConst.h"
#include "core/Vec3.h"

#include <algorithm>
#include <cmath>

float PitchAngle(const Vec3& dir)
{
    Vec3 n = dir;
    Vec3Normalize(n);
    if (std::fabs(n.y) < kEpsilon)
        return 0.0f;
    return -std::asin(std::clamp(n.y, -1.0f, 1.0f));
}

float Vec2Angle(float x, float y)
{
    // A vector too short to normalise is used as it is, so the zero vector gives acos(0) = pi/2.
    const float len = std::sqrt(x * x + y * y);
    if (len > kEpsilon) {
        x /= len;
        y /= len;
    }
    const float angle = std::acos(std::clamp(x, -1.0f, 1.0f));
    return y < 0.0f ? -angle : angle;
}

namespace {
// Angles come from files too: a remainder, not a loop, so a huge angle costs no more than a small
// one; an angle that is no number at all counts as 0.
float WrapTwoPi(float a)
{
    if (!std::isfinite(a))
        return 0.0f;
    if (a < 0.0f || a > kTwoPi) {
        a = std::fmod(a, kTwoPi);
        if (a < 0.0f)
            a += kTwoPi;
    }
    return a;
}
} // namespace

float AngleDelta(float a, float b)
{
    const float d = WrapTwoPi(b) - WrapTwoPi(a);
    if (d > kPi)
        return d - kTwoPi;
    if (d < -kPi)
        return d + kTwoPi;
    return d;
}

float AngleLerp(float a, float b, float t) { return WrapTwoPi(a) + AngleDelta(a, b) * t; }
