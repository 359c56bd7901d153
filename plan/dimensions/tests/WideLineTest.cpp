// The ribbon a wide line builds: widths, pattern coordinates, corners, closing and links.
#include "plan/dimensions/WideLine.h"

#include "core/Box3.h"
#include "render/DrawQueue.h"
#include "render/RenderContext.h"
#include "shape/ShapeViewState.h"
#include "shape/tests/PlanView.h"

#include <gtest/gtest.h>

namespace {

// Corner 0 is round, 1 a miter and 2 a bevel, as the corner cases below use them; a style that
// names none gets a miter.
LineStyle Style(int type, float width, int corner = 1)
{
    return {type, width, corner, 0xFF000000};
}

// u runs across the ribbon, 0 on one edge and 1 on the other, and v along it. The height is not
// compared, so a test that cares about it reads y itself.
void ExpectVertex(const WideLineVertex& v, float x, float z, float u, float along)
{
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.z, z);
    EXPECT_FLOAT_EQ(v.u, u);
    EXPECT_FLOAT_EQ(v.v, along);
}

TEST(WideLine, StraightLineAndItsPattern)
{
    WideLine line(Style(1, 2), {{0, 0, 0}, {10, 0, 0}}, false, kNone, 0, false);
    ASSERT_TRUE(line.geometry);
    const std::vector<WideLineVertex>& v = *line.geometry;
    ASSERT_EQ(v.size(), 4u);
    // Width 2 puts the edges 1 to each side of the line, at z -1 and 1. Along the line the pattern
    // starts at 0.5 and gains one for each width of length: 10 / 2 = 5, so it ends at 5.5.
    ExpectVertex(v[0], 0, -1, 0, 0.5f);
    ExpectVertex(v[1], 0, 1, 1, 0.5f);
    ExpectVertex(v[2], 10, -1, 0, 5.5f);
    ExpectVertex(v[3], 10, 1, 1, 5.5f);
    struct Case
    {
        int type;
        float end;
    };
    // The same length and width end at a lower pattern coordinate in these types: 3 or 1, against
    // 5.5 for type 1.
    for (const Case c : {Case{2, 3.0f}, Case{3, 1.0f}, Case{5, 1.0f}}) {
        WideLine patterned(Style(c.type, 2), {{0, 0, 0}, {10, 0, 0}}, false, kNone, 0, false);
        EXPECT_FLOAT_EQ(patterned.geometry->back().v, c.end) << c.type;
    }
    // No line, a line of one distinct point: no geometry.
    EXPECT_FALSE(WideLine(Style(0, 2), {{0, 0, 0}, {10, 0, 0}}, false, kNone, 0, false).geometry);
    // Points 0.05 apart count as one, which leaves no direction to build a ribbon along.
    EXPECT_FALSE(
        WideLine(Style(1, 2), {{0, 0, 0}, {0.05f, 0, 0}}, false, kNone, 0, false).geometry);
}

TEST(WideLine, HeightsAndDepthTest)
{
    // With kNone as the height the points keep their own and the 1.5 is added: 3 becomes 4.5 and 4
    // becomes 5.5.
    WideLine raised(Style(1, 2), {{0, 3, 0}, {10, 4, 0}}, false, kNone, 1.5f, true);
    EXPECT_FLOAT_EQ((*raised.geometry)[0].y, 4.5f);
    EXPECT_FLOAT_EQ(raised.geometry->back().y, 5.5f);
    EXPECT_EQ(raised.depthTest, 0);
    // A given height replaces the points' own before the offset is added: 0 + 1.5. The last
    // argument is true for both lines, yet only this one keeps the depth test.
    WideLine flat(Style(1, 2), {{0, 3, 0}, {10, 4, 0}}, false, 0.0f, 1.5f, true);
    EXPECT_FLOAT_EQ((*flat.geometry)[0].y, 1.5f);
    EXPECT_EQ(flat.depthTest, 1);
    Box3 box = kEmptyBox3;
    flat.ExtendBounds(box);
    // The bounds take the points as they were given, up to y 4, and not the flattened ribbon at
    // 1.5.
    EXPECT_FLOAT_EQ(box.maxY, 4);
}

