#pragma once

// Curves of a drawing that meet end to end, joined into longer ones.
#include "core/Box3.h"
#include "core/Vec3.h"

#include <cstdint>
#include <vector>

struct ExtractedCurve
{
    std::vector<Vec3> points;
    bool closed = false;
    uint32_t entityColor = 0xFF000000;
    uint32_t color = 0xFF000000;
    // Grown by the join tolerance in x and z.
    Box3 bounds = kEmptyBox3;
};

// Joins the other curve onto the target when an end of each meets within the tolerance on every
// axis; refused for closed curves, other colours, bounds apart in x or z, curves not flat at one
// height, or fewer than 2 points.
bool TryJoinCurves(ExtractedCurve& target, const ExtractedCurve& other, float tolerance);
// Joins until nothing joins any more; then an open curve of more than 2 points whose ends meet
// within the tolerance is closed.
void JoinExtractedCurves(std::vector<ExtractedCurve>& curves, float tolerance);
