// The walkthrough as the tool manager runs it: entered on the perspective camera, walked with
// held keys frame by frame, left with the camera and selection put back.
#include "animation/FishFood.h"
#include "core/FrameTiming.h"
#include "core/Random.h"
#include "core/WindowUtils.h"
#include "objects/ObjectTable.h"
#include "settings/Settings.h"
#include "tools/tests/DesignToolFixture.h"
#include "tools/tests/ToolFixture.h"
#include "core/PickQuery.h"
#include "document/Scene.h"
#include "hardscape/buildings/Building.h"
#include "hardscape/regions/Patio.h"
#include "shape/Shape.h"
#include "walkthrough/AddRoamCamTool.h"
#include "walkthrough/RoamCam.h"
#include "walkthrough/RoamviewTool.h"
#include "walkthrough/tests/FakeWalkthroughHost.h"
#include "app/App.h"
#include "objects/ClassIds.h"
#include "document/ProgramIdentity.h"
#include "document/UserProfile.h"
#include "platform/window/AltKeyCodes.h"
#include "platform/window/Cursor.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WindowOps.h"
#include "platform/window/Wnd.h"
#include "ui/tests/FakeUiHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Runs the tool on a clock the test moves itself: Enter starts a walk, Run or FrameAt advances it,
// and switching to the select tool ends it. Nothing depends on real time.
class RoamviewToolTest : public ToolFixture
{
protected:
    // Stands in for the keyboard's modifier state. The tool asks for modifiers such as Shift
    // through KeyHeld, while ordinary keys reach it through OnKeyDown and OnKeyUp.
    struct Keys : TableToolHost
    {
        unsigned held = 0;
        bool KeyHeld(unsigned modifier) override { return (held & modifier) != 0; }
    };
    Keys keys;

    void SetUp() override
    {
        ToolFixture::SetUp();
        UseHost(keys);
        s_step = 1.0f / 30;
    }
    RoamviewTool& Enter(const Vec3& eye, const Vec3& target)
    {
        // The camera is placed before the tool is set, because entering takes the walker's start
        // from it and keeps it to be put back on leaving.
        Perspective(eye, target);
        m_tools->SetTool(RoamviewTool::kToolIndex, 0);
        auto* tool = dynamic_cast<RoamviewTool*>(m_tools->CurrentTool());
        EXPECT_NE(tool, nullptr);
        return *tool;
    }
    // Frames of 1/30 s from the clock's time on, for the seconds given.
    void Run(float seconds)
    {
        // Rounded rather than cut off, so a product just below a whole number does not lose a
        // frame: 0.5 s gives 15 frames. Each pass builds on s_now, which the frame before has
        // moved on.
        const int frames = int(std::lround(seconds * 30));
        for (int i = 0; i < frames; ++i)
            FrameAt(float(s_now) + 1.0f / 30);
    }
};

} // namespace

TEST_F(RoamviewToolTest, WalkingSpeedsFollowTheSettings)
{
    const struct
    {
        // Walking settings 0, 1 and 2 give 72, 144 and 288 inches a second. The value 7 lies
        // outside them and walks like 1. With Shift held the run setting counts: 2 gives 1152 and
        // 0 gives 336.
        int walk, run;
        bool shift;
        float inches;
    } cases[] = {{0, 1, false, 72}, {1, 1, false, 144}, {2, 1, false, 288}, {7, 1, false, 144}, {1, 2, true, 1152},
                 {1, 0, true, 336}};
    for (const auto& c : cases) {
        m_settings->RVWalkSpeed = c.walk;
        m_settings->RVRunSpeed = c.run;
        // Set or cleared for each row, so a Shift from one row does not carry over into the next.
        keys.held = c.shift ? MK_SHIFT : 0;
        RoamviewTool& tool = Enter({0, 60, 0}, {0, 60, 100});
        tool.OnKeyDown('W');
        Run(1);
        // One second is 30 frames, so the distance covered equals the speed: at 72 inches a second
        // each frame adds 2.4.
        EXPECT_NEAR(m_view->cameras[2].eye.z, c.inches, 0.01f) << c.walk << " " << c.run;
        EXPECT_NEAR(m_view->cameras[2].eye.x, 0, 0.01f);
        m_tools->SetTool(ToolMgr::kSelectTool, 0);
        EXPECT_NEAR(m_view->cameras[2].eye.z, 0, 1e-4f) << "the camera comes back";
    }
}

