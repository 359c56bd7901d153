#pragma once

#include "hardscape/regions/Accent.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class AccentStrip : public Accent
{
    SODWICK_CONTROL_CLASS(AccentStrip, Accent)
public:
    explicit AccentStrip(const ObjectHandle& handle) : Accent(handle) {}
};
