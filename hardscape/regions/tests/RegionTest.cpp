/*
 * Checks a region first on its own (defaults, properties, saving and loading, materials) and then
 * on a terrain, where it shapes the ground, builds its surface, tiles and border, answers picks
 * and reports material quantities. The terrain tests go through Run(), which rebuilds the region,
 * lets the terrain take it in and clears its change mask, so that a later run reacts to new
 * changes. Textures and material rows live in function statics that outlast a test: the fixture's
 * SetUp() empties the rows, but the textures stay, so a test that alters one must put it back.
 */
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/Rect2.h"
#include "core/WaitCursor.h"
#include "document/PersistStream.h"
#include "hardscape/regions/AddRegionTool.h"
#include "hardscape/regions/Region.h"
#include "objects/tests/FakeDesignHost.h"
#include "objects/ObjectMaterial.h"
#include "objects/properties/PropList.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"
#include "shape/Curve.h"
#include "terrain/tests/TerrainFixture.h"

#include "shape/tests/PlanView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Area 57,600. Moved by 1200 both ways, as most terrain tests use it, it spans 1200 to 1440 with
// its middle at 1320.
const std::vector<Vec3> kSquare{{0, 0, 0}, {240, 0, 0}, {240, 0, 240}, {0, 0, 240}};

// Works on its own copy, so the shared constant stays as it is. Heights are not touched.
std::vector<Vec3> Moved(std::vector<Vec3> points, float dx, float dz)
{
    for (Vec3& p : points) {
        p.x += dx;
        p.z += dz;
    }
    return points;
}

// The keys of a saved section, in order.
std::vector<std::wstring> Keys(const std::wstring& text)
{
    std::vector<std::wstring> keys;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        // The last line may lack a line break; it then runs to the end of the text, and the step
        // past it ends the loop.
        if (end == std::wstring::npos)
            end = text.size();
        std::wstring line = text.substr(start, end - start);
        // A line that starts with # loses everything up to its second #, so "#a#Name=1" gives the
        // key "Name". Lines without an equals sign give no key.
        if (!line.empty() && line[0] == L'#') {
            const size_t second = line.find(L'#', 1);
            if (second != std::wstring::npos)
                line = line.substr(second + 1);
        }
        const size_t eq = line.find(L'=');
        if (eq != std::wstring::npos)
            keys.push_back(line.substr(0, eq));
        start = end + 1;
    }
    return keys;
}

}  // namespace

TEST(Region, ConstructorAndClassDefaults)
{
    Region region;
    // The constructor turns the border on while the class defaults turn it off (row 44 is "0"). A
    // region started with the defaults table therefore has none, and one started with a null table
    // keeps the constructor's border.
    EXPECT_TRUE(region.AddBorder);
    EXPECT_EQ(region.BorderWidth, 10.0f);
    EXPECT_EQ(region.GetUpdatePriority(), 0x047FFFFFu);
    EXPECT_EQ(region.GetRenderPriority(), 0x027FFFFFu);
    EXPECT_EQ(region.EdgeStyle, 1);
    EXPECT_EQ(region.GrassHeight, 2);
    EXPECT_EQ(region.surfaceMaterial.material3D.texture, Region::kDefaultSurface);
    EXPECT_TRUE(region.GetShape()->edgeData);
    EXPECT_TRUE(region.GetShape()->mergeHoles);

    // The table is built before DefaultProps() is read.
    Region::BuildPropertyTable();
    const PropList& table = Region::DefaultProps();
    EXPECT_EQ(table[0].value, L"Add Region");
    EXPECT_EQ(table.ValueOf(44), L"0");
    EXPECT_EQ(table.ValueOf(38), L"1");
    EXPECT_EQ(table.ValueOf(Region::kSurfaceBase + 2), Region::kDefaultSurface);
    EXPECT_EQ(table.ValueOf(Region::kBorderBase + 2), Region::kDefaultBorder);

    Region drawn;
    drawn.InitFromOutline(kSquare, {0, 0, 0, 0}, &table);
    EXPECT_FALSE(drawn.AddBorder);
    EXPECT_EQ(drawn.EdgeStyle, 1);
    EXPECT_FALSE(drawn.AddGrass);
    EXPECT_EQ(drawn.TopologyHeight, 0.0f);
    EXPECT_EQ(drawn.BorderWidth, 10.0f);
    ASSERT_EQ(drawn.GetShape()->curves.size(), 1u);
    const Curve& curve = *drawn.GetShape()->curves[0];
    EXPECT_TRUE(curve.closed);
    // Each point carries its edge's data: data[0] says whether the edge has a border, and a region
    // drawn from an outline starts with all edges bordered.
    for (const CurvePoint& p : curve.points) {
        EXPECT_EQ(p.data[0], 1.0f);
        EXPECT_EQ(p.data[1], 1.0f);
    }
    // A new region counts as changed, which is why tests that look for a particular change clear
    // the mask first.
    EXPECT_NE(drawn.GetChangeMask(), 0u);
}

