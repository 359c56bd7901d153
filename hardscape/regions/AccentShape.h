#pragma once

#include "hardscape/regions/Accent.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class AccentShape : public Accent
{
    SODWICK_CONTROL_CLASS(AccentShape, Accent)
public:
    explicit AccentShape(const ObjectHandle& handle) : Accent(handle) {}
};
