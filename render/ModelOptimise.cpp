// Optimisation of part trees: old files were written with many small parts and meshes. Leaf
// parts without a role fold into their parents and meshes of one material merge; parts with a
// role (reserved name prefix, detail level, bones) keep their identity.
#include "render/Model.h"

#include "core/Mat4.h"
#include "core/TextUtil.h"
#include "render/Geom.h"
#include "render/MeshData.h"
#include "render/Part.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Splits the comma-separated text on the first call and hands out the same vector from then on.
const std::vector<std::wstring>& ReservedPrefixes()
{
    static const std::vector<std::wstring> prefixes = [] {
        std::vector<std::wstring> list;
        const std::wstring text = L"fx_,nocol_,glass,trim,covering,preview,nozzle,placement,gate,gate_l,gate_r,post_a,post_b";
        size_t start = 0;
        for (;;) {
            const size_t comma = text.find(L',', start);
            // The entry is stored before the end test, because the last one has no comma after it
            // and would be lost otherwise.
            list.push_back(text.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start));
            if (comma == std::wstring::npos)
                break;
            start = comma + 1;
        }
        return list;
    }();
    return prefixes;
}

// Compares element by element with a tolerance, so rounding left by matrix products still counts
// as identity: 1.000005 on the diagonal passes, 1.0001 does not.
bool IsIdentity(const Mat4& m)
{
    for (int i = 0; i < 16; ++i)
        if (std::fabs(m[i] - kIdentityMatrix[i]) > 1e-5f)
            return false;
    return true;
}

// One CPU-only mesh of the group's geometry in order, under the first mesh's material.
ModelMesh* MergeMeshes(const std::vector<ModelMesh*>& group)
{
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<uint32_t> tangents;
    std::vector<float> wind;
    bool anyWind = false;
    for (const ModelMesh* mesh : group)
        anyWind = anyWind || mesh->data->HasWind();
    for (const ModelMesh* mesh : group) {
        const MeshData& d = *mesh->data;
        // Indices count from the start of their own mesh, so they shift by the vertices already
        // gathered: after a mesh of 4 vertices, index 0 of the next becomes 4.
        const uint32_t base = uint32_t(vertices.size());
        vertices.insert(vertices.end(), d.vertices.begin(), d.vertices.end());
        std::vector<uint32_t> t = d.tangents;
        // One tangent per vertex, padded with 0, or the tangents of later meshes would slide onto
        // the wrong vertices.
        t.resize(d.vertices.size(), 0u);
        tangents.insert(tangents.end(), t.begin(), t.end());
        for (uint32_t index : d.indices)
            indices.push_back(index + base);
        // Wind takes four floats per vertex. Once one mesh of the group has it, the others get
        // zeros to keep the array in step with the vertices.
        if (anyWind) {
            if (d.HasWind())
                wind.insert(wind.end(), d.wind.begin(), d.wind.end());
            else
                wind.resize(wind.size() + d.vertices.size() * 4, 0.0f);
        }
    }
    auto* merged = new ModelMesh;
    ModelMesh::SetGeometry(*merged, vertices.data(), indices.data(), tangents.data(), int(vertices.size()),
                           int(indices.size()), group.front()->material, anyWind ? wind.data() : nullptr, nullptr, 0,
                           true);
    return merged;
}

bool IsCpuOnlyMesh(const ModelMesh* mesh) { return mesh->data->IsCpuOnly() || !mesh->data->gpu; }

// Replaces the part's meshes (all, or only the CPU-only ones) by full copies.
void RebuildPartMeshes(OwnedPtrList<ModelMesh>& meshes, bool onlyCpu)
{
    // Does not own its entries, since they end up in the part's own list.
    OwnedPtrList<ModelMesh> rebuilt(false);
    for (ModelMesh* mesh : meshes) {
        if (onlyCpu && !IsCpuOnlyMesh(mesh)) {
            rebuilt.Add(mesh);
            continue;
        }
        // The copy is made first because it reads the mesh deleted on the next line.
        rebuilt.Add(mesh->Transformed(kIdentityMatrix, nullptr, false));
        DeleteModelMesh(mesh);
    }
    // The old list's entries are either moved or deleted: forget them without deleting.
    while (meshes.Count())
        meshes.Detach(meshes.Count() - 1);
    for (ModelMesh* mesh : rebuilt)
        meshes.Add(mesh);
}

} // namespace

