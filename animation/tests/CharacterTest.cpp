/*
 * Exercises characters that stand or walk along a path: how their clips are found and measured,
 * and how they are played, saved, drawn and scaled. A fixture copies shipped models and clips into
 * a program folder, adds small generated clips, and then makes the resource managers, whose clip
 * library the tests query. Characters added through the fixture enter the scene and are taken out
 * again when the test ends. Time runs on a global clock that the tests move by hand, 30 frames to
 * the second. Tests that point a global at one of their own locals reset it before that local goes
 * away.
 */
#include "animation/AnimCtrl.h"
#include "animation/AnimInst.h"
#include "animation/Character.h"
#include "animation/CharacterAnimLib.h"
#include "animation/CharacterPropDlg.h"

#include "catalog/ResourceInfoDb.h"
#include "catalog/tests/BfaBytes.h"
#include "core/FrameTiming.h"
#include "core/Mat4.h"
#include "core/StringPool.h"
#include "core/TextConv.h"
#include "document/tests/DataFolders.h"
#include "document/tests/DesignFixture.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/SceneRenderer.h"
#include "render/shaders/MeshItem.h"
#include "shape/Curve.h"
#include "shape/ShapeViewState.h"
#include "shape/tests/PlanView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr float CharacterTestPi = 3.14159265f;

// Height, rotation and scale are the same in every key made here, so the distance between two keys
// is simply the difference of their z.
bfa::Key HipKey(uint32_t ms, float z) { return {ms, {0, 36, z}, {0, 0, 0, 1}, {1, 1, 1}}; }

// Two keys, one at each end of the clip, move the hip in a straight line. HipClip(1000, 48)
// therefore travels 48 inches in one second, the figure the library is expected to measure.
std::string HipClip(uint32_t lengthMs, float travel)
{
    return bfa::Clip(102, lengthMs, {{"CC_Base_Hip", false, {HipKey(0, 0), HipKey(lengthMs, travel)}}});
}