// The class id passed with the shape decides whether the points' data is kept. With the region's
// own id the 3 survives; with another id both values are reset to 1, as for a freshly drawn
// outline.
TEST(Region, ShapesOfOtherClassesGetBordersAndMitres)
{
    Shape shape;
    shape.SetFromPoints(kIdentityMatrix, kSquare, {0, 0, 0, 0}, false);
    shape.curves[0]->points[1].data[0] = 0.0f;
    shape.curves[0]->points[1].data[1] = 3.0f;
    for (CurvePoint& p : shape.curves[0]->points)
        p.data[1] = 3.0f;

    Region own;
    own.InitFromShape(shape, Region::kClassId, nullptr);
    EXPECT_TRUE(own.GetShape()->curves[0]->closed);
    EXPECT_EQ(own.GetShape()->curves[0]->points[1].data[1], 3.0f);

    Region other;
    other.InitFromShape(shape, 1, nullptr);
    for (const CurvePoint& p : other.GetShape()->curves[0]->points) {
        EXPECT_EQ(p.data[0], 1.0f);
        EXPECT_EQ(p.data[1], 1.0f);
    }
}

TEST(Region, PropertiesStoreTheirValues)
{
    Region region;
    region.InitFromOutline(kSquare, {0, 0, 0, 0}, nullptr);
    region.ClearChangeMask();
    region.SetProperty(37, L"40");
    EXPECT_EQ(region.TopologyTaper, 40.0f);
    EXPECT_NE(region.GetChangeMask(), 0u);

    region.SetProperty(36, L"12");
    region.ClearChangeMask();
    // As a float this is the next value above 12, so an exact comparison would see a change. The
    // tolerance keeps such noise from marking the region changed.
    region.SetProperty(36, L"12.000001");
    EXPECT_EQ(region.GetChangeMask(), 0u) << "within 1e-5: nothing";
    EXPECT_EQ(region.TopologyHeight, 12.0f);
    // Text that is not a finite number leaves the old height in place. Loading differs: there a
    // nan height becomes 0.
    region.SetProperty(36, L"nan");
    EXPECT_EQ(region.TopologyHeight, 12.0f);
    region.SetProperty(36, L"0");
    EXPECT_EQ(region.TopologyHeight, 0.0f);
    // A height of 0 means no plateau, so the terrain need not consider the region.
    EXPECT_FALSE(region.AffectsTerrain());

    region.SetProperty(44, L"0");
    EXPECT_FALSE(region.AddBorder);
    region.SetProperty(69, L"12.5");
    EXPECT_EQ(region.BorderWidth, 12.5f);
    // Values above the range are clamped, here 9 to 4, rather than refused.
    region.SetProperty(74, L"9");
    EXPECT_EQ(region.GrassHeight, 4);
    std::wstring text;
    region.GetProperty(37, text);
    EXPECT_EQ(text, L"40.000000");
    region.GetProperty(44, text);
    EXPECT_EQ(text, L"0");

    region.SetProperty(72, L"1");
    region.SetProperty(73, L"2");
    region.SetProperty(74, L"4");
    EXPECT_EQ(region.GrassKind(), 15);
    // Row 72 switches the grass as a whole: with it off the kind is 0 whatever rows 73 and 74
    // hold.
    region.SetProperty(72, L"0");
    EXPECT_EQ(region.GrassKind(), 0);
}

