#pragma once

#include "core/Mat4.h"
#include "core/MeshVertex.h"
#include "core/Vec3.h"
#include <cstdint>
#include <vector>

class Mesh;
struct Material;

// One target of a loft: the profile points [first, last] go into this mesh with this texture
// mapping. texMode 0: u runs along rail A; 1: minus the distance along rail B; 2: their mean;
// 3: u and v from texMatrix; any other value: u = 0.
struct LoftSection
{
    Mesh* mesh = nullptr;               // not owned
    const Material* material = nullptr; // the mesh's material, kept for the caller
    int32_t first = 0;
    int32_t last = 0;                   // inclusive
    float texScale = 0.027777778f;
    Mat4 texMatrix = kIdentityMatrix;
    int32_t texMode = 0;
};

// Running distances along rail A, rail B and their mean, carried from one loft to the next so
// that the texture runs on without a jump.
struct LoftDistances
{
    float alongA = 0;
    float alongB = 0;
    float mean = 0;
};

// Sweeps a cross-section profile along an outline given as two parallel rails: one copy of the
// profile at every rail point, stretched across the rails and turned to face across them,
// joined by quads. Profile x runs from -width (rail B) to 0 (rail A), y is up, z along the path.
// Flagged rail points crease the loft and restart the texture there.
class Lofter
{
public:
    virtual ~Lofter() = default;

    void Build(const std::vector<LoftSection>& sections, const std::vector<MeshVertex>& profile,
               const std::vector<Vec3>& railA, const std::vector<Vec3>& railB,
               const std::vector<uint8_t>& cornerFlags, bool closed, float profileWidth,
               LoftDistances* distances);
};