// Gives each test its own data folder, clip library and clock. A fatal assertion in SetUp skips
// the test body but TearDown still runs, as GoogleTest defines it.
class CharacterTest : public DesignFixture
{
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        // Shipped files are read from the source tree, so the variable has to be set. The check
        // must come before the pointer is turned into a string below.
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        ASSERT_TRUE(source);
        // Later tests depend on this list: the three Standing clips of Woman12 are the three
        // variants they expect, and the absence of a Dancing clip is what makes that action fall
        // back.
        for (const std::string file :
             {"Woman12.bfm", "Man3.bfm", "anim/Woman12_Standing0.bfa", "anim/Woman12_Standing1.bfa",
              "anim/Woman12_Standing2.bfa", "anim/Woman12_Walking.bfa", "anim/Man3_Standing.bfa",
              "anim/Man3_Walking0.bfa"}) {
            // Models and clips are binary, so the stream must not translate line ends while
            // copying.
            std::ifstream shipped(std::string(source) + "/data/character/" + file, std::ios::binary);
            ASSERT_TRUE(shipped) << file;
            folders.WriteProgramFile("data/character/" + file,
                                     std::string(std::istreambuf_iterator<char>(shipped), {}));
        }
        // Clips of the naming rule's edge cases, for a figure made in memory.
        folders.WriteProgramFile("data/character/anim/man1_Walking0.bfa", HipClip(1000, 48));
        // Walking1 and Walking3 leave a gap at 2 on purpose. Each clip has a different travel (48,
        // 50, 52), so a measured value tells which clip it came from.
        folders.WriteProgramFile("data/character/anim/man1_Walking1.bfa", HipClip(1000, 50));
        folders.WriteProgramFile("data/character/anim/man1_Walking3.bfa", HipClip(1000, 52));
        folders.WriteProgramFile("data/character/anim/man1_Shuffle.bfa", HipClip(1000, 5));
        // The program's start-up makes the resource managers and the clip library with them,
        // after the data folders exist.
        App::CreateResourceManagers();
        library = CharacterAnimLib::Get();
        ASSERT_TRUE(library);
        Character::InitDefaultProps();
        // Start times are absolute values on this clock, which is why tests compare them with
        // SimTime and not with 0.
        SimTime = 100.0;
        // One frame is 1/30 s, so a count written as 30 * n below means n seconds.
        SimDt = 1.0f / 30.0f;
    }
    // Undoes SetUp in reverse: characters leave the scene while it still exists, then the base
    // fixture is torn down, and the resource managers go last.
    void TearDown() override
    {
        // A character may already have left the scene during the test, so only those still in its
        // list are removed.
        for (Character* c : characters)
            if (c->HasState(Object::StateInList))
                scene->RemoveObject(c);
        scene->walkthroughRunning = false;
        SimTime = 0;
        SimDt = 0;
        DesignFixture::TearDown();
        App::DestroyResourceManagers();
    }
    // Makes a character through the same factory the program uses, puts it in the scene and lets
    // the scene settle, so the caller gets one whose placement and clips can be examined at once.
    Character* Add(const std::wstring& model, const std::wstring& action, std::vector<Vec3> path)
    {
        auto* c = static_cast<Character*>(App::CreateControl(Character::kClassId));
        c->Path().SetFromPoints(kIdentityMatrix, path, std::vector<int>(path.size(), 1), false);
        // The model is set before the action because an action's clips are looked up for a
        // particular model.
        c->SetModel(model);
        c->SetAnimation(action);
        scene->AddObject(c);
        // Remembered so that TearDown can take it out of the scene.
        characters.push_back(c);
        Settle();
        return c;
    }
    // Moves the clock first and updates the scene after it, so each update sees the new time.
    // Frames(30) ends one second later than it began.
    void Frames(int count)
    {
        for (int k = 0; k < count; ++k) {
            SimTime += SimDt;
            ++FrameCount;
            scene->Update();
        }
    }
    // A figure of a root and a hip bone, made in memory under the given path.
    std::unique_ptr<Model> Figure(const std::wstring& path)
    {
        // The file name in the path matters although no such file is read: its stem, man1 for
        // example, is the prefix by which the library finds the clips.
        auto model = std::make_unique<Model>(path);
        model->ResetParts();
        // The bone carries the name used by HipClip, which is how a clip's keys find the part they
        // move.
        model->Root()->AddChild(new Part(L"CC_Base_Hip", model.get()));
        model->UpdateMatrices();
        return model;
    }

    DataFolders folders;
    // Borrowed from the resource managers, not owned. One test swaps in a library of its own and
    // puts this pointer back before it ends.
    CharacterAnimLib* library = nullptr;
    std::vector<Character*> characters;
};

// Returns the key names of saved text in the order they were written, so a test can check order as
// well as presence. "Layer=0\nLoop=1\n" gives Layer and Loop.
std::vector<std::wstring> CharacterKeys(const std::wstring& text)
{
    std::vector<std::wstring> keys;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find(L'\n', at);
        // The last line may lack a line end; it then runs to the end of the text.
        if (end == std::wstring::npos)
            end = text.size();
        // The search for '=' does not stop at the line end, so a line without one finds the sign
        // of a later line. Requiring eq < end skips such a line instead of returning a key that
        // spans two.
        if (const size_t eq = text.find(L'=', at); eq != std::wstring::npos && eq < end)
            keys.push_back(text.substr(at, eq - at));
        at = end + 1;
    }
    return keys;
}

} // namespace

