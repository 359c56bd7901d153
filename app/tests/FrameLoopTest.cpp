// Frame timing on a clock of the test's own: clamped steps, frames too close together, the
// purge schedule, and the simulation standing still while a dialog is open.
#include "app/App.h"
#include "core/FrameTiming.h"
#include "catalog/ResMgr.h"
#include "catalog/Resource.h"
#include "catalog/ResourceManagers.h"
#include "core/ResourceRef.h"
#include "document/tests/DesignFixture.h"
#include "platform/sound/SoundDevice.h"
#include "render/Device.h"
#include "render/View.h"
#include "ui/tests/FakeUiHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

uint64_t g_now = 0;
uint64_t TestClock() { return g_now; }
int g_purges = 0;
void CountPurge() { ++g_purges; }

// A listener that records the order of the per-frame updates.
class RecordingListener : public Control
{
public:
    RecordingListener(std::string name, std::vector<std::string>& log) : Control(kNoHandle), m_name(std::move(name)), m_log(log) {}
    void Update() override { m_log.push_back(m_name); }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

class FrameLoop : public DesignFixture
{
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        // Each case starts on a fresh stretch of the clock, past any purge a case before planned.
        static uint64_t base = 0;
        base += 40000;
        g_now = base;
        App::SetMillisecondClock(&TestClock);
        App::SetPurgeHook(&CountPurge);
        g_purges = 0;
        // As start-up leaves it: the first frame purges.
        App::NextResourcePurge = 0;
        LastFrameTime = 0;
        SimTime = 0;
        FrameCount = 0;
        OpenDialogCount = 0;
        scene->selectionChanged = false;
    }
    void TearDown() override
    {
        App::InputListeners().clear();
        App::SetPurgeHook(nullptr);
        App::NextResourcePurge = 1e300;
        App::SetMillisecondClock(nullptr);
        DesignFixture::TearDown();
    }
    void FrameAt(uint64_t ms)
    {
        g_now = ms;
        App::Frame();
    }
};

} // namespace

// While the walkthrough runs, every frame puts the sound listener at the camera's eye; outside
// it the listener stays where it was.
TEST_F(FrameLoop, TheWalkthroughListenerFollowsTheCamera)
{
    View view;
    view.currentView = 2;
    view.Record().eye = {120, 60, -40};
    view.Record().target = {0, 60, 0};
    SoundDevice::SetListenerPosition(5, 6, 7);
    SoundDevice::CommitListener();
    float at[3];
    FrameAt(g_now);
    SoundDevice::ListenerPosition(at);
    EXPECT_EQ(at[0], 5.0f);
    EXPECT_EQ(at[2], 7.0f);

    scene->walkthroughRunning = true;
    FrameAt(g_now + 16);
    SoundDevice::ListenerPosition(at);
    EXPECT_EQ(at[0], 120.0f);
    EXPECT_EQ(at[1], 60.0f);
    EXPECT_EQ(at[2], -40.0f);
    view.Record().eye = {-300, 66, 10};
    FrameAt(g_now + 32);
    SoundDevice::ListenerPosition(at);
    EXPECT_EQ(at[0], -300.0f);

    scene->walkthroughRunning = false;
    view.Record().eye = {1, 2, 3};
    FrameAt(g_now + 48);
    SoundDevice::ListenerPosition(at);
    EXPECT_EQ(at[0], -300.0f);
}

TEST_F(FrameLoop, StepsAfterAStallAreClamped)
{
    FrameAt(g_now);
    const double simBefore = SimTime;
    FrameAt(g_now + 2000);
    EXPECT_FLOAT_EQ(FrameDt, 0.1f);
    EXPECT_FLOAT_EQ(SimDt, 0.1f);
    EXPECT_NEAR(SimTime - simBefore, 0.1f, 1e-3f);
    // The smallest step is 1 ms: a frame that runs at once for a selection change.
    scene->selectionChanged = true;
    FrameAt(g_now);
    EXPECT_FLOAT_EQ(FrameDt, 0.001f);
    EXPECT_NEAR(SimDt, 0.001f, 1e-4f);
}

TEST_F(FrameLoop, FramesCloserThanAMillisecondDoNothing)
{
    std::vector<std::string> updates;
    RecordingListener listener("design", updates);
    App::InputListeners() = {&listener};
    FrameAt(g_now);
    const uint32_t frames = FrameCount;
    const double last = LastFrameTime;
    FrameAt(g_now);
    EXPECT_EQ(FrameCount, frames);
    EXPECT_EQ(LastFrameTime, last);
    EXPECT_EQ(updates.size(), 1u);
    // A selection change waiting for the property panel runs the frame anyway.
    scene->selectionChanged = true;
    FrameAt(g_now);
    EXPECT_EQ(FrameCount, frames + 1);
    EXPECT_EQ(updates.size(), 2u);
}

// Months into a run (past 2^32 ms) and with a long simulation behind it, 16 ms frames still each
// advance both clocks by 16 ms.
TEST_F(FrameLoop, FramesKeepTheirStepAfterMonthsOfRunning)
{
    const uint64_t start = (uint64_t(1) << 32) + 7;
    FrameAt(start);
    SimTime = 8.0e6;
    const uint32_t frames = FrameCount;
    for (int i = 1; i <= 5; ++i) {
        const double simBefore = SimTime;
        FrameAt(start + 16 * uint64_t(i));
        EXPECT_EQ(FrameCount, frames + uint32_t(i));
        EXPECT_NEAR(FrameDt, 0.016f, 1e-6f);
        EXPECT_NEAR(SimDt, 0.016f, 1e-6f);
        EXPECT_NEAR(SimTime - simBefore, 0.016, 1e-6);
    }
    EXPECT_DOUBLE_EQ(ProgramTime, double(start + 80) / 1000);
}

