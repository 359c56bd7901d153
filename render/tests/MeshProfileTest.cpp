/*
 * Builds a MeshProfile from a shuffled vertex list and checks the rows it sorts them into, then
 * the scaled and moved copies made from those rows. Grid supplies the input by sweeping a
 * cross-section along x, so the expected rows, order and sizes follow from its arguments. Build
 * has to run before Instantiate, which reads the stored rows and fills a list that the caller must
 * delete.
 */
#include "render/MeshProfile.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {
struct YZ { float y, z; };

// A piece listed as triangles would list it: every grid point twice, in scrambled order.
std::vector<MeshVertex> Grid(const std::vector<float>& xs, const std::vector<YZ>& section)
{
    // For three xs and the four points of kCurb this gives 2 * 4 * 3 = 24 vertices, from which
    // Build has to recover 3 rows of 4. The section is walked backwards, so input order never
    // matches the ascending z expected of a row.
    std::vector<MeshVertex> out;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t k = section.size(); k-- > 0;)
            for (float x : xs)
                out.push_back({{x, section[k].y, section[k].z}, {0, 1, 0}, x, section[k].z});
    return out;
}

// Owns the rows Instantiate puts in the list and frees them at scope end, even when an ASSERT
// leaves the test early.
struct Rows
{
    std::vector<MeshProfileRow*> list;
    ~Rows()
    {
        for (MeshProfileRow* r : list)
            delete r;
    }
};

// A curb: road surface, curb face up, walk top.
const std::vector<YZ> kCurb = {{1, 0}, {1, 20}, {7, 20.5f}, {7, 48}};
} // namespace

TEST(MeshProfile, ColumnsBecomeRows)
{
    struct Case { const char* what; std::vector<float> xs; size_t rows, perRow; };
    // Columns 0.05 apart merge, but their vertices stay distinct: 2 * 4 = 8 in one row. Only exact
    // repeats are dropped.
    const Case cases[] = {
        {"one column", {0}, 1, 4},
        {"three columns", {0, 50, 100}, 3, 4},
        {"0.05 apart is one column", {0, 0.05f}, 1, 8},
        {"0.15 apart starts a new one", {0, 0.15f}, 2, 4},
    };
    for (const Case& c : cases) {
        MeshProfile profile;
        profile.Build(Grid(c.xs, kCurb));
        ASSERT_EQ(profile.rows.size(), c.rows) << c.what;
        for (const MeshProfileRow* row : profile.rows) {
            EXPECT_EQ(row->vertices.size(), c.perRow) << c.what;
            EXPECT_EQ(row->tag, 0u);
        }
    }
}

TEST(MeshProfile, RowsAreOrderedAcrossAndBothEndsMatch)
{
    std::vector<MeshVertex> piece = Grid({0, 50, 100}, kCurb);
    for (MeshVertex& v : piece) {
        if (v.position.x == 100) {
            v.position.y += 0.2f; // the far end was modelled a little off
            v.normal = {0, 0, 1};
        }
    }
    MeshProfile profile;
    profile.Build(piece);
    ASSERT_EQ(profile.rows.size(), 3u);
    EXPECT_FLOAT_EQ(profile.size.x, 100);
    EXPECT_FLOAT_EQ(profile.size.z, 48);
    const auto& first = profile.rows[0]->vertices;
    const auto& last = profile.rows[2]->vertices;
    // Position y and normal of the far end must come out as those of the first row, although both
    // were changed above; x stays at 100.
    for (size_t j = 0; j < kCurb.size(); ++j) {
        EXPECT_FLOAT_EQ(first[j].position.z, kCurb[j].z);
        EXPECT_FLOAT_EQ(last[j].position.x, 100);
        EXPECT_FLOAT_EQ(last[j].position.y, first[j].position.y);
        EXPECT_EQ(last[j].normal, first[j].normal);
    }
    // Flat, up the curb face, flat: runs across, not across, across.
    EXPECT_EQ(profile.segmentKinds, (std::vector<bool>{true, false, true}));
    // One entry per section point: the run number rises whenever the kind changes, and the last
    // point repeats the run of the segment before it.
    EXPECT_EQ(profile.segmentRuns, (std::vector<int32_t>{0, 1, 2, 2}));
}

