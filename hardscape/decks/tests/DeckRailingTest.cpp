/*
 * Builds decks with chosen edges railed and checks the result by measuring the finished model, not
 * the builder's inner values. MakeDeck sets the edge flags and rebuilds; FrameVertices then gives
 * the model's vertices in world space, and PostCentres groups those at post-top height into one
 * centre for each post. The fixture's host supplies level ground at height 0 and collects the
 * material rows, so heights follow from the deck's elevation of 24 alone: rail tops lie at 60 and
 * post tops at 62.
 */
#include "core/Box3.h"
#include "core/Mat4.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "hardscape/decks/Deck.h"
#include "hardscape/decks/ModelListMgr.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Row
{
    int item;
    std::wstring description;
    float quantity;
    int kind;
};

// Ground that is level and at height 0 wherever it is asked for, so no terrain enters the expected
// heights. Material rows are kept in the order the deck adds them.
struct LevelDesign : FakeDesignHost
{
    bool SurfaceIsLevel(int) override { return true; }
    bool SurfaceHeight(float, float, int, float& y) override
    {
        y = 0;
        return true;
    }
    float GroundHeight(float, float) override { return 0; }
    void AddMaterialListRow(int, int item, std::wstring_view description, float quantity, int kind, int) override
    {
        rows.push_back({item, std::wstring(description), quantity, kind});
    }
    std::vector<Row> rows;
};

class DeckRailingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        // Without the source folder the styles and lists cannot be located, so a missing variable
        // fails here and the test body is not run. The program folder is set before the file
        // manager is created.
        ASSERT_NE(source, nullptr);
        SetProgramFolder(FromNativePath(source));
        SuperFileMgr::Create();
    }

    // A deck w x d at elevation 24 whose edges carry railings as flagged: flag k for the edge
    // from corner k to corner k + 1 of (0, 0), (w, 0), (w, d), (0, d), whichever way the deck
    // keeps its outline.
    static std::unique_ptr<Deck> MakeDeck(float w, float d, const std::vector<int>& flags, DeckStyle style = {})
    {
        auto deck = std::make_unique<Deck>();
        const std::vector<Vec3> corners{{0, 0, 0}, {w, 0, 0}, {w, 0, d}, {0, 0, d}};
        deck->GetShape()->SetFromPoints(kIdentityMatrix, corners, {0, 0, 0, 0}, true);
        Curve& curve = *deck->GetShape()->curves[0];
        const size_t n = curve.points.size();
        // Finds a corner's index in the stored outline, within 0.01 in, or returns n if it is not
        // there.
        auto find = [&](const Vec3& p) {
            for (size_t i = 0; i < n; ++i)
                if (LengthSq(curve.points[i].position - p) < 1e-4f)
                    return i;
            return n;
        };
        for (size_t i = 0; i < n; ++i)
            curve.points[i].data[0] = 0.0f;
        for (size_t k = 0; k < corners.size(); ++k) {
            const size_t a = find(corners[k]), b = find(corners[(k + 1) % corners.size()]);
            if (a >= n || b >= n) {
                ADD_FAILURE() << "corner " << k << " not in the outline";
                continue;
            }
            // A flag belongs to the point where its edge starts in stored order. If the outline is
            // kept as (0, 0), (0, d), (w, d), (w, 0), edge 0 joins a = 0 and b = 3; the point
            // after a is 1, not b, so the flag goes on point 3, whose edge leads back to point 0.
            if (flags[k])
                curve.points[(a + 1) % n == b ? a : b].data[0] = 1.0f;
        }
        deck->style = style;
        deck->Elevation = 24;
        deck->Rebuild();
        return deck;
    }

    static std::vector<Vec3> FrameVertices(Deck& deck)
    {
        std::vector<Vec3> out;
        Model* model = deck.GetDeckModel();
        if (!model || !model->Root())
            return out;
        // The placements carry world matrices, so these are brought up to date before they are
        // collected.
        model->UpdateMatrices();
        std::vector<MeshPlacement> placed;
        model->Root()->CollectMeshPlacements(placed);
        for (const MeshPlacement& p : placed)
            for (const MeshVertex& v : p.mesh->data->vertices) {
                Vec3 q = v.position;
                Mat4TransformPoints(p.world, &q, 1);
                out.push_back(q);
            }
        return out;
    }

    // The plan centres of the posts: the vertices at the post tops, gathered 6 in apart.
    static std::vector<Vec3> PostCentres(Deck& deck, float topY)
    {
        std::vector<Box3> posts;
        for (const Vec3& v : FrameVertices(deck)) {
            if (std::fabs(v.y - topY) > 1e-3f)
                continue;
            bool placed = false;
            for (Box3& b : posts)
                if (std::fabs(v.x - (b.minX + b.maxX) * 0.5f) < 6 && std::fabs(v.z - (b.minZ + b.maxZ) * 0.5f) < 6) {
                    Box3Extend(b, v);
                    placed = true;
                    break;
                }
            if (!placed) {
                Box3 b = kEmptyBox3;
                Box3Extend(b, v);
                posts.push_back(b);
            }
        }
        std::vector<Vec3> centres;
        for (const Box3& b : posts)
            centres.push_back(Box3Center(b));
        return centres;
    }

    static bool Has(const std::vector<Vec3>& centres, float x, float z)
    {
        // Compares x and z only; the height was already settled by PostCentres.
        for (const Vec3& c : centres)
            if (std::fabs(c.x - x) < 0.05f && std::fabs(c.z - z) < 0.05f)
                return true;
        return false;
    }

    LevelDesign design;
    ScopedHost<DesignHost> guard{design};
};

} // namespace

