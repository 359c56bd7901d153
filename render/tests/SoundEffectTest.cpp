// The design's sounds on the loopback device: volumes, distances, muting, the files' fallbacks,
// and a program without a sound device.
#include "app/App.h"
#include "app/tests/LogCapture.h"
#include "app/tests/ProgramHostScope.h"
#include "document/tests/DataFolders.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"
#include "render/RenderHost.h"
#include "render/shaders/Sound.h"
#include "render/shaders/SoundEffect.h"
#include "render/shaders/SoundMgr.h"
#include "render/shaders/WaveFile.h"
#include "render/tests/AppResourcesHost.h"
#include "render/tests/FakeRenderHost.h"
#include "settings/Settings.h"
#include "settings/SettingsHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Read by SoundClock and set by hand in the tests, so simulated time stands still until a test
// moves it. SetUp puts it back to 0, since a test may leave it at a large value such as 1000.
float g_soundSimTime = 0;

// The simulation clock of the test.
struct SoundClock : FakeRenderHost
{
    float SimulationTime() override { return g_soundSimTime; }
};

// Low byte first, the order WAVE files use: 22050 is 0x5622 and goes out as 0x22, 0x56.
void SoundPut16(std::string& s, uint16_t v) { s.append({char(v & 0xFF), char(v >> 8)}); }
void SoundPut32(std::string& s, uint32_t v) { SoundPut16(s, uint16_t(v)), SoundPut16(s, uint16_t(v >> 16)); }

// A 16-bit PCM tone of the length, at the rate, with one or two channels.
std::string ToneWav(int channels, uint32_t rate, double seconds)
{
    std::string samples;
    const int frames = int(rate * seconds);
    // Each channel of a frame gets the same value. At 22050 frames a second the 441 Hz tone
    // repeats every 50 frames, and its peak near 16384 gives a root mean square near 11585, far
    // above the 1000 the tests take as audible.
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            SoundPut16(samples, uint16_t(int16_t(std::lround(0.5 * 32767 * std::sin(2 * M_PI * 441.0 * i / rate)))));
    std::string body = "WAVEfmt ";
    SoundPut32(body, 16);
    SoundPut16(body, 1);
    SoundPut16(body, uint16_t(channels));
    SoundPut32(body, rate);
    // Bytes per second: mono at 22050 gives 44100. It has to agree with the rate and with the
    // frame size on the next line.
    SoundPut32(body, rate * 2 * uint32_t(channels));
    SoundPut16(body, uint16_t(2 * channels));
    SoundPut16(body, 16);
    body += "data";
    SoundPut32(body, uint32_t(samples.size()));
    body += samples;
    std::string file = "RIFF";
    // The RIFF size leaves out its own eight bytes of tag and size. Two seconds of mono at 22050
    // are 88200 bytes of samples and 36 of headers, so 88236 is written.
    SoundPut32(file, uint32_t(body.size()));
    return file + body;
}

