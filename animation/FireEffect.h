#pragma once

#include "animation/Effect.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class FireEffect : public Effect
{
    SODWICK_CONTROL_CLASS(FireEffect, Effect)
public:
    explicit FireEffect(const ObjectHandle& handle) : Effect(handle) {}
};
