#pragma once

#include "shape/kernels/CsgVertex.h"
#include "shape/kernels/PlaneD.h"

#include <cstdint>
#include <vector>

struct Material;
struct MeshVertex;

// One triangle of a mesh boolean operand. Pieces cut from a triangle keep its id, plane,
// material and the ids of the planes that have cut it. A null material marks a degenerate
// triangle, which is never kept.
struct CsgPolygon
{
    CsgPolygon(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
               const Material* material, int32_t id);
    CsgPolygon(const CsgVertex& a, const CsgVertex& b, const CsgVertex& c, const PlaneD& plane,
               const Material* material, int32_t id);

    void UpdateBounds();
    // Any edge shorter than 1e-5, or a corner that is not finite.
    bool IsDegenerate() const;

    int32_t id;
    CsgVertex v[3];
    PlaneD plane;
    Vec3D boundsMin, boundsMax; // widened by 0.1
    const Material* material;
    CsgPolygon* next = nullptr;
    std::vector<int32_t> splitBy;
};

// Cuts the polygon by the plane in place: its first piece replaces it and the further pieces
// are linked right behind it. Nothing happens unless corners lie on both sides (1e-5 band).
void SplitCsgPolygon(CsgPolygon* polygon, const PlaneD& plane);
inline void CsgSplitPolygon(CsgPolygon* polygon, const PlaneD& plane) { SplitCsgPolygon(polygon, plane); }
