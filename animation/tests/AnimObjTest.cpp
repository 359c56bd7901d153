/*
 * Tests animation objects from file and tool input to the objects they move and the plan drawing.
 * An AnimObj takes the animatable objects touching its box, places them anew each frame by
 * rotation or along a sampled path, and gives their placement back when it stops. The fixture
 * supplies boxes that record the placement handed to them, and Run moves the global SimTime and
 * the scene together. Path tests mostly skip the scene and call BuildPathSamples and then
 * StepAlongPath themselves, in that order.
 */
#include "animation/AddAnimObjTool.h"
#include "animation/AnimObj.h"

#include "core/Box3NearlyEqual.h"
#include "core/FrameTiming.h"
#include "core/Mat4.h"
#include "core/PolylinePointAtDistance.h"
#include "document/tests/DesignFixture.h"
#include "objects/Group.h"
#include "objects/ObjectTable.h"
#include "objects/properties/PropList.h"
#include "render/RenderContext.h"
#include "render/SceneRenderer.h"
#include "shape/Curve.h"
#include "shape/ShapeViewState.h"
#include "shape/tests/PlanView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

Vec3 AnimObjNormalizedForTest(Vec3 v)
{
    Vec3Normalize(v);
    return v;
}

// A box that supports animation: its placement is the matrix an animation hands it.
class MovableBox : public TestBox
{
public:
    // Animations find what they drive by handle: the box takes a slot of the object table.
    explicit MovableBox(Box3 box) : TestBox(box), rest(box)
    {
        m_state |= StateAnimatable;
        // The box must carry the Index and Magic of its slot before the table adopts it, since an
        // animation keeps handles and finds the box through them.
        const ObjectHandle handle = ObjectTable::AllocHandle();
        Index = handle.Index;
        Magic = handle.Magic;
        ObjectTable::AdoptControl(this);
    }
    void GetPlacement(Mat4& out) const override { out = placement; }
    void SetPlacement(const Mat4& base, const Mat4& transform) override
    {
        // The placement is worked out afresh from base on each call, so errors do not add up over
        // the frames. The bounds likewise come from rest and not from the last box; enclosing an
        // already enlarged box again would make it grow with each turn.
        placement = base;
        Mat4Multiply(placement, transform);
        box = Mat4TransformBox(placement, rest);
    }
    // The resting centre carried through the current placement, by which tests measure how far a
    // box has travelled.
    Vec3 Centre() const
    {
        Vec3 c = Box3Center(rest);
        Mat4TransformPoints(placement, &c, 1);
        return c;
    }
    Box3 rest;
    Mat4 placement = kIdentityMatrix;
};

// Sets the clock to 100 s with a step of 1/30 s, so 30 frames are one second. Boxes made by
// AddMovable belong to the fixture and not to the test.
class AnimObjTest : public DesignFixture
{
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        AnimObj::InitDefaultProps();
        SimTime = 100.0;
        SimDt = 1.0f / 30.0f;
    }
    void TearDown() override
    {
        for (MovableBox* box : movables) {
            // Only a box still in the scene's list is taken out of it. The boxes are destroyed
            // through the table that holds their slots, and before the design itself is torn down.
            if (box->HasState(Object::StateInList))
                scene->RemoveObject(box);
            ObjectTable::DestroyControl(box);
        }
        SimDt = 0;
        SimTime = 0;
        DesignFixture::TearDown();
    }
    MovableBox* AddMovable(Box3 box, bool animate = true)
    {
        movables.push_back(new MovableBox(box));
        MovableBox* made = movables.back();
        // The box can still be animated by its state bit; clearing this flag opts the single
        // object out. It is done before the scene sees the box.
        if (!animate)
            made->AdvFlags &= ~Object::AdvAnimate;
        scene->AddObject(made);
        return made;
    }
    // An animation whose box spans x and z of (0..200) by (0..200) on the ground.
    AnimObj* AddAnimation(Vec3 rotate = {0, 0, 0})
    {
        auto* anim = static_cast<AnimObj*>(App::CreateControl(AnimObj::kClassId));
        anim->InitFromBox({100, 0, 100}, {200, 0, 200});
        anim->RotateSpeed = rotate;
        anim->Preview = true;
        scene->AddObject(anim);
        Settle();
        return anim;
    }
    // Frames of simulation time with the selection as it is.
    void Run(int frames)
    {
        for (int k = 0; k < frames; ++k) {
            // Time moves before the update, so the scene already works with the new frame's time.
            SimTime += SimDt;
            ++FrameCount;
            scene->Update();
        }
    }
    // A path animation on its own, samples built straight from the points.
    std::unique_ptr<AnimObj> PathAnimation(const std::vector<Vec3>& points, bool closed, float speed)
    {
        // This object never joins the scene, so nothing but the test steps it, and the caller must
        // build the samples.
        auto anim = std::make_unique<AnimObj>();
        anim->UsePath = true;
        anim->Path().SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), 0), closed);
        for (CurvePoint& p : anim->Path().curves[0]->points) {
            // data[4] is the speed in feet a second, so 5 means 60 inches a second. data[3] is the
            // hold at the point in seconds. With it and the two other values at 0 the path runs at
            // an even speed from its first sample.
            p.data[4] = speed;
            p.data[3] = p.data[5] = p.data[6] = 0;
        }
        return anim;
    }
    std::vector<MovableBox*> movables;
};

