// "Calculate" on pools in a design: the water's area, perimeter and volume, flat and sloped
// floors, the Information rows and the rows the project material list gets.
#include "app/App.h"
#include "document/Scene.h"
#include "document/tests/DesignFixture.h"
#include "objects/ClassIds.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/WideLine.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/MeshData.h"
#include "render/tests/FakeRenderHost.h"
#include "water/features/Water.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "document/PersistStream.h"
#include "shape/Curve.h"
#include "water/pools/Pool.h"
#include "water/pools/PoolCalcResults.h"
#include "ui/UiTheme.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <vector>

namespace {

// Stands in for the program's design host while a ScopedHost holds it. OpenDesign answers with the
// fixture's scene, and the base gathers in `rows` what AddToMaterialList and AddMaterialListRows
// report, which the list tests read back.
struct PoolCalcHost : MaterialRowsDesignHost
{
    explicit PoolCalcHost(Scene* open) : open(open) {}
    Scene* OpenDesign() override { return open; }
    Scene* open;
};

class PoolCalc : public DesignFixture
{
protected:
    // x1 and z1 are the pool's size, not its far corner, because the origin is added to them
    // first: AddPool(240, 480, 36, 36, 400) spans x 400 to 640 and z 0 to 480. Nothing is built
    // here, so a test can still change the height or the edges before it calls Settle.
    Pool* AddPool(float x1, float z1, float depthStart, float depthEnd, float x0 = 0, float z0 = 0)
    {
        x1 += x0;
        z1 += z0;
        auto* pool = static_cast<Pool*>(App::CreateControl(Pool::kClassId));
        Shape drawn;
        drawn.SetFromPoints(kIdentityMatrix, {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}}, {0, 0, 0, 0}, true);
        pool->AssignShape(drawn, 0, nullptr);
        // The depth line across the pool from x 0 to its far side.
        pool->DepthProfile().SetFromPoints(kIdentityMatrix, {{x0, 0, (z0 + z1) / 2}, {x1, 0, (z0 + z1) / 2}},
                                           {CurvePoint::Line, CurvePoint::Line}, false);
        // The first value of each depth point is the depth there. Equal ends give a flat floor; 36
        // and 96 give one that slopes evenly along x. The curve exists only once SetFromPoints
        // above has run.
        std::vector<CurvePoint>& points = pool->DepthProfile().curves[0]->points;
        points[0].data[0] = depthStart;
        points[1].data[0] = depthEnd;
        scene->AddObject(pool);
        return pool;
    }
    // Fetches the properties anew on each call, so it shows the pool's present state. A row that
    // is missing reads as "?" rather than as empty, so the checks for emptied rows fail if the row
    // itself has gone.
    static std::wstring Row(const Pool& pool, int id)
    {
        PropList props;
        pool.GetProps(props);
        const Prop* row = props.Find(id);
        return row ? row->value : L"?";
    }
};

} // namespace

