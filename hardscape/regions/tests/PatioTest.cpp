/*
 * Builds Patio objects and calls the coping and decking builders directly, then reads back what
 * they leave behind: meshes, outlines, saved text, queued draw items and material list rows. Tests
 * on PatioFixture run against a fake design host whose ground height and captured rows live
 * outside the fixture, so SetUp resets both before a test starts. A test sets fields or properties
 * first and calls Rebuild afterwards, since the top level, the meshes and the plan lines are
 * checked as results of that call. The plan drawing tests also change the global view state,
 * render context and draw queue, and put them back when they finish.
 */
#include "core/Mat4.h"
#include "app/App.h"
#include "core/Polyline.h"
#include "core/PickQuery.h"
#include "document/PersistStream.h"
#include "hardscape/decks/BuildCoping.h"
#include "hardscape/regions/Patio.h"
#include "objects/ClassIds.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "objects/tests/ProbedSurfaceHost.h"
#include "terrain/tests/TerrainFixture.h"
#include "water/pools/Pool.h"

#include "plan/dimensions/WideLine.h"
#include "render/DrawQueue.h"
#include "render/RenderContext.h"
#include "render/SceneRenderer.h"
#include "shape/ShapeViewState.h"
#include "shape/tests/PlanView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Drawn from the origin along z = 0 first, so point 0 starts the south edge. The plan area is 240
// x 240 = 57600, which the material row test relies on.
const std::vector<Vec3> kPatioSquare{{0, 0, 0}, {240, 0, 0}, {240, 0, 240}, {0, 0, 240}};

// One captured AddMaterialListRow call. The description goes into texture because a patio's
// surface row is expected to carry its texture path there; the host's last argument is not kept.
struct PatioRow
{
    int category, item;
    std::wstring texture;
    float quantity;
    int kind;
};
// The host writes here and the tests read here, through one function-local static. It outlives a
// single test, so a test that sums quantities needs it cleared first.
std::vector<PatioRow>& PatioRows()
{
    static std::vector<PatioRow> rows;
    return rows;
}

// Ground at a fixed height everywhere, for the outline's drop onto the ground; the material
// list's rows are kept.
float g_patioground = 0.0f;
// The height is read from the global when the host is asked, so a test may change g_patioground at
// any time before the Rebuild that should see it.
struct PatioDesign : FakeDesignHost
{
    bool SurfaceIsLevel(int) override { return false; }
    bool SurfaceHeight(float, float, int, float& y) override
    {
        y = g_patioground;
        return true;
    }
    void AddMaterialListRow(int category, int item, std::wstring_view description, float quantity, int kind,
                            int) override
    {
        // The description arrives as a view, so it is copied into a string of its own; the row is
        // read long after the call has returned.
        PatioRows().push_back({category, item, std::wstring(description), quantity, kind});
    }
};

class PatioFixture : public TerrainFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, before anything is written through the inherited settings.
        TerrainFixture::SetUp();
        settings->TerrainResIndex = 1;
        PatioRows().clear();
        g_patioground = 0.0f;
    }
    PatioDesign design;
    // Has to be declared after design, which it refers to: members are destroyed in reverse order,
    // so the guard goes while the host is still alive.
    ScopedHost<DesignHost> guard{design};
};

// Gives an empty list when there is no model or no root part, which is how the tests recognise a
// patio that built nothing. The meshes stay the model's, so callers do not delete them, and they
// collect again after a Rebuild.
std::vector<ModelMesh*> PatioMeshes(const Patio& patio)
{
    std::vector<ModelMesh*> meshes;
    if (Model* model = patio.GetModel(); model && model->Root())
        model->Root()->CollectMeshes(meshes, true, 0);
    return meshes;
}

// Lowest and highest y of the slab's triangles (top, sides, underside) whose face normal points
// the given way (y sign).
bool PatioFacesAt(const std::vector<ModelMesh*>& meshes, float ySign, float& lo, float& hi)
{
    // The limits start inside out, so the first matching corner replaces both. If no face matches
    // they stay at 1e9 and -1e9, so lo and hi mean something only when the result is true.
    lo = 1e9f;
    hi = -1e9f;
    bool any = false;
    for (const ModelMesh* mesh : meshes) {
        // Coping meshes have another material type and are left out, so a downward face on a
        // coping cannot pass for the slab's underside.
        if (mesh->material.type != Patio::kTopMaterial)
            continue;
        const MeshData& d = *mesh->data;
        // Written as t + 2 < size because size() - 2 would wrap around for an empty index list; it
        // also ignores an incomplete last triangle.
        for (size_t t = 0; t + 2 < d.indices.size(); t += 3) {
            const Vec3& a = d.vertices[d.indices[t]].position;
            const Vec3& b = d.vertices[d.indices[t + 1]].position;
            const Vec3& c = d.vertices[d.indices[t + 2]].position;
            // The product is not normalised: n.y is twice the triangle's plan area, signed by the
            // way it faces. Half of the 240 square gives 57600 in size, while an upright side
            // gives 0 and is dropped for either sign.
            const Vec3 n = Cross(b - a, c - a);
            if (n.y * ySign <= 1e-3f)
                continue;
            any = true;
            for (const Vec3* p : {&a, &b, &c}) {
                lo = std::min(lo, p->y);
                hi = std::max(hi, p->y);
            }
        }
    }
    return any;
}

} // namespace