TEST(Region, DesignKeys)
{
    Region region;
    region.InitFromOutline(kSquare, {0, 0, 0, 0}, nullptr);
    region.TopologyHeight = 12;
    region.TopologyTaper = 100;
    region.GrassHeight = 3;
    region.EdgeStyle = 2;
    PersistStream out;
    region.Save(out);
    const std::wstring text = out.Text();
    const std::vector<std::wstring> keys = Keys(text);
    const std::vector<std::wstring> own{L"TopologyHeight", L"TopologyTaper", L"RenderPriority", L"UpdatePriority",
                                        L"AddBorder",      L"BorderWidth",   L"BorderInset",    L"AddGrass",
                                        L"GrassWidth",     L"GrassHeight",   L"EdgeStyle"};
    // The position never moves back, so a key that comes too early in the text isn't found and the
    // search runs to the end. Other keys may stand in between.
    size_t at = 0;
    for (const std::wstring& key : own) {
        while (at < keys.size() && keys[at] != key)
            ++at;
        EXPECT_LT(at, keys.size()) << "missing or out of order: " << std::string(key.begin(), key.end());
    }
    EXPECT_EQ(keys.back(), L"EdgeStyle");
    EXPECT_NE(text.find(L"Version=305"), std::wstring::npos);

    {
        // The values set above differ from the constructor's, so they can match here only if they
        // were really read.
        PersistStream in(text);
        Region back;
        back.Load(in);
        EXPECT_EQ(back.TopologyHeight, 12.0f);
        EXPECT_EQ(back.TopologyTaper, 100.0f);
        EXPECT_EQ(back.GrassHeight, 3);
        EXPECT_EQ(back.EdgeStyle, 2);
        EXPECT_TRUE(back.AddBorder);
        ASSERT_EQ(back.GetShape()->curves.size(), 1u);
        EXPECT_EQ(back.GetShape()->curves[0]->points.size(), 4u);
    }
    struct Case
    {
        const wchar_t* text;
        int grassHeight, grassWidth, edgeStyle;
        uint32_t renderPriority;
        float height;
        bool border;
    };
    // Absent keys don't keep the constructor's values: the border loads as off, and the grass
    // height as 0 in version 305. In version 304 a grass height of 1 loads as 2, while 4 stays 4.
    // Out-of-range numbers are clamped: width 7 to 2, height -1e9 to -3600, grass height -5 to 0.
    // The render priority keeps its low 24 bits under a fixed top byte, so 85079126, which is
    // 0x05123456, becomes 0x02123456.
    const Case cases[] = {
        {L"Version=304\nGrassHeight=1\n", 2, 0, 1, 0x027FFFFF, 0, false},
        {L"Version=304\nGrassWidth=7\nGrassHeight=4\n", 4, 2, 1, 0x027FFFFF, 0, false},
        {L"Version=305\nTopologyHeight=nan\nRenderPriority=85079126\nAddBorder=1\n", 0, 0, 1, 0x02123456, 0, true},
        {L"Version=305\nTopologyHeight=-1e9\nGrassHeight=-5\nEdgeStyle=0\n", 0, 0, 0, 0x027FFFFF, -3600, false},
    };
    for (const Case& c : cases) {
        PersistStream in(c.text);
        Region r;
        r.Load(in);
        EXPECT_EQ(r.GrassHeight, c.grassHeight);
        EXPECT_EQ(r.GrassWidth, c.grassWidth);
        EXPECT_EQ(r.EdgeStyle, c.edgeStyle);
        EXPECT_EQ(r.GetRenderPriority(), c.renderPriority);
        EXPECT_EQ(r.TopologyHeight, c.height);
        EXPECT_TRUE(std::isfinite(r.TopologyHeight));
        EXPECT_EQ(r.AddBorder, c.border);
    }
}

