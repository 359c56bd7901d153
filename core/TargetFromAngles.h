#pragma once

#include "core/Vec3.h"

// The eye moved 10 units along the direction of a rotation about x by the pitch followed by one
// about y by the heading (radians); a positive pitch looks down.
Vec3& TargetFromAngles(Vec3& out, const Vec3& eye, float heading, float pitch);
