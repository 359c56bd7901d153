#pragma once

#include "core/Vec2.h"
#include "core/Vec3.h"
#include "render/Mesh.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Building;
class Model;
class Part;
struct Material;
class RoofBuilder;
class Shape;
class Texture;
struct ObjectMaterial;

// The per-call workspace of the current house mesher: the building, the roof generator of the
// latest roof attempt (the corner trim probes its faces) and the ten meshes the builders fill.
class BuildingMeshSet
{
public:
    // The ten meshes, by what fills them.
    enum MeshIndex {
        kGableOutside, kGableInside, kOuterWalls, kInnerWalls, kFloor, kCornerTrim, kRoofSurface, kRidgeCaps,
        kRoofUnderside, kGutters, kMeshCount
    };

    explicit BuildingMeshSet(Building& building);
    ~BuildingMeshSet();
    BuildingMeshSet(const BuildingMeshSet&) = delete;
    BuildingMeshSet& operator=(const BuildingMeshSet&) = delete;

    Mesh& At(MeshIndex i) { return meshes[size_t(i)]; }
    const RoofBuilder* Roof() const { return roof.get(); }

    bool BuildRoof(const std::vector<Vec2>& footprint, const std::vector<float>& lowerPitches,
                   const std::vector<float>& upperPitches, float upperOffset, float ridgeCapWidth,
                   const std::vector<uint8_t>& eaveFlags, float overhang, float roofThickness, bool addGutters,
                   float wallHeight);
    void BuildFloor(float baseHeight, const std::vector<Vec2>& points);
    void BuildWalls(float baseHeight, float wallHeight, const std::vector<Vec2>& points);
    void BuildCornerTrim(float baseHeight, float trimWidth, float wallHeight, const std::vector<Vec2>& points,
                         const std::vector<uint8_t>& eaveFlags);

    Building& building;
    std::unique_ptr<RoofBuilder> roof;
    std::array<Mesh, kMeshCount> meshes;
};

// Plan moves of the footprint between failed roof attempts.
extern const Vec2 RoofRetryOffsets[10];

// The house's model from its footprint and parameters: walls, floor, trim and the roof. False
// when the footprint is not usable or no roof could be built; the part tree is replaced anyway.
bool BuildBuildingMesh(BuildingMeshSet& set, Building& building, Model& model, Shape& shape, float pitch,
                       float upperPitch, float upperOffset, const ObjectMaterial& roofMaterial, Texture* ridgeTexture,
                       const ObjectMaterial& wallMaterial, const ObjectMaterial& gableMaterial, float trimWidth,
                       uint32_t trimColor, float wallHeight, float elevation, float ridgeCapWidth, float overhang,
                       float roofThickness, bool addCornerTrim, float baseHeight, std::vector<Vec3>& eaveOutline,
                       bool addGutters);

// What both meshers share. The roof is flat below 1 degree: then it takes 1 degree, and walls
// of at least an inch; returns whether it is flat. walls: whether walls are built.
bool ApplyPitchLimits(float& pitch, float& wallHeight, bool& walls);
// A fresh unnamed root part in place of the model's whole tree.
Part* ResetBuildingParts(Model& model);
// A plan coordinate to the nearest tenth of an inch, halves away from zero.
float SnapTenth(float c);
// The colour (red in the lowest byte) as a material of the kind, over the texture or white.
Material ColourMaterial(uint32_t colour, Texture* texture, uint32_t type);
// The roof part lifted to its height; written (and the model marked) only when it moves.
void LiftRoofPart(Model& model, Part& roof, float lift);

// One polygon through the points at the height, facing up, one repeat per 36 inches about the
// centre of their bounds.
void BuildFlatRoof(Mesh& mesh, float height, const std::vector<Vec2>& points);
void BuildLegacyFlatRoof(Mesh& mesh, float height, const std::vector<Vec3>& points);
void BuildLegacyFloor(Mesh& mesh, float baseHeight, const std::vector<Vec3>& points);
void BuildLegacyWalls(Mesh& mesh, float baseHeight, float wallHeight, const std::vector<Vec3>& points);
void BuildLegacyCornerTrim(Mesh& mesh, float baseHeight, float trimWidth, float wallHeight,
                           const std::vector<Vec3>& points);