TEST(Region, SurfaceAndBorderAreViewMaterials)
{
    Region region;
    region.InitFromOutline(kSquare, {0, 0, 0, 0}, nullptr);
    PropList rows;
    region.GetProps(rows);
    // Both blocks, each with its custom-view box, tab bar, transparency and line-style rows.
    for (int base : {Region::kSurfaceBase, Region::kBorderBase})
        for (int offset : {0, 1, 2, 11, 20, 21})
            EXPECT_NE(rows.Find(base + offset), nullptr) << base + offset;
    EXPECT_EQ(rows.ValueOf(Region::kBorderBase + 2), Region::kDefaultBorder);

    // Without a plan look of its own the plan picture follows the 3D one.
    region.ClearChangeMask();
    // Offset 2 is the 3D picture and offset 11 the plan picture. While the custom-view box at
    // offset 0 is off, setting the first also sets the second.
    region.SetProperty(Region::kSurfaceBase + 2, L"data\\region\\brick.jpg");
    EXPECT_NE(region.GetChangeMask(), 0u);
    EXPECT_EQ(region.surfaceMaterial.planMaterial.texture, L"data\\region\\brick.jpg");
    std::wstring text;
    region.GetProperty(Region::kSurfaceBase + 11, text);
    EXPECT_EQ(text, L"data\\region\\brick.jpg");
    region.SetProperty(Region::kBorderBase + 3, L"24");
    EXPECT_EQ(region.borderMaterial.material3D.size, 24.0f);
    EXPECT_EQ(region.GetDetailText(), L"data\\region\\brick.jpg");

    // The plan opacity follows the surface's custom plan look only.
    EXPECT_EQ(region.GetPlanOpacity(true), 1.0f);
    // Offset 20 is a transparency in percent. It is stored now but has no effect until the custom
    // view is switched on; then 40 gives an opacity of 1 - 0.40 = 0.6.
    region.SetProperty(Region::kSurfaceBase + 20, L"40");
    EXPECT_EQ(region.GetPlanOpacity(true), 1.0f);
    region.SetProperty(Region::kSurfaceBase, L"1");
    EXPECT_FLOAT_EQ(region.GetPlanOpacity(true), 0.6f);
    EXPECT_EQ(region.GetPlanOpacity(false), 1.0f);
    // Clamped to 100 percent, so the opacity stops at 0 instead of going negative.
    region.SetProperty(Region::kSurfaceBase + 20, L"250");
    EXPECT_EQ(region.GetPlanOpacity(true), 0.0f);

    // The design keeps both materials whole.
    region.SetProperty(Region::kSurfaceBase + 20, L"25");
    // With the custom view on, the plan picture is set alone and the 3D picture stays brick, so
    // the saved design has to hold two different pictures.
    region.SetProperty(Region::kSurfaceBase + 11, L"data\\hatch\\dots.png");
    PersistStream out;
    region.Save(out);
    PersistStream in(out.Text());
    Region back;
    back.Load(in);
    EXPECT_EQ(back.surfaceMaterial.material3D.texture, L"data\\region\\brick.jpg");
    EXPECT_EQ(back.surfaceMaterial.planMaterial.texture, L"data\\hatch\\dots.png");
    EXPECT_TRUE(back.surfaceMaterial.CustomView);
    EXPECT_FLOAT_EQ(back.GetPlanOpacity(true), 0.75f);
    EXPECT_EQ(back.borderMaterial.material3D.size, 24.0f);
    EXPECT_EQ(back.borderMaterial.material3D.texture, Region::kDefaultBorder);
}

TEST(Region, TileResolutionAndTasks)
{
    Region region;
    // Style 5 is outside the known styles and gets the same 256 texels as style 1.
    for (auto [style, texels] : {std::pair{0, 128}, {1, 256}, {2, 1024}, {5, 256}}) {
        region.EdgeStyle = style;
        region.SetTileResolution();
        EXPECT_EQ(region.tileTexels, texels);
    }
    // The tile count is shared out evenly and the last task also takes the remainder: 5 tiles over
    // 4 tasks give 1, 1, 1 and 2, and 17 over 8 give seven twos and a 3. A small count stays in
    // one task.
    EXPECT_EQ(Region::GroundTileTasks(3), (std::vector<int>{3}));
    EXPECT_EQ(Region::GroundTileTasks(5), (std::vector<int>{1, 1, 1, 2}));
    EXPECT_EQ(Region::GroundTileTasks(17), (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 3}));
}

namespace {

// Shared by all tests in the program. The textures are held by pointer, so their addresses stay
// valid as the map grows.
std::map<std::wstring, std::unique_ptr<Texture>>& TestTextures()
{
    static std::map<std::wstring, std::unique_ptr<Texture>> loaded;
    return loaded;
}

// One call of AddMaterialListRow(). The description is kept as the texture, since for a region's
// surface it is the picture's path; the call's last argument is dropped.
struct MaterialRow
{
    int category, item;
    std::wstring texture;
    float quantity;
    int kind;
};

std::vector<MaterialRow>& Rows()
{
    static std::vector<MaterialRow> rows;
    return rows;
}

// Textures made by name without pictures; the material list's rows are kept.
struct RegionDesign : FakeDesignHost
{
    // The first request for a path makes the texture and later ones return the same object, so a
    // test can change the flags of the very texture a region uses.
    Texture* LoadTexture(const std::wstring& path, uint32_t) override
    {
        auto& t = TestTextures()[path];
        if (!t)
            t = std::make_unique<Texture>(path, 0);
        return t.get();
    }
    void AddMaterialListRow(int category, int item, std::wstring_view description, float quantity, int kind,
                            int) override
    {
        Rows().push_back({category, item, std::wstring(description), quantity, kind});
    }
};

// A 3,000-inch lot; regions are drawn around its middle.
class RegionTerrain : public TerrainFixture
{
protected:
    void SetUp() override
    {
        TerrainFixture::SetUp();
        // Regions can shape the ground at this resolution. At index 1 they have no effect, which a
        // test below relies on.
        settings->TerrainResIndex = 3;
        MakeLot(3000, 3000);
        Rows().clear();
    }
    // The region is rebuilt before the terrain reads it. Clearing the mask at the end means a
    // second Run() sees just what changed in between.
    void Run(Region& region)
    {
        std::vector<Object*> list{&terrain, &region};
        Rect2 dirty = kEmptyRect2;
        std::unique_ptr<WaitCursor> wait;
        region.Rebuild();
        terrain.Update(list, dirty, wait);
        region.ClearChangeMask();
    }
    float At(float x, float z) { return terrain.GetGridHeightAt({x, 0, z}); }

