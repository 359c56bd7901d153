// Roads: their outline from a centre line, the sidewalk flags and the children made from them,
// their design keys, bounds and material row.
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/PolylineOffset.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SuperFileMgr.h"
#include "hardscape/regions/Path.h"
#include "hardscape/roads/Road.h"
#include "hardscape/roads/Sidewalk.h"
#include "hardscape/roads/tests/RoadDataFixture.h"
#include "objects/tests/FakeDesignHost.h"
#include "objects/properties/PropList.h"
#include "shape/Curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Fixture for a road's outline and the sidewalks made from it. The helpers make a road from a
// centre line and read or write the flag in data[0] of each outline point, which says whether the
// edge from that point to the next carries a sidewalk. Sidewalks are checked after Rebuild, which
// makes them from the flags.
class RoadTest : public RoadDataFixture
{
protected:
    void SetUp() override
    {
        RoadDataFixture::SetUp();
        Road::InitDefaultProps();
    }

    // A road as the road tool makes it from centre points, 336 wide.
    static void FromCentre(Road& road, const std::vector<Vec3>& centre)
    {
        // The outline gets two points for each centre point, one side on the way out and the other
        // on the way back, so three centre points give six. The types and widths are lists with
        // one entry per centre point.
        std::vector<Vec3> outline;
        std::vector<int32_t> types;
        BuildCenterLineOutline(centre, std::vector<int32_t>(centre.size(), 0), outline, types,
                               std::vector<float>(centre.size(), 336.0f));
        road.CreateFromPoints(outline, std::vector<int>(types.begin(), types.end()));
    }

    // Reads the flags in outline order, so index i stands for the edge that leaves point i; for
    // the last point that is the edge back to point 0.
    static std::vector<float> Flags(const Road& road)
    {
        std::vector<float> out;
        for (const CurvePoint& p : road.GetShape()->curves[0]->points)
            out.push_back(p.data[0]);
        return out;
    }

    // Writes straight into the outline's points, so the road is told of the change with
    // MarkChanged before the caller rebuilds it. The loop ends at the shorter of the two lists:
    // spare flags are ignored and points without a flag keep theirs.
    static void SetFlags(Road& road, const std::vector<float>& flags)
    {
        auto& points = road.GetShape()->curves[0]->points;
        for (size_t i = 0; i < points.size() && i < flags.size(); ++i)
            points[i].data[0] = flags[i];
        road.MarkChanged(1);
    }

    // The points of a child's own outline. An open child includes the end point of its last edge,
    // so it has one point more than it has edges.
    static std::vector<Vec3> ChildPoints(const Sidewalk& child)
    {
        std::vector<Vec3> out;
        for (const CurvePoint& p : child.Outline().curves[0]->points)
            out.push_back(p.position);
        return out;
    }
};

// Allows a hundredth of a unit on each axis, as the outline is computed from the centre line.
void ExpectNear(const Vec3& a, const Vec3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-2f);
    EXPECT_NEAR(a.y, b.y, 1e-2f);
    EXPECT_NEAR(a.z, b.z, 1e-2f);
}

} // namespace

TEST_F(RoadTest, NewRoadHasSidewalksAlongItsSides)
{
    Road road;
    FromCentre(road, {{0, 0, 0}, {500, 0, 0}, {1000, 0, 200}});
    ASSERT_EQ(road.GetShape()->curves.size(), 1u);
    EXPECT_EQ(road.GetShape()->curves[0]->points.size(), 6u);
    // Points 2 and 5 are off because the edges leaving them are the caps, from 2 over to 3 and
    // from 5 back to 0, where a road meets what comes next and has no sidewalk.
    EXPECT_EQ(Flags(road), (std::vector<float>{1, 1, 0, 1, 1, 0}));
    road.Rebuild();
    ASSERT_EQ(road.Sidewalks().size(), 2u);
    // Copied after Rebuild, so the children are compared with the outline they were made from.
    const std::vector<Vec3> outline = [&] {
        std::vector<Vec3> out;
        for (const CurvePoint& p : road.GetShape()->curves[0]->points)
            out.push_back(p.position);
        return out;
    }();
    // Cap to cap: one child runs over points 0, 1, 2, the other over 3, 4, 5.
    for (size_t c = 0; c < 2; ++c) {
        const Sidewalk& child = *road.Sidewalks()[c];
        EXPECT_FALSE(child.OutlineClosed());
        const std::vector<Vec3> points = ChildPoints(child);
        ASSERT_EQ(points.size(), 3u);
        // Child 0 starts at outline point 0 and child 1 at point 3, so point i of child c is
        // outline point 3c + i.
        for (size_t i = 0; i < 3; ++i)
            ExpectNear(points[i], outline[3 * c + i]);
        for (const CurvePoint& p : child.Outline().curves[0]->points)
            EXPECT_EQ(p.type, CurvePoint::BezierCorner);
        EXPECT_EQ(child.Width, 24.0f);
        EXPECT_EQ(child.CurbType, 3);
        EXPECT_EQ(child.GroundRef, 0.0f);
    }
}

