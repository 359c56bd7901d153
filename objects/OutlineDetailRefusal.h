#pragma once

// An object whose outline has more detail than its builder takes keeps the outline and builds
// no surface; the user is told once, when the outline first passes the limit.
#include "core/Vec3.h"

#include <vector>

// True when the outline is not to be built. told remembers that the user has been told: it is
// cleared by an outline within the limit, so a later edit past it tells again.
bool RefuseOutlineDetail(const std::vector<Vec3>& outline, bool& told);
// The same for an outline and its holes: refused when one of them passes the limit.
bool RefuseOutlineDetail(const std::vector<std::vector<Vec3>>& loops, bool& told);
