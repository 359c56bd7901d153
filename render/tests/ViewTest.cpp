/*
 * Checks the View's camera arithmetic: projections, zooming, orbiting, panning, limits, picking,
 * dragging, saved views and snapping. Two fake hosts answer the View's picks and ground heights
 * through PickHook, whose replies come from file-wide variables that a test sets before it acts. A
 * test poses a camera with Perspective or Plan, or by writing its record, calls View methods and
 * reads the outcome from the camera record, the matrices or the returned point. Many expected
 * numbers follow from the 400 x 200 viewport and the design area of 3000 x 3000 inches.
 */
#include "render/View.h"

#include "app/tests/LogFixture.h"
#include "core/Box3.h"
#include "core/PickQuery.h"
#include "document/PersistStream.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/RenderContext.h"
#include "render/Viewport.h"
#include "render/tests/FakeRenderHost.h"
#include "settings/Settings.h"
#include "shape/ShapeViewState.h"
#include "shape/SnapEngine.h"
#include "shape/SnapKind.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

int g_notified = 0;
int g_modified = 0;
float g_groundHeight = 0;
bool g_objectHit = false;
Vec3 g_objectPoint{};
Box3 g_bounds{0, 0, 0, 3000, 100, 3000};

// A query whose flags are exactly Terrain hits at g_groundHeight with the x and z of its start,
// whatever the ray's direction, so the point is true only for a vertical ray. Other queries hit
// g_objectPoint while g_objectHit is set; otherwise q.Hit keeps the value it came in with.
bool PickHook(PickQuery& q)
{
    if (q.Flags == PickQuery::Terrain) {
        q.Hit = true;
        q.HitPoint = {q.Start.x, g_groundHeight, q.Start.z};
        return true;
    }
    if (g_objectHit) {
        q.Hit = true;
        q.HitPoint = g_objectPoint;
    }
    return q.Hit;
}

// The design the view asks: ground at g_groundHeight, the object hit, the bounds, counting the
// notifications and modifications.
struct ViewDesign : FakeRenderHost
{
    bool PickRay(PickQuery& query) override { return PickHook(query); }
    bool DesignBounds(bool, Box3& box) override
    {
        box = g_bounds;
        return true;
    }
    // The comparison adds 1 or 0, so notifications with another code leave the count alone.
    void NotifyListeners(int code) override { g_notified += code == 1; }
    void MarkModified() override { ++g_modified; }
};
struct ViewGround : FakeDesignHost
{
    // The height comes from a vertical ray through the same PickHook that serves the design's
    // picks, so both hosts agree about the ground. PickHook does not look at the ray's end, which
    // lets a test put the ground at -100000, far below -7200. Without a hit hitY keeps its old
    // value.
    bool SurfaceHeight(float x, float z, int pickMask, float& hitY) override
    {
        PickQuery q;
        PickQuery::Init(q, {x, 7200, z}, {x, -7200, z}, uint32_t(pickMask), nullptr, nullptr, nullptr, 2);
        if (!PickHook(q) || !q.Hit)
            return false;
        hitY = q.HitPoint.y;
        return true;
    }
    bool SurfaceIsLevel(int) override { return false; }
};

class ViewFixture : public LogFixture
{
protected:
    // The counters and hit switches outlive a test and are reset here; g_objectPoint is not, as it
    // is read only while g_objectHit is set. The hosts and settings are in place before the View
    // is made, so it meets the fakes from its first call on.
    void SetUp() override
    {
        LogFixture::SetUp();
        g_notified = g_modified = 0;
        g_groundHeight = 0;
        g_objectHit = false;
        m_designHost = std::make_unique<ScopedHost<RenderHost>>(m_design);
        m_groundHost = std::make_unique<ScopedHost<DesignHost>>(m_ground);
        m_settings = std::make_unique<Settings>();
        m_viewport.Resize(400, 200);
        m_view = std::make_unique<View>();
        m_view->SetViewport(&m_viewport);
    }
    // The reverse of SetUp: the View goes first, while the hosts and settings it was made with
    // still exist.
    void TearDown() override
    {
        m_view.reset();
        m_settings.reset();
        m_groundHost.reset();
        m_designHost.reset();
        LogFixture::TearDown();
    }
    // The perspective camera at eye looking at target, current.
    void Perspective(const Vec3& eye, const Vec3& target)
    {
        // The record is written directly, so UpdateCamera has to follow before the matrices match
        // it.
        m_view->cameras[2].eye = eye;
        m_view->cameras[2].target = target;
        m_view->currentView = 2;
        m_view->UpdateCamera();
    }
    // The eye stands straight above the target. A plan shows twice the eye's height from top to
    // bottom, so a height of 1000 on 200 pixels gives 10 inches a pixel, the scale behind the
    // scroll and pan numbers below.
    void Plan(const Vec3& target, float height)
    {
        m_view->cameras[0].eye = {target.x, height, target.z};
        m_view->cameras[0].target = target;
        m_view->currentView = 0;
        m_view->UpdateCamera();
    }
    // This is a reference into the View, so a test that needs the earlier pose must copy it before
    // the next camera call.
    ViewCamera& Record() { return m_view->Record(); }