TEST(MeshProfile, NotAGridGivesNoRows)
{
    std::vector<MeshVertex> piece = Grid({0, 50}, kCurb);
    MeshProfile profile;
    profile.Build(piece);
    ASSERT_EQ(profile.rows.size(), 2u);
    // The column at x = 50 now has five points against four at x = 0, so the columns no longer
    // pair up.
    piece.push_back({{50, 3, 30}, {0, 1, 0}, 0, 0});
    profile.Build(piece);
    EXPECT_TRUE(profile.rows.empty()) << "nor are the rows of the earlier build kept";
}

TEST(MeshProfile, LowPiecesAreLiftedToHalfAnInch)
{
    MeshProfile profile;
    profile.Build(Grid({0, 10}, {{0, 0}, {0, 10}, {2, 20}}));
    ASSERT_EQ(profile.rows.size(), 2u);
    EXPECT_FLOAT_EQ(profile.rows[0]->vertices[0].position.y, 0.5f);
    // The lift is a lower limit, not a shift: a height of 2 stays 2 and does not become 2.5.
    EXPECT_FLOAT_EQ(profile.rows[0]->vertices[2].position.y, 2.0f);
}

TEST(MeshProfile, InstantiateScalesMovesAndMapsTexture)
{
    struct Case { const char* what; std::vector<YZ> section; Vec3 size, offset; Vec3 scale; };
    // Scale is the wanted size over the piece's own extent, here 100 x 6 x 48: 300 / 100 = 3, 12 /
    // 6 = 2, 24 / 48 = 0.5. The flat piece has no height to divide by, so its wanted 9 is ignored.
    const Case cases[] = {
        {"same size", kCurb, {100, 6, 48}, {0, 0, 0}, {1, 1, 1}},
        {"stretched and moved", kCurb, {300, 12, 24}, {10, 0, -5}, {3, 2, 0.5f}},
        {"flat piece keeps scale 1 on its flat axis", {{2, 0}, {2, 48}}, {300, 9, 48},
         {0, 1, 0}, {3, 1, 1}},
    };
    for (const Case& c : cases) {
        MeshProfile profile;
        profile.Build(Grid({0, 100}, c.section));
        ASSERT_EQ(profile.rows.size(), 2u) << c.what;
        Rows out;
        profile.Instantiate(out.list, c.size, c.offset, 7);
        ASSERT_EQ(out.list.size(), 2u) << c.what;
        for (size_t r = 0; r < 2; ++r) {
            EXPECT_EQ(out.list[r]->tag, 7u);
            const auto& src = profile.rows[r]->vertices;
            const auto& dst = out.list[r]->vertices;
            ASSERT_EQ(src.size(), dst.size());
            for (size_t j = 0; j < src.size(); ++j) {
                const Vec3 p = src[j].position, q = dst[j].position;
                EXPECT_FLOAT_EQ(q.x, p.x * c.scale.x + c.offset.x) << c.what;
                EXPECT_FLOAT_EQ(q.y, p.y * c.scale.y + c.offset.y) << c.what;
                EXPECT_FLOAT_EQ(q.z, p.z * c.scale.z + c.offset.z) << c.what;
                // u follows the placed x and v the unscaled z. In the stretched case x = 100 lands
                // at 310, giving u = 310 / 36, while z = 48 lands at 19 but keeps v = 48 / 60 =
                // 0.8.
                EXPECT_FLOAT_EQ(dst[j].u, q.x / 36) << c.what;
                EXPECT_FLOAT_EQ(dst[j].v, p.z / 60) << c.what;
            }
        }
    }
}