TEST(Patio, ConstructorValuesAndClassTable)
{
    Patio patio;
    EXPECT_EQ(patio.Height, 2.0f);
    EXPECT_EQ(patio.CopingType, 1u);
    EXPECT_EQ(patio.CopingLength, 12.0f);
    EXPECT_EQ(patio.CopingHeight, 2.0f);
    EXPECT_EQ(patio.surfaceMaterial.material3D.texture, L"data\\region\\paver726.jpg");
    EXPECT_EQ(patio.copingMaterial.material3D.texture, L"data\\region\\paver499.jpg");
    EXPECT_EQ(patio.GetUpdatePriority(), 0x0B000000u);
    EXPECT_EQ(patio.GetRenderPriority(), 0x0A000000u);
    EXPECT_TRUE(patio.HasState(0x400));
    EXPECT_TRUE(patio.HasState(0x800));
    EXPECT_FALSE(patio.IsAbsoluteElevation());

    Patio::InitDefaultProps();
    const PropList& table = Patio::DefaultProps();
    EXPECT_EQ(table[0].value, L"Add Patio");
    // Compared as a number, so the way the table writes its decimals does not matter.
    EXPECT_EQ(std::stof(table.ValueOf(37)), 2.0f);
    EXPECT_EQ(table.ValueOf(67), L"1");
    EXPECT_EQ(table.ValueOf(Patio::kSurfaceBase + 2), Patio::kSurfaceTexture);
    EXPECT_EQ(table.ValueOf(Patio::kCopingBase + 2), Patio::kCopingTexture);
    EXPECT_EQ(table.Find(41), nullptr);
    EXPECT_EQ(table.Find(71), nullptr);

    // An instance's rows are not the class table: row 71 is missing from the table above but
    // present here, and row 0 reads "Patio" instead of "Add Patio".
    PropList rows;
    patio.GetProps(rows);
    EXPECT_EQ(rows[0].value, L"Patio");
    EXPECT_NE(rows.Find(71), nullptr);
    // rfind with position 0 can match only at the very start, so this is a prefix test; the
    // choices after the comma are free to change.
    EXPECT_EQ(rows.Find(67)->params.rfind(L"Border type,", 0), 0u);
}

TEST(Patio, DesignKeysAndMissingValues)
{
    Patio patio;
    patio.InitFromPoints(kPatioSquare, {0, 0, 0, 0});
    // The reload below shows where these go: 37 sets Height, 36 Elevation, 67 CopingType and 42
    // ConformToTerrain.
    patio.SetProperty(37, L"6");
    patio.SetProperty(36, L"3");
    patio.SetProperty(67, L"2");
    patio.SetProperty(42, L"1");
    PersistStream out;
    patio.Save(out);
    const std::wstring text = out.Text();
    EXPECT_NE(text.find(L"Version=302"), std::wstring::npos);
    // find gives npos, the largest size_t, for a missing key. A missing CopingType= therefore
    // fails t < c, and a missing ConformToTerrain= shows up in the reload, where an absent key
    // reads as false.
    const size_t h = text.find(L"Height="), t = text.find(L"CopingType="), c = text.find(L"ConformToTerrain=");
    ASSERT_NE(h, std::wstring::npos);
    EXPECT_LT(h, t);
    EXPECT_LT(t, c);
    {
        PersistStream in(text);
        Patio back;
        back.Load(in);
        EXPECT_EQ(back.Height, 6.0f);
        EXPECT_EQ(back.Elevation, 3.0f);
        EXPECT_EQ(back.CopingType, 2u);
        EXPECT_TRUE(back.ConformToTerrain);
        ASSERT_EQ(back.GetShape()->curves.size(), 1u);
        // data[0] is the coping flag of the edge that starts at this point; 1 means the edge is
        // coped.
        EXPECT_EQ(back.GetShape()->curves[0]->points[0].data[0], 1.0f);
    }
    {
        // Keys absent from a design do not keep the constructor's values. Height becomes 0 instead
        // of 2, CopingType 0 instead of 1 and CopingLength 9 instead of 12, so changing a
        // constructor default does not change how such a design loads.
        PersistStream in(L"Version=302\n");
        Patio bare;
        bare.Load(in);
        EXPECT_EQ(bare.Height, 0.0f);
        EXPECT_EQ(bare.CopingType, 0u);
        EXPECT_EQ(bare.CopingLength, 9.0f);
        EXPECT_EQ(bare.CopingHeight, 2.0f);
        EXPECT_FALSE(bare.ConformToTerrain);
    }
    // A coping type past the five profiles, stored or typed, builds the last one instead of
    // reading outlines the builder never made.
    for (const wchar_t* stored : {L"CopingType=7\n", L"CopingType=4294967295\n"}) {
        // 4294967295 is the largest 32-bit unsigned value and has the same bits as -1. It must end
        // at 4 like the 7 does, so a stored type is limited as an unsigned number.
        PersistStream in(stored);
        Patio odd;
        odd.Load(in);
        EXPECT_EQ(odd.CopingType, 4u);
    }
    patio.SetProperty(67, L"7");
    EXPECT_EQ(patio.CopingType, 4u);
    // A typed value is limited while it still has its sign: -3 stops at 0, where an unsigned
    // reading would have wrapped to a huge number and stopped at 4.
    patio.SetProperty(67, L"-3");
    EXPECT_EQ(patio.CopingType, 0u);
}

