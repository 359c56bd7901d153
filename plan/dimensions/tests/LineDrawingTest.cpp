// The screen bands, line strips and arrows the line helpers queue.
#include "plan/dimensions/LineDrawing.h"

#include "render/DrawQueue.h"
#include "render/RenderContext.h"
#include "render/SceneRenderer.h"
#include "render/tests/ForwardView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Starts and ends with an empty draw queue and no scene records. Both outlive a test, and the
// checks count their entries and index them from 0, so leftovers would shift the results.
class LineDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DrawQueue::Clear();
        GetSceneRenderer().records.clear();
    }
    void TearDown() override
    {
        DrawQueue::Clear();
        GetSceneRenderer().records.clear();
    }
    // Adds up the vertices over the whole queue, however many batches a band was split into. The
    // queue must therefore be cleared before each band that is measured.
    size_t BandVertices() const
    {
        size_t total = 0;
        for (const DrawQueue::Item& item : DrawQueue::Items())
            total += item.points.size();
        return total;
    }
};

TEST_F(LineDrawing, BandJoins)
{
    struct Case
    {
        const char* what;
        std::vector<Vec2> points;
        bool closed;
        size_t vertices;
    };
    // An open end adds 2 vertices. A corner adds 2 for a slight turn, 4 for a miter and 8 for a
    // squared-off U-turn, so the right angle gives 2 + 4 + 2 = 8. Points 0.05 apart count as one,
    // which leaves no segment to draw.
    const Case cases[] = {
        {"straight", {{0, 0}, {100, 0}}, false, 4},
        {"coincident points", {{0, 0}, {0.05f, 0}}, false, 0},
        {"a 10 degree turn, no miter", {{0, 0}, {100, 0}, {200, 17.6f}}, false, 6},
        {"a right angle, miter", {{0, 0}, {100, 0}, {100, 100}}, false, 2 + 4 + 2},
        {"a U-turn, squared off", {{0, 0}, {100, 0}, {0, 0.1f}}, false, 2 + 8 + 2},
        // The repeated first point is dropped: three corners and the closing visit of point 0.
        {"closed, first repeats last", {{0, 0}, {100, 0}, {100, 100}, {0, 0}}, true, 4 * 4},
    };
    for (const Case& c : cases) {
        DrawQueue::Clear();
        DrawScreenPolyline(c.points.data(), int(c.points.size()), c.closed, false, 0xFFFFFFFF, 0);
        EXPECT_EQ(BandVertices(), c.vertices) << c.what;
    }
    DrawQueue::Clear();
    const Vec2 line[] = {{0, 0}, {100, 0}};
    DrawScreenPolyline(line, 2, false, true, 0xFFFFFFFF, 0);
    ASSERT_EQ(DrawQueue::Items().size(), 1u);
    EXPECT_EQ(DrawQueue::Items()[0].texture, "data\\ui\\litline.dds");
    EXPECT_FLOAT_EQ(DrawQueue::Items()[0].points[0].y, 1); // 2 pixels wide by default
    EXPECT_FLOAT_EQ(DrawQueue::Items()[0].uv[3], 0);
    // The texture coordinate along the band counts pixels, from 0 at the start to 100 at the end
    // of this line.
    EXPECT_FLOAT_EQ(DrawQueue::Items()[0].uv.back(), 100);
}

TEST_F(LineDrawing, LongBandsGoInSeamlessBatches)
{
    // Every inner point is a right angle and takes 4 vertices, so 1000 points need nearly 4000,
    // far more than one batch of 500 holds.
    std::vector<Vec2> zigzag;
    for (int i = 0; i < 1000; ++i)
        zigzag.push_back({float(i) * 10.0f, i % 2 ? 10.0f : 0.0f});
    DrawScreenPolyline(zigzag.data(), int(zigzag.size()), false, false, 0xFFFFFFFF, 4);
    const auto& items = DrawQueue::Items();
    ASSERT_GT(items.size(), 1u);
    for (size_t i = 1; i < items.size(); ++i) {
        const auto& before = items[i - 1].points;
        const auto& after = items[i].points;
        EXPECT_LE(before.size(), 500u);
        // A batch opens with the last two vertices of the one before it. Without this shared pair
        // a gap would show at the seam.
        EXPECT_FLOAT_EQ(after[0].x, before[before.size() - 2].x);
        EXPECT_FLOAT_EQ(after[1].y, before.back().y);
    }
}

TEST_F(LineDrawing, StripsAndArrows)
{
    std::vector<Vec3> many(1200, {0, 0, 0});
    for (size_t i = 0; i < many.size(); ++i)
        many[i].x = float(i);
    DrawLineStrip(many.data(), int(many.size()), true, 0xFF00FF00);
    const auto& records = GetSceneRenderer().records;
    // Closing makes 1201 points of the 1200. As neighbouring batches share a point, full ones
    // cover 0 to 499 and 499 to 998, and the third takes the rest with the closing point.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].count, 500);
    EXPECT_FLOAT_EQ(records[1].points[0].x, 499);   // each batch starts at the previous end
    EXPECT_FLOAT_EQ(records[2].points.back().x, 0); // closed: back to the first point

    // The strips are still recorded, and the arrow has to be record 0 for the lines below.
    GetSceneRenderer().records.clear();
    DrawDirectionArrow({0, 0, 0}, {0, 0, 3}, 1.0f, 0xFFFFFFFF);
    ASSERT_EQ(GetSceneRenderer().records.size(), 1u);
    const std::vector<Vec3>& arrow = GetSceneRenderer().records[0].points;
    ASSERT_EQ(arrow.size(), 8u);
    EXPECT_NEAR(arrow[3].z, 3, 1e-5);   // the tip
    // The given points are only 3 apart, yet the tail lies at 3 - 20 = -17: the length is measured
    // back from the tip and does not depend on the start point.
    EXPECT_NEAR(arrow[0].z, -17, 1e-4); // 20 back from the tip
    EXPECT_NEAR(arrow[0].x, -arrow[6].x, 1e-5);

    DrawArrowHead({0, 0, 0}, {10, 0, 0}, 0.5f, 0xFF0000FF);
    ASSERT_EQ(DrawQueue::Items().size(), 1u);
    const std::vector<Vec3>& tri = DrawQueue::Items()[0].points;
    EXPECT_NEAR(tri[1].x, 10, 1e-5);
    // Vertex 1 is the tip and the other two span the base, whose width is 0.5 of the length of 10.
    // This head goes to the draw queue, whereas the direction arrow went to the scene records.
    EXPECT_NEAR(std::fabs(tri[0].z - tri[2].z), 5, 1e-5);
}

