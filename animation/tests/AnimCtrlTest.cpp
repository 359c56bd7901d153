/*
 * Plays hand-made clips on a small model and checks the poses that reach its parts. Keys go into a
 * clip, a clip into an AnimInst or through AnimCtrl::Play, and Update samples it at the global
 * SimTime and writes the local matrices of the parts. Tests move SimTime by hand, so the results
 * do not depend on real time. Most clips move a part along x alone, which lets one number stand
 * for the whole pose.
 */
#include "animation/AnimCtrl.h"

#include "animation/AnimInst.h"
#include "catalog/Anim.h"
#include "core/FrameTiming.h"
#include "core/Mat4.h"
#include "app/tests/LogCapture.h"
#include "render/Model.h"
#include "render/Part.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A model of a root and the named parts below it.
struct TestModel
{
    // The parts are listed in the order of the names, so parts[0] belongs to the first name. The
    // matrices are brought up to date only after the whole tree stands.
    explicit TestModel(const std::vector<std::wstring>& names) : model(L"data\\test\\figure.bfm")
    {
        model.ResetParts();
        for (const std::wstring& n : names) {
            auto* part = new Part(n, &model);
            model.Root()->AddChild(part);
            parts.push_back(part);
        }
        model.UpdateMatrices();
    }
    Model model;
    std::vector<Part*> parts;
};

AnimKey Key(float time, float x, Quaternion rotation = {0, 0, 0, 1}, Vec3 scale = {1, 1, 1})
{
    AnimKey key;
    key.time = time;
    key.position = {x, 0, 0};
    key.rotation = rotation;
    key.scale = scale;
    return key;
}

// A clip of one or more tracks that all move along x with the given keys.
Anim* MakeClip(const std::wstring& name, float length, const std::vector<AnimKey>& keys,
               const std::vector<std::wstring>& parts = {L"arm"}, bool mirrored = false)
{
    // The caller owns the clip. Its tracks are filled in directly, without a file, and each named
    // part gets its own copy of the same keys.
    auto* anim = new Anim(name);
    anim->length = length;
    for (const std::wstring& p : parts)
        anim->tracks.push_back({p, keys, mirrored});
    return anim;
}

class Playback : public ::testing::Test
{
protected:
    void SetUp() override { SimTime = 100.0; }
    // The test body has ended by now and its controllers and instances are gone, so no one still
    // uses the clips deleted here.
    void TearDown() override
    {
        SimTime = 0;
        for (Anim* a : clips)
            delete a;
    }
    Anim* Clip(float length, const std::vector<AnimKey>& keys, const std::vector<std::wstring>& parts = {L"arm"},
               bool mirrored = false)
    {
        // The number is the count of clips made so far, so the first clip of each test is
        // clip0.bfa; the test of the missing part looks for that name in the log.
        clips.push_back(MakeClip(L"clip" + std::to_wstring(clips.size()) + L".bfa", length, keys, parts, mirrored));
        return clips.back();
    }
    static float X(const Part* part) { return part->local.m[12]; }

    std::vector<Anim*> clips;
    // The parts are capitalised while the default track is "arm", so most tests also depend on
    // names matching without regard to case.
    TestModel figure{{L"Arm", L"Leg"}};
};

std::vector<std::wstring> Names(const wchar_t* stem, int count)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < count; ++i)
        names.push_back(stem + std::to_wstring(i));
    return names;
}

} // namespace

// Each case starts a clip at 100 s and samples it once, c.after seconds later. In the half way
// case, 2 s lies midway between the keys at 1 s and 3 s, so x is midway between 4 and 0. The clip
// of length 0 has no period to take a remainder by, hence the check for a finite result.
TEST_F(Playback, SamplingFollowsTheClipTime)
{
    struct Case
    {
        const char* what;
        float length;
        bool loop;
        std::vector<AnimKey> keys;
        double after; // seconds after the start
        float x;
        bool playing;
    };
    const std::vector<Case> cases = {
        {"looping 2 s clip at +5 s shows 1 s", 2, true, {Key(0, 0), Key(2, 2)}, 5.0, 1.0f, true},
        {"non-looping at its length ends on the end pose", 2, false, {Key(0, 0), Key(2, 2)}, 2.0, 2.0f, false},
        {"one key holds", 3, false, {Key(0, 7)}, 1.7, 7.0f, true},
        {"past the last key holds it", 3, false, {Key(0, 0), Key(1, 4)}, 2.5, 4.0f, true},
        {"half way between keys", 4, false, {Key(0, 0), Key(1, 4), Key(3, 0)}, 2.0, 2.0f, true},
        {"a looping clip of length 0 holds its first pose", 0, true, {Key(0, 3), Key(1, 9)}, 1.5, 3.0f, true},
    };
    for (const Case& c : cases) {
        SimTime = 100.0;
        AnimInst inst(Clip(c.length, c.keys), float(SimTime), c.loop);
        inst.Bind(figure.model);
        SimTime = 100.0 + c.after;
        // Update returns false at the end of a clip that does not loop, yet it must still have
        // written the end pose checked below.
        EXPECT_EQ(inst.Update(), c.playing) << c.what;
        EXPECT_NEAR(inst.states[0].position.x, c.x, 1e-4) << c.what;
        EXPECT_TRUE(std::isfinite(inst.states[0].position.x)) << c.what;
    }
}

