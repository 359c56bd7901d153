#pragma once

#include "core/Vec3.h"

#include <vector>

// The closed outline of a strip around a centre line: points closer than 0.1 to the one before
// are dropped, every point is offset by half its width to both sides in plan with mitred
// corners (a mitre at most 32 half-widths long), and the outline runs along the left side and
// back along the right. The centre line's point types go to both sides; the two ends are
// corners (type 0). Fewer than two distinct points give no outline.
void BuildStripOutline(const std::vector<Vec3>& centre, const std::vector<float>& widths,
                       const std::vector<int>& types, std::vector<Vec3>& outline, std::vector<int>& outlineTypes);
