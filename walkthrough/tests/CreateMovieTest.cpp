// The movie writer: its numbers (bit rates, sample times, sound slices, the pixel layout, the
// values a design may hold), and whole movies of a camera path rendered headless and read back.
#include "core/TextConv.h"
#include "document/FileUtils.h"
#include "document/PathUtils.h"
#include "document/SaveTempFile.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/media/MovieReader.h"
#include "platform/media/MovieWriter.h"
#include "platform/window/WindowHandle.h"
#include "render/RenderTarget.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/Shader.h"
#include "render/tests/ProgramFolderFixture.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "walkthrough/CreateMf.h"
#include "walkthrough/RoamCam.h"
#include "walkthrough/tests/PathFilmFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(CreateMovieNumbersTest, AutomaticBitRatesFollowTheHeightAndTheRoundedRate)
{
    struct Case
    {
        int height;
        float fps;
        int kbps;
    };
    const Case cases[] = {{1080, 30, 10000},   {1080, 60, 15000},  {2048, 30, 56000}, {480, 30, 2500},
                          {2160, 60, 85000},   {4320, 30, 200000}, {4320, 60, 300000}, {1440, 30, 20000},
                          {720, 30, 6500},     {720, 31, 9500},    {480, 60, 4000},    {1080, 30.4f, 10000},
                          {1080, 30.5f, 15000}};
    for (const Case& c : cases)
        EXPECT_EQ(CreateMovie::AutoBitRate(c.height, c.fps), c.kbps) << c.height << " at " << c.fps;
}

TEST(CreateMovieNumbersTest, SamplesLastWholeHundredNanosecondsAndSoundLoops)
{
    EXPECT_EQ(CreateMf::FrameDurationOf(30), 333333u);
    EXPECT_EQ(10 * CreateMf::FrameDurationOf(30), 3333330u);
    WavFormat stereo;
    stereo.channels = 2;
    stereo.bitsPerSample = 16;
    stereo.samplesPerSec = 44100;
    EXPECT_EQ(CreateMf::AudioBytesPerFrame(stereo, 30), 5880u);
    stereo.samplesPerSec = 48000;
    EXPECT_EQ(CreateMf::AudioBytesPerFrame(stereo, 30), 6400u);

    // A sound of 10 bytes, 4 a frame: frame 2 starts at 8 and wraps to the start.
    const std::vector<uint8_t> sound = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<uint8_t> slice;
    CreateMf::LoopedAudio(sound, 4, 2, slice);
    EXPECT_EQ(slice, (std::vector<uint8_t>{8, 9, 0, 1}));
    CreateMf::LoopedAudio(sound, 4, 5, slice); // 20 mod 10 = 0
    EXPECT_EQ(slice, (std::vector<uint8_t>{0, 1, 2, 3}));
    // Longer than the sound: it repeats within the slice.
    CreateMf::LoopedAudio(sound, 14, 0, slice);
    EXPECT_EQ(slice, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3}));
}

TEST(CreateMovieNumbersTest, PixelsGoBottomRowFirstOpaqueWithBlueLowest)
{
    // A 2 x 4 picture, rows 12 bytes apart (padded); pixel (10, 20, 30, 0) in row 0.
    std::vector<uint8_t> mapped(12 * 4, 0);
    mapped[0] = 10;
    mapped[1] = 20;
    mapped[2] = 30;
    mapped[3] = 0;
    std::vector<uint32_t> buffer(2 * 4, 0);
    CreateMovie::ConvertPixels(mapped.data(), 12, 2, 4, buffer.data());
    EXPECT_EQ(buffer[3 * 2], 30u + 20u * 256u + 10u * 65536u + 255u * 16777216u);
    EXPECT_EQ(buffer[0], 0xFF000000u) << "other pixels are opaque black";
}

