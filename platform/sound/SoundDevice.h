#pragma once

// The process's one sound device with its listener (OpenAL Soft). World units are the
// program's own (inches); the listener's distance factor only says how long a unit is, for the
// Doppler shift. Without a device every call does nothing and buffers cannot be made.
//
// Tests open the loopback device, which plays into RenderSamples instead of a sound card, so
// that what a source sounds like can be measured.
#include <cstdint>

class SoundDevice
{
public:
    enum class Backend { Default, Loopback, Unavailable };
    // Which device Open makes (tests): the default device, the loopback device at 22050
    // samples per second, or none at all (Open fails as without a sound card).
    static void UseBackend(Backend backend);

    // Why Open failed, in the order of the steps.
    enum class Result { Ok, NoDevice, NoContext, NoCurrentContext };
    static Result Open();
    static void Close();
    static bool IsOpen();
    // Counts up with every device opened, so that objects of a closed device are told apart.
    static uint32_t Generation();

    // Listener values; SetListener* are deferred until CommitListener.
    static void SetListenerPosition(float x, float y, float z);
    static void SetListenerVelocity(float x, float y, float z);
    static void SetListenerOrientation(const float front[3], const float top[3]);
    static void SetDistanceFactor(float metresPerUnit);
    static void SetRolloffFactor(float rolloff);
    static void SetDopplerFactor(float doppler);
    static float RolloffFactor();
    // Applies the deferred values; positioned sources beyond their maximum distance fall silent.
    static void CommitListener();
    static void ListenerPosition(float out[3]);

    // Loopback only: renders the next frames as interleaved 16-bit stereo; false otherwise.
    static bool RenderSamples(int16_t* stereo, int frames);
    static int SampleRate();
};
