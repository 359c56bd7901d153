/*
 * Exercises hedges from property rows and saved text through to body mesh, leaf cards, plan
 * drawing, drawing tool and material list. The fixture puts a design host with planar ground and a
 * tool host in place, and makes hedges through the drawing tool so that they enter the scene as
 * drawn ones do. A test then edits fields or rows, calls Settle and reads the resulting model;
 * fields written directly need MarkChanged first, and a few tests call BuildModel themselves. The
 * mesh checks lean on a fixed vertex order: ten vertices per station, with 0 and 9 at the base
 * edges and 4 on the top, and three per leaf card.
 */
#include "app/App.h"
#include "core/Box3.h"
#include "core/Measure.h"
#include "core/Mat4.h"
#include "core/Random.h"
#include "document/PersistStream.h"
#include "document/tests/DesignFixture.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "plan/dimensions/WideLine.h"
#include "plants/AddHedgeTool.h"
#include "plants/Hedge.h"
#include "plants/HedgePropDlg.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"
#include "shape/Curve.h"
#include "tools/tests/FakeToolHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Ground along a plane (level at 0 unless the test tilts it); only the Juniper leaf picture
// exists beside the hedge materials. The material-list rows are kept.
class HedgeDesignHost : public MaterialRowsDesignHost
{
public:
    // Rise of the ground per unit of x and z. Every height answer below goes through Ground, and
    // the level answer reads the same two slopes, so the host can't call a tilted plane level.
    float slopeX = 0.0f, slopeZ = 0.0f;
    float Ground(float x, float z) const { return slopeX * x + slopeZ * z; }
    bool SurfaceIsLevel(int) override { return slopeX == 0.0f && slopeZ == 0.0f; }
    bool SurfaceHeight(float x, float z, int, float& y) override
    {
        y = Ground(x, z);
        return true;
    }
    float GroundHeight(float x, float z) override { return Ground(x, z); }
    // Every path gets a texture object, never null; a picture that does not exist is told apart
    // only by the absent kTexLoaded flag. The map owns the textures, so the returned pointers stay
    // valid as long as the host lives.
    Texture* LoadTexture(const std::wstring& path, uint32_t) override
    {
        // The reference is to the map's own slot, which the lookup creates empty on first use.
        // Filling it here makes later requests for the path return the same object.
        std::unique_ptr<Texture>& texture = textures[path];
        if (!texture) {
            texture = std::make_unique<Texture>(path, 0);
            if (path == L"data\\hedge\\leaf\\Juniper_leaf.tga")
                texture->flags |= kTexLoaded;
        }
        return texture.get();
    }
    std::map<std::wstring, std::unique_ptr<Texture>> textures;
};

// The body is the first mesh of the root part. Null stands for no model or no body mesh, which the
// damaged-design test relies on. The data belongs to the model, so fetch it again after a rebuild.
const MeshData* BodyOf(Hedge& hedge)
{
    Model* model = hedge.GetModel();
    if (!model || !model->Root() || model->Root()->meshes.Count() == 0)
        return nullptr;
    return model->Root()->meshes[0]->data;
}

// The leaves hang as the first child of the root part, apart from the body, because they carry
// their own shadow and pick flags. Null means that no leaf part was built.
const Part* LeafPartOf(Hedge& hedge)
{
    Model* model = hedge.GetModel();
    if (!model || !model->Root() || model->Root()->children.Count() == 0)
        return nullptr;
    return model->Root()->children[0];
}

// A card is one triangle with vertices of its own, so 750 vertices make 250 cards. No leaf part
// counts as 0.
int CardsOf(Hedge& hedge)
{
    const Part* part = LeafPartOf(hedge);
    if (!part || part->meshes.Count() == 0)
        return 0;
    return int(part->meshes[0]->data->vertices.size() / 3);
}

// Text that doesn't start with a number gives 0, so a result of 0 alone does not prove that the
// text held one.
float Number(const std::wstring& text) { return std::wcstof(text.c_str(), nullptr); }

// Each host is declared before the guard that refers to it. Members are destroyed in reverse
// order, so a guard goes while its host still exists; keep this order when adding hosts.
class HedgeTest : public DesignFixture
{
protected:
    HedgeDesignHost host;
    ScopedHost<DesignHost> guard{host};
    TableToolHost tools;
    ScopedHost<ToolHost> toolGuard{tools};

