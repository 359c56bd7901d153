/*
 * Owns the one OpenAL device and context, and the listener values that apply to all sounds.
 * Listener setters only store; CommitListener sends the values to OpenAL and then has each live
 * SoundBuffer work out its gain again. A new context starts with OpenAL's own listener defaults,
 * so a commit is needed after Open for stored values to count. The generation number changes on
 * each Close and each successful Open, and SoundBuffer uses it to tell whether its names still
 * belong to the current device.
 */
#include "platform/sound/SoundDevice.h"

#include "platform/sound/SoundBuffer.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace {

constexpr int kSoundLoopbackRate = 22050;

struct SoundDeviceState
{
    SoundDevice::Backend backend = SoundDevice::Backend::Default;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Starts at 0. The first successful Open makes it 2, one step from the Close inside it and one
    // of its own; the next makes it 4.
    uint32_t generation = 0;
    // Looked up when the loopback backend opens; RenderSamples needs it.
    LPALCRENDERSAMPLESSOFT render = nullptr;
    // Deferred and committed listener values.
    float position[3] = {0, 0, 0};
    float velocity[3] = {0, 0, 0};
    float orientation[6] = {0, 0, -1, 0, 1, 0};
    float distanceFactor = 1;
    float rolloff = 1;
    float doppler = 1;
    // The position that SoundBuffer measures its maximum distance from, kept in the program's
    // axes.
    float committed[3] = {0, 0, 0};
};

SoundDeviceState& SoundState()
{
    static SoundDeviceState state;
    return state;
}

// The program's world is left-handed (as the sounds' positions were given); OpenAL's is
// right-handed: z turns round.
void ToAlAxes(const float in[3], float out[3])
{
    out[0] = in[0];
    out[1] = in[1];
    out[2] = -in[2];
}

} // namespace

// Takes effect at the next Open; a device already open goes on as it is.
void SoundDevice::UseBackend(Backend backend) { SoundState().backend = backend; }

SoundDevice::Result SoundDevice::Open()
{
    // Keeps to one device at a time. Buffers of the earlier device go stale even if this Open then
    // fails.
    Close();
    SoundDeviceState& s = SoundState();
    if (s.backend == Backend::Unavailable)
        return Result::NoDevice;
    if (s.backend == Backend::Loopback) {
        // The lookup gives null where OpenAL lacks the loopback extension, which ends as NoDevice
        // below.
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        s.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        s.device = open && s.render ? open(nullptr) : nullptr;
    } else {
        s.device = alcOpenDevice(nullptr);
    }
    if (!s.device)
        return Result::NoDevice;
    // Plain panning and no limiter: what a source is given is what it renders.
    ALCint attributes[16];
    // Loopback fills 6 entries, the common options 4 and the closing zero 1, so at most 11 of the
    // 16 are used.
    int n = 0;
    if (s.backend == Backend::Loopback) {
        attributes[n++] = ALC_FORMAT_CHANNELS_SOFT;
        attributes[n++] = ALC_STEREO_SOFT;
        attributes[n++] = ALC_FORMAT_TYPE_SOFT;
        attributes[n++] = ALC_SHORT_SOFT;
        attributes[n++] = ALC_FREQUENCY;
        attributes[n++] = kSoundLoopbackRate;
    }
    attributes[n++] = ALC_HRTF_SOFT;
    attributes[n++] = ALC_FALSE;
    attributes[n++] = ALC_OUTPUT_LIMITER_SOFT;
    attributes[n++] = ALC_FALSE;
    attributes[n++] = 0;
    s.context = alcCreateContext(s.device, attributes);
    // Each failure undoes the steps before it and clears the pointers, so IsOpen stays false.
    if (!s.context) {
        alcCloseDevice(s.device);
        s.device = nullptr;
        return Result::NoContext;
    }
    if (!alcMakeContextCurrent(s.context)) {
        alcDestroyContext(s.context);
        alcCloseDevice(s.device);
        s.context = nullptr;
        s.device = nullptr;
        return Result::NoCurrentContext;
    }
    ++s.generation;
    // Distance model is context state and has to be set on each open. SoundBuffer relies on it:
    // with minimum distance 1 and roll-off 1, a sound 4 units away plays at a quarter.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return Result::Ok;
}

