/*
 * Grows small made-up trees and checks their branches, leaves and meshes. Most tests fill in an
 * HDTreeStyle and give it to an HDTreeBuilder with no seed file; GrowSkeleton then makes the
 * branch frames and lines, and BuildModel goes on to a model with three detail levels. Others skip
 * the growth and work directly on a node, a batch or the leaf form library. TheLeafFormLibrary is
 * shared by the whole process, so forms added to it by one test are still there in the next.
 */
#include "core/Mat4.h"
#include "core/Random.h"
#include "plants/HDTreeBuilder.h"
#include "plants/LeafForms.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Style values are in degrees, while the matrix and trigonometric functions take radians.
constexpr float kDeg = 3.14159265f / 180.0f;

// A style of one bare trunk: no boughs, no leaves.
HDTreeStyle BareTrunk(float length)
{
    // Only the length, the boughs and the leaves are set; the rest keeps its defaults, and a test
    // switches back on just what it examines.
    HDTreeStyle s;
    s.Levels[0].Len.SetFlat(length);
    s.Levels[0].Children.Add = false;
    for (HDTreeFoliage& f : s.Foliage)
        f.Enabled = false;
    return s;
}

float Distance(const Vec3& a, const Vec3& b) { return Length(a - b); }

std::unique_ptr<LeafForm> QuadForm(const wchar_t* name)
{
    auto form = std::make_unique<LeafForm>();
    form->Name = name;
    // A unit square lying flat and facing up, 1 wide about x = 0 and running from z = 0 to z = 1.
    // Its two triangles share the edge from corner 0 to corner 2.
    form->Vertices = {{{-0.5f, 0, 0}, {0, 1, 0}, 0, 1}, {{-0.5f, 0, 1}, {0, 1, 0}, 0, 0},
                      {{0.5f, 0, 1}, {0, 1, 0}, 1, 0}, {{0.5f, 0, 0}, {0, 1, 0}, 1, 1}};
    form->Indices = {0, 1, 2, 0, 2, 3};
    for (const MeshVertex& v : form->Vertices)
        Box3Extend(form->Bounds, v.position);
    return form;
}

} // namespace

// The number of points follows length and bend. A straight trunk of 13 gets three points 6.5 apart
// and one of 2 just its ends, but the same 2 with a curl gets four, 2/3 apart.
TEST(HDTreeSkeleton, BranchesArePointedByTheirLengthAndCurvature)
{
    struct Case
    {
        float length;
        bool curved;
        size_t points;
        float apart;
    };
    const Case cases[] = {{13, false, 3, 6.5f}, {2, false, 2, 2}, {2, true, 4, 2.0f / 3.0f}};
    for (const Case& c : cases) {
        HDTreeStyle s = BareTrunk(c.length);
        // A diameter that bulges keeps the points the straight-run test would otherwise drop.
        s.Levels[0].Diam.SetPoints({{0, 8}, {0.5f, 2}, {1, 8}});
        if (c.curved)
            s.Levels[0].Curl.SetFlat(180);
        HDTreeBuilder b(nullptr, s);
        // Set before growing, because the test reads the nodes afterwards.
        b.KeepNodes = true;
        b.GrowSkeleton();
        ASSERT_EQ(b.Nodes().size(), 1u);
        const auto& line = b.Nodes()[0]->Centreline;
        ASSERT_EQ(line.size(), c.points) << c.length;
        for (size_t i = 1; i < line.size(); ++i)
            EXPECT_NEAR(Distance(line[i], line[i - 1]), c.apart, 1e-3f) << c.length;
    }
}