    void SetUp() override
    {
        DesignFixture::SetUp();
        Hedge::InitDefaultProps();
    }
    // Draws an open path with straight segments and hands the hedge to the scene. Tests don't
    // destroy these hedges, unlike those they get from CreateControl.
    Hedge* NewHedge(const std::vector<Vec3>& points)
    {
        AddHedgeTool tool;
        tool.points = points;
        // Runs parallel to the points, one value for each, so both lists must have the same
        // length.
        tool.pointValues = std::vector<int>(points.size(), CurvePoint::Line);
        auto* hedge = static_cast<Hedge*>(tool.MakeObject(false));
        scene->AddObject(hedge);
        return hedge;
    }
    // The height is kept per path point, in data[0], not as one field of the hedge. Surplus
    // heights or points are left alone. Writing the points directly bypasses SetProperty, hence
    // the explicit mark.
    static void SetHeights(Hedge& hedge, const std::vector<float>& heights)
    {
        std::vector<CurvePoint>& points = hedge.GetShape()->curves[0]->points;
        for (size_t i = 0; i < points.size() && i < heights.size(); ++i)
            points[i].data[0] = heights[i];
        hedge.MarkChanged(1);
    }
};

} // namespace

TEST_F(HedgeTest, ClassTableRowsAndSelectionRows)
{
    const PropList& table = Hedge::DefaultProps();
    ASSERT_NE(table.Find(11), nullptr);
    EXPECT_EQ(table.ValueOf(11), L"Add Hedge");
    ASSERT_NE(table.Find(12), nullptr);
    EXPECT_EQ(table.ValueOf(12), L"Material");
    EXPECT_EQ(table.ValueOf(15), Hedge::kTexture) << "the 3D material's texture row";
    const Prop& texture = *table.Find(15);
    // The three strings are joined before the search so that the text is found in whichever of
    // them it lies, even across a boundary.
    EXPECT_NE((texture.params + texture.extra1 + texture.extra2).find(L"#material,data\\hedge\\"), std::wstring::npos);
    EXPECT_EQ(table.ValueOf(13), L"0") << "custom appearance off";
    struct Row
    {
        int id;
        float value, low, high;
        const wchar_t* label;
    };
    const Row rows[] = {{36, 25, 0, 100, L"Roundness"}, {37, 50, 0, 100, L"Leaf density"},
                        {38, 36, 12, 72, L"Width"},     {42, 48, 12, 120, L"Height"}};
    for (const Row& r : rows) {
        const Prop* row = table.Find(r.id);
        ASSERT_NE(row, nullptr) << r.id;
        EXPECT_FLOAT_EQ(Number(row->value), r.value) << r.id;
        int kind = -1, decimals = -1;
        float low = 0, high = 0;
        // The parameters must open with kind, decimals, low and high; fewer than four conversions
        // stops the test before the unset numbers are compared.
        ASSERT_EQ(std::swscanf(row->params.c_str(), L"%d,%d,%f,%f", &kind, &decimals, &low, &high), 4);
        EXPECT_EQ(decimals, 0) << r.id;
        EXPECT_EQ(low, r.low) << r.id;
        EXPECT_EQ(high, r.high) << r.id;
        EXPECT_NE(row->params.find(r.label), std::wstring::npos) << r.id;
    }
    for (int id : {35, 39, 40, 41})
        EXPECT_NE(table.Find(id), nullptr) << id;
    EXPECT_EQ(table.ValueOf(41), L"0") << "Line";
    // Rows 43 and 44 describe one particular hedge, so the class table lacks them and GetProps on
    // a hedge supplies them.
    EXPECT_EQ(table.Find(43), nullptr);
    EXPECT_EQ(table.Find(44), nullptr);

    Hedge* hedge = NewHedge({{0, 0, 0}, {100, 0, 0}});
    Settle();
    PropList props;
    hedge->GetProps(props);
    EXPECT_EQ(props.ValueOf(11), L"Hedge");
    ASSERT_NE(props.Find(43), nullptr);
    EXPECT_EQ(props.ValueOf(43), L"Information");
    ASSERT_NE(props.Find(44), nullptr);
    EXPECT_EQ(props.ValueOf(44), FormatValue(1, 100.0f, 0)) << "the sampled length";
}

