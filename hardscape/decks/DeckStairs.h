#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class DeckStairs : public Object
{
    SODWICK_CONTROL_CLASS(DeckStairs, Object)
public:
    explicit DeckStairs(const ObjectHandle& handle) : Object(handle) {}
};
