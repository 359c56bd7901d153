// The editable mesh of a custom model: made from the model's meshes, and the model's meshes made
// again from it, one per material, the groups' vertices built on worker threads.
#include "catalog/CustomModel.h"

#include "core/TextCompare.h"
#include "core/WeldVertices.h"
#include "objects/DesignHost.h"
#include "platform/tasks/TaskGroup.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/MeshMath.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>

namespace {

// Triangles carry their own corners, normals, texture coordinates and material values, while
// positions sit in a shared vertex list that corners index. BuildTris fills both once from the
// part tree, baking in matrices and texture transforms, and EnsureTris triggers it on demand.
// RebuildMeshes goes the other way: it sorts triangle pointers by material, cuts them into groups,
// fills one mesh per group and hangs the finished meshes on a fresh root. The index lists for
// selected and active triangles are cached behind validity flags, so code that changes triangles
// or vertices must call DropCaches before those lists are read again.
constexpr const wchar_t* kRoughCutBump = L"data\\default\\roughcut_bump.dds";
constexpr const wchar_t* kRoughFaceBump = L"data\\default\\roughface_bump.dds";

// A null texture gives false, so a material with no detail texture falls to the default render
// values in BuildTris.
bool IsDefaultWhite(const Texture* t)
{
    return t && EqualNoCase(t->name, CustomModel::kDefaultWhite);
}

// The model-space geometry of the visible parts below the root, under their matrices relative
// to it: effect parts and the coarser detail levels make no editable geometry.
void CollectEditableMeshes(const Part& part, const Mat4& relative, bool isRoot,
                           std::vector<std::pair<const ModelMesh*, Mat4>>& out)
{
    // The root is exempt from these tests, so its own meshes are taken even when it is hidden. For
    // any other part the return drops the whole subtree, including children that would pass on
    // their own.
    if (!isRoot) {
        if (!part.IsVisible() || PartNameStartsWith(part.name, L"fx_"))
            return;
        const int level = part.DetailLevel();
        if (level == 1 || level == 2)
            return;
    }
    for (const ModelMesh* mesh : part.meshes)
        if (mesh && mesh->data)
            out.emplace_back(mesh, relative);
    for (const Part* child : part.children) {
        // The child's local matrix is combined with its parent's accumulated one, so depth does
        // not matter. The walk starts from identity, which leaves the root's own local matrix out
        // of the result.
        Mat4 m = child->local;
        Mat4Multiply(m, relative);
        CollectEditableMeshes(*child, m, false, out);
    }
}

// The tolerance is absolute, which suits the percentage values: 40 and 40.000004 match, 40 and
// 40.001 do not.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-5f; }

} // namespace

// Strict weak order of the material key (adjacency of equal keys is what matters).
bool CustomModel::CompareMaterialKey(const CustomModelTri& a, const CustomModelTri& b)
{
    // Textures are ordered by address, so the group order can differ between runs; only equal
    // pointers ending up side by side counts.
    if (a.GetTexture() != b.GetTexture())
        return a.GetTexture() < b.GetTexture();
    // These compare exactly, unlike the tolerant test in GroupTrisByMaterial. A tolerance here
    // would break transitivity, which the sort depends on.
    const float fa[5] = {a.metallic, a.smoothness, a.glow, a.transparency, a.materialExtra};
    const float fb[5] = {b.metallic, b.smoothness, b.glow, b.transparency, b.materialExtra};
    for (int i = 0; i < 5; ++i)
        if (fa[i] != fb[i])
            return fa[i] < fb[i];
    // Flag bits outside the mask do not affect the order, so they cannot split a material.
    const uint32_t ka = a.flags & CustomModelTri::kKeyFlagMask, kb = b.flags & CustomModelTri::kKeyFlagMask;
    if (ka != kb)
        return ka < kb;
    return a.shaderSlot < b.shaderSlot;
}