TEST_F(HedgeTest, KeysInOrderMissingKeysAndReopening)
{
    Hedge* hedge = NewHedge({{0, 0, 0}, {100, 0, 0}, {100, 0, 60}});
    hedge->Width = 40;
    hedge->Roundness = 70;
    hedge->LeafDensity = 20;
    PersistStream out;
    hedge->Save(out);
    const std::wstring text = out.Text();
    // Moves up to each key found, so a key written earlier than its predecessor is missed by the
    // next search and fails the test.
    size_t at = 0;
    for (const wchar_t* key : {L"AdvFlags=", L"Version=300", L"Juniper.jpg", L"LeafDensity=20", L"Roundness=70",
                               L"Width=40", L"NumCurves="}) {
        const size_t found = text.find(key, at);
        ASSERT_NE(found, std::wstring::npos) << std::string(key, key + std::wcslen(key));
        at = found;
    }
    auto* back = static_cast<Hedge*>(App::CreateControl(Hedge::kClassId));
    PersistStream in{std::wstring_view(text)};
    back->Load(in);
    EXPECT_EQ(back->Width, 40.0f);
    EXPECT_EQ(back->Roundness, 70.0f);
    EXPECT_EQ(back->LeafDensity, 20.0f);
    // Saving the reloaded hedge must give the identical text, which shows that loading lost or
    // altered nothing that is saved.
    PersistStream again;
    back->Save(again);
    EXPECT_EQ(again.Text(), text);
    hedge->BuildModel();
    back->BuildModel();
    const MeshData* a = BodyOf(*hedge);
    const MeshData* b = BodyOf(*back);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->vertices.size(), b->vertices.size());
    // Compared with exactly 0, without tolerance: equal saved values must lead to the very same
    // vertices.
    for (size_t i = 0; i < a->vertices.size(); ++i)
        ASSERT_EQ(Length(a->vertices[i].position - b->vertices[i].position), 0.0f) << i;

    // Rebuilds a file without the three keys. The leading line break ties each key to the start of
    // a line, and erasing from it up to the next break removes one whole line and leaves the
    // others intact.
    std::wstring old = text;
    for (const wchar_t* key : {L"\nWidth=", L"\nRoundness=", L"\nLeafDensity="}) {
        const size_t p = old.find(key);
        ASSERT_NE(p, std::wstring::npos);
        old.erase(p, old.find(L'\n', p + 1) - p);
    }
    auto* older = static_cast<Hedge*>(App::CreateControl(Hedge::kClassId));
    PersistStream oldIn{std::wstring_view(old)};
    older->Load(oldIn);
    // The defaults 36, 50 and 25 appear, not the 40, 20 and 70 of the hedge that was saved. The
    // path of three points is still read, so missing keys don't disturb what follows them.
    EXPECT_EQ(older->Width, 36.0f);
    EXPECT_EQ(older->LeafDensity, 50.0f);
    EXPECT_EQ(older->Roundness, 25.0f);
    EXPECT_EQ(older->GetShape()->CountPoints(), 3);

    // Values that are no number read as missing ones, and are not written back.
    for (const wchar_t* hostile : {L"nan", L"inf", L"-inf"}) {
        std::wstring broken = text;
        for (const wchar_t* key : {L"\nWidth=", L"\nRoundness=", L"\nLeafDensity="}) {
            // Here the position is past the equals sign, so only the value is exchanged and the
            // key stays.
            const size_t p = broken.find(key) + std::wcslen(key);
            broken.replace(p, broken.find(L'\n', p) - p, hostile);
        }
        auto* damaged = static_cast<Hedge*>(App::CreateControl(Hedge::kClassId));
        PersistStream brokenIn{std::wstring_view(broken)};
        damaged->Load(brokenIn);
        EXPECT_EQ(damaged->Width, 36.0f) << hostile;
        EXPECT_EQ(damaged->LeafDensity, 50.0f) << hostile;
        EXPECT_EQ(damaged->Roundness, 25.0f) << hostile;
        PersistStream saved;
        damaged->Save(saved);
        for (const wchar_t* key : {L"\nWidth=36", L"\nRoundness=25", L"\nLeafDensity=50"})
            EXPECT_NE(saved.Text().find(key), std::wstring::npos) << hostile;
        App::DestroyControl(damaged);
    }
    App::DestroyControl(back);
    App::DestroyControl(older);
}

