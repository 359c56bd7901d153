#pragma once

#include "animation/Effect.h"
#include "core/ResourceRef.h"
#include "objects/ControlClass.h"

class Model;

// A food pellet the walkthrough's visitor throws: it flies, then floats on the pond it lands on
// until a fish eats it or it expires. What it does each step arrives with the walkthrough's
// thrower; the pond's fish read where it floats and mark it eaten.
class FishFood : public Effect
{
    SODWICK_CONTROL_CLASS(FishFood, Effect)
public:
    static constexpr float kLifetime = 120.0f;
    static constexpr float kGravity = 96.0f;

    // Takes its own copy of the pellet model.
    explicit FishFood(const ObjectHandle& handle);
    ~FishFood() override;

    // Flying, then floating on the pond it landed on; false once it has ended itself.
    bool Step() override;
    void Fly();
    void Draw() override;
    Model* GetModel() const;
    // The model moved to the position, unrotated.
    void PlaceModel();

    ObjectHandle pond = kNoHandle;
    ResourceRef model;
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    bool flying = false;
    float expiryTime = 0;
    bool eaten = false;
};
