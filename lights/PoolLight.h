#pragma once

#include "lights/Light.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class PoolLight : public Light
{
    SODWICK_CONTROL_CLASS(PoolLight, Light)
public:
    explicit PoolLight(const ObjectHandle& handle) : Light(handle) {}
};
