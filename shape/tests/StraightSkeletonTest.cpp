#include "shape/kernels/CStraightSkeleton.h"
#include "shape/kernels/SkeletonVertex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const double kDeg = 3.14159265358979323846 / 180.0;

std::vector<SkeletonPoint> Contour(const std::vector<std::pair<double, double>>& points,
                                   const std::vector<double>& slopes)
{
    std::vector<SkeletonPoint> c;
    for (size_t i = 0; i < points.size(); ++i)
        c.push_back({points[i].first, 0.0, points[i].second, slopes[i] * kDeg});
    return c;
}

// The vertices of the face of contour edge i, walked through the side links from the edge's
// far end round to its near end.
std::vector<Vec3D> WalkFace(const std::vector<SkeletonLine>& lines, int i)
{
    std::vector<Vec3D> face;
    const SkeletonLine* r = &lines[size_t(i)];
    bool up = true;
    for (size_t steps = 0; steps <= lines.size(); ++steps) {
        face.push_back((up ? r->higher : r->lower)->point);
        const SkeletonLine* link = up ? r->higherRight : r->lowerLeft;
        if (!link)
            return {};
        const SkeletonLine* s = &lines[size_t(link->id)];
        const bool sUp = !(s->higherLeft && s->higherLeft->id == r->id);
        if (s->id == i)
            return face;
        r = s;
        up = sUp;
    }
    return {};
}

struct SkeletonCase
{
    const char* name;
    std::vector<std::pair<double, double>> points;
    std::vector<double> slopes;
    std::vector<size_t> faceSizes;
    double top; // highest skeleton vertex
    std::vector<std::pair<double, double>> mustHave; // plan points among the face vertices
};

const double kGable = 5.0 / std::tan(89.0 * kDeg);
const double kSteep = 5.0 / std::tan(60.0 * kDeg);

const SkeletonCase kSkeletonCases[] = {
    {"Square", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {45, 45, 45, 45}, {3, 3, 3, 3}, 5, {{5, 5}}},
    {"Rectangle",
     {{0, 0}, {0, 10}, {20, 10}, {20, 0}},
     {45, 45, 45, 45},
     {3, 4, 3, 4},
     5,
     {{5, 5}, {15, 5}}},
    {"SteepEnds",
     {{0, 0}, {0, 10}, {20, 10}, {20, 0}},
     {60, 45, 60, 45},
     {3, 4, 3, 4},
     5,
     {{kSteep, 5}, {20 - kSteep, 5}}},
    {"GableEnds",
     {{0, 0}, {0, 10}, {20, 10}, {20, 0}},
     {89, 45, 89, 45},
     {3, 4, 3, 4},
     5,
     {{kGable, 5}, {20 - kGable, 5}}},
    // One reflex corner at (10, 10).
    {"LShape",
     {{0, 0}, {0, 20}, {10, 20}, {10, 10}, {20, 10}, {20, 0}},
     {45, 45, 45, 45, 45, 45},
     {},
     5,
     {{5, 15}, {15, 5}}},
    // A T: a stem 10 wide on a bar 40 × 20, two reflex corners.
    {"TShape",
     {{0, 0}, {0, 20}, {15, 20}, {15, 40}, {25, 40}, {25, 20}, {40, 20}, {40, 0}},
     {45, 45, 45, 45, 45, 45, 45, 45},
     {},
     10,
     {{10, 10}, {30, 10}, {20, 35}}},
    // A bar with a wide notch down to 8 above its bottom: the notch's reflex corners reach the
    // bottom edge's wavefront in its middle (split events) at height 4.
    {"UNotch",
     {{0, 0}, {0, 20}, {20, 20}, {20, 8}, {40, 8}, {40, 20}, {60, 20}, {60, 0}},
     {45, 45, 45, 45, 45, 45, 45, 45},
     {},
     10,
     {{16, 4}, {44, 4}}},
    // A deep, narrow dent: its reflex tip reaches the bottom edge's wavefront first and splits
    // it.
    {"DeepDent",
     {{0, 0}, {0, 10}, {19, 10}, {20, 2}, {21, 10}, {40, 10}, {40, 0}},
     {45, 45, 45, 45, 45, 45, 45},
     {},
     0,
     {{20, 2 - 2 / (1 + std::sin(std::atan(0.125)))}}},
    // A thin bar with a notch cut into one long side: the notch's reflex corners split the
    // opposite edge's wavefront.
    {"Notch",
     {{0, 0}, {0, 10}, {18, 10}, {20, 6}, {22, 10}, {40, 10}, {40, 0}},
     {45, 45, 45, 45, 45, 45, 45},
     {},
     0,
     {}},
};