// Builds a fresh set of data files, settings, hosts, sound device and manager for each test. A
// test makes effects, sets the clock or a volume, and measures what the device renders. An effect
// made without Positioned() has to be added to effects by hand, or TearDown won't destroy it.
class SoundEffects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folders = std::make_unique<DataFolders>();
        // The log file below a home of its own, opened once the folders stand.
        log = std::make_unique<LogCapture>();
        folders->WriteProgramFile("data/sound/tone.wav", ToneWav(1, 22050, 2.0));
        folders->WriteProgramFile("data/sound/stereo.wav", ToneWav(2, 22050, 0.5));
        folders->WriteProgramFile("data/sound/hifi.wav", ToneWav(2, 44100, 0.1));
        folders->WriteProgramFile("data/default/default.wav", ToneWav(1, 22050, 0.5));
        settings = std::make_unique<Settings>();
        settings->SoundVolume = 100;
        App::CreateResourceManagers();
        clockHost = std::make_unique<ScopedHost<RenderHost>>(clock);
        soundsHost = std::make_unique<ScopedHost<DesignHost>>(sounds);
        g_soundSimTime = 0;
        // Chosen before the manager is created, so the backend a derived fixture asks for is in
        // place by then.
        SoundDevice::UseBackend(GetParam());
        SoundMgr::Create(nullptr);
    }
    void TearDown() override
    {
        // The effects go first, while the resource managers and the sound manager they were made
        // under still stand.
        for (SoundEffect* e : effects)
            App::DestroyControl(e);
        effects.clear();
        App::DestroyResourceManagers();
        SoundMgr::Destroy();
        // The backend choice outlives the fixture, so it is put back for whatever runs next in the
        // process.
        SoundDevice::UseBackend(SoundDevice::Backend::Default);
        soundsHost.reset();
        clockHost.reset();
        settings.reset();
        log.reset();
        folders.reset();
    }
    // An ordinary virtual, not GoogleTest's parameter, as the fixture has none. SetUp runs after
    // construction, so an override in a derived fixture is reached.
    virtual SoundDevice::Backend GetParam() const { return SoundDevice::Backend::Loopback; }

    // Init already starts the sound: tests measure Level() right after this without calling Play.
    // The default position is 48 from the origin, the same as the default minimum distance.
    SoundEffect* Positioned(SoundDefinition definition, Vec3 position = {0, 0, 48})
    {
        auto* e = static_cast<SoundEffect*>(App::CreateControl(ClassIds::SoundEffect));
        effects.push_back(e);
        e->Init(definition, position);
        return e;
    }
    // Collected anew on each call, so effects made since the last call are included.
    std::vector<ObjectHandle> Handles() const
    {
        std::vector<ObjectHandle> out;
        for (SoundEffect* e : effects)
            out.push_back(e->Handle());
        return out;
    }
    // Root mean square of the left channel.
    static double Level()
    {
        // Two values per frame, left then right. The first 2205 frames are overwritten by the
        // second read and don't count towards the level. One call moves playback on by 6615
        // frames.
        std::vector<int16_t> out(2 * 4410);
        SoundDevice::RenderSamples(out.data(), 2205);
        SoundDevice::RenderSamples(out.data(), 4410);
        double sum = 0;
        for (int i = 0; i < 4410; ++i)
            sum += double(out[2 * size_t(i)]) * out[2 * size_t(i)];
        return std::sqrt(sum / 4410);
    }

    std::unique_ptr<LogCapture> log;
    std::unique_ptr<DataFolders> folders;
    std::unique_ptr<Settings> settings;
    // Pointers to controls made by App::CreateControl; TearDown hands them back to
    // App::DestroyControl, so a test must not destroy one itself.
    std::vector<SoundEffect*> effects;
    SoundClock clock;
    AppResourcesHost sounds;
    std::unique_ptr<ScopedHost<RenderHost>> clockHost;
    std::unique_ptr<ScopedHost<DesignHost>> soundsHost;
};

} // namespace

TEST_F(SoundEffects, VolumeToAttenuationScalesByTheDesignsSetting)
{
    struct Case
    {
        int setting, volume, expected;
    };
    // The results are hundredths of a decibel, 2000 * log10(setting / 100 * volume / 100): 50 and
    // 100 give a factor of 0.5 and -602, 100 and 25 give -1204. Factors above 1 are held at 0;
    // zero and negative volumes give the floor of -10000.
    for (const Case& c : {Case{50, 100, -602}, Case{100, 0, -10000}, Case{100, 25, -1204}, Case{100, 100, 0},
                          Case{100, 400, 0}, Case{0, 100, -10000}, Case{100, -50, -10000}}) {
        settings->SoundVolume = c.setting;
        EXPECT_EQ(VolumeToAttenuation(c.volume), c.expected) << c.setting << " " << c.volume;
    }
}

TEST_F(SoundEffects, HalfTheVolumeSettingHalvesTheAmplitude)
{
    SoundEffect* e = Positioned({{L"Path", L"data\\sound\\tone.wav"}, {L"Loop", L"1"}}, {0, 0, 0.001f});
    ASSERT_TRUE(e->buffer);
    const double full = Level();
    ASSERT_GT(full, 1000);
    settings->SoundVolume = 50;
    // Play again after the setting changes, so the running sound takes the new volume. -602 is a
    // factor of 0.5 in amplitude.
    e->Play();
    EXPECT_NEAR(Level() / full, 0.5, 0.005);
}

TEST_F(SoundEffects, DistanceAndMaximumDistance)
{
    SoundEffect* e = Positioned({{L"Path", L"data\\sound\\tone.wav"}, {L"Loop", L"1"}, {L"MaxDist", L"500"}});
    EXPECT_FLOAT_EQ(e->minDistance, 48);
    const double at48 = Level();
    e->Position = {0, 0, 96};
    e->Play();
    // Twice the minimum distance leaves a fifth of the amplitude, a steeper fall than the half
    // that plain inverse distance would give.
    EXPECT_NEAR(Level() / at48, 0.2, 0.003);
    // One unit past MaxDist the sound is cut to silence, not held at its level from 500.
    e->Position = {0, 0, 501};
    e->Play();
    EXPECT_LT(Level(), 1.0);
}