TEST_F(CharacterTest, TheLibraryBuildsVariantsByTheNamingRuleAndMeasuresThem)
{
    auto man = Figure(L"data\\character\\man1.bfm");
    // Walking0, 1 and 3: numbering stops at the missing 2.
    CharacterAnimSet* walking = library->GetAnimSet(man.get(), L"Walking");
    ASSERT_TRUE(walking);
    ASSERT_EQ(walking->variants.size(), 2u);
    EXPECT_TRUE(walking->variants[0]->moves);
    EXPECT_NEAR(walking->variants[0]->rootTravel, 48.0f, 1e-3f);
    // A 1 s clip is measured at 0, 0.25, 0.5 and 0.75 s, not at 1 s.
    EXPECT_EQ(walking->variants[0]->sweepTimes, (std::vector<float>{0, 0.25f, 0.5f, 0.75f}));
    // The figure has a root and a hip, yet the chain names the hip alone: the root part is not
    // listed.
    EXPECT_EQ(walking->variants[0]->chain, (std::vector<std::wstring>{L"CC_Base_Hip"}));
    // 5 inches is no walk.
    CharacterAnimSet* shuffle = library->GetAnimSet(man.get(), L"Shuffle");
    ASSERT_TRUE(shuffle);
    EXPECT_FALSE(shuffle->variants[0]->moves);
    // A clip judged not to move reports a travel of 0, not the 5 inches its hip covers.
    EXPECT_EQ(shuffle->variants[0]->rootTravel, 0.0f);
    // Asked again: the same set, and no file looked at.
    const int tests = library->fileTests;
    EXPECT_EQ(library->GetAnimSet(man.get(), L"Walking"), walking);
    EXPECT_EQ(library->fileTests, tests);
    // An action without any clip gives null, not an empty set, so callers have to test the
    // pointer.
    EXPECT_EQ(library->GetAnimSet(man.get(), L"Flying"), nullptr);
}

TEST_F(CharacterTest, ActionListsNameEachActionOnceInOrder)
{
    auto man = Figure(L"data\\character\\man1.bfm");
    // The names are assigned directly, so the list is made from them and not from the files on
    // disk. They cover a numbered pair that must merge into one action, a prefix in other case
    // that must still match, and a clip of another figure that must stay out.
    library->clipNames = {L"man1_Walking0", L"man1_Walking1", L"MAN1_running", L"woman_Sitting"};
    // The leading word is the list's title, not an action. "running" comes before "Walking"
    // because case is ignored in sorting; by character code the capital W would come first.
    EXPECT_EQ(library->GetActionList(man.get()), L"Animation,running,Walking");
    auto sitter = Figure(L"data\\character\\man2.bfm");
    library->clipNames = {L"man2_Sitting"};
    EXPECT_EQ(library->GetActionList(sitter.get()), L"Animation,Sitting");
}

// Measuring poses the very model it is given, so whatever turn its root had must be back
// afterwards. The turn of 0.7 radians would be lost if the root were left in a clip's pose or
// reset to identity.
TEST_F(CharacterTest, AMeasuredModelKeepsItsRootRotation)
{
    auto man = Figure(L"data\\character\\man1.bfm");
    Mat4 turned = kIdentityMatrix;
    Mat4RotateY(turned, 0.7f);
    man->Root()->local = turned;
    ASSERT_TRUE(library->GetAnimSet(man.get(), L"Walking"));
    EXPECT_TRUE(Mat4NearlyEqual(man->Root()->local, turned, 1e-6f));
}

TEST_F(CharacterTest, KeysFollowTheObjectAndPathAndMissingOnesReadAsDefaults)
{
    Character* c = Add(L"data\\character\\Woman12.bfm", L"Walking", {{0, 0, 0}, {0, 0, -240}});
    c->StartDelay = 2.5f;
    c->Preview = true;
    PersistStream out;
    c->Save(out);
    const std::vector<std::wstring> keys = CharacterKeys(out.Text());
    const std::vector<std::wstring> own = {L"Model", L"StartDelay", L"Loop", L"Preview", L"Anim", L"SnapToGround"};
    // Fatal on purpose: the subtraction from keys.end() below would leave the vector if there were
    // fewer keys than expected.
    ASSERT_GE(keys.size(), own.size());
    // The character's own keys come last, in this order, after those of the object and its path.
    // The comparison takes the final six, so it does not depend on how many precede them.
    EXPECT_EQ(std::vector<std::wstring>(keys.end() - own.size(), keys.end()), own);
    PersistStream in(out.Text());
    Character read;
    read.Load(in);
    EXPECT_EQ(read.Action(), L"Walking");
    EXPECT_EQ(read.StartDelay, 2.5f);
    EXPECT_TRUE(read.Loop);
    EXPECT_TRUE(read.Preview);

    // Text with none of the character's keys. What is then read differs in one place from a newly
    // made character: Loop becomes false, though the constructor sets it to true.
    PersistStream bare(std::wstring(L"Layer=0\n"));
    Character old;
    old.Load(bare);
    EXPECT_EQ(old.ModelPath, L"data\\character\\Woman12.bfm");
    EXPECT_EQ(old.StartDelay, 0.0f);
    EXPECT_FALSE(old.Loop) << "a new character loops, one read without the key does not";
    EXPECT_TRUE(Character().Loop);
    EXPECT_FALSE(old.Preview);
    EXPECT_EQ(old.Action(), L"Standing");
    EXPECT_TRUE(old.SnapToGround);
}

