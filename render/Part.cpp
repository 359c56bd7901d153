/*
 * Walks a model's part tree recursively to place, copy, draw, pick, search and trim it.
 * UpdateWorld has to run before drawing, picking or measuring, since these read the stored world
 * matrices; skinned parts also need ResolveBones once and UpdateBones after each placement. In the
 * drawing, picking and bounds walks a hidden part ends the descent, so its whole subtree drops
 * out, while the counts and FindByName take hidden parts in. Adding and removing parts marks the
 * owning model as changed; copying and baking leave that to the caller.
 */
#include "render/Part.h"

#include "core/Box3.h"
#include "core/PickQuery.h"
#include "core/TextCompare.h"
#include "render/MaterialAreas.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/PlanShadows.h"


bool PartNameEquals(const std::wstring& a, const std::wstring& b) { return EqualNoCase(a, b); }

bool PartNameStartsWith(const std::wstring& name, const std::wstring& prefix)
{
    return name.size() >= prefix.size() && EqualNoCase(std::wstring_view(name).substr(0, prefix.size()), prefix);
}

// Stands here because the list deleter in the header is written where Part is only declared, and
// deleting needs the full type.
void DeletePart(Part* part) { delete part; }

// Parts named with this prefix in either case start hidden; the copy methods later overwrite the
// flags with the source's.
Part::Part(const std::wstring& name_, Model* owner_) : name(name_), owner(owner_)
{
    if (PartNameStartsWith(name, L"fx_"))
        flags &= ~Visible;
}

Part::~Part() = default;

// With several level bits set, the lowest level wins.
int Part::DetailLevel() const
{
    if (flags & Level0)
        return 0;
    if (flags & Level1)
        return 1;
    if (flags & Level2)
        return 2;
    return -1;
}

void Part::MarkOwner()
{
    if (owner)
        owner->MarkChanged();
}

void Part::SetOwnerDeep(Model* model)
{
    owner = model;
    for (Part* child : children)
        child->SetOwnerDeep(model);
}

// The whole subtree takes over this part's owner, as it may have been built for another model or
// for none.
void Part::AddChild(Part* child)
{
    children.Add(child);
    child->SetOwnerDeep(owner);
    MarkOwner();
}

// The part's list owns the meshes from here on, so the caller must not delete them.
void Part::AddMeshes(const std::vector<ModelMesh*>& list)
{
    for (ModelMesh* mesh : list)
        meshes.Add(mesh);
    MarkOwner();
}

// Parents come before children, because each child builds on the finished world matrix: a local
// shift of 1 under a parent shifted by 2 gives 3.
void Part::UpdateWorld(const Mat4& parentWorld)
{
    world = local;
    Mat4Multiply(world, parentWorld);
    for (Part* child : children)
        child->UpdateWorld(world);
}

// Reads the bones' world matrices, so the whole tree must be placed first. Bone k fills matrices[k
// + 1]; entry 0 stays the identity.
void Part::UpdateBones()
{
    if (skin) {
        for (size_t k = 0; k < skin->bones.size() && k + 1 < skin->matrices.size(); ++k) {
            const Part* bone = skin->bones[k].part;
            // A bone without a bind pose keeps its previous matrix.
            if (!bone || !bone->inverseBind)
                continue;
            Mat4 m = *bone->inverseBind;
            Mat4Multiply(m, bone->world);
            skin->matrices[k + 1] = m;
        }
    }
    for (Part* child : children)
        child->UpdateBones();
}

// Stores plain pointers to the first part of each name, so it has to run again once bone parts are
// deleted or replaced. A name without a match leaves null, which UpdateBones skips.
void Part::ResolveBones()
{
    if (skin && owner) {
        owner->UpdateMatrices();
        for (BoneRef& bone : skin->bones)
            bone.part = owner->Root() ? owner->Root()->FindByName(bone.name) : nullptr;
    }
    for (Part* child : children)
        child->ResolveBones();
}

// A bone with meshes anywhere below it stays visible, since hiding it would hide them too.
void Part::HideBoneNodes()
{
    if (inverseBind && CountMeshes() == 0)
        flags &= ~Visible;
    for (Part* child : children)
        child->HideBoneNodes();
}