TEST_F(PoolCalc, AFlatFloorFillsFromTheTopWhateverTheWaterLevel)
{
    PoolCalcHost design(scene);
    ScopedHost<DesignHost> guard(design);
    // Filled to the very top: 100 x 100 x 60 = 600000. The sloped tests instead take 5 off the
    // depth for the water level.
    Pool* square = AddPool(100, 100, 60, 60);
    // Starts at x 400, well clear of the square that ends at x 100, so neither pool cuts into the
    // other's area or perimeter. Its volume is 240 x 480 x 36 = 4147200 and its perimeter 2 x (240
    // + 480) = 1440.
    Pool* rectangle = AddPool(240, 480, 36, 36, 400);
    Settle();
    square->Calculate();
    ASSERT_NE(square->calcResults, nullptr);
    EXPECT_NEAR(square->calcResults->waterArea, 10000.0f, 1.0f);
    EXPECT_NEAR(square->calcResults->waterVolume, 600000.0f, 60.0f);
    EXPECT_NEAR(square->calcResults->waterPerimeter, 400.0f, 0.5f);
    rectangle->Calculate();
    EXPECT_NEAR(rectangle->calcResults->waterArea, 115200.0f, 5.0f);
    EXPECT_NEAR(rectangle->calcResults->waterVolume, 4147200.0f, 200.0f);
    EXPECT_NEAR(rectangle->calcResults->waterPerimeter, 1440.0f, 0.5f);
    EXPECT_EQ(rectangle->calcResults->volumeRays, 0) << "a flat floor casts no rays";
    // The floor alone is 240 x 480 = 115200, so anything above that must come from the walls.
    EXPECT_GT(rectangle->calcResults->finishArea, 115200.0f) << "floor and walls";
    EXPECT_GT(rectangle->calcResults->copingArea, 0.0f);
    EXPECT_GT(rectangle->calcResults->tileArea, 0.0f);

    // The highlight of the water: a light blue, three-quarter opaque colour of the water kind
    // through the transparent interface pass; the outline a solid yellow line of width 0.
    ASSERT_FALSE(rectangle->calcResults->overlayMeshes.empty());
    for (const ModelMesh* mesh : rectangle->calcResults->overlayMeshes) {
        const float* c = mesh->material.GetColor();
        EXPECT_FLOAT_EQ(c[0], 0.65882355f);
        EXPECT_FLOAT_EQ(c[1], 0.854902f);
        EXPECT_FLOAT_EQ(c[2], 1.0f);
        EXPECT_FLOAT_EQ(c[3], 0.75294125f);
        EXPECT_EQ(mesh->material.type, 5u);
        EXPECT_EQ(mesh->material.GetShader(), 115);
    }
    ASSERT_NE(rectangle->calcResults->perimeterLine, nullptr);
    const LineStyle& outline = rectangle->calcResults->perimeterLine->style;
    EXPECT_EQ(outline.type, 1);
    EXPECT_EQ(outline.width, 0.0f);
    EXPECT_EQ(outline.color, 0xFF3CFFFFu);
    EXPECT_STREQ(WideLine::PatternTexture(outline.type), "data\\ui\\linetype_solid.dds");

    // The Information rows show the results, and are empty again once they are gone.
    for (int id = 121; id <= 126; ++id)
        EXPECT_FALSE(Row(*rectangle, id).empty()) << id;
    // Row 123 carries a second figure in brackets after the first, hence the opening bracket
    // inside the text and the closing one at its end.
    EXPECT_NE(Row(*rectangle, 123).find(L" ("), std::wstring::npos);
    EXPECT_EQ(Row(*rectangle, 123).back(), L')');
    // The area and perimeter rows carry the colours of their overlays, darker in the dark theme.
    const auto colours = [&](int id) {
        PropList props;
        rectangle->GetProps(props);
        const Prop* row = props.Find(id);
        return row ? row->extra1 : L"?";
    };
    // A decimal colour with red in the lowest byte: 16767656 is 0xFFDAA8, that is red 168, green
    // 218, blue 255. These are the overlay's 0.6588, 0.8549 and 1.0 times 255.
    EXPECT_EQ(colours(121), L"16767656");
    EXPECT_EQ(colours(122), L"10813439");
    {
        // The theme is global and `dark` lives only in this block, so the earlier theme is put
        // back before the block ends. Otherwise later code would hold a pointer to a dead object.
        UiTheme* before = GetUiTheme();
        UiTheme dark;
        dark.themeIndex = 2;
        SetUiTheme(&dark);
        EXPECT_EQ(colours(121), L"9267255");
        EXPECT_EQ(colours(122), L"3702406");
        SetUiTheme(before);
    }
    // Marking alone is not the rebuild; Settle carries it out, and only then are the results and
    // the row texts checked.
    rectangle->MarkChanged(1);
    Settle();
    EXPECT_EQ(rectangle->calcResults, nullptr) << "a rebuild discards them";
    for (int id = 121; id <= 126; ++id)
        EXPECT_TRUE(Row(*rectangle, id).empty()) << id;
}