// Gives the text before the first '=' of each line, in file order: "Size=40,12,30" yields "Size".
// Lines without '=' are passed over, and a last line without a line break still counts.
std::vector<std::wstring> KeysOf(const std::wstring& text)
{
    std::vector<std::wstring> keys;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(L'\n', at);
        if (end == std::wstring::npos)
            end = text.size();
        const std::wstring line = text.substr(at, end - at);
        if (const size_t eq = line.find(L'='); eq != std::wstring::npos)
            keys.push_back(line.substr(0, eq));
        at = end + 1;
    }
    return keys;
}

} // namespace

TEST_F(AnimObjTest, KeysFollowTheObjectAndPathAndReadBackEqual)
{
    AnimObj anim;
    anim.InitFromBox({10, 0, 20}, {40, 0, 30});
    anim.RotateSpeed = {1.5f, -90, 0.25f};
    anim.StartDelay = 2.5f;
    anim.Follow = 2;
    anim.UsePath = true;
    anim.Loop = false;
    PersistStream out;
    anim.Save(out);
    const std::vector<std::wstring> keys = KeysOf(out.Text());
    const std::vector<std::wstring> own = {L"Size", L"StartDelay", L"Loop", L"Preview", L"SnapToGround",
                                           L"Follow", L"UsePath", L"Speed", L"RotateSpeed"};
    // Guards the step back from the end in the next check, which would leave the vector if fewer
    // keys had been written. The keys before these nine come from the object's general part and
    // from the path.
    ASSERT_GE(keys.size(), own.size());
    EXPECT_EQ(std::vector<std::wstring>(keys.end() - own.size(), keys.end()), own);
    // The height is min(max(40, 30) / 2, 12).
    EXPECT_NE(out.Text().find(L"Size=40,12,30"), std::wstring::npos);

    PersistStream in(out.Text());
    AnimObj read;
    read.Load(in);
    EXPECT_EQ(read.Size, anim.Size);
    EXPECT_EQ(read.RotateSpeed, anim.RotateSpeed);
    EXPECT_EQ(read.StartDelay, 2.5f);
    EXPECT_EQ(read.Follow, 2);
    EXPECT_TRUE(read.UsePath);
    EXPECT_FALSE(read.Loop);
    EXPECT_EQ(read.Path().CountPoints(), 2);
}

TEST_F(AnimObjTest, MissingKeysReadAsTheirDefaultsAndANewObjectLoops)
{
    AnimObj fresh;
    EXPECT_TRUE(fresh.Loop);
    EXPECT_TRUE(fresh.SnapToGround);
    PersistStream in(std::wstring(L"Layer=0\n"));
    AnimObj read;
    read.Load(in);
    // A missing Loop key reads as false although a new object loops, so loading does not simply
    // keep what the constructor set.
    EXPECT_FALSE(read.Loop);
    EXPECT_TRUE(read.SnapToGround);
    EXPECT_EQ(read.Size, (Vec3{0, 0, 0}));
    EXPECT_EQ(read.Follow, 0);
    EXPECT_EQ(read.Speed, 0.0f);
}

