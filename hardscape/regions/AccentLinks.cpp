/*
 * Keeps the accents lying on one host in drawing order and hands their meshes back to them for
 * drawing. A link holds a handle and not a pointer, and each use resolves it anew, so a deleted
 * accent turns up as null. InsertSorted relies on RemoveAccent to clear an earlier link of the
 * same accent before it looks for the place.
 */
#include "hardscape/regions/AccentLinks.h"

#include "hardscape/regions/Accent.h"
#include "objects/Object.h"
#include "objects/ObjectTable.h"
#include "render/MaterialAreas.h"
#include "render/MeshData.h"

Object* AccentLinks::Resolve(const AccentLink& link)
{
    return static_cast<Object*>(ObjectTable::ResolveHandle(link.accent, Accent::kClassId));
}

// A null accent finds the links whose accent no longer resolves, whereas RemoveAccent with null
// empties the whole list.
void AccentLinks::FindAccent(Object* accent, std::vector<AccentLink*>& out) const
{
    for (AccentLink* link : *this)
        if (link && Resolve(*link) == accent)
            out.push_back(link);
}

void AccentLinks::RemoveAt(int index) { OwnedPtrDeleter<AccentLink>::Delete(Detach(index)); }

void AccentLinks::RemoveAccent(Object* accent)
{
    if (!accent) {
        DeleteAll();
        return;
    }
    for (int i = 0; i < Count();) {
        // The index moves on only when nothing was removed, because the next link slides into the
        // freed place.
        if ((*this)[i] && Resolve(*(*this)[i]) == accent)
            RemoveAt(i);
        else
            ++i;
    }
}

bool AccentLinks::InsertSorted(AccentLink* link)
{
    Object* accent = Resolve(*link);
    if (!accent)
        return false;
    RemoveAccent(accent);
    const uint32_t p = accent->GetRenderPriority();
    int at = Count();
    for (int i = 0; i < Count(); ++i) {
        Object* other = (*this)[i] ? Resolve(*(*this)[i]) : nullptr;
        // Stopping at an equal priority puts the new link before its equals: 7 into 5, 7, 7 goes
        // to index 1.
        if (other && other->GetRenderPriority() >= p) {
            at = i;
            break;
        }
    }
    Insert(at, link);
    return true;
}

void AccentLinks::Draw(const ViewMaterial* hostMaterial, float depthOffset) const
{
    for (AccentLink* link : *this)
        if (Object* accent = link ? Resolve(*link) : nullptr)
            static_cast<Accent*>(accent)->DrawMeshesInPlan(link->meshes, hostMaterial, depthOffset);
}

void ListObjectCustomMaterials(const AccentLinks& links, MaterialAreaTable& table)
{
    for (const AccentLink* link : links) {
        const Object* accent = link ? AccentLinks::Resolve(*link) : nullptr;
        if (!accent || !(accent->AdvFlags & Object::AdvMaterialList))
            continue;
        for (const ModelMesh* mesh : link->meshes)
            if (mesh && mesh->data)
                AddMaterialAreas(mesh->material, mesh->data->vertices.data(), mesh->data->indices.data(),
                                 mesh->data->IndexCount(), table, nullptr);
    }
}
