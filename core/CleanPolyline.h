#pragma once

#include "core/Vec3.h"

#include <vector>

// The closed outline of a strip around a centre polyline, one width per centre point: centre
// points closer than 0.1 to the one before are merged (the later one goes, or the earlier one of
// the last pair), the end types become Line (0), and every point is offset half its width to
// both sides along the mitred plan normal of its two segments (at most 32 half widths). The
// outline is the left points in order, then the right points back; its types likewise. With
// fewer than 2 centre points left, or lists that do not match the points, both outputs are empty.
void CleanPolyline(const std::vector<Vec3>& centre, const std::vector<int>& types, std::vector<Vec3>& outline,
                   std::vector<int>& outlineTypes, const std::vector<float>& widths);
