#pragma once

#include <memory>
#include <vector>

struct ModelMesh;
struct PlanShapeTriangles;
class PlanShapeRenderGeom;

// Every mesh's triangles as they stand, welded into one plan fill (positions and texture
// coordinates); false and empty lists when nothing is left.
bool MergePlanUnion(const std::vector<ModelMesh*>& meshes, PlanShapeTriangles& out);

// The merged fill as GPU geometry owned by the caller; nothing when empty or without a device.
std::unique_ptr<PlanShapeRenderGeom> BuildPlanUnionGeom(const std::vector<ModelMesh*>& meshes);
