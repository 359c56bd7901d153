/*
 * Passes its arguments straight to PointAlongHeadingPitch and returns that call's reference.
 */
#include "core/TargetFromAngles.h"

#include "core/Mat4.h"

Vec3& TargetFromAngles(Vec3& out, const Vec3& eye, float heading, float pitch)
{
    return PointAlongHeadingPitch(out, eye, heading, pitch);
}