    RegionDesign design;
    ScopedHost<DesignHost> guard{design};
};

}  // namespace

TEST_F(RegionTerrain, PlateauRaisesTheInsideWithCliffsAndKeepsHoles)
{
    Region region;
    region.InitFromOutline(Moved(kSquare, 1200, 1200), {0, 0, 0, 0}, nullptr);
    // A hole in the middle.
    auto* hole = new Curve();
    // The hole runs round the opposite way to the outer square. The new curve is handed to the
    // region's shape and not deleted here.
    hole->SetLinePoints({{1290, 0, 1290}, {1290, 0, 1350}, {1350, 0, 1350}, {1350, 0, 1290}}, true);
    region.GetShape()->curves.push_back(hole);
    region.SetProperty(36, L"12");
    // A taper of 100 makes vertical sides: 30 inches inside the edge the ground already has its
    // full height, and 20 inches outside it is still 0.
    region.SetProperty(37, L"100");
    Run(region);
    EXPECT_EQ(At(1230, 1230), 12.0f);
    EXPECT_EQ(At(1420, 1420), 12.0f);
    EXPECT_EQ(At(1180, 1320), 0.0f);
    EXPECT_EQ(At(1460, 1320), 0.0f);
    EXPECT_EQ(At(1320, 1320), 0.0f) << "the hole stays at the old ground";
    // The outline's left side is at x = 1200, which may fall on the line between two cells, so the
    // cut may belong to the cell on either side.
    const int c = int(1200 * Terrain::CellsPerUnitX), r = int(1320 * Terrain::CellsPerUnitZ);
    EXPECT_TRUE(terrain.GetCellPolygons(c, r) || terrain.GetCellPolygons(c - 1, r)) << "cut along the outline";
}

TEST_F(RegionTerrain, TaperRisesFromTheOutlineAndStaysInBounds)
{
    Region region;
    region.InitFromOutline(Moved(kSquare, 1200, 1200), {0, 0, 0, 0}, nullptr);
    region.SetProperty(36, L"12");
    // With taper 0 the ground slopes up from the outline, so the height is reached near the
    // middle, 120 inches from each side. The grid needn't have a point exactly there, hence the
    // small allowance below 12.
    region.SetProperty(37, L"0");
    Run(region);
    const float centre = At(1320, 1320);
    EXPECT_GE(centre, 11.8f);
    EXPECT_LE(centre, 12.0f);
    const float cell = Terrain::CellWidth;
    for (float x = 1200 - 8 * cell; x <= 1440 + 8 * cell; x += cell)
        for (float z = 1200 - 8 * cell; z <= 1440 + 8 * cell; z += cell) {
            const float h = At(x, z);
            EXPECT_GE(h, 0.0f);
            EXPECT_LE(h, 12.0f + 1e-4f);
            // Heights between grid points are interpolated, so a raised point can still lift the
            // ground a little way past the outline. Two cells beyond the bounds it must be exactly
            // 0.
            const bool beyond = x < region.bounds.minX - 2 * cell || x > region.bounds.maxX + 2 * cell ||
                                z < region.bounds.minZ - 2 * cell || z > region.bounds.maxZ + 2 * cell;
            if (beyond) {
                EXPECT_EQ(h, 0.0f) << x << "," << z;
            }
        }
}