// Expects the order sorted by CompareMaterialKey, since only neighbours are joined; equal
// materials lying apart would give separate groups. Each group is a start and a count into that
// order, so five triangles with materials A A B B B give {0, 2} and {2, 3}. An empty order gives
// no groups.
std::vector<CustomModel::MaterialGroup>
CustomModel::GroupTrisByMaterial(const std::vector<const CustomModelTri*>& order)
{
    // A run is measured against the triangle that started it, not against its last one.
    auto sameGroup = [](const CustomModelTri& a, const CustomModelTri& b) {
        return a.GetTexture() == b.GetTexture() && a.shaderSlot == b.shaderSlot &&
               (a.flags & CustomModelTri::kKeyFlagMask) == (b.flags & CustomModelTri::kKeyFlagMask) &&
               Near(a.metallic, b.metallic) && Near(a.smoothness, b.smoothness) && Near(a.glow, b.glow) &&
               Near(a.transparency, b.transparency) && Near(a.materialExtra, b.materialExtra);
    };
    std::vector<MaterialGroup> groups;
    for (int i = 0; i < int(order.size()); ++i)
        if (groups.empty() || !sameGroup(*order[size_t(groups.back().start)], *order[size_t(i)]))
            groups.push_back({i, 1});
        else
            ++groups.back().count;
    return groups;
}

// One group's vertices, welded: touches nothing but its own mesh.
void CustomModel::FillGroupMesh(const std::vector<const CustomModelTri*>& order, const MaterialGroup& group,
                                const std::vector<CustomModelVertex>& points, Mesh& mesh)
{
    WeldableList<MeshVertex> list;
    // Room for one-sided triangles only; a two-sided one adds six corners instead of three and the
    // lists grow as needed.
    list.Items.reserve(size_t(group.count) * 3);
    mesh.indices.reserve(size_t(group.count) * 3);
    auto corner = [&](const CustomModelTri& t, int k, float sign) {
        MeshVertex v;
        v.position = points[size_t(t.corners[k])].position;
        v.normal = t.cornerNormal[k] * sign;
        v.u = t.cornerUV[k][0];
        v.v = t.cornerUV[k][1];
        // The index is taken before the push, so it names the vertex about to be added. Each
        // corner starts with a vertex of its own, and the weld then merges equal ones and rewrites
        // the indices.
        mesh.indices.push_back(uint32_t(list.Items.size()));
        list.Items.push_back(v);
    };
    for (int i = group.start; i < group.start + group.count; ++i) {
        const CustomModelTri& t = *order[size_t(i)];
        for (int k = 0; k < 3; ++k)
            corner(t, k, 1.0f);
        // The back face repeats the corners as 2, 1, 0 with negated normals, so that its winding
        // and its lighting both face the other way.
        if (t.flags & CustomModelTri::BothSides)
            for (int k = 2; k >= 0; --k)
                corner(t, k, -1.0f);
    }
    WeldVertices(list, mesh.indices, 1e-5f);
    mesh.plainVertices = std::move(list.Items);
}

Material CustomModel::MakeRenderMaterial(const CustomModelTri& t)
{
    Material m;
    m.SetColorTexture(t.GetTexture());
    // Transparency is a percentage: 30 becomes an alpha of 0.7.
    const float a = 1.0f - t.transparency / 100.0f;
    const float* c = m.GetColor();
    m.SetColor(c[0], c[1], c[2], a);
    m.ShaderParm = t.materialExtra;
    if (t.flags & CustomModelTri::RoughCut) {
        m.type = kMaterialRoughCut;
        m.SetBumpTexture(TheDesignHost().LoadTexture(kRoughCutBump, 0));
    } else if (t.flags & CustomModelTri::RoughFace) {
        m.type = kMaterialRoughFace;
        m.SetBumpTexture(TheDesignHost().LoadTexture(kRoughFaceBump, 0));
    }
    // Slots 8 and 112 are interchangeable here and chosen by alpha: transparency 10 gives 0.9 and
    // slot 112, transparency 3 gives 0.97 and slot 8. A slot of -1 becomes 8 whatever the alpha,
    // and other slots pass through unchanged.
    int shader = t.shaderSlot;
    if (shader == 8 || shader == 112)
        shader = a < 0.95f ? 112 : 8;
    else if (shader == -1)
        shader = 8;
    m.SetShader(shader);
    // These fixed values match what BuildTris stores for such triangles, where smoothness 40
    // stands for 0.4.
    if (t.flags & CustomModelTri::DefaultRender) {
        m.NoPbrTex = 0;
        m.Pbr[0] = 0;
        m.Pbr[1] = 0.4f;
        m.Pbr[2] = 0;
        m.SetAlpha(1.0f);
    } else {
        m.NoPbrTex = 1;
        // The white detail texture doubles as a marker: BuildTris reads the Pbr values back from a
        // material only when it finds this texture. Without it a rebuilt triangle would come back
        // with the default values.
        m.SetDetailTexture(TheDesignHost().LoadTexture(CustomModel::kDefaultWhite, 0));
        m.Pbr[0] = t.metallic / 100;
        m.Pbr[1] = t.smoothness / 100;
        m.Pbr[2] = t.glow / 100;
    }
    return m;
}