// The branches must depend on the style's own seed, 17, and not on the state of the program's
// generator. The two rounds start from different states: seed 999 with no draws, then 1998 with 37
// draws.
TEST(HDTreeSkeleton, GrowthRepeatsWhateverDrewBetween)
{
    HDTreeStyle s;
    s.Seed = 17;
    s.Levels[0].Len.SetFlat(120);
    s.Levels[0].Crookedness.SetFlat(30);
    s.Levels[1].Len.SetFlat(40);
    s.Levels[0].Children.Spacing.SetFlat(20);
    for (HDTreeFoliage& f : s.Foliage)
        f.Enabled = false;
    std::vector<std::vector<Vec3>> first;
    for (int round = 0; round < 2; ++round) {
        RandomSeed = 999u * uint32_t(round + 1);
        for (int i = 0; i < 37 * round; ++i)
            RandomInt(100);
        HDTreeBuilder b(nullptr, s);
        b.KeepNodes = true;
        b.GrowSkeleton();
        // More than three nodes, so that boughs are compared and not the trunk alone.
        ASSERT_GT(b.Nodes().size(), 3u);
        std::vector<std::vector<Vec3>> lines;
        for (const auto& node : b.Nodes())
            lines.push_back(node->Centreline);
        if (round == 0) {
            first = lines;
            continue;
        }
        ASSERT_EQ(lines.size(), first.size());
        for (size_t n = 0; n < lines.size(); ++n) {
            ASSERT_EQ(lines[n].size(), first[n].size());
            // Compared exactly, with no tolerance: the same seed must repeat the same arithmetic.
            for (size_t i = 0; i < lines[n].size(); ++i)
                EXPECT_TRUE(lines[n][i] == first[n][i]) << n << " " << i;
        }
    }
}

TEST(HDTreeSkeleton, ProbabilityClustersAndTrunkSpacing)
{
    // Probability 0: the trunk alone.
    {
        HDTreeStyle s = BareTrunk(120);
        // BareTrunk switched the boughs off. They are allowed again here, so that only the
        // probability of 0 can keep them away.
        s.Levels[0].Children.Add = true;
        s.Levels[0].Children.Probability.SetFlat(0);
        HDTreeBuilder b(nullptr, s);
        b.KeepNodes = true;
        b.GrowSkeleton();
        EXPECT_EQ(b.Nodes().size(), 1u);
        EXPECT_EQ(b.Groups().size(), 1u);
    }
    // Clusters 3: three boughs a third of a turn apart at one step.
    {
        HDTreeStyle s = BareTrunk(120);
        s.Levels[0].Children.Add = true;
        s.Levels[0].Children.UseEnd = false;
        s.Levels[0].Children.Clusters.SetFlat(3);
        s.Levels[0].Children.StartDist.SetFlat(60);
        // The first step is at 60 and the next would be at 260, beyond the trunk's 120, so there
        // is one step only: the trunk and three boughs make four groups.
        s.Levels[0].Children.Spacing.SetFlat(200);
        s.Levels[1].Children.Add = false;
        HDTreeBuilder b(nullptr, s);
        b.GrowSkeleton();
        ASSERT_EQ(b.Groups().size(), 4u);
        float angles[3];
        for (int k = 0; k < 3; ++k) {
            // Group 0 is the trunk, so bough k is group k + 1.
            const Mat4& g = b.Groups()[size_t(k + 1)];
            angles[k] = std::atan2(g.m[10], g.m[8]) / kDeg; // the bough's z axis in plan
        }
        for (int k = 0; k < 3; ++k) {
            // The angles lie between -180 and 180, so a difference can come out the long way
            // round: from -170 to 70 is 240, which folds back to 120. The remainder by 3 also
            // compares the last bough with the first.
            float d = std::fabs(angles[(k + 1) % 3] - angles[k]);
            d = std::fmod(d, 360.0f);
            if (d > 180)
                d = 360 - d;
            EXPECT_NEAR(d, 120, 0.1f) << k;
        }
    }
    // Three upright trunks one inch apart stand 3 inches from the first.
    {
        HDTreeStyle s = BareTrunk(60);
        s.NumTrunks = 3;
        s.TrunkSpacing.SetFlat(1);
        s.TrunkYaw.SetFlat(120);
        HDTreeBuilder b(nullptr, s);
        b.GrowSkeleton();
        ASSERT_EQ(b.Groups().size(), 3u);
        const float expected[3] = {3, 3, 3};
        for (int i = 1; i < 3; ++i) {
            const Mat4& g = b.Groups()[size_t(i)];
            // Elements 12 and 14 are the frame's place in plan, so this is the trunk's distance
            // from the tree's axis.
            EXPECT_NEAR(std::hypot(g.m[12], g.m[14]), expected[i], 1e-4f) << i;
            EXPECT_NEAR(g.m[10 - 2 + 1 + 0], g.m[9], 0) << i; // the trunk's z axis points up
            // A frame's z axis runs along its branch; a height part of 1 means that the trunk
            // stands straight up.
            EXPECT_NEAR(g.m[9], 1.0f, 1e-4f) << i;
        }
        // With one trunk it stands at the axis whatever the spacing.
        s.NumTrunks = 1;
        s.TrunkSpacing.SetFlat(50);
        HDTreeBuilder one(nullptr, s);
        one.GrowSkeleton();
        EXPECT_FLOAT_EQ(one.Groups()[0].m[12], 0);
        EXPECT_FLOAT_EQ(one.Groups()[0].m[14], 0);
    }
}