TEST_F(RoamviewToolTest, ArrowsTurnSixtyDegreesASecond)
{
    RoamviewTool& tool = Enter({0, 60, 0}, {0, 60, 100});
    const float before = tool.targetYaw;
    tool.OnKeyDown(VK_RIGHT);
    Run(1);
    // 60 degrees is about 1.0472 radians. The target angle is compared, since the drawn yaw lags
    // behind it.
    EXPECT_NEAR(tool.targetYaw - before, 60.0f * 3.14159265f / 180.0f, 1e-3f);
    tool.OnKeyUp(VK_RIGHT);
    // With the key up the target stands still, and half a second is enough for yaw to reach it.
    Run(0.5f);
    EXPECT_NEAR(tool.yaw, tool.targetYaw, 1e-4f) << "the smoothing catches up";
}

TEST_F(RoamviewToolTest, HeightKeysSpeedUpAndStopAtTheirEnds)
{
    m_settings->RVViewWalkHeight = 60;
    RoamviewTool& tool = Enter({0, 60, 0}, {0, 60, 100});
    EXPECT_NEAR(m_settings->RVViewWalkHeight, 60, 1e-3f);
    tool.OnKeyDown(VK_OEM_PLUS);
    // The speed grows with the time since the press, which is zero on the first frame, so the
    // height does not move yet.
    FrameAt(float(s_now) + 1.0f / 30);
    EXPECT_NEAR(m_settings->RVViewWalkHeight, 60, 1e-3f) << "0 inches per second at the press";
    // 120 x min(2t, 8) inches per second: 120 t^2 over the first 4 s, 960 after.
    Run(1);
    // The formula gives 120 inches at t = 1. The tolerance covers the difference between adding up
    // 30 steps and the smooth curve.
    EXPECT_NEAR(m_settings->RVViewWalkHeight, 60 + 120, 10);
    Run(3);
    EXPECT_NEAR(m_settings->RVViewWalkHeight, 60 + 1920, 40);
    const float at4 = m_settings->RVViewWalkHeight;
    Run(1);
    EXPECT_NEAR(m_settings->RVViewWalkHeight - at4, 960, 5);
    Run(2);
    // After five seconds the height is near 60 + 1920 + 960 = 2940. Two more seconds would bring
    // it to about 4860, so it must have been stopped at exactly 3600.
    EXPECT_EQ(m_settings->RVViewWalkHeight, 3600.0f);
    tool.OnKeyUp(VK_OEM_PLUS);
    tool.OnKeyDown(VK_OEM_MINUS);
    // Eight seconds downwards would cover 1920 + 4 * 960 = 5760 inches, more than the 3576 between
    // the two ends, so the lower end of 24 is certain to be reached.
    Run(8);
    EXPECT_EQ(m_settings->RVViewWalkHeight, 24.0f);
}

TEST_F(RoamviewToolTest, EnteringHighKeepsTheHeightAndTheWorldHasEnds)
{
    // The walk begins 10 inches short of the end at x = 72000. Even the slowest walking speed
    // covers 72 inches in the second below, so the eye has to be held exactly at the limit.
    RoamviewTool& tool = Enter({71990, 600, 0}, {72100, 600, 0});
    // The eye's height on entry becomes the walking height, so the first frames do not pull a high
    // camera down.
    EXPECT_NEAR(m_settings->RVViewWalkHeight, 600, 1e-3f);
    tool.OnKeyDown('W');
    Run(1);
    EXPECT_EQ(m_view->cameras[2].eye.x, 72000.0f);
    EXPECT_NEAR(m_view->cameras[2].eye.y, 600, 1e-3f);
}

TEST_F(RoamviewToolTest, AMissingPathMeansFreeWalking)
{
    m_settings->RVType = 1;
    m_settings->RVCameraName = L"Tour";
    RoamviewTool& tool = Enter({0, 60, 0}, {0, 60, 100});
    EXPECT_EQ(tool.followedPath, nullptr);
    // Falling back also rewrites the setting, so it no longer asks for a path that cannot be
    // found.
    EXPECT_EQ(m_settings->RVType, 0);
}