    // Members are destroyed in reverse order, so each fake is declared ahead of the ScopedHost
    // that refers to it, and the viewport ahead of the View that points to it.
    ViewDesign m_design;
    ViewGround m_ground;
    std::unique_ptr<ScopedHost<RenderHost>> m_designHost;
    std::unique_ptr<ScopedHost<DesignHost>> m_groundHost;
    std::unique_ptr<Settings> m_settings;
    Viewport m_viewport;
    std::unique_ptr<View> m_view;
};

// The angle is positive when the camera looks down. From (1500, 1000, 0) to (1500, 0, 1500) the
// normalized d.y is about -0.555, which gives 33.7 degrees. Eye and target must differ, or there
// is no direction to measure.
float PitchDegrees(const Vec3& eye, const Vec3& target)
{
    Vec3 d = target - eye;
    Vec3Normalize(d);
    return -std::asin(d.y) * 57.29578f;
}

} // namespace

TEST_F(ViewFixture, PlanProjectionIsOrthographicOverTwiceTheEyeHeight)
{
    m_view->cameras[0].eye = {50, 600, 70};
    m_view->cameras[0].target = {10, 5, 20};
    m_view->currentView = 0;
    m_view->UpdateCamera();
    const ViewCamera& r = m_view->cameras[0];
    EXPECT_FLOAT_EQ(r.eye.x, 10); // snapped back above the target
    EXPECT_FLOAT_EQ(r.eye.z, 20);
    const Mat4& p = m_view->projection;
    const float aspect = 2; // 400 x 200
    EXPECT_FLOAT_EQ(p[0], 2 / (2 * 600 * aspect));
    EXPECT_FLOAT_EQ(p[5], 2.0f / 1200);
    // Depth runs from -57600 to 57600, a range of 115200, so a view depth of 0 lands in the middle
    // at 0.5, as p[14] shows. The negative near plane keeps things behind the eye in the plan.
    EXPECT_FLOAT_EQ(p[10], 1.0f / 115200);
    EXPECT_FLOAT_EQ(p[14], 0.5f);
    EXPECT_FLOAT_EQ(p[15], 1);
    // Zeros in 12 and 13 mean no sideways shift, and the zero in 11 keeps w at 1, so nothing
    // shrinks with distance.
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13})
        EXPECT_EQ(p[i], 0) << i;
    EXPECT_FLOAT_EQ(m_view->nearPlane, -57600);
    EXPECT_FLOAT_EQ(m_view->farPlane, 57600);
}

