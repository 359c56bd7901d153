#pragma once

// A loaded WAV file with its sound buffer, shared through the sound cache. A sound whose file
// could not be read holds the default sound instead and says so (loaded false); without a
// sound device it holds nothing.
#include "catalog/Resource.h"

#include <memory>
#include <string>

class SoundBuffer;

class Sound : public Resource
{
public:
    Sound(const std::wstring& path, bool positional);
    ~Sound() override;

    virtual void Load();
    bool LoadWav(const std::wstring& path);

    std::unique_ptr<SoundBuffer> buffer;
    bool loaded = false;
    // Positioned (3D, mono files only) or not.
    bool positional = false;
    // Seconds.
    float length = 0;
};
