// Starting and stopping the walkthrough, and the design's ambient sound.
#include "animation/BirdFlock.h"
#include "animation/Butterfly.h"
#include "document/tests/DesignFixture.h"
#include "render/shaders/SoundEffect.h"
#include "render/shaders/SoundMgr.h"
#include "settings/AmbientSound.h"
#include "tools/ToolMgr.h"

namespace {

// Counts the walkthrough switches the design gives it.
class LiveBox : public TestBox
{
public:
    // Neither override calls TestBox's own version, so a start or stop from the design does
    // nothing to the box except raise its counter.
    void StartWalkthrough() override { ++starts; }
    void StopWalkthrough() override { ++stops; }
    int starts = 0, stops = 0;
};

// Fixture with a current tool manager and a known ambient sound, so that a started walkthrough can
// be checked for its tool, its sound, its animals and the boxes it told.
class Walkthrough : public DesignFixture
{
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        // The control is created after the base SetUp and made current before any test body runs,
        // because the tests read the selected tool back through this pointer.
        tools = static_cast<ToolMgr*>(App::CreateControl(ClassIds::ToolMgr));
        ToolMgr::SetCurrent(tools);
        TimeOfDaySounds().fill(L"");
        // The entry index and HourOfDay go together: with the hour at 9, the default ambient sound
        // is morning.wav, which the tests below expect by its full path.
        TimeOfDaySounds()[9] = L"morning.wav";
        settings->HourOfDay = 9;
    }
    void TearDown() override
    {
        // The current tool manager is a static setting that outlives the fixture, so it is reset
        // before the base class takes the rest down.
        ToolMgr::SetCurrent(nullptr);
        DesignFixture::TearDown();
    }
    LiveBox* AddLive(bool hidden = false)
    {
        auto box = std::make_unique<LiveBox>();
        box->SetStateBits(Object::StateHidden, hidden);
        // The plain pointer is taken before the move, since box is null afterwards. The boxes list
        // owns the object, while the scene and the test only refer to it.
        LiveBox* raw = box.get();
        boxes.push_back(std::move(box));
        scene->AddObject(raw);
        return raw;
    }
    // The scene's effect list also holds the ambient sound, so each handle is resolved against the
    // Butterfly class and those that give null are skipped. The list's size alone would not be the
    // number of butterflies.
    std::vector<Butterfly*> Butterflies() const
    {
        std::vector<Butterfly*> out;
        for (const ObjectHandle& h : scene->GetEffectList())
            if (auto* b = static_cast<Butterfly*>(App::ResolveHandle(h, Butterfly::kClassId)))
                out.push_back(b);
        return out;
    }
    // Gives null when the scene's handle resolves to no sound, so tests assert on it before
    // reading the path or the volume.
    SoundEffect* Ambient() const
    {
        return static_cast<SoundEffect*>(App::ResolveHandle(scene->GetAmbientSound(), SoundEffect::kClassId));
    }

    ToolMgr* tools = nullptr;
};

TEST_F(Walkthrough, StartPutsTheDesignIntoItsLiveState)
{
    LiveBox* shown = AddLive();
    LiveBox* hidden = AddLive(true);
    // Read before the start, because the check below is on the difference: a start must advance
    // the counter by exactly 4, whatever it stood at.
    const uint32_t frame = FrameCount;
    scene->StartWalkthrough(false);

    EXPECT_TRUE(scene->walkthroughRunning);
    EXPECT_NE(ReadLogText().find(L"*** Starting Roamview ***"), std::wstring::npos);
    EXPECT_EQ(shown->starts, 1);
    EXPECT_EQ(hidden->starts, 0);
    EXPECT_EQ(tools->GetCurrentTool(), ToolMgr::kWalkthroughTool);
    EXPECT_EQ(FrameCount, frame + 4);  // the first shown frame is already animated
    EXPECT_EQ(scene->GetBirdFlock().birds.size(), 8u);  // "WildlifeAmt" 2
    // An ASSERT rather than an EXPECT, since the next line indexes the first butterfly and an
    // empty list must end the test here.
    ASSERT_EQ(Butterflies().size(), 4u);  // "WildlifeAmt" 2
    EXPECT_GE(Butterflies()[0]->speed, 24);  // initialised: 24 to 48 in/s
    ASSERT_NE(Ambient(), nullptr);
    EXPECT_EQ(Ambient()->path, L"data\\sound\\ambient\\morning.wav");
    EXPECT_FLOAT_EQ(Ambient()->volume, 100);
    EXPECT_FALSE(SoundMgr::IsMuted());

    // Starting again only records the movie flag.
    scene->StartWalkthrough(true);
    EXPECT_TRUE(scene->IsCreatingMovie());
    // A second full start would show up as 2 starts and 8 butterflies; the unchanged 1 and 4 prove
    // that a running walkthrough is not set up again.
    EXPECT_EQ(shown->starts, 1);
    EXPECT_EQ(Butterflies().size(), 4u);
}

