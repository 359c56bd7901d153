#pragma once

#include "core/Box3.h"
#include "core/MeshVertex.h"
#include <cstdint>
#include <vector>

struct Material;
struct ModelMesh;
class MeshRenderGeom;

// Shared geometry of drawable meshes. The CPU side: vertices, indices, one packed tangent per
// vertex, optional skin (16 bytes per vertex) and wind (four floats per vertex) data, hull
// indices and bounds. The GPU geometry is made by the renderer; until then `gpu` stays null.
struct MeshData
{
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<uint32_t> tangents;
    std::vector<uint8_t> skin;
    std::vector<float> wind;
    std::vector<int32_t> hull;
    MeshRenderGeom* gpu = nullptr;
    Box3 bounds = kEmptyBox3;

    // Finishes a mesh whose arrays the caller has filled: copies the material into it and
    // computes the bounds. The GPU buffers, triangle tree and hull are the renderer's seam.
    static void Create(ModelMesh& mesh, int vertexCount, int indexCount, const Material& material,
                       bool cpuOnly);
};
