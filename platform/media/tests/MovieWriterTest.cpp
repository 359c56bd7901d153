/*
 * Writes small movies with the writer and reads them back with the reader, so each test judges the
 * finished file and not the writer's own word. A shared fixture supplies a scratch folder, a
 * two-coloured picture and a helper that runs the whole writing sequence. The cases cover picture
 * orientation, loading FFmpeg only when needed, the track formats, and how failures are reported
 * or forgiven.
 */
#include "platform/media/MovieWriter.h"
#include "platform/media/MovieReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Gives each test a fresh folder that is removed with all its movies afterwards.
class MovieWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        m_dir = fs::temp_directory_path() / ("movie-writer-" + std::to_string(getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string File(const char* name) const { return (m_dir / name).string(); }

    // A picture of w x h, bottom row first as the writer takes it: red above, blue below.
    static std::vector<uint32_t> RedOverBlue(int w, int h)
    {
        std::vector<uint32_t> p(size_t(w) * size_t(h));
        // With 48 rows, buffer rows 0 to 23 are blue and 24 to 47 red, which puts red in the upper
        // half of the upright picture.
        for (int row = 0; row < h; ++row)
            for (int x = 0; x < w; ++x)
                // Buffer row 0 is the picture's bottom row.
                p[size_t(row) * size_t(w) + size_t(x)] = row >= h / 2 ? 0xFFFF0000u : 0xFF0000FFu;
        return p;
    }

    // Runs the full sequence for a 64 x 48 movie. Failing steps are recorded but do not stop the
    // helper; only Finalize's answer is returned, and it is false after any earlier failure of the
    // writer.
    bool Write(const std::string& path, int codec, int frames,
               const media::AudioStreamFormat* audio)
    {
        media::MovieWriter writer;
        media::VideoStreamFormat video;
        video.codec = codec;
        video.width = 64;
        video.height = 48;
        video.framesPerSecond = 30;
        video.bitsPerSecond = 2500000;
        EXPECT_TRUE(writer.Create(path));
        EXPECT_TRUE(writer.AddVideoStream(video))
            << writer.FailedStep() << " " << writer.FailedReason();
        if (audio) {
            EXPECT_TRUE(writer.AddAudioStream(*audio)) << writer.FailedStep();
        }
        EXPECT_TRUE(writer.BeginWriting()) << writer.FailedReason();
        const std::vector<uint32_t> picture = RedOverBlue(64, 48);
        // One picture's worth of silence at 44100 stereo: 1470 samples x 2 channels x 2 bytes =
        // 5880 bytes, or 1/30 second.
        std::vector<uint8_t> sound(5880, 0);
        for (int i = 0; i < frames; ++i) {
            // The step is a hair under 1/30 second; the writer rounds it back to picture i.
            EXPECT_TRUE(writer.WriteVideoSample(picture.data(), int64_t(i) * 333333));
            if (audio) {
                EXPECT_TRUE(
                    writer.WriteAudioSample(sound.data(), sound.size(), int64_t(i) * 333333));
            }
        }
        return writer.Finalize();
    }

    fs::path m_dir;
};

} // namespace

TEST_F(MovieWriterTest, PicturesGiveBottomRowFirstStandUpright)
{
    ASSERT_TRUE(media::MoviesAvailable());
    const std::string path = File("upright.mp4");
    // The helper's result is asserted because reading an unfinished file would only add misleading
    // failures.
    ASSERT_TRUE(Write(path, 0, 5, nullptr));
    media::MovieInfo info;
    std::string reason;
    ASSERT_TRUE(media::ReadMovie(path, info, &reason)) << reason;
    EXPECT_EQ(info.videoCodec, "h264");
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 48);
    EXPECT_EQ(info.decodedFrames, 5);
    EXPECT_TRUE(info.audioCodec.empty());
    ASSERT_EQ(info.firstFrame.size(), size_t(64 * 48 * 4));
    // Top row of the decoded picture: red; bottom row: blue (within the codec's losses).
    const uint8_t* top = &info.firstFrame[(size_t(4) * 64 + 32) * 4];
    // Rows 4 and 43 at column 32 lie well inside the two colour fields, away from the edge at row
    // 24 where the codec blends them. In RGBA, index 0 is red and index 2 is blue.
    const uint8_t* bottom = &info.firstFrame[(size_t(43) * 64 + 32) * 4];
    EXPECT_GT(top[0], 200);
    EXPECT_LT(top[2], 60);
    EXPECT_LT(bottom[0], 60);
    EXPECT_GT(bottom[2], 200);
}