// Bones, skinned parts, detail levels and reserved names must stay findable as parts of their own.
// Case is ignored, so "Glass_2" is reserved too.
bool Part::IsMergeable() const
{
    if (inverseBind || skin || (flags & LevelMask))
        return false;
    for (const std::wstring& prefix : ReservedPrefixes())
        if (PartNameStartsWith(name, prefix))
            return false;
    return true;
}

// Works bottom up: a child folds only when it is mergeable and has no children left after its own
// collapse. A plain child above a "glass" part therefore stays, yet the call still returns true
// for it.
bool Part::CollapseChildren()
{
    if (!IsMergeable())
        return false;
    for (int i = 0; i < children.Count();) {
        Part* child = children[i];
        if (!child->CollapseChildren() || child->children.Count() > 0) {
            ++i;
            continue;
        }
        if (child->meshes.Count() > 0) {
            // Under an identity matrix the meshes themselves move over. Otherwise transformed
            // copies are added, and the originals go with the child when it is deleted.
            if (IsIdentity(child->local)) {
                while (child->meshes.Count())
                    meshes.Add(child->meshes.Detach(0));
            } else {
                for (const ModelMesh* mesh : child->meshes)
                    meshes.Add(mesh->Transformed(child->local, nullptr, true));
            }
        }
        // The next child slides into place i, so i does not advance here.
        DeletePart(children.Detach(i));
        MarkOwner();
    }
    MergeMeshesByMaterial();
    return true;
}

// Collects the later meshes that match mesh i and puts the merged one in its place. Materials A,
// B, A, C, B end as A, B, C.
void Part::MergeMeshesByMaterial()
{
    for (int i = 0; i < meshes.Count(); ++i) {
        std::vector<ModelMesh*> group{meshes[i]};
        for (int j = i + 1; j < meshes.Count();) {
            if (meshes[j]->material.Equals(meshes[i]->material, 1))
                group.push_back(meshes.Detach(j));
            else
                ++j;
        }
        if (group.size() < 2)
            continue;
        // Built while the group still lives; its first mesh also stays in the list until the
        // Detach below, so the deletions come last.
        ModelMesh* merged = MergeMeshes(group);
        meshes.Detach(i);
        meshes.Insert(i, merged);
        for (ModelMesh* mesh : group)
            DeleteModelMesh(mesh);
        MarkOwner();
    }
}

// A part that is not mergeable gets copies of its CPU-only meshes alone, and the walk stops there;
// in mergeable parts every mesh is replaced, children first.
void Part::RebuildMeshes()
{
    if (!IsMergeable()) {
        RebuildPartMeshes(meshes, true);
        return;
    }
    for (Part* child : children)
        child->RebuildMeshes();
    RebuildPartMeshes(meshes, false);
}

// Fills each placeholder from the first part in tree order that has the same name and is no
// placeholder itself.
void Model::ResolvePlaceholders()
{
    UpdateMatrices();
    if (!Root())
        return;
    // Gathered before anything is copied, so parts added during the filling are not visited. The
    // root is put in by hand because CollectDescendants leaves out its starting part.
    std::vector<Part*> all{Root()};
    Root()->CollectDescendants(all);
    std::vector<Part*> placeholders, sources;
    for (Part* part : all)
        ((part->flags & Part::Placeholder) ? placeholders : sources).push_back(part);
    for (Part* placeholder : placeholders) {
        for (const Part* source : sources) {
            if (PartNameEquals(source->name, placeholder->name)) {
                placeholder->CopyContentFrom(*source);
                break;
            }
        }
        // Cleared even when no source matched, so a second call does not take the part up again.
        placeholder->flags &= ~Part::Placeholder;
    }
    MarkChanged();
}