TEST_F(PatioFixture, TopFromTheGroundHeightAndElevation)
{
    g_patioground = 10.0f;
    Patio patio;
    patio.InitFromPoints(kPatioSquare, {0, 0, 0, 0});
    patio.Height = 2;
    patio.Elevation = 6;
    patio.Rebuild();
    // Ground 10 + Height 2 + Elevation 6 = 18. The outline's own points are lifted to the same
    // level as the mesh.
    EXPECT_FLOAT_EQ(patio.top, 18.0f);
    for (const Vec3& p : patio.GetShape()->poly.points)
        EXPECT_FLOAT_EQ(p.y, 18.0f);
    float lo, hi;
    ASSERT_TRUE(PatioFacesAt(PatioMeshes(patio), 1, lo, hi));
    EXPECT_NEAR(hi, 18.0f, 1e-4);
    // Raised: an underside closes the slab.
    EXPECT_TRUE(PatioFacesAt(PatioMeshes(patio), -1, lo, hi));

    // With an absolute elevation the ground drops out of the sum: 6 + 2 = 8, although the host
    // still reports 10.
    patio.AdvFlags |= Object::AdvAbsoluteElevation;
    patio.Rebuild();
    EXPECT_FLOAT_EQ(patio.top, 8.0f);

    // Conforming on a flat terrain: built flat, the elevation not counted.
    patio.AdvFlags &= ~Object::AdvAbsoluteElevation;
    // The absolute flag is cleared first so that conforming is tested alone. Now the elevation
    // drops out instead: 10 + 2 = 12.
    patio.ConformToTerrain = true;
    patio.Rebuild();
    EXPECT_FLOAT_EQ(patio.top, 12.0f);
    EXPECT_FALSE(patio.IsAbsoluteElevation());
}

// SetUp leaves the ground at 0 and Height is not touched, so Elevation alone decides. At 0 the
// slab rests on the ground and gets no downward faces; half a unit above it is enough to need
// them.
TEST_F(PatioFixture, UndersideOnlyWhenRaised)
{
    Patio patio;
    patio.InitFromPoints(kPatioSquare, {0, 0, 0, 0});
    float lo, hi;
    patio.Elevation = 0;
    patio.Rebuild();
    EXPECT_FALSE(PatioFacesAt(PatioMeshes(patio), -1, lo, hi));
    patio.Elevation = 0.5f;
    patio.Rebuild();
    EXPECT_TRUE(PatioFacesAt(PatioMeshes(patio), -1, lo, hi));
}

TEST_F(PatioFixture, PlanLinesOnlyWithACustomPlanLineStyle)
{
    Patio patio;
    patio.InitFromPoints(kPatioSquare, {0, 0, 0, 0});
    patio.Height = 4;
    patio.Rebuild();
    EXPECT_EQ(patio.surfaceLine, nullptr);
    EXPECT_EQ(patio.copingLine, nullptr);
    // A line needs both conditions: the custom view switched on and a style type other than 0. The
    // last two cases each take one of them away.
    struct Case
    {
        bool custom;
        int type;
        bool line;
    } cases[] = {{true, 1, true}, {true, 0, false}, {false, 1, false}};
    for (const Case& c : cases) {
        for (ViewMaterial* m : {&patio.surfaceMaterial, &patio.copingMaterial}) {
            m->CustomView = c.custom;
            m->PlanLineStyle.type = c.type;
        }
        patio.Rebuild();
        // Stops the test on a mismatch, because the lines are dereferenced below whenever one is
        // expected.
        ASSERT_EQ(patio.surfaceLine != nullptr, c.line) << c.custom << c.type;
        ASSERT_EQ(patio.copingLine != nullptr, c.line) << c.custom << c.type;
        if (!c.line)
            continue;
        EXPECT_TRUE(patio.surfaceLine->closed);
        // The line floats 1 above the slab's top, and has one polyline for each built outline.
        EXPECT_FLOAT_EQ(patio.surfaceLine->elevation, patio.top + 1.0f);
        EXPECT_EQ(patio.surfaceLine->polylines.size(), patio.surfaceOutlines.size());
        EXPECT_EQ(patio.copingLine->polylines.size(), patio.copingOutlines.size());
    }
    // While an edit is open the lines stay those of the last build.
    const WideLine* before = patio.surfaceLine.get();
    patio.BeginEdit();
    patio.Rebuild();
    EXPECT_EQ(patio.surfaceLine.get(), before);
    patio.EndEdit();
}