TEST_F(RegionTerrain, SurfaceModelIsTheGroundInsideTheOutline)
{
    Region region;
    region.InitFromOutline(Moved(kSquare, 1200, 1200), {0, 0, 0, 0}, nullptr);
    region.SetProperty(36, L"12");
    region.SetProperty(37, L"100");
    region.SetProperty(Region::kSurfaceBase + 3, L"72");
    Run(region);
    Model* model = region.BuildSurfaceModel();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->Root(), nullptr);
    EXPECT_EQ(model->Root()->flags & 0xC, 0xCu);
    std::vector<ModelMesh*> meshes;
    model->Root()->CollectMeshes(meshes, true, 0);
    ASSERT_FALSE(meshes.empty());
    float area = 0.0f;
    bool raised = false;
    for (const ModelMesh* mesh : meshes) {
        const auto& v = mesh->data->vertices;
        const auto& index = mesh->data->indices;
        for (const MeshVertex& p : v) {
            EXPECT_GE(p.position.x, 1200.0f - 0.1f);
            EXPECT_LE(p.position.x, 1440.0f + 0.1f);
            raised = raised || std::fabs(p.position.y - 12.0f) < 1e-3f;
        }
        for (size_t k = 0; k + 2 < index.size(); k += 3) {
            const Vec3 a = v[index[k]].position, b = v[index[k + 1]].position, c = v[index[k + 2]].position;
            // The area is measured in plan, from x and z, so the vertical sides add nothing and
            // the direction of a triangle doesn't matter. The sum must come to the square's 57,600
            // within 1 percent, or 576; gaps or overlaps would show here.
            area += 0.5f * std::fabs((b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x));
        }
    }
    EXPECT_TRUE(raised);
    EXPECT_NEAR(area, 240.0f * 240.0f, 240.0f * 240.0f * 0.01f);

    // Off the lot there is no ground to take.
    Region away;
    away.InitFromOutline(Moved(kSquare, 5000, 5000), {0, 0, 0, 0}, nullptr);
    Run(away);
    EXPECT_EQ(away.BuildSurfaceModel(), nullptr);
    // No outline and no Run(): a region that was never set up must also answer null.
    Region empty;
    EXPECT_EQ(empty.BuildSurfaceModel(), nullptr);
}

TEST_F(RegionTerrain, NoEffectWithoutHeightOrOnFlatGround)
{
    Region region;
    region.InitFromOutline(Moved(kSquare, 1200, 1200), {0, 0, 0, 0}, nullptr);
    EXPECT_FALSE(region.AffectsTerrain());
    region.SetProperty(36, L"12");
    // The height is now set, so it is the resolution alone that keeps the region from affecting
    // any grid points.
    settings->TerrainResIndex = 1;
    region.PrepareTerrainEffect();
    EXPECT_TRUE(region.vertexRect.IsEmpty());
}

TEST_F(RegionTerrain, GroundTilesCoverTheOutline)
{
    Region region;
    region.InitFromOutline(Moved(kSquare, 1200, 1200), {0, 0, 0, 0}, nullptr);
    Run(region);
    ASSERT_FALSE(region.groundTiles.empty());
    bool any = false;
    for (const auto& tile : region.groundTiles)
        any = any || tile->covered;
    EXPECT_TRUE(any);

    // A region over several whole tiles: the inner tiles share the white texture.
    const float tile = Terrain::kTileCells * Terrain::CellWidth;
    Region big;
    big.InitFromOutline({{10, 0, 10}, {2990, 0, 10}, {2990, 0, 2990}, {10, 0, 2990}}, {0, 0, 0, 0}, nullptr);
    Run(big);
    // The square lot and outline let one index serve as both column and row: the tile that holds
    // the point 1500, 1500, well away from the outline.
    const int inner = int(1500 / tile);
    // Tiles are stored row by row over tileRect, which holds the first column and row and then the
    // end column. For a rectangle starting at 0, 0 and 6 tiles wide, tile 3, 3 would be number 3 *
    // 6 + 3 = 21.
    const int k = (inner - big.tileRect[1]) * (big.tileRect[2] - big.tileRect[0]) + (inner - big.tileRect[0]);
    ASSERT_LT(size_t(k), big.groundTiles.size());
    const Texture* mask = static_cast<const Texture*>(big.groundTiles[size_t(k)]->mask.Get());
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->name, std::wstring(Region::kWhiteTexture));
    EXPECT_FALSE(big.groundTiles[size_t(k)]->opaque);

    TestTextures()[Region::kDefaultSurface]->flags |= kTexOpaque;
    // Run() has cleared the mask, and a flag set on the texture is not a change to the region, so
    // it must be marked for the tiles to be made again.
    big.MarkChanged(1);
    Run(big);
    EXPECT_TRUE(big.groundTiles[size_t(k)]->opaque);
    // The texture outlives this test, so the flag is taken off again for the tests that follow.
    TestTextures()[Region::kDefaultSurface]->flags &= ~kTexOpaque;

    Region away;
    away.InitFromOutline(Moved(kSquare, 5000, 5000), {0, 0, 0, 0}, nullptr);
    Run(away);
    EXPECT_TRUE(away.groundTiles.empty());
}