TEST(RoamviewHint, FadesAfterEightSeconds)
{
    const struct
    {
        // The fade lasts 0.75 s, from 8 to 8.75, so 8.375 is its middle and gives 0.5. At 20 the
        // value must still be 0 and not have run below it.
        float t, opacity;
    } cases[] = {{0, 1}, {8.0f, 1}, {8.375f, 0.5f}, {8.75f, 0}, {20, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(RoamviewTool::HintOpacity(c.t), c.opacity, 1e-5f) << c.t;
}

TEST_F(RoamviewToolTest, APathPlaysInALoopAndOnlyEscActs)
{
    Scene* scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
    App::SetScene(scene);
    scene->ResetDesign();
    s_scene = scene;
    AddRoamCamTool draw;
    draw.points = {{0, 0, 0}, {480, 0, 0}};
    draw.pointValues = {0, 0};
    auto* path = static_cast<RoamCam*>(draw.CreateObject(false));
    ASSERT_NE(path, nullptr);
    path->name = L"Tour";
    // Both bits are cleared first, so finding them set after entry shows that the tool raised
    // them. The flags are then remembered to check that leaving restores them.
    path->AdvFlags &= ~0x18u;
    const uint32_t flags = path->AdvFlags;
    scene->AddObject(path);
    scene->Update();
    m_settings->RVType = 1;
    // The path is named Tour, so the lookup has to ignore case.
    m_settings->RVCameraName = L"tour";
    // The walk starts at simulation time 100, and the path's frame is counted from that moment and
    // not from zero.
    SimTime = 100;
    // The eye starts at z = -500, well off the path, so that the return of the old camera can be
    // told from the path's end.
    RoamviewTool& tool = Enter({0, 60, -500}, {0, 60, 0});
    ASSERT_EQ(tool.followedPath, path);
    EXPECT_EQ(path->AdvFlags & 0x18u, 0x18u);
    EXPECT_TRUE(path->chosen);
    FrameAt(float(s_now) + 1.0f / 30);
    const int count = path->SamplePoses(30);
    // More than 60 poses are needed so that 2.0 s, which is frame 60, still lies within the first
    // round.
    ASSERT_GT(count, 60);
    for (double later : {0.5, 2.0, double(count) / 30 + 1.0}) {
        SimTime = 100 + later;
        FrameAt(float(s_now) + 1.0f / 30);
        // At 0.5 s the frame is 15. The last time is one second past the end, count + 30 frames,
        // which wraps round to frame 30.
        const int frame = int(std::llround(later * 30) % count);
        EXPECT_EQ(tool.pathFrame, frame) << later;
        EXPECT_NEAR(m_view->cameras[2].eye.x, path->Poses()[size_t(frame)].eye.x, 1e-3f);
    }
    EXPECT_FALSE(tool.OnKeyDown('W')) << "only Esc acts while a path plays";
    // The tool is left while the path is still alive, because leaving writes the saved flags back
    // to it. After that the scene is taken out of the globals, and it is destroyed last.
    m_tools->SetTool(ToolMgr::kSelectTool, 0);
    EXPECT_EQ(path->AdvFlags, flags);
    EXPECT_NEAR(m_view->cameras[2].eye.z, -500, 1e-3f);
    SimTime = 0;
    s_scene = nullptr;
    App::SetScene(nullptr);
    App::DestroyControl(scene);
}

TEST_F(RoamviewToolTest, AKeyTappedBetweenTwoFramesStillMovesOnce)
{
    RoamviewTool& tool = Enter({0, 60, 0}, {0, 60, 100});
    FrameAt(float(s_now) + 1.0f / 30);
    tool.OnKeyDown('W');
    // The release comes before any frame has run. The tool has to remember the press until the
    // next frame, otherwise a quick tap would be lost.
    tool.OnKeyUp('W');
    FrameAt(float(s_now) + 1.0f / 30);
    // 144 inches a second over one thirtieth of a second is 4.8 inches.
    EXPECT_NEAR(m_view->cameras[2].eye.z, 144.0f / 30, 1e-3f) << "one frame at walking speed";
    FrameAt(float(s_now) + 1.0f / 30);
    EXPECT_NEAR(m_view->cameras[2].eye.z, 144.0f / 30, 1e-3f) << "and no more";
}

TEST_F(RoamviewToolTest, FishFoodFliesFromBelowTheEyeInFivePelletsAboutTheView)
{
    Scene* scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
    App::SetScene(scene);
    scene->ResetDesign();
    s_scene = scene;
    m_settings->FishFood = true;
    SimTime = 40;
    // The view runs diagonally and downwards, so pitch and yaw are both away from zero and a
    // mix-up of axes or signs would show.
    RoamviewTool& tool = Enter({100, 60, 200}, {300, 20, 400});
    const size_t before = scene->GetEffectList().size();
    // The program's generator, stepped here on its own: pitch first, then heading, per pellet.
    RandomSeed = 777;
    // A second copy of the seed follows the same steps as the program's. The comparison after the
    // loop then shows whether the number of draws matched.
    uint32_t seed = 777;
    auto next = [&seed] {
        // The multiplication is meant to wrap at 32 bits. Fifteen of the upper bits are kept and
        // scaled to the range 0 to 1, both ends included.
        seed = seed * 214013u + 2531011u;
        return float((seed >> 16) & 0x7FFFu) / 32767.0f;
    };
    tool.ThrowFishFood();
    const std::vector<ObjectHandle>& effects = scene->GetEffectList();
    ASSERT_EQ(effects.size(), before + 5);
    for (size_t k = 0; k < 5; ++k) {
        // A draw of 0 gives -0.0873 and a draw of 1 gives +0.0873 radians, so each pellet strays
        // up to 5 degrees either way. Pitch must be drawn before heading, or the two sequences
        // fall out of step.
        const float p = tool.pitch + next() * 0.17453292f - 0.08726646f;
        const float h = tool.yaw + next() * 0.17453292f - 0.08726646f;
        auto* food = dynamic_cast<FishFood*>(ObjectTable::ResolveHandle(effects[before + k]));
        ASSERT_NE(food, nullptr) << k;
        EXPECT_NEAR(food->position.x, tool.eye.x, 1e-3f);
        EXPECT_NEAR(food->position.y, tool.eye.y - 6, 1e-3f);
        EXPECT_NEAR(food->position.z, tool.eye.z, 1e-3f);
        // (0, 48, 120) pitched down by p, then turned to heading h (0 along +z, pi/2 along +x).
        const float up = 48 * std::cos(p) - 120 * std::sin(p), ahead = 48 * std::sin(p) + 120 * std::cos(p);
        // With no pitch the pellet rises at 48 and flies ahead at 120. The forward part is then
        // split by heading, the sine going to x and the cosine to z.
        EXPECT_NEAR(food->velocity.x, ahead * std::sin(h), 1e-2f) << k;
        EXPECT_NEAR(food->velocity.y, up, 1e-2f) << k;
        EXPECT_NEAR(food->velocity.z, ahead * std::cos(h), 1e-2f) << k;
        // Turning keeps the length, so every pellet has the speed of (0, 48, 120), the square root
        // of 16704.
        EXPECT_NEAR(Length(food->velocity), 129.24f, 0.01f);
        EXPECT_TRUE(food->flying);
        EXPECT_EQ(food->pond, kNoHandle);
        // Thrown at simulation time 40, a pellet lasts 120 seconds.
        EXPECT_FLOAT_EQ(food->expiryTime, 160.0f);
    }
    EXPECT_EQ(RandomSeed, seed) << "two draws a pellet, no more";
    // Switched off in the program's settings, nothing is thrown.
    m_settings->FishFood = false;
    tool.ThrowFishFood();
    EXPECT_EQ(scene->GetEffectList().size(), before + 5);
    m_tools->SetTool(ToolMgr::kSelectTool, 0);
    SimTime = 0;
    s_scene = nullptr;
    App::SetScene(nullptr);
    App::DestroyControl(scene);
}

TEST_F(RoamviewToolTest, SettingsKeysOpenTheirDialogsOnlyWhileWalkingFreely)
{
    // Counts the calls that would open the two settings dialogs. It is registered before the tool
    // is entered.
    struct Counting : FakeWalkthroughHost
    {
        int environment = 0, graphics = 0;
        void EnvironmentSettings(Wnd*) override { ++environment; }
        void GraphicsSettings(Wnd*) override { ++graphics; }
    } host;
    ScopedHost<WalkthroughHost> guard(host);
    RoamviewTool& tool = Enter({0, 60, 0}, {0, 60, 100});
    EXPECT_TRUE(tool.OnKeyDown(VK_F1 + 2)) << "F3";
    EXPECT_EQ(host.environment, 1);
    EXPECT_TRUE(tool.OnKeyDown(VK_F1 + 6)) << "F7";
    EXPECT_EQ(host.graphics, 1);
    // While a path plays every key but Esc is left alone.
    auto* path = static_cast<RoamCam*>(App::CreateControl(RoamCam::kClassId));
    tool.followedPath = path;
    tool.savedPathFlags = path->AdvFlags;
    // A false answer means the key was not used and is free for others. The two methods are then
    // called directly, to show that they refuse by themselves as well.
    for (int key : {VK_F1 + 2, VK_F1 + 6, VK_F1, int('V')})
        EXPECT_FALSE(tool.OnKeyDown(key)) << key;
    tool.ShowEnvironmentSettings();
    tool.ShowGraphicsSettings();
    EXPECT_EQ(host.environment, 1);
    EXPECT_EQ(host.graphics, 1);
    // Cleared before leaving, so the tool treats this as a free walk and does not touch the path.
    // The path is in no scene and is destroyed here.
    tool.followedPath = nullptr;
    m_tools->SetTool(ToolMgr::kSelectTool, 0);
    App::DestroyControl(path);
}

namespace {

// The walkthrough's ground over a design's own things.
class RoamviewGroundTest : public DesignToolFixture
{
protected:
    void SetUp() override { SetUpDesign(300); }
};

} // namespace

// A walker climbs onto a patio but walks through a house, whose roof a ray from above meets
// first.
TEST_F(RoamviewGroundTest, TheEyeRisesOverAPatioAndPassesABuilding)
{
    auto* patio = static_cast<Patio*>(App::CreateControl(ClassIds::Patio));
    // A square of 200 by 200 around (1500, 1500), raised to 24 below. The house further on is
    // centred at (1920, 1460), clear of the patio, so each probe meets one of them at most.
    patio->GetShape()->SetFromPoints(kIdentityMatrix, {{1400, 0, 1400}, {1600, 0, 1400}, {1600, 0, 1600}, {1400, 0, 1600}},
                                     {0, 0, 0, 0}, true);
    patio->Height = 24;
    m_scene->AddObject(patio);
    auto* house = static_cast<Building*>(App::CreateControl(Building::kClassId));
    house->InitFromPoints({{1800, 0, 1400}, {2040, 0, 1400}, {2040, 0, 1520}, {1800, 0, 1520}});
    m_scene->AddObject(house);
    for (int k = 0; k < 3; ++k)
        m_scene->RebuildChanged();

    m_tools->SetTool(RoamviewTool::kToolIndex, 0);
    auto* tool = dynamic_cast<RoamviewTool*>(m_tools->CurrentTool());
    ASSERT_NE(tool, nullptr);
    // Measured away from both objects. The later checks compare with this height, so they do not
    // depend on where the terrain lies.
    const float lawn = tool->WalkGroundHeight({1000, 0, 1000});
    EXPECT_NEAR(tool->WalkGroundHeight({1500, 0, 1500}) - lawn, 24, 0.5f);

    // The house is there to be met from above, well over the patio's height; the walk ignores it.
    PickQuery roof;
    // A vertical ray through the middle of the house, from far above to far below, that may meet
    // objects and terrain.
    PickQuery::Init(roof, {1920, 100000, 1460}, {1920, -100000, 1460}, PickQuery::FilteredObjects | PickQuery::Terrain,
                    nullptr, nullptr, nullptr, 2);
    m_scene->PickRay(roof);
    ASSERT_TRUE(roof.Hit);
    // The roof is more than twice as high as the patio. If the walk counted it, the difference
    // from the lawn below could not be near 0.
    EXPECT_GT(roof.HitPoint.y, 48);
    EXPECT_NEAR(tool->WalkGroundHeight({1920, 0, 1460}) - lawn, 0, 0.5f);
}

// The cursor is held near the middle of the 800 x 600 view: a motion of more than 20 pixels on
// either axis still turns the walker, then the cursor is put back at (400, 300); 20 pixels or less
// leave it where it went. Automatic test runs leave the cursor alone.
TEST_F(RoamviewToolTest, TheCursorGoesBackToTheMiddleOnlyPast20Pixels)
{
    FakeWalkthroughHost host;
    host.holdsCursor = true;
    ScopedHost<WalkthroughHost> guard(host);
    RoamviewTool& tool = Enter({0, 60, 0}, {0, 60, 100});
    const struct
    {
        // The rows sit on either side of the limit: 421 and 379 are 21 pixels off in x, 279 is 21
        // off in y, while 420 and (380, 320) are exactly 20 off and stay.
        int x, y;
        bool back;
    } cases[] = {{421, 300, true}, {420, 300, false}, {400, 279, true}, {380, 320, false}, {379, 300, true}};
    for (const auto& c : cases) {
        Run(1); // settled at the middle
        // This motion and its frame set the starting point, so the next motion is measured from
        // (400, 300).
        tool.OnMouseMove(400, 300);
        FrameAt(float(s_now) + 1.0f / 30);
        const float yaw = tool.targetYaw;
        tool.OnMouseMove(c.x, c.y);
        FrameAt(float(s_now) + 1.0f / 30);
        // At x = 421 the turn is 21 times the factor. In the row that moves only in y the expected
        // turn is 0.
        EXPECT_NEAR(tool.targetYaw - yaw, float(c.x - 400) * m_settings->RVViewFactors[0], 1e-5f)
            << c.x << ", " << c.y << ": the motion turns first";
        EXPECT_EQ(tool.cursorPos[0], c.back ? 400 : c.x) << c.x << ", " << c.y;
        EXPECT_EQ(tool.cursorPos[1], c.back ? 300 : c.y) << c.x << ", " << c.y;
        // The next frame turns by nothing more.
        const float after = tool.targetYaw;
        // Putting the cursor back must not count as a motion. Without that, the jump from 421 to
        // 400 would turn the walker back by the same 21 pixels.
        FrameAt(float(s_now) + 1.0f / 30);
        EXPECT_FLOAT_EQ(tool.targetYaw, after) << c.x << ", " << c.y;
    }
    host.holdsCursor = false;
    // This is far beyond 20 pixels on both axes, yet the cursor stays because the host no longer
    // holds it.
    tool.OnMouseMove(700, 500);
    FrameAt(float(s_now) + 1.0f / 30);
    EXPECT_EQ(tool.cursorPos[0], 700);
    EXPECT_EQ(tool.cursorPos[1], 500);
}

// A walk begun on a design paused once runs, and leaving pauses it again; the Pause key pauses
// and resumes the walk itself, the sounds following; the cursor is hidden while walking.
TEST_F(RoamviewToolTest, TheWalkRunsOnAPausedDesignAndLeavingGivesThePauseBack)
{
    // Reports a running walkthrough and records each request to mute or unmute in order. The pause
    // count itself belongs to the base host.
    struct Walking : FakeUiHost
    {
        bool WalkthroughRunning() override { return true; }
        void MuteDesignSounds(bool mute) override { calls.push_back(mute); }
        std::vector<bool> calls;
    } ui;
    ScopedHost<UiHost> uiScope(ui);
    // The cursor's display count: raising and lowering it again reads it.
    const auto cursorCount = [] {
        // ShowCursor answers the count after its change, so one less than the raised value is the
        // count as it was. The second call undoes the first.
        const int raised = ShowCursor(true);
        ShowCursor(false);
        return raised - 1;
    };
    const int shownCount = cursorCount();
    // Entering takes one pause off and leaving puts it back. Sound returns only when the count
    // reaches 0: from 1 it does, from 2 the design is still paused once, and from 0 nothing
    // changes.
    const struct
    {
        int before, during;
        bool unmuted;
    } cases[] = {{0, 0, false}, {1, 0, true}, {2, 1, false}};
    for (const auto& c : cases) {
        ui.pauseCount = c.before;
        ui.calls.clear();
        RoamviewTool& tool = Enter({0, 60, 0}, {0, 60, 100});
        EXPECT_EQ(ui.pauseCount, c.during) << c.before;
        EXPECT_EQ(ui.calls, c.unmuted ? std::vector<bool>{false} : std::vector<bool>{}) << c.before;
        // Hiding lowers the display count by exactly one, and leaving has to raise it by one, or
        // the cursor would stay hidden after repeated walks.
        EXPECT_EQ(cursorCount(), shownCount - 1) << c.before;
        m_tools->SetTool(ToolMgr::kSelectTool, 0);
        EXPECT_EQ(ui.pauseCount, c.before) << c.before;
        EXPECT_EQ(cursorCount(), shownCount) << c.before;
        (void)tool;
    }

    ui.pauseCount = 0;
    ui.calls.clear();
    RoamviewTool& tool = Enter({0, 60, 0}, {0, 60, 100});
    EXPECT_TRUE(tool.OnKeyDown(VK_PAUSE));
    EXPECT_EQ(ui.pauseCount, 1);
    EXPECT_TRUE(tool.OnKeyDown(VK_PAUSE));
    EXPECT_EQ(ui.pauseCount, 0);
    // The first press mutes and the second unmutes, one call for each change.
    EXPECT_EQ(ui.calls, (std::vector<bool>{true, false}));
    EXPECT_TRUE(tool.OnKeyDown(VK_PAUSE));
    m_tools->SetTool(ToolMgr::kSelectTool, 0);
    // The walk was paused by its own key when it ended. The design was running before, so the
    // count has to return to 0 and not stay at 1.
    EXPECT_EQ(ui.pauseCount, 0) << "the walk's own pause ends with it";
}

// With real windows: the walk's drawing window leaves the main window and lies over it as a
// top-level window of its own, titled with the product's name, while the main window takes no
// input; Alt+Enter puts it over the whole monitor and back, keeping the choice in the profile;
// Enter alone does nothing. Leaving puts it back into the view at the view's size.
namespace {
// Adds real windows to the tool fixture. The test starts the window system itself, and it is
// stopped once after the suite.
class RoamviewWindowTest : public RoamviewToolTest
{
protected:
    static void TearDownTestSuite() { StopWindowSystem(); }
};
} // namespace

TEST_F(RoamviewWindowTest, TheWalkTakesItsOwnWindowOverTheMainWindowOrTheMonitor)
{
    ASSERT_TRUE(StartWindowSystem());
    Wnd frame;
    ASSERT_TRUE(frame.CreatePopup(nullptr, {100, 80, 700, 500}, kWndVisible));
    // Clears the main window on every way out, including a failed ASSERT that returns early. It is
    // declared after frame, so it lets go of the handle before the frame is destroyed.
    struct MainGuard
    {
        explicit MainGuard(WindowHandle h) { SetMainWindow(h); }
        ~MainGuard() { SetMainWindow(nullptr); }
    } mainGuard(frame.Handle());
    // The windows are nested as in the program: the view in the frame and the viewport in the
    // view, all 600 by 420.
    ASSERT_TRUE(m_view->CreateChild(&frame, {0, 0, 600, 420}, 0));
    ASSERT_TRUE(m_viewport.CreateChild(m_view.get(), {0, 0, 600, 420}, 0));
    const Rect frameRect = frame.GetWindowRect();
    const Point middle = frameRect.CenterPoint();
    const Rect monitor = GetMonitorWorkArea(middle.x, middle.y);
    ASSERT_FALSE(monitor.IsEmpty());
    // If the two rectangles were equal, the toggles below could not show that the window had
    // moved.
    ASSERT_NE(monitor, frameRect);

    m_settings->FullScreenRoamview = false;
    RoamviewTool& tool = Enter({0, 60, 0}, {0, 60, 100});
    EXPECT_EQ(m_viewport.GetParent(), nullptr);
    // The parent pointer alone is not enough. The view must also drop the viewport from its
    // children, or laying out the view would still move it.
    EXPECT_TRUE(std::find(m_view->Children().begin(), m_view->Children().end(), &m_viewport) ==
                m_view->Children().end());
    EXPECT_EQ(m_viewport.GetWindowRect(), frameRect);
    EXPECT_TRUE(m_viewport.IsWindowVisible());
    EXPECT_EQ(m_viewport.GetWindowText(), Product().ProductName);
    // With the main window disabled, input can go only to the walk's window until leaving enables
    // it again.
    EXPECT_FALSE(frame.IsWindowEnabled());
    EXPECT_TRUE(m_viewport.IsWindowEnabled());
    // The cursor is held at the middle of the window the walk now has.
    EXPECT_EQ(m_viewport.clientRect[2], frameRect.Width());
    EXPECT_EQ(m_viewport.clientRect[3], frameRect.Height());

    // The view laid out again meanwhile (its main window resized) leaves the walk's window be.
    m_view->MoveWindow({0, 0, 500, 400});
    EXPECT_EQ(m_viewport.GetParent(), nullptr);
    EXPECT_EQ(m_viewport.GetWindowRect(), frameRect);
    // The view gets its old size back, because leaving fits the viewport to the view and the last
    // checks expect 600 by 420.
    m_view->MoveWindow({0, 0, 600, 420});

    // Enter alone changes nothing.
    EXPECT_TRUE(tool.OnKeyDown(VK_RETURN));
    tool.OnKeyUp(VK_RETURN);
    EXPECT_FALSE(m_settings->FullScreenRoamview);
    EXPECT_EQ(m_viewport.GetWindowRect(), frameRect);

    // The third toggle ends in full screen on purpose: the walk is then left from that state, and
    // the next one starts with the setting still on.
    const struct
    {
        bool fullScreen;
        Rect rect;
    } toggles[] = {{true, monitor}, {false, frameRect}, {true, monitor}};
    for (const auto& t : toggles) {
        // Alt has to be down before Enter and is released after it. Enter by itself is used up by
        // the tool but toggles nothing.
        EXPECT_TRUE(tool.OnKeyDown(VK_MENU));
        EXPECT_TRUE(tool.OnKeyDown(VK_RETURN));
        tool.OnKeyUp(VK_RETURN);
        tool.OnKeyUp(VK_MENU);
        EXPECT_EQ(m_settings->FullScreenRoamview, t.fullScreen);
        // The default of 99 tells a missing entry from a stored 0.
        EXPECT_EQ(AppProfile::GetInt("Settings", "FullScreenRoamview", 99), t.fullScreen ? 1 : 0);
        EXPECT_EQ(m_viewport.GetParent(), nullptr);
        EXPECT_EQ(m_viewport.GetWindowRect(), t.rect) << t.fullScreen;
        // The client size must follow as well, since the middle where the cursor is held depends
        // on it.
        EXPECT_EQ(m_viewport.clientRect[2], t.rect.Width()) << t.fullScreen;
        FrameAt(float(s_now) + 1.0f / 30);
    }

    m_tools->SetTool(ToolMgr::kSelectTool, 0);
    EXPECT_EQ(m_viewport.GetParent(), m_view.get());
    EXPECT_TRUE(frame.IsWindowEnabled());
    EXPECT_TRUE(m_viewport.IsWindowEnabled());
    EXPECT_EQ(m_viewport.GetWindowRect(), (Rect{0, 0, 600, 420}));
    EXPECT_EQ(m_viewport.clientRect[2], 600);
    EXPECT_EQ(m_viewport.clientRect[3], 420);

    // A walk begun full screen covers the monitor at once.
    RoamviewTool& again = Enter({0, 60, 0}, {0, 60, 100});
    EXPECT_EQ(m_viewport.GetWindowRect(), monitor);
    (void)again;
    m_tools->SetTool(ToolMgr::kSelectTool, 0);
    m_settings->FullScreenRoamview = false;
    // The toggles wrote to the profile, so the setting is switched off and saved again to keep
    // full screen from reaching later tests.
    m_settings->SavePreference("FullScreenRoamview");
    EXPECT_EQ(m_viewport.GetParent(), m_view.get());
    // The viewport is destroyed before its parent view, and both before the frame goes out of
    // scope.
    m_viewport.DestroyWindow();
    m_view->DestroyWindow();
}
