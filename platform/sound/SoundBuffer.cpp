/*
 * Plays samples through OpenAL, one source for each SoundBuffer, with the AL buffer shared by
 * duplicates through a shared pointer. Create checks the format and uploads the samples, and the
 * constructor makes the source and enters the object in a set of live buffers. Setters store their
 * value and call UpdateGain, which is also run for the whole set when the listener is committed.
 * Each use of an AL name first compares the stored generation with the device's, because names die
 * with the device they were made on.
 */
#include "platform/sound/SoundBuffer.h"

#include "platform/sound/SoundDevice.h"
#include "platform/sound/WavData.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Holds plain pointers and owns nothing: the constructor enters an object and the destructor takes
// it out.
std::set<SoundBuffer*>& LiveSoundBuffers()
{
    static std::set<SoundBuffer*> buffers;
    return buffers;
}

} // namespace

// The AL buffer that a sound and its duplicates share; the last owner to go deletes it.
struct SoundBuffer::Samples
{
    ALuint name = 0;
    uint32_t generation = 0;
    ~Samples()
    {
        // After a reopen the same number may name another sound's buffer, so a name from an older
        // generation is dropped without a delete.
        if (name && generation == SoundDevice::Generation() && SoundDevice::IsOpen())
            alDeleteBuffers(1, &name);
    }
};

SoundBuffer::SoundBuffer(std::shared_ptr<Samples> samples, bool positional)
    : m_samples(std::move(samples)), m_generation(SoundDevice::Generation()), m_positional(positional)
{
    // Clears an error left by an earlier call, so that the check below speaks for alGenSources
    // alone.
    alGetError();
    alGenSources(1, &m_source);
    if (alGetError() != AL_NO_ERROR) {
        // Zero marks the failure, which Create and Duplicate test for. The object never enters the
        // live set.
        m_source = 0;
        return;
    }
    alSourcei(m_source, AL_BUFFER, ALint(m_samples->name));
    if (!m_positional) {
        // Plays where the listener is, whatever the distance.
        alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(m_source, AL_POSITION, 0, 0, 0);
        alSourcef(m_source, AL_ROLLOFF_FACTOR, 0);
    }
    LiveSoundBuffers().insert(this);
    UpdateGain();
}

SoundBuffer::~SoundBuffer()
{
    LiveSoundBuffers().erase(this);
    if (m_source && m_generation == SoundDevice::Generation() && SoundDevice::IsOpen()) {
        // The source goes before m_samples is released, since OpenAL refuses to delete a buffer
        // still attached to a source.
        alSourceStop(m_source);
        alDeleteSources(1, &m_source);
    }
}

std::unique_ptr<SoundBuffer> SoundBuffer::Create(const WavFormat& format, const uint8_t* samples, size_t size,
                                                 bool positional)
{
    // The upper bound keeps the later cast to ALsizei, a signed 32-bit type, from overflowing.
    if (!SoundDevice::IsOpen() || !samples || size == 0 || size > size_t(INT32_MAX))
        return nullptr;
    // Stays 0 when no format fits. Stereo is turned down for positional sounds because OpenAL
    // spatialises mono buffers only.
    ALenum alFormat = 0;
    if (format.channels == 1 && format.bitsPerSample == 8)
        alFormat = AL_FORMAT_MONO8;
    else if (format.channels == 1 && format.bitsPerSample == 16)
        alFormat = AL_FORMAT_MONO16;
    else if (format.channels == 2 && format.bitsPerSample == 8 && !positional)
        alFormat = AL_FORMAT_STEREO8;
    else if (format.channels == 2 && format.bitsPerSample == 16 && !positional)
        alFormat = AL_FORMAT_STEREO16;
    if (!alFormat || format.samplesPerSec == 0 || format.samplesPerSec > 384000)
        return nullptr;
    // Whole sample frames only.
    const size_t frame = size_t(format.channels) * (format.bitsPerSample / 8);
    // For 16-bit stereo a frame is 2 * 2 = 4 bytes, so 1003 bytes become 1000. The format check
    // above rules out a frame of 0.
    size -= size % frame;
    if (size == 0)
        return nullptr;
    auto shared = std::make_shared<Samples>();
    alGetError();
    alGenBuffers(1, &shared->name);
    if (alGetError() != AL_NO_ERROR)
        return nullptr;
    // Set before the upload, so that a failed alBufferData still gets its buffer deleted by the
    // Samples destructor.
    shared->generation = SoundDevice::Generation();
    alBufferData(shared->name, alFormat, samples, ALsizei(size), ALsizei(format.samplesPerSec));
    if (alGetError() != AL_NO_ERROR)
        return nullptr;
    // The constructor is private, which std::make_unique can't reach.
    std::unique_ptr<SoundBuffer> buffer(new SoundBuffer(std::move(shared), positional));
    if (!buffer->m_source)
        return nullptr;
    return buffer;
}