TEST_F(PatioFixture, PlanDrawsTheCopingLineOnlyWithCoping)
{
    Patio patio;
    patio.InitFromPoints(kPatioSquare, {0, 0, 0, 0});
    for (ViewMaterial* m : {&patio.surfaceMaterial, &patio.copingMaterial}) {
        m->CustomView = true;
        m->PlanLineStyle.type = 1;
    }
    RenderContext view = OnePixelPlanView(1.0f);
    ActivatePlanView(view);
    // Empties the queue before drawing, so the count covers a single Draw, and picks the plan
    // lines out by their solid line texture.
    auto lines = [&] {
        DrawQueue::Clear();
        patio.Draw();
        int n = 0;
        for (const DrawQueue::Item& item : DrawQueue::Items())
            n += item.texture == "data\\ui\\linetype_solid.dds";
        return n;
    };
    // Type 1 draws the surface's line and the coping's, giving 2. Type 0 has no coping, so only
    // the surface's remains, even though the coping material still asks for a line.
    for (uint32_t type : {1u, 0u}) {
        patio.CopingType = type;
        patio.Rebuild();
        EXPECT_EQ(lines(), type ? 2 : 1) << type;
    }
    ShapeViewState::Current() = ShapeViewState();
    RenderContext::Activate(nullptr);
    DrawQueue::Clear();
}

TEST_F(PatioFixture, SelectedPatiosShowTheirPointsOnlyWhilePointsAreEdited)
{
    Patio patio;
    patio.InitFromPoints(kPatioSquare, {0, 0, 0, 0});
    patio.Rebuild();
    RenderContext view = OnePixelPlanView(1.0f);
    ActivatePlanView(view);
    struct Case
    {
        bool selected, editPoints;
        int editMode;
        size_t markers;
        uint32_t edgeColour;
        size_t edges;
    } cases[] = {
        {false, false, 0, 0, 0, 0},                // nothing of the outline
        {true, false, 0, 0, 0xFFFFFFFFu, 1},       // the outline, no points
        {true, true, 0, 4, 0xFFFFFFFFu, 1},        // the points too
        {true, false, 2, 4, 0xFF7F7F7Fu, 1},       // the border edited: grey edges, plain markers
    };
    for (const Case& c : cases) {
        patio.Select(c.selected);
        patio.editMode = c.editMode;
        ShapeViewState::Current().editPoints = c.editPoints;
        DrawQueue::Clear();
        // Markers go to the draw queue but the outline's edges go to the scene renderer's records.
        // Both have to be emptied, or a case would count what the one before it drew.
        GetSceneRenderer().records.clear();
        patio.Draw();
        size_t markers = 0, edges = 0;
        for (const DrawQueue::Item& item : DrawQueue::Items())
            markers += item.kind == DrawQueue::Kind::WorldSprite;
        for (const auto& record : GetSceneRenderer().records)
            edges += record.colour == c.edgeColour;
        // Four markers, one for each corner of the square.
        EXPECT_EQ(markers, c.markers) << c.selected << c.editPoints << c.editMode;
        EXPECT_EQ(edges, c.edges) << c.selected << c.editPoints << c.editMode;
    }
    patio.Select(false);
    ShapeViewState::Current() = ShapeViewState();
    RenderContext::Activate(nullptr);
    DrawQueue::Clear();
    GetSceneRenderer().records.clear();
}