TEST_F(PoolCalc, ThePerimeterLeavesOutThePoolsBuiltBefore)
{
    PoolCalcHost design(scene);
    ScopedHost<DesignHost> guard(design);
    // A raised spa inside a pool comes first in pool order: the pool's water runs round it, so
    // its outline is the pool's 4 x 480 and the spa's 4 x 120.
    Pool* pool = AddPool(480, 480, 48, 48);
    // Covers 180 to 300 both ways, so it lies wholly within the pool's 0 to 480 and its whole
    // outline counts: 1920 + 480 = 2400.
    Pool* spa = AddPool(120, 120, 36, 36, 180, 180);
    // The extra 12 of height gives the spa the higher top, which puts it ahead of the pool in
    // building order. It is set before Settle so that the overlaps are worked out from it.
    spa->Height = 12;
    spa->MarkChanged(1);
    Settle();
    ASSERT_FALSE(pool->overlaps.empty());
    ASSERT_TRUE(pool->overlaps.front().before) << "the higher top is built first";
    pool->Calculate();
    EXPECT_NEAR(pool->calcResults->waterPerimeter, 2400.0f, 0.5f);
    spa->Calculate();
    EXPECT_NEAR(spa->calcResults->waterPerimeter, 480.0f, 0.5f) << "nothing is built before the spa";
}

TEST_F(PoolCalc, ASlopedFloorIsSampledInchByInch)
{
    PoolCalcHost design(scene);
    ScopedHost<DesignHost> guard(design);
    Pool* pool = AddPool(240, 480, 36, 96);
    Settle();
    pool->Calculate();
    const PoolCalcResults& r = *pool->calcResults;
    // The bounds grow by 2 on every side, so 240 x 480 becomes 244 x 484, or 118096 rays.
    EXPECT_EQ(r.volumeRays, 244LL * 484LL) << "1-inch steps over the bounds widened by 2";
    // From the water level (5 under the top) down to a floor that runs from 36 to 96 deep.
    const double expected = 240.0 * 480.0 * ((36.0 + 96.0) / 2.0 - 5.0);
    EXPECT_NEAR(r.waterVolume, expected, expected * 0.01);
}

// At exactly 1000 x 1000 the step is still 1. Beyond a million samples it is the square root of
// area over a million: for 20004 x 20004 that is 20004 / 1000 = 20.004.
TEST(PoolCalcStep, OneInchUpToAMillionSamplesThenTheSquareRoot)
{
    EXPECT_FLOAT_EQ(PoolCalcResults::VolumeStep(244, 484), 1.0f);
    EXPECT_FLOAT_EQ(PoolCalcResults::VolumeStep(1000, 1000), 1.0f);
    EXPECT_NEAR(PoolCalcResults::VolumeStep(20004, 20004), 20.004f, 1e-3f);
}

TEST_F(PoolCalc, AHugeSlopedPoolIsMeasuredInBoundedTime)
{
    PoolCalcHost design(scene);
    ScopedHost<DesignHost> guard(design);
    Pool* pool = AddPool(20000, 20000, 36, 96);
    Settle();
    const auto start = std::chrono::steady_clock::now();
    pool->Calculate();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 2.0);
    // At 1-inch steps this pool would need some 400 million rays. With the wider step there are
    // about 1000 a side, and rounding may add one more row and column: 1001 x 1001 = 1002001, just
    // within the limit of 1002002.
    EXPECT_LE(pool->calcResults->volumeRays, 1000000LL + 2 * 1001LL);
    const double expected = 20000.0 * 20000.0 * ((36.0 + 96.0) / 2.0 - 5.0);
    EXPECT_NEAR(pool->calcResults->waterVolume, expected, expected * 0.01);
}

TEST_F(PoolCalc, TheMaterialListGetsOneRowPerSurfaceUnderPool)
{
    PoolCalcHost design(scene);
    ScopedHost<DesignHost> guard(design);
    Pool* pool = AddPool(240, 480, 36, 36);
    Settle();
    pool->AddToMaterialList();
    EXPECT_EQ(pool->calcResults, nullptr) << "the list's own results are let go";
    std::map<int, float> byItem;
    for (const MaterialRowsDesignHost::Row& row : design.rows) {
        EXPECT_EQ(row.category, 6525);
        EXPECT_EQ(row.kind, 9);
        EXPECT_GT(row.quantity, 0.0f);
        // Summed by item, since several rows may share one item number, as walls and floor do
        // under 8442.
        byItem[row.item] += row.quantity;
    }
    EXPECT_GT(byItem[8443], 0.0f) << "Pool Coping";
    EXPECT_GT(byItem[8444], 0.0f) << "Pool Tile";
    EXPECT_GT(byItem[8442], 115200.0f) << "Pool Finish: floor and walls";
    // Uses count because indexing the map would itself insert the item with a quantity of 0.
    EXPECT_EQ(byItem.count(9186), 0u) << "no accents";
}