TEST_F(CharacterTest, AnActionWithoutClipsFallsBackToStandingAndIsSavedSo)
{
    Character* c = Add(L"data\\character\\Woman12.bfm", L"Dancing", {{0, 0, 0}, {0, 0, -120}});
    // The fallback replaces the action itself and not just the clips played, so the name asked for
    // is gone and the saved text holds Standing.
    EXPECT_EQ(c->Action(), L"Standing");
    ASSERT_TRUE(c->ActionSet());
    EXPECT_EQ(c->ActionSet()->variants.size(), 3u);
    EXPECT_FALSE(c->Walks());
    PersistStream out;
    c->Save(out);
    EXPECT_NE(out.Text().find(L"Anim=Standing"), std::wstring::npos);
}

TEST_F(CharacterTest, AStartDelayKeepsTheCharacterHiddenInTheWalkthrough)
{
    Character* c = Add(L"data\\character\\Woman12.bfm", L"Standing", {{0, 0, 0}, {0, 0, -120}});
    c->StartDelay = 5;
    scene->walkthroughRunning = true;
    c->StartWalkthrough();
    // 120 frames are 4 s, still short of the 5 s delay.
    Frames(30 * 4);
    EXPECT_FALSE(c->IsShown());
    EXPECT_FALSE(c->IsPlaying());
    // 151 frames in all, or about 5.03 s. The one frame beyond 150 leaves room for rounding in the
    // summed steps.
    Frames(31);
    EXPECT_TRUE(c->IsShown());
    EXPECT_TRUE(c->IsPlaying());
}

TEST_F(CharacterTest, AWalkerWithoutLoopVanishesAtTheEndUntilTheWalkthroughEnds)
{
    Character* c = Add(L"data\\character\\Woman12.bfm", L"Walking", {{0, 0, 0}, {0, 0, -100}});
    ASSERT_TRUE(c->Walks());
    // A new character loops, and a looping one would not finish, so this has to be switched off
    // before the walkthrough starts.
    c->Loop = false;
    scene->walkthroughRunning = true;
    c->StartWalkthrough();
    Frames(30 * 6);
    // kNever as the start time marks a walker that has finished its path; it stays hidden with
    // that mark while the walkthrough runs.
    EXPECT_EQ(c->StartTime(), Character::kNever);
    EXPECT_FALSE(c->IsShown());
    EXPECT_FALSE(c->IsPlaying());
    scene->walkthroughRunning = false;
    c->StopWalkthrough();
    Settle();
    EXPECT_TRUE(c->IsShown());
    EXPECT_FALSE(c->IsPlaying());
    // Element 14 is the z of the translation. The path runs from z = 0 to z = -100, so a value
    // near 0 means the start and not the end.
    EXPECT_NEAR(c->Placement().m[14], 0.0f, 1.0f) << "back at the start of its path";
}

TEST_F(CharacterTest, HeadingErrorsEaseInWhenSmallAndAreTakenAtOnceWhenLarge)
{
    // A path toward -z: the walker's target heading is 0.
    Character* c = Add(L"data\\character\\Woman12.bfm", L"Walking", {{0, 0, 0}, {0, 0, -600}});
    c->StartAnimation();
    ASSERT_TRUE(c->IsPlaying());
    const struct
    {
        // Degrees before and after one call. At this frame length 30 degrees lose 10 and leave 20,
        // with the sign kept for -30, while 140 degrees are corrected in a single step.
        float error, after;
    } cases[] = {{30, 20}, {-30, -20}, {140, 0}};
    for (const auto& k : cases) {
        // Setting the heading anew for each case keeps the remainder of the previous one from
        // carrying over. The clock stands still throughout, so every case sees the same frame
        // length.
        c->SetHeading(k.error * CharacterTestPi / 180);
        Vec3 p;
        Mat4 m;
        c->WalkAlongPath(p, m);
        EXPECT_NEAR(c->Heading() * 180 / CharacterTestPi, k.after, 0.05f) << k.error;
    }
}

