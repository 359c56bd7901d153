/*
 * Tests accents from creation to drawing: defaults, saving and loading, the choice of host
 * surface, mesh areas, borders, picking, strips, the style wizard and the drawing tools. Most
 * cases put a FlatHost and an accent into the fixture's scene, call Settle so that pending
 * rebuilds run, and then measure the meshes. On open ground those meshes are in the accent's
 * OwnMeshes, while on a patio or deck they are in the links the host holds. Fake design hosts
 * catch material rows and commands in place of the program, and each test must undo what it sets
 * in shared view state.
 */
#include "core/GeomTests.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "document/Cmd.h"
#include "document/PersistStream.h"
#include "document/tests/DataFolders.h"
#include "document/tests/DesignFixture.h"
#include "hardscape/regions/AccentLinks.h"
#include "hardscape/regions/AccentOutlineHost.h"
#include "hardscape/regions/AccentShape.h"
#include "hardscape/regions/AccentStrip.h"
#include "hardscape/regions/AccentWizPage2.h"
#include "hardscape/regions/AccentWizPage3.h"
#include "hardscape/regions/AddAccentShapeTool.h"
#include "hardscape/regions/AddAccentStripTool.h"
#include "objects/tests/FakeDesignHost.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/DrawQueue.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/RenderContext.h"
#include "render/SurfaceTriangleList.h"
#include "shape/Curve.h"
#include "shape/ShapeViewState.h"
#include "shape/kernels/OutlineBsp.h"
#include "shape/tests/PlanView.h"
#include "tools/tests/FakeToolHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Four corners at height 0, starting at the lowest x and z; the closing edge back to the first
// corner is implied.
std::vector<Vec3> Square(float x0, float z0, float side)
{
    return {{x0, 0, z0}, {x0 + side, 0, z0}, {x0 + side, 0, z0 + side}, {x0, 0, z0 + side}};
}

// A raised flat host (a patio or a deck as accents see it): a top at a height over a plan
// rectangle, picked by rays, carrying accent links. As a deck it hands out its outline tree.
class FlatHost : public Object, public AccentOutlineHost
{
public:
    FlatHost(float x0, float z0, float x1, float z1, float top, bool deck)
        : Object(App::AllocHandle()), rect{x0, z0, x1, z1}, top(top), deck(deck)
    {
        SetStateBits(StateDirtiesAccents, true);
        std::vector<Vec3> outline{{x0, top, z0}, {x1, top, z0}, {x1, top, z1}, {x0, top, z1}};
        tree.BuildFrom3D(outline, -3600.0f, 3600.0f, false, 0.05f);
        // A patio's top: two triangles facing up.
        const MeshVertex corners[4] = {{{x0, top, z0}, {0, 1, 0}, 0, 0}, {{x0, top, z1}, {0, 1, 0}, 0, 0},
                                       {{x1, top, z1}, {0, 1, 0}, 0, 0}, {{x1, top, z0}, {0, 1, 0}, 0, 0}};
        const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
        surface.AddTriangles(corners, indices, 6);
    }
    // The box reads rect on each call, so a test can move the bounds and the pick area after
    // construction, while tree and surface stay as they were built.
    Box3 GetBounds3D() const override { return {rect[0], top - 1, rect[1], rect[2], top, rect[3]}; }
    // Both values are lower than the 0x17000000 that accents report.
    uint32_t GetUpdatePriority() const override { return deck ? 0x0F000000u : 0x0B000000u; }
    void IntersectRay(PickQuery& q) override
    {
        const float dy = q.End.y - q.Start.y;
        // A nearly level ray is turned away before the division by dy.
        if (std::fabs(dy) < 1e-9f)
            return;
        // Position along the ray, 0 at Start and 1 at End. A ray from y = 500 down to -500 meets a
        // top of 8 at t = (8 - 500) / -1000 = 0.492. Values outside 0 to 1 lie beyond the segment.
        const float t = (top - q.Start.y) / dy;
        if (t < 0.0f || t > 1.0f)
            return;
        const Vec3 p = q.Start + (q.End - q.Start) * t;
        if (p.x < rect[0] || p.x > rect[2] || p.z < rect[1] || p.z > rect[3])
            return;
        PickQuery::RecordHit(q, this, p, {0, 1, 0}, Length(p - q.Start), -1, 0);
    }
    void GetAccentSurface(SurfaceTriangleList*& triangles, OutlineBsp*& outline) override
    {
        // Exactly one of the two is set, so a single class can drive both ways an accent is cut to
        // its host: against triangles for a patio, against the outline tree for a deck.
        triangles = deck ? nullptr : &surface;
        outline = deck ? &tree : nullptr;
    }
    // A false result passes through to the caller, which then still owns the link.
    bool AddAccentLink(AccentLink* link) override { return links.InsertSorted(link); }
    void FindAccentLinks(Object* accent, std::vector<AccentLink*>& out) const override
    {
        links.FindAccent(accent, out);
    }
    void RemoveAccent(Object* accent) override { links.RemoveAccent(accent); }
    bool HasAccents() const override { return !links.Empty(); }
    // A rebuilt host carries no accent meshes until its accents lay theirs again.
    void Rebuild() override { links.RemoveAccent(nullptr); }

