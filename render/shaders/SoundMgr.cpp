/*
 * Sets up and shuts down the sound device, and silences or restores the sounds among a list of
 * effect handles. MuteAll and UnmuteAll share one flag with Create and Destroy and return at once
 * when it already has the state they lead to. The caller supplies the handles on each call, and
 * those that resolve to nothing are skipped.
 */
#include "render/shaders/SoundMgr.h"

#include "core/Log.h"
#include "objects/ObjectTable.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"
#include "render/RenderHost.h"
#include "render/shaders/SoundEffect.h"

namespace {
SoundEffect* SoundOf(const ObjectHandle& h)
{
    return static_cast<SoundEffect*>(ObjectTable::ResolveHandle(h, SoundEffect::kClassId));
}
} // namespace

void SoundMgr::Create(Wnd* /*window*/)
{
    // Cleared before the device is opened, so the early returns below leave it false too.
    s_muted = false;
    switch (SoundDevice::Open()) {
    case SoundDevice::Result::NoDevice:
        Log("Failed to create DirectSound object");
        return;
    case SoundDevice::Result::NoContext:
        Log("Failed to create primary sound buffer");
        return;
    case SoundDevice::Result::NoCurrentContext:
        Log("Failed to set primary sound buffer format");
        return;
    case SoundDevice::Result::Ok:
        break;
    }
    // World units are inches.
    SoundDevice::SetDistanceFactor(0.0254f);
    SoundDevice::SetDopplerFactor(1.0f);
    SoundDevice::SetRolloffFactor(4.0f);
    SoundDevice::SetListenerPosition(0, 0, 0);
    SoundDevice::SetListenerVelocity(0, 0, 0);
    SoundDevice::CommitListener();
}

void SoundMgr::Destroy()
{
    SoundDevice::Close();
    s_muted = false;
}

void SoundMgr::MuteAll(const std::vector<ObjectHandle>& effects)
{
    if (s_muted)
        return;
    for (const ObjectHandle& h : effects)
        if (SoundEffect* sound = SoundOf(h))
            sound->Silence();
    s_muted = true;
}

void SoundMgr::UnmuteAll(const std::vector<ObjectHandle>& effects)
{
    if (!s_muted)
        return;
    for (const ObjectHandle& h : effects) {
        if (SoundEffect* sound = SoundOf(h); sound && sound->muted) {
            sound->muted = false;
            // The level is worked out again from the percentage in the sound, so muting has no old
            // level to save. A sound without a buffer only loses its flag.
            if (sound->buffer)
                sound->buffer->SetVolume(VolumeToAttenuation(sound->volume));
        }
    }
    s_muted = false;
}
