#pragma once

#include "hardscape/walls/FenceGate.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/OutlineHolder.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem. Until then: its outline and its gates as dependents.
class Fence : public OutlineHolder<Object>
{
    SODWICK_CONTROL_CLASS(Fence, Object)
public:
    explicit Fence(const ObjectHandle& handle) : OutlineHolder<Object>(handle) {}

    void AddDependents(std::vector<Object*>& list, int subObjectId) const override
    {
        AddHostedObjects(list, subObjectId, FenceGate::kClassId);
    }
};