TEST_F(Walkthrough, AMovieStartsWithoutSoundAndWithoutTool)
{
    scene->StartWalkthrough(true);
    EXPECT_NE(ReadLogText().find(L"*** Starting Roamview (creating movie) ***"), std::wstring::npos);
    // An ordinary start selects kWalkthroughTool; with the movie flag the manager still reports
    // kNoTool, and no sound object exists at all.
    EXPECT_EQ(tools->GetCurrentTool(), ToolMgr::kNoTool);
    EXPECT_EQ(Ambient(), nullptr);
}

// The parameter pairs a "WildlifeAmt" value with the number of butterflies it must give.
class WalkthroughButterflies : public Walkthrough, public ::testing::WithParamInterface<std::pair<int, size_t>>
{
};

TEST_P(WalkthroughButterflies, ByTheWildlifeAmount)
{
    settings->WildlifeAmt = GetParam().first;
    scene->StartWalkthrough(false);
    EXPECT_EQ(Butterflies().size(), GetParam().second);
}

// From 1 to 3 each step adds two butterflies; the fixture's own value 2 gives 4 in the start test.
// Values outside the range give none and are not clamped: 4 clamped to 3 would give 6.
INSTANTIATE_TEST_SUITE_P(Cases, WalkthroughButterflies,
                         ::testing::Values(std::pair{0, size_t(0)}, std::pair{1, size_t(2)}, std::pair{3, size_t(6)},
                                           std::pair{4, size_t(0)}, std::pair{-1, size_t(0)}));

TEST_F(Walkthrough, StopTakesTheLiveStateAway)
{
    LiveBox* shown = AddLive();
    scene->StartWalkthrough(false);
    const std::vector<Butterfly*> butterflies = Butterflies();
    // Handles are kept because the objects are gone after the stop. A handle can still be resolved
    // then and gives null, whereas the pointers in the vector must no longer be followed.
    const ObjectHandle butterfly = butterflies[0]->Handle();
    const ObjectHandle ambient = scene->GetAmbientSound();
    ASSERT_FALSE(scene->GetBirdFlock().birds.empty());

    scene->StopWalkthrough();
    EXPECT_FALSE(scene->walkthroughRunning);
    EXPECT_FALSE(scene->IsCreatingMovie());
    EXPECT_NE(ReadLogText().find(L"*** Stopping Roamview ***"), std::wstring::npos);
    EXPECT_TRUE(SoundMgr::IsMuted());
    EXPECT_TRUE(Butterflies().empty());
    EXPECT_EQ(App::ResolveHandle(butterfly), nullptr);
    EXPECT_EQ(App::ResolveHandle(ambient), nullptr);
    EXPECT_EQ(scene->GetAmbientSound(), kNoHandle);
    EXPECT_TRUE(scene->GetEffectList().empty());
    EXPECT_TRUE(scene->GetBirdFlock().birds.empty());
    EXPECT_EQ(shown->stops, 1);
    EXPECT_EQ(tools->GetCurrentTool(), ToolMgr::kSelectTool);

    // Stopping a stopped walkthrough changes nothing but the movie flag.
    const uint64_t switches = tools->SetToolCallCount();
    scene->StopWalkthrough();
    EXPECT_EQ(shown->stops, 1);
    EXPECT_EQ(tools->SetToolCallCount(), switches);

    // The next start gives the sounds their voice back.
    scene->StartWalkthrough(false);
    EXPECT_FALSE(SoundMgr::IsMuted());
}

