#include "shape/kernels/RoofOffset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

const double kRoot2 = std::sqrt(2.0);

// An edge from a to b (plan x, z, height 0) whose band rises inward at the given slope (degrees)
// from the edge, moving its ends along the given plan directions.
RoofEdge SlopedEdge(double ax, double az, double bx, double bz, double slope, double limit,
                    int plane, double sdx, double sdz, double edx, double edz, int faceId = 1)
{
    // Inward plan normal (-dz, dx); the plane holds the edge and rises by tan(slope) along it.
    double nx = -(bz - az), nz = bx - ax;
    const double len = std::sqrt(nx * nx + nz * nz);
    nx /= len;
    nz /= len;
    const double t = std::tan(slope * 3.14159265358979323846 / 180.0);
    // y = t · ((p - a) · n)  ->  t·nx·x - y + t·nz·z - t·(a · n) = 0
    double px = t * nx, py = -1.0, pz = t * nz, pd = -t * (ax * nx + az * nz);
    const double pl = std::sqrt(px * px + py * py + pz * pz);
    return {ax,      0,       az,      bx,      0,       bz,      sdx,  0,     sdz,   edx,  0,
            edz,     px / pl, py / pl, pz / pl, pd / pl, faceId,  limit, plane};
}

double PlanArea(const RoofQuad& q)
{
    double a = 0;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        a += q.corners[i][0] * q.corners[j][2] - q.corners[j][0] * q.corners[i][2];
    }
    return std::fabs(a) * 0.5;
}

std::vector<RoofQuad> Offset(const std::vector<RoofEdge>& edges, bool* stalled = nullptr)
{
    std::vector<OffsetPolyline> polylines;
    BuildOffsetPolylines(edges, polylines);
    RoofOffset offset(edges);
    std::vector<RoofQuad> quads;
    offset.Run(polylines, quads);
    EXPECT_TRUE(polylines.empty());
    if (stalled)
        *stalled = offset.stalled;
    return quads;
}

// A closed outline at 45 degrees, every corner moving along its hip.
std::vector<RoofEdge> HipOutline(const std::vector<std::pair<double, double>>& points,
                                 const std::vector<std::pair<double, double>>& hips, double limit)
{
    std::vector<RoofEdge> edges;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const auto& a = points[i];
        const auto& b = points[(i + 1) % n];
        const auto& ha = hips[i];
        const auto& hb = hips[(i + 1) % n];
        edges.push_back(SlopedEdge(a.first, a.second, b.first, b.second, 45, limit, int(i),
                                   ha.first, ha.second, hb.first, hb.second, int(i)));
    }
    return edges;
}

TEST(RoofOffset, NothingWhenNoEdgeMayMove)
{
    EXPECT_TRUE(Offset({SlopedEdge(0, 0, 10, 0, 45, 1e-6, 0, 0, 1, 0, 1)}).empty());
}

TEST(RoofOffset, StraightEdgeSweepsOneBandInOneStep)
{
    const std::vector<RoofQuad> quads = Offset({SlopedEdge(0, 0, 10, 0, 45, 10, 0, 0, 1, 0, 1)});
    ASSERT_EQ(quads.size(), 1u);
    const double expected[4][3] = {{0, 10, 10}, {10, 10, 10}, {10, 0, 0}, {0, 0, 0}};
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(quads[0].corners[c][i], expected[c][i], 1e-4) << c << " " << i;
    }
    EXPECT_EQ(quads[0].faceId, 1);
}

TEST(RoofOffset, ChainsWithinATenthAndMergesCollinearEdges)
{
    struct ChainCase
    {
        double gap;
        size_t polylines, vertices;
    };
    // Ends 0.05 apart in x, y and z chain (off the line by 0.05, they do not merge); 0.2 apart
    // they do not chain.
    for (const ChainCase& c : {ChainCase{0.05, 1, 3}, ChainCase{0.2, 2, 2}}) {
        std::vector<RoofEdge> edges{SlopedEdge(0, 0, 5, 0, 30, 4, 0, 0, 1, 0, 1),
                                    SlopedEdge(5 + c.gap, 0, 10, 0, 30, 4, 0, 0, 1, 0, 1)};
        edges[1].startY = c.gap;
        edges[1].startZ = -c.gap;
        std::vector<OffsetPolyline> polylines;
        BuildOffsetPolylines(edges, polylines);
        ASSERT_EQ(polylines.size(), c.polylines) << c.gap;
        EXPECT_EQ(polylines[0].vertices.size(), c.vertices) << c.gap;
    }
    // A different limit keeps touching edges apart.
    std::vector<RoofEdge> edges{SlopedEdge(0, 0, 5, 0, 30, 4, 0, 0, 1, 0, 1),
                                SlopedEdge(5, 0, 10, 0, 30, 3, 0, 0, 1, 0, 1)};
    std::vector<OffsetPolyline> polylines;
    BuildOffsetPolylines(edges, polylines);
    EXPECT_EQ(polylines.size(), 2u);
}