TEST_F(AnimObjTest, SizesAndSpeedsFromAFileAreBounded)
{
    PersistStream in(std::wstring(L"Size=nan,1e30,-5\nRotateSpeed=inf,1e30,-2000\n"));
    AnimObj read;
    read.Load(in);
    // Not a number becomes 0 and then the panel's least width; 1e30 its most.
    EXPECT_EQ(read.Size, (Vec3{1, 1200, 1}));
    // Infinity counts as no number and becomes 0, not the limit; finite speeds are cut to between
    // -1000 and 1000.
    EXPECT_EQ(read.RotateSpeed, (Vec3{0, 1000, -1000}));
}

TEST_F(AnimObjTest, TheClassTableHoldsTheTitleAndTheGenericRowsOnly)
{
    const PropList& table = AnimObj::DefaultProps();
    ASSERT_TRUE(table.Find(11));
    EXPECT_EQ(table.Find(11)->value, L"Add Animation");
    // A row with one of these ids may be absent, or present with the type the general object table
    // gives it. What fails is a row that the animation class has given a type of its own.
    for (int id = 12; id <= 35; ++id)
        EXPECT_FALSE(table.Find(id) && table.Find(id)->type != Object::DefaultProps().Find(id)->type) << id;
}

TEST_F(AnimObjTest, TwoCornersMakeABoxAndAPathAlongZ)
{
    Vec3 centre, extent;
    AddAnimObjTool::CornerBox({0, 0, 0}, {120, 0, 48}, centre, extent);
    AnimObj anim;
    anim.InitFromBox(centre, extent);
    // The height becomes min(120 / 2, 12).
    EXPECT_EQ(anim.Size, (Vec3{120, 12, 48}));
    const Curve& path = *anim.Path().curves.at(0);
    ASSERT_EQ(path.points.size(), 2u);
    EXPECT_FALSE(path.closed);
    // The path starts at the centre of the box, (60, 24) in plan, and ends 360 further along z, at
    // 384.
    EXPECT_EQ(path.points[0].position, (Vec3{60, 0, 24}));
    EXPECT_EQ(path.points[1].position, (Vec3{60, 0, 384}));
    for (const CurvePoint& p : path.points) {
        EXPECT_EQ(p.type, CurvePoint::Spline);
        EXPECT_EQ(p.data[0], 0.0f);
        EXPECT_EQ(p.data[3], 0.0f);
        EXPECT_EQ(p.data[4], 6.0f);
        EXPECT_EQ(p.data[5], 1.0f);
        EXPECT_EQ(p.data[6], 1.0f);
    }
    // Shift: the second corner (x + 100, z + 30) gives a square toward +z.
    const Vec3 square = AddAnimObjTool::SquareCorner({5, 0, 7}, {105, 0, 37});
    // The longer side wins: 100 along x against 30 along z moves the corner to (105, 0, 107), so
    // both extents are 100.
    AddAnimObjTool::CornerBox({5, 0, 7}, square, centre, extent);
    EXPECT_EQ(extent, (Vec3{100, 0, 100}));

    PropList rows;
    anim.GetProps(rows);
    ASSERT_TRUE(rows.Find(13));
    // The panel's range for the width matches the bounds that Load puts on Size.
    const Prop::NumberParams width = rows.Find(13)->ParseNumberParams();
    EXPECT_EQ(width.min, 1.0f);
    EXPECT_EQ(width.max, 1200.0f);
}

