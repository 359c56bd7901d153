#pragma once

// One clip playing on one model from a start time: every track bound to the model part of the
// same name, sampled at the clip time.
#include "core/Quaternion.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"

#include <vector>

class Anim;
class Model;
class Part;

// The straight blend of positions and scales between two keys, shared by playback and cross-fades.
Vec3 LerpKeys(const Vec3& a, const Vec3& b, float f);

struct AnimTrackState
{
    // Null when the model lacks the track's part: the track is sampled but moves nothing.
    Part* part = nullptr;
    int32_t cursor = 0;
    Quaternion rotation{0, 0, 0, 1};
    Vec3 position{0, 0, 0};
    Vec3 scale{0, 0, 0};
    bool mirrored = false;
};

class AnimInst
{
public:
    // Takes a reference on the clip for the instance's life.
    AnimInst(Anim* clip, float startTime, bool loop);
    virtual ~AnimInst();
    AnimInst(const AnimInst&) = delete;
    AnimInst& operator=(const AnimInst&) = delete;

    void Bind(Model& model);
    // Samples every track at the current simulation time; whether the clip still plays.
    bool Update();
    void SampleTrack(size_t track, float t);

    Anim* GetClip() const;
    float GetRemainingTime() const;

    ResourceRef clip;
    std::vector<AnimTrackState> states;
    float startTime = 0;
    float length = 0;
    bool loop = false;
};