// The cursor remembers the segment last used. At 2.5 s it is 2; at 3.5 s the clip time is 0.5 s,
// so a search going only forward from the cursor would miss segment 0.
TEST_F(Playback, AfterALoopWrapTheSearchFindsTheFirstSegmentAgain)
{
    AnimInst inst(Clip(3, {Key(0, 0), Key(1, 1), Key(2, 2), Key(3, 3)}), float(SimTime), true);
    inst.Bind(figure.model);
    SimTime = 102.5;
    inst.Update();
    EXPECT_EQ(inst.states[0].cursor, 2);
    SimTime = 103.5;
    inst.Update();
    EXPECT_EQ(inst.states[0].cursor, 0);
    EXPECT_NEAR(inst.states[0].position.x, 0.5f, 1e-4);
}

TEST_F(Playback, ACrossFadeMovesFromTheOldClipToTheNewAndDeletesTheOld)
{
    AnimCtrl ctrl(&figure.model);
    // Each clip has one key and holds still, so x shows the fade alone: 0.25 s into a fade of 0.5
    // s it is half of 10.
    Anim* still = Clip(2, {Key(0, 0)});
    Anim* moved = Clip(2, {Key(0, 10)});
    ctrl.Play(still, true, 0, 0);
    SimTime = 101.0;
    ctrl.Play(moved, true, 0.5f, 0);
    EXPECT_FLOAT_EQ(ctrl.blendDuration, 0.5f);
    EXPECT_NE(ctrl.Next(), nullptr);
    SimTime = 101.25;
    EXPECT_TRUE(ctrl.Update());
    EXPECT_NEAR(X(figure.parts[0]), 5.0f, 1e-4);
    // The old clip stays current throughout the fade; the new one takes its place only when the
    // fade is complete.
    EXPECT_EQ(ctrl.Current()->GetClip(), still);
    SimTime = 101.5;
    EXPECT_TRUE(ctrl.Update());
    EXPECT_NEAR(X(figure.parts[0]), 10.0f, 1e-4);
    EXPECT_EQ(ctrl.Current()->GetClip(), moved);
    EXPECT_EQ(ctrl.Next(), nullptr);
    EXPECT_EQ(still->useCount, 0); // the old instance let go of its clip
}

TEST_F(Playback, TheFadeLastsNoLongerThanTheRunningClipHasLeft)
{
    AnimCtrl ctrl(&figure.model);
    ctrl.Play(Clip(1, {Key(0, 0)}), false, 0, 0);
    // The running clip of 1 s has 0.3 s left here, which cuts the requested fade of 2 s.
    SimTime = 100.7;
    ctrl.Play(Clip(2, {Key(0, 1)}), false, 2, 0);
    EXPECT_NEAR(ctrl.blendDuration, 0.3f, 1e-4);
}

TEST_F(Playback, AnIdleControllerPosesAtOnceWithoutAFade)
{
    AnimCtrl ctrl(&figure.model);
    ctrl.Play(Clip(2, {Key(0, 6), Key(2, 8)}), true, 1, 0);
    // No Update has run: Play itself writes the first pose when nothing was playing. A null clip
    // passed to IsPlaying asks whether anything plays at all.
    EXPECT_FLOAT_EQ(X(figure.parts[0]), 6.0f);
    EXPECT_EQ(ctrl.Next(), nullptr);
    EXPECT_TRUE(ctrl.IsPlaying(nullptr));
}

TEST_F(Playback, ClipsOfDifferentTrackCountsSwitchAtOnce)
{
    TestModel many{Names(L"p", 25)};
    AnimCtrl ctrl(&many.model);
    ctrl.Play(Clip(2, {Key(0, 0)}, Names(L"P", 25)), true, 0, 0);
    Anim* twenty = Clip(2, {Key(0, 5)}, Names(L"p", 20));
    ctrl.Play(twenty, true, 0.5f, 0);
    // Going from 25 tracks to 20 drops the requested fade of 0.5 s, and the new pose is on the
    // parts before any Update.
    EXPECT_EQ(ctrl.Next(), nullptr);
    EXPECT_EQ(ctrl.Current()->GetClip(), twenty);
    EXPECT_FLOAT_EQ(X(many.parts[3]), 5.0f);
}

TEST_F(Playback, AnUnchangedMatrixIsNotWrittenAndTheModelNotMarked)
{
    AnimCtrl ctrl(&figure.model);
    ctrl.Play(Clip(2, {Key(0, 3)}), true, 0, 0);
    // Play has just marked the model, so the flags are cleared to see what Update alone does.
    figure.model.flags &= ~(Model::MatricesStale | Model::BoundsStale);
    figure.parts[0]->local.m[12] = 3.000004f; // within 1e-5
    SimTime = 100.5;
    ctrl.Update();
    EXPECT_EQ(figure.model.flags & 0xCu, 0u);
    EXPECT_FLOAT_EQ(X(figure.parts[0]), 3.000004f);
    figure.parts[0]->local.m[12] = 3.0001f;
    // Time has not moved since the last Update, so the pose is the same. The matrix is written
    // because it is compared with what the part holds now: 3.0001 is 1e-4 away from 3, beyond the
    // tolerance of 1e-5.
    ctrl.Update();
    EXPECT_EQ(figure.model.flags & 0xCu, 0xCu);
    EXPECT_FLOAT_EQ(X(figure.parts[0]), 3.0f);
}