TEST_F(AnimObjTest, TheBoxMovesTheAnimatableObjectsTouchingItAndRestoresThem)
{
    MovableBox* a = AddMovable({10, 0, 10, 30, 20, 30});
    MovableBox* b = AddMovable({150, 0, 150, 250, 20, 250});  // overlaps the box's corner
    MovableBox* off = AddMovable({50, 0, 50, 70, 20, 70}, false);
    MovableBox* outside = AddMovable({400, 0, 400, 420, 20, 420});
    Settle();
    // At 90 degrees a second each frame turns the objects by 3 degrees.
    AnimObj* anim = AddAnimation({0, 90, 0});
    scene->SetSelection({anim});
    // This frame only starts the animation. The 30 frames that follow make the quarter turn, so
    // the turn is counted from here.
    Run(1);
    ASSERT_TRUE(anim->IsRunning());
    EXPECT_EQ(anim->DrivenObjects().size(), 2u);
    Run(30);
    // One second at 90 degrees a second: a quarter turn about the box's vertical axis at (100, 100).
    const Vec3 c = a->Centre();
    // The centre of a starts at (-80, -80) from the axis. Its distance must stay about 113, and
    // the product below is 0 when it has turned by 90 degrees. The tolerance of 200 out of 12800
    // is under one degree, so a single frame too many would fail.
    EXPECT_NEAR(std::hypot(c.x - 100, c.z - 100), std::hypot(80.0f, 80.0f), 0.5f);
    EXPECT_NEAR((c.x - 100) * (-80) + (c.z - 100) * (-80), 0.0f, 200.0f) << "turned by 90 degrees";
    EXPECT_NE(b->placement.m[0], 1.0f);
    EXPECT_EQ(off->placement.m[0], 1.0f);
    EXPECT_EQ(outside->placement.m[0], 1.0f);
    // Past 180 degrees the angle wraps: after 4 s everything is back where it started.
    Run(90);
    EXPECT_NEAR(a->Centre().x, 20.0f, 0.5f);
    EXPECT_NEAR(a->Centre().z, 20.0f, 0.5f);

    // Dropping the selection ends the preview at the next update, and both boxes must be back at
    // their first placement, not merely near the last one.
    scene->SetSelection({});
    Run(1);
    EXPECT_FALSE(anim->IsRunning());
    EXPECT_TRUE(Mat4NearlyEqual(a->placement, kIdentityMatrix, 1e-6f));
    EXPECT_TRUE(Mat4NearlyEqual(b->placement, kIdentityMatrix, 1e-6f));
}

TEST_F(AnimObjTest, TwoSelectedDoNotPreviewAndADrivenObjectIsNotTakenTwice)
{
    AddMovable({10, 0, 10, 30, 20, 30});
    Settle();
    AnimObj* first = AddAnimation({0, 90, 0});
    AnimObj* second = AddAnimation({0, 45, 0});
    // The preview runs only for an animation selected by itself, so with two selected neither
    // starts.
    scene->SetSelection({first, second});
    Run(2);
    EXPECT_FALSE(first->IsRunning());
    EXPECT_FALSE(second->IsRunning());
    scene->SetSelection({first});
    Run(1);
    ASSERT_TRUE(first->IsRunning());
    // Start succeeds even with nothing to move. The one box in reach is already driven by first,
    // and two animations placing it in turn would overwrite each other.
    EXPECT_TRUE(second->Start());
    EXPECT_TRUE(second->DrivenObjects().empty());
    second->Stop();
}

TEST_F(AnimObjTest, AnUnbuiltCandidateDelaysTheStartAndAGroupMovesWhole)
{
    MovableBox* member = AddMovable({10, 0, 10, 30, 20, 30});
    MovableBox* far = AddMovable({600, 0, 600, 620, 20, 620});
    Settle();
    AnimObj* anim = AddAnimation({0, 90, 0});
    // The changed object lies far outside the animation's box, at 600 against 200, and still holds
    // back the start until it has been rebuilt.
    far->MarkChanged(1);
    EXPECT_FALSE(anim->Start());
    Settle();

    auto* group = static_cast<Group*>(App::CreateControl(Group::kClassId));
    group->SetChildren({member, far});
    // The group is marked animatable as a whole. Only member touches the animation's box, yet both
    // must be carried or the group would be pulled apart.
    group->SetStateBits(Object::StateAnimatable, true);
    scene->AddObject(group);
    Settle();
    scene->SetSelection({anim});
    ASSERT_TRUE(anim->Start());
    // The far member is carried with its group.
    bool carriesFar = false;
    for (const ObjectHandle& h : anim->DrivenObjects())
        carriesFar |= h == far->Handle();
    EXPECT_TRUE(carriesFar);
    Run(5);
    EXPECT_FALSE(Mat4NearlyEqual(far->placement, kIdentityMatrix, 1e-4f));
    // Taking the running animation out of the design gives everything back.
    scene->RemoveObject(anim);
    // The animation was still running when it was removed, so leaving the scene must restore the
    // placements just as Stop does.
    EXPECT_TRUE(Mat4NearlyEqual(far->placement, kIdentityMatrix, 1e-6f));
    EXPECT_TRUE(Mat4NearlyEqual(member->placement, kIdentityMatrix, 1e-6f));
}

