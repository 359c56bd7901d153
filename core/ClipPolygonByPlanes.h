#pragma once

#include "core/MeshVertex.h"
#include <vector>

struct Plane;

// Sutherland-Hodgman against one plane: keeps the vertices with normal.p + d >= 0 and adds a
// vertex, all eight floats interpolated (normals not renormalised), on every edge that crosses
// from strictly kept to dropped or from dropped to strictly kept (a vertex on the plane is kept
// and adds nothing). The destination must hold 2 * count vertices. Returns the number written.
int ClipVertexPolygonToPlane(const MeshVertex* source, int count, MeshVertex* destination,
                       const Plane& plane);
// The same for a closed polygon of points.
int ClipPolygonAgainstPlane(const Vec3* in, int count, Vec3* out, const Plane& plane);
// Clips by each plane in turn; the result count, 0 as soon as fewer than three vertices remain.
// No planes copy the input.
int ClipVertexPolygonToPlanes(const MeshVertex* input, int count, std::vector<MeshVertex>& output,
                        const Plane* planes, int planeCount);
// Clips the polygon in place; false, and the polygon emptied, when fewer than three remain.
bool ClipVertexPolygon(std::vector<MeshVertex>& polygon, const Plane* planes, int planeCount);
