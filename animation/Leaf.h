#pragma once

#include "animation/Effect.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Leaf : public Effect
{
    SODWICK_CONTROL_CLASS(Leaf, Effect)
public:
    explicit Leaf(const ObjectHandle& handle) : Effect(handle) {}
};
