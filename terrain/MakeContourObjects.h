#pragma once

#include "core/Box3.h"
#include "core/Vec3.h"

#include <vector>

class Object;
class Wnd;

// An imported point becomes a line this long eastwards: a spot elevation.
inline constexpr float kSpotLineLength = 0.5f;

// One curve of an import with its heights and plan bounds.
struct ContourCurve
{
    std::vector<Vec3> points;
    Box3 bounds = kEmptyBox3;
};

// One contour line per curve, with the class defaults. Small curves (under 24 x 24 across) are
// spot heights: one within 24 inches of an earlier spot at the same height is dropped, the others
// become a short line from their centre. Heights are measured from the lowest curve, which lies
// elevationBase above 0; the user is told (over parent) of a clamp to +/-3600 and of a base moved
// 1 inch or more. The contours are appended to out.
void MakeContourObjects(std::vector<ContourCurve>& curves, std::vector<Object*>& out, float elevationBase,
                        Wnd* parent);