TEST_F(PoolCalc, AnAccentOnTheFloorIsListedAsPoolAccentUntilThePoolRebuilds)
{
    PoolCalcHost design(scene);
    ScopedHost<DesignHost> guard(design);
    Pool* pool = AddPool(240, 480, 36, 36);
    Settle();
    // Accents find the floor to lie on: its triangles, 36 down.
    SurfaceTriangleList* floor = pool->GetAccentSurface();
    ASSERT_NE(floor, nullptr);
    ASSERT_FALSE(floor->Empty());
    for (const SurfaceTriangle* t : *floor)
        for (const MeshVertex& v : t->vertices)
            EXPECT_NEAR(v.position.y, -36.0f, 1e-3f);

    auto* accent = static_cast<Object*>(App::CreateControl(ClassIds::AccentShape));
    ASSERT_NE(accent, nullptr);
    accent->AdvFlags |= Object::AdvMaterialList;
    scene->AddObject(accent);
    // The accent's share of the floor: a 100 x 100 square of surface kind 33.
    Mesh square;
    MeshVertex a{}, b{}, c{}, d{};
    // The corners run so that the quad's face points up, in line with the normals set below: the
    // cross product of b - a and c - a is (0, 10000, 0). Height -36 lays it on the floor found
    // above.
    a.position = {20, -36, 20};
    b.position = {20, -36, 120};
    c.position = {120, -36, 120};
    d.position = {120, -36, 20};
    a.normal = b.normal = c.normal = d.normal = {0, 1, 0};
    square.AddQuad(a, b, c, d);
    std::vector<ModelMesh*> meshes;
    // Kind 33 is what sends this mesh's area to item 9186 in the list; 100 x 100 gives the 10000
    // expected there.
    square.Finish(meshes, Material(ObjectMaterial(L"data\\region\\paver222.jpg"), 33, -1));
    ASSERT_EQ(meshes.size(), 1u);
    // The link names its accent by handle, and FindAccentLinks below finds it again from the
    // accent object.
    auto* link = new AccentLink{accent->Handle()};
    link->meshes.Add(meshes[0]);
    ASSERT_TRUE(pool->AddAccentLink(link));
    EXPECT_TRUE(pool->HasAccents());
    std::vector<AccentLink*> found;
    pool->FindAccentLinks(accent, found);
    EXPECT_EQ(found.size(), 1u);

    pool->AddToMaterialList();
    std::map<int, float> byItem;
    for (const MaterialRowsDesignHost::Row& row : design.rows)
        byItem[row.item] += row.quantity;
    EXPECT_NEAR(byItem[9186], 10000.0f, 1.0f) << "Pool Accent";

    // A rebuilt pool lets its accents go; they place themselves anew.
    pool->MarkChanged(1);
    Settle();
    EXPECT_FALSE(pool->HasAccents());
}

