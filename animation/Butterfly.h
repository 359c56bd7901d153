#pragma once

#include "animation/Effect.h"
#include "objects/ControlClass.h"

// A butterfly of the walkthrough. Registered under its fixed class id from the start; its
// flight and default table arrive with its subsystem.
class Butterfly : public Effect
{
    SODWICK_CONTROL_CLASS(Butterfly, Effect)
public:
    explicit Butterfly(const ObjectHandle& handle) : Effect(handle) {}

    // Called once after creation, before the butterfly joins the design's effects.
    void Init() { initialised = true; }

    bool initialised = false;
};
