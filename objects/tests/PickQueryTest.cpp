/*
 * Checks how a pick along a line segment is set up and decided, and how boxes and points become
 * rectangles on the screen. Init derives direction, length and bounds from the two end points and
 * clears the result; RecordHit then takes candidates one by one and keeps the nearest acceptable
 * one. TestBounds picks a box through the view and reports in the same record. No scene is needed:
 * the objects are bare and the views are computed from fixed cameras.
 */
#include "core/Box3.h"
#include "core/MathConst.h"
#include "core/PickQuery.h"
#include "core/Rect2.h"
#include "core/ScreenRect.h"
#include "objects/Object.h"
#include "render/RenderContext.h"
#include "render/tests/ForwardView.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>

namespace {
class TestObject : public Object
{
public:
    explicit TestObject(uint32_t state = 0, bool terrain = false) : m_terrain(terrain)
    {
        // Replaces the whole state instead of adding to the defaults, so the object has exactly
        // the bits a case asks for.
        m_state = state;
    }
    bool IsTerrain() const override { return m_terrain; }

private:
    bool m_terrain;
};

// Looking straight down on the plan from 100 inches up.
RenderContext PlanView()
{
    RenderContext rc = ForwardView();
    // The view runs along -Y, so Y cannot be the up direction as well; Z takes its place.
    Mat4LookAt(rc.View, {0, 100, 0}, {0, 0, 0}, {0, 0, 1});
    // The product has to be rebuilt from the new view; the copied one still belongs to the forward
    // view.
    rc.ViewProjection = rc.View;
    Mat4Multiply(rc.ViewProjection, rc.Projection);
    return rc;
}
} // namespace

// From y = 10 down to y = -10 the length is 20, the direction has unit length and the bounds span
// -10 to 10. Without a hit the distances are kNone and the item is -1.
TEST(PickQuery, InitFillsTheRecord)
{
    PickQuery q;
    PickQuery::Init(q, {0, 10, 0}, {0, -10, 0}, 0x70000);
    EXPECT_EQ(q.Dir, (Vec3{0, -1, 0}));
    EXPECT_EQ(q.Length, 20.0f);
    EXPECT_EQ(q.HitDist, kNone);
    EXPECT_EQ(q.HitItem, -1);
    EXPECT_FALSE(q.Hit);
    EXPECT_EQ(q.WaterDist, kNone);
    EXPECT_EQ(q.Bounds.minY, -10.0f);
    EXPECT_EQ(q.Bounds.maxY, 10.0f);
}