// Name and owner stay this part's own, and children and meshes are appended to those already
// there.
void Part::CopyFrom(const Part& source)
{
    local = source.local;
    world = source.world;
    flags = source.flags;
    inverseBind = source.inverseBind ? std::make_unique<Mat4>(*source.inverseBind) : nullptr;
    for (const Part* child : source.children) {
        auto* copy = new Part(child->name, owner);
        copy->CopyFrom(*child);
        children.Add(copy);
    }
    for (const ModelMesh* mesh : source.meshes) {
        auto* copy = new ModelMesh;
        copy->sharesGeometry = true;
        copy->data = mesh->data;
        copy->material = mesh->material;
        meshes.Add(copy);
    }
    if (source.skin) {
        std::vector<std::wstring> names;
        for (const BoneRef& bone : source.skin->bones)
            names.push_back(bone.name);
        // Only the names carry over: the source's pointers lead into its own tree, so the copy
        // needs ResolveBones and UpdateBones before its bones move.
        skin = std::make_unique<PartSkin>(std::move(names));
    }
}

// Unlike CopyFrom, it takes over neither bind pose nor skin.
void Part::CopyContentFrom(const Part& source)
{
    local = source.local;
    world = source.world;
    flags = source.flags;
    for (const Part* child : source.children) {
        auto* copy = new Part(child->name, owner);
        copy->CopyContentFrom(*child);
        children.Add(copy);
    }
    AppendTransformedMeshes(meshes, source.meshes, kIdentityMatrix, true);
}

void Part::AddToBounds(Box3& box) const
{
    if (!IsVisible())
        return;
    for (const Part* child : children)
        child->AddToBounds(box);
    for (const ModelMesh* mesh : meshes)
        mesh->AddToBounds(world, box, skin ? this : nullptr);
}

void Part::AddToViewRect(Rect2& rect, const RenderContext& view) const
{
    if (!IsVisible())
        return;
    for (const Part* child : children)
        child->AddToViewRect(rect, view);
    for (const ModelMesh* mesh : meshes)
        mesh->AddToViewRect(world, rect, view, skin ? this : nullptr);
}

void Part::Draw(Object* object) const
{
    if (!IsVisible())
        return;
    for (const Part* child : children)
        child->Draw(object);
    for (const ModelMesh* mesh : meshes)
        mesh->Draw(object, owner, const_cast<Part*>(this), world, sortDepth);
}

// A part that casts no shadow cuts off its children here as well, whereas DrawPlanShadow still
// visits them.
void Part::DrawShadow(Object* object) const
{
    if (!IsVisible() || !(flags & CastsShadow))
        return;
    for (const Part* child : children)
        child->DrawShadow(object);
    for (const ModelMesh* mesh : meshes)
        mesh->Draw(object, owner, const_cast<Part*>(this), world, 9999998.0f);
}

void Part::DrawPlanShadow(PlanShadows& shadows) const
{
    if (!IsVisible())
        return;
    for (const Part* child : children)
        child->DrawPlanShadow(shadows);
    if (!(flags & CastsShadow) || skin)
        return;
    // Raised after the children are done and before this part's own meshes are added.
    if (flags & CountedShadow)
        ++shadows.objectNumber;
    for (const ModelMesh* mesh : meshes)
        shadows.AddMesh(world, *mesh);
}

void Part::DrawGrassBlocker(bool flag) const
{
    if (!IsVisible())
        return;
    for (const Part* child : children)
        child->DrawGrassBlocker(flag);
    for (const ModelMesh* mesh : meshes)
        mesh->DrawGrassBlocker(world, flag);
}

// Builds the matrices from the local ones on the way down, so the result follows the given parent
// matrix and not the stored world matrices.
void Part::AddToMaterialList(MaterialAreaTable& table, const Mat4& parentMatrix) const
{
    if (!IsVisible())
        return;
    Mat4 matrix = local;
    Mat4Multiply(matrix, parentMatrix);
    for (const Part* child : children)
        child->AddToMaterialList(table, matrix);
    for (const ModelMesh* mesh : meshes)
        AddMaterialAreas(mesh->material, mesh->data->vertices.data(), mesh->data->indices.data(),
                         mesh->data->IndexCount(), table, &matrix);
}

// A skin or the not-pickable flag takes the whole subtree out. Children are tried first, and the
// walk ends as soon as the query is done.
void Part::Pick(PickQuery& query, Object* object, int pickMode)
{
    if (!IsVisible() || (flags & NotPickable) || skin)
        return;
    if ((flags & SkipSomePicks) && (pickMode == 2 || pickMode == 6 || pickMode == 7))
        return;
    for (Part* child : children) {
        child->Pick(query, object, pickMode);
        if (query.IsDone())
            return;
    }
    for (const ModelMesh* mesh : meshes) {
        mesh->Pick(world, query, this, object);
        if (query.IsDone())
            return;
    }
}

int Part::CountMeshes() const
{
    int n = meshes.Count();
    for (const Part* child : children)
        n += child->CountMeshes();
    return n;
}

// Meshes without data count as none, and hidden parts are included.
int Part::CountTriangles() const
{
    int n = 0;
    for (const ModelMesh* mesh : meshes)
        n += mesh->data ? mesh->data->IndexCount() / 3 : 0;
    for (const Part* child : children)
        n += child->CountTriangles();
    return n;
}