// In the last case (1, 0, 0) turns to (0, 0, -1), is inverted to (0, 0, 1), stretched by 4 along z
// and moved to (5, 0, 4). Scaling before the turn would use the x factor and give 2 in place of 4.
TEST_F(Playback, TheMatrixRotatesMirrorsScalesThenTranslates)
{
    const float h = std::sqrt(0.5f);
    const Quaternion quarterY{0, h, 0, h}; // 90 degrees about y
    struct Case
    {
        bool mirrored;
        Vec3 scale;
        Vec3 point; // (1, 0, 0) goes here, with the position (5, 0, 0) added
    };
    // Row vectors: p × R turns x into -z for a quarter turn about y; the mirror inverts; the scale
    // then stretches the axes of the result.
    const std::vector<Case> cases = {
        {false, {1, 1, 1}, {0, 0, -1}},
        {true, {1, 1, 1}, {0, 0, 1}},
        {true, {2, 3, 4}, {0, 0, 4}},
    };
    for (const Case& c : cases) {
        AnimCtrl ctrl(&figure.model);
        ctrl.Play(Clip(1, {Key(0, 5, quarterY, c.scale)}, {L"arm"}, c.mirrored), true, 0, 0);
        Vec3 p{1, 0, 0};
        Mat4TransformPoints(figure.parts[0]->local, &p, 1);
        EXPECT_NEAR(p.x, 5 + c.point.x, 1e-5);
        EXPECT_NEAR(p.y, c.point.y, 1e-5);
        EXPECT_NEAR(p.z, c.point.z, 1e-5);
    }
}

TEST_F(Playback, RemainingTimeIsTheNewestClips)
{
    AnimCtrl ctrl(&figure.model);
    EXPECT_FLOAT_EQ(ctrl.GetRemainingTime(), 0.0f);
    ctrl.Play(Clip(2, {Key(0, 0)}), true, 0, 0);
    // A looping clip never ends and reports this large number instead of a time.
    EXPECT_FLOAT_EQ(ctrl.GetRemainingTime(), 9999999.0f);
    SimTime = 101.0;
    ctrl.Play(Clip(3, {Key(0, 1)}), false, 0.5f, 0);
    SimTime = 101.25;
    EXPECT_NEAR(ctrl.GetRemainingTime(), 2.75f, 1e-4);
    // Fails only if the old clip counts as playing while the new one does not; whether the fading
    // clip still counts is left open.
    EXPECT_FALSE(ctrl.IsPlaying(clips[0]) && !ctrl.IsPlaying(clips[1]));
    EXPECT_TRUE(ctrl.IsPlaying(clips[1]));
}

TEST_F(Playback, ANonLoopingClipEndsTheController)
{
    AnimCtrl ctrl(&figure.model);
    ctrl.Play(Clip(1, {Key(0, 0), Key(1, 2)}), false, 0, 0);
    SimTime = 100.5;
    EXPECT_TRUE(ctrl.Update());
    // Exactly at the clip's length Update reports the end, after writing the last pose, and the
    // controller lets go of the instance.
    SimTime = 101.0;
    EXPECT_FALSE(ctrl.Update());
    EXPECT_FLOAT_EQ(X(figure.parts[0]), 2.0f);
    EXPECT_EQ(ctrl.Current(), nullptr);
    EXPECT_FALSE(ctrl.IsPlaying(nullptr));
}

TEST_F(Playback, AClipWithoutTracksLeavesTheRunningOne)
{
    AnimCtrl ctrl(&figure.model);
    Anim* running = Clip(2, {Key(0, 1)});
    ctrl.Play(running, true, 0, 0);
    ctrl.Play(Clip(2, {}, {}), true, 0, 0);
    EXPECT_EQ(ctrl.Current()->GetClip(), running);
}

TEST_F(Playback, ATrackOfAMissingPartIsLoggedOnceAndSkipped)
{
    LogCapture log;
    // The missing part comes first, so the second track must still find its own part. Three
    // controllers play the clip, and the single log line shows that the warning is not repeated
    // for each of them.
    Anim* clip = Clip(2, {Key(0, 4)}, {L"Tail", L"arm"});
    for (int i = 0; i < 3; ++i) {
        AnimCtrl ctrl(&figure.model);
        ctrl.Play(clip, true, 0, 0);
        EXPECT_FLOAT_EQ(X(figure.parts[0]), 4.0f);
    }
    int lines = 0;
    for (const std::wstring& line : LogLines())
        if (line.find(L"Animation clip0.bfa: Part Tail not found in model data\\test\\figure.bfm") != std::wstring::npos)
            ++lines;
    EXPECT_EQ(lines, 1);
}
