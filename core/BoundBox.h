#pragma once

struct Box3;

namespace BoundBox {
// Widens the box by count points whose x, y, z floats start every stride bytes; a count of 0 or
// less leaves it as it is.
void AddPoints(Box3& box, const void* points, int count, int stride);
} // namespace BoundBox