TEST_F(CharacterTest, AStandingCharacterFacesAlongItsPathAsAWalkerDoes)
{
    Character* stander = Add(L"data\\character\\Woman12.bfm", L"Standing", {{0, 0, 0}, {0, 0, -120}});
    Character* walker = Add(L"data\\character\\Woman12.bfm", L"Walking", {{0, 0, 0}, {0, 0, -120}});
    walker->StartAnimation();
    Vec3 p;
    Mat4 m;
    walker->WalkAlongPath(p, m);
    // The figure faces -z in its own space: no turn at all.
    EXPECT_NEAR(std::sin(stander->Heading()), 0.0f, 1e-5f);
    // A sine of 0 would also fit a figure turned by half a circle; the cosine of 1 rules that out.
    // Checking both, and not the angle, accepts headings that differ by full turns.
    EXPECT_NEAR(std::cos(stander->Heading()), 1.0f, 1e-5f);
    // The cosine of the difference ignores full turns too. A tolerance of 1e-5 allows about a
    // quarter of a degree.
    EXPECT_NEAR(std::cos(walker->Heading() - stander->Heading()), 1.0f, 1e-5f);
}

TEST_F(CharacterTest, IdlersStartAtRandomPointsInTheWalkthroughButAtZeroInThePreview)
{
    Character* a = Add(L"data\\character\\Woman12.bfm", L"Standing", {{0, 0, 0}, {0, 0, -120}});
    Character* b = Add(L"data\\character\\Woman12.bfm", L"Standing", {{100, 0, 0}, {100, 0, -120}});
    a->StartAnimation();
    ASSERT_TRUE(a->GetController()->Current());
    // Outside a walkthrough the clip starts exactly now, at its first pose.
    EXPECT_FLOAT_EQ(a->GetController()->Current()->startTime, float(SimTime));
    a->StopAnimation();
    scene->walkthroughRunning = true;
    a->StartAnimation();
    b->StartAnimation();
    // A random start is made by moving the start time back by up to half the clip. With the clock
    // at 100 and a clip of 4 s, the start time lies between 98 and 100.
    const float half = a->GetController()->Current()->length / 2;
    const float offsetA = float(SimTime) - a->GetController()->Current()->startTime;
    const float offsetB = float(SimTime) - b->GetController()->Current()->startTime;
    EXPECT_GE(offsetA, 0.0f);
    EXPECT_LE(offsetA, half + 1e-4f);
    EXPECT_GE(offsetB, 0.0f);
    EXPECT_LE(offsetB, half + 1e-4f);
    // Two characters with the same clip must not move in step, which is the purpose of the random
    // offset.
    EXPECT_NE(offsetA, offsetB);
}

TEST_F(CharacterTest, IdleVariantsReturnToTheBaseAfterEachOther)
{
    Character* c = Add(L"data\\character\\Woman12.bfm", L"Standing", {{0, 0, 0}, {0, 0, -120}});
    // Preview on a selected character plays its clips with no walkthrough running.
    c->Preview = true;
    scene->SetSelection({c});
    // The sequence of variants seen, beginning with the base loop, index 0. An entry is added just
    // when the index changes, so neighbours always differ.
    std::vector<int> shown = {0};
    for (int k = 0; k < 30 * 60; ++k) {
        Frames(1);
        if (c->VariantIndex() != shown.back()) {
            // Leaving the base loop fades over a second (a single play that ends fades as it ends).
            if (shown.back() == 0) {
                EXPECT_NEAR(c->GetController()->blendDuration, 1.0f, 1e-4f);
            }
            shown.push_back(c->VariantIndex());
        }
    }
    // At least base, another variant and base again within the 60 s played; with fewer entries the
    // loop below could pass without checking a return.
    ASSERT_GE(shown.size(), 3u);
    for (size_t i = 1; i < shown.size(); ++i) {
        if (shown[i - 1] != 0) {
            EXPECT_EQ(shown[i], 0) << "after a single play the base loop returns";
        }
    }
}