TEST(CreateMovieNumbersTest, DesignValuesAreHeldToWhatTheDialogsAllow)
{
    struct Case
    {
        int type;
        int size[2];
        float fps;
        int wantType, wantSize[2];
        float wantFps;
    };
    const Case cases[] = {
        {0, {1920, 1080}, 30, 0, {1920, 1080}, 30},  {0, {0, 0}, 0, 0, {240, 240}, 10},
        {0, {100000, 700}, 75, 0, {4096, 700}, 60},  {7, {1000, 700}, 29.97f, 0, {1000, 700}, 29.97f},
        {1, {5000, 10}, 30, 1, {4096, 2048}, 30},    {1, {100, 100}, 30, 1, {240, 120}, 30},
        {0, {1001, 701}, NAN, 0, {1000, 700}, 30},
    };
    for (const Case& c : cases) {
        int type = c.type, size[2] = {c.size[0], c.size[1]};
        float fps = c.fps;
        CreateMovie::ClampSettings(type, size, fps);
        EXPECT_EQ(type, c.wantType);
        EXPECT_EQ(size[0], c.wantSize[0]) << c.size[0];
        EXPECT_EQ(size[1], c.wantSize[1]) << c.size[1];
        EXPECT_FLOAT_EQ(fps, c.wantFps);
    }
}

