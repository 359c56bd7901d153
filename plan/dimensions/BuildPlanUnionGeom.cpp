/*
 * Joins the triangles of several meshes into one plan fill and, given a device, uploads it.
 * MergePlanUnion does the joining on the CPU and BuildPlanUnionGeom wraps the result.
 */
#include "plan/dimensions/BuildPlanUnionGeom.h"

#include "core/WeldVertices.h"
#include "plan/dimensions/BuildPlanShapeGeom.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/Mesh.h"
#include "render/ModelMesh.h"

bool MergePlanUnion(const std::vector<ModelMesh*>& meshes, PlanShapeTriangles& out)
{
    out.vertices.clear();
    out.indices.clear();
    // The meshes are appended as they stand; welding joins the pieces that meet.
    Mesh merged(false);
    for (const ModelMesh* mesh : meshes)
        if (mesh)
            merged.AppendModelMesh(*mesh);
    WeldableList<MeshVertex> vertices;
    vertices.Items = std::move(merged.plainVertices);
    std::vector<uint32_t> indices = std::move(merged.indices);
    if (vertices.Items.empty() || indices.empty())
        return false;
    // Vertices within the 1e-5 tolerance are merged and the indices rewritten to match, so both
    // lists must go in together. They are tested for emptiness again afterwards, before anything
    // is written to out.
    WeldVertices(vertices, indices, 1e-5f);
    if (vertices.Items.empty() || indices.empty())
        return false;
    out.vertices.reserve(vertices.Items.size());
    for (const MeshVertex& v : vertices.Items)
        out.vertices.push_back({v.position.x, v.position.y, v.position.z, v.u, v.v});
    out.indices = std::move(indices);
    return true;
}

std::unique_ptr<PlanShapeRenderGeom> BuildPlanUnionGeom(const std::vector<ModelMesh*>& meshes)
{
    if (!g_D3DDevice)
        return nullptr;
    PlanShapeTriangles fill;
    if (!MergePlanUnion(meshes, fill))
        return nullptr;
    return std::make_unique<PlanShapeRenderGeom>(fill.vertices.data(), int32_t(fill.vertices.size()),
                                                 fill.indices.data(), int32_t(fill.indices.size()));
}