// While its points are edited a patio labels its edges with their lengths, clear of the plan
// line its surface draws: that line's width with the custom plan view on, on the outline without.
TEST_F(PatioFixture, EdgeLengthsStandOffTheSurfacesPlanLine)
{
    Patio patio;
    patio.InitFromPoints(kPatioSquare, {0, 0, 0, 0});
    patio.surfaceMaterial.PlanLineStyle.type = 1;
    patio.surfaceMaterial.PlanLineStyle.width = 6;
    patio.Rebuild();
    RenderContext view = OnePixelPlanView(1.0f);
    ActivatePlanView(view);
    patio.Select(true);
    ShapeViewState::Current().editPoints = true;
    settings->AutoDim = true;
    for (bool custom : {true, false}) {
        // CustomView changes here without another Rebuild, so the distance is worked out while
        // drawing: the style's width of 6 with the custom view on, 0 with it off. Caching it in
        // Rebuild would make the second pass fail.
        patio.surfaceMaterial.CustomView = custom;
        DrawQueue::Clear();
        patio.Draw();
        size_t labels = 0;
        for (const DrawQueue::Item& item : DrawQueue::Items()) {
            if (item.kind != DrawQueue::Kind::Text)
                continue;
            ++labels;
            EXPECT_FLOAT_EQ(item.value, custom ? 6.0f : 0.0f) << custom;
        }
        // One label for each of the square's four sides.
        EXPECT_EQ(labels, 4u) << custom;
    }
    patio.Select(false);
    ShapeViewState::Current() = ShapeViewState();
    RenderContext::Activate(nullptr);
    DrawQueue::Clear();
}

TEST_F(PatioFixture, ClockwiseAndCounterClockwiseBuildTheSame)
{
    auto build = [](std::vector<Vec3> points, const std::vector<float>& flags) {
        auto patio = std::make_unique<Patio>();
        patio->InitFromPoints(points, std::vector<int>(points.size(), 0));
        // The flags are written after InitFromPoints, which makes the points, and before Rebuild,
        // which builds the coping from them.
        for (size_t i = 0; i < flags.size(); ++i)
            patio->GetShape()->curves[0]->points[i].data[0] = flags[i];
        patio->Rebuild();
        return patio;
    };
    // South edge (z = 0) without coping, drawn both ways: the flag sits on the point where the
    // edge starts in the drawing order.
    auto ccw = build(kPatioSquare, {0, 1, 1, 1});
    // The same corners visited the other way round. The south edge now runs from (240, 0) back to
    // the origin and so starts at index 3, which is why its 0 moves from first to last in the
    // flags.
    std::vector<Vec3> reversed{kPatioSquare[0], kPatioSquare[3], kPatioSquare[2], kPatioSquare[1]};
    auto cw = build(reversed, {1, 1, 1, 0});
    const Box3 a = ccw->GetBounds3D(), b = cw->GetBounds3D();
    EXPECT_NEAR(a.minX, b.minX, 1e-3);
    EXPECT_NEAR(a.maxZ, b.maxZ, 1e-3);
    float areaA = 0, areaB = 0;
    // The address chooses both the sum to add to and the patio to list: areaA takes the first
    // patio, areaB the reversed one. The rows are cleared in between so that the second sum does
    // not include the first.
    for (auto* list : {&areaA, &areaB}) {
        PatioRows().clear();
        (list == &areaA ? ccw : cw)->AddToMaterialList();
        for (const PatioRow& r : PatioRows())
            if (r.item == 9312)
                *list += r.quantity;
    }
    // Without this, two sums of 0 would count as equal if no row had the border's item number.
    EXPECT_GT(areaA, 0.0f);
    EXPECT_NEAR(areaA, areaB, 1.0f);
}

TEST(Patio, VerticalMoveSnapsAndStops)
{
    // Snapping pulls a result less than 6 from the ground to exactly 0, so 5.9 becomes 0 while 6.0
    // stays. The limits of 3600 and -3600 hold with or without snapping.
    struct Case
    {
        float to;
        bool snap;
        float expected;
    } cases[] = {{5.9f, true, 0.0f}, {6.0f, true, 6.0f}, {5.9f, false, 5.9f}, {5000, true, 3600}, {-5000, false, -3600}};
    for (const Case& c : cases) {
        Patio patio;
        patio.InitFromPoints(kPatioSquare, {0, 0, 0, 0});
        patio.Translate(kIdentityMatrix, {0, 0, 0}, {0, c.to, 0}, true, c.snap);
        EXPECT_FLOAT_EQ(patio.Elevation, c.expected) << c.to;
        // The height is kept in Elevation only; the matrix's y stays 0, so the move is not counted
        // twice. A sideways move goes into m[12] and m[14].
        EXPECT_FLOAT_EQ(patio.GetTransform().m[13], 0.0f);
    }
    Patio patio;
    patio.Translate(kIdentityMatrix, {0, 0, 0}, {10, 0, 5}, false, false);
    EXPECT_FLOAT_EQ(patio.GetTransform().m[12], 10.0f);
}

