#pragma once

#include "core/Mat4.h"
#include "core/Vec3.h"

#include <cstdint>
#include <vector>

class Building;
class Mesh;
class Model;
class Shape;
struct ObjectMaterial;
struct SkeletonLine;

// The roof face above one wall in the old look, in the roof's own frame (0 at the wall top):
// wall start, wall end, then the skeleton nodes above the wall back towards the start.
struct LegacyRoofFace
{
    std::vector<Vec3> points;
    // Sloped face: the gable number sharing edge k -> k+1 (0 none); gable face: its own number.
    std::vector<int> gableMarks;
    Vec3 normal{0, 1, 0};
    std::vector<Vec3> overhang;
    Mat4 mapping = kIdentityMatrix;
    int gableNumber = 0;
};

// The slope of a gable wall in the old look (89.5 degrees).
constexpr float kLegacyGableSlope = 1.5620697f;

// Designs from before the roof kinds' own roof: one pitch, near-vertical gables on the footprint's
// weighted straight skeleton, a fascia and underside in the trim colour.
bool BuildLegacyBuildingMesh(Building& building, Model& model, Shape& shape, float pitch,
                             const ObjectMaterial& roofMaterial, const ObjectMaterial& wallMaterial,
                             const ObjectMaterial& gableMaterial, float trimWidth, uint32_t trimColor,
                             float wallHeight, float elevation, float overhang, float roofThickness,
                             bool addCornerTrim, float baseHeight, std::vector<Vec3>& eaveOutline);
bool BuildLegacyRoof(std::vector<LegacyRoofFace>& faces, const std::vector<Vec3>& points,
                     const std::vector<float>& slopes);
bool ExtractSkeletonFace(const std::vector<SkeletonLine>& arcs, const Vec3& start, const Vec3& end,
                         std::vector<Vec3>& face);
void BuildLegacyRoofEdges(Mesh& trim, const std::vector<LegacyRoofFace>& faces, float thickness, float lift);
