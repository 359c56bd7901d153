#pragma once

// One playing sound of the design: a positioned source from an effect definition (a fountain's
// splash), or the design's ambient sound, which plays everywhere and loops. The file is a
// shared Sound; each source plays its own duplicate of the sound's buffer.
#include "animation/Effect.h"
#include "core/ResourceRef.h"
#include "core/TextCompare.h"
#include "objects/ControlClass.h"

#include <map>
#include <memory>
#include <string>

class Sound;
class SoundBuffer;

// An effect definition's keys and values ("MinDist" "48", ...); keys compare without case.
using SoundDefinition = std::map<std::wstring, std::wstring, KeyLessNoCase>;

// A volume in percent, scaled by the design's "SoundVolume", as hundredths of a decibel
// (0 loudest, -10000 silent).
int VolumeToAttenuation(int volume);

class SoundEffect : public Effect
{
    SODWICK_CONTROL_CLASS(SoundEffect, Effect)
public:
    explicit SoundEffect(const ObjectHandle& handle);
    ~SoundEffect() override;

    void Init(const SoundDefinition& definition, const Vec3& position);
    void PlayAmbient(const std::wstring& path, int volume, float duration);
    // Plays the file once, not positioned, for the duration (0: the sound's own length).
    void Play(const std::wstring& path, int volume, float duration);
    void Play();
    void Silence();
    // Loops never finish; other sounds once they have played for their duration.
    bool IsFinished() const;
    bool Step() override { return !IsFinished(); }
    void CountStats(EffectStats& stats) const override { ++stats.sounds; }

    std::wstring path;
    float minDistance = 0;
    float maxDistance = 0;
    int volume = 0;
    float startTime = 0;
    float duration = 0;
    bool loop = false;
    bool muted = false;
    ResourceRef sound;
    std::unique_ptr<SoundBuffer> buffer;

private:
    void StartFile(const std::wstring& path, int volume, float duration, bool loop);
    void TakeSound(bool positional);
};