// For the default type the form's name is put together from the curl, the angle and the picture.
// An angle of 0 gives the flat quad even if a curl is asked for, and a picture of 300 x 100 gives
// the "b" forms where no picture gives the "a" forms. Any other type names its form outright, so
// Fern ignores the curl.
TEST(HDTreeLeaves, FormsFollowTypeCurlAndPictureShape)
{
    LeafFormLibrary library;
    for (const wchar_t* name : {L"default_quada", L"default_quadb", L"default_curlyb", L"default_curlxa"})
        library.AddForm(QuadForm(name));
    library.AddForm(QuadForm(L"Fern"));
    Texture wide(L"wide.png", 0);
    // Only the picture's proportions count, so the size is set by hand.
    wide.width = 300;
    wide.height = 100;
    struct Case
    {
        int type, curl;
        float angle;
        const Texture* picture;
        const wchar_t* form;
    };
    const Case cases[] = {
        {0, 2, 0, &wide, L"default_quadb"},     {0, 2, 10 * kDeg, &wide, L"default_curlyb"},
        {0, 1, 10 * kDeg, nullptr, L"default_curlxa"}, {0, 0, 10 * kDeg, nullptr, L"default_quada"},
        {1, 3, 10 * kDeg, &wide, L"Fern"},
    };
    for (const Case& c : cases) {
        const LeafForm* form = library.FindForm(c.type, c.curl, c.angle, c.picture);
        ASSERT_NE(form, nullptr) << c.form;
        EXPECT_EQ(form->Name, c.form);
    }
    // A curl whose form was not added gives null and no substitute, so a caller has to check the
    // result.
    EXPECT_EQ(library.FindForm(0, 3, 10 * kDeg, &wide), nullptr);
    // The four default forms appear as the single name "Default", and a type is an index into this
    // list: 1 is Fern.
    EXPECT_EQ(library.Names(), (std::vector<std::wstring>{L"Default", L"Fern"}));
}

// A picture of 32 x 32 counts as stemless even when it is fully opaque. At 64 x 64 the pixels
// decide.
TEST(HDTreeLeaves, SmallOrBottomClearPicturesAreStemless)
{
    std::vector<uint32_t> small(32 * 32, 0xFF00FF00u);
    EXPECT_TRUE(LeafFormLibrary::IsStemlessPixels(small, 32, 32));
    std::vector<uint32_t> clear(64 * 64, 0x00000000u);
    EXPECT_TRUE(LeafFormLibrary::IsStemlessPixels(clear, 64, 64));
    std::vector<uint32_t> stem = clear;
    // One opaque pixel in the bottom row, row 63 and column 31, is enough to count as a stem.
    stem[63 * 64 + 31] = 0xFF204020u;
    EXPECT_FALSE(LeafFormLibrary::IsStemlessPixels(stem, 64, 64));
}

