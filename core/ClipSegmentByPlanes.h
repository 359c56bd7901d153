#pragma once

struct Plane;
struct Vec3;

// Keeps the part of the segment start..end on the positive side of every plane
// (normal . p + d >= -1e-5) and writes it back; clipped tells whether an end moved. False, with
// the ends untouched, when nothing remains.
bool ClipSegmentByPlanes(Vec3& start, Vec3& end, const Plane* planes, int count, bool* clipped = nullptr);
