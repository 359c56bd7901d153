// Recording a movie: the design's clock moves by exactly one frame time per frame whatever the
// frames cost, the walkthrough is on while they are made, and the run ends in the finished-movie
// dialog, in silence when the user cancelled, or in the movie error.
#include "app/App.h"
#include "app/RunCreateMovie.h"
#include "core/FrameTiming.h"
#include "document/Scene.h"
#include "document/tests/DesignFixture.h"
#include "objects/ClassIds.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogScript.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/WindowHandle.h"
#include "walkthrough/CreateMf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A writer whose frames cost nothing: each notes the clock and whether the walkthrough ran.
class MovieRecordingFakeWriter final : public CreateMovie
{
public:
    MovieRecordingFakeWriter(Scene* scene, int count, float rate) : m_scene(scene)
    {
        frameCount = count;
        frameRate = rate;
    }
    void RenderNextFrame() override
    {
        times.push_back(SimTime);
        counts.push_back(FrameCount);
        walking.push_back(m_scene->walkthroughRunning && m_scene->IsCreatingMovie());
        if (frameIndex == cancelAt) {
            canceled = 1;
            failed = true;
        }
        if (frameIndex == failAt)
            failed = true;
    }
    bool WriteFrame() override { return true; }
    void Finish() override { ++finished; }

    std::vector<double> times;
    std::vector<uint32_t> counts;
    std::vector<bool> walking;
    int cancelAt = -1;
    int failAt = -1;
    int finished = 0;

private:
    Scene* m_scene;
};

class MovieRecordingTest : public DesignFixture
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartWindowSystem()); }
    static void TearDownTestSuite() { StopWindowSystem(); }
    void SetUp() override
    {
        DesignFixture::SetUp();
        SetModalHook([this](Dialog& dialog) {
            ++m_dialogs;
            dialog.EndDialog(IDOK);
        });
    }
    void TearDown() override
    {
        SetModalHook({});
        if (scene->walkthroughRunning)
            scene->StopWalkthrough();
        DesignFixture::TearDown();
    }

    DialogScript m_script;
    int m_dialogs = 0;
};

TEST_F(MovieRecordingTest, NinetyFramesAtThirtyMoveTheClockByNinetyFrameTimes)
{
    MovieRecordingFakeWriter writer(scene, 90, 30);
    const float step = SimDt;
    RecordMovie(nullptr, writer, true, scene);

    // From the first frame on (the walkthrough's warm-up frames come before it), each frame adds
    // float(1/30) to the clock, 90 times over; what the frames cost in real time does not enter.
    const double frameTime = double(1.0f / 30.0f);
    ASSERT_EQ(writer.times.size(), 90u);
    const double startTime = writer.times[0];
    const uint32_t startCount = writer.counts[0];
    for (size_t k = 0; k < writer.times.size(); ++k) {
        EXPECT_NEAR(writer.times[k] - startTime, double(k) * frameTime, 1e-9) << k;
        EXPECT_TRUE(writer.walking[k]) << k;
    }
    EXPECT_NEAR(SimTime, startTime + 90 * frameTime, 1e-9);
    EXPECT_EQ(FrameCount, startCount + 90);
    EXPECT_EQ(SimDt, step);
    EXPECT_FALSE(scene->walkthroughRunning);
    EXPECT_EQ(writer.finished, 1);
    // The finished-movie dialog, no message.
    EXPECT_EQ(m_dialogs, 1);
    EXPECT_TRUE(m_script.MessageBoxes().empty());
}

TEST_F(MovieRecordingTest, CancelledAtTheFirstFrameEndsTheWalkthroughWithoutAMessage)
{
    MovieRecordingFakeWriter writer(scene, 90, 30);
    writer.cancelAt = 0;
    RecordMovie(nullptr, writer, true, scene);
    ASSERT_EQ(writer.times.size(), 1u);
    EXPECT_EQ(FrameCount, writer.counts[0]);
    EXPECT_EQ(SimTime, writer.times[0]);
    EXPECT_FALSE(scene->walkthroughRunning);
    EXPECT_EQ(writer.finished, 1);
    EXPECT_EQ(m_dialogs, 0);
    EXPECT_TRUE(m_script.MessageBoxes().empty());
}

TEST_F(MovieRecordingTest, AFailedFrameOrBeginningGivesTheMovieError)
{
    const std::wstring error =
        L"Sorry, an error occurred while trying to create your movie. Please check your settings and try again.";
    {
        MovieRecordingFakeWriter writer(scene, 90, 30);
        writer.failAt = 3;
        m_script.AnswerMessageBox(IDOK);
        RecordMovie(nullptr, writer, true, scene);
        EXPECT_EQ(writer.times.size(), 4u);
        EXPECT_FALSE(scene->walkthroughRunning);
        ASSERT_EQ(m_script.MessageBoxes().size(), 1u);
        EXPECT_EQ(m_script.MessageBoxes()[0].text, error);
    }
    {
        // The camera path deleted while the dialog was open reaches the writer as none: it
        // refuses to begin, and the run says so.
        CreateMf writer;
        const int size[2] = {320, 240};
        const bool begun = writer.Begin(nullptr, nullptr, L"movie.mp4", 0, 0, 0, size, 30);
        EXPECT_FALSE(begun);
        m_script.AnswerMessageBox(IDOK);
        RecordMovie(nullptr, writer, begun, scene);
        EXPECT_FALSE(scene->walkthroughRunning);
        ASSERT_EQ(m_script.MessageBoxes().size(), 2u);
        EXPECT_EQ(m_script.MessageBoxes()[1].text, error);
        EXPECT_EQ(m_dialogs, 0);
    }
}

} // namespace
