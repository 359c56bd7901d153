#pragma once

#include "core/Vec2.h"
#include "hardscape/buildings/RoofFace.h"
#include "hardscape/buildings/RoofLevel.h"
#include "hardscape/buildings/RoofPlane.h"
#include "shape/kernels/PlaneD.h"
#include "shape/kernels/RoofEdge.h"

#include <cstdint>
#include <vector>

class Mesh;

// Builds a roof from a footprint by moving every wall's roof edge inward at the rate its pitch
// fixes, stopping wherever the outline changes shape, and meshes the result. Plan points are
// (x, z) in Vec2's (x, y); heights are measured from the footprint's level, the overhang below
// it. One builder per roof attempt; it keeps its faces for the corner trim afterwards.
class RoofBuilder
{
public:
    RoofBuilder() = default;
    RoofBuilder(const RoofBuilder&) = delete;
    RoofBuilder& operator=(const RoofBuilder&) = delete;

    // Pitches in radians, one per footprint edge (edge i from point i to point i + 1); the
    // meshes belong to the caller. False when the roof could not be closed: the builder stays
    // failed and the meshes receive nothing.
    bool Build(const std::vector<Vec2>& footprint, const std::vector<float>& lowerPitches,
               const std::vector<float>& upperPitches, float upperOffset, Mesh* roofMesh,
               Mesh* ridgeMesh, Mesh* undersideMesh, Mesh* gutterMesh, Mesh* gableOutsideMesh,
               Mesh* gableInsideMesh, float ridgeCapWidth, const std::vector<uint8_t>& eaveFlags,
               float overhang, float roofThickness, bool addGutters, float wallHeight);

    // Grows the levels upward (outward while runs are negative) to the target height or until
    // the outline vanishes.
    void PropagateTo(double target);

    const std::vector<RoofLevel>& Levels() const { return levels; }
    const std::vector<RoofFace>& Faces() const { return faces; }
    const std::vector<RoofPlane>& Planes() const { return planes; }
    bool Failed() const { return failed; }
    double Overhang() const { return overhang; }
    double RoofThickness() const { return roofThickness; }

private:
    friend class RidgeCapBuilder;
    bool CleanLevel(RoofLevel& level);
    void BuildFaces();
    int FindOrAddPlane(int wall, const PlaneD& plane, bool gable);
    void AddRakeRecords(size_t slab, const RoofLoop& bottom, const RoofLoop& top, size_t i,
                        const RoofFace& face);
    void AddMatchedRecords(const RoofLevel& level, const Vec3D& a, const Vec3D& b,
                           const Vec3D& dirA, const Vec3D& dirB, const RoofFace& face,
                           int depth, int& searches);
    void AddEdgeRecord(const Vec3D& a, const Vec3D& b, const Vec3D& dirA, const Vec3D& dirB,
                       const RoofFace& face, double width);
    void CleanFaces();
    void MeshTopSurfaces();
    void BuildUndersideAndEdges();
    double WidthOfWall(int wall) const;

    friend class GutterBuilder;

    std::vector<RoofLevel> levels;
    float minX = 9999999, minZ = 9999999, maxX = -9999999, maxZ = -9999999;
    std::vector<RoofPlane> planes;
    double overhang = 0;
    float ridgeCapWidth = 0;
    Mesh* roofMesh = nullptr;
    Mesh* ridgeMesh = nullptr;
    Mesh* undersideMesh = nullptr;
    Mesh* gutterMesh = nullptr;
    Mesh* gableOutsideMesh = nullptr;
    Mesh* gableInsideMesh = nullptr;
    std::vector<RoofFace> faces;
    std::vector<uint8_t> eaveFlags;
    double minLowerPitch = 0, minUpperPitch = 0;
    std::vector<float> lowerPitches, upperPitches;
    std::vector<double> pointX, pointZ;
    double upperOffset = 2400;
    double roofThickness = 0;
    bool failed = false;
    std::vector<RoofEdge> edges;
    double wallHeight = 0;
    // Wavefront steps of this build; a footprint whose events cannot be told apart would
    // otherwise step millions of times just above the smallest step.
    size_t eventSteps = 0;
    size_t eventLimit = 0;
};