// Feeds areas straight into the query table, with no pool behind the results, so that only the
// turning of areas into rows is tested.
TEST(PoolCalcRows, FinishLessAccentsNeverBelowZeroAndOneRowPerKind)
{
    MaterialRowsDesignHost design;
    ScopedHost<DesignHost> guard(design);
    PoolCalcResults r(nullptr);
    // Adds to entries the table already has; a kind without an entry would be dropped silently.
    auto add = [&](uint32_t kind, double area, const wchar_t* name) {
        for (MaterialAreaTable::Entry& e : r.queries.entries)
            if (e.materialId == kind)
                e.rows.push_back({area, name});
    };
    add(4, 500, L"wall_a");
    add(4, 300, L"wall_b");
    add(33, 200, L"accent");
    add(42, 50, L"accent2");
    add(1, 40, L"coping");
    add(2, 10, L"nosing");
    add(3, 20, L"tile");
    add(6, 1000, L"floor");
    add(7, 0, L"seat");
    r.AddMaterialListRows();
    // In query order: kinds 6, 4, 3, 7, 8, 1, 2, 33, 42.
    const struct
    {
        int item;
        // The walls pool to 500 + 300 = 800 and lose both accents, 200 + 50, which leaves 550. The
        // floor's 1000 is not reduced. Kind 7 has an area of 0 and kind 8 has no rows, so neither
        // is listed.
        float area;
    } expected[] = {{8442, 1000}, {8442, 550}, {8444, 20}, {8443, 40}, {8444, 10}, {9186, 200}, {9186, 50}};
    ASSERT_EQ(design.rows.size(), std::size(expected));
    for (size_t i = 0; i < design.rows.size(); ++i) {
        EXPECT_EQ(design.rows[i].item, expected[i].item) << i;
        EXPECT_FLOAT_EQ(design.rows[i].quantity, expected[i].area) << i;
        EXPECT_EQ(design.rows[i].category, 6525);
    }
    design.rows.clear();
    PoolCalcResults most(nullptr);
    // Finish 100 less accents 400 would be -300; it is held at 0, and only the accent row remains.
    for (MaterialAreaTable::Entry& e : most.queries.entries)
        if (e.materialId == 4 || e.materialId == 33)
            e.rows.push_back({e.materialId == 4 ? 100.0 : 400.0, L"x"});
    most.AddMaterialListRows();
    ASSERT_EQ(design.rows.size(), 1u) << "finish pooled to 0 adds no row";
    EXPECT_EQ(design.rows[0].item, 9186);
}

namespace {

// Per material kind: triangles and the sum of their vertices' positions.
std::map<uint32_t, std::pair<size_t, double>> PoolCalcMeshSummary(const Pool& pool)
{
    std::map<uint32_t, std::pair<size_t, double>> out;
    std::vector<ModelMesh*> meshes;
    if (Model* model = pool.GetModel(); model && model->Root())
        model->Root()->CollectMeshes(meshes, true, 0);
    for (const ModelMesh* m : meshes) {
        if (!m || !m->data)
            continue;
        auto& entry = out[m->material.type];
        entry.first += m->data->indices.size() / 3;
        for (uint32_t i : m->data->indices) {
            const Vec3& p = m->data->vertices[i].position;
            entry.second += double(p.x) + double(p.y) + double(p.z);
        }
    }
    return out;
}

} // namespace

TEST_F(PoolCalc, EdgeKindsSavedComeBackOnTheirEdgesAndBuildTheSameShell)
{
    PoolCalcHost design(scene);
    ScopedHost<DesignHost> guard(design);
    auto* pool = static_cast<Pool*>(App::CreateControl(Pool::kClassId));
    std::vector<Vec3> seven;
    for (int i = 0; i < 7; ++i) {
        const float a = float(i) * 2.0f * 3.14159265f / 7.0f;
        seven.push_back({600 + 240 * std::cos(a), 0, 600 + 240 * std::sin(a)});
    }
    Shape drawn;
    drawn.SetFromPoints(kIdentityMatrix, seven, std::vector<int>(7, 0), true);
    pool->AssignShape(drawn, 0, nullptr);
    pool->NegEdgeWater = 0;
    std::vector<CurvePoint>& points = pool->Outline().curves[0]->points;
    ASSERT_EQ(points.size(), 7u);
    // Each of the seven edges gets its own kind, 0 to 6, so kinds that came back shifted by one
    // edge or in reverse would be noticed.
    for (int i = 0; i < 7; ++i)
        points[size_t(i)].data[1] = float(i);
    // A copy, because `points` refers into the pool that is removed before the comparison.
    const std::vector<CurvePoint> saved = points;
    scene->AddObject(pool);
    Settle();
    const auto before = PoolCalcMeshSummary(*pool);
    // Makes sure these kinds were really built, so that the later comparison cannot pass on two
    // empty shells.
    for (uint32_t kind : {1u, 4u, 26u, 48u})
        EXPECT_GT(before.count(kind) ? before.at(kind).first : 0u, 0u) << kind;
    PersistStream out;
    pool->Save(out);
    // The first pool leaves before the loaded one arrives; together they would cover the same
    // ground and overlap.
    scene->RemoveObject(pool);
    Settle();

    auto* back = static_cast<Pool*>(App::CreateControl(Pool::kClassId));
    PersistStream in(out.Text());
    back->Load(in);
    scene->AddObject(back);
    Settle();
    const std::vector<CurvePoint>& loaded = back->Outline().curves[0]->points;
    ASSERT_EQ(loaded.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(loaded[size_t(i)].data[1], float(i)) << i;
        EXPECT_NEAR(Length(loaded[size_t(i)].position - saved[size_t(i)].position), 0.0f, 1e-3f) << i;
    }
    const auto after = PoolCalcMeshSummary(*back);
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [kind, summary] : before) {
        ASSERT_TRUE(after.count(kind)) << kind;
        EXPECT_EQ(after.at(kind).first, summary.first) << kind;
        // The tolerance grows with the sum, about one percent plus 0.01, so large totals are not
        // failed by float rounding.
        EXPECT_NEAR(after.at(kind).second, summary.second, 1e-2 * (1.0 + std::fabs(summary.second))) << kind;
    }
}

