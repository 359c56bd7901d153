#pragma once

// The animation controller of one model instance: the clip that plays now and, during a
// cross-fade, the clip fading in; every frame both are sampled, blended and written into the
// local matrices of the model's parts.
#include "core/ResourceRef.h"

#include <memory>

class Anim;
class AnimInst;
class Model;

class AnimCtrl
{
public:
    // Holds a reference on the model for the controller's life.
    explicit AnimCtrl(Model* model);
    virtual ~AnimCtrl();
    AnimCtrl(const AnimCtrl&) = delete;
    AnimCtrl& operator=(const AnimCtrl&) = delete;

    // Starts the clip; offset moves its start into the past, blend is the cross-fade in seconds.
    void Play(Anim* clip, bool loop, float blend, float offset);
    // Samples and applies; true while a clip remains.
    bool Update();
    // Seconds until the newest clip ends: 9999999 when it loops, 0 when nothing plays.
    float GetRemainingTime() const;
    // With a clip (named), whether it plays or fades in; without, whether anything does.
    bool IsPlaying(const Anim* clip) const;
    void ApplyPose();
    // Drops the playing and the fading-in clip: the parts keep the last pose written.
    void ClearInstances();

    Model* GetModel() const;
    AnimInst* Current() const { return m_current.get(); }
    AnimInst* Next() const { return m_next.get(); }

    float blendStart = 0;
    float blendDuration = 0;

private:
    // Update's steps after the instances were created: sample, apply, retire.
    bool Advance();

    ResourceRef m_model;
    std::unique_ptr<AnimInst> m_current;
    std::unique_ptr<AnimInst> m_next;
};