// The up vector must not run along the line of sight, or the view matrix has no sideways axis.
// Looking straight down, z takes over from y. The second case has a d.y of practically -1 and
// switches too; the third has 500 / 583, about -0.857, and keeps y.
TEST_F(ViewFixture, UpVectorWhenLookingStraightDown)
{
    struct Case
    {
        int view;
        Vec3 eye, target;
        Vec3 up;
    };
    const Case cases[] = {
        {0, {0, 500, 0}, {0, 0, 0}, {0, 0, 1}},
        {2, {0, 500, 0}, {0.001f, 0, 0}, {0, 0, 1}}, // d.y below -0.9999
        {2, {0, 500, 0}, {300, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        m_view->cameras[c.view].eye = c.eye;
        m_view->cameras[c.view].target = c.target;
        m_view->currentView = c.view;
        m_view->UpdateCamera();
        EXPECT_EQ(m_view->cameras[c.view].up, c.up) << c.view << " " << c.target.x;
    }
}

// Half of 60 degrees is 0.5235988 radians, whose cotangent 1.732 scales y; x gets half of it
// because the viewport is twice as wide as high. Near is 6 and far 48000. With p[11] at 1 and
// p[15] at 0, w becomes the view depth, which makes the perspective divide.
TEST_F(ViewFixture, PerspectiveProjectionUsesTheFieldOfViewAndDepthRange)
{
    m_settings->PerspFov = 60;
    Perspective({0, 100, -500}, {0, 100, 0});
    const Mat4& p = m_view->projection;
    EXPECT_NEAR(p[5], 1 / std::tan(0.5235988f), 1e-5);
    EXPECT_NEAR(p[0], p[5] / 2, 1e-5);
    EXPECT_NEAR(p[10], 48000.0f / (48000 - 6), 1e-6);
    EXPECT_NEAR(p[14], -6 * 48000.0f / (48000 - 6), 1e-3);
    EXPECT_FLOAT_EQ(p[11], 1);
    EXPECT_EQ(p[15], 0);
}

// The count goes 1, 1, 1, 2: asking for view 1 lands in view 0 and notifies, asking for view 0
// again does not, setting the pose it already has does not, and a new pose in the same view does.
TEST_F(ViewFixture, SetViewNeverShowsTheSecondPlanAndNotifiesOnlyOnChange)
{
    m_view->SetView(1, false);
    EXPECT_EQ(m_view->currentView, 0);
    EXPECT_EQ(g_notified, 1);
    m_view->SetView(0, false);
    EXPECT_EQ(g_notified, 1);
    m_view->SetCamera(0, m_view->cameras[0].eye, m_view->cameras[0].target);
    EXPECT_EQ(g_notified, 1); // same pose, same view
    m_view->SetCamera(0, {100, 300, 100}, {100, 0, 100});
    EXPECT_EQ(g_notified, 2); // same view, new pose
    EXPECT_EQ(m_view->currentView, 0);
    const uint32_t serial = m_view->cameraSerial;
    m_view->SetView(2, true);
    EXPECT_EQ(m_view->currentView, 2);
    // Only growth is asked for, so a switch may raise the serial by more than one.
    EXPECT_GT(m_view->cameraSerial, serial);
}

// One step is -120, and negative amounts go towards the design. In perspective it covers 0.225 of
// the 1000 to the target, taking the eye from 500 to 725 while the target stays. In the plan it
// lowers the eye by 3000 / 28800, from 1000 to about 895.8. ReverseZoom turns the same amount into
// a climb.
TEST_F(ViewFixture, WheelStepsMoveByTheirShareOfTheDistance)
{
    const int centre[2] = {200, 100};
    const float wheel = 1 * 20 * -6.0f; // one step towards the design
    Perspective({1500, 100, 500}, {1500, 100, 1500});
    m_view->Dolly(wheel, centre, Record().eye, Record().target);
    EXPECT_NEAR(Record().eye.z, 500 + 1000 * 0.225f, 0.05);
    EXPECT_NEAR(Record().target.z, 1500, 0.05);

    Plan({1500, 0, 1500}, 1000);
    m_view->Dolly(wheel, centre, Record().eye, Record().target);
    EXPECT_NEAR(Record().eye.y, 1000 * (1 - 120 * 25 / 28800.0f), 0.05); // about 10.4%

    m_settings->ReverseZoom = true;
    Plan({1500, 0, 1500}, 1000);
    m_view->Dolly(wheel, centre, Record().eye, Record().target);
    EXPECT_GT(Record().eye.y, 1000);
}

// The eye goes from 1400 to 1775, beyond the old target at 1500. A target left behind would turn
// the camera round, so it is set 120 ahead of the eye at 1895, on the same level line of sight.
// The step of 375 is more than the 100 that separated the two.
TEST_F(ViewFixture, DollyPastTheTargetPushesItAhead)
{
    const int centre[2] = {200, 100};
    Perspective({1500, 100, 1400}, {1500, 100, 1500});
    m_view->Dolly(-1000, centre, Record().eye, Record().target); // 375 forward, past the target
    EXPECT_NEAR(Record().eye.z, 1775, 0.1);
    EXPECT_NEAR(Record().target.z, 1775 + 120, 0.1);
    EXPECT_NEAR(Record().target.y, 100, 1e-3);
}

// The cursor is 100 pixels right of and 50 above the centre, so at 10 inches a pixel it picks
// about (2500, 0, 2000). Coming closer shrinks the inches per pixel, so the target has to shift
// towards the cursor for the second pick to find the same point.
TEST_F(ViewFixture, ZoomIntoOrthoKeepsTheGroundPointUnderTheCursor)
{
    m_settings->ZoomIntoOrtho = true;
    Plan({1500, 0, 1500}, 1000);
    const int cursor[2] = {300, 50};
    Vec3 before{};
    m_view->PickPoint(cursor, before, nullptr, 0, 2);
    m_view->Dolly(-120, cursor, Record().eye, Record().target);
    Vec3 after{};
    m_view->PickPoint(cursor, after, nullptr, 0, 2);
    EXPECT_LT(Record().eye.y, 1000);
    EXPECT_NEAR(after.x, before.x, 0.5);
    EXPECT_NEAR(after.z, before.z, 0.5);
}

// Each full 40 pixels outside the viewport count as one step, with the distance capped at 80. At x
// = 450 that is 50 / 40, cut to 1 and worth 10 inches; at 600 the 200 pixels become 80, two steps
// and 20 inches. When the steps come to 0 the result is false and the plan stays.
TEST_F(ViewFixture, ScrollKeysPanOnlyFromFortyPixelsOutside)
{
    struct Case
    {
        int point[2];
        bool moves;
        float dx; // world x per step in the plan (2 x 1000 / 200 per pixel)
    };
    const Case cases[] = {
        {{200, 100}, false, 0},   // inside
        {{430, 100}, false, 0},   // 30 outside: truncated to 0
        {{450, 100}, true, 10},   // 1 pixel-equivalent
        {{600, 100}, true, 20},   // capped at 80: 2
        {{-50, 100}, true, -10},
    };
    for (const Case& c : cases) {
        Plan({1500, 0, 1500}, 1000);
        EXPECT_EQ(m_view->ApplyScrollKeys(c.point, 1), c.moves) << c.point[0];
        EXPECT_NEAR(Record().target.x, 1500 + c.dx, 1e-3) << c.point[0];
    }
    Plan({1500, 0, 1500}, 1000);
    const int below[2] = {200, 250};
    // The point is 50 pixels below the viewport, one step. The second argument multiplies it after
    // the truncation: 1 x 8 x 10 inches makes 80.
    EXPECT_TRUE(m_view->ApplyScrollKeys(below, 8));
    EXPECT_NEAR(Record().target.z, 1500 - 80, 1e-3); // screen down is towards smaller z
}

// The orbit turns the eye round a fixed target at a constant distance of 500, starting level. A
// drag of 2000 pixels is far more than the range allows, so the pitch ends at a limit.
// minOrbitPitch is in radians and positive downwards: -1.553343 is -89 degrees, with the eye below
// the target.
TEST_F(ViewFixture, OrbitKeepsThePitchWithinItsLimits)
{
    struct Case
    {
        float minPitch;
        int dy;
        float low, high;
    };
    const Case cases[] = {
        {0, -2000, 0, 0.01f},                // cannot look above the horizon
        {0, 2000, 88.99f, 89.01f},          // never past 89 down
        {-1.553343f, -2000, -89.01f, -88.99f}, // the edit-view tool's lower limit
    };
    for (const Case& c : cases) {
        m_view->minOrbitPitch = c.minPitch;
        g_groundHeight = -100000; // no ground in the way
        Perspective({1500, 300, 1000}, {1500, 300, 1500});
        int start[2] = {200, 100};
        int cursor[2] = {200, 100 + c.dy};
        m_view->OrbitDrag(cursor, start, Record().eye);
        const float pitch = PitchDegrees(Record().eye, Record().target);
        EXPECT_GE(pitch, c.low) << c.dy;
        EXPECT_LE(pitch, c.high) << c.dy;
        EXPECT_NEAR(Length(Record().target - Record().eye), 500, 0.1);
        EXPECT_EQ(Record().target.x, 1500);
    }
}

TEST_F(ViewFixture, OrbitDoesNothingInThePlan)
{
    Plan({1500, 0, 1500}, 1000);
    int start[2] = {0, 0}, cursor[2] = {100, 100};
    m_view->OrbitDrag(cursor, start, Record().eye);
    EXPECT_EQ(Record().eye, (Vec3{1500, 1000, 1500}));
}

// The limits work on the vectors passed in and look at currentView to choose the plan or
// perspective set, so no UpdateCamera is needed here. The target is pulled from 9500 to 6000 and
// the eye moves by the same -3500, which keeps the line of sight.
TEST_F(ViewFixture, AreaAndGroundLimits)
{
    // 25 x 25 drawing units at 120: a 3000 inch square area.
    Vec3 eye{9000, 100, 0}, target{9500, 100, 0};
    m_view->currentView = 2;
    m_view->ClampToDesignArea(eye, target);
    EXPECT_FLOAT_EQ(target.x, 6000);
    EXPECT_FLOAT_EQ(eye.x, 5500);

    eye = {0, 20000, 0};
    target = {0, 0, 0};
    m_view->ClampToDesignArea(eye, target);
    // The distance from the target is cut from 20000 to 9600.
    EXPECT_NEAR(eye.y, 9600, 0.01);

    m_view->currentView = 0;
    eye = {0, 40000, 0};
    target = {0, 3, 0};
    m_view->ClampToDesignArea(eye, target);
    EXPECT_EQ(eye.y, 26400);
    EXPECT_EQ(target.y, 0);

    m_view->currentView = 2;
    g_groundHeight = 50;
    eye = {100, 20, 100};
    target = {100, 20, 600};
    m_view->KeepAboveGround(eye, target);
    // The eye is lifted to 12 above the ground at 50, and the target rises too, so a level camera
    // stays level.
    EXPECT_FLOAT_EQ(eye.y, 62);
    EXPECT_NEAR(target.y, 62, 1e-3);

    // A camera looking up is levelled.
    g_groundHeight = 0;
    // At 100 this eye already clears the ground, so the levelling does not depend on a lift. The
    // offset (0, 300, 400) is 500 long, and that length is kept although the height difference
    // goes.
    eye = {100, 100, 100};
    target = {100, 400, 500};
    m_view->KeepAboveGround(eye, target);
    EXPECT_NEAR(target.y, 100, 1e-3);
    EXPECT_NEAR(Length(target - eye), 500, 0.01);
}

TEST_F(ViewFixture, TheDesignAreaHoldsTheTargetOnEverySideAndTheHeightsTheirLimits)
{
    // A 3000 inch square area: the target stays within -3000..6000 in x and z, the eye moving
    // with it; plan eyes between 12 and 26400 over a target on the ground, perspective eyes at
    // most 9600 from the target and 36000 high.
    struct Case
    {
        int view;
        Vec3 eye, target, wantEye, wantTarget;
    };
    // In the second row the target is 1000 too far out at -4000, so both points move by +1000. In
    // the fifth the distance of 8000 is within 9600, so only the height limit acts and the target
    // stays. In the sixth the plan target drops to 0 and the eye rises from 5 to 12.
    const Case cases[] = {
        {2, {6500, 100, 0}, {7000, 100, 0}, {5500, 100, 0}, {6000, 100, 0}},
        {2, {-3500, 100, 10}, {-4000, 100, 10}, {-2500, 100, 10}, {-3000, 100, 10}},
        {2, {10, 100, 7000}, {10, 100, 7500}, {10, 100, 5500}, {10, 100, 6000}},
        {2, {10, 100, -3100}, {10, 100, -3200}, {10, 100, -2900}, {10, 100, -3000}},
        {2, {0, 38000, 0}, {0, 30000, 0}, {0, 36000, 0}, {0, 30000, 0}},
        {0, {100, 5, 100}, {100, 7, 100}, {100, 12, 100}, {100, 0, 100}},
        {0, {100, 30000, 100}, {100, 0, 100}, {100, 26400, 100}, {100, 0, 100}},
    };
    for (const Case& c : cases) {
        m_view->currentView = c.view;
        Vec3 eye = c.eye, target = c.target;
        m_view->ClampToDesignArea(eye, target);
        EXPECT_NEAR(Length(eye - c.wantEye), 0, 1e-3) << c.target.x << "," << c.target.y << "," << c.target.z;
        EXPECT_NEAR(Length(target - c.wantTarget), 0, 1e-3) << c.target.x << "," << c.target.y << "," << c.target.z;
    }
}

// The pitch, about 11.3 degrees, survives a rise of 100, so the target must move along with the
// eye. Further up the eye stops at 3600; on the way down it stops 12 above the ground, at 52 over
// a ground of 40.
TEST_F(ViewFixture, ChangeHeightKeepsThePitchAndTheLimits)
{
    Perspective({1500, 100, 1000}, {1500, 0, 1500});
    const float pitch = PitchDegrees(Record().eye, Record().target);
    m_view->ChangeHeight(100);
    EXPECT_NEAR(Record().eye.y, 200, 1e-3);
    EXPECT_NEAR(PitchDegrees(Record().eye, Record().target), pitch, 0.01);
    m_view->ChangeHeight(10000);
    EXPECT_NEAR(Record().eye.y, 3600, 1e-3);
    g_groundHeight = 40;
    m_view->ChangeHeight(-10000);
    EXPECT_NEAR(Record().eye.y, 52, 1e-3);
}

TEST_F(ViewFixture, ZoomExtentsFitsEveryViewAndKeepsTheCurrent)
{
    // -2 is no index into the cameras, so ZoomExtents has to settle on a real view. It picks the
    // perspective and sends no notification with code 1.
    m_view->currentView = -2;
    m_view->ZoomExtents(true);
    EXPECT_EQ(m_view->currentView, 2);
    EXPECT_EQ(g_notified, 0);
    // The plan is centred over the box and high enough to show it.
    EXPECT_NEAR(m_view->cameras[0].target.x, 1500, 1e-3);
    EXPECT_NEAR(m_view->cameras[0].target.z, 1500, 1e-3);
    // The box is 3000 deep and a plan shows twice its eye height, so 1500 is the least that fits.
    // The width needs only 750, as the viewport is twice as wide as high.
    EXPECT_GE(m_view->cameras[0].eye.y, 1500);
    EXPECT_NEAR(m_view->cameras[2].target.x, 1500, 1e-3);
    EXPECT_LE(Length(m_view->cameras[2].eye - m_view->cameras[2].target), 9600.01f);

    m_view->currentView = 0;
    m_view->ZoomExtents(true);
    EXPECT_EQ(m_view->currentView, 0);
}

// The cursor goes 10 pixels right and 10 up, 100 inches each way. The design follows it, so the
// camera goes the other way and both target coordinates fall by 100. Eye and target are copied
// first because the drag is measured from the pose at its start.
TEST_F(ViewFixture, PanDragFollowsTheCursorAndWrapsNothingOffScreen)
{
    Plan({1500, 0, 1500}, 1000);
    const Vec3 eye = Record().eye, target = Record().target;
    int start[2] = {100, 100};
    int cursor[2] = {110, 90}; // right and up: the design moves with the cursor
    m_view->PanDrag(cursor, start, eye, target);
    EXPECT_NEAR(Record().target.x, 1500 - 100, 1e-2);
    EXPECT_NEAR(Record().target.z, 1500 - 100, 1e-2);
}

TEST_F(ViewFixture, PickPointClampsOnlyWithAPickMode)
{
    Plan({1500, 0, 1500}, 1000);
    const int centre[2] = {200, 100};
    Vec3 p{};
    m_view->PickPoint(centre, p, nullptr, 0, 2);
    EXPECT_NEAR(p.x, 1500, 0.01);
    EXPECT_NEAR(p.z, 1500, 0.01);
    EXPECT_EQ(p.y, 0);

    g_objectHit = true;
    // With a pick mode the hit is held inside limits: x comes down from 50000 to 45000 and z up
    // from -20000 to -9000, while the height of 30 passes unchanged.
    g_objectPoint = {50000, 30, -20000};
    m_view->PickPoint(centre, p, nullptr, 0x80000, 2);
    EXPECT_EQ(p, (Vec3{45000, 30, -9000}));

    // Looking above the horizon: the point lies on the area's edge, at height 0.
    g_objectHit = false;
    // This line of sight climbs 300 for every 1000 in z, so it meets no ground ahead. The result
    // is taken where its heading leaves the area, at z = 3000 with x still 1500.
    Perspective({1500, 100, 1500}, {1500, 400, 2500});
    m_view->PickPoint(centre, p, nullptr, 0, 2);
    EXPECT_EQ(p.y, 0);
    EXPECT_NEAR(p.z, 3000, 0.5);
    EXPECT_NEAR(p.x, 1500, 0.5);
}

// The first call, with true, sets up the plane and the start point and returns no movement; later
// calls with false measure from them, so the caller has to keep both. At 34 degrees down the plane
// is horizontal, at 10 degrees it is not. In either case the movement stays along the ground.
TEST_F(ViewFixture, DragPlaneFollowsTheCameraPitch)
{
    struct Case
    {
        Vec3 eye, target;
        bool horizontal;
    };
    const Case cases[] = {
        {{1500, 1000, 0}, {1500, 0, 1500}, true},   // about 34 degrees down
        {{1500, 100, 0}, {1500, 90, 1500}, false},  // nearly level
        {{1500, 300, 0}, {1500, 35, 1500}, false},  // 10 degrees down
    };
    for (const Case& c : cases) {
        Perspective(c.eye, c.target);
        const int first[2] = {200, 100};
        const Vec3 grabbed{1500, 0, 1500};
        Vec3 start{}, current{};
        Plane plane{};
        const Vec3 none = m_view->ProjectDragPoint(first, grabbed, start, current, plane, true);
        EXPECT_EQ(none, (Vec3{0, 0, 0}));
        EXPECT_EQ(plane.normal.y == 1, c.horizontal);
        const int later[2] = {200, 60}; // cursor up: away from the camera
        const Vec3 moved = m_view->ProjectDragPoint(later, grabbed, start, current, plane, false);
        EXPECT_NEAR(moved.y, 0, 1e-2 * Length(moved) + 1e-3) << moved.x << " " << moved.y << " " << moved.z;
        EXPECT_GT(moved.z, 0);
    }
}

// A normal drag starts with true, which sets start and plane and returns 0; 50 pixels up then
// gives a positive height. A start whose x is 9999999 counts as not yet taken: even with false the
// first hit replaces it and the height is 0.
TEST_F(ViewFixture, HeightDragTakesAPresetStartFromTheFirstHit)
{
    Perspective({1500, 100, 0}, {1500, 100, 1500});
    Plane plane{};
    Vec3 start{};
    const int first[2] = {200, 100};
    EXPECT_EQ(m_view->ProjectHeightDrag(first, {1500, 100, 1000}, start, plane, true), 0);
    const int up[2] = {200, 50};
    EXPECT_GT(m_view->ProjectHeightDrag(up, {1500, 100, 1000}, start, plane, false), 0);

    Vec3 preset{9999999, 0, 0};
    EXPECT_EQ(m_view->ProjectHeightDrag(up, {1500, 100, 1000}, preset, plane, false), 0);
    EXPECT_NE(preset.x, 9999999);
}

// The plan at 500 shows x from 500 to 2500 and z from 1000 to 2000, so x = 9000 is out of sight
// and the middle of the view is returned instead. A margin of 2000 asks for at least 2000 and at
// most 3000 - 2000 = 1000, which cannot both hold.
TEST_F(ViewFixture, KeepPointInViewFallsBackInsideTheArea)
{
    Plan({1500, 0, 1500}, 500);
    const Vec3 visible{1500, 0, 1500};
    EXPECT_EQ(m_view->KeepPointInView(visible, 10), visible);
    const Vec3 outside{9000, 0, 1500};
    const Vec3 g = m_view->KeepPointInView(outside, 10);
    EXPECT_NEAR(g.x, 1500, 0.01);
    EXPECT_NEAR(g.z, 1500, 0.01);
    const Vec3 wide = m_view->KeepPointInView(outside, 2000); // the upper bound wins
    EXPECT_EQ(wide.x, 1000);
    EXPECT_EQ(wide.z, 1000);
}

// Names are compared without regard to case for marking, yet the new spelling is still stored. A
// shift of 0.1 in an eye is enough to mark the design again.
TEST_F(ViewFixture, SavedViewsMarkTheDesignOnlyWhenTheyChange)
{
    std::vector<SavedView> list = {{2, {1, 2, 3}, {4, 5, 6}, L"Gate"}};
    m_view->SetSavedViews(list);
    EXPECT_EQ(g_modified, 1);
    list[0].name = L"GATE";
    m_view->SetSavedViews(list);
    EXPECT_EQ(g_modified, 1); // case only
    EXPECT_EQ(m_view->savedViews[0].name, L"GATE");
    list[0].eye.x += 0.1f;
    m_view->SetSavedViews(list);
    EXPECT_EQ(g_modified, 2);
}

TEST_F(ViewFixture, ViewSettingsRoundTripThroughTheDesign)
{
    m_view->cameras[0].eye = {1.5f, 2, -3};
    m_view->cameras[2].eye = {10, 60, 20};
    m_view->cameras[2].target = {300, 0, 400};
    m_view->currentView = 2;
    // Assigning the list directly leaves SetSavedViews, and with it the marking, out of the test.
    m_view->savedViews = {{0, {1, 2, 3}, {4, 5, 6}, L"Corner"}};
    PersistStream out;
    m_view->SaveViewSettings(out);

    // The reader gets a plain host in place of ViewDesign and starts in view 0, so the 2 expected
    // below has to come from the stream.
    FakeRenderHost none;
    ScopedHost<RenderHost> noDesign(none);
    View read;
    read.SetViewport(&m_viewport);
    read.currentView = 0;
    PersistStream in(out.Text());
    read.LoadViewSettings(in);
    EXPECT_EQ(read.currentView, 2);
    EXPECT_EQ(read.cameras[2].eye, (Vec3{10, 60, 20}));
    EXPECT_EQ(read.cameras[0].eye, (Vec3{1.5f, 2, -3}));
    // No plan target was set before saving; after loading it lies under the eye at height 0.
    EXPECT_EQ(read.cameras[0].target, (Vec3{1.5f, 0, -3}));
    ASSERT_EQ(read.savedViews.size(), 1u);
    EXPECT_EQ(read.savedViews[0].name, L"Corner");
}

// A design whose print scale or drawing size is no number still gives the plan camera and the
// fallback point a place inside the terrain's area.
TEST_F(ViewFixture, NonFinitePrintScaleLeavesTheCamerasSane)
{
    struct Case
    {
        const char* what;
        float world, paper, width;
    } cases[] = {
        {"NaN world", NAN, 1, 25},
        {"infinite world", INFINITY, 1, 25},
        {"zero paper", 120, 0, 25},
        {"NaN drawing", 120, 1, NAN},
        {"infinite over infinite", INFINITY, INFINITY, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets all three values, so nothing carries over from the case before. NaN
        // compares false with every number, which lets it slip through an ordinary range check.
        m_settings->PrintScaleWorld = c.world;
        m_settings->PrintScalePaper = c.paper;
        m_settings->DrawingSize[0] = c.width;
        m_view->ResetPlanCamera();
        EXPECT_EQ(m_view->currentView, 0);
        const ViewCamera& r = m_view->cameras[0];
        // 1500 is the middle of the 3000 inch area and also the height at which a plan shows all
        // 3000 of its depth.
        EXPECT_FLOAT_EQ(r.eye.x, 1500);
        EXPECT_FLOAT_EQ(r.eye.y, 1500);
        EXPECT_FLOAT_EQ(r.target.z, 1500);
        for (int i = 0; i < 16; ++i)
            ASSERT_TRUE(std::isfinite(m_view->viewProjection[i])) << i;
        const Vec3 g = m_view->KeepPointInView({90000, 0, NAN}, 10);
        EXPECT_TRUE(std::isfinite(g.x) && std::isfinite(g.z)) << g.x << " " << g.z;
        EXPECT_GE(g.x, 10);
        EXPECT_LE(g.x, 36000);
    }
    // Without a terrain the page set-up's default lot stands in.
    FakeRenderHost none;
    ScopedHost<RenderHost> noDesign(none);
    m_settings->PrintScaleWorld = NAN;
    m_view->ResetPlanCamera();
    EXPECT_FLOAT_EQ(m_view->cameras[0].eye.x, 1500);
    EXPECT_FLOAT_EQ(m_view->cameras[0].eye.z, 1500);
}

// A picked point is snapped with the tool's engine (every kind the settings allow, the point as
// reference and cursor): on the design's grid of 24 the ground point (1510, 0, 1490) snaps to
// the node (1512, 0, 1488). Without an engine, or with snapping off, it stays where it was picked.
TEST_F(ViewFixture, APickedPointSnapsWithTheToolsEngine)
{
    Plan({1510, 0, 1490}, 1000);
    // The context is filled after Plan, so it describes the camera the pick will use.
    RenderContext pick;
    m_view->FillPickContext(pick);
    ShapeViewState& state = ShapeViewState::Current();
    state = ShapeViewState();
    state.view = &pick;
    state.viewKind = 0;
    m_settings->GridSize = 24;
    // Only the grid may snap, so no other kind competes for the point. 1510 / 24 rounds to 63,
    // giving 1512, and 1490 / 24 to 62, giving 1488; that node is under 3 inches away, well within
    // the tolerance.
    m_settings->SnapTypes = SnapGrid;
    m_settings->SnapTolerance = 400;
    struct Case
    {
        bool engine, snapping;
        Vec3 expected;
    } cases[] = {
        {true, true, {1512, 0, 1488}},
        {false, true, {1510, 0, 1490}},
        {true, false, {1510, 0, 1490}},
    };
    const int centre[2] = {200, 100};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "engine " << c.engine << " snapping " << c.snapping);
        m_settings->SnapEnabled = c.snapping;
        // A new engine for each case keeps one snap from influencing the next.
        SnapEngine engine;
        Vec3 p{};
        m_view->PickPoint(centre, p, c.engine ? &engine : nullptr, 0, 2);
        EXPECT_NEAR(p.x, c.expected.x, 0.01);
        EXPECT_EQ(p.y, c.expected.y);
        EXPECT_NEAR(p.z, c.expected.z, 0.01);
    }
    // The shared state still points to the local pick context, which ends with this test, so it is
    // cleared first.
    state = ShapeViewState();
}