// The expected radii fit a blend from 3 at roundness 0 towards 0.4 of the width at 100: width 36
// at 25 gives 3 + 0.25 x (14.4 - 3) = 5.85. The ends are limited: width 72 at 100 gives 24 rather
// than 28.8, and width 5 at 50 stops at 0.4 x 5 = 2 rather than 2.5.
TEST_F(HedgeTest, RoundingRadius)
{
    struct Case
    {
        float width, roundness, radius;
    };
    const Case cases[] = {{36, 25, 5.85f}, {12, 0, 3}, {12, 100, 4.8f}, {72, 100, 24}, {72, 0, 3}, {5, 50, 2}};
    for (const Case& c : cases)
        EXPECT_NEAR(Hedge::RoundingRadius(c.width, c.roundness), c.radius, 1e-4f) << c.width << " " << c.roundness;
}

// Heights of 48 and 96 at the two ends make the top climb, so stations between the drawn points
// must interpolate the height as well as the position.
TEST_F(HedgeTest, StraightBodyStationsRingsAndCaps)
{
    Hedge* hedge = NewHedge({{0, 0, 0}, {100, 0, 0}});
    SetHeights(*hedge, {48, 96});
    Settle();
    const Poly& line = hedge->GetShape()->poly;
    const size_t n = line.points.size();
    ASSERT_GE(n, 4u);
    // Stations lie at most 36 apart, so a length of 100 needs at least three segments and four
    // stations even though only two points were drawn.
    for (size_t i = 1; i < n; ++i)
        EXPECT_LE(Length(line.points[i] - line.points[i - 1]), 36.0f + 1e-3f) << i;
    const MeshData* body = BodyOf(*hedge);
    ASSERT_NE(body, nullptr);
    // With 4 stations this is 10 x 4 + 48 = 88 vertices, and 3 x (14 x 3 + 52) = 282 indices, two
    // triangles to each quad.
    EXPECT_EQ(body->vertices.size(), 10 * n + 48) << "10 per station, 24 per cap";
    EXPECT_EQ(body->indices.size(), 3 * (14 * (n - 1) + 2 * 26)) << "7 quads a segment, 15 faces a cap";
    // No vertex below the base: the bottom is open and flat at 0.
    const Box3& box = body->bounds;
    EXPECT_NEAR(box.minY, 0.0f, 1e-4f);
    EXPECT_NEAR(box.maxZ - box.minZ, 36.0f, 0.5f);
    for (size_t i = 0; i < n; ++i) {
        const Vec3& top = body->vertices[10 * i + 4].position;
        // The rise is (96 - 48) / 100 = 0.48 per unit of x, so halfway, at x = 50, the top stands
        // at 72.
        EXPECT_NEAR(top.y, 48.0f + 0.48f * top.x, 0.05f) << "the top rises linearly, station " << i;
        EXPECT_NEAR(body->vertices[10 * i].position.y, 0.0f, 1e-4f);
        EXPECT_NEAR(body->vertices[10 * i + 9].position.y, 0.0f, 1e-4f);
        // The top's normal points straight up although the top climbs along the path; the slope is
        // not shaded.
        const Vec3& n4 = body->vertices[10 * i + 4].normal;
        EXPECT_NEAR(n4.y, 1.0f, 1e-5f);
    }
    // The top of the model: the body's, or a leaf card's standing up to 6.3 in above it.
    EXPECT_GE(hedge->TopHeight, box.maxY);
    // 6.3 is the longest card, 6 inches times the factor 1.05 that the leaf test also uses.
    EXPECT_LE(hedge->TopHeight, box.maxY + 6.3f);
    EXPECT_NEAR(box.maxY, 96.0f, 0.01f) << "the cap rounds down from the top";
}

