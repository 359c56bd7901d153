/*
 * Checks the WAV parser on files built byte by byte in memory, and the sound layer by measuring
 * what it plays. Wav wraps samples in a file, and Parse hands it to ParseWav. The LoopbackSound
 * tests set up sources, render them through the loopback device and compare the levels, so they
 * need no sound card. The chosen backend is shared by the whole process, so the tests that change
 * it set the default again at the end.
 */
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"
#include "platform/sound/WavData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

void Put16(std::string& s, uint16_t v) { s.append({char(v & 0xFF), char(v >> 8)}); }
void Put32(std::string& s, uint32_t v) { Put16(s, uint16_t(v)), Put16(s, uint16_t(v >> 16)); }

// A PCM WAV file in memory; fmtSize 16 or 18, the data size as declared.
std::string Wav(uint16_t channels, uint32_t rate, const std::string& samples, uint32_t fmtSize = 16,
                uint32_t byteRate = ~0u, uint32_t declaredData = ~0u, uint16_t tag = 1)
{
    std::string fmt;
    Put16(fmt, tag);
    Put16(fmt, channels);
    Put32(fmt, rate);
    // ~0u in byteRate or declaredData asks for the true value, which leaves 0 free to be passed as
    // a damaged byte rate. Mono at 22050 gives 22050 * 1 * 2 = 44100 bytes per second.
    Put32(fmt, byteRate == ~0u ? rate * channels * 2 : byteRate);
    Put16(fmt, uint16_t(channels * 2));
    Put16(fmt, 16);
    // With fmtSize 12 all 16 bytes are still written; only the size in the chunk header is too
    // short, and ParseWav refuses it for being below 16.
    if (fmtSize >= 18)
        Put16(fmt, 0);
    std::string body = "WAVEfmt ";
    Put32(body, fmtSize);
    body += fmt;
    body += "data";
    Put32(body, declaredData == ~0u ? uint32_t(samples.size()) : declaredData);
    body += samples;
    std::string file = "RIFF";
    // The RIFF size leaves out the tag and the size field itself, and body holds just what follows
    // those 8 bytes.
    Put32(file, uint32_t(body.size()));
    return file + body;
}

std::string Tone(int frames, int channels, double amplitude, int rate = 22050)
{
    std::string s;
    // 441 Hz at 22050 frames per second is 50 frames a period, so 22050 frames hold 441 whole
    // periods and loop without a jump.
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            Put16(s, uint16_t(int16_t(std::lround(amplitude * 32767 * std::sin(2 * M_PI * 441.0 * i / rate)))));
    return s;
}

bool Parse(const std::string& file, bool mono, WavData& out)
{
    return ParseWav(reinterpret_cast<const uint8_t*>(file.data()), file.size(), mono, out);
}

} // namespace

TEST(WavData, ReadsPcmAndItsLength)
{
    const std::string file = Wav(1, 22050, std::string(44100, '\0'));
    WavData wav;
    ASSERT_TRUE(Parse(file, true, wav));
    EXPECT_EQ(wav.format.channels, 1);
    EXPECT_EQ(wav.size, 44100u);
    EXPECT_FLOAT_EQ(wav.length, 1.0f);
    EXPECT_EQ(wav.format.extraSize, 0); // a 16-byte record has no extra-size word to read
}