// FFmpeg and its codec libraries come in on the first movie, not with every process that links
// the media library: its dynamic section names none of them, and movies are still written.
TEST_F(MovieWriterTest, FfmpegIsLoadedOnFirstUseNotLinked)
{
    std::vector<std::string> needed;
    {
        const std::string command =
            std::string(SODWICK_READELF) + " -d '" + SODWICK_MEDIA_LIBRARY + "'";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char line[512];
        while (std::fgets(line, sizeof line, pipe)) {
            const std::string text = line;
            const size_t open = text.find("Shared library: [");
            // 17 is the length of the marker just searched for, so the text up to the closing
            // bracket is the bare name, such as libc.so.6.
            if (text.find("(NEEDED)") != std::string::npos && open != std::string::npos)
                needed.push_back(text.substr(open + 17, text.find(']', open) - open - 17));
        }
        // A tool that could not run gives an empty list, which would pass the FFmpeg checks below;
        // its exit status has to be zero.
        ASSERT_EQ(pclose(pipe), 0) << command;
    }
    // The C library is always needed: without it the section was not read at all.
    EXPECT_NE(std::find(needed.begin(), needed.end(), "libc.so.6"), needed.end());
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // that holds whatever version suffix follows the name.
    for (const std::string& library : needed)
        for (const char* ffmpeg : {"libavcodec", "libavformat", "libavutil", "libavfilter",
                                   "libavdevice", "libswscale", "libswresample", "libpostproc"})
            EXPECT_NE(library.rfind(ffmpeg, 0), 0u) << library;

    ASSERT_TRUE(media::MoviesAvailable());
    const std::string path = File("loaded.mp4");
    ASSERT_TRUE(Write(path, 0, 4, nullptr));
    media::MovieInfo info;
    std::string reason;
    ASSERT_TRUE(media::ReadMovie(path, info, &reason)) << reason;
    EXPECT_EQ(info.videoCodec, "h264");
    EXPECT_EQ(info.decodedFrames, 4);
}

TEST_F(MovieWriterTest, HevcAndSoundTracksAreWhatWasAsked)
{
    const media::AudioStreamFormat stereo{2, 44100};
    const std::string path = File("sound.mp4");
    // 30 pictures with 1470 samples each come to 44100 samples, exactly one second of sound.
    ASSERT_TRUE(Write(path, 0, 30, &stereo));
    media::MovieInfo info;
    ASSERT_TRUE(media::ReadMovie(path, info));
    EXPECT_EQ(info.audioCodec, "aac");
    EXPECT_EQ(info.audioChannels, 2);
    EXPECT_EQ(info.audioSampleRate, 44100);
    EXPECT_EQ(info.decodedFrames, 30);
    // The tolerance leaves room for the last audio frame being padded with silence to its full
    // size.
    EXPECT_NEAR(info.durationSeconds, 1.0, 0.1);

    // Skipped only at this point, so the sound checks above still run on a machine without the
    // encoder.
    if (!media::HevcAvailable())
        GTEST_SKIP() << "no HEVC encoder";
    const std::string hevc = File("hevc.mp4");
    ASSERT_TRUE(Write(hevc, 1, 3, nullptr));
    ASSERT_TRUE(media::ReadMovie(hevc, info));
    EXPECT_EQ(info.videoCodec, "hevc");
    EXPECT_EQ(info.decodedFrames, 3);
}

TEST_F(MovieWriterTest, FailuresNameTheirStepAndStopTheWriter)
{
    {
        media::MovieWriter writer;
        // Creating only prepares the container, so the missing folder goes unnoticed until
        // BeginWriting opens the file.
        ASSERT_TRUE(writer.Create(File("no-folder/x/y.mp4")));
        media::VideoStreamFormat video{0, 64, 48, 30, 1000000};
        ASSERT_TRUE(writer.AddVideoStream(video));
        EXPECT_FALSE(writer.BeginWriting());
        EXPECT_EQ(writer.FailedStep(), "begin writing");
        EXPECT_FALSE(writer.FailedReason().empty());
        const std::vector<uint32_t> picture(64 * 48);
        EXPECT_FALSE(writer.WriteVideoSample(picture.data(), 0));
        // The refused picture must not replace the step that failed first.
        EXPECT_EQ(writer.FailedStep(), "begin writing");
    }
    {
        media::MovieWriter writer;
        ASSERT_TRUE(writer.Create(File("odd.mp4")));
        // The width of 63 is odd, which 4:2:0 pictures cannot have.
        media::VideoStreamFormat video{0, 63, 48, 30, 1000000};
        EXPECT_FALSE(writer.AddVideoStream(video));
        EXPECT_EQ(writer.FailedStep(), "set output frame size");
    }
    {
        // A sound the encoder refuses leaves a movie that goes on silent.
        media::MovieWriter writer;
        ASSERT_TRUE(writer.Create(File("silent.mp4")));
        media::VideoStreamFormat video{0, 64, 48, 30, 1000000};
        ASSERT_TRUE(writer.AddVideoStream(video));
        // Six channels are outside the accepted one or two and are refused before any audio object
        // is made, so the failure can be forgiven.
        EXPECT_FALSE(writer.AddAudioStream({6, 44100}));
        EXPECT_EQ(writer.FailedStep(), "set audio output channels");
        EXPECT_TRUE(writer.ForgiveAudioFailure());
        EXPECT_FALSE(writer.HasAudio());
        EXPECT_TRUE(writer.BeginWriting());
        const std::vector<uint32_t> picture(64 * 48, 0xFF808080u);
        EXPECT_TRUE(writer.WriteVideoSample(picture.data(), 0));
        EXPECT_TRUE(writer.Finalize());
    }
}
