#pragma once

#include "core/Vec3.h"
#include "render/Material.h"

#include <cstdint>
#include <vector>

class Mesh;
struct ModelMesh;
struct ObjectMaterial;

// Turns a footprint line into the meshes of a vertical band of a given thickness: two faces
// from the line down to a base height, ends on open lines, an optional bottom, a flat top or a
// cap from the slab builder, and an optional band of a second material along the top.
class WallBuilder
{
public:
    WallBuilder(const ObjectMaterial& body, const ObjectMaterial& band, const ObjectMaterial& cap);
    ~WallBuilder();
    WallBuilder(const WallBuilder&) = delete;
    WallBuilder& operator=(const WallBuilder&) = delete;

    void Build(float thickness, float bandHeight, std::vector<ModelMesh*>& meshesOut,
               std::vector<ModelMesh*>& capMeshesOut, bool topBand, int capType, const std::vector<Vec3>& line,
               const std::vector<uint8_t>& capEdgeFlags, float capHeight, float capOverhang,
               std::vector<Vec3>* footprintOut, float baseHeight, bool bottomFace, bool closed,
               const std::vector<uint8_t>& cornerFlags, bool fitBandTexture);
    void BuildTop(Mesh& mesh);
    void BuildSides(Mesh& mesh);
    void BuildTopBand(std::vector<ModelMesh*>& meshesOut);
    void AddTopBandSegment(int i, int j, Mesh& mesh, float uA0, float uA1, float uB0, float uB1);

    Material capMaterial;
    Material bandMaterial;
    Material bodyMaterial;
    std::vector<Vec3> lineA;
    std::vector<Vec3> lineB;
    std::vector<uint8_t> cornerFlags;
    std::vector<uint8_t> edgeFlags;
    int capType = 2;
    float thickness = 0.0f;
    float capHeight = 0.0f;
    float capOverhang = 0.0f;
    float bandHeight = 0.0f;
    float bandTexScale = 0.0f;
    bool topBand = true;
    float baseHeight = 0.0f;
    bool closed = false;
    bool fitBandTexture = true;
    bool bottomFace = false;
};