namespace {

// The design's pick as the program's render host answers it.
struct PoolCalcPickHost : FakeRenderHost
{
    Scene* scene = nullptr;
    bool PickRay(PickQuery& query) override
    {
        scene->PickRay(query);
        return true;
    }
};

} // namespace

TEST_F(PoolCalc, ARaisedVanishingEdgeSpillsIntoTheLowerPoolBesideIt)
{
    PoolCalcHost design(scene);
    ScopedHost<DesignHost> guard(design);
    // In place before Settle, so that picks made while the water is built reach this scene.
    PoolCalcPickHost picks;
    picks.scene = scene;
    ScopedHost<RenderHost> pickGuard(picks);
    // A spa 60 above the lot whose far side at z 240 spills onto the pool that runs from z 260.
    Pool* spa = AddPool(240, 240, 36, 36, 600);
    spa->Height = 60;
    spa->NegEdgeWater = 3;
    Pool* lower = AddPool(480, 480, 36, 36, 480);
    // Gives all edges of both pools the same plain kind first, so that the one changed below is
    // the only vanishing edge.
    for (Pool* p : {spa, lower})
        for (CurvePoint& point : p->Outline().curves[0]->points)
            point.data[1] = 1;
    std::vector<CurvePoint>& points = lower->Outline().curves[0]->points;
    // Shifts the outline from z 0 to 480 to z 260 to 740, leaving a gap of 20 beyond the spa's far
    // side. Across x the pool runs 480 to 960 and so spans the spa's 600 to 840.
    for (CurvePoint& point : points)
        point.position.z += 260;
    lower->MarkChanged(1);
    // The spa's edge along z 240 (from x 840 back to 600): a sloped vanishing edge.
    for (CurvePoint& point : spa->Outline().curves[0]->points)
        if (point.position.z > 239 && point.position.x > 839)
            point.data[1] = 3;
    Settle();
    int sheets = 0;
    for (const auto& element : spa->water.elements)
        sheets += element && element->SurfaceType() == 2 ? 1 : 0;
    ASSERT_EQ(sheets, 1) << "one sheet over the one vanishing edge";
    ASSERT_FALSE(spa->linkedWater.empty()) << "its splashes ripple the lower pool";
    EXPECT_EQ(spa->linkedWater.front(), lower->water.FirstRippleSurface());
    // Takes the last water element to be the sheet; its box then has to reach down to the lower
    // water, give or take 1, and outward past z 240.
    const Box3 box = spa->water.elements.back()->bounds;
    EXPECT_LT(box.minY, spa->topElevation - 40.0f) << "it falls toward the lower water";
    EXPECT_GT(box.minY, lower->waterElevation - 1.0f) << "and ends on it";
    EXPECT_GT(box.maxZ, 240.0f) << "outward, away from the spa";
}
