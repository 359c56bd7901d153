#pragma once

#include "hardscape/buildings/WallObject.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/OutlineHolder.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem. Until then: its footprint and the doors, windows and wall lights in its
// walls as dependents.
class Building : public OutlineWithRows<Object>
{
    SODWICK_CONTROL_CLASS(Building, Object)
public:
    explicit Building(const ObjectHandle& handle) : OutlineWithRows<Object>(handle) {}

    void AddDependents(std::vector<Object*>& list, int subObjectId) const override
    {
        AddHostedObjects(list, subObjectId, WallObject::kClassId);
    }
};