// Two leaves become one only if they are both close and alike in direction. 0.1 apart at 10
// degrees merges; moving them to 0.3 or turning them to 30 degrees keeps both.
TEST(HDTreeLeaves, CloseAlikeLeavesThinToOne)
{
    HDTreeStyle s = BareTrunk(10);
    HDTreeBuilder b(nullptr, s);
    // Nothing has been grown, so the builder has no group yet; one is added by hand before a node
    // is made.
    b.AddGroup(kIdentityMatrix);
    struct Case
    {
        float apart;
        float degrees;
        size_t left;
    };
    for (const Case& c : {Case{0.1f, 10, 1}, Case{0.3f, 10, 2}, Case{0.1f, 30, 2}}) {
        HDTreeNode node(b, 3, false, 0, 2);
        Mat4 m1 = kIdentityMatrix, m2 = kIdentityMatrix;
        Mat4RotateY(m2, c.degrees * kDeg);
        Mat4Translate(m2, c.apart, 0, 0);
        node.Leaves.push_back({&s.Foliage[0], m1, 0, false, 0});
        node.Leaves.push_back({&s.Foliage[0], m2, 0, false, 0});
        node.ThinLeaves();
        EXPECT_EQ(node.Leaves.size(), c.left) << c.apart << " " << c.degrees;
    }
}

// With strength 100 and a sun angle of 90 a leaf ends facing straight up whatever its first tilt.
// At 140 degrees it starts facing downwards, with a height part of about -0.77.
TEST(HDTreeLeaves, FullSunStrengthTurnsLeavesUp)
{
    HDTreeStyle s = BareTrunk(10);
    s.Foliage[0].SunAngleStrength.SetFlat(100);
    s.Foliage[0].SunAngle.SetFlat(90);
    HDTreeBuilder b(nullptr, s);
    b.AddGroup(kIdentityMatrix);
    HDTreeNode node(b, 3, false, 0, 2);
    for (float tilt : {20.0f, 75.0f, 140.0f}) {
        Mat4 m = kIdentityMatrix;
        Mat4RotateX(m, tilt * kDeg);
        Mat4RotateY(m, 0.7f);
        Mat4Translate(m, 30, 50, 10);
        HDTreeLeaf leaf{&b.Style().Foliage[0], m, 0, false, 0};
        node.TurnLeafToSun(leaf, 100);
        // Elements 4 to 6 are the leaf's y axis, the direction its face looks.
        Vec3 y{leaf.Matrix.m[4], leaf.Matrix.m[5], leaf.Matrix.m[6]};
        Vec3Normalize(y);
        EXPECT_NEAR(y.y, 1.0f, 1e-3f) << tilt;
    }
    // No strength: untouched.
    s.Foliage[0].SunAngleStrength.SetFlat(0);
    HDTreeBuilder still(nullptr, s);
    still.AddGroup(kIdentityMatrix);
    HDTreeNode other(still, 3, false, 0, 2);
    Mat4 m = kIdentityMatrix;
    Mat4RotateX(m, 0.4f);
    HDTreeLeaf leaf{&still.Style().Foliage[0], m, 0, false, 0};
    other.TurnLeafToSun(leaf, 100);
    EXPECT_TRUE(Mat4NearlyEqual(leaf.Matrix, m, 1e-6f));
}

TEST(HDTreeModel, TubesLoseSidesAndThinBranchesLeaveTheCoarseLevels)
{
    // The tubes need the ring tables, so these are built before the first AddTube.
    TheLeafFormLibrary().BuildRings();
    // Three rings scaled by 2, at heights 0, 10 and 20.
    std::vector<Mat4> frames(3, kIdentityMatrix);
    for (int r = 0; r < 3; ++r) {
        Mat4 f = kIdentityMatrix;
        Mat4Scale(f, 2, 2, 2);
        Mat4Translate(f, 0, float(r) * 10, 0);
        frames[size_t(r)] = f;
    }
    struct Case
    {
        int sides, level;
        float maxDiam;
        int vertices[3];
    };
    // Rings of n + 1 vertices, three rings. Tube 1 of a batch: the table keeps every level.
    const Case cases[] = {
        {8, 0, 2, {3 * 9, 3 * 5, 3 * 4}},
        {5, 0, 2, {3 * 6, 3 * 4, 3 * 4}},
        {8, 1, 0.15f, {3 * 9, 0, 0}},
    };
    for (const Case& c : cases) {
        HDTreeBatch batch(nullptr, -1);
        batch.AddTube(frames, c.sides, c.maxDiam, 1, {0, 0, 0}, c.level, c.level == 0 ? 3 : 2);
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(int(batch.Levels[j].Vertices.size()), c.vertices[j]) << c.sides << " " << j;
    }
    // Boughs are drawn thicker in the coarse levels; trunks are not.
    for (int level : {0, 1}) {
        HDTreeBatch batch(nullptr, -1);
        batch.AddTube(frames, 4, 2, 1, {0, 0, 0}, level, level == 0 ? 3 : 2);
        // With a first vertex at height 1, a bough's comes out at 1, 1.25 and 1.5 in the three
        // levels, and a trunk's at 1 in each.
        const float widen[3] = {1, level ? 1.25f : 1, level ? 1.5f : 1};
        for (int j = 0; j < 3; ++j) {
            const MeshVertex& v = batch.Levels[j].Vertices[0]; // ring 0, k 0: (0, 0.5, 0) x 2
            EXPECT_NEAR(v.position.y, 1.0f * widen[j], 1e-4f) << level << " " << j;
        }
    }
}

