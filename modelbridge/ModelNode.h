#pragma once

#include "core/Mat4.h"
#include "modelbridge/NodeMesh.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace modelbridge {

// One part of the converted model: a group's or instance's placement, or the content of an
// entity list.
struct ModelNode
{
    std::wstring name;
    Mat4 matrix = kIdentityMatrix;
    std::vector<std::unique_ptr<ModelNode>> children;
    std::vector<NodeMesh> meshes;

    // Cuts welded geometry into meshes of at most kMeshMaxVertices; triangles naming a vertex
    // the list does not have are left out.
    void AddMeshes(const std::vector<uint32_t>& indices, const std::vector<MeshVertex>& vertices,
                   uint32_t material);
    uint64_t CountTriangles() const;
    void ComputeBounds(const Mat4& parent, Vec3& min, Vec3& max) const;
    void ApplyTransform(const Mat4& parent);
};

// Bakes every matrix into the meshes and moves the model so that its box is centred on the
// origin in x and z and its lowest point lies at y = 0.
void CentreModelTree(ModelNode& root);

} // namespace modelbridge
