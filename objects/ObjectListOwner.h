#pragma once

// The design an object list belongs to, as its objects see it: the design (Scene) is one. An
// object reaches its design through the owner of the list that holds it; an object in no list
// yet (being made or read) belongs to the open design.
#include "core/Edition.h"
#include "objects/layers/LayerTable.h"

#include <cstdint>
#include <vector>

class Object;

class ObjectListOwner
{
public:
    // Widens the dirty areas by the object's bounds and stamps its class's change frame.
    virtual void AddDirtyBounds(Object* object) = 0;
    // The selection changed: cached selection lists emptied, property panel refreshed next update.
    virtual void OnSelectionChanged() = 0;
    // The design's objects in update order.
    virtual const std::vector<Object*>& Objects() const = 0;
    // The show/hide filters of the design's object list: class id (low 16 bits) with 0x10000
    // hidden and 0x20000 locked.
    virtual const std::vector<uint32_t>& ObjectFilters() const = 0;

    LayerTable layers;
    // File version of the design while it is read (v, or v + 1000 for the variants).
    int fileVersion = static_cast<int>(TheEdition().fileVersion);

protected:
    ~ObjectListOwner() = default;
};

// The open design's, null when none is open (the design defines it: only it knows that it is
// one).
ObjectListOwner* OpenDesignListOwner();
