#pragma once

#include "core/Polyline.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"

#include <array>
#include <memory>
#include <vector>

class AnimCtrl;
class Model;
struct BirdPerch;
class BirdFlock;

// One small bird of the walkthrough: it waits out of sight, flies in to a perch, idles there
// and flies off again, or at once when the visitor comes close.
struct Bird
{
    enum State { kNew, kWaiting, kArriving, kPerched, kLeaving };
    enum Clip { kIdle0 = 0, kTakeOff = 6, kFly = 7, kGlide = 8, kPrepLand = 9, kLand = 10, kClipCount = 11 };
    static constexpr float kNever = 9999999.0f;
    static constexpr const wchar_t* kFolder = L"data\\wildlife\\bird\\";

    explicit Bird(BirdFlock& flock);
    ~Bird();
    Bird(const Bird&) = delete;
    Bird& operator=(const Bird&) = delete;

    // "jay", "robin", "sparrow": the model titles and the prefix of the flight clips.
    static const wchar_t* KindTitle(int kind);
    // The clip file of a slot for a kind.
    static std::wstring ClipName(int slot, int kind);
    // Uniform size of the model of a kind.
    static float KindSize(int kind);

    void Load();
    void Reset();
    void Appear();
    void BuildFlightPath(bool arriving);
    bool FlyStep(bool arriving);
    void SetPose();
    void ArriveStep();
    void PerchStep();
    void LeaveStep();
    bool IsSpooked();
    void ReleasePerch();
    void PlayClip(int slot, bool loop, float blend);
    bool ClipPlaying(int slot) const;
    float ClipRemaining() const;
    Model* GetModel() const;

    BirdFlock* flock;
    ResourceRef model;
    Vec3 position{0, 0, 0};
    float yaw = 0, pitch = 0;
    int32_t kind = 0;
    float targetYaw = 0, targetPitch = 0;
    int32_t state = kNew;
    float stateStart = 0;
    float stateEnd = kNever;
    float nextClipChange = kNever;
    BirdPerch* perch = nullptr;
    std::vector<Vec3> flightPath;
    float travelled = 0, pathLength = 0;
    PolylineWalkState cursor{0, 0};
    bool landing = false;
    float sizeFactor = 1;
    std::unique_ptr<AnimCtrl> controller;
    std::array<ResourceRef, kClipCount> clips;
    bool spooked = false;
};
