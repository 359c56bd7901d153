#include "render/shaders/SoundMgr.h"

#include "app/App.h"
#include "render/shaders/SoundEffect.h"

namespace {
SoundEffect* SoundOf(const ObjectHandle& h)
{
    return static_cast<SoundEffect*>(App::ResolveHandle(h, SoundEffect::kClassId));
}
} // namespace

void SoundMgr::MuteAll(const std::vector<ObjectHandle>& effects)
{
    if (s_muted)
        return;
    for (const ObjectHandle& h : effects) {
        if (SoundEffect* sound = SoundOf(h); sound && !sound->muted) {
            sound->volumeBeforeMute = sound->volume;
            sound->volume = 0;
            sound->muted = true;
        }
    }
    s_muted = true;
}

void SoundMgr::UnmuteAll(const std::vector<ObjectHandle>& effects)
{
    if (!s_muted)
        return;
    for (const ObjectHandle& h : effects) {
        if (SoundEffect* sound = SoundOf(h); sound && sound->muted) {
            sound->volume = sound->volumeBeforeMute;
            sound->muted = false;
        }
    }
    s_muted = false;
}