TEST_F(CharacterTest, PanelRowsFollowTheSelectionAndOnlySomeEditsRebuild)
{
    Character* stander = Add(L"data\\character\\Woman12.bfm", L"Standing", {{0, 0, 0}, {0, 0, -120}});
    Character* walker = Add(L"data\\character\\Woman12.bfm", L"Walking", {{0, 0, 0}, {0, 0, -120}});
    Character* man = Add(L"data\\character\\Man3.bfm", L"Standing", {{0, 0, 0}, {0, 0, -120}});
    // Both use one model but differ in action. Path rows need every selected character to walk,
    // while the action row needs a common model, since the choice of actions depends on it.
    const auto mixed = CharacterPropDlg::StatesFor({stander, walker});
    EXPECT_FALSE(mixed.pathRows);
    EXPECT_TRUE(mixed.actionRow);
    EXPECT_FALSE(CharacterPropDlg::StatesFor({stander, man}).actionRow);
    EXPECT_TRUE(CharacterPropDlg::StatesFor({walker}).pathRows);

    // Clears what Add and settling left behind, so the mask shows the effect of the next edit
    // alone.
    stander->ClearChangeMask();
    stander->SetProperty(16, L"3");
    // The delay is stored without marking a change, because it affects when the character starts
    // and not how it is built.
    EXPECT_EQ(stander->GetChangeMask(), 0u);
    EXPECT_EQ(stander->StartDelay, 3.0f);
    stander->SetProperty(21, L"0");
    EXPECT_NE(stander->GetChangeMask(), 0u);

    EXPECT_EQ(Character::DefaultProps().ValueOf(13), L"data\\character\\Woman12.bfm");
}

TEST_F(CharacterTest, AWalkerOnAPathOfNoLengthStandsAtItsStart)
{
    // A closed path whose points coincide: no distance is taken modulo a length of 0.
    Character* c = Add(L"data\\character\\Woman12.bfm", L"Walking", {{50, 0, 70}, {50, 0, 70}});
    c->Path().curves[0]->closed = true;
    // The curve was changed directly, so the character has to be rebuilt before it sees the path
    // as closed.
    c->Rebuild();
    c->StartAnimation();
    // Filled with values off the path, so the checks below fail if the call leaves the position
    // unwritten.
    Vec3 p{1, 2, 3};
    Mat4 m;
    c->WalkAlongPath(p, m);
    EXPECT_NEAR(p.x, 50.0f, 1e-3f);
    EXPECT_NEAR(p.z, 70.0f, 1e-3f);
    // A division by the zero length would show up here as NaN or infinity in the placement.
    for (float v : m.m)
        EXPECT_TRUE(std::isfinite(v));
}

TEST_F(CharacterTest, ThePoseHandsItsFourValuesToTheModelsDraws)
{
    Character* c = Add(L"data\\character\\Woman12.bfm", L"Standing", {{0, 0, 0}, {0, 0, -120}});
    Model* model = c->GetModel();
    ASSERT_TRUE(model);
    c->Preview = true;
    scene->SetSelection({c});
    float highestPulse = 0;
    bool swungNegative = false, swungPositive = false;
    for (int k = 0; k < 30 * 20; ++k) {
        Frames(1);
        ASSERT_TRUE(c->IsPlaying());
        const float now = float(SimTime);
        // Read again after each frame, since the update writes the values into the model that is
        // drawn.
        const float* v = model->animValues;
        // The wave is sin(now) moved into 0..1.
        EXPECT_NEAR(v[3], std::sin(now) * 0.5f + 0.5f, 1e-5f);
        // The pulse is a half-sine; the swing is split by its sign, never both at once.
        EXPECT_GE(v[0], -1e-6f); // sin(π) in floats
        EXPECT_LE(v[0], 1.0f);
        EXPECT_GE(v[1], 0.0f);
        EXPECT_GE(v[2], 0.0f);
        EXPECT_LE(v[1], 1.0f);
        EXPECT_LE(v[2], 1.0f);
        EXPECT_TRUE(v[1] == 0.0f || v[2] == 0.0f);
        // The peak is gathered over all frames because a single frame may fall between pulses or
        // on the flank of one.
        highestPulse = std::max(highestPulse, v[0]);
        // The two halves of the swing are both stored as positive numbers: a swing of -0.8 reads
        // as v[1] = 0.8 and v[2] = 0.
        swungNegative = swungNegative || v[1] > 0.5f;
        swungPositive = swungPositive || v[2] > 0.5f;
    }
    // A pulse every 1.1 to 3.6 s: at 30 frames a second one of its frames is sin(60°) or more.
    EXPECT_GE(highestPulse, 0.86f);
    // A swing away from 0 every 1.85 to 4.35 s, to −1 or +1 by a random bit: 20 s see both.
    EXPECT_TRUE(swungNegative || swungPositive);

    // The values travel in every draw item of the model, in the constant block's model vector.
    MeshItem item;
    item.Fill(17, c, model, model->Root(), nullptr, kAutoSortKey, kIdentityMatrix);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(item.parameters.block.modelVector[i], model->animValues[i]);
    // Meshes of no model draw zeros.
    item.Fill(17, c, nullptr, nullptr, nullptr, kAutoSortKey, kIdentityMatrix);
    for (float v : item.parameters.block.modelVector)
        EXPECT_EQ(v, 0.0f);
}

