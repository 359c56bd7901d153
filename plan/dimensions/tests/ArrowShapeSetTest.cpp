// Loading, ordering, naming and drawing the arrow heads.
#include "plan/dimensions/ArrowShapeSet.h"

#include "core/Mat4.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/DrawQueue.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Small shape files are written to a temporary folder and loaded into an ArrowShapeSet, whose
// entries are then checked. Loading puts "None" at index 0 and normalises the shapes after it;
// that index is what drawing and geometry lookups take. DrawArrow leaves its results in the set's
// geometry cache and in the static DrawQueue, so the drawing test reads both. Since the queue
// outlives a fixture, TearDown empties it along with the set's cache and shapes.
class ArrowShapes : public ::testing::Test
{
protected:
    // Writes a shape file of the plan points and returns its path.
    std::wstring Write(const std::string& name, const std::vector<Vec3>& points, bool closed)
    {
        // A name may hold a folder, as in "Custom/MyArrow.shp", which must exist before the file
        // is saved.
        std::filesystem::create_directories((folder.Path() / name).parent_path());
        Shape shape;
        shape.SetFromPoints(kIdentityMatrix, points,
                            std::vector<int>(points.size(), CurvePoint::Line), closed);
        const std::string path = (folder.Path() / name).string();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which this function
        // cannot do.
        EXPECT_TRUE(shape.SaveToFile(path, 0, false));
        return Utf8ToWide(path);
    }
    void TearDown() override
    {
        set.FreeArrowGeomCache();
        set.FreeArrowShapes();
        DrawQueue::Clear();
    }
    TempFolder folder;
    ArrowShapeSet set;
};

// Runs from x = 10 to its tip at x = 20, so it loads as -1..0 on x: shifted by 20, then divided by
// its length of 10.
const std::vector<Vec3> kTriangle = {{10, 0, -3}, {20, 0, 0}, {10, 0, 3}};

TEST_F(ArrowShapes, OrderedByNameWithUserFilesFirst)
{
    set.LoadFromPaths({Write("b.shp", kTriangle, false), Write("A.shp", kTriangle, false),
                       Write("c.shp", kTriangle, false), Write("myarrow.shp", kTriangle, false),
                       Write("Custom/MyArrow.shp", kTriangle, true)});
    // Five files give four entries beside "None": myarrow and MyArrow count as one name, whatever
    // their case.
    ASSERT_EQ(set.shapes.size(), 5u);
    EXPECT_EQ(set.shapes[0]->name, L"None");
    EXPECT_EQ(set.shapes[1]->name, L"A");
    EXPECT_EQ(set.shapes[2]->name, L"b");
    EXPECT_EQ(set.shapes[3]->name, L"c");
    EXPECT_EQ(set.shapes[4]->name, L"MyArrow");
    // Of the two files with that name only the one in Custom was written closed, so this flag
    // shows which was kept.
    EXPECT_TRUE(set.shapes[4]->closed);
    EXPECT_EQ(set.pickerText, L"#GDIHANDLE#0#None,#GDIHANDLE#0#A,#GDIHANDLE#0#b,#GDIHANDLE#0#c,"
                              L"#GDIHANDLE#0#MyArrow");
    EXPECT_EQ(set.FindArrowByName(L"MYARROW"), 4);
    // Index 0 answers for "None", for an empty name and for an unknown one, so the index alone
    // does not tell them apart.
    EXPECT_EQ(set.FindArrowByName(L"none"), 0);
    EXPECT_EQ(set.FindArrowByName(L""), 0);
    EXPECT_EQ(set.FindArrowByName(L"gone"), 0);
}

