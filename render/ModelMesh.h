#pragma once

#include "core/OwnedPtrList.h"
#include "render/Material.h"
#include "core/MeshVertex.h"
#include <cstdint>
#include <vector>

struct Mat4;
struct MeshData;

// One drawable, immutable mesh: geometry (shared between instances when sharesGeometry is set)
// and its render material.
struct ModelMesh
{
    bool sharesGeometry = false;
    MeshData* data = nullptr;
    Material material;

    // Fills the mesh with new geometry: copies of the arrays, tangents computed from the
    // material's texture rows unless given, CPU-only or wind data is present.
    static void SetGeometry(ModelMesh& mesh, const MeshVertex* vertices, const uint32_t* indices,
                            const uint32_t* tangents, int vertexCount, int indexCount,
                            const Material& material, const float* wind = nullptr,
                            const int32_t* hull = nullptr, int hullCount = 0,
                            bool cpuOnly = false);
};

// Frees the mesh and its geometry unless the geometry belongs to another mesh.
void DeleteModelMesh(ModelMesh* mesh);

// A new mesh of copies of the lists, or null when either is empty.
ModelMesh* CreateModelMesh(const Material& material, const std::vector<uint32_t>& indices,
                           const std::vector<MeshVertex>& vertices, bool cpuOnly);

// Lists of model meshes delete their meshes with what they own.
template <>
struct OwnedPtrDeleter<ModelMesh>
{
    static void Delete(ModelMesh* mesh) { DeleteModelMesh(mesh); }
};
