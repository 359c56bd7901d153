#pragma once

#include "core/OwnedPtrList.h"
#include "core/ResourceRef.h"

#include <string>

// A render material as far as releasing it goes: its name and its three texture references.
struct Material
{
    std::wstring name;
    ResourceRef textures[3];
};

// Geometry that model meshes share; the GPU copies join with the renderer.
struct MeshData
{
    int vertexCount = 0;
    int indexCount = 0;
};

// One drawable mesh of a model, an object or an accent on a host.
struct ModelMesh
{
    bool sharedGeometry = false;  // its MeshData belongs to another mesh
    MeshData* data = nullptr;
    Material material;
};

// Deletes the mesh with what it owns: its geometry unless shared, its material's references.
inline void DeleteModelMesh(ModelMesh* mesh)
{
    if (!mesh->sharedGeometry)
        delete mesh->data;
    delete mesh;
}

template <>
struct OwnedPtrDeleter<ModelMesh>
{
    static void Delete(ModelMesh* mesh) { DeleteModelMesh(mesh); }
};