class StraightSkeletonFaces : public testing::TestWithParam<SkeletonCase>
{
};

TEST_P(StraightSkeletonFaces, EveryEdgeHasAFaceOnItsPlane)
{
    const SkeletonCase& c = GetParam();
    std::vector<std::vector<SkeletonPoint>> contours{Contour(c.points, c.slopes)};
    CStraightSkeleton skeleton;
    skeleton.MakeSkeleton(contours);
    const std::vector<SkeletonLine> lines = skeleton.GetFaces(contours[0]);
    ASSERT_FALSE(lines.empty());
    const size_t n = c.points.size();
    double top = 0;
    std::vector<Vec3D> all;
    for (size_t i = 0; i < n; ++i) {
        EXPECT_EQ(lines[i].id, int(i));
        const std::vector<Vec3D> face = WalkFace(lines, int(i));
        ASSERT_FALSE(face.empty()) << "face " << i;
        if (!c.faceSizes.empty()) {
            EXPECT_EQ(face.size(), c.faceSizes[i]) << "face " << i;
        }
        // Every corner lies on the plane rising from edge i at its slope.
        const auto& a = c.points[i];
        const auto& b = c.points[(i + 1) % n];
        const double ex = b.first - a.first, ez = b.second - a.second;
        const double len = std::sqrt(ex * ex + ez * ez);
        for (const Vec3D& p : face) {
            const double dist = std::fabs((p.x - a.first) * ez - (p.z - a.second) * ex) / len;
            EXPECT_NEAR(p.y, std::tan(c.slopes[i] * kDeg) * dist, 1e-3) << "face " << i;
            top = std::max(top, p.y);
            all.push_back(p);
        }
    }
    if (c.top > 0) {
        EXPECT_NEAR(top, c.top, 1e-3);
    }
    for (const auto& m : c.mustHave) {
        bool found = false;
        for (const Vec3D& p : all)
            found |= std::fabs(p.x - m.first) < 1e-3 && std::fabs(p.z - m.second) < 1e-3;
        EXPECT_TRUE(found) << m.first << ", " << m.second;
    }
}

INSTANTIATE_TEST_SUITE_P(Footprints, StraightSkeletonFaces, testing::ValuesIn(kSkeletonCases),
                         [](const testing::TestParamInfo<SkeletonCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(StraightSkeleton, RepeatedPointsLeaveTheCallersContour)
{
    std::vector<std::vector<SkeletonPoint>> contours{
        Contour({{0, 0}, {0, 10}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}, {45, 45, 45, 45, 45, 45})};
    CStraightSkeleton skeleton;
    skeleton.MakeSkeleton(contours);
    EXPECT_EQ(contours[0].size(), 4u);
    EXPECT_EQ(skeleton.GetFaces(contours[0]).size(), 8u); // four borders, four hips
}

TEST(StraightSkeleton, TwoPointsGiveBorderLinesOnly)
{
    std::vector<std::vector<SkeletonPoint>> contours{Contour({{0, 0}, {0, 10}}, {45, 45})};
    CStraightSkeleton skeleton;
    EXPECT_TRUE(skeleton.MakeSkeleton(contours).lines.empty());
}

// At a reflex corner the bisector is first found pointing out and turned round; it still rises
// inward, by the distance to its edges.
TEST(StraightSkeleton, BisectorOfAReflexCornerRisesInward)
{
    const SkeletonRay r =
        SkeletonRay::Bisector({20, 0, 2}, {19, 0, 10}, 45 * kDeg, {21, 0, 10}, 45 * kDeg);
    EXPECT_NEAR(r.angle, -90 * kDeg, 1e-9);
    EXPECT_NEAR(std::tan(r.slope), std::sin(std::atan(0.125)), 1e-9);
}

TEST(StraightSkeleton, BisectorOfASquareCornerPointsInward)
{
    const SkeletonRay r =
        SkeletonRay::Bisector({0, 0, 0}, {10, 0, 0}, 45 * kDeg, {0, 0, 10}, 45 * kDeg);
    EXPECT_NEAR(r.angle, 45 * kDeg, 1e-9);
    EXPECT_NEAR(std::tan(r.slope), std::sqrt(0.5), 1e-9);
}

} // namespace