// Runs once until m_hasTris is reset. All corners are first collected as separate points, then
// welded across meshes, so parts that touch come to share vertices.
void CustomModel::BuildTris()
{
    if (m_hasTris)
        return;
    ::Model* m = GetModel();
    tris.clear();
    vertices.clear();
    // Set before the model is checked, so a missing model or root counts as built with an empty
    // list and is not tried again on each call.
    m_hasTris = true;
    DropCaches();
    if (!m || !m->Root()) {
        Changed();
        return;
    }
    // The part matrices are brought up to date before any geometry is read.
    m->UpdateMatrices();
    std::vector<std::pair<const ModelMesh*, Mat4>> meshes;
    CollectEditableMeshes(*m->Root(), kIdentityMatrix, true, meshes);
    WeldableList<Vec3> points;
    std::vector<uint32_t> cornerIndex;
    for (const auto& [mesh, relative] : meshes) {
        const Material& mat = mesh->material;
        const std::vector<MeshVertex>& vs = mesh->data->vertices;
        const std::vector<uint32_t>& is = mesh->data->indices;
        // A mirroring matrix turns the winding around, so the corners are read as 2, 1, 0 to keep
        // faces pointing outwards.
        const bool mirrored = Mat4IsMirrored(relative);
        // Skipping the transform keeps the coordinates of an unmoved part exactly as they were.
        const bool identity = Mat4NearlyEqual(relative, kIdentityMatrix, 1e-9f);
        const Texture* detail = mat.GetDetailTexture();
        const bool ownValues = IsDefaultWhite(detail);
        // Leftover indices that do not make a full triangle are ignored: seven indices give two
        // triangles.
        for (size_t i = 0; i + 2 < is.size(); i += 3) {
            // The check comes before anything is pushed, so a skipped triangle leaves no entries
            // in the corner list and the later walk stays in step.
            if (is[i] >= vs.size() || is[i + 1] >= vs.size() || is[i + 2] >= vs.size())
                continue;
            auto tri = std::make_unique<CustomModelTri>();
            for (int k = 0; k < 3; ++k) {
                const MeshVertex& v = vs[is[i + size_t(mirrored ? 2 - k : k)]];
                Vec3 p = v.position, n = v.normal;
                if (!identity) {
                    TransformPoint(p, relative);
                    n = TransformNormal(n, relative);
                }
                // A provisional number; the weld below replaces it through cornerIndex.
                tri->corners[k] = int(points.Items.size());
                points.Items.push_back(p);
                cornerIndex.push_back(uint32_t(tri->corners[k]));
                // The texture transform is applied to the coordinates themselves, because the
                // triangle keeps no matrix and MakeRenderMaterial sets none.
                tri->cornerUV[k][0] = v.u * mat.UVMat0[0] + v.v * mat.UVMat0[1] + mat.UVMat0[3];
                tri->cornerUV[k][1] = v.u * mat.UVMat1[0] + v.v * mat.UVMat1[1] + mat.UVMat1[3];
                Vec3Normalize(n);
                tri->cornerNormal[k] = n;
            }
            tri->texture.Reset(mat.GetColorTexture());
            tri->shaderSlot = mat.GetShader();
            if (mat.type == kMaterialRoughCut)
                tri->flags |= CustomModelTri::RoughCut;
            else if (mat.type == kMaterialRoughFace)
                tri->flags |= CustomModelTri::RoughFace;
            // The inverse of the step in MakeRenderMaterial: an alpha of 0.7 is stored as
            // transparency 30.
            tri->transparency = (1.0f - mat.GetColor()[3]) * 100.0f;
            tri->materialExtra = mat.ShaderParm;
            if (ownValues) {
                tri->metallic = mat.Pbr[0] * 100;
                tri->smoothness = mat.Pbr[1] * 100;
                tri->glow = mat.Pbr[2] * 100;
            } else {
                tri->flags |= CustomModelTri::DefaultRender;
                tri->metallic = 0;
                tri->smoothness = 40;
                tri->glow = 0;
            }
            tris.push_back(std::move(tri));
        }
    }
    // Points within the tolerance become one, and cornerIndex is rewritten to the surviving
    // numbers.
    WeldPointsVariants(points, cornerIndex, 1e-5f);
    vertices.resize(points.Items.size());
    for (size_t i = 0; i < points.Items.size(); ++i)
        vertices[i].position = points.Items[i];
    // cornerIndex holds three entries per triangle in the order of tris, so one running counter
    // pairs them up again.
    size_t c = 0;
    for (auto& tri : tris)
        for (int k = 0; k < 3; ++k)
            tri->corners[k] = int(cornerIndex[c++]);
    RemoveUnusedVertices(nullptr);
    Changed();
}

