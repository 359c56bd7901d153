#include "modelbridge/NodeMesh.h"

#include "core/Mat4.h"
#include "modelbridge/ConverterMath.h"

#include <cmath>
#include <utility>

namespace modelbridge {

namespace {

bool PointIsFinite(const Vec3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// A placement that projects a point to infinity leaves triangles nothing can draw: they go,
// and the vertices only they used with them.
void DropBrokenTriangles(NodeMesh& mesh)
{
    std::vector<uint32_t> kept;
    kept.reserve(mesh.indices.size());
    bool dropped = false;
    for (size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
        const uint32_t* t = &mesh.indices[k];
        if (PointIsFinite(mesh.vertices[t[0]].position) && PointIsFinite(mesh.vertices[t[1]].position) &&
            PointIsFinite(mesh.vertices[t[2]].position))
            kept.insert(kept.end(), t, t + 3);
        else
            dropped = true;
    }
    if (!dropped)
        return;
    constexpr uint32_t kUnused = 0xFFFFFFFF;
    std::vector<uint32_t> remap(mesh.vertices.size(), kUnused);
    std::vector<MeshVertex> vertices;
    for (uint32_t& index : kept) {
        if (remap[index] == kUnused) {
            remap[index] = static_cast<uint32_t>(vertices.size());
            vertices.push_back(mesh.vertices[index]);
        }
        index = remap[index];
    }
    mesh.vertices = std::move(vertices);
    mesh.indices = std::move(kept);
}

} // namespace

void NodeMesh::Transform(const Mat4& matrix)
{
    // Untransformed parts stay bit for bit as they were read.
    if (Mat4NearlyEqual(matrix, kIdentityMatrix, 1e-8f))
        return;
    Mat4 normals = matrix;
    normals[12] = normals[13] = normals[14] = 0;
    if (Mat4InvertGaussJordan(normals)) {
        Mat4Transpose(normals);
    } else {
        // A placement that flattens the geometry has no inverse; its own 3x3 part still turns
        // the normals the right way round, and Mat4TransformNormal normalises them.
        normals = matrix;
    }
    for (MeshVertex& v : vertices) {
        Mat4TransformPointProjective(matrix, v.position, v.position);
        Mat4TransformNormal(v.normal, normals);
    }
    if (Mat4IsMirrored(matrix))
        for (size_t k = 0; k + 2 < indices.size(); k += 3)
            std::swap(indices[k], indices[k + 2]);
    DropBrokenTriangles(*this);
}

} // namespace modelbridge