// On tilted ground the base is one level at the lowest ground under either edge, while the top
// keeps its height above the ground at the centre line. At x = 0 the top is at 48, at x = 120 it
// is at 12 + 48 = 60, and the base stays at -4.5 throughout.
TEST_F(HedgeTest, SlopeLevelBaseTopFollowsCentre)
{
    host.slopeX = 0.1f;
    host.slopeZ = 0.25f;
    Hedge* hedge = NewHedge({{0, 0, 0}, {120, 0, 0}});
    Settle();
    const MeshData* body = BodyOf(*hedge);
    ASSERT_NE(body, nullptr);
    const size_t n = hedge->GetShape()->poly.points.size();
    ASSERT_GE(n, 2u);
    // The lowest ground is gathered over all stations first, since each base vertex is then
    // compared with that one value.
    float lowest = 1e9f;
    for (size_t i = 0; i < n; ++i)
        for (int k : {0, 9}) {
            const Vec3& p = body->vertices[10 * i + k].position;
            lowest = std::min(lowest, host.Ground(p.x, p.z));
        }
    EXPECT_NEAR(lowest, -4.5f, 0.05f) << "the right edge at z = -18 at the start";
    for (size_t i = 0; i < n; ++i) {
        for (int k : {0, 9})
            EXPECT_NEAR(body->vertices[10 * i + k].position.y, lowest, 1e-3f) << "one base height";
        const Vec3& a = body->vertices[10 * i].position;
        const Vec3& b = body->vertices[10 * i + 9].position;
        // The midpoint of the two base edges gives the centre line at this station.
        const float centreGround = host.Ground((a.x + b.x) * 0.5f, (a.z + b.z) * 0.5f);
        EXPECT_NEAR(body->vertices[10 * i + 4].position.y, centreGround + 48.0f, 0.05f) << i;
    }
}

TEST_F(HedgeTest, LeafCardsCountLayoutAndParts)
{
    struct Case
    {
        float length, density;
        int cards;
    };
    // The counts fit length x density / 20: 100 x 50 / 20 = 250 and 60 x 10 / 20 = 30. A length of
    // 1 would give 2.5 and gets 10 instead, so a very short hedge still shows leaves.
    const Case cases[] = {{100, 50, 250}, {1, 50, 10}, {100, 100, 500}, {60, 10, 30}};
    for (const Case& c : cases) {
        Hedge* hedge = NewHedge({{0, 0, 0}, {c.length, 0, 0}});
        hedge->LeafDensity = c.density;
        hedge->MarkChanged(1);
        Settle();
        EXPECT_EQ(CardsOf(*hedge), c.cards) << c.length << " " << c.density;
        EXPECT_EQ(Hedge::LeafCount(c.density, c.length), c.cards);
    }
    Hedge* hedge = NewHedge({{0, 0, 0}, {100, 0, 0}});
    Settle();
    const Part* leaves = LeafPartOf(*hedge);
    ASSERT_NE(leaves, nullptr);
    EXPECT_EQ(leaves->flags & Part::CastsShadow, 0u) << "no sun shadow";
    EXPECT_NE(leaves->flags & Part::NotPickable, 0u) << "skipped by picks";
    EXPECT_EQ(leaves->meshes[0]->material.GetShader(), Hedge::kLeafShader);
    // Copied, not referenced, because the rebuild below may replace the mesh that holds these
    // vertices.
    const std::vector<MeshVertex> first = leaves->meshes[0]->data->vertices;
    // A rebuild must place the leaves where they were, whatever the shared seed holds, and leave
    // that seed untouched. Otherwise leaves would jump at each edit, and building a hedge would
    // disturb other users of the generator.
    RandomSeed = 12345u;
    hedge->BuildModel();
    EXPECT_EQ(RandomSeed, 12345u) << "the program's generator as before";
    const std::vector<MeshVertex>& second = LeafPartOf(*hedge)->meshes[0]->data->vertices;
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(Length(first[i].position - second[i].position), 0.0f) << i;
    // Each card's base pair sits on the body and its tip stands off it by 4 to 6 inches.
    for (size_t i = 0; i < first.size(); i += 3) {
        // Vertices 0 and 2 of a card are its base pair and 1 is the tip, so the length is taken
        // from the middle of the base. With the factor 1.05 it lies between 4.2 and 6.3.
        const float size = Length(first[i + 1].position - (first[i].position + first[i + 2].position) * 0.5f);
        EXPECT_GE(size, 4.0f * 1.05f - 1e-3f);
        EXPECT_LE(size, 6.0f * 1.05f + 1e-3f);
    }

    // Density 0 leaves out the leaf part altogether instead of building an empty one.
    hedge->LeafDensity = 0;
    hedge->MarkChanged(1);
    Settle();
    EXPECT_EQ(LeafPartOf(*hedge), nullptr) << "density 0";
    hedge->LeafDensity = 50;
    // The host hands back a leaf texture for Privet without the loaded flag; the hedge then drops
    // its leaves but keeps its body.
    hedge->SetProperty(15, L"data\\hedge\\Privet.jpg");
    Settle();
    EXPECT_EQ(LeafPartOf(*hedge), nullptr) << "no leaf picture beside Privet";
    ASSERT_NE(BodyOf(*hedge), nullptr);
    hedge->SetProperty(15, Hedge::kTexture);
    Settle();
    EXPECT_EQ(CardsOf(*hedge), 250) << "back to Juniper";
}