// A distance counts from 0 up to, but not including, the segment's length, here 100. Terrain and
// ground-like objects must also lie nearer than the water: at 40 before water at 50 they count, at
// 50 or 60 they do not. Other objects, and hits without an object, are found beneath the water
// too.
TEST(PickQuery, AcceptanceRule)
{
    TestObject plain, terrain(0, true), patio(Object::StateGroundLike), deck(Object::StateModelsStandOn);
    struct Case { const char* name; Object* object; float distance; float waterDist; bool accepted; };
    const Case cases[] = {
        {"distance 0", &plain, 0, kNone, true},
        {"exactly the length", &plain, 100, kNone, false},
        {"negative", &plain, -1, kNone, false},
        {"not a number", &plain, std::nanf(""), kNone, false},
        {"terrain before the water", &terrain, 40, 50, true},
        {"terrain beyond the water", &terrain, 60, 50, false},
        {"terrain exactly at the water", &terrain, 50, 50, false},
        {"ground-like object beyond the water", &patio, 60, 50, false},
        {"other object beyond the water", &plain, 60, 50, true},
        {"deck beyond the water", &deck, 60, 50, true},
        {"no object beyond the water", nullptr, 60, 50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PickQuery q;
        PickQuery::Init(q, {0, 0, 0}, {100, 0, 0}, 0x7FFF0000);
        // Set after Init, which puts kNone there.
        q.WaterDist = c.waterDist;
        EXPECT_EQ(PickQuery::RecordHit(q, c.object, {c.distance, 0, 0}, {0, 1, 0}, c.distance, 3, 4),
                  c.accepted);
        EXPECT_EQ(q.Hit, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(q.HitObject, c.object);
            EXPECT_EQ(q.HitDist, c.distance);
            EXPECT_EQ(q.HitItem, 3);
            EXPECT_EQ(q.HitSub, 4);
        }
    }
}

// A later hit must be strictly nearer to replace the one held, so among equal distances the order
// of the calls decides.
TEST(PickQuery, NearerHitsReplaceAndTiesKeepTheFirst)
{
    // Static, because a lambda without captures can reach it. It is set to 0 separately since a
    // static's initializer would run just once if the test is repeated.
    static int calls;
    calls = 0;
    TestObject first, second;
    PickQuery q;
    PickQuery::Init(q, {0, 0, 0}, {100, 0, 0}, 0x80000, nullptr, [](PickQuery&) { ++calls; });
    EXPECT_TRUE(PickQuery::RecordHit(q, &first, {30, 0, 0}, {0, 1, 0}, 30, -1, 0));
    EXPECT_FALSE(PickQuery::RecordHit(q, &second, {30, 0, 0}, {0, 1, 0}, 30, -1, 0));
    EXPECT_FALSE(PickQuery::RecordHit(q, &second, {40, 0, 0}, {0, 1, 0}, 40, -1, 0));
    EXPECT_EQ(q.HitObject, &first);
    EXPECT_TRUE(PickQuery::RecordHit(q, &second, {20, 0, 0}, {0, 1, 0}, 20, -1, 0));
    EXPECT_EQ(q.HitObject, &second);
    // The callback ran for the accepted hits at 30 and 20, not for the refused ones at 30 and 40.
    EXPECT_EQ(calls, 2);

    PickQuery empty;
    // Start and end are the same, so the length is 0 and not even distance 0 lies below it.
    PickQuery::Init(empty, {5, 5, 5}, {5, 5, 5}, 0x80000);
    EXPECT_EQ(empty.Length, 0.0f);
    EXPECT_FALSE(PickQuery::RecordHit(empty, &first, {5, 5, 5}, {0, 1, 0}, 0, -1, 0));
}

TEST(PickQuery, BoundsPickThroughThePlanView)
{
    const RenderContext view = PlanView();
    TestObject label;
    struct Case { const char* name; Box3 bounds; bool hit; };
    const Case cases[] = {
        {"under the cursor", {-5, 0, -5, 5, 1, 5}, true},
        {"beside the cursor", {20, 0, 20, 30, 1, 30}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PickQuery q;
        PickQuery::Init(q, {0, 50, 0}, {0, -50, 0}, 0x80000);
        EXPECT_EQ(PickQuery::TestBounds(q, view, c.bounds, &label), c.hit);
        if (c.hit) {
            // The point lies at y = 0, 50 below the start. The top of the box, at y = 1, would
            // have given 49.
            EXPECT_EQ(q.HitPoint, (Vec3{0, 0, 0}));
            EXPECT_EQ(q.HitDist, 50.0f);
            EXPECT_EQ(q.HitItem, -1);
        }
    }
}

// In this view a point lands 50 * x / z from the centre at 50. The box in front is widest at its
// near face: 50 / 9 is about 5.56, giving 44.44 to 55.56. A box beyond the edge is clamped, not
// dropped: both its x values become 99.
TEST(ScreenRect, BoxesAgainstTheNearPlaneAndTheClipRectangle)
{
    const RenderContext view = ForwardView();
    struct Case { const char* name; Box3 box; bool changed; Rect2 expected; };
    const Case cases[] = {
        {"wholly behind the near plane", {-1, -1, -10, 1, 1, -5}, false, {}},
        // Front corners reach x 50..75; the edge points on the near plane reach 100 (clamped to
        // 99). Projected corners behind the eye would reach down to 40.
        {"straddling the near plane", {0, 0, -5, 1, 1, 2}, true, {50, 0, 99, 50}},
        {"beyond the right edge", {50, 0, 10, 60, 1, 20}, true, {99, 45, 99, 50}},
        {"in front", {-1, -1, 9, 1, 1, 10}, true, {50 - 50 / 9.0f, 50 - 50 / 9.0f, 50 + 50 / 9.0f, 50 + 50 / 9.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rect2 r = kEmptyRect2;
        Rect2FromProjectedBox(r, c.box, view);
        if (!c.changed) {
            // A box behind the near plane must leave the rectangle bit for bit as it was, so that
            // it adds nothing to a rectangle being gathered.
            EXPECT_EQ(std::memcmp(&r, &kEmptyRect2, sizeof r), 0);
            continue;
        }
        EXPECT_NEAR(r.minX, c.expected.minX, 1e-3f);
        EXPECT_NEAR(r.minY, c.expected.minY, 1e-3f);
        EXPECT_NEAR(r.maxX, c.expected.maxX, 1e-3f);
        EXPECT_NEAR(r.maxY, c.expected.maxY, 1e-3f);
    }
}

TEST(ScreenRect, ProjectedPoints)
{
    const RenderContext view = ForwardView();
    Rect2 r = kEmptyRect2;
    const Vec3 one{0, 0, 10};
    EXPECT_EQ(Rect2AddProjectedPoints(r, kIdentityMatrix, &one, 1, sizeof(Vec3), view), 0u);
    // A point covers one pixel, from 50 to 51, so the rectangle is not empty even for a single
    // point.
    EXPECT_NEAR(r.minX, 50, 1e-4f);
    EXPECT_NEAR(r.maxX, 51, 1e-4f);
    EXPECT_NEAR(r.minY, 50, 1e-4f);
    EXPECT_NEAR(r.maxY, 51, 1e-4f);

    // Points behind the eye are ignored, read with a stride.
    struct Vertex { Vec3 p; float pad[2]; };
    // The padding makes the stride larger than a Vec3; stepping by the size of a Vec3 would read
    // padding as the second point.
    const Vertex behind[2] = {{{0, 0, -10}, {}}, {{1, 1, -20}, {}}};
    Rect2 before = r;
    EXPECT_TRUE(Rect2AddProjectedPoints(r, kIdentityMatrix, behind, 2, sizeof(Vertex), view) & 16u);
    EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);

    // The world matrix moves the points first.
    Mat4 world = kIdentityMatrix;
    // Moves the first point from z = -10 to z = 10, the place of the visible point above. The
    // second would end up at z = 0, level with the eye, so a count of 1 is passed.
    Mat4Translate(world, 0, 0, 20);
    // Emptied again, or the 50 left from the first point would satisfy the check.
    r = kEmptyRect2;
    Rect2AddProjectedPoints(r, world, behind, 1, sizeof(Vertex), view);
    EXPECT_NEAR(r.minX, 50, 1e-4f);
}