TEST(RoofOffset, MergedEdgeGivesOneBandOnItsPlane)
{
    const std::vector<RoofQuad> quads = Offset({SlopedEdge(0, 0, 4, 0, 30, 6, 0, 0, 1, 0, 1),
                                                SlopedEdge(4, 0, 10, 0, 30, 6, 0, 0, 1, 0, 1)});
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].corners[1][0], 10, 1e-4);
    EXPECT_NEAR(quads[0].corners[1][1], 6 * std::tan(30 * 3.14159265358979323846 / 180.0), 1e-4);
}

struct OutlineCase
{
    const char* name;
    std::vector<std::pair<double, double>> points, hips;
    double limit;
    double bandArea;   // plan area swept
    double topHeight;  // height of the moved corners
    size_t quads;
};

class RoofOffsetOutline : public testing::TestWithParam<OutlineCase>
{
};

TEST_P(RoofOffsetOutline, BandsCoverTheSweptArea)
{
    const OutlineCase& c = GetParam();
    bool stalled = true;
    const std::vector<RoofQuad> quads = Offset(HipOutline(c.points, c.hips, c.limit), &stalled);
    EXPECT_FALSE(stalled);
    ASSERT_EQ(quads.size(), c.quads);
    double area = 0;
    for (const RoofQuad& q : quads) {
        area += PlanArea(q);
        EXPECT_NEAR(q.corners[0][1], c.topHeight, 1e-3);
        EXPECT_NEAR(q.corners[1][1], c.topHeight, 1e-3);
        EXPECT_NEAR(q.corners[2][1], 0, 1e-9);
        EXPECT_NEAR(q.corners[3][1], 0, 1e-9);
    }
    EXPECT_NEAR(area, c.bandArea, 1e-2);
}

const double h = 1 / kRoot2;
const OutlineCase kOutlineCases[] = {
    // A 20 × 10 rectangle offset to its ridge: the short sides' bands close to triangles.
    {"RectangleToRidge",
     {{0, 0}, {20, 0}, {20, 10}, {0, 10}},
     {{h, h}, {-h, h}, {-h, -h}, {h, -h}},
     5,
     200,
     5,
     4},
    // An L: the reflex corner moves down its valley.
    {"LShape",
     {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}},
     {{h, h}, {-h, h}, {-h, -h}, {-h, -h}, {-h, -h}, {h, -h}},
     2,
     300 - 156,
     2,
     6},
};

INSTANTIATE_TEST_SUITE_P(Hips, RoofOffsetOutline, testing::ValuesIn(kOutlineCases),
                         [](const testing::TestParamInfo<OutlineCase>& info) {
                             return std::string(info.param.name);
                         });

// A 20 × 10 footprint whose ends rise at 60 degrees and its long sides at 45: each edge is a
// chain of its own (the limits differ), its ends moving along the hips to the ridge ends
// 5 / tan 60 in from the short sides, all at height 5.
TEST(RoofOffset, PerEdgeSlopesMeetAtTheRidge)
{
    const double in = 5 / std::tan(60 * 3.14159265358979323846 / 180.0);
    auto dir = [](double x, double z) {
        const double l = std::sqrt(x * x + z * z);
        return std::pair<double, double>{x / l, z / l};
    };
    const auto h00 = dir(in, 5), h20 = dir(-in, 5), h21 = dir(-in, -5), h01 = dir(in, -5);
    const std::vector<RoofEdge> edges{
        SlopedEdge(0, 0, 20, 0, 45, 5, 0, h00.first, h00.second, h20.first, h20.second, 0),
        SlopedEdge(20, 0, 20, 10, 60, in, 1, h20.first, h20.second, h21.first, h21.second, 1),
        SlopedEdge(20, 10, 0, 10, 45, 5, 2, h21.first, h21.second, h01.first, h01.second, 2),
        SlopedEdge(0, 10, 0, 0, 60, in, 3, h01.first, h01.second, h00.first, h00.second, 3)};
    bool stalled = true;
    const std::vector<RoofQuad> quads = Offset(edges, &stalled);
    EXPECT_FALSE(stalled);
    // The ends reach their limit first: the long sides take a second step from there.
    ASSERT_EQ(quads.size(), 6u);
    const double t60 = std::tan(60 * 3.14159265358979323846 / 180.0);
    double area = 0, top = 0;
    for (const RoofQuad& q : quads) {
        area += PlanArea(q);
        for (const auto& c : q.corners) {
            // Each corner on its face's plane: the height grows with the distance from the edge.
            const double dist[4] = {c[2], 20 - c[0], 10 - c[2], c[0]};
            const double rise = q.faceId % 2 ? t60 : 1.0;
            EXPECT_NEAR(c[1], rise * dist[q.faceId], 1e-3) << q.faceId;
            top = std::max(top, c[1]);
        }
    }
    EXPECT_NEAR(top, 5, 1e-3);
    EXPECT_NEAR(area, 200, 1e-2);
}