// The first three numbers are the pivot. The fourth packs two values: the whole part comes from
// the index and the fraction from the distance to the pivot. Index 2 at a distance of 30 gives
// 2.125. Index 33 at 500 gives 1.99: the index wraps to 1, and the fraction stops at 0.99 so that
// it cannot run into the whole part. Index 0 gives 0 at the same distance of 30.
TEST(HDTreeModel, SwayWeightsGrowAwayFromTheBoughPivot)
{
    float sway[4];
    HDTreeBatch::SwayOf({30, 0, 0}, 2, {0, 0, 0}, sway);
    EXPECT_NEAR(sway[3], 2.125f, 1e-5f);
    HDTreeBatch::SwayOf({30, 0, 0}, 0, {0, 0, 0}, sway);
    EXPECT_FLOAT_EQ(sway[3], 0);
    HDTreeBatch::SwayOf({0, 500, 0}, 33, {0, 0, 0}, sway);
    EXPECT_NEAR(sway[3], 1.99f, 1e-5f);
    HDTreeBatch::SwayOf({0, 10, 0}, 5, {1, 2, 3}, sway);
    EXPECT_FLOAT_EQ(sway[0], 1);
    EXPECT_FLOAT_EQ(sway[3], 5);
}

TEST(HDTreeModel, TwentyLeavesGiveTwentyFourteenAndFiveInTheLevels)
{
    HDTreeStyle s = BareTrunk(10);
    s.Foliage[0].Enabled = true;
    TheLeafFormLibrary().AddForm(QuadForm(L"default_quada"));
    HDTreeBatch batch(&s.Foliage[0], 0);
    for (int i = 0; i < 20; ++i)
        batch.AddLeaf(kIdentityMatrix, 0, 0, {0, 0, 0});
    // Counting vertices per leaf from the finest level frees the test from the form's own vertex
    // count. Without the check that it is above 0, empty levels would pass as 14 x 0 and 5 x 0.
    const int perLeaf = int(batch.Levels[0].Vertices.size()) / 20;
    ASSERT_GT(perLeaf, 0);
    EXPECT_EQ(int(batch.Levels[1].Vertices.size()), 14 * perLeaf);
    EXPECT_EQ(int(batch.Levels[2].Vertices.size()), 5 * perLeaf);
}