TEST_F(SoundEffects, MutedTwiceUnmutedOnceIsAudible)
{
    SoundEffect* e = Positioned({{L"Path", L"data\\sound\\tone.wav"}, {L"Loop", L"1"}});
    const double before = Level();
    // Muting is a state and not a count: the second call adds nothing that one UnmuteAll wouldn't
    // undo.
    SoundMgr::MuteAll(Handles());
    SoundMgr::MuteAll(Handles());
    EXPECT_TRUE(e->muted);
    EXPECT_LT(Level(), 1.0);
    SoundMgr::UnmuteAll(Handles());
    EXPECT_NEAR(Level() / before, 1.0, 0.01);
    // Playing while muted starts silent.
    SoundMgr::MuteAll(Handles());
    e->Play();
    EXPECT_LT(Level(), 1.0);
    SoundMgr::UnmuteAll(Handles());
}

TEST_F(SoundEffects, DurationAndLoop)
{
    SoundEffect* once = Positioned({{L"Path", L"data\\sound\\tone.wav"}});
    SoundEffect* looped = Positioned({{L"Path", L"data\\sound\\tone.wav"}, {L"Loop", L"1"}});
    EXPECT_FLOAT_EQ(once->duration, 2.0f); // the file's length
    g_soundSimTime = 1.9f;
    EXPECT_FALSE(once->IsFinished());
    // The end itself counts as finished: started at 0 with a duration of 2, the effect is done at
    // exactly 2.0.
    g_soundSimTime = 2.0f;
    EXPECT_TRUE(once->IsFinished());
    g_soundSimTime = 1000;
    EXPECT_FALSE(looped->IsFinished());
}

TEST_F(SoundEffects, PlayWithAPathPlaysOnceForTheSoundsLength)
{
    auto* e = static_cast<SoundEffect*>(App::CreateControl(ClassIds::SoundEffect));
    effects.push_back(e);
    e->Play(L"data\\sound\\stereo.wav", 100, 0);
    ASSERT_TRUE(e->buffer);
    EXPECT_FALSE(e->loop);
    EXPECT_FLOAT_EQ(e->duration, 0.5f);
    EXPECT_GT(Level(), 1000);
    // IsFinished follows the simulation clock, while the device moves on only by the frames
    // rendered. The two are independent, so the clock is set here and the samples are drawn
    // separately below.
    g_soundSimTime = 0.5f;
    EXPECT_TRUE(e->IsFinished());
    // Past its end the one-shot falls silent; an ambient sound of the same file would loop.
    std::vector<int16_t> out(2 * 22050);
    SoundDevice::RenderSamples(out.data(), 22050);
    EXPECT_LT(Level(), 1.0);
}

// The environment settings' preview as the program wires it: heard at the slider's volume
// while the design's sounds are paused, quieter when the slider moves, gone when stopped; a
// sound file replaced on disk plays its new samples.
TEST_F(SoundEffects, TheSettingsPreviewPlaysAdjustsStopsAndReloads)
{
    ProgramHostScope program;
    SettingsHost& services = TheSettingsHost();
    // The list names no effects, yet the mute is in force while the preview plays, and the preview
    // must be heard all the same.
    SoundMgr::MuteAll({});
    ASSERT_TRUE(services.PlayPreview(L"data\\sound\\tone.wav", 100));
    const double full = Level();
    EXPECT_GT(full, 1000);
    services.SetPreviewVolume(50);
    EXPECT_NEAR(Level() / full, 0.5, 0.01);
    services.StopPreview();
    EXPECT_LT(Level(), 1.0);
    SoundMgr::UnmuteAll({});

    Sound* held = App::LoadSound(L"data\\sound\\tone.wav", false);
    ASSERT_NE(held, nullptr);
    EXPECT_FLOAT_EQ(held->length, 2.0f);
    folders->WriteProgramFile("data/sound/tone.wav", ToneWav(1, 22050, 1.0));
    // The reload changes the Sound in place: the pointer held from before stays good and its
    // length goes from 2 to 1.
    services.ReloadSound(L"data\\sound\\tone.wav");
    EXPECT_FLOAT_EQ(held->length, 1.0f);
    services.StopPreview(); // nothing playing: nothing happens
}

TEST_F(SoundEffects, StereoAsPositionalFallsBackAndStaysSilent)
{
    SoundEffect* e = Positioned({{L"Path", L"data\\sound\\stereo.wav"}, {L"Loop", L"1"}});
    // A positional sound takes one channel only. The two-channel file is refused, and the effect
    // is left without buffer and sound although default.wav exists.
    EXPECT_FALSE(e->buffer);
    EXPECT_FALSE(e->sound);
    EXPECT_TRUE(LogContains("Sound data\\sound\\stereo.wav not found or couldn't be loaded"));
    EXPECT_LT(Level(), 1.0);
    // As ambient sound (not positional) a stereo file plays.
    auto* ambient = static_cast<SoundEffect*>(App::CreateControl(ClassIds::SoundEffect));
    effects.push_back(ambient);
    folders->WriteProgramFile("data/sound/ambient.wav", ToneWav(2, 22050, 0.5));
    ambient->PlayAmbient(L"data\\sound\\ambient.wav", 100, 0);
    EXPECT_TRUE(ambient->buffer);
    EXPECT_TRUE(ambient->loop);
    EXPECT_FLOAT_EQ(ambient->duration, 0.5f);
}

