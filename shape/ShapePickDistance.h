#pragma once

struct PickQuery;
struct Vec3;
class Poly;

// Distance along the pick ray to the nearest edge of a sampled outline within 14 display pixels
// of the cursor (any distance without a view); 9999999 when none. hit and index receive the
// edge point and the edge.
float PickOutlineDistance(const Poly& poly, const PickQuery& query, Vec3& hit, int& index);
