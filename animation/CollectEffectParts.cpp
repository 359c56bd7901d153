/*
 * Finds the marker parts of a model and turns each usable one into an attachment place. The part
 * tree's matrices are brought up to date first, because the walk and the results rest on them.
 * Each marker's first mesh then gives the position and normal, and markers without a full triangle
 * are dropped.
 */
#include "animation/CollectEffectParts.h"

#include "core/Box3.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/Part.h"

void CollectEffectParts(Model& model, std::vector<ModelPartEffect>& out)
{
    out.clear();
    Part* root = model.Root();
    if (!root)
        return;
    if (model.flags & Model::MatricesStale) {
        root->UpdateWorld(kIdentityMatrix);
        if (model.flags & Model::Skinned)
            root->UpdateBones();
        // Fresh matrices can move parts, so the bounds are marked stale in exchange.
        model.flags &= ~Model::MatricesStale;
        model.flags |= Model::BoundsStale;
    }
    std::vector<PartPlacement> parts;
    // The marker parts are hidden from drawing (their meshes only place the effect): the walk
    // takes them whatever their flag.
    root->FindByPrefix(L"fx_", parts, kIdentityMatrix, true);
    std::vector<ModelMesh*> meshes;
    for (const PartPlacement& placement : parts) {
        meshes.clear();
        placement.part->CollectMeshes(meshes, false, 0);
        const MeshData* data = meshes.empty() || !meshes[0] ? nullptr : meshes[0]->data;
        if (!data || data->VertexCount() < 3 || data->IndexCount() < 3)
            continue;
        // The part's own matrix applies first, then the one gathered on the walk down to it.
        Mat4 m = placement.part->local;
        Mat4Multiply(m, placement.matrix);
        Box3 box = kEmptyBox3;
        for (const MeshVertex& v : data->vertices)
            Box3Extend(box, v.position);
        const Box3 moved = Mat4TransformBox(m, box);
        ModelPartEffect entry;
        // The prefix match guarantees three characters here; a part named just "fx_" gets an empty
        // name.
        entry.name = placement.part->name.substr(3);
        entry.position = {(moved.minX + moved.maxX) / 2, (moved.minY + moved.maxY) / 2, (moved.minZ + moved.maxZ) / 2};
        Vec3 p[3];
        for (int i = 0; i < 3; ++i) {
            const uint32_t index = data->indices[size_t(i)];
            // An index beyond the vertices counts as the origin instead of reading past the array.
            p[i] = index < data->vertices.size() ? data->vertices[index].position : Vec3{0, 0, 0};
        }
        Mat4TransformPoints(m, p, 3);
        // A mirrored part turns its triangles over: the other winding keeps the normal outward.
        entry.normal = Mat4IsMirrored(m) ? Cross(p[0] - p[2], p[2] - p[1]) : Cross(p[2] - p[0], p[0] - p[1]);
        Vec3Normalize(entry.normal);
        entry.part = placement.part;
        entry.matrix = m;
        out.push_back(std::move(entry));
    }
}
