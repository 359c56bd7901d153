/*
 * Plays one sound as an effect, either placed in space from a definition or unplaced from a path.
 * Init, PlayAmbient and the Play that takes a path set volume, duration and looping, then call
 * TakeSound to get a buffer and the plain Play to set it up and start it. The order matters:
 * TakeSound fills in a missing duration, and Play sets the start time from which IsFinished
 * counts. The loaded sound is shared, while the duplicated buffer belongs to this effect.
 */
#include "render/shaders/SoundEffect.h"

#include "core/TextUtil.h"
#include "objects/DesignHost.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"
#include "render/RenderHost.h"
#include "render/shaders/Sound.h"
#include "render/shaders/SoundMgr.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

constexpr float kSoundDefaultMinDist = 48;
constexpr float kSoundDefaultMaxDist = 6000;

const std::wstring* FindSoundKey(const SoundDefinition& definition, std::wstring_view key)
{
    auto it = definition.find(key);
    return it == definition.end() ? nullptr : &it->second;
}

float SoundKeyNumber(const SoundDefinition& definition, std::wstring_view key, float fallback)
{
    const std::wstring* text = FindSoundKey(definition, key);
    if (!text)
        return fallback;
    // Text without a number reads as 0, not as the fallback; infinities, NaN and sizes of 1e30 or
    // more do give the fallback.
    const double value = std::wcstod(text->c_str(), nullptr);
    return std::isfinite(value) && std::fabs(value) < 1e30 ? float(value) : fallback;
}

int SoundKeyInteger(const SoundDefinition& definition, std::wstring_view key, int fallback)
{
    const std::wstring* text = FindSoundKey(definition, key);
    if (!text)
        return fallback;
    const long value = std::wcstol(text->c_str(), nullptr, 10);
    return int(std::clamp<long>(value, -1000000, 1000000));
}

float SoundNow() { return TheRenderHost().SimulationTime(); }

} // namespace

int VolumeToAttenuation(int volume)
{
    // The result is in hundredths of a decibel: volume 50 at a SoundVolume of 100 gives x 0.5 and
    // returns -602. A product of 0 is raised to 0.000001, since log10 needs a positive number, and
    // ends at -10000.
    const int64_t n = int64_t(volume) * DesignSettings().SoundVolume / 100;
    double x = double(n) / 100.0;
    x = std::min(x, 1.0) <= 0.000001 ? 0.000001 : std::min(x, 1.0);
    const int a = int(2000.0 * std::log10(x));
    return a < -9999 ? -10000 : std::min(a, 0);
}

SoundEffect::SoundEffect(const ObjectHandle& handle) : Effect(handle) {}

SoundEffect::~SoundEffect()
{
    if (buffer)
        buffer->Stop();
    buffer.reset();
}

void SoundEffect::TakeSound(bool positional)
{
    // The shared sound of the path, from the program's sound cache.
    Sound* loaded = TheDesignHost().LoadSound(path, positional);
    sound.Reset(loaded);
    if (loaded && loaded->loaded && loaded->buffer)
        buffer = loaded->buffer->Duplicate();
    // A sound that did not load (or could not be duplicated) plays nothing: the reference goes.
    if (!buffer)
        sound.Reset();
    // A duration of 0 stands for the length of the file. With no sound it stays 0, and an effect
    // that does not loop is then finished at once.
    if (duration < 0.00001f) {
        auto* held = static_cast<Sound*>(sound.Get());
        duration = held ? held->length : 0;
    }
}

void SoundEffect::Init(const SoundDefinition& definition, const Vec3& position)
{
    minDistance = SoundKeyNumber(definition, L"MinDist", kSoundDefaultMinDist);
    maxDistance = SoundKeyNumber(definition, L"MaxDist", kSoundDefaultMaxDist);
    // Distances the device cannot use fall back to the defaults.
    if (!(minDistance > 0))
        minDistance = kSoundDefaultMinDist;
    // minDistance must be settled first: a MinDist of 8000 without a MaxDist gives 8000 for both.
    if (!(maxDistance >= minDistance))
        maxDistance = std::max(kSoundDefaultMaxDist, minDistance);
    volume = SoundKeyInteger(definition, L"Volume", 100);
    duration = std::max(0.0f, SoundKeyNumber(definition, L"Duration", 0));
    loop = SoundKeyInteger(definition, L"Loop", 0) > 0;
    const std::wstring* file = FindSoundKey(definition, L"Path");
    path = file ? *file : L"data\\default\\default.wav";
    Position = position;
    startTime = SoundNow();
    TakeSound(true);
    Play();
}

void SoundEffect::PlayAmbient(const std::wstring& soundPath, int soundVolume, float soundDuration)
{
    StartFile(soundPath, soundVolume, soundDuration, true);
}

void SoundEffect::Play(const std::wstring& soundPath, int soundVolume, float soundDuration)
{
    StartFile(soundPath, soundVolume, soundDuration, false);
}

void SoundEffect::StartFile(const std::wstring& soundPath, int soundVolume, float soundDuration,
                            bool looping)
{
    path = soundPath;
    volume = soundVolume;
    startTime = SoundNow();
    duration = std::isfinite(soundDuration) ? std::max(0.0f, soundDuration) : 0;
    loop = looping;
    TakeSound(false);
    Play();
}

void SoundEffect::Play()
{
    // Has to come before the volume is set, because it raises muted, which that step reads.
    if (SoundMgr::IsMuted())
        Silence();
    if (buffer) {
        buffer->SetVolume(VolumeToAttenuation(muted ? 0 : volume));
        if (buffer->Positional()) {
            buffer->SetMinDistance(minDistance);
            buffer->SetMaxDistance(maxDistance);
            buffer->SetPosition(Position.x, Position.y, Position.z);
        }
        SoundDevice::CommitListener();
        buffer->Play(loop);
    }
    // Counted from here, so loading does not use up the duration.
    startTime = SoundNow();
}

void SoundEffect::Silence()
{
    // The volume field keeps its value; only the buffer is turned down.
    if (buffer)
        buffer->SetVolume(VolumeToAttenuation(0));
    muted = true;
}

bool SoundEffect::IsFinished() const
{
    // Goes by simulation time, not by the buffer: started at 10 with a duration of 2.5, the effect
    // is finished from 12.5 on. A loop never finishes.
    return !loop && SoundNow() >= startTime + duration;
}