TEST_F(DeckRailingTest, AllEdgesOfA240By120Deck)
{
    const std::unique_ptr<Deck> deck = MakeDeck(240, 120, {1, 1, 1, 1});
    ASSERT_NEAR(deck->TopHeight, 24.0f, 1e-3f);
    // The whole outline: 2 x (240 + 120) = 720.
    EXPECT_NEAR(deck->RailingLength, 720.0f, 0.01f);
    // Default posts rise 2 above the 36 in rail: every 60 in round the outline.
    const std::vector<Vec3> posts = PostCentres(*deck, 24 + 38);
    // Four corners, three posts between them on each 240 in edge and one on each 120 in edge: 4 +
    // 6 + 2 = 12.
    EXPECT_EQ(posts.size(), 12u);
    for (float x : {0.0f, 60.0f, 120.0f, 180.0f, 240.0f}) {
        EXPECT_TRUE(Has(posts, x, 0)) << x;
        EXPECT_TRUE(Has(posts, x, 120)) << x;
    }
    EXPECT_TRUE(Has(posts, 0, 60));
    EXPECT_TRUE(Has(posts, 240, 60));

    deck->AddToMaterialList();
    bool row = false;
    for (const Row& r : design.rows)
        if (r.item == 9245) {
            row = true;
            EXPECT_NEAR(r.quantity, 720.0f, 0.01f);
            EXPECT_EQ(r.kind, 1);
            EXPECT_EQ(r.description.rfind(L"Top: ", 0), 0u);
            EXPECT_NE(r.description.find(L", Bottom: "), std::wstring::npos);
            EXPECT_NE(r.description.find(L", Balusters: Metal5"), std::wstring::npos);
        }
    EXPECT_TRUE(row);
}

TEST_F(DeckRailingTest, EdgesAtTheSpacingKeepTheirCornerPostsOnly)
{
    // The 96 in edges stay one span, while a 120 in edge gets a post at its middle. The length is
    // 2 x (96 + 48) = 288.
    const std::unique_ptr<Deck> deck = MakeDeck(96, 48, {1, 1, 1, 1});
    EXPECT_NEAR(deck->RailingLength, 288.0f, 0.01f);
    EXPECT_EQ(PostCentres(*deck, 24 + 38).size(), 4u);
}