// One ambient sound setting and volume, with the path that must play. The name becomes part of the
// test's name.
struct AmbientCase
{
    const char* name;
    const wchar_t* setting;
    int volume;
    const wchar_t* played;  // null: no ambient sound
};

class WalkthroughAmbientSound : public Walkthrough, public ::testing::WithParamInterface<AmbientCase>
{
};

TEST_P(WalkthroughAmbientSound, FollowsTheSettings)
{
    const AmbientCase& c = GetParam();
    settings->AmbientSound = c.setting;
    settings->SoundVolume = c.volume;
    // Called directly, without a walkthrough, so the result depends only on the settings and the
    // fixture's hour.
    scene->StartAmbientSound();
    if (!c.played) {
        EXPECT_EQ(Ambient(), nullptr);
        // Checked besides the null sound, so that a handle left pointing at nothing would fail
        // too.
        EXPECT_EQ(scene->GetAmbientSound(), kNoHandle);
        return;
    }
    ASSERT_NE(Ambient(), nullptr);
    EXPECT_EQ(Ambient()->path, c.played);
}

// "DEFAULT" in capitals must still choose the sound of the hour. Volume 0 and a file that does not
// exist must both leave the design without a sound object, not with a silent one.
INSTANTIATE_TEST_SUITE_P(
    Cases, WalkthroughAmbientSound,
    ::testing::Values(AmbientCase{"Default", L"DEFAULT", 10, L"data\\sound\\ambient\\morning.wav"},
                      AmbientCase{"None", L"None", 10, nullptr}, AmbientCase{"Silent", L"Default", 0, nullptr},
                      AmbientCase{"MissingFile", L"C:\\nowhere\\rain.wav", 10, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Walkthrough, RestartingTheAmbientSoundReplacesIt)
{
    scene->StartAmbientSound();
    const ObjectHandle first = scene->GetAmbientSound();
    scene->StartAmbientSound();
    EXPECT_EQ(App::ResolveHandle(first), nullptr);
    ASSERT_NE(Ambient(), nullptr);
    // Comparing the whole effect list shows that the old entry was removed: had the new sound
    // merely been appended, the list would hold two handles.
    EXPECT_EQ(scene->GetEffectList(), std::vector<ObjectHandle>{scene->GetAmbientSound()});
}

TEST_F(Walkthrough, MutingKeepsEachSoundsVolume)
{
    auto* a = static_cast<SoundEffect*>(App::CreateControl(ClassIds::SoundEffect));
    auto* b = static_cast<SoundEffect*>(App::CreateControl(ClassIds::SoundEffect));
    a->volume = 40;
    b->volume = 70;
    const std::vector<ObjectHandle> sounds = {a->Handle(), b->Handle()};
    // The mute state is reached through static calls and not through the fixture, so the test
    // first brings it to a known, audible state.
    SoundMgr::UnmuteAll(sounds);
    SoundMgr::MuteAll(sounds);
    SoundMgr::MuteAll(sounds);  // muting twice, unmuting once: audible again
    EXPECT_TRUE(a->muted);
    EXPECT_EQ(a->volume, 40);  // silencing keeps the stored volume
    SoundMgr::UnmuteAll(sounds);
    EXPECT_FALSE(a->muted);
    EXPECT_EQ(a->volume, 40);
    EXPECT_EQ(b->volume, 70);
    // These two sounds were created directly and never added to the scene, so the test destroys
    // them itself.
    App::DestroyControl(a);
    App::DestroyControl(b);
}

} // namespace