TEST_F(AnimObjTest, APathOf300InchesAt5FeetASecondTakes150Samples)
{
    auto anim = PathAnimation({{0, 0, 0}, {0, 0, 300}}, false, 5);
    anim->BuildPathSamples();
    // 300 inches at 60 inches a second take 5 s, which at 30 samples a second makes 150. One
    // sample either way is allowed for the ends.
    EXPECT_NEAR(double(anim->SamplePositions().size()), 150.0, 1.0);
    // Accelerating from the first point: the first step moves 60 / 30 = 2 in/s for 1/30 s.
    auto accelerating = PathAnimation({{0, 0, 0}, {0, 0, 3000}}, false, 5);
    // data[6] at 1 makes the motion gather speed as it leaves this point. The path is ten times
    // longer here, to leave room for reaching full speed.
    accelerating->Path().curves[0]->points[0].data[6] = 1;
    accelerating->BuildPathSamples();
    const auto& p = accelerating->SamplePositions();
    ASSERT_GT(p.size(), 200u);
    EXPECT_NEAR(p[0].z, 2.0f / 30.0f, 1e-3f);
    // At full speed one sample covers 60 / 30 = 2 inches. The check on the size above keeps index
    // 199 within the list.
    EXPECT_NEAR(p[199].z - p[198].z, 2.0f, 0.05f) << "the speed approaches 60 in/s";
}

TEST_F(AnimObjTest, HoldsAreBoundedAndOnePointClosedPathsHaveNoSamples)
{
    auto holding = PathAnimation({{0, 0, 0}, {0, 0, 300}}, false, 5);
    holding->Path().curves[0]->points[0].data[3] = 2;
    holding->BuildPathSamples();
    const auto& p = holding->SamplePositions();
    int atStart = 0;
    for (const Vec3& v : p)
        atStart += v.z == 0.0f;
    // A hold of 2 s repeats the first point for about 2 * 30 = 60 samples.
    EXPECT_NEAR(atStart, 60, 2);

    // A hold of 1e9 s would ask for 3e10 samples, and a hold or speed that is no number could keep
    // a loop from ending. The list must stay within kMaxSamples in both cases.
    for (float hold : {1e9f, std::numeric_limits<float>::quiet_NaN()}) {
        auto huge = PathAnimation({{0, 0, 0}, {0, 0, 300}}, false, 5);
        huge->Path().curves[0]->points[0].data[3] = hold;
        huge->Path().curves[0]->points[1].data[4] = std::numeric_limits<float>::quiet_NaN();
        huge->BuildPathSamples();
        EXPECT_LE(int(huge->SamplePositions().size()), AnimObj::kMaxSamples);
    }
    // A closed path of one point has no length to travel, so it yields an empty list and not a
    // list of equal points.
    auto single = PathAnimation({{5, 0, 5}}, true, 5);
    single->BuildPathSamples();
    EXPECT_TRUE(single->SamplePositions().empty());
}

TEST_F(AnimObjTest, PathEndsLoopInThePreviewAndStayInTheWalkthroughWithoutLoop)
{
    auto anim = PathAnimation({{0, 0, 0}, {0, 0, 300}}, false, 5);
    anim->Loop = false;
    anim->BuildPathSamples();
    const int n = int(anim->SamplePositions().size());
    Mat4 m = kIdentityMatrix;
    SimDt = 1.0f / 30.0f;
    // Three steps more than there are samples: a restarted path is then only a few inches from its
    // beginning, while one that stayed at its end would show 300.
    for (int k = 0; k < n + 3; ++k) {
        // Each step is given a fresh identity matrix, so m holds the placement of the last step
        // alone. m[14] is its z.
        m = kIdentityMatrix;
        anim->StepAlongPath(m);
    }
    EXPECT_LT(m.m[14], 20.0f) << "the editor preview starts over";
    scene->walkthroughRunning = true;
    auto walker = PathAnimation({{0, 0, 0}, {0, 0, 300}}, false, 5);
    walker->Loop = false;
    walker->BuildPathSamples();
    // The count n comes from the first animation, which has the same path and speed. Ten steps
    // past the end must leave the object at 300 and set EndReached.
    for (int k = 0; k < n + 10; ++k) {
        m = kIdentityMatrix;
        walker->StepAlongPath(m);
    }
    EXPECT_NEAR(m.m[14], 300.0f, 3.0f);
    EXPECT_TRUE(walker->EndReached());
    scene->walkthroughRunning = false;
}

