#pragma once

#include "app/ObjectHandle.h"
#include "core/OwnedPtrList.h"

class Object;
class Material;
struct ModelMesh;

// One accent lying on a host, with the meshes generated for it there.
struct AccentLink
{
    ObjectHandle accent;
    OwnedPtrList<ModelMesh> meshes{true};
};

template <>
struct OwnedPtrDeleter<AccentLink>
{
    static void Delete(AccentLink* link)
    {
        link->meshes.DeleteAll();
        delete link;
    }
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
    void Draw(const Material* planMaterial, float height) const;

    static Object* Resolve(const AccentLink& link);
};
