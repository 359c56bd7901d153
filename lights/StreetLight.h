#pragma once

#include "lights/Light.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class StreetLight : public Light
{
    SODWICK_CONTROL_CLASS(StreetLight, Light)
public:
    explicit StreetLight(const ObjectHandle& handle) : Light(handle) {}
};
