#pragma once

// A contour point of a straight skeleton: plan x, z, height y, and the slope (radians) of the
// edge from this point to the next one of its contour.
struct SkeletonPoint
{
    double x, y, z;
    double slope;
};
