#pragma once

#include "core/Vec3.h"
#include "objects/Control.h"
#include "objects/ControlClass.h"

#include <string>

// What the design's effects add up to, for the design's statistics.
struct EffectStats
{
    int effects = 0;
    int particles = 0;
    int sounds = 0;
    // Particle emitters and the ripple emitters on water, each with their live particles.
    int emitters = 0;
    int emitterParticles = 0;
    int rippleEmitters = 0;
    int rippleParticles = 0;
    int fires = 0;
    int leaves = 0;
    int butterflies = 0;
};

// Base of the animated effects (particles, sounds, fire) that the design keeps in its effect
// list. An abstract base: its creator makes nothing. The effects' own behaviour arrives with the
// animation subsystem.
class Effect : public Control
{
    SODWICK_CONTROL_CLASS(Effect, Control)
public:
    explicit Effect(const ObjectHandle& handle) : Control(handle) {}

    // Per-frame step; false retires the effect from its list.
    virtual bool Step() { return true; }
    // Adds the effect to a statistics record.
    virtual void CountStats(EffectStats& /*stats*/) const {}
    // 0 freezes the effect in its list: the list steps only active effects.
    virtual void SetActive(int value) { active = value; }
    // The design object the effect belongs to; none gives index -1, serial 0.
    virtual void SetOwner(const Control* owner) { Owner = owner ? owner->Handle() : kNoHandle; }

    std::wstring Name;
    bool Enabled = true;
    ObjectHandle Owner = kNoHandle;
    int32_t active = 1;
    Vec3 Position{0, 0, 0};
    Vec3 Direction{0, 1, 0};
};