TEST_F(RoadTest, RunsOfFlaggedEdges)
{
    struct Case
    {
        const char* name;
        // One flag for each of the eight outline points that four centre points give. Edges 3 and
        // 7 are the caps.
        std::vector<float> flags;
        std::vector<size_t> sizes; // points of each child, in order
        std::vector<bool> closed;
        std::vector<size_t> firsts; // outline index each child starts at
    };
    // An open run of n edges has n + 1 points, a closed one has n. With only edge 2 off, the run
    // starts behind the gap at point 3, goes round past point 7 to 0 and ends at 2: seven edges,
    // eight points, open. With edges 1, 3 and 7 off, the runs are points 0 to 1, 2 to 3 and 4 to
    // 7.
    const std::vector<Case> cases = {
        {"every edge", {1, 1, 1, 1, 1, 1, 1, 1}, {8}, {true}, {0}},
        {"one edge off", {1, 1, 0, 1, 1, 1, 1, 1}, {8}, {false}, {3}},
        {"a new road", {1, 1, 1, 0, 1, 1, 1, 0}, {4, 4}, {false, false}, {0, 4}},
        {"a middle edge off splits a side", {1, 0, 1, 0, 1, 1, 1, 0}, {2, 2, 4}, {false, false, false}, {0, 2, 4}},
        {"none", {0, 0, 0, 0, 0, 0, 0, 0}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Road road;
        FromCentre(road, {{0, 0, 0}, {400, 0, 0}, {800, 0, 0}, {1200, 0, 0}});
        SetFlags(road, c.flags);
        road.Rebuild();
        // Stops on a wrong count before the children are indexed. For the case without flags the
        // count itself is the whole check.
        ASSERT_EQ(road.Sidewalks().size(), c.sizes.size());
        std::vector<Vec3> outline;
        for (const CurvePoint& p : road.GetShape()->curves[0]->points)
            outline.push_back(p.position);
        for (size_t k = 0; k < c.sizes.size(); ++k) {
            const Sidewalk& child = *road.Sidewalks()[k];
            const std::vector<Vec3> points = ChildPoints(child);
            EXPECT_EQ(points.size(), c.sizes[k]);
            EXPECT_EQ(child.OutlineClosed(), c.closed[k]);
            // The size check above does not stop the test, so front is called only when there is a
            // point.
            if (!points.empty())
                ExpectNear(points.front(), outline[c.firsts[k]]);
        }
    }
    Road off;
    FromCentre(off, {{0, 0, 0}, {400, 0, 0}});
    // The road's switch wins over the flags: with AddSidewalk off no child is made.
    off.AddSidewalk = false;
    off.Rebuild();
    EXPECT_TRUE(off.Sidewalks().empty());
}

TEST_F(RoadTest, TakingOverAnOutline)
{
    Path path;
    // The path's flags are set to 0 so that the road's all-ones result can only come from the road
    // itself: a shape taken from another class gets a sidewalk on every edge.
    path.InitFromOutline({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, {0, 0, 0, 0}, nullptr);
    for (CurvePoint& p : path.GetShape()->curves[0]->points)
        p.data[0] = 0.0f;
    Road fromPath;
    fromPath.InitFromShape(*path.GetShape(), Path::kClassId, nullptr);
    EXPECT_EQ(Flags(fromPath), (std::vector<float>{1, 1, 1, 1}));

    Road source;
    FromCentre(source, {{0, 0, 0}, {400, 0, 0}, {800, 0, 0}});
    // A shape taken from another road keeps its flags, including the zeros on the caps.
    Road copy;
    copy.InitFromShape(*source.GetShape(), Road::kClassId, nullptr);
    EXPECT_EQ(Flags(copy), Flags(source));

    // Under 3 outline points every point is on.
    Road small;
    small.CreateFromPoints({{0, 0, 0}, {100, 0, 0}}, {0, 0});
    EXPECT_EQ(Flags(small), (std::vector<float>{1, 1}));
}

TEST_F(RoadTest, RecordKeysAndDefaults)
{
    Road road;
    FromCentre(road, {{0, 0, 0}, {500, 0, 0}});
    road.TopologyHeight = 0.0f;
    PersistStream out;
    road.Save(out);
    // The line break in front lets the first key match like any other, and dropping the carriage
    // returns lets whole lines be searched for. Searching from break to break keeps a value such
    // as 12 from matching 120.
    std::wstring text = L"\n" + out.Text();
    text.erase(std::remove(text.begin(), text.end(), L'\r'), text.end());
    const std::vector<std::wstring> keys = {L"\nAddSidewalk=1\n",   L"\nJointLineStyle=1,0.1000,1,C4278190080\n",
                                            L"\nSidewalkWidth=24\n", L"\nSidewalkHeight=6\n",
                                            L"\nSlabLength=120\n",   L"\nJointType=2\n",
                                            L"\nCurbType=3\n",       L"\nCurbWidth=12\n",
                                            L"\nVersion=305\n"};
    // Each key must be found behind the one before it, so the loop checks the order of the keys as
    // well as their values.
    size_t last = 0;
    for (const std::wstring& key : keys) {
        const size_t at = text.find(key);
        ASSERT_NE(at, std::wstring::npos) << std::string(key.begin(), key.end());
        EXPECT_GT(at, last);
        last = at;
    }
    // Children are the road's own: none of a sidewalk's keys is written.
    EXPECT_EQ(text.find(L"\nSwitchSides="), std::wstring::npos);
    EXPECT_EQ(text.find(L"\nStripWidth="), std::wstring::npos);
    // The two materials come before the road's own keys. If a name were not found at all, find
    // would give npos, the largest value, and the comparison would fail too.
    EXPECT_LT(text.find(L"Paver132"), text.find(L"\nAddSidewalk="));
    EXPECT_LT(text.find(L"Curb1"), text.find(L"\nAddSidewalk="));

    PersistStream in(out.Text());
    Road back;
    back.Load(in);
    EXPECT_TRUE(back.AddSidewalk);
    EXPECT_EQ(back.SlabLength, 120.0f);
    EXPECT_EQ(back.CurbType, 3);
    EXPECT_EQ(Flags(back), Flags(road));

    // Missing keys do not take a new road's values: AddSidewalk is off and the widths are 0, where
    // a new road has 24 and 12. Only the joint line style falls back to a full text. The
    // TopologyHeight of 12 is in the record but must not be taken over, so the road leaves the
    // terrain alone.
    PersistStream bare(std::wstring(L"Version=305\nTopologyHeight=12\n"));
    Road missing;
    missing.Load(bare);
    EXPECT_FALSE(missing.AddSidewalk);
    EXPECT_EQ(missing.JointLineStyle.Format(), L"1,0.1000,1,C4278190080");
    EXPECT_EQ(missing.SidewalkWidth, 0.0f);
    EXPECT_EQ(missing.CurbWidth, 0.0f);
    EXPECT_EQ(missing.JointType, 0);
    EXPECT_EQ(missing.TopologyHeight, 0.0f);
    EXPECT_FALSE(missing.AffectsTerrain());
}

TEST_F(RoadTest, BoundsGrowWithTheSidewalks)
{
    Road road;
    road.CreateFromPoints({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, {0, 0, 0, 0});
    // The shape is rebuilt directly, so the bounds are tested without making the road's sidewalks
    // or surface.
    road.GetShape()->Rebuild(0, 0.0f);
    road.AddSidewalk = false;
    road.ComputeBounds();
    // The square runs from 0 to 100 and its bounds reach 12 further on each side, giving -12 and
    // 112, with 1 up and down.
    EXPECT_NEAR(road.bounds.minX, -12.0f, 1e-3f);
    EXPECT_NEAR(road.bounds.maxX, 112.0f, 1e-3f);
    EXPECT_NEAR(road.bounds.minY, -1.0f, 1e-3f);
    EXPECT_NEAR(road.bounds.maxY, 1.0f, 1e-3f);
    EXPECT_NEAR(road.bounds.maxZ, 112.0f, 1e-3f);
    road.AddSidewalk = true;
    road.ComputeBounds();
    // 24 + 12 + 2 more on every side, up and down too.
    EXPECT_NEAR(road.bounds.minX, -50.0f, 1e-3f);
    // The extra 38 goes on top of the margin that is there without sidewalks: 112 + 38 = 150, and
    // in height 1 + 38 = 39.
    EXPECT_NEAR(road.bounds.maxZ, 150.0f, 1e-3f);
    EXPECT_NEAR(road.bounds.minY, -39.0f, 1e-3f);
    EXPECT_NEAR(road.bounds.maxY, 39.0f, 1e-3f);
}

TEST_F(RoadTest, SurfaceRowIsThePlanArea)
{
    MaterialRowsDesignHost design;
    // Installs the row-collecting design as host until the end of the test, so it has to exist
    // before AddToMaterialList is called.
    ScopedHost<DesignHost> guard(design);
    Road road;
    road.CreateFromPoints({{0, 0, 0}, {100, 0, 0}, {100, 0, 50}, {0, 0, 50}}, {0, 0, 0, 0});
    road.AddSidewalk = false;
    road.Rebuild();
    road.AddToMaterialList();
    ASSERT_FALSE(design.rows.empty());
    EXPECT_EQ(design.rows[0].category, 7238);
    EXPECT_EQ(design.rows[0].item, 8200);
    // The plan area of the outline, 100 by 50.
    EXPECT_NEAR(design.rows[0].quantity, 5000.0f, 0.5f);
}

TEST_F(RoadTest, CurbTypeTakesTheTableWidthAndUndoRestores)
{
    Road road;
    std::wstring old;
    PropUndoData undo;
    // Taken before the change, since setting property 133 alters both CurbType and CurbWidth while
    // the old text holds only the type. The undo data is handed back below with that text.
    road.GetProperty(133, old, &undo);
    EXPECT_EQ(old, L"3");
    road.SetProperty(133, L"1", nullptr);
    EXPECT_EQ(road.CurbType, 1);
    // Type 1 brings its own width of 6 from the table, in place of the 12 the road had.
    EXPECT_NEAR(road.CurbWidth, 6.0f, 1e-3f);
    road.SetProperty(133, old, &undo);
    EXPECT_EQ(road.CurbType, 3);
    EXPECT_EQ(road.CurbWidth, 12.0f);
    // Type 0 leaves no width at all.
    road.SetProperty(133, L"0", nullptr);
    EXPECT_EQ(road.CurbWidth, 0.0f);
}

TEST_F(RoadTest, ClassDefaults)
{
    const PropList& table = Road::DefaultProps();
    ASSERT_FALSE(table.empty());
    // The title has to be the first row of the table.
    EXPECT_EQ(table[0].id, 78);
    EXPECT_EQ(table[0].value, L"Add Road");
    EXPECT_EQ(std::wcstof(table.ValueOf(79).c_str(), nullptr), 336.0f);
    EXPECT_EQ(table.ValueOf(128), L"1");
    EXPECT_EQ(table.ValueOf(38), L"2");
    EXPECT_EQ(table.ValueOf(Region::kSurfaceBase + 2), Road::kSurfaceTexture);
    // These ids must not appear in the defaults table.
    for (const int gone : {36, 37, 43, 69, 71, 74})
        EXPECT_EQ(table.Find(gone), nullptr) << gone;
    EXPECT_NE(table.Find(134), nullptr);
    EXPECT_EQ(table.Find(135), nullptr) << "the edit toggle belongs to a road, not to new roads";
}

// A ray onto a road's sidewalk picks the road; its surface only in the plan pick (mode 1) with
// the terrain flag.
TEST_F(RoadTest, PickingTheSidewalkPicksTheRoad)
{
    Road road;
    FromCentre(road, {{0, 0, 0}, {1000, 0, 0}});
    road.Rebuild();
    ASSERT_EQ(road.Sidewalks().size(), 2u);
    // The sidewalks lie outside the surface's 168 half width, 36 wide with their curbs.
    for (const float z : {-190.0f, 190.0f}) {
        PickQuery query;
        PickQuery::Init(query, {500, 100, z}, {500, -100, z}, 0, nullptr, nullptr, nullptr, 0);
        road.IntersectRay(query);
        // The object reported is the road, not its sidewalk child, and the hit is at the
        // sidewalk's height of 6.
        EXPECT_EQ(query.HitObject, &road) << z;
        EXPECT_NEAR(query.HitPoint.y, 6.0f, 0.01f) << z;
    }
    // The same ray through the middle of the road meets only the surface, which this kind of pick
    // passes over, so no object is hit.
    PickQuery surface;
    PickQuery::Init(surface, {500, 100, 0}, {500, -100, 0}, 0, nullptr, nullptr, nullptr, 0);
    road.IntersectRay(surface);
    EXPECT_EQ(surface.HitObject, nullptr);
}
