#pragma once

#include "objects/ControlClass.h"
#include "water/features/Waterfall.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Fountain : public Waterfall
{
    SODWICK_CONTROL_CLASS(Fountain, Waterfall)
public:
    explicit Fountain(const ObjectHandle& handle) : Waterfall(handle) {}
};
