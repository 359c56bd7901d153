#pragma once

#include "import/Overlay.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class RoadDecal : public Overlay
{
    SODWICK_CONTROL_CLASS(RoadDecal, Overlay)
public:
    explicit RoadDecal(const ObjectHandle& handle) : Overlay(handle) {}
};
