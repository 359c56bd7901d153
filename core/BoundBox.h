#pragma once

struct Box3;
struct Vec3;

namespace BoundBox {
// Widens the box by count points whose x, y, z floats start every stride bytes; a count of 0 or
// less leaves it as it is.
void AddPoints(Box3& box, const void* points, int count, int stride);
// The same for packed Vec3 points.
void AddVertices(Box3& box, const Vec3* points, int count);
} // namespace BoundBox
