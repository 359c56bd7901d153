#pragma once

#include "hardscape/regions/Region.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Overlay : public Region
{
    SODWICK_CONTROL_CLASS(Overlay, Region)
public:
    explicit Overlay(const ObjectHandle& handle) : Region(handle) {}
};