TEST_F(DeckRailingTest, TwoAdjacentEdges)
{
    // The first edge (0,0)-(120,0) and the second (120,0)-(120,96).
    const std::unique_ptr<Deck> deck = MakeDeck(120, 96, {1, 1, 0, 0});
    // 120 + 96 = 216. The long edge adds a post at 60, and the corner (0, 96) touches no railed
    // edge, so it has none.
    EXPECT_NEAR(deck->RailingLength, 216.0f, 0.01f);
    const std::vector<Vec3> posts = PostCentres(*deck, 24 + 38);
    EXPECT_EQ(posts.size(), 4u);
    EXPECT_TRUE(Has(posts, 0, 0));
    EXPECT_TRUE(Has(posts, 60, 0));
    EXPECT_TRUE(Has(posts, 120, 0));
    EXPECT_TRUE(Has(posts, 120, 96));
    EXPECT_FALSE(Has(posts, 0, 96));
}

TEST_F(DeckRailingTest, CappedPostsStopTheRailsShortAtOpenEnds)
{
    DeckStyle style;
    style.DefaultRailPosts = false;
    style.RailPostSize = 4.0f;
    style.CapStyleIndex = GetPostCapList().IndexOf(L"Pyramid1");
    // Stops the test if the list does not give the cap an index above 1, as the lengths below
    // depend on a capped post.
    ASSERT_GT(style.CapStyleIndex, 1);
    const std::unique_ptr<Deck> deck = MakeDeck(120, 96, {1, 0, 0, 0}, style);
    // The top of the top rail, 36 above the deck, on the railed edge z = 0.
    Box3 rail = kEmptyBox3;
    // Height 60 leaves out the post tops at 62, and the limit on z keeps to the one railed edge.
    for (const Vec3& v : FrameVertices(*deck))
        if (std::fabs(v.y - 60.0f) < 1e-3f && std::fabs(v.z) < 3)
            Box3Extend(rail, v);
    ASSERT_FALSE(Box3IsEmpty(rail));
    // Each end stops half a post short of its corner: 4 / 2 = 2, so the rail runs from 2 to 120 -
    // 2 = 118.
    EXPECT_NEAR(rail.minX, 2.0f, 1e-3f);
    EXPECT_NEAR(rail.maxX, 118.0f, 1e-3f);
}

TEST_F(DeckRailingTest, InsidePostsRunInsideTheOutline)
{
    DeckStyle style;
    style.DefaultRailPosts = false;
    style.RailPostSize = 3.5f;
    style.RailPostInside = true;
    style.CapStyleIndex = GetPostCapList().IndexOf(L"Pyramid1");
    const std::unique_ptr<Deck> deck = MakeDeck(96, 48, {1, 1, 1, 1}, style);
    const std::vector<Vec3> posts = PostCentres(*deck, 24 + 38);
    ASSERT_EQ(posts.size(), 4u);
    // Each centre lies 3.25 in from both edges, which is half the post, 1.75, and 1.5 more. On the
    // far sides this gives 96 - 3.25 = 92.75 and 48 - 3.25 = 44.75.
    for (const auto& [x, z] : {std::pair{3.25f, 3.25f}, {92.75f, 3.25f}, {92.75f, 44.75f}, {3.25f, 44.75f}})
        EXPECT_TRUE(Has(posts, x, z)) << x << "," << z;
}

TEST_F(DeckRailingTest, NoFlagsNoRailing)
{
    const std::unique_ptr<Deck> deck = MakeDeck(240, 120, {0, 0, 0, 0});
    // With no edge flagged nothing is added up, so the length is compared with zero exactly.
    EXPECT_EQ(deck->RailingLength, 0.0f);
    EXPECT_TRUE(PostCentres(*deck, 24 + 38).empty());
}
