#pragma once

#include "core/OwnedPtrList.h"
#include "objects/ObjectHandle.h"
#include "render/ModelMesh.h"

#include <vector>

class Object;
class ViewMaterial;

// One accent lying on a host, with the meshes generated for it there; deleting the link deletes
// the meshes when its list owns them.
struct AccentLink
{
    ObjectHandle accent;
    OwnedPtrList<ModelMesh> meshes{true};
};

// A host's accents in ascending render priority of the accents (among equal priorities the
// link inserted last first), at most one link per accent. Links whose accent was deleted stay
// until removed and are passed over.
class AccentLinks : public OwnedPtrList<AccentLink>
{
public:
    void FindAccent(Object* accent, std::vector<AccentLink*>& out) const;
    void RemoveAccent(Object* accent);
    void RemoveAt(int index);
    // Takes ownership when it inserts; a link whose accent does not resolve stays the caller's.
    bool InsertSorted(AccentLink* link);
    // Every accent's meshes through the accent's own drawing, with the host's look and plan
    // depth offset.
    void Draw(const ViewMaterial* hostMaterial, float depthOffset) const;
    // The same drawing, as the plan drawing of the regions asks it.
    void DrawPlan(const ViewMaterial* hostMaterial, float depthOffset) const { Draw(hostMaterial, depthOffset); }

    static Object* Resolve(const AccentLink& link);
};

struct MaterialAreaTable;
// Adds the areas of the meshes kept for accents that take part in the project material list.
void ListObjectCustomMaterials(const AccentLinks& links, MaterialAreaTable& table);
