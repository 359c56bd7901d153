#pragma once

#include "core/Vec3.h"

#include <vector>

// The triangles (three points each) of the area between two lines: closed lines are the two
// contours of a ring, open ones one contour, a then b.
void TessellateBand(const std::vector<Vec3>& a, const std::vector<Vec3>& b, std::vector<Vec3>& trianglesOut,
                    bool closed);