// A move by no number leaves the patio where it was, up and across.
TEST(Patio, NonFiniteMovesChangeNothing)
{
    const float nan = std::nanf(""), inf = INFINITY;
    // Position and offset both count: a start that is no number spoils a finite offset of 3.
    // Infinity is refused rather than limited to 3600. In the last case the finite 10 along x is
    // dropped too, so a sideways move is taken whole or not at all.
    struct Case
    {
        Vec3 position, offset;
        bool heightOnly;
    } cases[] = {
        {{0, 0, 0}, {0, nan, 0}, true}, {{0, nan, 0}, {0, 3, 0}, true}, {{0, 0, 0}, {0, inf, 0}, true},
        {{0, 0, 0}, {0, -inf, 0}, true}, {{0, 0, 0}, {nan, 0, 5}, false}, {{0, 0, 0}, {10, 0, inf}, false},
    };
    for (const Case& c : cases) {
        Patio patio;
        patio.InitFromPoints(kPatioSquare, {0, 0, 0, 0});
        // Starting from 12 and from a placed transform tells a refused move apart from one that
        // resets the patio to 0.
        patio.Elevation = 12.0f;
        Mat4 placed = kIdentityMatrix;
        Mat4Translate(placed, 30, 0, 40);
        patio.SetTransform(placed);
        patio.Translate(placed, c.position, c.offset, c.heightOnly, false);
        EXPECT_EQ(patio.Elevation, 12.0f) << c.offset.y;
        EXPECT_EQ(patio.GetTransform().m[12], 30.0f);
        EXPECT_EQ(patio.GetTransform().m[14], 40.0f);
    }
}

TEST_F(PatioFixture, MaterialRowsAndAccentSurface)
{
    Patio patio;
    patio.InitFromPoints(kPatioSquare, {0, 0, 0, 0});
    patio.Rebuild();
    patio.AddToMaterialList();
    float top = 0, border = 0;
    for (const PatioRow& r : PatioRows()) {
        EXPECT_EQ(r.category, 6064);
        EXPECT_EQ(r.kind, 9);
        (r.item == 6091 ? top : border) += r.quantity;
        // Only the surface row is tied to a texture; rows with any other item number are summed as
        // border.
        if (r.item == 6091) {
            EXPECT_EQ(r.texture, Patio::kSurfaceTexture);
        }
    }
    // The coping band covers the edges; the top the rest of the 240 x 240 outline.
    EXPECT_NEAR(top + border, 240.0f * 240.0f, 240.0f * 240.0f * 0.02f);
    // The default coping is 12 long and runs along all four sides, so the top keeps 240 - 2 x 12 =
    // 216 each way, or 46656. The band has the remaining 10944 of 57600. Both checks allow 2
    // percent.
    EXPECT_NEAR(top, 216.0f * 216.0f, 216.0f * 216.0f * 0.02f);

    SurfaceTriangleList* surface = patio.GetAccentSurface();
    ASSERT_NE(surface, nullptr);
    ASSERT_FALSE(surface->Empty());
    for (const SurfaceTriangle* t : *surface)
        EXPECT_NEAR(t->vertices[0].position.y, patio.top, 1e-4);
    // The cached triangles go even when no particular accent is named.
    patio.RemoveAccent(nullptr);
    EXPECT_TRUE(patio.accentSurface.Empty());
}

TEST_F(PatioFixture, OutlineWithoutPointsBuildsNothing)
{
    Patio patio;
    patio.Rebuild();
    EXPECT_TRUE(PatioMeshes(patio).empty());
    // The top level is still worked out with no outline: ground 0 + Height 2.
    EXPECT_FLOAT_EQ(patio.top, 2.0f);
    // An outline far beyond any lot, as a damaged design can hold, builds nothing either.
    for (float far : {2e6f, -3e38f}) {
        // -3e38 is still a finite float, so testing for finite coordinates alone would let it
        // through, yet multiplying it by the depth of 240 overflows. The outline is accepted by
        // InitFromPoints and it is Rebuild that leaves no meshes.
        Patio away;
        away.InitFromPoints({{0, 0, 0}, {far, 0, 0}, {far, 0, 240}, {0, 0, 240}}, {0, 0, 0, 0});
        away.Rebuild();
        EXPECT_TRUE(PatioMeshes(away).empty()) << far;
    }
}