TEST_F(RegionTerrain, MaterialListAndPicking)
{
    Region region;
    region.InitFromOutline(Moved(kSquare, 1200, 1200), {0, 0, 0, 0}, nullptr);
    // Without a border the surface is the whole square and is the one row listed: 240 * 240 =
    // 57,600.
    region.AddBorder = false;
    Run(region);
    region.AddToMaterialList();
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0].category, 6066);
    EXPECT_EQ(Rows()[0].item, 6099);
    EXPECT_NEAR(Rows()[0].quantity, 57600.0f, 0.5f);
    EXPECT_EQ(Rows()[0].kind, 9);
    EXPECT_EQ(Rows()[0].texture, Region::kDefaultSurface);

    // Straight down in a plan view of an inch a pixel: the ground inside picks the region (item
    // -1), a ray within the 14-pixel pick radius of the outline picks the outline (item 0), one
    // farther out picks nothing of the region.
    RenderContext plan = OnePixelPlanView();
    ActivatePlanView(plan);
    struct Case
    {
        const char* what;
        float x, z;
        bool hit;
        int item;
    } cases[] = {
        {"inside", 1320, 1320, true, -1},
        {"10 pixels outside the edge", 1450, 1320, true, 0},
        {"20 pixels outside the edge", 1460, 1320, false, 0},
        {"far outside", 2000, 2000, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickQuery query;
        PickQuery::Init(query, {c.x, 500, c.z}, {c.x, -500, c.z}, 0x10000, nullptr, nullptr, nullptr, 1);
        // Accepting a query depends on its flags, not on where the ray goes: rays that miss are
        // accepted too, and IntersectRay() decides the hit.
        EXPECT_TRUE(region.AcceptsPick(query));
        region.IntersectRay(query);
        ASSERT_EQ(query.Hit, c.hit);
        if (!c.hit)
            continue;
        EXPECT_EQ(query.HitObject, &region);
        EXPECT_EQ(query.HitItem, c.item);
        EXPECT_NEAR(query.HitPoint.y, 0.0f, 1e-3f);
        // A hit on the outline is moved onto it: the ray at 1450 reports 1440. A hit on the ground
        // keeps the ray's own position.
        EXPECT_NEAR(query.HitPoint.x, c.item == 0 ? 1440.0f : c.x, 1e-2f);
    }
    // Both globals are reset while the local view still exists, so later tests don't find a
    // pointer to a destroyed one.
    ShapeViewState::Current().view = nullptr;
    RenderContext::Activate(nullptr);

    PickQuery other;
    PickQuery::Init(other, {1320, 500, 1320}, {1320, -500, 1320}, 0x20000, nullptr, nullptr, nullptr, 0);
    EXPECT_FALSE(region.AcceptsPick(other));
}

