#pragma once

// A reflecting surface of a model (a mesh drawn with the mirror shader): its plane, its bounds
// and its triangles in the world, drawn into the mirror mask.
#include "core/Vec3.h"

#include <memory>

struct Mat4;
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
