#include "render/ModelMesh.h"
#include "core/Mat4.h"
#include "core/MeshBuild.h"
#include "render/MeshData.h"

#include <cstddef>

namespace {
Mat4 TextureRows(const Material& material)
{
    Mat4 m = kIdentityMatrix;
    for (int i = 0; i < 4; ++i) {
        m[i] = material.UVMat0[i];
        m[4 + i] = material.UVMat1[i];
    }
    return m;
}
} // namespace

void MeshData::Create(ModelMesh& mesh, int, int, const Material& material, bool)
{
    mesh.sharesGeometry = false;
    mesh.material = material;
    MeshData& data = *mesh.data;
    for (const MeshVertex& v : data.vertices)
        Box3Extend(data.bounds, v.position);
}

void ModelMesh::SetGeometry(ModelMesh& mesh, const MeshVertex* vertices, const uint32_t* indices,
                            const uint32_t* tangents, int vertexCount, int indexCount,
                            const Material& material, const float* wind, const int32_t* hull,
                            int hullCount, bool cpuOnly)
{
    auto* data = new MeshData;
    data->vertices.assign(vertices, vertices + vertexCount);
    data->indices.assign(indices, indices + indexCount);
    data->tangents.assign(static_cast<std::size_t>(vertexCount), 0u);
    if (wind)
        data->wind.assign(wind, wind + static_cast<std::size_t>(vertexCount) * 4);
    if (!cpuOnly) {
        if (tangents) {
            data->tangents.assign(tangents, tangents + vertexCount);
        } else if (!wind) {
            ComputePackedTangents(data->tangents.data(), data->vertices.data(),
                                  data->indices.data(), vertexCount, indexCount,
                                  TextureRows(material));
        }
        if (hull && hullCount > 0)
            data->hull.assign(hull, hull + hullCount);
    }
    mesh.data = data;
    MeshData::Create(mesh, vertexCount, indexCount, material, cpuOnly);
}

void DeleteModelMesh(ModelMesh* mesh)
{
    if (!mesh)
        return;
    if (!mesh->sharesGeometry)
        delete mesh->data;
    delete mesh;
}

ModelMesh* CreateModelMesh(const Material& material, const std::vector<uint32_t>& indices,
                           const std::vector<MeshVertex>& vertices, bool cpuOnly)
{
    if (indices.empty() || vertices.empty())
        return nullptr;
    auto* mesh = new ModelMesh;
    ModelMesh::SetGeometry(*mesh, vertices.data(), indices.data(),
                           nullptr, static_cast<int>(vertices.size()),
                           static_cast<int>(indices.size()), material, nullptr, nullptr, 0,
                           cpuOnly);
    return mesh;
}
