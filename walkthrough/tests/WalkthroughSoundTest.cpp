// The walkthrough's ear: the listener moves to the camera's eye and turns with its view, so a
// sound to one side of the camera is heard on that side, and on the other once it turns round.
#include "walkthrough/WalkthroughSound.h"

#include "core/Vec3.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"
#include "platform/sound/WavData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

class WalkthroughEar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SoundDevice::UseBackend(SoundDevice::Backend::Loopback);
        ASSERT_EQ(SoundDevice::Open(), SoundDevice::Result::Ok);
    }
    void TearDown() override
    {
        source.reset();
        SoundDevice::Close();
        SoundDevice::UseBackend(SoundDevice::Backend::Default);
    }
    // A looping 441 Hz tone, mono, placed in the world.
    void PlayTone(const Vec3& at)
    {
        const int rate = 22050;
        std::vector<int16_t> tone(static_cast<size_t>(rate));
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = int16_t(std::lround(16000 * std::sin(2 * M_PI * 441.0 * double(i) / rate)));
        const WavFormat format{1, 1, uint32_t(rate), uint32_t(2 * rate), 2, 16, 0};
        source = SoundBuffer::Create(format, reinterpret_cast<const uint8_t*>(tone.data()), 2 * tone.size(), true);
        ASSERT_TRUE(source);
        source->SetMinDistance(48);
        source->SetMaxDistance(6000);
        source->SetPosition(at.x, at.y, at.z);
        source->Play(true);
    }
    // Root mean square of the left and the right channel over a stretch.
    static void Levels(double& left, double& right)
    {
        std::vector<int16_t> out(2 * 4410);
        SoundDevice::RenderSamples(out.data(), 2205); // past any ramp of a change
        SoundDevice::RenderSamples(out.data(), 4410);
        double l = 0, r = 0;
        for (size_t i = 0; i < 4410; ++i) {
            l += double(out[2 * i]) * out[2 * i];
            r += double(out[2 * i + 1]) * out[2 * i + 1];
        }
        left = std::sqrt(l / 4410);
        right = std::sqrt(r / 4410);
    }
    std::unique_ptr<SoundBuffer> source;
};

} // namespace

TEST_F(WalkthroughEar, TheListenerStandsAtTheEye)
{
    struct Case
    {
        Vec3 eye, target;
    };
    const Case cases[] = {
        {{100, 60, -250}, {100, 60, 0}},
        {{-3000, 5.5f, 42}, {0, 0, 0}},
        {{7, 8, 9}, {7, 8, 9}},  // no direction: the facing stays, the position moves
    };
    for (const Case& c : cases) {
        PlaceSoundListener(c.eye, c.target);
        float at[3];
        SoundDevice::ListenerPosition(at);
        EXPECT_EQ(at[0], c.eye.x);
        EXPECT_EQ(at[1], c.eye.y);
        EXPECT_EQ(at[2], c.eye.z);
    }
}

TEST_F(WalkthroughEar, ASoundBesideTheCameraIsHeardOnItsSideAndSwapsWhenItTurnsRound)
{
    PlaceSoundListener({0, 60, 0}, {0, 60, 100});
    PlayTone({120, 60, 0});
    double left = 0, right = 0;
    Levels(left, right);
    ASSERT_GT(left + right, 1000);
    const bool leftFirst = left > right;
    EXPECT_GT(std::max(left, right), 1.5 * std::min(left, right)) << left << " " << right;

    // Turned round on the spot: the sound is on the other side.
    PlaceSoundListener({0, 60, 0}, {0, 60, -100});
    double turnedLeft = 0, turnedRight = 0;
    Levels(turnedLeft, turnedRight);
    EXPECT_EQ(turnedLeft > turnedRight, !leftFirst) << turnedLeft << " " << turnedRight;
    EXPECT_GT(std::max(turnedLeft, turnedRight), 1.5 * std::min(turnedLeft, turnedRight));

    // Facing the sound: both ears alike.
    PlaceSoundListener({0, 60, 0}, {100, 60, 0});
    double facingLeft = 0, facingRight = 0;
    Levels(facingLeft, facingRight);
    EXPECT_NEAR(facingLeft / facingRight, 1.0, 0.1);
}