namespace {

// Collects the lists BuildCoping fills and owns their meshes, deleting them when a case ends. Use
// it in place, as the tests do: a copy would hold the same pointers and delete them a second time.
struct PatioCopingResult
{
    std::vector<ModelMesh*> surface, wall, coping, band;
    std::vector<std::vector<Vec3>> edges, inner;
    ~PatioCopingResult()
    {
        for (auto* list : {&surface, &wall, &coping, &band})
            for (ModelMesh* m : *list)
                DeleteModelMesh(m);
    }
};

// The y range of the wall quads that lie along the south edge (z = 0) and face outward.
void PatioWallRange(const std::vector<ModelMesh*>& meshes, std::vector<std::pair<float, float>>& ranges)
{
    // Triangles are chosen by position alone, with all three corners within 0.001 of z = 0. Each
    // one adds its own range, so an upright quad gives the same pair twice, and callers look for a
    // matching range instead of counting them.
    for (const ModelMesh* mesh : meshes) {
        const MeshData& d = *mesh->data;
        for (size_t t = 0; t + 2 < d.indices.size(); t += 3) {
            float lo = 1e9f, hi = -1e9f;
            bool south = true;
            for (int k = 0; k < 3; ++k) {
                const Vec3& p = d.vertices[d.indices[t + k]].position;
                south &= std::fabs(p.z) < 1e-3f;
                lo = std::min(lo, p.y);
                hi = std::max(hi, p.y);
            }
            if (south)
                ranges.push_back({lo, hi});
        }
    }
}

} // namespace