TEST_F(CharacterTest, APersonShowsOnlyWhereTheViewSeesItAndMarksItsPathWhenSelected)
{
    Character* walker = Add(L"data\\character\\Woman12.bfm", L"Walking", {{0, 0, 0}, {0, 0, -240}});
    Character* stander = Add(L"data\\character\\Woman12.bfm", L"Standing", {{300, 0, 0}, {300, 0, -120}});
    ASSERT_TRUE(walker->Walks());
    ASSERT_FALSE(stander->Walks());
    RenderContext view = OnePixelPlanView();
    view.purpose = 1;
    ActivatePlanView(view);
    // Draws one character and counts what it recorded. The records are cleared first, so the
    // counts belong to this draw and not to earlier ones.
    const auto draw = [](Character& c, int& outlines, int& pathCalls) {
        GetSceneRenderer().records.clear();
        c.Draw();
        outlines = pathCalls = 0;
        for (const SceneRenderer::Record& r : GetSceneRenderer().records) {
            // The comparison adds 1 for a matching record and 0 otherwise.
            outlines += r.call == SceneRenderer::Call::RectOutline;
            pathCalls += r.call == SceneRenderer::Call::ClippedPolyline;
        }
    };
    int outlines = 0, pathCalls = 0;
    draw(*walker, outlines, pathCalls);
    EXPECT_EQ(outlines + pathCalls, 0) << "neither selected nor highlighted";
    // Both are selected at once, so the differences found below come from walking or standing and
    // not from the selection.
    scene->SetSelection({walker, stander});
    draw(*walker, outlines, pathCalls);
    EXPECT_EQ(outlines, 1);
    EXPECT_GE(pathCalls, 1) << "a walker draws its path";
    draw(*stander, outlines, pathCalls);
    EXPECT_EQ(outlines, 1);
    EXPECT_EQ(pathCalls, 0) << "a stander has no path to show";
    // While a tool edits them the walker keeps its path and neither shows its outline.
    walker->BeginEdit();
    stander->BeginEdit();
    draw(*walker, outlines, pathCalls);
    EXPECT_EQ(outlines, 0);
    EXPECT_GE(pathCalls, 1);
    draw(*stander, outlines, pathCalls);
    EXPECT_EQ(outlines + pathCalls, 0);
    walker->EndEdit();
    stander->EndEdit();

    // The view volume: a plane that keeps only x ≥ 10000 leaves the stander at x = 300 out.
    EXPECT_TRUE(stander->InCurrentFrustum());
    // A point is inside when normal · point + distance is not negative. For the stander that is
    // 300 - 10000 = -9700, so it is outside; with the distance at 0 below it is 300, inside.
    view.frustum.planes[0][0] = 1;
    view.frustum.planes[0][3] = -10000;
    view.frustum.magnitudes[0][0] = 1;
    EXPECT_FALSE(stander->InCurrentFrustum());
    view.frustum.planes[0][3] = 0;
    EXPECT_TRUE(stander->InCurrentFrustum()) << "x ≥ 0 holds the stander at 300";
    // The view is a local of this test, so both globals that refer to it are cleared before it
    // goes out of scope.
    RenderContext::Activate(nullptr);
    ShapeViewState::Current().view = nullptr;
}

