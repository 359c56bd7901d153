#pragma once

// A unit cube (-1..1) of mesh vertices with one normal per face, for the render tests.
#include "render/Geom.h"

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

// A unit cube (-1..1) with one normal per face.
inline std::unique_ptr<MeshRenderGeom> MakeCube()
{
    std::vector<CubeVertex> vertices;
    std::vector<uint32_t> indices;
    struct Face
    {
        float n[3], u[3], v[3];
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
            float p[3];
            for (int k = 0; k < 3; ++k)
                p[k] = f.n[k] + f.u[k] * s + f.v[k] * t;
            vertices.push_back({p[0], p[1], p[2], 0, f.n[0], f.n[1], f.n[2], 0, 0x80808080u});
        }
        for (uint32_t i : {0u, 1u, 3u, 0u, 3u, 2u})
            indices.push_back(base + i);
    }
    return std::make_unique<MeshRenderGeom>(vertices.data(), int32_t(vertices.size()),
                                            indices.data(), int32_t(indices.size()), nullptr,
                                            nullptr, false);
}
