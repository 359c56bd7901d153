#pragma once

#include "core/Box3.h"
#include "core/MeshVertex.h"
#include "core/Vec3.h"
#include "render/TriangleBvh.h"
#include <array>
#include <cstdint>
#include <vector>

struct Material;
struct ModelMesh;
class MeshRenderGeom;

// Shared geometry of drawable meshes. The CPU side: vertices, indices, one packed tangent per
// vertex, optional skin (16 bytes per vertex) and wind (four floats per vertex) data, hull
// indices, morph targets, the picking tree and bounds. `gpu` holds the vertex and index counts
// and, unless the mesh is CPU-only or no device exists, the buffers.
struct MeshData
{
    static constexpr int kMaxMorphs = 4;
    // Hulls are made only below this many vertices; larger meshes bound themselves by their box.
    static constexpr int kHullVertexLimit = 1000000;

    MeshData() = default;
    ~MeshData();
    MeshData(const MeshData&) = delete;
    MeshData& operator=(const MeshData&) = delete;

    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<uint32_t> tangents;
    std::vector<uint8_t> skin;
    std::vector<float> wind;
    std::vector<int32_t> hull;
    MeshRenderGeom* gpu = nullptr;
    // Per-vertex offsets of up to four morph targets; empty targets are absent.
    std::array<std::vector<Vec3>, kMaxMorphs> morphs;
    TriangleBvh bvh;
    Box3 bounds = kEmptyBox3;

    int VertexCount() const { return int(vertices.size()); }
    int IndexCount() const { return int(indices.size()); }
    bool HasWind() const { return !wind.empty(); }
    bool HasSkin() const { return !skin.empty(); }
    int MorphCount() const;
    // CPU-only geometry has no GPU buffers, no tree and no hull.
    bool IsCpuOnly() const { return cpuOnly; }
    bool cpuOnly = false;

    // Finishes a mesh whose arrays the caller has filled: copies the material into it, computes
    // the bounds and, unless CPU-only, makes the GPU geometry, the picking tree and the hull.
    static void Create(ModelMesh& mesh, int vertexCount, int indexCount, const Material& material,
                       bool cpuOnly);
};
