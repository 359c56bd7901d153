// Road stripes: their design keys, the paint's alpha, and the dashes laid along the drawn curve.
#include "app/App.h"
#include "core/Mat4.h"
#include "document/PersistStream.h"
#include "document/tests/DesignFixture.h"
#include "hardscape/roads/RoadStripe.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "terrain/Terrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Gathers the vertices of every mesh under the stripe's model. The identity matrix adds no further
// transform to them. A stripe without a model or root gives an empty list instead of a failure,
// which the test for a curve of no length relies on.
std::vector<MeshVertex> PaintVertices(const RoadStripe& stripe)
{
    std::vector<MeshVertex> all;
    Model* model = stripe.GetModel();
    if (!model || !model->Root())
        return all;
    std::vector<ModelMesh*> meshes;
    model->Root()->CollectMeshes(meshes, true, 0);
    for (const ModelMesh* mesh : meshes) {
        std::vector<MeshVertex> v;
        mesh->TransformVertices(kIdentityMatrix, v);
        all.insert(all.end(), v.begin(), v.end());
    }
    return all;
}

// The x ranges of paint along a straight stripe drawn along +x on flat ground, where every dash
// is one quad: the distinct x values of the vertices, taken in pairs.
std::vector<std::pair<float, float>> Dashes(const RoadStripe& stripe)
{
    // A quad has two vertices at each end, so every x turns up at least twice. For dashes 0 to 120
    // and 480 to 500 the sorted values 0, 0, 120, 120, 480, 480, 500, 500 shrink to 0, 120, 480,
    // 500 and pair up as (0, 120) and (480, 500). A vertex inside a dash would shift all pairs
    // after it.
    std::vector<float> xs;
    for (const MeshVertex& v : PaintVertices(stripe))
        xs.push_back(v.position.x);
    std::sort(xs.begin(), xs.end());
    std::vector<float> distinct;
    // Because the values are sorted, comparing with the last one kept is enough. Values within
    // 0.05 of it count as the same end, which absorbs rounding.
    for (float x : xs)
        if (distinct.empty() || x > distinct.back() + 0.05f)
            distinct.push_back(x);
    std::vector<std::pair<float, float>> out;
    for (size_t i = 0; i + 1 < distinct.size(); i += 2)
        out.push_back({distinct[i], distinct[i + 1]});
    // An odd value left over becomes a dash of no width, so it shows up in the count and in the
    // failure message instead of vanishing.
    if (distinct.size() % 2)
        out.push_back({distinct.back(), distinct.back()});
    return out;
}

// Starts a stripe from fresh class defaults with straight points. Tests set Width, Length or
// Spacing after this call, because it works from the default table, and call Rebuild last so that
// the paint is made from the new measures.
void Draw(RoadStripe& stripe, const std::vector<Vec3>& points)
{
    RoadStripe::InitDefaultProps();
    stripe.InitFromPoints(points, std::vector<int>(points.size(), CurvePoint::Line), false,
                          RoadStripe::DefaultProps());
}

std::vector<std::wstring> KeyNames(const std::wstring& text)
{
    std::vector<std::wstring> keys;
    std::wistringstream lines(text);
    // Cutting at the equals sign also drops the value and the carriage return behind it. A line
    // without one is kept whole, since find then returns npos. Order and repeats are kept.
    for (std::wstring line; std::getline(lines, line);)
        keys.push_back(line.substr(0, line.find(L'=')));
    return keys;
}

// Adds nothing to DesignFixture and only names the suite of tests that need a design. The plain
// tests have other suite names because one suite cannot mix the two kinds, and those of them that
// build paint clear the scene first.
class RoadStripeTest : public DesignFixture
{
};

} // namespace

TEST(RoadStripeAlpha, TransparencyInPercentGivesTheAlpha)
{
    // The alpha is cut down to whole 255ths: 50 percent gives 127.5, hence 127, and 10 percent
    // gives 229.5, hence 229. Percentages outside 0 to 100 are clamped, so 250 gives 0 and -20
    // gives 1. The tolerance is far below 1/255, so rounding up would fail.
    const struct
    {
        float transp, alpha;
    } cases[] = {{0, 1}, {100, 0}, {50, 127.0f / 255.0f}, {10, 229.0f / 255.0f}, {250, 0}, {-20, 1}};
    for (const auto& c : cases)
        EXPECT_NEAR(RoadStripe::AlphaOf(c.transp), c.alpha, 1e-6f) << c.transp;
}