// Compacts the vertex list and renumbers the corners to match. With vertices 0 to 3 and only 0, 2
// and 3 used, 2 becomes 1 and 3 becomes 2. Entries marked in alsoRemove go even when used, so no
// remaining triangle may refer to them: its corner would become -1. A null or shorter list marks
// nothing beyond its end.
void CustomModel::RemoveUnusedVertices(const std::vector<uint8_t>* alsoRemove)
{
    std::vector<int> used(vertices.size(), 0);
    for (const auto& tri : tris)
        for (int k = 0; k < 3; ++k)
            used[size_t(tri->corners[k])] = 1;
    std::vector<int> renumber(vertices.size(), -1);
    std::vector<CustomModelVertex> kept;
    kept.reserve(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        if (!used[i] || (alsoRemove && i < alsoRemove->size() && (*alsoRemove)[i]))
            continue;
        renumber[i] = int(kept.size());
        // Only the position is carried over; the other state of a vertex starts again from zero.
        kept.push_back({vertices[i].position, 0});
    }
    vertices = std::move(kept);
    for (auto& tri : tris)
        for (int k = 0; k < 3; ++k)
            tri->corners[k] = renumber[size_t(tri->corners[k])];
    // Cleared because the vertex numbers have changed.
    vertexTriHeads.clear();
    DropCaches();
}

void CustomModel::FreeTris()
{
    tris.clear();
    DropCaches();
}

void CustomModel::DropCaches()
{
    m_allTrisValid = false;
    DropSelectedTris();
    m_selectedVerticesValid = false;
    m_screenPosValid = false;
}

bool CustomModel::EnsureTris()
{
    if (!m_hasTris)
        BuildTris();
    return m_hasTris;
}

// Rebuilt only when the cache is marked stale, so a change to a Selected flag shows up only after
// the cache is dropped. The returned reference is to the shared list, which the next rebuild
// overwrites.
const std::vector<int>& CustomModel::GetSelectedTris()
{
    if (!m_selectedTrisValid) {
        selectedTris.clear();
        for (size_t i = 0; i < tris.size(); ++i)
            if (tris[i]->flags & CustomModelTri::Selected)
                selectedTris.push_back(int(i));
        m_selectedTrisValid = true;
    }
    return selectedTris;
}

const std::vector<int>& CustomModel::GetSelectedVertices()
{
    if (!m_selectedVerticesValid) {
        selectedVertices.clear();
        for (size_t i = 0; i < vertices.size(); ++i)
            if (vertices[i].selected)
                selectedVertices.push_back(int(i));
        m_selectedVerticesValid = true;
    }
    return selectedVertices;
}