TEST(WideLine, Corners)
{
    const std::vector<Vec3> rightAngle = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    struct Case
    {
        const char* what;
        std::vector<Vec3> points;
        LineStyle style;
        size_t vertices;
    };
    // The round corner divides its quarter turn into three steps of two vertices each. A last
    // point at z 0.17 turns the line back by about 179 degrees, where the cut miter needs four
    // vertices instead of two. The slight turn, about 8.5 degrees, gets no corner at all: both
    // segments share one pair.
    const Case cases[] = {
        // start pair, pair at the corner, corner vertices, pair after the corner, end pair
        {"round, 30 degree steps", rightAngle, Style(1, 0.5f, 0), 2 + 2 + 6 + 2 + 2},
        {"miter", rightAngle, Style(1, 0.5f, 1), 2 + 2 + 2 + 2 + 2},
        {"bevel", rightAngle, Style(1, 0.5f, 2), 2 + 2 + 0 + 2 + 2},
        {"179 degree miter",
         {{0, 0, 0}, {10, 0, 0}, {0, 0, 0.17f}},
         Style(1, 0.5f, 1),
         2 + 2 + 4 + 2 + 2},
        {"179 degree bevel",
         {{0, 0, 0}, {10, 0, 0}, {0, 0, 0.17f}},
         Style(1, 0.5f, 2),
         2 + 2 + 0 + 2 + 2},
        {"a slight turn", {{0, 0, 0}, {10, 0, 0}, {20, 0, 1.5f}}, Style(1, 0.5f, 1), 2 + 2 + 2},
    };
    for (const Case& c : cases) {
        WideLine line(c.style, c.points, false, kNone, 0, false);
        ASSERT_TRUE(line.geometry) << c.what;
        EXPECT_EQ(line.geometry->size(), c.vertices) << c.what;
    }
    // The miter spike of a U-turn is cut 4 widths beyond the corner.
    WideLine spike(Style(1, 0.5f, 1), {{0, 0, 0}, {10, 0, 0}, {0, 0, 0.17f}}, false, kNone, 0,
                   false);
    float farthest = 0;
    for (const WideLineVertex& v : *spike.geometry)
        farthest = std::max(farthest, v.x);
    // The corner is at x 10 and the width is 0.5, so the cut lies at 10 + 4 * 0.5 = 12. Uncut, the
    // spike would reach about 29 beyond the corner.
    EXPECT_NEAR(farthest, 12, 0.01);
}

TEST(WideLine, ClosedRingsAndLinkedPolylines)
{
    WideLine square(Style(1, 1, 2), {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true, kNone,
                    0, false);
    ASSERT_TRUE(square.geometry);
    const std::vector<WideLineVertex>& v = *square.geometry;
    // The last pair must lie on the first, or the ring would show a gap where it starts.
    EXPECT_FLOAT_EQ(v[v.size() - 2].x, v[0].x);
    EXPECT_FLOAT_EQ(v[v.size() - 2].z, v[0].z);
    EXPECT_FLOAT_EQ(v.back().x, v[1].x);
    EXPECT_FLOAT_EQ(v.back().z, v[1].z);

    WideLine two(Style(1, 2), {{{0, 0, 0}, {10, 0, 0}}, {{0, 0, 5}, {10, 0, 5}}}, false, kNone, 0,
                 false, false);
    const std::vector<WideLineVertex>& w = *two.geometry;
    // Each line has four vertices and the link adds two: 4 + 2 + 4 = 10. In a triangle strip the
    // repeated vertices make triangles without area, so nothing shows between the lines.
    ASSERT_EQ(w.size(), 10u);
    ExpectVertex(w[4], 10, 1, 1, 5.5f); // the end of the first, once more
    ExpectVertex(w[5], 0, 4, 0, 0.5f);  // the start of the second, twice
    ExpectVertex(w[6], 0, 4, 0, 0.5f);
}

TEST(WideLine, PlanWidthFollowsTheZoom)
{
    RenderContext view = OnePixelPlanView(2.0f); // two inches a pixel
    // The state keeps a pointer to this local, so assigning to view below changes the zoom the
    // line sees. For the same reason the state is reset before the test ends.
    ShapeViewState::Current().view = &view;
    ShapeViewState::Current().viewKind = 0;
    DrawQueue::Clear();
    WideLine line(Style(1, 0.1f), {{0, 0, 0}, {100, 0, 0}}, false, kNone, 0, false);
    line.Draw(Style(1, 0.1f), 3.0f);
    // The style's 0.1 is thinner than a pixel here, so the ribbon is widened to one pixel, 2
    // inches.
    EXPECT_FLOAT_EQ(line.effectiveWidth, 2.0f);
    ASSERT_EQ(DrawQueue::Items().size(), 1u);
    EXPECT_EQ(DrawQueue::Items()[0].mode, 0);
    EXPECT_FLOAT_EQ(DrawQueue::Items()[0].value, 3.0f);
    EXPECT_EQ(DrawQueue::Items()[0].texture, "data\\ui\\linetype_solid.dds");
    // Zoomed in: the style's own width again.
    view = OnePixelPlanView(0.05f);
    line.Draw(Style(1, 0.1f), 3.0f);
    EXPECT_FLOAT_EQ(line.effectiveWidth, 0.1f);
    // A colour change alone rebuilds; the same style at the same zoom does not.
    const std::vector<WideLineVertex>* built = line.geometry.get();
    line.Draw(Style(1, 0.1f), 3.0f);
    EXPECT_EQ(line.geometry.get(), built);
    LineStyle red = Style(1, 0.1f);
    red.color = 0xFF0000FF;
    line.Draw(red, 3.0f);
    EXPECT_EQ(line.style.color, 0xFF0000FFu);
    ShapeViewState::Current() = ShapeViewState();
    DrawQueue::Clear();
}

} // namespace
