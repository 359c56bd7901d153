#pragma once

// A sound's samples and one playing source of them. Duplicates share the samples and play on
// their own. Volumes are in hundredths of a decibel (0 full, -10000 silent); positioned
// buffers (mono only) fade with distance: inverse distance from the minimum distance with the
// listener's roll-off, and silence past the maximum distance.
#include <cstddef>
#include <cstdint>
#include <memory>

struct WavFormat;

class SoundBuffer
{
public:
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    // Null without a device, for formats other than 8 or 16-bit PCM with one or two channels,
    // and for a positioned buffer of more than one channel.
    static std::unique_ptr<SoundBuffer> Create(const WavFormat& format, const uint8_t* samples, size_t size,
                                               bool positional);
    // A new source of the same samples; null when the device is gone.
    std::unique_ptr<SoundBuffer> Duplicate() const;

    bool Positional() const { return m_positional; }
    void SetVolume(int hundredthsOfDb);
    int GetVolume() const { return m_volume; }
    void SetMinDistance(float distance);
    void SetMaxDistance(float distance);
    void SetPosition(float x, float y, float z);
    // Plays from the current position.
    void Play(bool loop);
    void Stop();
    bool IsPlaying() const;

    // The gain factor the source plays with now (volume and distance), for the device's
    // re-evaluation after the listener moved.
    void UpdateGain();
    // UpdateGain of every live source.
    static void UpdateAllGains();

private:
    struct Samples;
    SoundBuffer(std::shared_ptr<Samples> samples, bool positional);
    std::shared_ptr<Samples> m_samples;
    unsigned m_source = 0;
    uint32_t m_generation = 0;
    bool m_positional = false;
    int m_volume = 0;
    float m_minDistance = 1;
    float m_maxDistance = 1e9f;
    float m_position[3] = {0, 0, 0};
};