TEST_F(AnimObjTest, AClosedLoopRunsThroughItsSeamWithoutAJump)
{
    auto anim = PathAnimation({{0, 0, 0}, {200, 0, 0}, {200, 0, 200}, {0, 0, 200}}, true, 5);
    anim->Loop = true;
    anim->BuildPathSamples();
    const int n = int(anim->SamplePositions().size());
    ASSERT_GT(n, 100);
    Vec3 last{};
    float most = 0;
    // Two full rounds, so the step from the last sample to the first is among those measured. The
    // first step has no earlier position to compare with.
    for (int k = 0; k < 2 * n; ++k) {
        Mat4 m = kIdentityMatrix;
        anim->StepAlongPath(m);
        const Vec3 now{m.m[12], m.m[13], m.m[14]};
        if (k > 0)
            most = std::max(most, Length(now - last));
        last = now;
    }
    EXPECT_LT(most, 5.0f) << "60 in/s is 2 in a frame";
}

TEST_F(AnimObjTest, FollowModesKeepTurnOrTiltTheCarriedObjects)
{
    // A path climbing along +x: heading turns about y, orientation also tilts.
    const std::vector<Vec3> climb = {{0, 0, 0}, {300, 150, 0}};
    // One row for each follow mode: 0 keeps the object's own direction, 1 turns it towards the
    // path in plan, 2 also tilts it with the climb.
    const float expect[3][2] = {{0, 0}, {1, 0}, {1, 1}};  // turned about y, tilted
    for (int follow = 0; follow < 3; ++follow) {
        auto anim = PathAnimation(climb, false, 5);
        anim->Follow = follow;
        anim->BuildPathSamples();
        Mat4 m = kIdentityMatrix;
        anim->PlaceOnPath(m, {0, 0, 0}, AnimObjNormalizedForTest({300, 150, 0}), {0, 1, 0}, 1.0f);
        // A turn about y changes m[0] but leaves m[5] at 1, so m[5] departs from 1 only when the
        // object's upright axis has been tilted.
        const bool turned = std::fabs(m.m[0] - 1.0f) > 1e-3f;
        const bool tilted = std::fabs(m.m[5] - 1.0f) > 1e-3f;
        EXPECT_EQ(turned, expect[follow][0] > 0) << follow;
        EXPECT_EQ(tilted, expect[follow][1] > 0) << follow;
    }
}

TEST(AnimObjHelpers, BoxesAndPlanDistances)
{
    const Box3 a = {0, 0, 0, 10, 10, 10};
    Box3 b = a;
    b.maxZ += 0.09f;
    EXPECT_TRUE(Box3NearlyEqual(a, b, 0.1f));
    // The difference is now 0.09 + 0.02 = 0.11, just past the tolerance of 0.1.
    b.maxZ += 0.02f;
    EXPECT_FALSE(Box3NearlyEqual(a, b, 0.1f));
    // Plan distance: the climb of the first segment does not count.
    const std::vector<Vec3> line = {{0, 0, 0}, {30, 40, 40}, {30, 40, 100}};
    const Vec3 p = PolylinePointAtDistance(line, 25, false);
    // In plan the first segment is 50 long (30 by 40), so 25 is its middle, (15, 20, 20). Counting
    // the climb would make it about 64 long and stop short of the middle.
    EXPECT_NEAR(p.x, 15, 1e-4f);
    EXPECT_NEAR(p.y, 20, 1e-4f);
    // The line is 50 + 60 = 110 long in plan. Past that the open line stays at its last point, z
    // 100, and with the last argument true the result is the first point, z 0.
    EXPECT_NEAR(PolylinePointAtDistance(line, 500, false).z, 100, 1e-4f);
    EXPECT_NEAR(PolylinePointAtDistance(line, 500, true).z, 0, 1e-4f);
}

