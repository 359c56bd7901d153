#pragma once

#include "animation/Effect.h"
#include "objects/ControlClass.h"

#include <string>

// A positioned sound of the design. So far what the design and the sound manager use: the
// sound's file and volume; playback arrives with its subsystem.
class SoundEffect : public Effect
{
    SODWICK_CONTROL_CLASS(SoundEffect, Effect)
public:
    explicit SoundEffect(const ObjectHandle& handle) : Effect(handle) {}

    // volume 0 to 100; false for an empty path.
    bool Load(const std::wstring& soundPath, float soundVolume, int /*flags*/)
    {
        path = soundPath;
        volume = soundVolume;
        return !path.empty();
    }

    std::wstring path;
    float volume = 0;
    // Silenced by SoundMgr::MuteAll: the volume it had, given back by UnmuteAll.
    bool muted = false;
    float volumeBeforeMute = 0;
};