// A gable end: the second edge's plane is vertical, so a vertical ray never meets it. Its band
// takes the heights of the neighbouring roof plane instead of dividing by zero.
TEST(RoofOffset, VerticalPlaneTakesTheNeighboursHeights)
{
    std::vector<RoofEdge> edges{SlopedEdge(0, 0, 10, 0, 45, 5, 0, 0, 1, -h, h, 3),
                                SlopedEdge(10, 0, 10, 10, 45, 5, 1, -h, h, -1, 0, 4)};
    edges[1].nx = 1;
    edges[1].ny = 0;
    edges[1].nz = 0;
    edges[1].d = -10;
    const std::vector<RoofQuad> quads = Offset(edges);
    ASSERT_EQ(quads.size(), 2u);
    for (const RoofQuad& q : quads) {
        for (const auto& corner : q.corners) {
            ASSERT_TRUE(std::isfinite(corner[1]));
            EXPECT_NEAR(corner[1], corner[2], 1e-3) << "on the plane y = z";
        }
    }
    EXPECT_EQ(quads[1].faceId, 4);
}

} // namespace

TEST(RoofOffset, DamagedValuesAreRefusedAtOnce)
{
    const std::vector<std::pair<double, double>> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<std::pair<double, double>> hips = {{h, h}, {-h, h}, {-h, -h}, {h, -h}};
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* what;
        double limit;
        double x; // of the first edge's start
    };
    const Case cases[] = {
        {"limit 1e30", 1e30, 0},
        {"infinite limit", inf, 0},
        {"limit not a number", nan, 0},
        {"point not a number", 5, nan},
        {"point far beyond any roof", 5, 1e30},
    };
    for (const Case& c : cases) {
        std::vector<RoofEdge> edges = HipOutline(square, hips, c.limit);
        edges[0].startX = c.x;
        edges[3].endX = c.x;
        EXPECT_TRUE(Offset(edges).empty()) << c.what;
    }
}

TEST(RoofOffset, LargeLimitEnds)
{
    // A limit far beyond the roof's size: the run ends (the bisection below the spacing of
    // doubles this far out used to spin) once each outline has closed up to its ridges, and its
    // bands cover the footprint once: a ridge left without area is not offset further.
    struct Case
    {
        const char* name;
        std::vector<std::pair<double, double>> points, hips;
        double footprint;
    };
    const double n = -h;
    const Case cases[] = {
        {"rectangle to a straight ridge",
         {{0, 0}, {20, 0}, {20, 10}, {0, 10}},
         {{h, h}, {n, h}, {n, n}, {h, n}},
         200},
        {"L to a bent ridge",
         {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}},
         {{h, h}, {n, h}, {n, n}, {n, n}, {n, n}, {h, n}},
         300},
        {"U to a ridge of three legs",
         {{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 20}, {0, 20}},
         {{h, h}, {n, h}, {n, n}, {h, n}, {n, n}, {h, n}, {n, n}, {h, n}},
         500},
        {"square to a point",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
         {{h, h}, {n, h}, {n, n}, {h, n}},
         100},
    };
    for (const Case& c : cases) {
        for (double limit : {20.0, 1e7}) {
            bool stalled = true;
            const std::vector<RoofQuad> quads =
                Offset(HipOutline(c.points, c.hips, limit), &stalled);
            EXPECT_FALSE(stalled) << c.name << " " << limit;
            double area = 0;
            for (const RoofQuad& q : quads)
                area += PlanArea(q);
            EXPECT_NEAR(area, c.footprint, 1e-2) << c.name << " " << limit;
        }
    }
}
