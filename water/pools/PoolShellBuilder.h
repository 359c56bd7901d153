#pragma once

#include "core/Mat4.h"
#include "core/MeshVertex.h"
#include "core/Vec3.h"
#include "hardscape/buildings/Lofter.h"
#include "render/Material.h"
#include "render/Mesh.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class OutlineBsp;
class Pool;
class Shape;
class SplashPointList;
class WaterList;
class WaterSheet;
class WaterSheetGrid;
struct Box3;
struct ModelMesh;

using LoftSegment = LoftSection;

// The cross-section of one edge kind: the profile lofted along the edge, which point ranges go
// into which mesh, the path spilling water follows and the polygon that closes the section
// where an edge of another kind starts.
struct PoolEdgeSection
{
    std::vector<MeshVertex> profile;
    std::vector<LoftSegment> segments;
    std::vector<Vec3> sheetProfile;
    std::vector<MeshVertex> capPolygon;
    const Material* capMaterial = nullptr;
};

// One pool's shell from its outline, depth line and settings: coping, walls with tile band and
// finish, vanishing edges and glass, end caps, the floor and the outlines the pool draws and
// clips with. Made on the stack for one build, used once: construct, BuildEdges, Finish.
class PoolShellBuilder
{
public:
    static constexpr int kKinds = 7;

    PoolShellBuilder(const Pool& pool, float wallWidth, float tileSize, const Shape& depthShape,
                     float floorElevationLessOne, float lowestElevation, float topElevation, bool addTile,
                     uint32_t copingType, float copingHeight, float copingOverhang, int negEdgeWater,
                     bool seamlessDecking, bool singleTile, float glassHeight, float glassThickness, int numTiers,
                     bool vanishingEverywhere, const std::vector<const OutlineBsp*>& clipList, uint32_t waterColor);
    ~PoolShellBuilder();
    PoolShellBuilder(const PoolShellBuilder&) = delete;
    PoolShellBuilder& operator=(const PoolShellBuilder&) = delete;

    void BuildEdges(const Shape& outlineShape, std::vector<ModelMesh*>& meshes,
                    std::vector<std::vector<Vec3>>& innerPolylines, std::vector<std::vector<Vec3>>& outerPolylines);
    void Finish(std::vector<ModelMesh*>& meshes, std::vector<ModelMesh*>& glassMeshes,
                std::vector<ModelMesh*>& groundPatchMeshes, const OutlineBsp* ownOutline);

    void BuildCurveWalls(std::vector<Vec3>& inner, std::vector<Vec3>& outer, std::vector<int>& kinds,
                         std::vector<uint8_t>& corners, std::vector<ModelMesh*>& meshes);
    void BuildFloor(const Box3& outlineBounds);
    // The cap polygon at inner point p with its outer point q, into mesh.
    static void PlaceEdgeCap(const std::vector<MeshVertex>& polygon, const Vec3& p, const Vec3& q, bool reversed,
                             Mesh& mesh);

    void BuildPlainWallSection();
    void BuildCopingWallSection();
    void BuildTieredEdgeSection();
    void BuildSlopedEdgeSection();
    void BuildRoundedEdgeSection();
    void BuildGlassWallSection();
    void BuildGlassEdgeSection();

    // The sheets of water over every recorded run of vanishing edges, into waterList.
    void BuildWaterSheets(WaterList& waterList, SplashPointList& splashPoints);
    static std::unique_ptr<WaterSheet> BuildWaterSheet(WaterSheetGrid& grid, Pool& pool, SplashPointList& splashPoints,
                                                       const std::vector<Vec3>& sheetProfile,
                                                       const std::vector<Vec3>& path,
                                                       const std::vector<Vec3>& directions, uint8_t flagByte,
                                                       int flowLevel, uint32_t waterColor,
                                                       const std::vector<const OutlineBsp*>& clipList);

    // A stored edge kind as the builder uses it: 0..6, anything else (or not finite) plain wall.
    int KindOf(float stored) const;

    std::array<PoolEdgeSection, kKinds> sections;
    const Pool& pool;
    Material copingMaterial, tileMaterial, finishMaterial, floorMaterial, wallMaterial, glassMaterial,
        vanishingMaterial, groundMaterial;
    Mesh tileMesh, finishMesh, floorMesh, wallMesh, glassMesh, vanishingMesh;
    uint32_t copingType = 0;
    float copingHeight = 0.0f;
    float copingOverhang = 0.0f;
    float wallWidth = 12.0f;
    float tileSize = 12.0f;
    float tileVScale = 1.0f / 36.0f;
    float floorLessOne = 0.0f;
    float lowest = 0.0f;
    float top = 0.0f;
    float floorMin = 9999999.0f;
    float floorMax = -9999999.0f;
    const Shape& depthShape;
    bool addTile = true;
    Mat4 topMapping = kIdentityMatrix;
    int negEdgeWater = 0;
    bool seamlessDecking = false;
    bool vanishingEverywhere = true;
    bool singleTile = true;
    float glassHeight = 36.0f;
    float glassThickness = 3.0f;
    int numTiers = 1;
    uint32_t waterColor = 0xFFFFFFFFu;
    // Runs that spill water, for the water sheets.
    std::vector<std::vector<Vec3>> sheetProfiles, sheetPaths, sheetDirections;
    std::vector<uint8_t> sheetFlags;
    const std::vector<const OutlineBsp*>& clipList;
};