TEST(RoadStripeRecord, KeysFollowTheObjectsAndMissingKeysTakeTheirDefaults)
{
    RoadStripe stripe;
    Draw(stripe, {{0, 0, 0}, {100, 0, 0}});
    // A colour whose first and third bytes differ, so that their exchange in the record is
    // visible: 0xFF0000FF is written as 4294901760, which is 0xFFFF0000. White would look the same
    // either way. Loading must swap them back.
    stripe.Color = 0xFF0000FF;
    PersistStream out;
    stripe.Save(out);
    const std::vector<std::wstring> keys = KeyNames(out.Text());
    const std::vector<std::wstring> expected{L"Index", L"Magic",  L"Layer",  L"AdvFlags", L"PlanShadowOffset",
                                             L"Color", L"Transp", L"Width", L"Length",   L"Spacing"};
    // Strictly more keys than expected: the outline's keys follow these ten, and the range taken
    // below stays inside the list.
    ASSERT_GT(keys.size(), expected.size());
    EXPECT_EQ(std::vector<std::wstring>(keys.begin(), keys.begin() + long(expected.size())), expected);
    EXPECT_NE(out.Text().find(L"Color=4294901760\r\n"), std::wstring::npos);

    RoadStripe again;
    PersistStream in(out.Text());
    again.Load(in);
    EXPECT_EQ(again.Color, 0xFF0000FFu);
    ASSERT_EQ(again.GetShape()->curves.size(), 1u);
    EXPECT_EQ(again.GetShape()->curves[0]->points.size(), 2u);

    RoadStripe bare;
    // The only key is one the stripe does not know, so every measure has to come from its
    // fallback.
    PersistStream none{std::wstring_view(L"Other=1\r\n")};
    bare.Load(none);
    EXPECT_EQ(bare.Color, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(bare.Transp, 0.0f);
    EXPECT_FLOAT_EQ(bare.Width, 4.0f);
    EXPECT_FLOAT_EQ(bare.Length, 120.0f);
    EXPECT_FLOAT_EQ(bare.Spacing, 360.0f);
}

TEST_F(RoadStripeTest, DashesOfTheLengthWithGapsOfTheSpacing)
{
    // A dash starts every length plus spacing. With 120 and 360 that is every 480, so the second
    // dash starts at 480 and is cut off at the stripe's end at 500. A length of 0 is raised to 1,
    // which puts the starts at 0, 101, 202, 303 and 404.
    const struct
    {
        float length, spacing;
        std::vector<std::pair<float, float>> dashes;
    } cases[] = {
        {120, 360, {{0, 120}, {480, 500}}},           // the last dash is what remains
        {120, 0, {{0, 500}}},                         // no spacing: one band
        {100, 100, {{0, 100}, {200, 300}, {400, 500}}},
        {0, 100, {{0, 1}, {101, 102}, {202, 203}, {303, 304}, {404, 405}}}, // no length: the shortest dash
    };
    for (const auto& c : cases) {
        RoadStripe stripe;
        Draw(stripe, {{0, 0, 0}, {500, 0, 0}});
        stripe.Length = c.length;
        stripe.Spacing = c.spacing;
        stripe.Rebuild();
        const auto dashes = Dashes(stripe);
        std::string seen;
        for (const auto& d : dashes)
            seen += std::to_string(d.first) + ".." + std::to_string(d.second) + " ";
        // Stops here on a wrong count, since the loop below indexes both lists by the same i.
        ASSERT_EQ(dashes.size(), c.dashes.size()) << c.length << "/" << c.spacing << ": " << seen;
        for (size_t i = 0; i < dashes.size(); ++i) {
            EXPECT_NEAR(dashes[i].first, c.dashes[i].first, 0.2f) << i;
            EXPECT_NEAR(dashes[i].second, c.dashes[i].second, 0.2f) << i;
        }
    }
}

TEST_F(RoadStripeTest, PaintOnFlatGroundIsOneQuadPerDashAnInchUp)
{
    // Width 4 is well under 2.5 cells: two vertices across, and on flat ground the stations
    // between the ends of a straight dash add nothing.
    ASSERT_LT(4.0f, 2.5f * std::min(Terrain::CellWidth, Terrain::CellDepth));
    RoadStripe stripe;
    Draw(stripe, {{0, 0, 0}, {500, 0, 0}});
    // Without spacing there is a single band, so the four vertices expected are two across at each
    // of its two ends.
    stripe.Spacing = 0;
    stripe.Rebuild();
    const std::vector<MeshVertex> v = PaintVertices(stripe);
    ASSERT_EQ(v.size(), 4u);
    for (const MeshVertex& p : v) {
        EXPECT_NEAR(p.position.y, 1.0f, 1e-3f);
        EXPECT_NEAR(std::fabs(p.position.z), 2.0f, 1e-3f);
    }
}

TEST(RoadStripeGround, WithoutGroundThePaintLiesAtOne)
{
    // With no scene there is no terrain to follow, and the paint must still be built, at the
    // height of 1 it has over flat ground at zero.
    App::SetScene(nullptr);
    RoadStripe stripe;
    Draw(stripe, {{0, 0, 0}, {300, 0, 0}});
    stripe.Width = 48;
    stripe.Spacing = 0;
    stripe.Rebuild();
    const std::vector<MeshVertex> v = PaintVertices(stripe);
    ASSERT_FALSE(v.empty());
    for (const MeshVertex& p : v)
        EXPECT_FLOAT_EQ(p.position.y, 1.0f);
}

TEST(RoadStripeRecord, HugeOrNonsenseMeasuresStillBuildBoundedPaint)
{
    App::SetScene(nullptr);
    const struct
    {
        // Taken literally, the second case would need about ten million dashes, one every 0.0001
        // along 1000. The others try a huge width, a negative length and a negative width. Each
        // must still give some paint, with fewer than 100000 vertices and no wider than kMaxWidth.
        float width, length, spacing;
    } cases[] = {{1e9f, 120, 360}, {4, 1e-9f, 1e-4f}, {4, -5, 360}, {-3, 120, 360}};
    for (const auto& c : cases) {
        RoadStripe stripe;
        Draw(stripe, {{0, 0, 0}, {1000, 0, 0}});
        stripe.Width = c.width;
        stripe.Length = c.length;
        stripe.Spacing = c.spacing;
        stripe.Rebuild();
        const std::vector<MeshVertex> v = PaintVertices(stripe);
        EXPECT_FALSE(v.empty());
        EXPECT_LT(v.size(), 100000u);
        for (const MeshVertex& p : v)
            EXPECT_LE(std::fabs(p.position.z), RoadStripe::kMaxWidth / 2.0f + 1e-3f);
    }
}

TEST_F(RoadStripeTest, ItsMaterialRowIsTheOutlinesLength)
{
    RoadStripe stripe;
    Draw(stripe, {{0, 0, 0}, {300, 0, 0}, {300, 0, 400}});
    stripe.Rebuild();
    // The two legs, 300 along x and 400 along z, add up to 700; the straight line between the ends
    // would be 500.
    EXPECT_NEAR(stripe.OutlineLength(), 700.0f, 1e-2f);
    int nameId = 0;
    stripe.GetDescription(nameId);
    EXPECT_EQ(nameId, 8301);
}

// Curves whose cuts land where the curve runs nowhere: every build ends, a curve of no length
// paints nothing, and a point drawn twice breaks no dash after it.
TEST(RoadStripeRecord, CurvesThatRunNowhereEndTheirBuild)
{
    App::SetScene(nullptr);
    {
        // All three points lie at (50, 0, 50), so even the closing edge has no length. The tiny
        // spacing and zero length ask for many cuts on a curve where moving forward is impossible.
        RoadStripe dot;
        PersistStream keys{std::wstring_view(L"Length=0\r\nSpacing=0.0001\r\n"
                                             L"Xform=1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1\r\n"
                                             L"NumCurves=1\r\nClosed=1\r\nNumData=16\r\nNumPoints=3\r\n"
                                             L"NumData2=3\r\nP0=50,0,50,0,500\r\nP1=50,0,50,0,501\r\n"
                                             L"P2=50,0,50,0,502\r\n")};
        dot.Load(keys);
        ASSERT_EQ(dot.GetShape()->curves.size(), 1u);
        // Makes sure the record was read as a closed curve; otherwise the empty paint below would
        // prove less than it seems to.
        ASSERT_TRUE(dot.GetShape()->curves[0]->closed);
        dot.Rebuild();
        EXPECT_TRUE(PaintVertices(dot).empty());
    }
    {
        // Dashes of 10 with gaps of 10 over 200 inches, the cut at 100 on a point drawn twice.
        RoadStripe twice;
        Draw(twice, {{0, 0, 0}, {100, 0, 0}, {100, 0, 0}, {200, 0, 0}});
        twice.Length = 10;
        twice.Spacing = 10;
        twice.Rebuild();
        const auto dashes = Dashes(twice);
        std::string seen;
        for (const auto& d : dashes)
            seen += std::to_string(d.first) + ".." + std::to_string(d.second) + " ";
        // One dash every 20 over 200 gives ten, number i from 20i to 20i + 10. Number 5 starts at
        // 100, right on the doubled point, and the ones after it show that the edge of no length
        // does not shift the pattern.
        ASSERT_EQ(dashes.size(), 10u) << seen;
        for (size_t i = 0; i < dashes.size(); ++i) {
            EXPECT_NEAR(dashes[i].first, 20.0f * float(i), 0.2f) << i;
            EXPECT_NEAR(dashes[i].second, 20.0f * float(i) + 10.0f, 0.2f) << i;
        }
    }
}
