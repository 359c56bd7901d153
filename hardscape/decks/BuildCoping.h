#pragma once

#include "render/Material.h"

#include <cstdint>
#include <vector>

class OutlineBsp;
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