// The triangles an edit applies to: the selected ones while points are edited, otherwise all of
// them. Unlike EnsureTris it does not build, and gives an empty list when nothing has been built
// yet.
const std::vector<int>& CustomModel::GetActiveTris()
{
    if (!m_hasTris) {
        m_activeTris.clear();
        return m_activeTris;
    }
    if (EditPointsOn())
        return GetSelectedTris();
    if (!m_allTrisValid) {
        allTriIndices.resize(tris.size());
        for (size_t i = 0; i < tris.size(); ++i)
            allTriIndices[i] = int(i);
        m_allTrisValid = true;
    }
    return allTriIndices;
}

void CustomModel::RebuildMeshes(int workers)
{
    ::Model* m = GetModel();
    // With no triangle left the model keeps the tree it has: an empty one would save as
    // nothing and load back as the default model.
    if (!m || tris.empty())
        return;
    // The old tree can be replaced at this point because the triangles hold their own copy of the
    // geometry and material values.
    auto* root = new Part(L"CustomModel", m);
    m->SetRoot(root);
    m->MarkChanged();

    std::vector<const CustomModelTri*> order;
    order.reserve(tris.size());
    for (const auto& t : tris)
        order.push_back(t.get());
    // A stable sort keeps triangles of equal material in their existing order, so the same input
    // gives the same meshes.
    std::stable_sort(order.begin(), order.end(),
                     [](const CustomModelTri* a, const CustomModelTri* b) { return CompareMaterialKey(*a, *b); });
    std::vector<MaterialGroup> groups = GroupTrisByMaterial(order);
    // Largest groups first, so that groups in one batch are of similar size and threads wait less
    // for each other. The starts stay valid because they point into order, which is not moved.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const MaterialGroup& a, const MaterialGroup& b) { return a.count > b.count; });

    // Every mesh exists before the first task starts, so the vector never moves while workers hold
    // references into it.
    std::vector<Mesh> built;
    built.reserve(groups.size());
    for (size_t i = 0; i < groups.size(); ++i)
        built.emplace_back(false);
    lastBatches.clear();
    size_t next = 0;
    // Groups are taken in the largest batches that fit and that the worker count allows. With 15
    // groups and 8 workers the batches are 8, 4, 2 and 1; with 11 groups and 4 workers they are 4,
    // 4, 2 and 1.
    for (const int batch : {8, 4, 2}) {
        if (batch > workers)
            continue;
        while (groups.size() - next >= size_t(batch)) {
            TaskGroup tasks;
            for (int j = 0; j < batch - 1; ++j) {
                const size_t g = next + size_t(j);
                // The index is captured by value because it ends with the loop pass; the rest is
                // shared by reference and outlives the Wait. Tasks only read order, groups and
                // vertices, and each writes its own mesh.
                tasks.Run([&, g] { FillGroupMesh(order, groups[g], vertices, built[g]); });
            }
            const size_t last = next + size_t(batch) - 1;
            // The calling thread fills the last group itself, so a batch of 8 starts seven tasks.
            FillGroupMesh(order, groups[last], vertices, built[last]);
            tasks.Wait();
            lastBatches.push_back(batch);
            next += size_t(batch);
        }
    }
    // What the batches leave over is filled here one by one, which is all the work when workers is
    // below 2.
    while (next < groups.size()) {
        FillGroupMesh(order, groups[next], vertices, built[next]);
        lastBatches.push_back(1);
        ++next;
    }

    // Textures are loaded and parts changed only on the calling thread, after all workers have
    // finished. The first triangle of a group supplies the material for the whole of it.
    for (size_t g = 0; g < groups.size(); ++g) {
        if (built[g].plainVertices.empty())
            continue;
        const Material material = MakeRenderMaterial(*order[size_t(groups[g].start)]);
        std::vector<ModelMesh*> finished;
        built[g].Finish(finished, material);
        root->AddMeshes(finished);
        m->MarkChanged();
    }
}
