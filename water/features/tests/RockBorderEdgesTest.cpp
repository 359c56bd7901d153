// Which stretches of a stream's outline get rocks and the totals they report.
#include "core/CurvePoint.h"
#include "core/Mat4.h"
#include "objects/ObjectMaterial.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "water/features/BuildRockBorderEdges.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 100 x 50 rectangle of four Line corners: its samples are its corners (in the order the
// outline keeps them). flags[i] goes to the control point that starts the edge of sample i.
void Rectangle(Shape& shape, const std::vector<float>& flags)
{
    const std::vector<Vec3> corners = {{0, 0, 0}, {100, 0, 0}, {100, 0, 50}, {0, 0, 50}};
    shape.SetFromPoints(kIdentityMatrix, corners, std::vector<int>(4, CurvePoint::Line), true);
    // Fills the samples and their records, which the loop below needs to find the control points.
    shape.Rebuild(0, 0.0f);
    // The low 16 bits of a record's source name the control point that starts the edge. Going
    // through them keeps flags[i] on sample i even if the outline stores the corners in another
    // order than given.
    for (size_t i = 0; i < flags.size() && i < shape.poly.records.size(); ++i)
        shape.curves[0]->points[size_t(shape.poly.records[i].source & 0xffff)].data[0] = flags[i];
}

TEST(RockBorderEdgesTest, RunsFollowTheFlaggedEdges)
{
    const struct
    {
        std::vector<float> flags;
        // A run with n edges lists n + 1 samples. Flags 1, 0, 0, 1 give {0, 1} and {3, 0}: the
        // runs are not joined at sample 0, and their length is 100 + 50 = 150.
        std::vector<std::vector<int>> runs;  // sample indices
        const char* why;
    } cases[] = {
        {{0, 0, 0, 0}, {}, "none flagged"},
        {{1, 1, 1, 1}, {{0, 1, 2, 3, 0}}, "all: the perimeter"},
        {{0, 0, 0, 1}, {{3, 0}}, "only the closing edge: last sample, then sample 0"},
        {{1, 0, 0, 1}, {{0, 1}, {3, 0}}, "first and last: two runs"},
        {{0, 2, 0, 0}, {{1, 2}}, "any value above 0"},
        {{0, -1, 0, 0}, {}, "a negative flag is off"},
    };
    for (const auto& c : cases) {
        Shape shape;
        Rectangle(shape, c.flags);
        ASSERT_EQ(shape.poly.points.size(), 4u);
        const auto runs = FlaggedEdgeRuns(shape);
        ASSERT_EQ(runs.size(), c.runs.size()) << c.why;
        float expectedLength = 0;
        for (size_t r = 0; r < runs.size(); ++r) {
            ASSERT_EQ(runs[r].size(), c.runs[r].size()) << c.why;
            for (size_t i = 0; i < runs[r].size(); ++i) {
                const Vec3& want = shape.poly.points[size_t(c.runs[r][i])];
                EXPECT_NEAR(runs[r][i].x, want.x, 1e-3f) << c.why;
                EXPECT_NEAR(runs[r][i].z, want.z, 1e-3f) << c.why;
                // The first sample of a run adds nothing, so the gap between two runs is not
                // counted.
                if (i > 0)
                    expectedLength += Length(want - shape.poly.points[size_t(c.runs[r][i - 1])]);
            }
        }
        // Starting at -1 makes an output that is not written fail the checks, even where 0 is
        // expected.
        float length = -1, volume = -1;
        ObjectMaterial material;
        // Without a model the length is still measured, but no rocks are placed and the volume
        // stays 0.
        BuildRockBorderEdges(nullptr, material, shape, 12, false, length, volume);
        EXPECT_NEAR(length, expectedLength, 1e-3f) << c.why;
        EXPECT_EQ(volume, 0.0f) << "no model to fill, no rocks";
    }
    Shape all;
    Rectangle(all, {1, 1, 1, 1});
    float length = 0, volume = 0;
    ObjectMaterial material;
    BuildRockBorderEdges(nullptr, material, all, 12, false, length, volume);
    // A fixed figure, 2 * (100 + 50), that does not depend on the sum worked out from the samples
    // above.
    EXPECT_NEAR(length, 300, 1e-3f) << "the rectangle's perimeter";
}

TEST(RockBorderEdgesTest, AnOutlineWithoutSamplesHasNoRocks)
{
    // The shape is left unfilled, so there are no samples to walk; both outputs must still be set
    // to 0.
    Shape shape;
    float length = -1, volume = -1;
    ObjectMaterial material;
    BuildRockBorderEdges(nullptr, material, shape, 12, true, length, volume);
    EXPECT_EQ(length, 0.0f);
    EXPECT_EQ(volume, 0.0f);
    EXPECT_TRUE(FlaggedEdgeRuns(shape).empty());
}

} // namespace