TEST_F(FrameLoop, PurgeRunsOnTheFirstFrameThenEveryTenSeconds)
{
    const uint64_t start = g_now;
    for (uint64_t ms = 0; ms <= 25000; ms += 500)
        FrameAt(start + ms);
    // At 0, 10 and 20 seconds.
    EXPECT_EQ(g_purges, 3);
    FrameAt(start + 29900);
    EXPECT_EQ(g_purges, 3);
    FrameAt(start + 30000);
    EXPECT_EQ(g_purges, 4);
}

// The purge sweeps the resource managers: a texture nobody holds goes, a held one stays.
TEST_F(FrameLoop, PurgeSweepsTheResourceManagers)
{
    struct Counted : Resource
    {
        Counted(const wchar_t* name, int& deaths) : Resource(name), deaths(deaths) {}
        ~Counted() override { ++deaths; }
        int& deaths;
    };
    App::CreateResourceManagers();
    int deaths = 0;
    auto* unused = new Counted(L"unused.png", deaths);
    auto* held = new Counted(L"held.png", deaths);
    App::Resources()->Textures().Add(unused);
    App::Resources()->Textures().Add(held);
    {
        const ResourceRef ref(held);
        App::PurgeResources();
        EXPECT_EQ(deaths, 1);
    }
    App::PurgeResources();
    EXPECT_EQ(deaths, 2);
    App::DestroyResourceManagers();
    EXPECT_EQ(App::Resources(), nullptr);
}

TEST_F(FrameLoop, OpenDialogFreezesTheSimulation)
{
    // The dialogs count in the program's own count, as the program's ui host has them.
    struct ProgramCount : FakeUiHost
    {
        int& PauseCount() override { return OpenDialogCount; }
    } program;
    ScopedHost<UiHost> guard(program);
    FrameAt(g_now);
    App::OnDialogOpened();
    const double frozen = SimTime;
    FrameAt(g_now + 20);
    EXPECT_FLOAT_EQ(SimDt, 0.0f);
    EXPECT_EQ(SimTime, frozen);
    EXPECT_NEAR(FrameDt, 0.02f, 1e-3f);
    App::OnDialogClosed();
    App::OnDialogClosed();
    EXPECT_EQ(OpenDialogCount, 0); // never below 0
    FrameAt(g_now + 20);
    EXPECT_NEAR(SimDt, 0.02f, 1e-3f);
}

TEST_F(FrameLoop, ListenersUpdateInOrderAndKeyZeroIsNoKey)
{
    std::vector<std::string> updates;
    RecordingListener tools("tools", updates), design("design", updates);
    App::InputListeners() = {&tools, &design};
    FrameAt(g_now);
    EXPECT_EQ(updates, (std::vector<std::string>{"tools", "design"}));
    EXPECT_EQ(App::KeyTable()[0], 0);
}

TEST_F(FrameLoop, WithoutADesignTheSimulationStandsStill)
{
    App::SetScene(nullptr);
    FrameAt(g_now);
    FrameAt(g_now + 50);
    EXPECT_FLOAT_EQ(SimDt, 0.0f);
    App::SetScene(scene);
}

TEST(ProgramClock, NeverRunsBackwards)
{
    static uint64_t now = 5000;
    App::SetMillisecondClock([] { return now; });
    EXPECT_EQ(App::GetMilliseconds(), 5000u);
    now = 4000;
    EXPECT_EQ(App::GetMilliseconds(), 5000u);
    now = 6000;
    EXPECT_EQ(App::GetMilliseconds(), 6000u);
    App::SetMillisecondClock(nullptr);
}

// The device learns each frame's number and whether the design's update rebuilt an object.
TEST_F(FrameLoop, TheDeviceLearnsTheFrameNumberAndRebuilds)
{
    Device device;
    device.Create(nullptr);
    ASSERT_EQ(g_Device, &device);
    // A listener that stands for the design's update: it takes an object away on the second
    // frame, which counts as a rebuild of that frame.
    TestBox* box = AddBox({0, 0, 0, 10, 10, 10});
    class Rebuilder : public Control
    {
    public:
        Rebuilder(Scene* s, Object* o) : Control(kNoHandle), m_scene(s), m_object(o) {}
        void Update() override
        {
            if (++m_frames == 2)
                m_scene->RemoveObject(m_object);
        }

    private:
        Scene* m_scene;
        Object* m_object;
        int m_frames = 0;
    } rebuilder(scene, box);
    App::InputListeners() = {&rebuilder};
    const bool rebuilt[3] = {false, true, false};
    for (int frame = 0; frame < 3; ++frame) {
        FrameAt(g_now + 20);
        EXPECT_EQ(device.frameNumber, FrameCount) << frame;
        EXPECT_EQ(device.sceneRebuilt, rebuilt[frame]) << frame;
    }
    EXPECT_EQ(FrameCount, 3u);
}
