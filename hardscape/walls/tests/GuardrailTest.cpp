/*
 * Checks the guardrail from its plain layout functions up to the built model, the saved keys, the
 * material list and the drawing tool. Post positions, corner shifts, texture offsets and profile
 * scaling are tried first on bare point lists. The fixture then puts a fake design host, default
 * properties and a rail profile in place and makes straight rails along +x. The profile is one
 * shared object that tests overwrite, so the fixture sets it again before each of its tests. Built
 * meshes are told apart by their order: posts, bolts, rail.
 */
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/Random.h"
#include "document/PersistStream.h"
#include "hardscape/walls/AddGuardrailTool.h"
#include "hardscape/walls/Guardrail.h"
#include "hardscape/walls/GuardrailBuilder.h"
#include "hardscape/walls/GuardrailPropDlg.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Material.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps x alone, which equals the distance along the line for the straight lines used here, as
// they start at 0 and run along +x.
std::vector<float> PlanPositions(const std::vector<Vec3>& posts)
{
    std::vector<float> x;
    for (const Vec3& p : posts)
        x.push_back(p.x);
    return x;
}

TEST(GuardrailPosts, EndsSpacingsAndThinning)
{
    struct Case { float length; std::vector<float> posts; };
    const Case cases[] = {
        {60, {0, 60}},            // shorter than a spacing: one post at each end
        {165, {0, 75, 165}},      // 2.2 spacings: the post at 150 is too near the end post
        {150, {0, 75, 150}},
        {300, {0, 75, 150, 225, 300}},
    };
    for (const Case& c : cases) {
        const std::vector<Vec3> posts = GuardrailPostPositions({{0, 0, 0}, {c.length, 0, 0}}, 75);
        const std::vector<float> x = PlanPositions(posts);
        // The loop below indexes the expected posts by the positions found, so unequal counts have
        // to end the test here.
        ASSERT_EQ(x.size(), c.posts.size()) << c.length;
        for (size_t i = 0; i < x.size(); ++i)
            EXPECT_NEAR(x[i], c.posts[i], 1e-3f) << c.length << " " << i;
    }
    // A corner gets a post and the spacing starts again there; the post at 75, 25 before the
    // corner post, goes.
    const std::vector<Vec3> bent = GuardrailPostPositions({{0, 0, 0}, {100, 0, 0}, {100, 0, 200}}, 75);
    // On the second edge the gap from 150 to 200 is 50 and the post at 150 stays, while the gap of
    // 25 before the corner cost a post. Thinning thus works at the end of each edge, not only at
    // the end of the line.
    const Vec3 expected[] = {{0, 0, 0}, {100, 0, 0}, {100, 0, 75}, {100, 0, 150}, {100, 0, 200}};
    ASSERT_EQ(bent.size(), std::size(expected));
    for (size_t i = 0; i < bent.size(); ++i) {
        EXPECT_NEAR(bent[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(bent[i].z, expected[i].z, 1e-3f) << i;
    }
    // Spacings at or below 0 from a file still end: the builders step by 24 at least.
    EXPECT_EQ(GuardrailPostPositions({{0, 0, 0}, {48, 0, 0}}, 0).size(), 3u);
    // A step of 24 over 48 gives posts at 0, 24 and 48. The gap of 24 is kept here although 25 was
    // too near at a spacing of 75, so the limit goes with the step and is no fixed distance.
    EXPECT_EQ(GuardrailPostPositions({{0, 0, 0}, {48, 0, 0}}, -5).size(), 3u);
    // One point makes no edge, so there is no end to stand a post at.
    EXPECT_TRUE(GuardrailPostPositions({{0, 0, 0}}, 75).empty());
}

TEST(GuardrailPosts, CornerShiftTowardsThePostSide)
{
    // A line along +x has its posts on +z. Turning towards +z by 90 degrees: shift 4; by 60:
    // 4 tan 30 = 2.3094; turning away: none.
    struct Case { float turnDegrees; float shift; };
    const Case cases[] = {{90, 4}, {60, 2.3094f}, {-60, 0}, {-90, 0}, {0, 0}};
    for (const Case& c : cases) {
        const float a = c.turnDegrees * 3.14159265f / 180;
        // The second edge is 100 long and leaves the corner at the turn angle. Its z is the sine,
        // so a positive turn bends towards the posts.
        const std::vector<Vec3> line = {{0, 0, 0}, {100, 0, 0}, {100 + 100 * std::cos(a), 0, 100 * std::sin(a)}};
        const std::vector<Vec3> dirs = GuardrailDirections(line);
        // Passed with its full length of 100, so the shift must come from the angle alone: 4 tan
        // 45 = 4 for the square turn.
        const Vec3 toNext{line[2].x - line[1].x, 0, line[2].z - line[1].z};
        EXPECT_NEAR(GuardrailCornerShift(toNext, dirs[1]), c.shift, 1e-3f) << c.turnDegrees;
    }
}

TEST(GuardrailPosts, TextureOffsetsComeFromTheirOwnGenerator)
{
    // A new generator starts the same sequence, and the order of the values counts. They are
    // scaled to 0..1: 38 / 32767 is about 0.00116.
    GuardrailRandom random;
    const float expected[] = {38, 7719, 21238, 2437};
    for (float value : expected)
        EXPECT_FLOAT_EQ(random.Next(), value / 32767);
}

TEST(GuardrailProfileTest, NormalisedToTwelveInchesAtTheBack)
{
    // File points (x, y, z) become (y, f (z - mid z), f (x - max x)) with f = 12 / z extent.
    SetGuardrailProfile({{3, 0, 0}, {1, 0, 12}, {3, 0, 24}});
    // A reference to the shared profile, so it also shows what the second call below leaves there.
    const GuardrailProfile& profile = TheGuardrailProfile();
    ASSERT_EQ(profile.ProfilePoints.size(), 3u);
    // The z extent of 24 gives f = 0.5, with mid z 12 and max x 3. The middle point (1, 0, 12)
    // becomes (0, 0.5 x 0, 0.5 x -2) = (0, 0, -1).
    const Vec3 expected[] = {{0, -6, 0}, {0, 0, -1}, {0, 6, 0}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(profile.ProfilePoints[i].x, expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(profile.ProfilePoints[i].y, expected[i].y, 1e-4f) << i;
        EXPECT_NEAR(profile.ProfilePoints[i].z, expected[i].z, 1e-4f) << i;
    }
    // Too few points leave it empty.
    SetGuardrailProfile({{1, 0, 1}});
    EXPECT_TRUE(profile.ProfilePoints.empty());
}

class GuardrailTest : public ::testing::Test
{
protected:
    FakeDesignHost design;
    // Declared after the design because it is built from it; members are destroyed in reverse, so
    // the design outlives the guard.
    ScopedHost<DesignHost> guard{design};

    void SetUp() override
    {
        Guardrail::InitDefaultProps();
        // The z extent is 12 already, so f is 1 and the sizes carry over unscaled: heights -6..6,
        // depths from 0 to 0.2 - 3.25 = -3.05.
        SetGuardrailProfile({{3.25f, 0, 0}, {0.2f, 0, 3}, {2.7f, 0, 6}, {0.2f, 0, 9}, {3.25f, 0, 12}});
    }

    std::unique_ptr<Guardrail> Line(float length)
    {
        auto rail = std::make_unique<Guardrail>();
        rail->InitFromPoints({{0, 0, 0}, {length, 0, 0}}, {0, 0});
        return rail;
    }
};

TEST_F(GuardrailTest, KeysAndDefaults)
{
    auto rail = Line(100);
    EXPECT_EQ(rail->Height, 29.0f);
    EXPECT_EQ(rail->PostSpacing, 75.0f);
    PersistStream out;
    rail->Save(out);
    const std::wstring text = out.Text();
    // Each search starts at the previous match, so the keys must come in this order. The \r after
    // a number pins the whole value: Height=290 would not match.
    size_t at = 0;
    for (const wchar_t* key : {L"PlanShadowOffset=", L"Material=data\\road\\accessory\\texture\\Guardrail.jpg",
                               L"Material=data\\deck_fence\\composite5.jpg", L"Height=29\r", L"PostSpacing=75\r",
                               L"SwitchSides=0", L"NumCurves=1"}) {
        const size_t found = text.find(key, at);
        ASSERT_NE(found, std::wstring::npos) << std::string(key, key + wcslen(key));
        at = found;
    }
    // Missing keys keep the values; a spacing at or below 0 is kept as read.
    struct Case { const wchar_t* text; float height, spacing; bool sides; };
    // Each object starts from the defaults of SetUp, so empty text leaves 29 and 75. The -3 comes
    // through unchanged, as spacings are limited when posts are laid out and not on loading.
    const Case cases[] = {
        {L"", 29, 75, false},
        {L"Height=40\r\nPostSpacing=-3\r\nSwitchSides=1\r\n", 40, -3, true},
    };
    for (const Case& c : cases) {
        Guardrail loaded;
        PersistStream in{std::wstring_view(c.text)};
        loaded.Load(in);
        EXPECT_EQ(loaded.Height, c.height);
        EXPECT_EQ(loaded.PostSpacing, c.spacing);
        EXPECT_EQ(loaded.SwitchSides, c.sides);
    }
    EXPECT_EQ(GuardrailPropDlg::ForDefaults()->HelpTopic(), 787);
}

TEST_F(GuardrailTest, BuildsPostsBoltsAndRailWithoutTouchingTheProgramsGenerator)
{
    auto rail = Line(165);
    // Set just before the build, so a draw from the program's generator during Rebuild would show
    // as a changed seed.
    RandomSeed = 12345;
    rail->Rebuild();
    EXPECT_EQ(RandomSeed, 12345u);
    const Model* model = rail->GetGuardrailModel();
    ASSERT_EQ(model->Root()->meshes.Count(), 3);
    // Posts and blocks: x within 4 of a post, z 0.5..16 on the post side, from 8 below the
    // ground to the height.
    const ModelMesh* posts = model->Root()->meshes[0];
    EXPECT_EQ(posts->material.type, 9u);
    const Box3& pb = posts->data->bounds;
    // The end posts stand at 0 and 165, so reaching 4 to either side gives -4 and 169.
    EXPECT_NEAR(pb.minX, -4, 1e-3f);
    EXPECT_NEAR(pb.maxX, 169, 1e-3f);
    EXPECT_NEAR(pb.minY, -8, 1e-3f);
    EXPECT_NEAR(pb.maxY, 29, 1e-3f);
    EXPECT_NEAR(pb.minZ, 0.5f, 1e-3f);
    EXPECT_NEAR(pb.maxZ, 16, 1e-3f);
    // Bolts at 20 (H - 9), out of the rail's face towards -z.
    const Box3& bb = model->Root()->meshes[1]->data->bounds;
    EXPECT_NEAR((bb.minY + bb.maxY) / 2, 20, 1e-3f);
    EXPECT_LE(bb.maxZ, 1e-3f);
    // The rail: 14..26 for Height 29, 4 past both ends, its back face 0.5 towards the posts.
    const ModelMesh* beam = model->Root()->meshes[2];
    EXPECT_EQ(beam->material.type, 23u);
    const Box3& rb = beam->data->bounds;
    // The profile's -6..6 sits about the bolts' height of 20, which gives 14 and 26.
    EXPECT_NEAR(rb.minY, 14, 1e-3f);
    EXPECT_NEAR(rb.maxY, 26, 1e-3f);
    EXPECT_NEAR(rb.minX, -4, 1e-3f);
    EXPECT_NEAR(rb.maxX, 169, 1e-3f);
    EXPECT_NEAR(rb.maxZ, 0.5f, 1e-3f);

    // Two builds give the same meshes.
    const std::vector<MeshVertex> first = posts->data->vertices;
    rail->Rebuild();
    const std::vector<MeshVertex>& second = rail->GetGuardrailModel()->Root()->meshes[0]->data->vertices;
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, second[i].position);
        EXPECT_EQ(first[i].u, second[i].u);
    }
}

TEST_F(GuardrailTest, NoProfileNoRailAndMirrorsSwitchSides)
{
    // Undoes what SetUp put in the shared profile. Posts and bolts need no profile, so two meshes
    // are left.
    TheGuardrailProfile() = {};
    auto rail = Line(100);
    rail->Rebuild();
    EXPECT_EQ(rail->GetGuardrailModel()->Root()->meshes.Count(), 2);
    Mat4 mirror = kIdentityMatrix;
    // Negating x turns the left and right of the line over, so the post side has to flip with it.
    // A second mirror must bring it back.
    mirror.m[0] = -1;
    rail->TransformShape(mirror);
    EXPECT_TRUE(rail->SwitchSides);
    rail->TransformShape(mirror);
    EXPECT_FALSE(rail->SwitchSides);
}

TEST(GuardrailList, OneRowOfTheOpenLength)
{
    struct Listing : FakeDesignHost
    {
        std::vector<std::vector<float>> rows;
        // Keeps category, item, quantity and kind as floats. Whole numbers of this size are exact
        // in a float, so the ids can be compared with EXPECT_EQ.
        void AddMaterialListRow(int category, int item, std::wstring_view, float quantity, int kind, int) override
        {
            rows.push_back({float(category), float(item), quantity, float(kind)});
        }
    } design;
    ScopedHost<DesignHost> guard(design);
    Guardrail::InitDefaultProps();
    Guardrail rail;
    rail.InitFromPoints({{0, 0, 0}, {120, 0, 0}, {120, 0, 90}}, {0, 0, 0});
    rail.Rebuild();
    rail.AddToMaterialList();
    ASSERT_EQ(design.rows.size(), 1u);
    EXPECT_EQ(design.rows[0][0], 7238);
    EXPECT_EQ(design.rows[0][1], 8209);
    // 120 + 90 = 210; a closing edge of 150 would make it 360.
    EXPECT_NEAR(design.rows[0][2], 210, 1e-2f);  // open: no closing edge
    EXPECT_EQ(design.rows[0][3], 1);
}

TEST_F(GuardrailTest, ToolNeedsTwoPointsAndClosesOnce)
{
    AddGuardrailTool tool;
    EXPECT_EQ(tool.GetPromptId(), 1576);
    EXPECT_EQ(tool.GetPointValue(), 1);
    // The two lists run in parallel, one value to a point. Finishing with one point must leave
    // that point in the tool.
    tool.points = {{0, 0, 0}};
    tool.pointValues = {1};
    tool.FinishOutline(false);
    EXPECT_EQ(tool.points.size(), 1u);
}

} // namespace