int Part::CountVertices() const
{
    int n = 0;
    for (const ModelMesh* mesh : meshes)
        n += mesh->data ? mesh->data->VertexCount() : 0;
    for (const Part* child : children)
        n += child->CountVertices();
    return n;
}

// A part refused by the filter ends the descent, so visible parts below it are left out too.
void Part::CollectMeshes(std::vector<ModelMesh*>& list, bool recursive, int filter) const
{
    if (filter == 1 && !IsVisible())
        return;
    if (filter == 2 && !IsVisible() && DetailLevel() < 0)
        return;
    for (ModelMesh* mesh : meshes)
        list.push_back(mesh);
    if (recursive)
        for (const Part* child : children)
            child->CollectMeshes(list, true, filter);
}

// Lists each part before its own children and leaves out the starting part.
void Part::CollectDescendants(std::vector<Part*>& list)
{
    for (Part* child : children) {
        list.push_back(child);
        child->CollectDescendants(list);
    }
}

// The world matrix is stored by value, so the list keeps the placement of this moment.
void Part::CollectMeshPlacements(std::vector<MeshPlacement>& list)
{
    if (!IsVisible())
        return;
    for (Part* child : children)
        child->CollectMeshPlacements(list);
    for (ModelMesh* mesh : meshes)
        list.push_back({this, mesh, world});
}

// Tests the part itself, then each child's subtree in order, so the first of several equal names
// wins.
Part* Part::FindByName(const std::wstring& text)
{
    if (PartNameEquals(name, text))
        return this;
    for (Part* child : children)
        if (Part* hit = child->FindByName(text))
            return hit;
    return nullptr;
}

// The matrix stored is the one the part hangs under: the caller's for the starting part, the
// parent's world matrix below it. The part's own placement is in its world field.
void Part::FindByPrefix(const std::wstring& prefix, std::vector<PartPlacement>& list, const Mat4& matrix, bool all)
{
    if (!IsVisible() && !all)
        return;
    if (PartNameStartsWith(name, prefix))
        list.push_back({this, matrix});
    for (Part* child : children)
        child->FindByPrefix(prefix, list, world, all);
}

// Compares addresses, not names; the starting part itself gives null.
Part* Part::FindParentOf(const Part* part)
{
    for (Part* child : children)
        if (child == part)
            return this;
    for (Part* child : children)
        if (Part* hit = child->FindParentOf(part))
            return hit;
    return nullptr;
}

// A removed subtree counts as one, however many parts it holds. Only the children that remain are
// searched further.
int Part::RemoveHiddenChildren()
{
    int removed = 0;
    for (int i = 0; i < children.Count();) {
        if (!children[i]->IsVisible()) {
            DeletePart(children.Detach(i));
            ++removed;
            MarkOwner();
        } else {
            ++i;
        }
    }
    for (Part* child : children)
        removed += child->RemoveHiddenChildren();
    return removed;
}

// Looks at the children's levels, not at this part's own. Level 0 becomes an ordinary visible part
// without a name, levels 1 and 2 are deleted, and children without a level stay as they are.
void Part::KeepFinestLevel()
{
    for (int i = 0; i < children.Count();) {
        Part* child = children[i];
        child->KeepFinestLevel();
        const int level = child->DetailLevel();
        if (level == 0) {
            child->flags &= ~LevelMask;
            if (!child->IsVisible())
                MarkOwner();
            child->flags |= Visible;
            child->name.clear();
        } else if (level > 0) {
            DeletePart(children.Detach(i));
            MarkOwner();
            // The next child has moved into place i, so the increment is skipped.
            continue;
        }
        ++i;
    }
}

// Needs current world matrices, which go into the vertices: a point at 1 in a part placed at 5
// ends at 6. Both matrices then become the identity, or the placement would apply twice.
void Part::BakeTransforms(bool cpuOnly)
{
    for (Part* child : children)
        child->BakeTransforms(cpuOnly);
    OwnedPtrList<ModelMesh> baked(false);
    for (const ModelMesh* mesh : meshes)
        baked.Add(mesh->Transformed(world, nullptr, cpuOnly));
    // The originals go only after all copies are made from them.
    meshes.DeleteAll();
    for (ModelMesh* mesh : baked)
        meshes.Add(mesh);
    local = kIdentityMatrix;
    world = kIdentityMatrix;
}

const Part* Part::CheckOwner(const Model* model) const
{
    if (owner != model)
        return this;
    for (const Part* child : children)
        if (const Part* bad = child->CheckOwner(model))
            return bad;
    return nullptr;
}
