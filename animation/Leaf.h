#pragma once

// A falling leaf of a deciduous plant during a walkthrough: it waits a moment, tumbles down with
// drift, spin and a limited fall speed, lands (or vanishes on hitting an object), lies a minute
// and is gone.
#include "animation/Effect.h"
#include "core/ResourceRef.h"
#include "objects/ControlClass.h"

class Model;

class Leaf : public Effect
{
    SODWICK_CONTROL_CLASS(Leaf, Effect)
public:
    enum State : int32_t { Waiting = 0, Falling = 1, Landed = 2, Finished = 3 };

    explicit Leaf(const ObjectHandle& handle);
    ~Leaf() override;

    void Init(Model* leafModel, const Vec3& start, const Vec3& scale);
    bool Step() override;
    bool IsFinished() const { return state == Finished; }
    void Draw() override;
    void CountStats(EffectStats& stats) const override { ++stats.leaves; }
    // The sideways drift of a wind amount.
    static float WindFactor(int windAmount);
    void UpdateTransform();

    ResourceRef model;
    Vec3 position{0, 0, 0};
    Vec3 scale{1, 1, 1};
    Vec3 velocity{0, 0, 0};
    Vec3 acceleration{0, 0, 0};
    Vec3 angles{0, 0, 0};
    Vec3 angularVelocity{0, 0, 0};
    Vec3 angularAcceleration{0, 0, 0};
    int32_t state = Waiting;
    float stateTime = 0;
    float delay = 0;
    Vec3 modelCentre{0, 0, 0};
    float modelBottom = 0;
    float landedHeight = 0;

private:
    void FallStep(float t, float dt);
};
