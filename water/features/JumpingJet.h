#pragma once

#include "catalog/Accessory.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class JumpingJet : public Accessory
{
    SODWICK_CONTROL_CLASS(JumpingJet, Accessory)
public:
    explicit JumpingJet(const ObjectHandle& handle) : Accessory(handle) {}
};
