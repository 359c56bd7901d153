/*
 * Collects the upward-facing triangles of a model or of raw arrays, each with the planes and
 * bounds needed to test points against it in plan. AddModelMeshes filters the meshes by material
 * type and passes them to AddTriangles, which computes the planes and drops faces that do not
 * point up.
 */
#include "render/SurfaceTriangleList.h"

#include "core/ResourceRef.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"

#include <algorithm>
#include <vector>

void SurfaceTriangleList::AddModelMeshes(Model* model, uint32_t materialType)
{
    if (!model || !model->Root())
        return;
    // Held so that a reload elsewhere cannot drop the model while its meshes are read.
    const ResourceRef hold(model);
    std::vector<ModelMesh*> meshes;
    model->Root()->CollectMeshes(meshes, true, 0);
    for (const ModelMesh* mesh : meshes) {
        if (!mesh || !mesh->data || mesh->material.type != materialType)
            continue;
        const MeshData& data = *mesh->data;
        // An index past the vertices (a damaged model file) would read beyond them.
        const size_t vertexCount = data.vertices.size();
        // One bad index drops the whole mesh, because AddTriangles reads through the indices
        // without checking them.
        if (std::any_of(data.indices.begin(), data.indices.end(),
                        [vertexCount](uint32_t i) { return i >= vertexCount; }))
            continue;
        AddTriangles(data.vertices.data(), data.indices.data(),
                     static_cast<int>(std::min<size_t>(data.indices.size(), 0x7fffffff)));
    }
}

void SurfaceTriangleList::AddTriangles(const MeshVertex* vertices, const uint32_t* indices,
                                       int indexCount)
{
    if (!vertices || !indices || indexCount <= 0)
        return;
    // One or two indices left over at the end are ignored.
    for (int t = 0; t + 2 < indexCount; t += 3) {
        auto* triangle = new SurfaceTriangle;
        for (int k = 0; k < 3; ++k)
            triangle->vertices[k] = vertices[indices[t + k]];
        float* bounds = triangle->planBounds;
        bounds[0] = bounds[1] = 9999999.0f;
        bounds[2] = bounds[3] = -9999999.0f;
        for (int k = 0; k < 3; ++k) {
            const Vec3& s = triangle->vertices[k].position;
            const Vec3& e = triangle->vertices[(k + 1) % 3].position;
            // A vertical plane through the edge: the raised start point gives it its upright.
            Plane& plane = triangle->edgePlanes[k];
            // An edge from (0,0,0) to (1,0,0) gives the normal (0,0,-1), so the side with negative
            // z is inside, which fits the winding of an upward face. An upright edge gives a zero
            // product, but its triangle is vertical too and is dropped below.
            plane.normal = Cross(s + Vec3{0, 10, 0} - e, e - s);
            Vec3Normalize(plane.normal);
            plane.d = -Dot(plane.normal, e);
            bounds[0] = std::min(bounds[0], s.x);
            bounds[1] = std::min(bounds[1], s.z);
            bounds[2] = std::max(bounds[2], s.x);
            bounds[3] = std::max(bounds[3], s.z);
        }
        PlaneFromPoints(triangle->facePlane, triangle->vertices[0].position,
                        triangle->vertices[1].position, triangle->vertices[2].position);
        // Triangles without area fail this test as well as vertical ones. Those that pass belong
        // to the list from here on; the others must be freed at once.
        if (triangle->facePlane.normal.y >= 1e-5f)
            Add(triangle);
        else
            delete triangle;
    }
}