TEST_F(SoundEffects, UnusableKeysFallBackToTheDefaults)
{
    // All three values read as numbers but are no use as distances or times. The distances go back
    // to 48 and 6000, the duration to the file's length.
    SoundEffect* e = Positioned({{L"Path", L"data\\sound\\tone.wav"}, {L"MinDist", L"-3"}, {L"MaxDist", L"nan"},
                                 {L"Duration", L"inf"}});
    EXPECT_FLOAT_EQ(e->minDistance, 48);
    EXPECT_FLOAT_EQ(e->maxDistance, 6000);
    EXPECT_FLOAT_EQ(e->duration, 2.0f);
    // A maximum below the minimum is dropped by itself: MinDist keeps its 100 and only MaxDist
    // returns to 6000.
    SoundEffect* f = Positioned({{L"Path", L"data\\sound\\tone.wav"}, {L"MinDist", L"100"}, {L"MaxDist", L"50"}});
    EXPECT_FLOAT_EQ(f->minDistance, 100);
    EXPECT_FLOAT_EQ(f->maxDistance, 6000);
}

TEST_F(SoundEffects, CheckWavFileWantsFortyFourKilohertzPcm)
{
    EXPECT_FALSE(CheckWavFile(L"data\\sound\\tone.wav", false));
    EXPECT_TRUE(CheckWavFile(L"data\\sound\\hifi.wav", false));
    EXPECT_TRUE(CheckWavFile(L"data\\sound\\hifi.wav", true));
    EXPECT_FALSE(CheckWavFile(L"data\\sound\\missing.wav", false));
}

// The movie's audio read: the samples with their size, format and duration; a stereo file
// refused when only mono is taken, and nothing for a missing file.
TEST_F(SoundEffects, LoadWaveFileGivesTheSamplesFormatAndDuration)
{
    size_t bytes = 1;
    WavFormat format;
    float duration = 0;
    const std::optional<std::vector<uint8_t>> samples =
        LoadWaveFile(L"data\\sound\\hifi.wav", bytes, format, false, &duration);
    ASSERT_TRUE(samples);
    // 0.1 s of 44100 frames of two 16-bit channels.
    EXPECT_EQ(bytes, 4410u * 4u);
    EXPECT_EQ(samples->size(), bytes);
    EXPECT_EQ(format.formatTag, 1);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.samplesPerSec, 44100u);
    EXPECT_NEAR(duration, 0.1f, 1e-6f);
    // bytes still holds 17640 from the read above, so the 0 shows that a refused read clears it.
    EXPECT_FALSE(LoadWaveFile(L"data\\sound\\hifi.wav", bytes, format, true));
    EXPECT_EQ(bytes, 0u);
    EXPECT_FALSE(LoadWaveFile(L"data\\sound\\missing.wav", bytes, format, false));
}

namespace {
// Runs the same SetUp with a backend that can't be opened; the effects must still be usable.
class NoSoundDevice : public SoundEffects
{
protected:
    SoundDevice::Backend GetParam() const override { return SoundDevice::Backend::Unavailable; }
};
} // namespace

TEST_F(NoSoundDevice, SoundsStaySilentAndFinish)
{
    EXPECT_TRUE(LogContains("Failed to create DirectSound object"));
    SoundEffect* e = Positioned({{L"Path", L"data\\sound\\tone.wav"}});
    EXPECT_TRUE(LogContains("Unable to load data\\sound\\tone.wav: sound is disabled"));
    EXPECT_FALSE(e->buffer);
    EXPECT_FALSE(e->sound);
    // Nothing to play: the effect is done at once.
    EXPECT_TRUE(e->IsFinished());
    auto* ambient = static_cast<SoundEffect*>(App::CreateControl(ClassIds::SoundEffect));
    effects.push_back(ambient);
    // An ambient sound loops, so it never counts as finished, unlike the one-shot above. Muting
    // and unmuting must also cope with effects that have no buffer.
    ambient->PlayAmbient(L"data\\sound\\tone.wav", 100, 0);
    SoundMgr::MuteAll(Handles());
    SoundMgr::UnmuteAll(Handles());
    EXPECT_FALSE(ambient->IsFinished());
    // The same file passes with a working device, so the check depends on the device as well as on
    // the format.
    EXPECT_FALSE(CheckWavFile(L"data\\sound\\hifi.wav", true));
}
