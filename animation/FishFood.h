#pragma once

#include "animation/Effect.h"
#include "core/ResourceRef.h"
#include "objects/ControlClass.h"

// A food pellet the walkthrough's visitor throws: it flies, then floats on the pond it lands on
// until a fish eats it or it expires. What it does each step arrives with the walkthrough's
// thrower; the pond's fish read where it floats and mark it eaten.
class FishFood : public Effect
{
    SODWICK_CONTROL_CLASS(FishFood, Effect)
public:
    explicit FishFood(const ObjectHandle& handle) : Effect(handle) {}

    ObjectHandle pond = kNoHandle;
    ResourceRef model;
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    bool flying = false;
    float expiryTime = 0;
    bool eaten = false;
};