TEST(BuildCoping, LipsWallsAndCopingByTypeAndFlags)
{
    const std::vector<Vec3> square{{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};
    // The surface lies at 0 and the wall is 12 high. Type 0 starts it at the surface, from 0 to
    // -12. Type 1 starts it below a coping 2 high, from -2 to -14; the 2 in between is closed by a
    // lip on an edge flagged 0, and by the coping itself on an edge flagged 1.
    struct Case
    {
        int type;
        uint8_t flag;
        bool lip;
        float wallTop, wallBottom;
        bool coping;
    } cases[] = {{0, 0, false, 0, -12, false}, {1, 0, true, -2, -14, false}, {1, 1, false, -2, -14, true}};
    for (const Case& c : cases) {
        PatioCopingResult r;
        CopingMaterials materials;
        const bool seamless = c.type == 0 || c.type == 3;
        BuildCoping(materials, r.surface, r.wall, r.coping, 12, 0, {square}, {std::vector<uint8_t>(4, c.flag)}, c.type,
                    seamless ? 2.0f : 12.0f, 2, 0, {}, r.edges, r.inner, {std::vector<uint8_t>(4, 1)}, seamless, 0,
                    r.band, false, false, false, false);
        std::vector<std::pair<float, float>> ranges;
        PatioWallRange(r.wall, ranges);
        bool lip = false, wall = false;
        for (auto [lo, hi] : ranges) {
            // One matching range is enough for either flag, as the lip and the wall can both lie
            // on the south edge. The check on lo also makes sure that nothing there reaches below
            // the wall.
            lip |= std::fabs(hi - 0) < 1e-4f && std::fabs(lo + 2) < 1e-4f;
            wall |= std::fabs(hi - c.wallTop) < 1e-4f && std::fabs(lo - c.wallBottom) < 1e-4f;
            EXPECT_GE(lo, c.wallBottom - 1e-4f);
        }
        // The flag is cast to int because a uint8_t would be printed as a character.
        EXPECT_EQ(lip, c.lip) << c.type << int(c.flag);
        EXPECT_TRUE(wall) << c.type << int(c.flag);
        EXPECT_EQ(!r.coping.empty(), c.coping) << c.type << int(c.flag);
        ASSERT_EQ(r.edges.size(), 1u);
        ASSERT_EQ(r.inner.size(), 1u);
        ASSERT_FALSE(r.surface.empty());
        EXPECT_TRUE(r.band.empty());
    }
}

TEST(BuildCoping, TypesBeyondTheProfilesBuildNoCoping)
{
    const std::vector<Vec3> square{{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};
    PatioCopingResult r;
    // All the edges are flagged for coping, so it is the type 7 alone that leaves the coping out;
    // the surface is still built.
    BuildCoping(CopingMaterials(), r.surface, r.wall, r.coping, 12, 0, {square}, {std::vector<uint8_t>(4, 1)}, 7, 12,
                2, 0, {}, r.edges, r.inner, {std::vector<uint8_t>(4, 1)}, false, 0, r.band, false, false, false,
                true);
    EXPECT_TRUE(r.coping.empty());
    EXPECT_FALSE(r.surface.empty());
}

TEST(PatioDecking, OutlineLessThePoolsAndTheSurfaceArea)
{
    // Both turning the way decks and pools keep their outlines (plan normal up).
    const std::vector<std::vector<Vec3>> deck{{{0, 5, 0}, {0, 5, 100}, {100, 5, 100}, {100, 5, 0}}};
    const std::vector<std::vector<Vec3>> hole{{{30, 0, 30}, {30, 0, 70}, {70, 0, 70}, {70, 0, 30}}};
    std::vector<std::vector<Vec3>> left;
    // The hole lies at y = 0 and the deck at 5, so the difference is taken in plan. As the hole is
    // wholly inside, both rings come back: 40 x 40 = 1600 and 100 x 100 = 10000.
    OutlineDifference(deck, hole, left);
    ASSERT_EQ(left.size(), 2u);
    // The deck's ring and the pool's, as a hole.
    std::vector<float> areas{std::fabs(PolygonAreaXZ(left[0])), std::fabs(PolygonAreaXZ(left[1]))};
    // Sorted so that the test does not depend on which ring comes first; the areas were made
    // positive because their sign follows the way a ring turns.
    std::sort(areas.begin(), areas.end());
    EXPECT_NEAR(areas[0], 1600.0f, 1.0f);
    EXPECT_NEAR(areas[1], 10000.0f, 1.0f);

    auto* pool = new Pool(App::AllocHandle());
    App::AdoptControl(pool);
    pool->Outline().poly.points = hole[0];
    auto* gone = new Pool(App::AllocHandle());
    App::AdoptControl(gone);
    gone->Outline().poly.points = {{0, 0, 0}, {0, 0, 50}, {50, 0, 50}, {50, 0, 0}};
    // The handle is taken while the pool still exists. After DestroyControl the pointer must not
    // be used, but the handle can still be passed on to stand for a pool that has gone.
    const ObjectHandle goneHandle = gone->Handle();
    App::DestroyControl(gone);

    float perimeter = 0, surface = 0;
    std::vector<ModelMesh*> highlight;
    BuildDeckingSurface(10, deck, {}, {pool->Handle(), goneHandle}, perimeter, surface, nullptr, &highlight);
    // The pool's ring is taken out of the outline, not out of the area; a pool no longer there is
    // skipped.
    EXPECT_NEAR(perimeter, 400.0f + 160.0f, 0.5f);
    // The perimeter is 4 x 100 for the deck plus 4 x 40 for the pool. The area stays at the deck's
    // full 10000, not 8400.
    EXPECT_NEAR(surface, 10000.0f, 1.0f);
    ASSERT_EQ(highlight.size(), 1u);
    // The highlight is drawn 0.2 above the deck's level of 5.
    for (const MeshVertex& v : highlight[0]->data->vertices)
        EXPECT_NEAR(v.position.y, 5.2f, 1e-4f);
    EXPECT_EQ(highlight[0]->material.type, 10u);

    // Called again, the old highlight goes.
    BuildDeckingSurface(10, deck, {}, {}, perimeter, surface, nullptr, &highlight);
    // Still one mesh, so the list is replaced and not added to, and the perimeter starts afresh at
    // 400. The mesh left in the list is the caller's to delete.
    EXPECT_EQ(highlight.size(), 1u);
    EXPECT_NEAR(perimeter, 400.0f, 0.5f);
    for (ModelMesh* m : highlight)
        DeleteModelMesh(m);
    App::DestroyControl(pool);
}

TEST(Patio, MadeFromAnotherOutlineCopesEveryEdgeUnlessItWasAPatios)
{
    Shape source;
    source.SetFromPoints(kIdentityMatrix, kPatioSquare, {0, 0, 0, 0}, false);
    // Marks point 1 with values that differ from a patio's default of 1, so that keeping them and
    // resetting them can be told apart.
    source.curves[0]->points[1].data[0] = 0;
    source.curves[0]->points[1].data[1] = 3;
    Patio::InitDefaultProps();
    struct Case
    {
        int sourceClass;
        float edge1, corner1;
    } cases[] = {{ClassIds::AccentShape, 1, 1}, {Patio::kClassId, 0, 3}};
    for (const Case& c : cases) {
        Patio patio;
        // The source is a plain Shape, so its class is passed beside it. Only a patio's point data
        // means coping: from a patio the 0 and 3 are kept, from another class both become 1.
        patio.InitFromShape(source, c.sourceClass, &Patio::DefaultProps());
        const Shape& shape = *patio.GetShape();
        ASSERT_EQ(shape.curves.size(), 1u);
        EXPECT_TRUE(shape.curves[0]->closed) << "a patio's outline is always closed";
        EXPECT_TRUE(shape.autoOrient);
        const std::vector<CurvePoint>& points = shape.curves[0]->points;
        EXPECT_EQ(points[1].data[0], c.edge1) << c.sourceClass;
        EXPECT_EQ(points[1].data[1], c.corner1) << c.sourceClass;
        // Point 0 was never written in the source, and a plain Shape leaves its value at 0. A
        // patio source passes that 0 on, so the edge stays without coping.
        EXPECT_EQ(points[0].data[0], c.sourceClass == Patio::kClassId ? 0.0f : 1.0f);
        // The class defaults give the values.
        EXPECT_EQ(patio.Height, 2.0f);
        EXPECT_EQ(patio.CopingType, 1u);
        EXPECT_EQ(patio.CopingLength, 12.0f);
    }
}
