#pragma once

// A unit cube (-1..1) of mesh vertices with one normal per face, for the render tests.
#include "core/MeshVertex.h"
#include "render/Geom.h"
#include "render/Material.h"
#include "render/ModelMesh.h"

#include <cstdint>
#include <memory>
#include <vector>

// Mesh vertices: position and u, normal and v, packed tangent.
struct CubeVertex
{
    float x, y, z, u;
    float nx, ny, nz, v;
    uint32_t tangent;
};
static_assert(sizeof(CubeVertex) == 36);

// The cube's 24 vertices (one normal per face) and 36 indices.
inline void CubeFaces(std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices)
{
    struct Face
    {
        Vec3 n, u, v;
    };
    const Face faces[6] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        const uint32_t base = uint32_t(vertices.size());
        for (int corner = 0; corner < 4; ++corner) {
            const float s = corner & 1 ? 1.0f : -1.0f, t = corner & 2 ? 1.0f : -1.0f;
            const Vec3 p = {f.n.x + f.u.x * s + f.v.x * t, f.n.y + f.u.y * s + f.v.y * t,
                            f.n.z + f.u.z * s + f.v.z * t};
            vertices.push_back({p, f.n, 0, 0});
        }
        for (uint32_t i : {0u, 1u, 3u, 0u, 3u, 2u})
            indices.push_back(base + i);
    }
}

// A unit cube (-1..1) with one normal per face.
inline std::unique_ptr<MeshRenderGeom> MakeCube()
{
    std::vector<MeshVertex> corners;
    std::vector<uint32_t> indices;
    CubeFaces(corners, indices);
    std::vector<CubeVertex> vertices;
    for (const MeshVertex& m : corners)
        vertices.push_back({m.position.x, m.position.y, m.position.z, 0, m.normal.x, m.normal.y, m.normal.z, 0,
                            0x80808080u});
    return std::make_unique<MeshRenderGeom>(vertices.data(), int32_t(vertices.size()),
                                            indices.data(), int32_t(indices.size()), nullptr,
                                            nullptr, false);
}

using ModelMeshPtr = std::unique_ptr<ModelMesh, void (*)(ModelMesh*)>;

// The same cube as a model mesh of one colour, drawn through the mesh slot (or the given one)
// without culling: what the mesh queue instances.
inline ModelMeshPtr MakeCubeMesh(const float colour[4], int32_t shader = MeshShader)
{
    Material material;
    material.SetShader(shader);
    material.SetColor(colour[0], colour[1], colour[2], colour[3]);
    material.Cull = 0;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    CubeFaces(vertices, indices);
    return {CreateModelMesh(material, indices, vertices, false), &DeleteModelMesh};
}
