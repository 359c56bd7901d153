// World positions, edge midpoints and the point, edge and outline picks of a shape, in a plan
// view of one pixel per inch.
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "render/RenderContext.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/ShapeViewState.h"
#include "shape/SubObjectId.h"
#include "shape/tests/PlanView.h"
#include "shape/tests/ShapeTestUtil.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> g_seen;
void Collect(PickQuery& query)
{
    g_seen.push_back(query.HitItem);
}

class ShapePick : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view = OnePixelPlanView();
        ShapeViewState::Current() = ShapeViewState();
        ShapeViewState::Current().view = &view;
    }
    void TearDown() override { ShapeViewState::Current() = ShapeViewState(); }
    // A vertical ray through (x, z).
    PickQuery Ray(float x, float z)
    {
        PickQuery q{};
        PickQuery::Init(q, {x, 1000, z}, {x, -1000, z}, 0);
        return q;
    }
    RenderContext view{};
};

TEST_F(ShapePick, PositionsAndMidpoints)
{
    Shape shape;
    shape.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {100, 0, 0}, {100, 0, 50}}, {0, 0, 0}, false);
    Mat4 move = kIdentityMatrix;
    Mat4Translate(move, 10, 2, 20);
    shape.transform = move;
    shape.curves[0]->points[1].outHandle = {110, 0, 0};
    Vec3 p;
    CurvePoint world;
    shape.GetSubObjectPosition(p, Id(1), &world);
    ExpectNear(p, {110, 2, 20});
    ExpectNear(world.outHandle, {120, 2, 20});
    shape.GetSubObjectPosition(p, int32_t(uint32_t(Id(1)) | SubObjectId::kOutHandle));
    ExpectNear(p, {120, 2, 20});
    world.id = 77;
    shape.GetSubObjectPosition(p, Id(1, 0, 2), &world); // another slot
    ExpectNear(p, {0, 0, 0});
    EXPECT_EQ(world.id, 77);

    EXPECT_TRUE(shape.EdgeMidpoint(Id(2), Id(1), p)); // either order
    ExpectNear(p, {110, 2, 45});
    EXPECT_FALSE(shape.EdgeMidpoint(Id(0), Id(2), p)); // not neighbours on an open curve
    ExpectNear(p, {0, 0, 0});
}

TEST_F(ShapePick, PointPickPrefersTheLaterOfCoincidentPoints)
{
    Shape shape;
    shape.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {50, 0, 0}, {50, 0, 0}, {50, 0, 60}},
                        {0, 0, 0, 0}, false);
    PickQuery q = Ray(52, 1);
    shape.PickPoint(q, nullptr);
    ASSERT_TRUE(q.Hit);
    EXPECT_EQ(q.HitItem, Id(2));
    EXPECT_FLOAT_EQ(q.HitDist, 1000);

    // 20 pixels away is beyond the 17.5 pixel tolerance.
    q = Ray(70, 0);
    shape.PickPoint(q, nullptr);
    EXPECT_FALSE(q.Hit);
}

TEST_F(ShapePick, HandlesOnTheirPointStayPickableBesideIt)
{
    Shape shape;
    shape.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}}, {3, 3, 3}, false);
    shape.ToggleSelected(Id(1), true);
    Vec3 rayPoint, position;
    float d = 0;
    const PickQuery left = Ray(49.7f, 0);
    EXPECT_EQ(shape.PickPointCandidate(left, rayPoint, position, d),
              int32_t(uint32_t(Id(1)) | SubObjectId::kInHandle));
    const PickQuery right = Ray(50.3f, 0);
    EXPECT_EQ(shape.PickPointCandidate(right, rayPoint, position, d),
              int32_t(uint32_t(Id(1)) | SubObjectId::kOutHandle));
    // Without the handle flag (fillet and rotate tools) only the point answers.
    ShapeViewState::Current().handles = false;
    EXPECT_EQ(shape.PickPointCandidate(left, rayPoint, position, d), Id(1));
}

TEST_F(ShapePick, EdgePickNamesTheEdgesStartPoint)
{
    Shape shape;
    shape.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, {0, 0, 0}, false);
    shape.Rebuild(0, 0.0f);
    // A collecting callback sees both ends; the nearest hit ends with the start point.
    g_seen.clear();
    PickQuery q = Ray(50, 3);
    q.OnHit = Collect;
    shape.PickEdge(q, nullptr);
    ASSERT_TRUE(q.Hit);
    EXPECT_EQ(q.HitItem, Id(0));
    EXPECT_EQ(g_seen, (std::vector<int>{Id(1), Id(0)}));
    // Near the last point of an open curve the pick still names the last edge.
    g_seen.clear();
    q = Ray(101, 102);
    q.OnHit = Collect;
    shape.PickEdge(q, nullptr);
    EXPECT_EQ(g_seen, (std::vector<int>{Id(2), Id(1)}));
    // The outline pick names the sampled vertex instead.
    q = Ray(100, 60);
    shape.PickOutline(q, nullptr);
    ASSERT_TRUE(q.Hit);
    EXPECT_GE(q.HitItem, 0);
    EXPECT_EQ(SubObjectId::Slot(q.HitItem), 0);
    // Beyond the 14 pixel edge tolerance nothing is hit.
    q = Ray(50, 20);
    shape.PickEdge(q, nullptr);
    EXPECT_FALSE(q.Hit);
}

} // namespace
