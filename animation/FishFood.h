#pragma once

#include "animation/Effect.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class FishFood : public Effect
{
    SODWICK_CONTROL_CLASS(FishFood, Effect)
public:
    explicit FishFood(const ObjectHandle& handle) : Effect(handle) {}
};