// Shares the samples but starts with the default volume, distances and position, not with this
// buffer's.
std::unique_ptr<SoundBuffer> SoundBuffer::Duplicate() const
{
    if (!SoundDevice::IsOpen() || m_samples->generation != SoundDevice::Generation())
        return nullptr;
    std::unique_ptr<SoundBuffer> copy(new SoundBuffer(m_samples, m_positional));
    if (!copy->m_source)
        return nullptr;
    return copy;
}

void SoundBuffer::SetVolume(int hundredthsOfDb)
{
    m_volume = std::clamp(hundredthsOfDb, -10000, 0);
    UpdateGain();
}

void SoundBuffer::SetMinDistance(float distance)
{
    m_minDistance = distance;
    UpdateGain();
}

void SoundBuffer::SetMaxDistance(float distance)
{
    m_maxDistance = distance;
    UpdateGain();
}

void SoundBuffer::SetPosition(float x, float y, float z)
{
    m_position[0] = x, m_position[1] = y, m_position[2] = z;
    UpdateGain();
}

void SoundBuffer::UpdateGain()
{
    if (!m_source || m_generation != SoundDevice::Generation() || !SoundDevice::IsOpen())
        return;
    // Hundredths of a decibel to a linear factor: 0 gives 1, -2000 gives 0.1 and -10000 gives
    // 0.00001.
    float gain = std::pow(10.0f, float(m_volume) / 2000.0f);
    if (m_positional) {
        alSourcef(m_source, AL_REFERENCE_DISTANCE, m_minDistance);
        alSourcef(m_source, AL_MAX_DISTANCE, m_maxDistance);
        // OpenAL keeps roll-off per source, so the listener's value has to be copied to each one.
        alSourcef(m_source, AL_ROLLOFF_FACTOR, SoundDevice::RolloffFactor());
        alSource3f(m_source, AL_POSITION, m_position[0], m_position[1], -m_position[2]);
        float listener[3];
        SoundDevice::ListenerPosition(listener);
        // Both points are in the program's axes. Turning z round on both wouldn't change the
        // distance, so no conversion is needed. The listener position is the committed one.
        const float dx = m_position[0] - listener[0], dy = m_position[1] - listener[1],
                    dz = m_position[2] - listener[2];
        // Past the maximum distance a source is muted rather than held at its farthest level.
        if (std::sqrt(dx * dx + dy * dy + dz * dz) > m_maxDistance)
            gain = 0;
    }
    alSourcef(m_source, AL_GAIN, gain);
}

void SoundBuffer::UpdateAllGains()
{
    // Buffers from a closed device are still in the set; UpdateGain returns early for them.
    for (SoundBuffer* buffer : LiveSoundBuffers())
        buffer->UpdateGain();
}

void SoundBuffer::Play(bool loop)
{
    if (!m_source || m_generation != SoundDevice::Generation() || !SoundDevice::IsOpen())
        return;
    alSourcei(m_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Brings the gain up to date before the first sample is heard. The state check that follows
    // matters because alSourcePlay on a playing source would start it over.
    UpdateGain();
    ALint state = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    // Plays on from where it stands; a stopped source starts again.
    if (state != AL_PLAYING)
        alSourcePlay(m_source);
}

// Pauses instead of stopping, so the position is kept and the next Play goes on from there.
void SoundBuffer::Stop()
{
    if (m_source && m_generation == SoundDevice::Generation() && SoundDevice::IsOpen())
        alSourcePause(m_source);
}

// A paused source, one that has run out and one whose device was closed all give false.
bool SoundBuffer::IsPlaying() const
{
    if (!m_source || m_generation != SoundDevice::Generation() || !SoundDevice::IsOpen())
        return false;
    ALint state = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}