// The time left shown while a movie renders: at the second frame's start the pace of the first
// (the Create Movie formula: frame count times the time so far over the frames done, less the
// time so far), later the pace of the frames after the first, which alone makes the targets;
// within a frame it counts down, never below the whole frames still to come.
TEST(CreateMovieNumbersTest, TheTimeLeftFollowsThePaceOfTheFramesDone)
{
    struct Case
    {
        int index, count;
        double frameStart, elapsed, firstFrame, want, frameShare = 0;
    };
    const Case cases[] = {
        {1, 289, 2.6, 2.6, 2.6, 2.6 * 288},  // "Rendering frame 2 of 289": 288 frames of 2.6 s
        {10, 100, 20, 21, 2, 179},           // a second into frame 11 of 2 s frames: 90 frames less 1 s
        {10, 100, 20, 25, 2, 178},           // a frame running long: still the 89 after it
        {10, 100, 24, 24, 6, 180},           // a first frame of 6 s and nine of 2 s: 90 of 2 s
        {99, 100, 198, 199, 2, 1},           // the last frame, half done
        {0, 10, 0, 0.5, 0, 4.5},             // the first frame, nothing reported: 9 more of the time so far
        {0, 10, 0, 0.5, 0, 19.5, 0.25},      // a quarter of the first frame in 0.5 s: 9.75 frames of 2 s
        {0, 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CreateMovie::RemainingSeconds(c.index, c.count, c.frameStart, c.elapsed, c.firstFrame, c.frameShare),
                    c.want, 1e-9)
            << c.index << " of " << c.count << " at " << c.elapsed;

    // A movie whose first frame costs three times the others and whose frames vary by half: from
    // the third frame on and while three frames or more are to come (the shown text rounds the
    // last seconds up to fives), the time left shown every tenth of a frame is within a factor of
    // two of the time the movie then still takes.
    const int count = 60;
    std::vector<double> start(count + 1, 0);
    for (int k = 0; k < count; ++k)
        start[size_t(k + 1)] = start[size_t(k)] + (k == 0 ? 3.0 : 1.0 + 0.5 * double((k * 7) % 3) / 2);
    for (int k = 2; k < count - 3; ++k)
        for (int tenth = 0; tenth < 10; ++tenth) {
            const double now = start[size_t(k)] + (start[size_t(k + 1)] - start[size_t(k)]) * tenth / 10;
            const double shown = CreateMovie::RemainingSeconds(k, count, start[size_t(k)], now, start[1]);
            const double left = start[size_t(count)] - now;
            EXPECT_TRUE(shown <= 2 * left && left <= 2 * shown) << "frame " << k << ": " << shown << " for " << left;
        }
}

// The frame red while the eye is in the path's first half, green behind it.
class CreateMovieTest : public PathFilmFixture
{
protected:
    void SetUp() override
    {
        SetUpFilm(240, {1, 0, 0, 1}, {0, 1, 0, 1});
        m_path = static_cast<RoamCam*>(App::CreateControl(RoamCam::kClassId));
        // Two viewpoints 36 inches apart at 10 feet a second without smooth starts and stops:
        // a film of about a third of a second, some ten frames (software rendering takes a good
        // part of a second a frame).
        m_path->InitFromPoints({{0, 0, 0}, {36, 0, 0}}, {0, 0}, false);
        for (CurvePoint& p : m_path->GetShape()->curves[0]->points) {
            p.data[RoamCam::kSpeed] = 10;
            p.data[RoamCam::kAccelerate] = 0;
            p.data[RoamCam::kDecelerate] = 0;
            p.data[RoamCam::kHoldTime] = 0;
        }
        m_path->Rebuild();
    }
    void TearDown() override
    {
        delete m_path;
        m_settings.reset();
        PathFilmFixture::TearDown();
    }

    // As the Create Movie command does: Begin, one frame after another, Finish.
    bool Record(CreateMf& writer, const std::string& name, int format, int type, int w, int h, int lastFrame = -1)
    {
        const int size[2] = {w, h};
        m_target = (Home().Path() / name).string();
        if (!writer.Begin(nullptr, m_path, FromNativePath(m_target), format, type, 0, size, 30))
            return false;
        const int frames = lastFrame < 0 ? writer.frameCount : std::min(writer.frameCount, lastFrame + 1);
        for (writer.frameIndex = 0; writer.frameIndex < frames && !writer.failed; ++writer.frameIndex)
            writer.RenderNextFrame();
        writer.Finish();
        return !writer.failed;
    }
    void WriteWave(const fs::path& file, int channels, int rate, int bits, size_t dataBytes)
    {
        std::ofstream out(file, std::ios::binary);
        auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        u32(uint32_t(36 + dataBytes));
        out.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(uint16_t(channels));
        u32(uint32_t(rate));
        u32(uint32_t(rate * channels * bits / 8));
        u16(uint16_t(channels * bits / 8));
        u16(uint16_t(bits));
        out.write("data", 4);
        u32(uint32_t(dataBytes));
        for (size_t i = 0; i < dataBytes; ++i)
            out.put(char(i * 7));
    }
    static size_t Count(const std::wstring& text, const std::wstring& what)
    {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    RoamCam* m_path = nullptr;
    std::string m_target;
    FakeDesignHost m_host;
    ScopedHost<DesignHost> m_hostGuard{m_host};
};

} // namespace

TEST_F(CreateMovieTest, APathBecomesAMovieOfItsFramesStandingUpright)
{
    const int frames = m_path->SamplePoses(30);
    ASSERT_GT(frames, 5);
    ASSERT_LT(frames, 40);
    CreateMf writer;
    ASSERT_TRUE(Record(writer, "walk.mp4", 0, 0, 320, 240));
    EXPECT_EQ(writer.frameCount, frames);
    EXPECT_EQ(writer.bitRate, 2500) << "automatic for 240 rows at 30";
    media::MovieInfo info;
    std::string reason;
    ASSERT_TRUE(media::ReadMovie(m_target, info, &reason)) << reason;
    EXPECT_EQ(info.videoCodec, "h264");
    EXPECT_EQ(info.width, 320);
    EXPECT_EQ(info.height, 240);
    EXPECT_EQ(info.decodedFrames, frames);
    EXPECT_TRUE(info.audioCodec.empty());
    // Frame 0 stands at the first viewpoint: red.
    ASSERT_FALSE(info.firstFrame.empty());
    const uint8_t* centre = &info.firstFrame[(size_t(120) * 320 + 160) * 4];
    EXPECT_GT(centre[0], 150);
    EXPECT_LT(centre[1], 90);
    EXPECT_EQ(writer.GetOutputFileSize(), fs::file_size(m_target));
    EXPECT_TRUE(LogContains("Movie creation finished. Elapsed time: "));
    EXPECT_FALSE(fs::exists(NativePath(writer.tempFile))) << "the temporary movie is gone";
}

TEST_F(CreateMovieTest, HevcMoviesAreHevc)
{
    if (!media::HevcAvailable())
        GTEST_SKIP() << "no HEVC encoder";
    CreateMf writer;
    ASSERT_TRUE(Record(writer, "hevc.mp4", 1, 0, 320, 240, 4));
    media::MovieInfo info;
    ASSERT_TRUE(media::ReadMovie(m_target, info));
    EXPECT_EQ(info.videoCodec, "hevc");
}

TEST_F(CreateMovieTest, TheDesignSoundBecomesALoopedAacTrackWhenItCanBeRead)
{
    m_settings->SoundVolume = 50;
    const fs::path good = Home().Path() / "good.wav";
    WriteWave(good, 2, 44100, 16, 4000);
    m_settings->AmbientSound = FromNativePath(good.string());
    {
        CreateMf writer;
        ASSERT_TRUE(Record(writer, "sound.mp4", 0, 0, 320, 240, 2));
        EXPECT_TRUE(writer.hasAudio);
        media::MovieInfo info;
        ASSERT_TRUE(media::ReadMovie(m_target, info));
        EXPECT_EQ(info.audioCodec, "aac");
        EXPECT_EQ(info.audioSampleRate, 44100);
        EXPECT_EQ(info.audioChannels, 2);
    }
    struct Case
    {
        const char* name;
        int channels, rate, bits;
        size_t bytes;
    };
    // The last one holds no whole sample: a loop over nothing would divide by its size.
    const Case refused[] = {{"low.wav", 2, 22050, 16, 4000},
                            {"eight.wav", 2, 44100, 8, 4000},
                            {"six.wav", 6, 44100, 16, 4800},
                            {"empty.wav", 2, 44100, 16, 0}};
    for (const Case& c : refused) {
        const fs::path file = Home().Path() / c.name;
        WriteWave(file, c.channels, c.rate, c.bits, c.bytes);
        m_settings->AmbientSound = FromNativePath(file.string());
        const size_t before = Count(ReadLogText(), L"Error reading ");
        CreateMf writer;
        ASSERT_TRUE(Record(writer, "silent.mp4", 0, 0, 320, 240, 0)) << c.name;
        EXPECT_FALSE(writer.hasAudio) << c.name;
        EXPECT_EQ(Count(ReadLogText(), L"Error reading "), before + 1) << c.name;
        media::MovieInfo info;
        ASSERT_TRUE(media::ReadMovie(m_target, info)) << c.name;
        EXPECT_TRUE(info.audioCodec.empty()) << c.name;
    }
}

TEST_F(CreateMovieTest, A360DegreeMovieIsEquirectangularWithItsSphericalBox)
{
    CreateMf writer;
    ASSERT_TRUE(Record(writer, "round.mp4", 0, 1, 480, 240, 1));
    media::MovieInfo info;
    ASSERT_TRUE(media::ReadMovie(m_target, info));
    EXPECT_EQ(info.width, 480);
    EXPECT_EQ(info.height, 240);
    EXPECT_EQ(info.decodedFrames, 2);
    // Every face sees the design around the first viewpoint's eye.
    const uint8_t* centre = &info.firstFrame[(size_t(120) * 480 + 240) * 4];
    EXPECT_GT(centre[0], 150);
    std::ifstream in(m_target, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t uuid = bytes.find("uuid\xFF\xCC\x82\x63");
    ASSERT_NE(uuid, std::string::npos);
    EXPECT_NE(bytes.find("<GSpherical:StereoMode>mono</GSpherical:StereoMode>", uuid), std::string::npos);
}

TEST_F(CreateMovieTest, ATargetThatCannotBeWrittenFailsTheMovieAndSaysWhy)
{
    CreateMf writer;
    const int size[2] = {320, 240};
    const std::string target = (Home().Path() / "no-such-folder" / "x.mp4").string();
    ASSERT_TRUE(writer.Begin(nullptr, m_path, FromNativePath(target), 0, 0, 0, size, 30));
    writer.frameIndex = 0;
    writer.RenderNextFrame();
    writer.frameCount = 1;
    writer.Finish();
    EXPECT_TRUE(writer.failed);
    EXPECT_EQ(writer.GetOutputFileSize(), 0u);
    EXPECT_TRUE(LogContains("copying "));
    EXPECT_FALSE(fs::exists(target));

    // The movie is copied beside the target and renamed over it: a copy that fails part-way
    // (here: its source is gone) leaves an old target whole; one that succeeds replaces it.
    const fs::path old = Home().Path() / "old.mp4", fresh = Home().Path() / "fresh.mp4";
    std::ofstream(old) << "old movie";
    EXPECT_NE(SaveTempFile::CopyReplacing(FromNativePath((Home().Path() / "gone.mp4").string()), FromNativePath(old.string())), 0);
    std::ifstream back(old);
    std::string text;
    std::getline(back, text);
    EXPECT_EQ(text, "old movie");
    std::ofstream(fresh) << "new movie";
    EXPECT_EQ(SaveTempFile::CopyReplacing(FromNativePath(fresh.string()), FromNativePath(old.string())), 0);
    std::ifstream again(old);
    std::getline(again, text);
    EXPECT_EQ(text, "new movie");
}
