/*
 * Runs polygons through the clipper against a single plane and compares the resulting points with
 * a table, in order and from the same starting vertex. Each case gets a fresh output buffer, and
 * the returned count says how much of it holds the result.
 */
#include "core/ClipPolygonByPlanes.h"
#include "core/Plane.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ClipPolygonAgainstPlane, KeepsTheNonNegativeSideOfAClosedPolygon)
{
    // The kept side is where normal · p + distance >= 0, here 5 - x >= 0.
    const Plane keepXBelow5{{-1, 0, 0}, 5};
    struct Case
    {
        const char* name;
        std::vector<Vec3> in, out;
    };
    const Case cases[] = {
        {"square cut through: the closing edge is clipped too",
         {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}},
         {{0, 0, 0}, {5, 0, 0}, {5, 0, 10}, {0, 0, 10}}},
        {"wholly kept", {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}},
        {"wholly dropped", {{6, 0, 0}, {9, 0, 0}, {9, 0, 5}}, {}},
        {"a vertex on the plane is kept once",
         {{0, 0, 0}, {5, 0, 0}, {8, 0, 3}, {5, 0, 6}},
         {{0, 0, 0}, {5, 0, 0}, {5, 0, 6}}},
        {"a side cut off",
         {{0, 0, 0}, {6, 0, 0}, {6, 0, 6}, {0, 0, 6}},
         {{0, 0, 0}, {5, 0, 0}, {5, 0, 6}, {0, 0, 6}}},
        {"heights are interpolated at the cut",
         {{0, 0, 0}, {10, 10, 0}, {0, 0, 2}},
         {{0, 0, 0}, {5, 5, 0}, {5, 5, 1}, {0, 0, 2}}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        // The extra element keeps the buffer from being empty for the polygon without points.
        std::vector<Vec3> out(2 * c.in.size() + 1);
        const int n = ClipPolygonAgainstPlane(c.in.data(), static_cast<int>(c.in.size()),
                                              out.data(), keepXBelow5);
        // A wrong count has to end the test here, because the loop below indexes both lists up to
        // n.
        ASSERT_EQ(n, static_cast<int>(c.out.size())) << c.name;
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(out[i].x, c.out[i].x, 1e-5) << c.name << " " << i;
            EXPECT_NEAR(out[i].y, c.out[i].y, 1e-5) << c.name << " " << i;
            EXPECT_NEAR(out[i].z, c.out[i].z, 1e-5) << c.name << " " << i;
        }
    }
}