TEST(WavData, RefusesDamagedFiles)
{
    const std::string good = Wav(1, 22050, std::string(100, '\0'));
    struct Case
    {
        const char* what;
        std::string file;
        bool mono;
    };
    // Cutting the good file at 30 bytes keeps 10 of the format record's 16, so that chunk no
    // longer fits in the block.
    const Case cases[] = {
        {"byte rate 0", Wav(1, 22050, std::string(100, '\0'), 16, 0), false},
        {"data size past the end", Wav(1, 22050, std::string(100, '\0'), 16, ~0u, 1000000), false},
        {"format record too short", Wav(1, 22050, std::string(100, '\0'), 12), false},
        {"not PCM", Wav(1, 22050, std::string(100, '\0'), 16, ~0u, ~0u, 3), false},
        {"stereo where mono is required", Wav(2, 22050, std::string(100, '\0')), true},
        {"truncated", good.substr(0, 30), false},
        {"no RIFF", "RIFX" + good.substr(4), false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        WavData wav;
        EXPECT_FALSE(Parse(c.file, c.mono, wav)) << c.what;
        EXPECT_EQ(wav.size, 0u) << c.what;
    }
}

// Renders the loopback device; the sources are set up by the caller.
class LoopbackSound : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SoundDevice::UseBackend(SoundDevice::Backend::Loopback);
        ASSERT_EQ(SoundDevice::Open(), SoundDevice::Result::Ok);
        SoundDevice::SetRolloffFactor(4);
        SoundDevice::SetListenerPosition(0, 0, 0);
        SoundDevice::CommitListener();
    }
    void TearDown() override
    {
        SoundDevice::Close();
        SoundDevice::UseBackend(SoundDevice::Backend::Default);
    }
    std::unique_ptr<SoundBuffer> Buffer(int channels, bool positional)
    {
        // wav.samples points into m_file, a member whose bytes outlive this call; the next call
        // replaces them.
        m_file = Wav(uint16_t(channels), 22050, Tone(22050, channels, 0.5));
        WavData wav;
        EXPECT_TRUE(Parse(m_file, false, wav));
        return SoundBuffer::Create(wav.format, wav.samples, wav.size, positional);
    }
    // Root mean square of the left channel over a stretch after the start.
    static double Level()
    {
        std::vector<int16_t> out(2 * 4410);
        SoundDevice::RenderSamples(out.data(), 2205); // past any start-up ramp
        SoundDevice::RenderSamples(out.data(), 4410);
        double sum = 0;
        for (int i = 0; i < 4410; ++i)
            sum += double(out[2 * size_t(i)]) * out[2 * size_t(i)];
        return std::sqrt(sum / 4410);
    }
    std::string m_file;
};

TEST_F(LoopbackSound, VolumeIsHundredthsOfADecibel)
{
    auto full = Buffer(1, false);
    ASSERT_TRUE(full);
    full->Play(true);
    const double reference = Level();
    ASSERT_GT(reference, 1000);
    // -602 is -6.02 dB, a factor of 10^(-6.02 / 20), about 0.5.
    full->SetVolume(-602);
    EXPECT_NEAR(Level() / reference, 0.5, 0.005);
    full->SetVolume(-10000);
    EXPECT_LT(Level(), reference * 1e-3);
}

TEST_F(LoopbackSound, DistanceFadesInverselyAndSilencesPastTheMaximum)
{
    auto source = Buffer(1, true);
    ASSERT_TRUE(source);
    source->SetMinDistance(48);
    source->SetMaxDistance(6000);
    source->SetPosition(0, 0, 48);
    source->Play(true);
    const double atMin = Level();
    ASSERT_GT(atMin, 1000);
    source->SetPosition(0, 0, 96);
    // Twice the minimum distance with rolloff 4 gives 48 / (48 + 4 * (96 - 48)) = 0.2.
    EXPECT_NEAR(Level() / atMin, 0.2, 0.002);
    // The listener moving away counts as well.
    SoundDevice::SetListenerPosition(0, 0, -6000);
    // The source stays at 96, so the distance becomes 6096, past the maximum of 6000, once the
    // deferred position is committed.
    SoundDevice::CommitListener();
    EXPECT_LT(Level(), 1.0);
}

TEST_F(LoopbackSound, StereoIsNoPositionalSoundAndDuplicatesPlayAlone)
{
    EXPECT_FALSE(Buffer(2, true));
    auto stereo = Buffer(2, false);
    ASSERT_TRUE(stereo);
    auto copy = stereo->Duplicate();
    ASSERT_TRUE(copy);
    copy->Play(false);
    EXPECT_TRUE(copy->IsPlaying());
    EXPECT_FALSE(stereo->IsPlaying());
    // Only the copy is playing, so the level measured is its own.
    EXPECT_GT(Level(), 1000);
}

TEST(SoundDeviceTest, WithoutADeviceNothingIsMade)
{
    SoundDevice::UseBackend(SoundDevice::Backend::Unavailable);
    EXPECT_EQ(SoundDevice::Open(), SoundDevice::Result::NoDevice);
    EXPECT_FALSE(SoundDevice::IsOpen());
    const uint8_t samples[4] = {};
    // A well-formed mono 16-bit format with two frames of data, which leaves the missing device as
    // the reason for the refusal.
    WavFormat format{1, 1, 22050, 44100, 2, 16, 0};
    EXPECT_FALSE(SoundBuffer::Create(format, samples, sizeof samples, false));
    SoundDevice::UseBackend(SoundDevice::Backend::Default);
}
