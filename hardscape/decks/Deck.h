#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Deck : public Object
{
    SODWICK_CONTROL_CLASS(Deck, Object)
public:
    explicit Deck(const ObjectHandle& handle) : Object(handle) {}
};