TEST(HDTreeModel, TheModelHasThreeLevelPartsWithBarkAndLeaves)
{
    HDTreeStyle s;
    s.Levels[0].Len.SetFlat(120);
    s.Levels[0].Children.Spacing.SetFlat(30);
    s.Levels[0].Children.StartDist.SetFlat(40);
    s.Levels[1].Len.SetFlat(40);
    s.Levels[1].Children.Add = true;
    s.Levels[1].Children.Spacing.SetFlat(10);
    s.Levels[2].Len.SetFlat(12);
    s.Levels[2].Children.Add = true;
    s.Levels[2].Children.Spacing.SetFlat(6);
    // The leaves need their form in the shared library before the model is built.
    TheLeafFormLibrary().AddForm(QuadForm(L"default_quada"));
    HDTreeBuilder b(nullptr, s);
    std::shared_ptr<Model> model = b.BuildModel(60);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(b.Grew);
    ASSERT_EQ(model->Root()->children.Count(), 3);
    const uint32_t flags[3] = {Part::Level0, Part::Level1, Part::Level2};
    for (int j = 0; j < 3; ++j) {
        const Part& part = *model->Root()->children[j];
        EXPECT_EQ(part.name, L"lod" + std::to_wstring(j));
        EXPECT_EQ(part.DetailLevel(), j);
        EXPECT_NE(part.flags & flags[j], 0u);
        ASSERT_EQ(part.meshes.Count(), 2) << j; // bark, then the one leaf layer
        EXPECT_EQ(part.meshes[0]->material.GetShader(), HDPlantShader);
        // In levels 0 and 1 it is the bark that must carry wind data; in level 2 the leaf mesh is
        // looked at, and it must carry none.
        EXPECT_EQ(part.meshes[j < 2 ? 0 : 1]->data->HasWind(), j < 2);
        // A scalar below 1 is a fading plant, which the plant program dithers away.
        for (int m = 0; m < 2; ++m)
            EXPECT_GE(part.meshes[m]->material.ShaderParm, 1.0f) << j << " " << m;
    }
    EXPECT_TRUE(model->HasLodLevels());
    EXPECT_GT(b.LeafCount, 0u);
    // Thinning only takes leaves away, so the final count cannot be above the earlier one.
    EXPECT_LE(b.LeafCount, b.LeavesBeforeThinning);
    // Coarser levels hold fewer vertices.
    EXPECT_GT(model->Root()->children[0]->CountVertices(), model->Root()->children[1]->CountVertices());
    EXPECT_GT(model->Root()->children[1]->CountVertices(), model->Root()->children[2]->CountVertices());
}

// At a spacing of 0.5 a trunk of 840 has room for some 1,680 steps, and the boughs branch in their
// turn for two more levels. The node count must end exactly on the limit, not merely near it.
TEST(HDTreeModel, AFileGrowingWithoutLimitStopsAtItsNodeLimit)
{
    HDTreeStyle s;
    s.NumTrunks = 20;
    s.Levels[0].Len.SetFlat(840);
    s.Levels[1].Len.SetFlat(480);
    s.Levels[2].Len.SetFlat(300);
    s.Levels[3].Len.SetFlat(300);
    for (int i = 0; i < 3; ++i) {
        s.Levels[size_t(i)].Children.Add = true;
        s.Levels[size_t(i)].Children.Spacing.SetFlat(0.5f);
    }
    // Twigs this thin and bare get no bark: the test keeps to the counting.
    s.Levels[3].Diam.SetFlat(0.1f);
    for (HDTreeFoliage& f : s.Foliage)
        f.Enabled = false;
    HDTreeBuilder b(nullptr, s);
    b.KeepNodes = true;
    b.GrowSkeleton();
    EXPECT_EQ(b.Nodes().size(), HDTreeBuilder::kMaxNodes);
    // A caller's lower limits hold as the builder's own does.
    for (size_t limit : {size_t(1), size_t(250)}) {
        HDTreeBuilder small(nullptr, s);
        small.KeepNodes = true;
        small.NodeLimit = limit;
        small.GrowSkeleton();
        EXPECT_EQ(small.Nodes().size(), limit);
    }
}

// A tree's leaves, stopped at a caller's limit: as many as it allows are placed.
TEST(HDTreeModel, LeavesStopAtACallersLimit)
{
    HDTreeStyle s;
    s.Levels[1].Children.Add = true;
    s.Levels[2].Children.Add = true;
    HDTreeBuilder all(nullptr, s);
    all.GrowSkeleton();
    // Without a limit the tree must carry more than 100 leaves, or stopping at 100 would prove
    // nothing.
    ASSERT_GT(all.LeavesBeforeThinning, 100u);
    HDTreeBuilder some(nullptr, s);
    some.LeafLimit = 100;
    some.GrowSkeleton();
    // The limit counts leaves as they are placed, before thinning, so this figure is exact while
    // the final count may be lower.
    EXPECT_EQ(some.LeavesBeforeThinning, 100u);
    EXPECT_LE(some.LeafCount, 100u);
}
