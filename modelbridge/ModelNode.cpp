/*
 * Builds the meshes of a node tree, measures it and bakes its placements. Welded geometry is first
 * cut into meshes with their own vertex lists. Centring then walks the tree twice, once for the
 * box and once to apply the matrices together with the shift. Both walks combine matrices alike,
 * the node's own first and its parent's after, so the box fits the baked result.
 */
#include "modelbridge/ModelNode.h"

#include <algorithm>
#include <cmath>

namespace modelbridge {

void ModelNode::AddMeshes(const std::vector<uint32_t>& indices, const std::vector<MeshVertex>& vertices,
                          uint32_t material)
{
    if (indices.empty() || vertices.empty())
        return;
    constexpr uint32_t kUnassigned = 0xFFFFFFFF;
    // Cleared only when a mesh starts, so the split stays linear in the index count.
    std::vector<uint32_t> remap(vertices.size(), kUnassigned);
    NodeMesh current;
    current.material = material;
    // One or two indices left over at the end form no triangle and are ignored.
    for (size_t k = 0; k + 2 < indices.size(); k += 3) {
        const uint32_t* triangle = &indices[k];
        // Tested before any corner is added, so that a bad triangle leaves no part of itself in
        // the mesh.
        if (triangle[0] >= vertices.size() || triangle[1] >= vertices.size() || triangle[2] >= vertices.size())
            continue;
        if (current.vertices.empty())
            std::fill(remap.begin(), remap.end(), kUnassigned);
        for (int c = 0; c < 3; ++c) {
            // Maps a vertex of the whole list to its place in this mesh: triangles 5 6 7 and 5 7 8
            // become 0 1 2 and 0 2 3, with four vertices stored.
            uint32_t& entry = remap[triangle[c]];
            if (entry == kUnassigned) {
                entry = static_cast<uint32_t>(current.vertices.size());
                current.vertices.push_back(vertices[triangle[c]]);
            }
            current.indices.push_back(entry);
        }
        // Tested after whole triangles, each adding at most three vertices, so a mesh ends with no
        // more than kMeshCloseAt + 2. A vertex used on both sides of a cut is stored in both
        // meshes.
        if (current.vertices.size() >= kMeshCloseAt) {
            meshes.push_back(std::move(current));
            current = NodeMesh();
            current.material = material;
        }
    }
    if (!current.vertices.empty())
        meshes.push_back(std::move(current));
}

uint64_t ModelNode::CountTriangles() const
{
    uint64_t count = 0;
    for (const NodeMesh& mesh : meshes)
        count += mesh.indices.size() / 3;
    for (const auto& child : children)
        count += child->CountTriangles();
    return count;
}

// Only widens min and max, which the caller must have set to an inverted box beforehand.
void ModelNode::ComputeBounds(const Mat4& parent, Vec3& min, Vec3& max) const
{
    Mat4 world = matrix;
    Mat4Multiply(world, parent);
    for (const auto& child : children)
        child->ComputeBounds(world, min, max);
    for (const NodeMesh& mesh : meshes) {
        for (const MeshVertex& v : mesh.vertices) {
            Vec3 p;
            Mat4TransformPointProjective(world, p, v.position);
            // A point the placement sends to infinity is dropped when the matrices are baked;
            // it must not move the rest.
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                continue;
            min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
        }
    }
}

void ModelNode::ApplyTransform(const Mat4& parent)
{
    Mat4 world = matrix;
    Mat4Multiply(world, parent);
    for (auto& child : children)
        child->ApplyTransform(world);
    for (NodeMesh& mesh : meshes)
        mesh.Transform(world);
    // A mesh the placement sent wholly to infinity has nothing left to store.
    std::erase_if(meshes, [](const NodeMesh& mesh) { return mesh.indices.empty(); });
    // The placement now lies in the vertices; keeping the matrix would apply it a second time.
    matrix = kIdentityMatrix;
}

void CentreModelTree(ModelNode& root)
{
    // An inverted box, so that the first point sets both ends. In a tree without vertices it stays
    // as it is, and the shift finds nothing to move.
    Vec3 min{9999999, 9999999, 9999999}, max{-9999999, -9999999, -9999999};
    root.ComputeBounds(kIdentityMatrix, min, max);
    Mat4 centre = kIdentityMatrix;
    // X from 2 to 6 gives a shift of -4 and ends as -2 to 2; a lowest y of 3 gives -3.
    centre[12] = -(min.x + max.x) / 2;
    centre[13] = -min.y;
    centre[14] = -(min.z + max.z) / 2;
    root.ApplyTransform(centre);
}

} // namespace modelbridge