// The mask must be 0 before an edit for the check after it to mean anything, hence the Settle
// between the steps. Roundness and density mark the hedge only on a real change; width marks it
// even when the same 36 is entered.
TEST_F(HedgeTest, EditsMarkAsTheRowsSay)
{
    Hedge* hedge = NewHedge({{0, 0, 0}, {100, 0, 0}});
    Settle();
    ASSERT_EQ(hedge->GetChangeMask(), 0u);
    hedge->SetProperty(36, L"25.000001");
    EXPECT_EQ(hedge->GetChangeMask(), 0u) << "roundness within 1e-5";
    hedge->SetProperty(37, L"50");
    EXPECT_EQ(hedge->GetChangeMask(), 0u);
    hedge->SetProperty(38, L"36");
    EXPECT_NE(hedge->GetChangeMask(), 0u) << "width always";
    Settle();
    hedge->SetProperty(36, L"60");
    EXPECT_NE(hedge->GetChangeMask(), 0u);
    EXPECT_EQ(hedge->Roundness, 60.0f);
    Settle();
    // Height has no field to compare here, so it is read back through its row.
    hedge->SetProperty(42, L"60");
    EXPECT_NE(hedge->GetChangeMask(), 0u);
    Settle();
    std::wstring value;
    hedge->GetProperty(42, value);
    EXPECT_FLOAT_EQ(Number(value), 60.0f);
    hedge->GetProperty(38, value);
    EXPECT_EQ(value, L"36.000000");

    // A hedge path is always open after this conversion: a closed ring of three points becomes
    // four, the last repeating the first, so the closing side from (60, 60) back to the origin is
    // still planted. The repeated point also gets the height 48.
    Shape ring;
    ring.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {60, 0, 0}, {60, 0, 60}}, {0, 0, 0}, true);
    auto* converted = static_cast<Hedge*>(App::CreateControl(Hedge::kClassId));
    converted->InitFromShape(ring, 0, nullptr);
    const Curve& path = *converted->GetShape()->curves[0];
    EXPECT_FALSE(path.closed);
    ASSERT_EQ(path.points.size(), 4u);
    EXPECT_EQ(path.points.back().position, path.points.front().position);
    EXPECT_EQ(path.points.back().data[0], 48.0f);
    EXPECT_EQ(converted->Width, 36.0f);
    // This hedge was never added to the scene, so the test has to destroy it.
    App::DestroyControl(converted);

    EXPECT_EQ(HedgePropDlg::ForDefaults()->HelpTopic(), 677);
    EXPECT_EQ(HedgePropDlg(std::vector<Object*>{hedge}).HelpTopic(), 678);
    EXPECT_TRUE(HedgePropDlg::IsHeightRowEnabled(false, false));
    EXPECT_FALSE(HedgePropDlg::IsHeightRowEnabled(true, false));
    EXPECT_TRUE(HedgePropDlg::IsHeightRowEnabled(true, true));
}

TEST_F(HedgeTest, ToolMakesHedgesFromTwoPoints)
{
    AddHedgeTool tool;
    EXPECT_EQ(tool.GetPromptId(), 1513);
    EXPECT_EQ(tool.GetClassId(), Hedge::kClassId);
    EXPECT_EQ(tool.GetPointValue(), CurvePoint::Line);
    tool.points = {{0, 0, 0}};
    tool.pointValues = {0};
    // With a single point the tool neither makes a hedge nor discards the point.
    tool.FinishOutline(false);
    EXPECT_EQ(tool.points.size(), 1u) << "one point makes nothing";
    Hedge* hedge = NewHedge({{0, 0, 0}, {50, 0, 0}});
    EXPECT_EQ(hedge->Width, 36.0f);
    EXPECT_EQ(hedge->Roundness, 25.0f);
    EXPECT_EQ(hedge->LeafDensity, 50.0f);
    for (const CurvePoint& p : hedge->GetShape()->curves[0]->points)
        EXPECT_EQ(p.data[0], 48.0f);
}