TEST_F(ArrowShapes, NormalisedToOneUnitWithTheTipAtTwenty)
{
    set.LoadFromPaths(
        {Write("Circle - Filled.shp", kTriangle, true), Write("Filled.shp", kTriangle, false),
         Write("left.shp", {{0, 0, -1}, {5, 0, 0}, {0, 0, 1}}, false),
         Write("upright.shp", {{20, 0, -4}, {20, 0, 4}}, false), Write("broken.shp", {}, false)});
    ASSERT_EQ(set.shapes.size(), 5u); // the empty file is skipped
    const ArrowShape& filled = *set.shapes[1];
    EXPECT_TRUE(filled.filled);
    EXPECT_FALSE(set.shapes[2]->filled); // open, whatever its name
    float minX = 1e9f, maxX = -1e9f;
    for (const Vec3& p : filled.points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    EXPECT_NEAR(minX, -1, 1e-5);
    EXPECT_NEAR(maxX, 0, 1e-5);
    // In numbers, 0..5 becomes -20..-15, and divided by the length of 5 that is -4..-3.
    float leftMax = -1e9f;
    for (const Vec3& p : set.shapes[3]->points)
        leftMax = std::max(leftMax, p.x);
    EXPECT_NEAR(leftMax, -3, 1e-5); // drawn 0..5: shifted by 20, not by its centre
    // No x extent: scaled by 1 / its z extent.
    EXPECT_NEAR(set.shapes[4]->points.front().z, -0.5f, 1e-5);
}

TEST_F(ArrowShapes, CachedGeometryAndDrawing)
{
    set.LoadFromPaths(
        {Write("Circle - Filled.shp", kTriangle, true), Write("open.shp", kTriangle, false)});
    Mat4 at = kIdentityMatrix;
    Mat4Scale(at, 10, 1, 10);
    set.DrawArrow(1, at, 0xFF0000FF, 0.5f);
    set.DrawArrow(2, at, 0xFF0000FF, 0.5f);
    // Neither "None" nor an index past the last entry, here 2, queues anything or adds to the
    // cache.
    set.DrawArrow(0, at, 0xFF0000FF, 0.5f);
    set.DrawArrow(7, at, 0xFF0000FF, 0.5f);
    ASSERT_EQ(DrawQueue::Items().size(), 2u);
    EXPECT_EQ(DrawQueue::Items()[0].kind, DrawQueue::Kind::Triangles);
    EXPECT_EQ(DrawQueue::Items()[0].points.size(), 3u);
    EXPECT_EQ(DrawQueue::Items()[1].kind, DrawQueue::Kind::WideLine);
    EXPECT_FLOAT_EQ(DrawQueue::Items()[1].value, -9999999.0f);
    EXPECT_EQ(set.geomCache.size(), 2u);
    // The same placement with another width is another entry; the same one is found again.
    set.GetArrowGeom(2, at, 1.0f);
    EXPECT_EQ(set.geomCache.size(), 3u);
    set.GetArrowGeom(2, at, 0.5f);
    EXPECT_EQ(set.geomCache.size(), 3u);
    // 101 placements in one frame: the 101st reuses the first entry.
    set.FreeArrowGeomCache();
    ArrowGeomEntry* first = nullptr;
    for (int i = 0; i <= 100; ++i) {
        Mat4 moved = kIdentityMatrix;
        Mat4Translate(moved, float(i), 0, 0);
        ArrowGeomEntry* e = set.GetArrowGeom(2, moved, 0.5f);
        if (i == 0) {
            first = e;
        } else if (i == 100) {
            // The hundred entries were all used in the same frame, so none is older and the first
            // gives way, keeping its address.
            EXPECT_EQ(e, first);
        }
    }
    EXPECT_EQ(set.geomCache.size(), 100u);
}

// A full cache gives up the entry used longest ago by the frame, never one this frame used.
TEST_F(ArrowShapes, AFullCacheReplacesTheEntryUsedLongestAgo)
{
    struct Frames : FakeDesignHost
    {
        // Lets the test set the frame that cache use is measured by.
        uint32_t FrameNumber() override { return frame; }
        uint32_t frame = 1;
    } design;
    ScopedHost<DesignHost> guard(design);
    set.LoadFromPaths({Write("a.shp", kTriangle, true)});
    const auto at = [](int i) {
        Mat4 m = kIdentityMatrix;
        Mat4Translate(m, float(i), 0, 0);
        return m;
    };
    std::vector<ArrowGeomEntry*> entries;
    for (int i = 0; i < 100; ++i)
        entries.push_back(set.GetArrowGeom(1, at(i), 0.5f));
    design.frame = 2;
    EXPECT_EQ(set.GetArrowGeom(1, at(0), 0.5f), entries[0]);  // used again this frame
    // The cache is full: entry 0 was last used in frame 2 and entries 1 to 99 in frame 1, so the
    // first of those is taken over.
    ArrowGeomEntry* made = set.GetArrowGeom(1, at(500), 0.5f);
    EXPECT_EQ(made, entries[1]);
    EXPECT_EQ(set.geomCache.size(), 100u);
    EXPECT_EQ(set.GetArrowGeom(1, at(0), 0.5f), entries[0]);
}

} // namespace