TEST_F(LineDrawing, ClippedPolylinesBecomeBandsInsideTheView)
{
    // Looking along +z over 100 x 100 pixels: at depth 10 one unit is 5 pixels from the centre.
    struct Case
    {
        const char* what;
        std::vector<Vec3> points;
        bool closed;
        size_t bands;     // pieces drawn
        float minX, maxX; // pixel extent of the bands' vertices
    };
    // At depth 10 a point lands at pixel 50 + 5x, so x from -5 to 5 covers 25 to 75, while x 50
    // would land at 300 and is cut at 100. In the out and back row the second piece returns from
    // the edge to 50 + 50 * 5 / 12, about 71, so the extent is still 25 to 100.
    const Case cases[] = {
        {"inside", {{-5, 0, 10}, {5, 0, 10}}, false, 1, 25, 75},
        {"leaves on the right", {{0, 0, 10}, {50, 0, 10}}, false, 1, 50, 100},
        {"crosses the whole view", {{-50, 0, 10}, {50, 0, 10}}, false, 1, 0, 100},
        {"behind the eye", {{-5, 0, -10}, {5, 0, -10}}, false, 0, 0, 0},
        {"right of the view", {{30, 0, 10}, {40, 0, 10}}, false, 0, 0, 0},
        // Out and back in: the part inside before and after the excursion, drawn apart.
        {"out and back", {{-5, 0, 10}, {0, 0, 10}, {50, 0, 10}, {5, 0, 12}}, false, 2, 25, 100},
        // Mitred corners reach 2 pixels (half the width) beyond the square.
        {"closed, inside", {{-5, -5, 10}, {5, -5, 10}, {5, 5, 10}, {-5, 5, 10}}, true, 1, 23, 77},
    };
    RenderContext view = ForwardView();
    // Projection goes through the active view. It is a local object, so it is deactivated again
    // before the test ends.
    RenderContext::Activate(&view);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawQueue::Clear();
        GetSceneRenderer().records.clear();
        DrawClippedPolyline(c.points.data(), int(c.points.size()), c.closed, 0, 0xFFFFFFFF, 0);
        // A polyline that reaches the view is drawn and recorded once; one wholly outside is
        // neither.
        EXPECT_EQ(GetSceneRenderer().records.size(), c.bands > 0 ? 1u : 0u);
        const auto& items = DrawQueue::Items();
        ASSERT_EQ(items.size(), c.bands);
        float lo = 1e9f, hi = -1e9f;
        for (const DrawQueue::Item& item : items) {
            EXPECT_EQ(item.kind, DrawQueue::Kind::ScreenBand);
            EXPECT_EQ(item.texture, "data\\ui\\selline.dds");
            for (const Vec3& p : item.points) {
                lo = std::min(lo, p.x);
                hi = std::max(hi, p.x);
            }
        }
        // With no bands, lo and hi keep their starting values and there is no extent to compare.
        if (c.bands > 0) {
            EXPECT_NEAR(lo, c.minX, 0.01f);
            EXPECT_NEAR(hi, c.maxX, 0.01f);
        }
    }
    RenderContext::Activate(nullptr);
    DrawQueue::Clear();
    const Vec3 line[] = {{-5, 0, 10}, {5, 0, 10}};
    DrawClippedPolyline(line, 2, false, 1, 0xFFFFFFFF, 0);
    EXPECT_TRUE(DrawQueue::Items().empty()) << "no view, nothing to project into";
}

TEST_F(LineDrawing, RectOutlineIsAClosedWhiteBand)
{
    DrawRectOutline({10, 20, 60, 80}, true);
    ASSERT_EQ(DrawQueue::Items().size(), 1u);
    const DrawQueue::Item& band = DrawQueue::Items()[0];
    EXPECT_EQ(band.texture, "data\\ui\\litline.dds");
    EXPECT_EQ(band.colour, 0xFFFFFFFFu);
    // Four mitred corners and the closing visit of the first.
    EXPECT_EQ(band.points.size(), 5u * 4u);
    for (const Vec3& p : band.points) {
        // The mitred corners reach half the width of 2 pixels beyond the rectangle, and the extra
        // 0.01 leaves room for float rounding.
        EXPECT_GE(p.x, 10 - 1.01f);
        EXPECT_LE(p.x, 60 + 1.01f);
    }
    DrawQueue::Clear();
    // An empty rectangle queues nothing at all, not even a band of zero size.
    DrawRectOutline(kEmptyRect2, false);
    EXPECT_TRUE(DrawQueue::Items().empty());
}

} // namespace