// A figure-eight outline builds no plateau, whichever comes first in the frame: the region's
// rebuild, or the terrain update, which takes a region just added or just opened before its
// rebuild has looked at the outline. A plain square shows the same frames raise the ground.
TEST_F(RegionTerrain, CrossedOutlineIsFlaggedAndBuildsNoPlateau)
{
    // The two diagonals cross at 1320, 1320, which leaves one lobe on the left and one on the
    // right.
    const std::vector<Vec3> eight{{1200, 0, 1200}, {1440, 0, 1440}, {1440, 0, 1200}, {1200, 0, 1440}};
    struct Case
    {
        const char* what;
        bool crossed, opened, terrainFirst;
        float lobe; // the ground in the middle of one lobe afterwards
    } cases[] = {
        {"rebuilt first", true, false, false, 0},
        {"terrain first", true, false, true, 0},
        {"opened, terrain first", true, true, true, 0},
        {"a square, terrain first", false, false, true, 12},
        {"a square opened, terrain first", false, true, true, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new lot for each case, so a plateau raised by one can't be measured in the next.
        MakeLot(3000, 3000);
        Region drawn;
        drawn.InitFromOutline(c.crossed ? eight : Moved(kSquare, 1200, 1200), {0, 0, 0, 0}, nullptr);
        drawn.AddBorder = false;
        drawn.SetProperty(36, L"12");
        drawn.SetProperty(37, L"100");
        Region opened;
        // Saved after the height and taper are set, so the loaded region has the same plateau to
        // build but has not been through Rebuild() yet.
        if (c.opened) {
            PersistStream out;
            drawn.Save(out);
            PersistStream in(out.Text());
            opened.Load(in);
        }
        Region& region = c.opened ? opened : drawn;
        std::vector<Object*> list{&terrain, &region};
        Rect2 dirty = kEmptyRect2;
        std::unique_ptr<WaitCursor> wait;
        if (!c.terrainFirst)
            region.Rebuild();
        terrain.Update(list, dirty, wait);
        if (c.terrainFirst)
            region.Rebuild();
        region.ClearChangeMask();
        EXPECT_EQ(region.outlineSelfIntersects, c.crossed);
        // For the figure eight this point lies between the lobes and the next one inside the left
        // lobe. In the square both are 50 inches from the nearest side, so with taper 100 they
        // stand at the full 12.
        EXPECT_NEAR(At(1320, 1250), c.lobe, 1e-3f);
        EXPECT_NEAR(At(1250, 1320), c.lobe, 1e-3f);
        EXPECT_EQ(At(1000, 1000), 0.0f) << "outside";
    }
}

TEST(AddRegionTool, MakesARegionFromThreePointsOrMore)
{
    AddRegionTool tool;
    EXPECT_EQ(tool.GetPromptId(), 1528);
    EXPECT_EQ(tool.GetClassId(), Region::kClassId);
    // The same flag that the picking test's accepted queries carry, so this tool's picks can land
    // on regions.
    EXPECT_EQ(tool.GetPickFlags(), 0x10000u);
    EXPECT_EQ(tool.GetPointValue(), 1);
}

TEST_F(RegionTerrain, BorderRowsComeBeforeTheSurface)
{
    struct Case
    {
        float inset;
        int borderedEdges;
        float border, surface;
    };
    // A border 10 wide along all four sides covers 240² - 220² = 9,200. Inset by 2 it covers 236²
    // - 216² = 9,040, and the strip outside it counts as surface: 57,600 - 9,040 = 48,560. A
    // single bordered side covers 240 * 10 = 2,400.
    const Case cases[] = {{0, 4, 9200, 48400}, {2, 4, 9040, 48560}, {0, 1, 2400, 55200}};
    for (const Case& c : cases) {
        Region region;
        region.InitFromOutline(Moved(kSquare, 1200, 1200), {0, 0, 0, 0}, nullptr);
        region.AddBorder = true;
        region.BorderWidth = 10;
        region.BorderInset = c.inset;
        if (c.borderedEdges < 4)
            for (size_t i = 1; i < 4; ++i)
                region.GetShape()->curves[0]->points[i].data[0] = 0.0f;
        Run(region);
        // The rows add up over calls, so the previous case's rows have to go first.
        Rows().clear();
        region.AddToMaterialList();
        ASSERT_EQ(Rows().size(), 2u) << c.inset << " " << c.borderedEdges;
        EXPECT_EQ(Rows()[0].item, 9230);
        EXPECT_EQ(Rows()[0].category, 6066);
        EXPECT_EQ(Rows()[0].kind, 9);
        EXPECT_NEAR(Rows()[0].quantity, c.border, 2.0f);
        EXPECT_EQ(Rows()[1].item, 6099);
        EXPECT_NEAR(Rows()[1].quantity, c.surface, 2.0f);
    }

    Region eight;
    eight.InitFromOutline({{1200, 0, 1200}, {1440, 0, 1440}, {1440, 0, 1200}, {1200, 0, 1440}}, {0, 0, 0, 0},
                          nullptr);
    eight.AddBorder = true;
    // The border is on, yet an outline that crosses itself gets no border pieces.
    Run(eight);
    EXPECT_TRUE(eight.borderMeshes.empty());
}

TEST_F(RegionTerrain, GroundMovedWithinTheDrapeStepRedrapesTheBorderInPlace)
{
    Region region;
    // The null defaults leave the border on as constructed, so there are pieces to compare.
    region.InitFromOutline(Moved(kSquare, 1200, 1200), {0, 0, 0, 0}, nullptr);
    Run(region);
    ASSERT_FALSE(region.borderMeshes.empty());
    // Vertex counts in order, with 0 for a null piece. A border cut anew could differ in its
    // pieces or their sizes, so equal lists show that just the heights moved.
    std::vector<size_t> counts;
    for (const BorderTileMeshes& entry : region.borderMeshes)
        for (const ModelMesh* mesh : entry.meshes)
            counts.push_back(mesh ? mesh->data->vertices.size() : 0);

    ShapeGround([](float, float) { return 3.0f; });
    // The region is left out of the list, so nothing but the BuildBorder() call below brings its
    // border up to the new ground.
    std::vector<Object*> list{&terrain};
    Rect2 dirty = kEmptyRect2;
    std::unique_ptr<WaitCursor> wait;
    terrain.Update(list, dirty, wait);
    region.BuildBorder(false);

    std::vector<size_t> after;
    bool onGround = true;
    for (const BorderTileMeshes& entry : region.borderMeshes)
        for (const ModelMesh* mesh : entry.meshes) {
            after.push_back(mesh ? mesh->data->vertices.size() : 0);
            if (mesh)
                for (const MeshVertex& v : mesh->data->vertices)
                    onGround = onGround && std::fabs(v.position.y - 3.0f) < 1e-3f;
        }
    EXPECT_EQ(after, counts) << "the same pieces, not cut again";
    EXPECT_TRUE(onGround);
}
