#pragma once

#include "render/Material.h"

#include <cstdint>
#include <memory>
#include <vector>

class Curve;
class OutlineBsp;
struct Mat4;
struct ModelMesh;
struct Vec3;

// The three materials of a coped object, held by value: the surface (top, bottom, lips, walls
// and a Seamless coping), the coping strip and the tile band.
struct CopingMaterials
{
    Material surface;
    Material coping;
    Material band;
};

// Closed outlines (pieces and holes) into the meshes of a raised, coped object: the coping strips
// along the flagged edges, the top inside them, lip faces under uncoped edges, an optional tile
// band, the walls down to the base and an optional bottom. Results are appended; the two outline
// lists are resized to the outlines and overwritten.
void BuildCoping(const CopingMaterials& materials, std::vector<ModelMesh*>& surfaceMeshes,
                 std::vector<ModelMesh*>& wallMeshes, std::vector<ModelMesh*>& copingMeshes, float depth,
                 float top, const std::vector<std::vector<Vec3>>& outlines,
                 const std::vector<std::vector<uint8_t>>& copingFlags, int copingType, float copingLength,
                 float copingHeight, float overhang, const std::vector<const OutlineBsp*>& clipOutlines,
                 std::vector<std::vector<Vec3>>& edgeOutlines, std::vector<std::vector<Vec3>>& innerOutlines,
                 const std::vector<std::vector<uint8_t>>& cornerData, bool seamless, float bandHeight,
                 std::vector<ModelMesh*>& bandMeshes, bool addBand, bool quarterRound, bool stretchBand,
                 bool addBottom);

class WideLineRenderGeom;
struct ObjectHandle;

// The area the outer outlines cover less the holes, as boundary polylines (outer boundaries
// turning positively, holes the other way).
void OutlineDifference(const std::vector<std::vector<Vec3>>& outer, const std::vector<std::vector<Vec3>>& holes,
                       std::vector<std::vector<Vec3>>& out);

// The measures of a decking: the area of its surface (what the clip outlines keep), its plan
// outline less the pools of the handle list (at elevation + 0.2) and the outline's length. The
// plan geometry (when given) is replaced by a ribbon along that outline; the highlight list
// (when given) is emptied and receives the surface lifted by 0.2.
void BuildDeckingSurface(float elevation, const std::vector<std::vector<Vec3>>& outlines,
                         const std::vector<const OutlineBsp*>& clipOutlines, const std::vector<ObjectHandle>& handles,
                         float& perimeter, float& area, std::unique_ptr<WideLineRenderGeom>* planOutline,
                         std::vector<ModelMesh*>* highlightMeshes);
// The same measures as the pool decking's calculation asks for them.
inline void ComputeDeckingInfo(float elevation, const std::vector<std::vector<Vec3>>& outlines,
                               const std::vector<const OutlineBsp*>& clipOutlines,
                               const std::vector<ObjectHandle>& handles, float& perimeter, float& area,
                               std::unique_ptr<WideLineRenderGeom>* planOutline,
                               std::vector<ModelMesh*>* highlightMeshes)
{
    BuildDeckingSurface(elevation, outlines, clipOutlines, handles, perimeter, area, planOutline,
                        highlightMeshes);
}

// One outline curve ready for the coping builder: sampled in the world, with the
// coping flag of every edge and the corner kind of every point, turned the way the builder
// expects (the outer boundary counter-clockwise seen from above, holes the other way).
struct CopingOutline
{
    std::vector<Vec3> points;
    std::vector<uint8_t> edges;
    std::vector<uint8_t> corners;
};

// The curve sampled in the world (under the transform), with the coping flag of every edge from
// data channel 0 and the corner kind of every sharp point from channel 1 (0 read as 1).
CopingOutline SampleCopingOutline(const Curve& source, const Mat4& transform, bool outer);
