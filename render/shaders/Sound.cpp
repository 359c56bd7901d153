/*
 * Loads a WAV file into a sound buffer and turns to a default file when that fails.
 */
#include "render/shaders/Sound.h"

#include "core/Log.h"
#include "core/TextUtil.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"
#include "render/shaders/WaveFile.h"

Sound::Sound(const std::wstring& path, bool positional) : Resource(path), positional(positional) {}

Sound::~Sound() = default;

void Sound::Load()
{
    const std::string path = ToNarrowString(name);
    if (!SoundDevice::IsOpen()) {
        Log("Unable to load %s: sound is disabled", path.c_str());
        loaded = false;
        return;
    }
    loaded = true;
    if (LoadWav(name))
        return;
    // Stays false even if the default file loads, so SoundEffect, which checks it, does not play
    // the default.
    loaded = false;
    Log("Sound %s not found or couldn't be loaded", path.c_str());
    if (!LoadWav(L"data\\default\\default.wav"))
        Log("Unable to create default sound (most likely speakers were unplugged)");
}

bool Sound::LoadWav(const std::wstring& path)
{
    // The old buffer goes first, so a failed read leaves none; length changes only after a good
    // read.
    buffer.reset();
    WavFile wav;
    if (!ReadWavFile(path, positional, wav))
        return false;
    length = wav.length;
    buffer = SoundBuffer::Create(wav.format, wav.samples.data(), wav.samples.size(), positional);
    return buffer != nullptr;
}
