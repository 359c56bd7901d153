#pragma once

#include "core/Vec3.h"

#include <cstdint>
#include <memory>
#include <vector>

struct Mat4;
struct ModelMesh;
class PlanShapeRenderGeom;

// One corner of a plan fill: position and pattern coordinates, 20 bytes as the plan shape
// shader reads them.
struct PlanVertex
{
    float x, y, z, u, v;
};
static_assert(sizeof(PlanVertex) == 20, "plan vertices are 20 bytes");

// The triangles of a plan fill before they go to the device.
struct PlanShapeTriangles
{
    std::vector<PlanVertex> vertices;
    std::vector<uint32_t> indices;
};

// The filled outline, counter-clockwise from above, simplified and triangulated; u and v are the
// first two components of each corner times the mapping. Elevation 9999999 keeps the heights.
// False (and empty lists) for fewer than 3 points, a tessellation error or nothing produced.
bool TriangulatePlanShape(const std::vector<Vec3>& outline, const Mat4& mapping, float elevation,
                          PlanShapeTriangles& out);

// The same fill as GPU geometry owned by the caller; nothing when there is none or no device.
std::unique_ptr<PlanShapeRenderGeom> BuildPlanShapeGeom(const std::vector<Vec3>& outline, const Mat4& mapping,
                                                        float elevation);
