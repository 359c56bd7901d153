#pragma once

// How objects with a view material look in the plan: their meshes and flat shapes drawn with
// the 3D material, or with a plan material of their own at their plan transparency; and the
// fade of their mirrors with the distance from the eye.
#include <memory>
#include <vector>

class ModelMesh;
class Object;
class PlanShapeRenderGeom;
class ViewMaterial;
struct Box3;
struct Mat4;
struct MirrorSurface;
struct ObjectMaterial;
struct Vec3;

// planMaterial replaces the view material's plan material when given; world null: identity.
void QueueViewMaterialDraw(Object* owner, const ModelMesh* mesh, const ViewMaterial& viewMaterial, const Box3& bounds,
                           float sortKey, const ObjectMaterial* planMaterial, const Mat4* world);
// pass: 2 opaque, 1 blended; opacity 0 to 1.
void QueueViewMaterialShapeDraw(const PlanShapeRenderGeom* shape, const ViewMaterial& viewMaterial, const Box3& bounds,
                                float sortKey, int pass, float opacity);
void QueueMirrorMasks(const std::vector<std::unique_ptr<MirrorSurface>>& mirrors, const Vec3& position,
                      const Box3& bounds);