namespace {

// The recorded outline and path calls of one draw in the current view.
struct AnimObjPlanCalls
{
    int outlines = 0;
    int highlightedOutlines = 0;
    std::vector<Vec3> pathPoints;
};

// Draws one object and sorts what the renderer recorded. The records are cleared first, so the
// counts belong to this draw alone; path points from several polylines are joined into one list.
AnimObjPlanCalls AnimObjDrawPlan(Object& object)
{
    GetSceneRenderer().records.clear();
    object.Draw();
    AnimObjPlanCalls calls;
    for (const SceneRenderer::Record& r : GetSceneRenderer().records) {
        if (r.call == SceneRenderer::Call::RectOutline) {
            ++calls.outlines;
            // The record's flag marks the highlight style, so this count is part of outlines and
            // not in addition to it.
            calls.highlightedOutlines += r.flag;
        } else if (r.call == SceneRenderer::Call::ClippedPolyline) {
            calls.pathPoints.insert(calls.pathPoints.end(), r.points.begin(), r.points.end());
        }
    }
    return calls;
}

} // namespace

TEST_F(AnimObjTest, ThePlanShowsTheOutlineAndPathOnlyWhenHighlightedOrSelected)
{
    AnimObj* anim = AddAnimation();
    // With the preview off, selecting the animation below does not set it running, and only the
    // drawing is under test.
    anim->Preview = false;
    anim->UsePath = true;
    anim->MarkChanged(1);
    Settle();
    RenderContext view = OnePixelPlanView();
    view.purpose = 1;
    ActivatePlanView(view);

    // Neither selected nor highlighted: only the box is drawn.
    AnimObjPlanCalls calls = AnimObjDrawPlan(*anim);
    EXPECT_EQ(calls.outlines, 0);
    EXPECT_TRUE(calls.pathPoints.empty());

    // Selected: the outline and the path, which runs from the centre 360 inches along +z.
    scene->SetSelection({anim});
    calls = AnimObjDrawPlan(*anim);
    // One outline in the plain style: selection alone does not bring the highlight.
    EXPECT_EQ(calls.outlines, 1);
    EXPECT_EQ(calls.highlightedOutlines, 0);
    ASSERT_FALSE(calls.pathPoints.empty());
    for (const Vec3& p : calls.pathPoints) {
        EXPECT_NEAR(p.x, 100.0f, 0.01f);
        EXPECT_GE(p.z, 100.0f - 0.01f);
        EXPECT_LE(p.z, 460.0f + 0.01f);
    }
    // Highlighted: the outline in the highlight style.
    scene->SetSelection({});
    anim->SetStateBits(Object::StateHighlighted, true);
    calls = AnimObjDrawPlan(*anim);
    EXPECT_EQ(calls.highlightedOutlines, 1);
    anim->SetStateBits(Object::StateHighlighted, false);

    // While a tool edits it, the path shows and the outline does not; without a path nothing.
    anim->BeginEdit();
    calls = AnimObjDrawPlan(*anim);
    EXPECT_EQ(calls.outlines, 0);
    EXPECT_FALSE(calls.pathPoints.empty());
    anim->UsePath = false;
    calls = AnimObjDrawPlan(*anim);
    EXPECT_EQ(calls.outlines, 0);
    EXPECT_TRUE(calls.pathPoints.empty());
    anim->EndEdit();

    // Other renders (a movie frame, a thumbnail) show none of it.
    scene->SetSelection({anim});
    // Selected again but with another purpose, the object must draw no outline. The view is
    // changed in place, without being activated anew.
    view.purpose = 2;
    calls = AnimObjDrawPlan(*anim);
    EXPECT_EQ(calls.outlines, 0);
    // The view is a local of this test, so the current context and view must let go of it before
    // it goes out of scope.
    RenderContext::Activate(nullptr);
    ShapeViewState::Current().view = nullptr;
}