    float rect[4];
    float top;
    bool deck;
    OutlineBsp tree;
    SurfaceTriangleList surface;
    AccentLinks links;
};

struct ListedRow
{
    int category, item;
    std::wstring texture;
    float quantity;
};
// Shared by the whole program run, so SetUp empties it before each test.
std::vector<ListedRow> g_rows;

// Records material rows instead of listing them. The description arrives as a view and is copied,
// so a row outlives the call.
struct ListingDesign : FakeDesignHost
{
    void AddMaterialListRow(int category, int item, std::wstring_view description, float quantity, int, int) override
    {
        g_rows.push_back({category, item, std::wstring(description), quantity});
    }
};

class AccentTest : public DesignFixture
{
protected:
    // The base SetUp must run first, since the scene pointer copied here comes from the base
    // fixture.
    void SetUp() override
    {
        DesignFixture::SetUp();
        s_scene = scene;
        g_rows.clear();
    }
    // Hosts go before the base fixture is torn down, because they are still in its scene. A test
    // may already have taken one out, so the list state is checked before removal; the host itself
    // is destroyed either way.
    void TearDown() override
    {
        for (FlatHost* host : hosts) {
            if (host->HasState(Object::StateInList))
                scene->RemoveObject(host);
            App::DestroyControl(host);
        }
        DesignFixture::TearDown();
    }
    FlatHost* AddHost(float x0, float z0, float x1, float z1, float top, bool deck = false)
    {
        auto* host = new FlatHost(x0, z0, x1, z1, top, deck);
        // The host is made with new and not by class id, so it has to be handed to App here before
        // its handle is used to find it.
        App::AdoptControl(host);
        hosts.push_back(host);
        scene->AddObject(host);
        return host;
    }
    // The outline is laid down first and each hole is appended as a further closed curve. The
    // per-point line values are all 0.
    AccentShape* AddShape(const std::vector<Vec3>& points, const std::vector<std::vector<Vec3>>& holes = {})
    {
        auto* accent = static_cast<AccentShape*>(App::CreateControl(ClassIds::AccentShape));
        accent->InitFromPoints(points, {});
        for (const std::vector<Vec3>& hole : holes) {
            auto* curve = new Curve;
            const std::vector<int> lines(hole.size(), 0);
            curve->SetPoints(hole, lines.data(), true);
            accent->GetShape()->curves.push_back(curve);
        }
        scene->AddObject(accent);
        return accent;
    }
    // Sums the plan area of the triangles whose material has the given type. Heights play no part,
    // and overlapping triangles count twice, so a total that matches the outline also shows that
    // the pieces do not overlap. Meshes without data are skipped.
    static double MeshArea(const OwnedPtrList<ModelMesh>& meshes, uint32_t type)
    {
        double area = 0;
        for (const ModelMesh* mesh : meshes) {
            if (!mesh || !mesh->data || mesh->material.type != type)
                continue;
            const auto& v = mesh->data->vertices;
            const auto& ix = mesh->data->indices;
            for (size_t t = 0; t + 2 < ix.size(); t += 3)
                area += PolygonAreaXZ({v[ix[t]].position, v[ix[t + 1]].position, v[ix[t + 2]].position});
        }
        return area;
    }
    static std::wstring Saved(Object& object)
    {
        PersistStream out;
        object.Save(out);
        return out.Text();
    }

    inline static Scene* s_scene = nullptr;
    ListingDesign design;
    // Declared after design so that it is destroyed first; the host it installed is released while
    // that object still exists.
    ScopedHost<DesignHost> guard{design};
    std::vector<FlatHost*> hosts;
};


