#pragma once

#include "animation/Effect.h"
#include "core/Box3.h"
#include "core/ResourceRef.h"
#include "objects/ControlClass.h"

#include <memory>

class AnimCtrl;
class Model;

// A butterfly of the walkthrough: it wanders inside a box round the design's visible objects,
// keeping above the ground and below the box's top. Made when the walkthrough starts, deleted
// when it stops; never saved.
class Butterfly : public Effect
{
    SODWICK_CONTROL_CLASS(Butterfly, Effect)
public:
    static constexpr const wchar_t* kFolder = L"data\\wildlife\\butterfly\\";
    static constexpr const wchar_t* kClip = L"data\\wildlife\\butterfly\\butterfly_flying.bfa";

    explicit Butterfly(const ObjectHandle& handle);
    ~Butterfly() override;

    // Called once after creation, before the butterfly joins the design's effects.
    void Init();
    bool Step() override;
    void FlyStep();
    void Steer();
    void ComputeFlightBox();
    void Draw() override;
    void CountStats(EffectStats& stats) const override { ++stats.butterflies; }

    // The six models, below the butterfly folder.
    static const wchar_t* ModelName(int index);
    Model* GetModel() const;

    ResourceRef model;
    std::unique_ptr<AnimCtrl> controller;
    int32_t state = 0;
    float nextSteerTime = 0;
    float nextWanderTime = 0;
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    float yaw = 0, targetYaw = 0;
    float speed = 0;
    float climb = 0, targetClimb = 0;
    Box3 flightBox{9999999, 9999999, 9999999, -9999999, -9999999, -9999999};
    float startDelay = 0;
    ResourceRef flyingClip;
};