// The whole path makes one row, whose quantity is the summed length 100 + 50 = 150 and whose
// description is the texture path.
TEST_F(HedgeTest, MaterialListRow)
{
    Hedge* hedge = NewHedge({{0, 0, 0}, {100, 0, 0}, {100, 0, 50}});
    Settle();
    hedge->AddToMaterialList();
    ASSERT_EQ(host.rows.size(), 1u);
    EXPECT_EQ(host.rows[0].category, 6066);
    EXPECT_EQ(host.rows[0].item, 6083);
    EXPECT_EQ(host.rows[0].description, Hedge::kTexture);
    EXPECT_NEAR(host.rows[0].quantity, 150.0f, 0.01f);
}

TEST_F(HedgeTest, PlanFillAndOutlineWithCustomAppearance)
{
    Hedge* hedge = NewHedge({{0, 0, 0}, {100, 0, 0}});
    Settle();
    EXPECT_EQ(hedge->PlanFill, nullptr);
    EXPECT_EQ(hedge->PlanOutline, nullptr);
    hedge->SetProperty(13, L"1");
    Settle();
    ASSERT_NE(hedge->PlanFill, nullptr);
    ASSERT_NE(hedge->PlanOutline, nullptr);
    // The outline lies one unit above the fill, which is at TopHeight, so the two do not share a
    // plane.
    EXPECT_NEAR(hedge->PlanOutline->elevation, hedge->TopHeight + 1.0f, 1e-4f);
    const MeshData& fill = *hedge->PlanFill->data;
    ASSERT_FALSE(fill.vertices.empty());
    // The strip spans x -0..100 (with its square ends) and z -18..18: its centre is (50, 0).
    for (const MeshVertex& v : fill.vertices) {
        EXPECT_NEAR(v.position.y, hedge->TopHeight, 1e-4f);
        // Texture coordinates count from the centre of the strip, one repeat per 36 units: x = 100
        // gives u = 50 / 36, about 1.39, and z = 18 gives v = 0.5.
        EXPECT_NEAR(v.u, (v.position.x - 50.0f) / 36.0f, 1e-3f);
        EXPECT_NEAR(v.v, v.position.z / 36.0f, 1e-3f);
    }
    hedge->SetProperty(13, L"0");
    Settle();
    EXPECT_EQ(hedge->PlanFill, nullptr);
}

TEST_F(HedgeTest, DamagedDesignsBuildSafely)
{
    // One point, and points all within a tenth of an inch: the outline only.
    for (const std::vector<Vec3>& points :
         {std::vector<Vec3>{{5, 0, 5}}, std::vector<Vec3>{{5, 0, 5}, {5.05f, 0, 5}, {5.02f, 0, 5.03f}}}) {
        Shape shape;
        shape.SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), 0), false);
        auto* hedge = static_cast<Hedge*>(App::CreateControl(Hedge::kClassId));
        hedge->InitFromShape(shape, 0, nullptr);
        hedge->BuildModel();
        EXPECT_EQ(BodyOf(*hedge), nullptr) << points.size();
        EXPECT_EQ(LeafPartOf(*hedge), nullptr) << points.size();
        App::DestroyControl(hedge);
    }
    Hedge* dense = NewHedge({{0, 0, 0}, {100, 0, 0}});
    // Set on the field directly, so the limit has to be applied by the build: 100 x 100 / 20 = 500
    // cards, the same as at density 100.
    dense->LeafDensity = 1e9f;
    dense->MarkChanged(1);
    Settle();
    EXPECT_EQ(CardsOf(*dense), 500) << "built at the row's most, 100";
    EXPECT_EQ(dense->LeafDensity, 1e9f) << "the stored value stays";
    Hedge* broken = NewHedge({{0, 0, 0}, {100, 0, 0}});
    // These bypass the checks made on loading. The build must replace them itself with 36, 25 and
    // 50, which give the radius 5.85 and the 250 cards expected below.
    broken->Width = NAN;
    broken->Roundness = INFINITY;
    broken->LeafDensity = NAN;
    broken->MarkChanged(1);
    Settle();
    ASSERT_NE(BodyOf(*broken), nullptr);
    const Box3& box = BodyOf(*broken)->bounds;
    EXPECT_NEAR(box.maxZ - box.minZ, 36.0f, 0.5f) << "the default width";
    EXPECT_NEAR(broken->Radius, 5.85f, 1e-4f);
    EXPECT_EQ(CardsOf(*broken), 250);
}
