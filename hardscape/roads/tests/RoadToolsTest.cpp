// The road, sidewalk and curb drawing tools: what they make from the drawn points.
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "hardscape/roads/Curb.h"
#include "hardscape/roads/Road.h"
#include "hardscape/roads/RoadTools.h"
#include "hardscape/roads/tests/RoadDataFixture.h"
#include "shape/Curve.h"
#include "tools/tests/FakeToolHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Drives the drawing tools without a window: each test fills a tool's points and pointValues by
// hand, as clicks would, then calls its create or finish method directly. The host installed by
// the fixture hands out plain roads, curbs and sidewalks, and the test takes ownership of what
// comes back. Road outlines are judged by the flag kept on each point, curbs and sidewalks by the
// default values they carry.
class RoadTools : public RoadDataFixture
{
protected:
    struct Maker : FakeToolHost
    {
        // Counts every request, even one for a class that gets null, so zero means the host was
        // never asked.
        int made = 0;
        Object* CreateObject(int classId) override
        {
            ++made;
            if (classId == Road::kClassId)
                return new Road();
            if (classId == Curb::kClassId)
                return new Curb();
            if (classId == Sidewalk::kClassId)
                return new Sidewalk();
            return nullptr;
        }
    };

    // Reads only the first curve, so the object must already have a shape with one.
    static std::vector<float> Flags(Object& object)
    {
        std::vector<float> out;
        for (const CurvePoint& p : object.GetShape()->curves[0]->points)
            out.push_back(p.data[0]);
        return out;
    }

    Maker maker;
    // Declared after maker so that it is destroyed first, while the host it installed still
    // exists.
    ScopedHost<ToolHost> guard{maker};
};

} // namespace

TEST_F(RoadTools, RoadFromThreeCentreClicks)
{
    AddRoadTool tool;
    EXPECT_EQ(tool.GetRoadWidth(), 336.0f);
    tool.points = {{0, 0, 0}, {600, 0, 0}, {1200, 0, 300}};
    tool.pointValues = {1, 1, 1};
    std::unique_ptr<Road> road(static_cast<Road*>(tool.CreateRoad(false)));
    ASSERT_TRUE(road);
    ASSERT_EQ(road->GetShape()->curves.size(), 1u);
    EXPECT_TRUE(road->GetShape()->curves[0]->closed);
    // Three centre points give six outline points: 0 to 2 along one side, 3 to 5 back along the
    // other. A point's flag belongs to the edge that starts there, so the zeros at 2 and 5 mark
    // the edges 2-3 and 5-0 across the road.
    EXPECT_EQ(Flags(*road), (std::vector<float>{1, 1, 0, 1, 1, 0}));
    // The ends across the road are the road's width long.
    const auto& p = road->GetShape()->curves[0]->points;
    EXPECT_NEAR(std::hypot(p[0].position.x - p[5].position.x, p[0].position.z - p[5].position.z), 336.0f, 0.05f);
    road->Rebuild();
    EXPECT_EQ(road->Sidewalks().size(), 2u);
}

TEST_F(RoadTools, ClosingMakesARingRoad)
{
    AddRoadTool tool;
    tool.points = {{0, 0, 0}, {1000, 0, 0}, {1000, 0, 1000}};
    tool.pointValues = {1, 1, 1};
    std::unique_ptr<Road> road(static_cast<Road*>(tool.CreateRoad(true)));
    ASSERT_TRUE(road);
    // The centre line runs back to its first point: four centre points, eight outline points,
    // both unflagged ends across the road at the first point.
    EXPECT_EQ(Flags(*road), (std::vector<float>{1, 1, 1, 0, 1, 1, 1, 0}));
    const auto& p = road->GetShape()->curves[0]->points;
    // The midpoint of an end edge lies on the centre line, so both ends must average to x = 0, the
    // first click.
    EXPECT_NEAR((p[3].position.x + p[4].position.x) / 2, 0.0f, 1e-2f);
    EXPECT_NEAR((p[7].position.x + p[0].position.x) / 2, 0.0f, 1e-2f);
}

TEST_F(RoadTools, OnePointMakesNothing)
{
    AddRoadTool road;
    road.points = {{0, 0, 0}};
    road.pointValues = {1};
    road.FinishOutline(false);
    AddSidewalkTool sidewalk;
    sidewalk.points = {{0, 0, 0}};
    sidewalk.pointValues = {1};
    sidewalk.FinishOutline(false);
    EXPECT_EQ(maker.made, 0);
    // Two clicks on one spot: no distinct centre line, no road.
    AddRoadTool same;
    // The points differ by only 0.02 in x, so two entries in the list still count as one place.
    same.points = {{5, 0, 5}, {5.02f, 0, 5}};
    same.pointValues = {1, 1};
    EXPECT_EQ(same.CreateRoad(false), nullptr);
}

TEST_F(RoadTools, CurbAndSidewalkFromTheirDefaults)
{
    AddCurbTool curbTool;
    curbTool.points = {{0, 0, 0}, {240, 0, 0}};
    curbTool.pointValues = {1, 1};
    std::unique_ptr<Curb> curb(static_cast<Curb*>(curbTool.CreateObject(false)));
    ASSERT_TRUE(curb);
    EXPECT_EQ(curb->CurbType, 2);
    EXPECT_EQ(curb->CurbWidth, 12.0f);
    // The curb's strip is as wide as its curb, 12 for both, unlike the sidewalk below with 24 and
    // 12.
    EXPECT_EQ(curb->Width, 12.0f);
    EXPECT_EQ(curb->JointType, 1);

    AddSidewalkTool walkTool;
    walkTool.points = {{0, 0, 0}, {240, 0, 0}, {240, 0, 240}};
    walkTool.pointValues = {1, 1, 1};
    std::unique_ptr<Sidewalk> walk(static_cast<Sidewalk*>(walkTool.CreateObject(false)));
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->Width, 24.0f);
    EXPECT_EQ(walk->Height, 6.0f);
    EXPECT_EQ(walk->SlabLength, 120.0f);
    EXPECT_EQ(walk->JointType, 2);
    EXPECT_EQ(walk->CurbType, 3);
    EXPECT_EQ(walk->CurbWidth, 12.0f);
    EXPECT_FALSE(walk->SwitchSides);
    EXPECT_EQ(walk->JointLineStyle.Format(), L"1,0.1000,1,C4278190080");
    // The three clicks stay three points: a sidewalk keeps the drawn line, where a road doubles it
    // into two sides.
    EXPECT_EQ(walk->Outline().CountPoints(), 3);
}