// The case's design, whose commands are done and kept.
struct KeptCommands : FakeDesignHost
{
    explicit KeptCommands(Scene* open) : open(open) {}
    Scene* OpenDesign() override { return open; }
    // Runs the command at once, as the program would, and keeps it so that a test can count the
    // commands and undo them.
    void DoCommand(std::unique_ptr<Cmd> command) override
    {
        command->Do();
        done.push_back(std::move(command));
    }
    Scene* open;
    std::vector<std::unique_ptr<Cmd>> done;
};
} // namespace

TEST_F(AccentTest, NewShapesTakeTheClassDefaultsAndTheNextAccentPriority)
{
    AccentShape* first = AddShape(Square(0, 0, 60));
    AccentShape* second = AddShape(Square(100, 0, 60));
    EXPECT_EQ(first->MaxElev, 600.0f);
    EXPECT_FALSE(first->AddBorder);
    EXPECT_EQ(first->BorderWidth, 0.5f);
    EXPECT_EQ(first->BorderColor, 0xFF000000u);
    EXPECT_EQ(first->material.material3D.texture, L"data\\region\\paver137.jpg");
    // The top byte marks the accent range and the lower 24 bits count up, which is why the second
    // accent gets the first one's value plus 1.
    EXPECT_EQ(first->GetRenderPriority() & 0xFF000000u, 0x03000000u);
    EXPECT_EQ(second->GetRenderPriority(), first->GetRenderPriority() + 1);
    EXPECT_EQ(first->GetUpdatePriority(), 0x17000000u);
    // The mask checks seven bits together: 0x4000, 4 and 2 must be set, while 0x40000, 0x1000,
    // 0x800 and 0x400 must be clear.
    EXPECT_EQ(first->GetState() & 0x45C06u, 0x4006u);

    AccentStrip::InitDefaultProps();
    const PropList& strip = AccentStrip::DefaultProps();
    EXPECT_EQ(strip[0].value, L"Add Accent Strip");
    EXPECT_EQ(strip.ValueOf(50), L"1");
    EXPECT_EQ(strip.ValueOf(49), L"0");
    const Prop::NumberParams width = strip.Find(47)->ParseNumberParams();
    EXPECT_FLOAT_EQ(std::wcstof(strip.ValueOf(47).c_str(), nullptr), 10.0f);
    EXPECT_EQ(width.min, 0.5f);
    EXPECT_EQ(width.max, 120.0f);
    EXPECT_EQ(strip.Find(48), nullptr);
    // Order: 50 right after the material heading, 47 after "Max elevation", 49 after it.
    std::vector<int> ids;
    for (const Prop& row : strip)
        ids.push_back(row.id);
    // Gives the position of a property id in the list, so that neighbours can be compared.
    auto at = [&](int id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
    EXPECT_EQ(at(50), at(12) + 1);
    EXPECT_EQ(at(47), at(36) + 1);
    EXPECT_EQ(at(49), at(47) + 1);
}

TEST_F(AccentTest, KeysRoundTripWithTheColourStoredBlueFirst)
{
    AccentShape* accent = AddShape(Square(0, 0, 60));
    accent->BorderColor = 0xFF0000FFu; // red
    accent->AddBorder = true;
    accent->BorderWidth = 2;
    const std::wstring text = Saved(*accent);
    // 4294901760 is 0xFFFF0000: the red and blue bytes of 0xFF0000FF change places on saving,
    // while alpha stays.
    EXPECT_NE(text.find(L"BorderColor=4294901760"), std::wstring::npos);
    const size_t order[] = {text.find(L"RenderPriority="), text.find(L"MaxElev="), text.find(L"AddBorder="),
                            text.find(L"BorderColor="), text.find(L"BorderWidth="), text.find(L"NumCurves=")};
    for (size_t k = 1; k < std::size(order); ++k)
        EXPECT_LT(order[k - 1], order[k]);

    AccentShape loaded(kNoHandle);
    // 33554437 is 0x02000005. Loading moves it into the accent range and keeps the low bits,
    // giving 0x03000005. The colour 4278190335 is 0xFF0000FF, whose low byte ends up in bits 16 to
    // 23.
    PersistStream in(L"RenderPriority=33554437\nMaxElev=nan\nBorderColor=4278190335\n");
    loaded.Load(in);
    EXPECT_EQ(loaded.GetRenderPriority(), 0x03000005u);
    EXPECT_EQ(loaded.MaxElev, 600.0f); // not finite: kept
    EXPECT_EQ((loaded.BorderColor >> 16) & 0xFF, 255u);
    EXPECT_EQ(loaded.BorderColor & 0xFFFF, 0u);
    EXPECT_FALSE(loaded.AddBorder);
    // A missing key is not the same as an unreadable number: it reads as 0 and does not leave the
    // 0.5 of a new accent, whereas MaxElev=nan keeps 600.
    EXPECT_EQ(loaded.BorderWidth, 0.0f); // missing: 0

    AccentStrip strip(kNoHandle);
    strip.Width = 7;
    const std::wstring stripText = Saved(strip);
    // A strip writes its own three keys ahead of those it shares with other accents.
    EXPECT_LT(stripText.find(L"Width="), stripText.find(L"SwitchSides="));
    EXPECT_LT(stripText.find(L"SwitchSides="), stripText.find(L"FollowContour="));
    EXPECT_LT(stripText.find(L"FollowContour="), stripText.find(L"RenderPriority="));
    AccentStrip odd(kNoHandle);
    PersistStream oddText(L"Width=nan\nSwitchSides=1\n");
    odd.Load(oddText);
    EXPECT_EQ(odd.Width, 10.0f); // not finite: kept
    EXPECT_TRUE(odd.SwitchSides);
    // With none of the strip keys present, even the width of 10 that a new strip has becomes 0.
    AccentStrip old(kNoHandle);
    PersistStream older(L"RenderPriority=50331648\n");
    old.Load(older);
    EXPECT_EQ(old.Width, 0.0f);
    EXPECT_FALSE(old.SwitchSides);
    EXPECT_FALSE(old.FollowContour);
}

TEST_F(AccentTest, OnTheGroundTheAccentDrapesItsOwnMeshesAndListsItsArea)
{
    AccentShape* accent = AddShape(Square(100, 100, 60), {Square(120, 120, 20)});
    Settle();
    ASSERT_EQ(accent->Hosts.size(), 1u);
    // The ground counts as a host in the list, but the meshes over it belong to the accent itself.
    EXPECT_TRUE(Object::FromHandle(accent->Hosts[0])->IsTerrain());
    ASSERT_FALSE(accent->OwnMeshes.Empty());
    // The outline covers 60 x 60 = 3600 and the hole takes away 20 x 20 = 400. The material row
    // must report the same 3200.
    EXPECT_NEAR(MeshArea(accent->OwnMeshes, Accent::kSurfaceType), 3200.0, 1.0);
    accent->AddToMaterialList();
    ASSERT_EQ(g_rows.size(), 1u);
    EXPECT_EQ(g_rows[0].category, 6066);
    EXPECT_EQ(g_rows[0].item, 9187);
    EXPECT_NEAR(g_rows[0].quantity, 3200.0f, 0.5f);
}

TEST_F(AccentTest, HostsAreTheHighestSurfacesWithinTwelveInches)
{
    struct Case
    {
        float hostTop, maxElev;
        bool onHost;
    };
    // Tops of 8 and 20 are under the limit of 600 and are taken. A top of 700 is over it, and a
    // limit of 0 rules out even a top of 8, so in both cases the accent falls back to the ground
    // at height 0.
    const Case cases[] = {{8, 600, true}, {20, 600, true}, {700, 600, false}, {8, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostTop);
        FlatHost* host = AddHost(0, 0, 130, 300, c.hostTop);
        // Half over the host, half over open ground.
        AccentShape* accent = AddShape(Square(100, 100, 60));
        accent->MaxElev = c.maxElev;
        // MaxElev was written directly, so the accent has to be marked for the rebuild that Settle
        // carries out.
        accent->MarkChanged(1);
        Settle();
        ASSERT_EQ(accent->Hosts.size(), 1u);
        EXPECT_EQ(Object::FromHandle(accent->Hosts[0]) == host, c.onHost);
        EXPECT_EQ(accent->HostTop, c.onHost ? c.hostTop : 0.0f);
        // Both objects leave the scene, otherwise the next case would find this host under its
        // outline as well.
        scene->RemoveObject(accent);
        scene->RemoveObject(host);
    }
}

TEST_F(AccentTest, NoHitKeepsTheHeightAndBuildsNothing)
{
    // Off the lot the terrain is no candidate; the host's bounds meet the outline but no ray
    // finds its top.
    FlatHost* host = AddHost(-400, -400, -290, -290, 30);
    host->rect[0] = -1000; // bounds only
    AccentShape* accent = AddShape(Square(-300, -300, 5));
    host->rect[0] = -400;
    host->rect[2] = -350;
    // When the rebuild runs, the host ends at x = -350 and the accent starts at x = -300, so no
    // ray through the outline can meet the top.
    Settle();
    EXPECT_TRUE(accent->Hosts.empty());
    EXPECT_EQ(accent->HostTop, 0.0f);
    // With no surface found, the box must not reach down to some extreme height.
    EXPECT_GT(accent->GetBounds3D().minY, -100.0f);
}

TEST_F(AccentTest, DecksCarryTheirShareInLinksAndRetextureAtOnce)
{
    FlatHost* left = AddHost(0, 0, 130, 300, 10, true);
    // The decks meet at x = 130 and the accent spans 100 to 160, so each one carries half of it.
    FlatHost* right = AddHost(130, 0, 300, 300, 10, true);
    AccentShape* accent = AddShape(Square(100, 100, 60));
    accent->AddBorder = true;
    accent->BorderWidth = 2;
    accent->MarkChanged(1);
    Settle();
    ASSERT_EQ(accent->Hosts.size(), 2u);
    EXPECT_TRUE(accent->OwnMeshes.Empty());
    // Each deck holds the part over it, surface and band (the second deck too).
    double total = 0, band = 0;
    for (FlatHost* host : {left, right}) {
        ASSERT_EQ(host->links.Count(), 1);
        total += MeshArea(host->links[0]->meshes, Accent::kSurfaceType);
        band += MeshArea(host->links[0]->meshes, Accent::kBorderType);
    }
    // A border of 2 on each side leaves 60 - 4 = 56, so the surface is 3136 and the band is the
    // remaining 464 of 3600. Adding up both decks shows that nothing is lost or doubled at the
    // seam.
    EXPECT_NEAR(total, 56.0 * 56.0, 1.0);
    EXPECT_NEAR(band, 3600.0 - 56.0 * 56.0, 1.0);
    // No row of its own on a host.
    accent->AddToMaterialList();
    EXPECT_TRUE(g_rows.empty());

    // Setting the texture property must reach the meshes already held by the decks, without
    // waiting for Settle.
    accent->SetProperty(Accent::kMaterialBase + 2, L"data\\region\\paver140.jpg");
    accent->BorderColor = 0xFF0000FFu; // a later change waits for the rebuild
    int surfaces = 0, bands = 0;
    for (const ModelMesh* mesh : left->links[0]->meshes) {
        if (mesh->material.type == Accent::kSurfaceType) {
            ++surfaces;
            EXPECT_EQ(mesh->material.GetColorTexture(), accent->material.material3D.GetTexture());
        } else {
            ++bands;
            // The band keeps its own colour, black.
            EXPECT_EQ(mesh->material.GetColor()[0], 0.0f);
            EXPECT_EQ(mesh->material.GetColor()[3], 1.0f);
        }
    }
    EXPECT_EQ(surfaces, 1);
    EXPECT_EQ(bands, 1);
    // A host rebuild drops the links; the design rebuilds the accents over it, which lay them
    // again.
    left->MarkChanged(1);
    Settle();
    EXPECT_TRUE(left->HasAccents());
    EXPECT_TRUE(right->HasAccents());

    // While the accent is dragged it keeps its hosts.
    accent->BeginEdit();
    // Moves the outline 1000 along x, far past both decks. The host list must still hold two
    // entries, because hosts are not looked up again between BeginEdit and EndEdit.
    accent->GetShape()->transform.m[12] = 1000;
    accent->Rebuild();
    EXPECT_EQ(accent->Hosts.size(), 2u);
    accent->EndEdit();
}

TEST_F(AccentTest, BorderBandsKeepAWidth)
{
    AccentShape* accent = AddShape(Square(100, 100, 60));
    accent->AddBorder = true;
    accent->BorderWidth = 0;
    accent->MarkChanged(1);
    Settle();
    // A border width of 0 is built as 0.1, which leaves an inner square of 60 - 2 x 0.1 = 59.8.
    EXPECT_NEAR(MeshArea(accent->OwnMeshes, Accent::kBorderType), 3600.0 - 59.8 * 59.8, 0.5);

    AccentStrip strip(kNoHandle);
    strip.Width = 5;
    strip.BorderWidth = 4;
    // On a strip 5 wide a border of 4 on each side would not fit. It is held to (5 - 0.1) / 2 =
    // 2.45, which keeps 0.1 of surface between the two bands.
    EXPECT_FLOAT_EQ(strip.GetBorderWidth(), 2.45f);
}

TEST_F(AccentTest, ClockwiseOutlinesFaceUpAndFigureEightsAreFlagged)
{
    std::vector<Vec3> clockwise = Square(100, 100, 60);
    // The same square walked the other way round. The stored outline and the mesh normals must
    // still face up, and the measured area must stay positive.
    std::reverse(clockwise.begin(), clockwise.end());
    AccentShape* accent = AddShape(clockwise);
    Settle();
    ASSERT_EQ(accent->OutlinePolys.Count(), 1);
    Vec3 n;
    PolygonNormal(n, accent->OutlinePolys[0]->points.data(), int(accent->OutlinePolys[0]->points.size()));
    EXPECT_GT(n.y, 0.0f);
    ASSERT_FALSE(accent->OwnMeshes.Empty());
    const MeshData& mesh = *accent->OwnMeshes[0]->data;
    for (const MeshVertex& v : mesh.vertices)
        EXPECT_GT(v.normal.y, 0.9f);
    float area = 0, perimeter = 0;
    accent->MeasureArea(area, perimeter);
    EXPECT_NEAR(area, 3600.0f, 0.5f);
    EXPECT_FALSE(accent->SelfIntersecting);

    // The first and third edges cross at (30, 30), which makes the figure eight.
    AccentShape* eight = AddShape({{0, 0, 0}, {60, 0, 60}, {60, 0, 0}, {0, 0, 60}});
    Settle();
    EXPECT_TRUE(eight->SelfIntersecting);
}

TEST_F(AccentTest, PicksInsideInHolesAndNearEdges)
{
    AccentShape* accent = AddShape(Square(100, 100, 60), {Square(120, 120, 20)});
    Settle();
    // Sends a ray straight down at a plan point. The result is the hit item, or -2 when nothing
    // was hit, which keeps a miss apart from the -1 of a hit on the surface.
    auto pick = [&](float x, float z) {
        PickQuery q;
        PickQuery::Init(q, {x, 500, z}, {x, -500, z}, 0x80000, nullptr, nullptr, nullptr, 1);
        accent->IntersectRay(q);
        return q.Hit ? q.HitItem : -2;
    };
    // One pixel a tenth of an inch: the pick radius is 1.4 inches.
    RenderContext view = OnePixelPlanView(0.1f);
    ShapeViewState::Current().view = &view;
    EXPECT_EQ(pick(110, 110), -1);
    EXPECT_EQ(pick(130, 130), -2);
    // This point is inside the hole, 0.2 from its edge at x = 120. The surface is not hit there,
    // but the edge is within the pick radius, so an item of 0 comes back.
    EXPECT_EQ(pick(120.2f, 130), 0);
    // The view is a local variable, so the shared pointer to it must be cleared before the test
    // ends.
    ShapeViewState::Current().view = nullptr;
}

TEST_F(AccentTest, StripBandLiesOnOneSideOfTheOpenPath)
{
    auto* strip = static_cast<AccentStrip*>(App::CreateControl(ClassIds::AccentStrip));
    strip->InitFromPoints({{0, 0, 0}, {100, 0, 0}}, {}, false);
    // Set before the strip joins the scene, so its first build already uses this width.
    strip->Width = 10;
    scene->AddObject(strip);
    Settle();
    ASSERT_EQ(strip->OutlinePolys.Count(), 1);
    std::vector<Vec3> ring = strip->OutlinePolys[0]->points;
    ASSERT_EQ(ring.size(), 4u);
    float zMin = 1e9f, zMax = -1e9f;
    for (const Vec3& p : ring) {
        zMin = std::min(zMin, p.z);
        zMax = std::max(zMax, p.z);
    }
    EXPECT_NEAR(zMin, 0.0f, 1e-3f);
    EXPECT_NEAR(zMax, 10.0f, 1e-3f);

    // Property 49 is the side switch. The band moves from z = 0 to 10 over to z = -10 to 0.
    strip->SetProperty(49, L"1");
    Settle();
    ring = strip->OutlinePolys[0]->points;
    zMin = 1e9f;
    for (const Vec3& p : ring)
        zMin = std::min(zMin, p.z);
    EXPECT_NEAR(zMin, -10.0f, 1e-3f);

    Mat4 mirror = kIdentityMatrix;
    mirror.m[0] = -1;
    // Mirroring reverses which side of the path is which, so the flag must flip from true to false
    // for the band to stay with its mirrored shape. The plain move that follows must leave it
    // alone.
    strip->TransformShape(mirror);
    EXPECT_FALSE(strip->SwitchSides);
    Mat4 move = kIdentityMatrix;
    Mat4Translate(move, 5, 0, 0);
    strip->TransformShape(move);
    EXPECT_FALSE(strip->SwitchSides);
}

TEST_F(AccentTest, WizardCentresTheStyleOnTheLotInOneStep)
{
    // The style the program ships, in a program folder of the test's own.
    DataFolders folders;
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    ASSERT_TRUE(source);
    std::ifstream shipped(std::string(source) + "/data/accent/style/Patio1.sty", std::ios::binary);
    folders.WriteProgramFile("data/accent/style/Patio1.sty",
                             std::string(std::istreambuf_iterator<char>(shipped), {}));
    // Takes the place of the fixture's design for this test, so that the wizard's commands are run
    // and kept here.
    KeptCommands design(s_scene);
    ScopedHost<DesignHost> guard(design);
    std::vector<std::unique_ptr<Cmd>>& done = design.done;
    const Vec3 lot = scene->GetTerrain()->GetExtent();
    const size_t before = scene->GetObjectList().UpdateOrder().size();
    ASSERT_TRUE(AccentWizPage3::AddStyle(AccentWizPage2::kFirstStyle, nullptr));
    std::vector<Accent*> added;
    for (Object* o : scene->GetObjectList().UpdateOrder())
        if (o->IsKindOf(Accent::kClassId))
            added.push_back(static_cast<Accent*>(o));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(scene->GetObjectList().UpdateOrder().size(), before + 1);
    // Settle is not called in this test, so the accent is rebuilt by hand before its bounds are
    // read.
    added[0]->Rebuild();
    const Box3 b = added[0]->GetBounds3D();
    // The style's 120-inch square from the origin lands on the lot's centre.
    EXPECT_NEAR((b.minX + b.maxX) / 2, lot.x / 2, 0.01f);
    EXPECT_NEAR((b.minZ + b.maxZ) / 2, lot.z / 2, 0.01f);
    EXPECT_NEAR(b.maxX - b.minX, 120.0f, 0.01f);

    // Only accents come from a style file, whatever else one holds.
    const std::wstring fence = L"[Class]=Fence\r\nIndex=9\r\nMagic=10\r\nLayer=0\r\n";
    std::ifstream again(std::string(source) + "/data/accent/style/Patio1.sty", std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(again), {});
    // The text holds zero bytes, so its length is given outright; otherwise the string would stop
    // at the first one.
    const std::string marker("[\0C\0l\0a\0s\0s\0]\0=\0E\0N\0D\0", 20);
    // The style file uses two bytes per character, low byte first, so the added record is widened
    // in the same way and put in ahead of the end marker.
    std::string wide;
    for (wchar_t c : fence) {
        wide.push_back(char(c));
        wide.push_back('\0');
    }
    bytes.insert(bytes.find(marker), wide);
    folders.WriteProgramFile("data/accent/style/Mixed.sty", bytes);
    ASSERT_TRUE(AccentWizPage3::AddStyle(L"data\\accent\\style\\Mixed.sty", nullptr));
    for (Object* o : scene->GetObjectList().UpdateOrder())
        EXPECT_NE(o->ClassId(), ClassIds::Fence);
    // Takes the mixed style out again, which leaves the first command as the only one kept for the
    // counts below.
    done.back()->Undo();
    done.pop_back();

    // A style that cannot be read adds nothing.
    EXPECT_FALSE(AccentWizPage3::AddStyle(L"data\\accent\\style\\Missing.sty", nullptr));
    EXPECT_EQ(scene->GetObjectList().UpdateOrder().size(), before + 1);
    ASSERT_EQ(done.size(), 1u);
    // One undo takes the whole arrangement away again.
    done[0]->Undo();
    EXPECT_EQ(scene->GetObjectList().UpdateOrder().size(), before);
}

TEST_F(AccentTest, OnAPatioTopTheHostHoldsTheSurfaceAndTheBand)
{
    FlatHost* patio = AddHost(0, 0, 240, 240, 8);
    AccentShape* low = AddShape(Square(100, 100, 60));
    low->AddBorder = true;
    low->BorderWidth = 2;
    low->MarkChanged(1);
    AccentShape* high = AddShape(Square(20, 20, 40));
    // The accent added second gets the lower priority, so the order of the links cannot come from
    // the order of creation.
    high->SetRenderPriority(low->GetRenderPriority() - 1);
    Settle();
    ASSERT_EQ(low->Hosts.size(), 1u);
    EXPECT_EQ(Object::FromHandle(low->Hosts[0]), patio);
    EXPECT_TRUE(low->OwnMeshes.Empty());
    ASSERT_EQ(patio->links.Count(), 2);
    // In render-priority order.
    EXPECT_EQ(AccentLinks::Resolve(*patio->links[0]), high);
    EXPECT_EQ(AccentLinks::Resolve(*patio->links[1]), low);
    const OwnedPtrList<ModelMesh>& meshes = patio->links[1]->meshes;
    EXPECT_NEAR(MeshArea(meshes, Accent::kSurfaceType), 3136.0, 1.0);
    EXPECT_NEAR(MeshArea(meshes, Accent::kBorderType), 464.0, 1.0);
    for (const ModelMesh* mesh : meshes)
        for (const MeshVertex& v : mesh->data->vertices)
            EXPECT_NEAR(v.position.y, 8.0f, 1e-4f);
    low->AddToMaterialList();
    EXPECT_TRUE(g_rows.empty());
}

TEST_F(AccentTest, DrawingToolsMakeAccentsFromEnoughPoints)
{
    KeptCommands design(s_scene);
    ScopedHost<DesignHost> designGuard(design);
    TableToolHost table;
    ScopedHost<ToolHost> toolGuard(table);
    std::vector<std::unique_ptr<Cmd>>& done = design.done;
    AddAccentShapeTool shapes;
    EXPECT_EQ(shapes.GetPickFlags(), 0x40000u);
    // Two points are too few for a shape and no command is made. The points must survive that
    // refusal, since adding one more is enough for the next call. pointValues is kept at the same
    // length as points.
    shapes.points = {{0, 0, 0}, {60, 0, 0}};
    shapes.pointValues = {0, 0};
    shapes.FinishOutline(false);
    EXPECT_TRUE(done.empty());
    shapes.points.push_back({60, 0, 60});
    shapes.pointValues.push_back(0);
    shapes.FinishOutline(false);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_TRUE(shapes.points.empty());

    AddAccentStripTool strips;
    // A strip is an open path, so two points are enough, but a single one is not.
    strips.points = {{0, 0, 0}};
    strips.pointValues = {0};
    strips.FinishOutline(false);
    EXPECT_EQ(done.size(), 1u);
    strips.points = {{0, 0, 0}, {100, 0, 0}};
    strips.pointValues = {0, 0};
    strips.FinishOutline(false);
    ASSERT_EQ(done.size(), 2u);
    int shapesAdded = 0, stripsAdded = 0;
    for (Object* o : scene->GetObjectList().UpdateOrder()) {
        shapesAdded += o->ClassId() == ClassIds::AccentShape;
        if (o->ClassId() == ClassIds::AccentStrip) {
            ++stripsAdded;
            EXPECT_EQ(static_cast<AccentStrip*>(o)->Width, 10.0f);
            // The tool turns contour following on for new strips, whereas a loaded strip without
            // that key has it off.
            EXPECT_TRUE(static_cast<AccentStrip*>(o)->FollowContour);
        }
    }
    EXPECT_EQ(shapesAdded, 1);
    EXPECT_EQ(stripsAdded, 1);
}

TEST_F(AccentTest, SelectedOutlinesShowTheirLengthsWhileAutoDimIsOn)
{
    AccentShape* accent = AddShape(Square(100, 100, 60));
    Settle();
    RenderContext view = OnePixelPlanView(0.1f);
    ActivatePlanView(view);
    // Counts the text items queued by one draw. The queue is cleared first so that items from an
    // earlier case are not counted.
    auto labels = [&] {
        DrawQueue::Clear();
        accent->Draw();
        size_t n = 0;
        for (const DrawQueue::Item& item : DrawQueue::Items())
            n += item.kind == DrawQueue::Kind::Text;
        return n;
    };
    struct Case
    {
        bool selected, autoDim, editPoints;
        bool shown;
    } cases[] = {{true, true, true, true}, {true, false, true, false}, {true, true, false, false},
                 {false, true, true, false}};
    for (const Case& c : cases) {
        accent->Select(c.selected);
        settings->AutoDim = c.autoDim;
        ShapeViewState::Current().editPoints = c.editPoints;
        EXPECT_EQ(labels() > 0, c.shown) << c.selected << c.autoDim << c.editPoints;
    }
    accent->Select(false);
    // View state, active context and draw queue are shared, and the view is local to this test, so
    // all three are reset before it goes out of scope.
    ShapeViewState::Current() = ShapeViewState();
    RenderContext::Activate(nullptr);
    DrawQueue::Clear();
}
