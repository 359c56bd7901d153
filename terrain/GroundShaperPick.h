#pragma once

#include <vector>

class Object;
struct PickQuery;
struct Vec3;

// The pick of a ground shaper: the caller's ray meets the terrain under the plan outline, and the
// hit counts for the object when it lies inside the closed outline; its distance is less `lead`
// so that the object wins over the ground under it. ground receives the terrain hit; false when
// the ray misses the ground there.
bool PickGroundInside(PickQuery& query, Object* object, const std::vector<Vec3>& outline, bool closed, float lead,
                      PickQuery& ground);