TEST_F(CharacterTest, ThePeopleHaveCatalogRecordsAndARecordsValueScalesTheFigure)
{
    // SetUp has already failed the test if the variable is missing, so it is not checked again.
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    std::ifstream shipped(std::string(source) + "/data/character/character.inf", std::ios::binary);
    ASSERT_TRUE(shipped);
    folders.WriteProgramFile("data/character/character.inf", std::string(std::istreambuf_iterator<char>(shipped), {}));
    ResourceInfoDb db;
    db.Load();
    // The instance is kept because the databases installed below are locals; it must be put back
    // before they are destroyed.
    ResourceInfoDb* before = ResourceInfoDb::Instance();
    ResourceInfoDb::SetInstance(&db);
    constexpr int kModels = 2;
    for (const auto& [path, name] : {std::pair{L"data\\character\\Woman12.bfm", L"Woman"},
                                     std::pair{L"data\\character\\Man3.bfm", L"Man"}}) {
        SCOPED_TRACE(testing::Message() << WideToUtf8(path));
        const ResourceInfoRow* row = db.Lookup(path, kModels);
        ASSERT_TRUE(row);
        EXPECT_EQ(GetInternedString(row->displayName), name);
        ASSERT_EQ(row->categories.size(), 1u);
        EXPECT_EQ(GetInternedString(row->categories[0]), L"People");
        // One further value: the scale the person is placed at.
        ASSERT_EQ(row->values.size(), 1u);
        EXPECT_EQ(GetInternedString(row->values[0]), L"1");
    }
    Character* woman = Add(L"data\\character\\Woman12.bfm", L"Standing", {{0, 0, 0}, {0, 0, -120}});
    EXPECT_EQ(woman->scale, 1.0f);

    // A record asking for 1.25 places the figure a quarter larger.
    folders.WriteProgramFile("data/character/character.inf",
                             "Filename\tCategory\tDisplayName\t_Scale\nWoman12.bfm\tPeople\tWoman\t1.25\n");
    ResourceInfoDb bigger;
    bigger.Load();
    ResourceInfoDb::SetInstance(&bigger);
    // The scale is taken from the record when the model is set. Installing the new database alone
    // leaves the woman at 1; setting the same path again picks up 1.25.
    woman->SetModel(L"data\\character\\Woman12.bfm");
    EXPECT_EQ(woman->scale, 1.25f);
    ResourceInfoDb::SetInstance(before);
}

TEST_F(CharacterTest, AClipOfFourMillionSecondsIsSweptOverItsFirst300Only)
{
    // The longest length a clip file can state (u32 milliseconds) would be 17 million poses at
    // four a second; 300 s of them are measured: t = 0, 0.25, ... 299.75.
    folders.WriteProgramFile("data/character/anim/man2_Endless.bfa", HipClip(4294967000u, 48));
    // The library made in SetUp dates from before this clip was written, so a new one is made and
    // installed for the rest of the test.
    library = new CharacterAnimLib;
    CharacterAnimLib* before = CharacterAnimLib::Get();
    CharacterAnimLib::Install(library);
    auto man = Figure(L"data\\character\\man2.bfm");
    CharacterAnimSet* endless = library->GetAnimSet(man.get(), L"Endless");
    ASSERT_TRUE(endless);
    ASSERT_EQ(endless->variants.size(), 1u);
    const std::vector<float>& times = endless->variants[0]->sweepTimes;
    ASSERT_EQ(times.size(), 1200u);
    // 1200 samples are 300 s at four a second; the first is at 0, so the last is 1199 / 4 =
    // 299.75.
    EXPECT_EQ(times.back(), 299.75f);
    // The earlier library is installed again before this one is deleted, so the global does not
    // point at freed memory when TearDown destroys the resource managers.
    CharacterAnimLib::Install(before);
    delete library;
    library = before;
}