void SoundDevice::Close()
{
    SoundDeviceState& s = SoundState();
    if (s.context) {
        // The context must stop being current before it is destroyed, and the device can't be
        // closed while it still has a context.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(s.context);
        s.context = nullptr;
    }
    if (s.device) {
        alcCloseDevice(s.device);
        s.device = nullptr;
    }
    // Objects of the closed device must not touch the names of the next one.
    ++s.generation;
}

bool SoundDevice::IsOpen() { return SoundState().context != nullptr; }
uint32_t SoundDevice::Generation() { return SoundState().generation; }

void SoundDevice::SetListenerPosition(float x, float y, float z)
{
    float* p = SoundState().position;
    p[0] = x, p[1] = y, p[2] = z;
}

void SoundDevice::SetListenerVelocity(float x, float y, float z)
{
    float* v = SoundState().velocity;
    v[0] = x, v[1] = y, v[2] = z;
}

void SoundDevice::SetListenerOrientation(const float front[3], const float top[3])
{
    float* o = SoundState().orientation;
    for (int i = 0; i < 3; ++i) {
        o[i] = front[i];
        o[3 + i] = top[i];
    }
}

// Zero, negative and NaN values are ignored and the earlier factor stays, which keeps the division
// in CommitListener valid. At 0.5 metres per unit the speed of sound becomes 686.6 units a second.
void SoundDevice::SetDistanceFactor(float metresPerUnit)
{
    if (metresPerUnit > 0)
        SoundState().distanceFactor = metresPerUnit;
}

void SoundDevice::SetRolloffFactor(float rolloff)
{
    // Zero is allowed and turns off fading with distance.
    if (rolloff >= 0)
        SoundState().rolloff = rolloff;
}

void SoundDevice::SetDopplerFactor(float doppler)
{
    if (doppler >= 0)
        SoundState().doppler = doppler;
}

float SoundDevice::RolloffFactor() { return SoundState().rolloff; }

void SoundDevice::CommitListener()
{
    SoundDeviceState& s = SoundState();
    // Done even with no device open, so ListenerPosition answers the same either way.
    for (int i = 0; i < 3; ++i)
        s.committed[i] = s.position[i];
    if (!IsOpen())
        return;
    float p[3], v[3], o[6];
    ToAlAxes(s.position, p);
    ToAlAxes(s.velocity, v);
    ToAlAxes(s.orientation, o);
    // The orientation is two vectors, front and then top, and each needs its own z turned round.
    ToAlAxes(s.orientation + 3, o + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_VELOCITY, v);
    alListenerfv(AL_ORIENTATION, o);
    alDopplerFactor(s.doppler);
    // The speed of sound in world units.
    alSpeedOfSound(343.3f / s.distanceFactor);
    // Comes last because the gains depend on the committed position and the current roll-off.
    SoundBuffer::UpdateAllGains();
}

void SoundDevice::ListenerPosition(float out[3])
{
    for (int i = 0; i < 3; ++i)
        out[i] = SoundState().committed[i];
}

// Writes two values per frame, so 100 frames need room for 200. Returns false and leaves the
// buffer alone on other backends or when closed.
bool SoundDevice::RenderSamples(int16_t* stereo, int frames)
{
    SoundDeviceState& s = SoundState();
    if (!IsOpen() || s.backend != Backend::Loopback || !s.render || frames <= 0)
        return false;
    s.render(s.device, stereo, frames);
    return true;
}

int SoundDevice::SampleRate()
{
    SoundDeviceState& s = SoundState();
    if (!s.device)
        return 0;
    ALCint rate = 0;
    // Asks the device, as an ordinary one runs at a rate of its own choosing.
    alcGetIntegerv(s.device, ALC_FREQUENCY, 1, &rate);
    return rate;
}
