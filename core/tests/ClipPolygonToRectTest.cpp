#include "core/ClipPolygonToRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
float Area(const std::vector<Vec2>& p)
{
    float twice = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2.0f;
}
} // namespace

TEST(ClipPolygonToRect, KeepsOnlyThePartInsideTheRectangle)
{
    const Rect2 rect = {0.0f, 0.0f, 2.0f, 2.0f};
    struct Case
    {
        const char* name;
        std::vector<Vec2> polygon;
        size_t points;
        float area;
    };
    const Case cases[] = {
        // The quarter of a square about the rectangle's corner.
        {"corner", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 4, 1.0f},
        // A triangle cut by the right side: the piece (1.5, 0), (2, 0), (2, 0.5) stays.
        {"cut", {{1.5f, 0}, {3, 0}, {3, 1.5f}}, 3, 0.125f},
        // Its box overlaps the rectangle, the triangle itself does not (x + y >= 4.5).
        {"beside", {{1.5f, 3}, {3, 1.5f}, {3, 3}}, 0, 0.0f},
        {"inside", {{0.5f, 0.5f}, {1.5f, 0.5f}, {1.0f, 1.5f}}, 3, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Vec2> clipped = ClipPolygonToRect(c.polygon, rect);
        EXPECT_EQ(clipped.size(), c.points);
        EXPECT_NEAR(Area(clipped), c.area, 1e-5f);
        for (const Vec2& p : clipped) {
            EXPECT_GE(p.x, rect.minX);
            EXPECT_LE(p.x, rect.maxX);
            EXPECT_GE(p.y, rect.minY);
            EXPECT_LE(p.y, rect.maxY);
        }
    }
}
