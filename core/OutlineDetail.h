#pragma once

// How much detail a builder takes from one outline. The cuts of a surface along an outline go
// along its edges' whole lines, and the tops, steps and strips built along it grow faster than
// its teeth: a ring of a million points whose corners all turn one way builds in seconds, but
// half a million inward teeth (a zigzag) cut the ground into tens of millions of pieces and kept
// the builders busy for minutes. Past the limit the outline stays in the design as it is and only
// its surface is not built.
#include "core/Vec3.h"

#include <cstddef>
#include <vector>

// Corners that turn against the outline's winding an outline may have and still be built: far
// above what any drawn or traced outline holds. A ring of this many teeth builds each object in
// a few seconds; four times as many took the patio's top nearly two minutes.
inline constexpr size_t kMaxInwardCorners = 5000;

// The text shown when an outline is not built for its detail ("%s": the limit).
inline constexpr int kOutlineTooDetailedMessage = 61717;

// The corners of the plan outline (x and z) that turn against its winding by more than ten
// degrees, counted up to one past the limit; straight runs and repeated points count none. An
// outline of no more points than the limit is not looked at (0).
size_t CountInwardCorners(const std::vector<Vec3>& outline, size_t limit = kMaxInwardCorners);

// Whether an outline is within what a builder takes.
inline bool WithinOutlineDetail(const std::vector<Vec3>& outline)
{
    return CountInwardCorners(outline) <= kMaxInwardCorners;
}
