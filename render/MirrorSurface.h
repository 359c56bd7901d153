#pragma once

// A reflecting surface of a model (a mesh drawn with the mirror shader): its plane, its bounds
// and its triangles in the world, drawn into the mirror mask.
#include "core/Vec3.h"

#include <memory>
#include <vector>

struct Box3;
struct Mat4;
class Model;
struct MeshData;
class MaskRenderGeom;

struct MirrorSurface
{
    Vec3 normal;
    Vec3 boundsMin;
    Vec3 boundsMax;
    // 1 when made; the owner sets it from the viewing distance before each drawing.
    float fade = 1.0f;
    std::unique_ptr<MaskRenderGeom> geometry;

    MirrorSurface();
    ~MirrorSurface();
};

// The surface of the mesh placed by the matrix, its normal from the first triangle (turned over
// by a mirrored matrix); null for fewer than three indices.
std::unique_ptr<MirrorSurface> MakeMirrorSurface(const Mat4& world, const MeshData& mesh);

// Registers the reflecting parts of one object's model with the current render's mirror pass,
// all at one strength that fades them out with the eye's distance from the object (its
// position and box): fully from 192 to 288 inches beyond the box, 720 to 960 in render modes 2
// and 3. Nothing is registered at strength 0. Answers the strength.
float RegisterModelMirrors(const std::vector<MirrorSurface*>& mirrors, const Vec3& position, const Box3& box);
// The same, as the model objects hand their mirror items to the mask pass.
inline float DrawMirrorItems(const std::vector<MirrorSurface*>& items, const Vec3& pivot, const Box3& bounds)
{
    return RegisterModelMirrors(items, pivot, bounds);
}

// An object's reflecting surfaces: one for every mesh of every part of the model (hidden or
// not, at the parts' world matrices) drawn with the mirror shader. The list is emptied first.
void CollectMirrorItems(Model& model, std::vector<std::unique_ptr<MirrorSurface>>& items);
