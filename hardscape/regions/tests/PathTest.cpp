// Paths: the class table and rows, design keys, the drawing tool's strip, the direction band
// and the shape slots.
#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/Rect2.h"
#include "core/StringTable.h"
#include "core/WaitCursor.h"
#include "core/tests/UnitSystem.h"
#include "document/PersistStream.h"
#include "hardscape/regions/AddPathTool.h"
#include "hardscape/regions/Path.h"
#include "shape/ShapeEditRecords.h"
#include "hardscape/regions/RegionPropDlg.h"
#include "objects/ObjectMaterial.h"
#include "objects/tests/FakeDesignHost.h"
#include "objects/properties/PropList.h"
#include "render/Material.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"
#include "render/Texture.h"
#include "shape/Curve.h"
#include "shape/ShapeSubObjectInfo.h"
#include "shape/SubObjectId.h"
#include "terrain/tests/TerrainFixture.h"
#include "tools/tests/FakeToolHost.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The ids keep the order of the rows and any duplicates, so positions in the result can be
// compared to check which row follows which.
std::vector<int> RowIds(const PropList& rows)
{
    std::vector<int> ids;
    for (const Prop& row : rows)
        ids.push_back(row.id);
    return ids;
}

// A missing id gives ids.size(), one past the last position. Callers test presence with a
// less-than against the size and absence with equality.
size_t IndexOf(const std::vector<int>& ids, int id)
{
    return size_t(std::find(ids.begin(), ids.end(), id) - ids.begin());
}

// An index past the end or a null curve gives an empty list, so a test fails on its size assertion
// instead of reading through a bad pointer.
std::vector<Vec3> CurvePoints(const Shape& shape, size_t curve = 0)
{
    std::vector<Vec3> out;
    if (curve < shape.curves.size() && shape.curves[curve])
        for (const CurvePoint& p : shape.curves[curve]->points)
            out.push_back(p.position);
    return out;
}

// Paths made by the tool come from here, as the program's factory would make them.
class PathFromTool : public ::testing::Test
{
protected:
    // Only the path's class id yields an object; the tool gets null for any other class.
    struct Paths : FakeToolHost
    {
        Object* CreateObject(int classId) override { return classId == Path::kClassId ? new Path() : nullptr; }
    };

    // The tool's path for the centre points, owned by the test.
    std::unique_ptr<Path> Make(const std::vector<Vec3>& centre, bool closed)
    {
        AddPathTool tool;
        tool.points = centre;
        // One value goes with each point, so the two lists have the same length when the tool
        // builds its object.
        tool.pointValues.assign(centre.size(), 1);
        // A null from the tool passes through the cast and gives an empty pointer, which is how a
        // caller sees that no path was made.
        return std::unique_ptr<Path>(static_cast<Path*>(tool.CreateObject(closed)));
    }

    Paths paths;
    // Declared after the host it installs, so it is destroyed first and the host is still alive
    // when the guard lets go.
    ScopedHost<ToolHost> guard{paths};
};

} // namespace

TEST(Path, ConstructorTableAndRows)
{
    Path path;
    EXPECT_TRUE(path.UseDir);
    EXPECT_EQ(path.DirWidth, 36.0f);
    EXPECT_EQ(path.surfaceMaterial.material3D.texture, Path::kDefaultPaver);
    EXPECT_EQ(path.DirectionCurve().CountPoints(), 0);
    int nameId = 0;
    path.GetDescription(nameId);
    EXPECT_EQ(nameId, 6463);

    Path::InitDefaultProps();
    const PropList& table = Path::DefaultProps();
    const std::vector<int> ids = RowIds(table);
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), 78);
    EXPECT_EQ(table[0].value, L"Add Path");
    // Needed before the next check: were row 36 missing and row 79 the last one, both sides there
    // would equal the list's size and the check would pass.
    ASSERT_LT(IndexOf(ids, 36), ids.size());
    EXPECT_EQ(IndexOf(ids, 79) + 1, IndexOf(ids, 36));
    // Read as a number, so the check does not depend on how 48 is written in the row.
    EXPECT_EQ(std::wcstof(table.ValueOf(79).c_str(), nullptr), 48.0f);
    EXPECT_EQ(table.ValueOf(44), L"1");
    EXPECT_EQ(table.ValueOf(Region::kSurfaceBase + 2), Path::kDefaultPaver);
    EXPECT_EQ(IndexOf(ids, 11), ids.size()) << "the region's title is left out";

    PropList rows;
    path.GetProps(rows);
    const std::vector<int> own = RowIds(rows);
    EXPECT_EQ(own.front(), 78);
    EXPECT_EQ(rows[0].value, L"Path");
    // The last nine rows are compared as one block, which checks their order and also that nothing
    // follows row 77.
    const std::vector<int> tail(own.end() - 9, own.end());
    EXPECT_EQ(tail, (std::vector<int>{80, 81, 82, 83, 84, 85, 75, 76, 77}));
    EXPECT_EQ(rows.Find(70)->value, L"#9323");
    EXPECT_EQ(rows.Find(84)->value, L"#9225");
    EXPECT_EQ(rows.ValueOf(81), L"1");
}

TEST(Path, PropertiesOfTheDirection)
{
    Path path;
    path.DirectionCurve().SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, {1, 1, 1}, false);
    Shape extra(1);
    extra.SetFromPoints(kIdentityMatrix, {{0, 0, 500}, {50, 0, 500}}, {1, 1}, false);
    // The direction shape is given a copy of its own, because extra keeps its curve and goes away
    // with this scope.
    path.DirectionCurve().curves.push_back(new Curve(*extra.curves[0]));
    ASSERT_EQ(path.DirectionCurve().curves.size(), 2u);

    // Closing keeps the second curve and opening drops it, so the count goes from 2 to 1 and
    // closing has to be tried first.
    path.SetProperty(82, L"1");
    EXPECT_TRUE(path.DirectionClosed());
    EXPECT_EQ(path.DirectionCurve().curves.size(), 2u);
    path.SetProperty(82, L"0");
    EXPECT_FALSE(path.DirectionClosed());
    EXPECT_EQ(path.DirectionCurve().curves.size(), 1u);

    // A curve type the points already have changes nothing and marks nothing.
    std::wstring type;
    path.GetProperty(85, type);
    // The property calls above may have left change bits, so the mask is emptied first and
    // whatever shows in the low 16 bits comes from the next call.
    path.ClearChangeMask();
    path.SetProperty(85, type);
    EXPECT_EQ(path.GetChangeMask() & 0xFFFF, 0u);

    struct Case
    {
        const wchar_t* text;
        float width;
    };
    // The cases run in order on one path. "nan" leaves the 48 set before it, the large values are
    // held to 0 and 600, and "x" reads as 0, which shows because the width was 600 just before.
    for (const Case& c : {Case{L"48", 48}, Case{L"nan", 48}, Case{L"-1e9", 0}, Case{L"1e9", 600}, Case{L"x", 0}}) {
        path.SetProperty(83, c.text);
        EXPECT_EQ(path.DirWidth, c.width) << std::wstring(c.text).size();
    }
    path.SetProperty(81, L"0");
    EXPECT_FALSE(path.UseDir);
    std::wstring value;
    path.GetProperty(81, value);
    EXPECT_EQ(value, L"0");
}

TEST(Path, DesignKeys)
{
    Path path;
    // Four outline points against two direction points: the differing counts show after loading
    // which shape received which data.
    path.InitFromOutline({{0, 0, 24}, {240, 0, 24}, {240, 0, -24}, {0, 0, -24}}, {0, 0, 0, 0}, nullptr);
    path.DirectionCurve().SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {240, 0, 0}}, {0, 0}, false);
    path.DirWidth = 40;
    path.UseDir = true;
    PersistStream out;
    path.Save(out);
    const std::wstring text = out.Text();
    const size_t version = text.find(L"PathVersion=301");
    // Checked first because npos is the largest size_t: with the version key missing, the
    // comparison after this one would pass for any position of EdgeStyle.
    ASSERT_NE(version, std::wstring::npos);
    EXPECT_LT(text.find(L"EdgeStyle="), version);
    EXPECT_LT(version, text.find(L"UseDir=1"));
    // A missing UseDir fails here, as npos is less than nothing. A missing DirWidth would pass,
    // and is caught below when the width is read back as 40.
    EXPECT_LT(text.find(L"UseDir=1"), text.find(L"DirWidth=40"));

    PersistStream in(text);
    Path back;
    back.Load(in);
    EXPECT_TRUE(back.UseDir);
    EXPECT_EQ(back.DirWidth, 40.0f);
    // Both shapes use the same keys: the outline comes first, the direction curve second.
    EXPECT_EQ(CurvePoints(*back.GetShape()).size(), 4u);
    EXPECT_EQ(CurvePoints(back.DirectionCurve()).size(), 2u);

    struct Case
    {
        const wchar_t* text;
        bool useDir;
        float width;
    };
    // With neither key the path loads as false and 0, not with the constructor's true and 36. A
    // width of nan ends up as 36, widths out of range are held to 0 and 600, and any nonzero
    // UseDir such as 3 counts as on.
    const Case cases[] = {{L"Version=305\n", false, 0},
                          {L"Version=305\nUseDir=1\nDirWidth=nan\n", true, 36},
                          {L"Version=305\nUseDir=0\nDirWidth=-1e9\n", false, 0},
                          {L"Version=305\nUseDir=3\nDirWidth=1e9\n", true, 600}};
    for (const Case& c : cases) {
        PersistStream stream(c.text);
        // A new path for each case, so no value loaded earlier can pass for the result of this
        // one.
        Path loaded;
        loaded.Load(stream);
        EXPECT_EQ(loaded.UseDir, c.useDir);
        EXPECT_EQ(loaded.DirWidth, c.width);
    }
}

TEST_F(PathFromTool, DrawnCentreLineMakesTheStrip)
{
    // The points run along z = 0 and the strip is 48 wide, so its long sides should lie at z = -24
    // and z = 24, from x = 0 to x = 240.
    std::unique_ptr<Path> path = Make({{0, 0, 0}, {240, 0, 0}}, false);
    ASSERT_TRUE(path);
    const std::vector<Vec3> outline = CurvePoints(*path->GetShape());
    ASSERT_EQ(outline.size(), 4u);
    std::vector<Vec3> sorted = outline;
    // Ordering the corners by x and then z makes the comparison independent of the corner the
    // outline starts at and the way round it runs.
    auto less = [](const Vec3& a, const Vec3& b) { return a.x != b.x ? a.x < b.x : a.z < b.z; };
    std::sort(sorted.begin(), sorted.end(), less);
    const std::vector<Vec3> expected{{0, 0, -24}, {0, 0, 24}, {240, 0, -24}, {240, 0, 24}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(sorted[i].x, expected[i].x, 1e-3f);
        EXPECT_NEAR(sorted[i].z, expected[i].z, 1e-3f);
    }
    // The long sides are bordered, the ends across the path are not.
    std::vector<float> flags;
    for (const CurvePoint& p : path->GetShape()->curves[0]->points)
        flags.push_back(p.data[0]);
    // Unlike the sorted corners, this depends on the stored order: the flag of a point belongs to
    // the edge that leaves it, and the first edge is a long side.
    EXPECT_EQ(flags, (std::vector<float>{1, 0, 1, 0}));
    EXPECT_EQ(path->DirWidth, 48.0f);
    EXPECT_TRUE(path->UseDir);
    const std::vector<Vec3> direction = CurvePoints(path->DirectionCurve());
    ASSERT_EQ(direction.size(), 2u);
    EXPECT_EQ(direction[1].x, 240.0f);
    EXPECT_FALSE(path->DirectionClosed());

    // Finished on the first point: the centre line comes back to it.
    std::unique_ptr<Path> loop = Make({{0, 0, 0}, {240, 0, 0}, {240, 0, 240}}, true);
    ASSERT_TRUE(loop);
    const std::vector<Vec3> centre = CurvePoints(loop->DirectionCurve());
    // Three clicked points become four, because the first is repeated at the end to bring the line
    // back.
    ASSERT_EQ(centre.size(), 4u);
    EXPECT_EQ(centre.back().x, 0.0f);
    EXPECT_EQ(centre.back().z, 0.0f);

    // Too few points, or points snapped together: nothing.
    AddPathTool tool;
    tool.points = {{0, 0, 0}};
    tool.pointValues = {1};
    // Finishing with one point neither creates a path nor clears the list, so the user can go on
    // drawing.
    tool.FinishOutline(false);
    EXPECT_EQ(tool.points.size(), 1u) << "kept for more clicks";
    // The points are 0.05 apart in x, too close to make a strip, so the tool returns null.
    EXPECT_FALSE(Make({{5, 0, 5}, {5.05f, 0, 5}}, false));
}

TEST(Path, DirectionLineAndOutlines)
{
    Path path;
    // No direction is set here, so the curve is still empty when the path is first rebuilt.
    path.InitFromOutline({{0, 0, 0}, {240, 0, 0}, {240, 0, 120}, {0, 0, 120}}, {0, 0, 0, 0}, nullptr);
    path.AddBorder = false;
    path.Rebuild();
    // An empty direction curve becomes a line across the middle of the bounds, in +x.
    const std::vector<Vec3> line = CurvePoints(path.DirectionCurve());
    ASSERT_EQ(line.size(), 2u);
    EXPECT_EQ(line[0].x, path.bounds.minX);
    EXPECT_EQ(line[1].x, path.bounds.maxX);
    EXPECT_FLOAT_EQ(line[0].z, (path.bounds.minZ + path.bounds.maxZ) / 2);
    EXPECT_EQ(line[0].y, 0.0f);
    EXPECT_EQ(path.DirectionCurve().curves[0]->points[0].type, CurvePoint::Spline);
    // An open line gives a single outline for its band; the ring below gives two.
    EXPECT_EQ(path.directionOutlines.size(), 1u);

    // At a width of 20 the band reaches 10 to each side of this 120 by 60 ring. That stays inside
    // the 240 by 120 path and leaves a hole of 100 by 40, so both an outer and an inner edge
    // exist.
    path.DirectionCurve().SetFromPoints(kIdentityMatrix, {{60, 0, 30}, {180, 0, 30}, {180, 0, 90}, {60, 0, 90}},
                                        {0, 0, 0, 0}, true);
    path.DirWidth = 20;
    // The width was written straight to the field, so the change is marked by hand before the
    // rebuild.
    path.MarkChanged(1);
    path.Rebuild();
    EXPECT_EQ(path.directionOutlines.size(), 2u) << "a ring has two edges";

    path.UseDir = false;
    path.MarkChanged(1);
    path.Rebuild();
    // The previous rebuild left two outlines here, so an empty list shows that turning the
    // direction off clears old results.
    EXPECT_TRUE(path.directionOutlines.empty());
    EXPECT_TRUE(path.stripMeshes.empty());
}

TEST(Path, BandRunsAlongTheCentreLine)
{
    Path path;
    // The outline is 240 by 48 around the line, just the area of a band 48 wide, so the range of
    // the texture coordinates can be worked out from the corners.
    path.InitFromOutline({{0, 0, 24}, {240, 0, 24}, {240, 0, -24}, {0, 0, -24}}, {0, 0, 0, 0}, nullptr);
    path.DirectionCurve().SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {240, 0, 0}}, {0, 0}, false);
    path.DirWidth = 48;
    path.Rebuild();
    std::vector<Vec3> lineA, lineB;
    std::vector<uint8_t> corners;
    // Starts as true so that the false expected below can only have been written by the call.
    bool closed = true;
    // The preparation gives the two edge lines, the corner marks and the closed flag, and the loft
    // below takes them unchanged.
    ASSERT_TRUE(path.PrepareDirectionBand(lineA, lineB, corners, closed));
    EXPECT_FALSE(closed);
    ASSERT_EQ(lineA.size(), lineB.size());
    std::vector<ModelMesh*> meshes;
    // The paving's textures made by name, never loaded.
    struct NamedTextures : FakeDesignHost
    {
        Texture* LoadTexture(const std::wstring& name, uint32_t) override
        {
            // Kept for the run: the meshes' materials hold them.
            static std::map<std::wstring, std::unique_ptr<Texture>> pictures;
            // A name asked for twice gives the same texture, so materials that share a picture
            // also share the pointer.
            auto& picture = pictures[name];
            if (!picture)
                picture = std::make_unique<Texture>(name, 0);
            return picture.get();
        }
    } textures;
    {
        // The host is installed for the loft alone, the step that asks for textures. The static
        // map keeps them alive for the checks after this block.
        ScopedHost<DesignHost> guard(textures);
        path.LoftDirectionBand(lineA, lineB, corners, closed, meshes);
    }
    ASSERT_FALSE(meshes.empty());
    // u runs across the 48 inches of the band, 0 on one side and 48/36 on the other, and v along
    // it, the distance from the line's start at x = 0 over 36: the picture turns with the line.
    float uMin = 1e9f, uMax = -1e9f, vMin = 1e9f, vMax = -1e9f;
    float side = 0.0f; // which edge of the band u starts on: -1 at z = -24, +1 at z = 24
    size_t vertices = 0;
    for (ModelMesh* m : meshes) {
        ASSERT_TRUE(m->data);
        EXPECT_EQ(m->material.GetColorTexturePath(), path.surfaceMaterial.material3D.texture)
            << "the band is laid in the path's paving";
        for (const MeshVertex& v : m->data->vertices) {
            ++vertices;
            uMin = std::min(uMin, v.u);
            uMax = std::max(uMax, v.u);
            vMin = std::min(vMin, v.v);
            vMax = std::max(vMax, v.v);
            // Holds at each vertex, not just the ends: halfway, at x = 120, v is 3.333.
            EXPECT_NEAR(v.v, v.position.x / 36.0f, 1e-3f) << "at " << v.position.x << ", " << v.position.z;
            // The first vertex more than 12 from the centre line settles the direction of u. A low
            // u at negative z gives 1, so u = (24 + z) / 36 runs from 0 at z = -24 to 1.333 at z =
            // 24; otherwise the sign of z is turned round.
            if (side == 0.0f && std::fabs(v.position.z) > 12.0f)
                side = (v.u < 24.0f / 36.0f) == (v.position.z < 0.0f) ? 1.0f : -1.0f;
            // Vertices near the centre line that come before the side is settled are skipped, as
            // they can't tell the two directions apart.
            if (side != 0.0f) {
                EXPECT_NEAR(v.u, (24.0f + side * v.position.z) / 36.0f, 1e-3f)
                    << "at " << v.position.x << ", " << v.position.z;
            }
        }
        // The loft filled the caller's list, so the test deletes each mesh once its vertices have
        // been read.
        DeleteModelMesh(m);
    }
    // Without vertices the loop would have checked nothing; a band needs at least the four
    // corners.
    ASSERT_GT(vertices, 3u);
    // A side still at 0 would mean that u was not compared at any vertex.
    EXPECT_NE(side, 0.0f);
    EXPECT_NEAR(uMin, 0.0f, 1e-3f);
    EXPECT_NEAR(uMax, 48.0f / 36, 1e-3f);
    EXPECT_NEAR(vMin, 0.0f, 1e-3f);
    // 240 / 36 is 6.667 repeats along the band, against 1.333 across it, so swapped coordinates
    // would show.
    EXPECT_NEAR(vMax, 240.0f / 36, 1e-3f);
}

TEST(Path, DirectionEditingUsesSlotOne)
{
    Path path;
    path.InitFromOutline({{0, 0, 24}, {240, 0, 24}, {240, 0, -24}, {0, 0, -24}}, {0, 0, 0, 0}, nullptr);
    path.DirectionCurve().SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {240, 0, 0}}, {0, 0}, false);
    // Read before the edit mode changes, while GetShape still returns the outline.
    const std::vector<Vec3> outlineBefore = CurvePoints(*path.GetShape());
    path.editMode = 4;
    Shape* shape = path.GetShape();
    // In edit mode 4 GetShape returns the direction curve, and the id below takes its slot from
    // that shape.
    ASSERT_EQ(shape, &path.DirectionCurve());
    const int id = SubObjectId::Make(1, 0, shape->slot);
    // The state before the move is captured first, because MoveSubObject takes it as its starting
    // point.
    std::unique_ptr<ShapeSubObjectInfo> original = path.NewSubObjectInfo(id);
    ASSERT_TRUE(original);
    Mat4 move = kIdentityMatrix;
    Mat4Translate(move, 0, 0, 30);
    path.ToggleSubObjectSelected(id, true);
    EXPECT_TRUE(path.IsSubObjectSelected(id));
    ShapeSubObjectInfo out;
    out.id = id;
    path.MoveSubObject(move, *original, out, false);
    EXPECT_NEAR(CurvePoints(path.DirectionCurve())[1].z, 30.0f, 1e-3f);
    // Back in mode 0 GetShape returns the outline again, whose point 1 must not have moved along
    // with the direction's point 1.
    path.editMode = 0;
    EXPECT_EQ(CurvePoints(*path.GetShape())[1].z, outlineBefore[1].z);
}

// Deleting an outline point and a direction point in one step, then undoing it, brings both back:
// the direction's records must not stand in for the outline's.
TEST(Path, DeletedPointsOfBothShapesComeBackOnUndo)
{
    Path path;
    path.InitFromOutline({{0, 0, 24}, {240, 0, 24}, {240, 0, -24}, {0, 0, -24}}, {0, 0, 0, 0}, nullptr);
    // Three points, so that a line of two is left once the middle one is deleted.
    path.DirectionCurve().SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {120, 0, 0}, {240, 0, 0}}, {0, 0, 0}, false);
    const std::vector<Vec3> outlineBefore = CurvePoints(*path.GetShape());
    const std::vector<Vec3> directionBefore = CurvePoints(path.DirectionCurve());
    // The last argument selects the shape: point 2 of the outline in slot 0, and point 1 of the
    // direction in slot 1.
    const std::vector<int> ids{SubObjectId::Make(2, 0, 0), SubObjectId::Make(1, 0, 1)};
    std::vector<PointDeleteRecord> records;
    path.DeleteShapePoints(ids, records);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(CurvePoints(*path.GetShape()).size(), 3u);
    EXPECT_EQ(CurvePoints(path.DirectionCurve()).size(), 2u);
    // The records go back in reverse, so the last point deleted is the first put back and each
    // index fits the list as it was at that moment.
    path.ReinsertShapePoints({records.rbegin(), records.rend()});
    const std::vector<Vec3> outline = CurvePoints(*path.GetShape());
    const std::vector<Vec3> direction = CurvePoints(path.DirectionCurve());
    ASSERT_EQ(outline.size(), 4u);
    ASSERT_EQ(direction.size(), 3u);
    for (size_t k = 0; k < outline.size(); ++k)
        EXPECT_EQ(outline[k].x, outlineBefore[k].x) << k;
    // The x values 0, 120 and 240 all differ, so a point put back in the wrong place would show.
    for (size_t k = 0; k < direction.size(); ++k)
        EXPECT_EQ(direction[k].x, directionBefore[k].x) << k;
}

TEST(RegionPropDlg, GrassHeightsInCentimetres)
{
    std::vector<std::wstring> list;
    {
        // Metric units last for this block alone. The heights are rounded to whole centimetres: 1
        // inch is 2.54 and reads 3, 9 inches are 22.86 and read 23.
        UnitSystem metric(true);
        RegionPropDlg::FillGrassHeightChoices(list);
    }
    EXPECT_EQ(list, (std::vector<std::wstring>{L"Very short (3 cm)", L" Short (8 cm)", L"Medium (13 cm)",
                                               L"Tall (18 cm)", L"Very tall (23 cm)"}));
    // Filled again into the same list: entry 0 is now in inches, so the earlier choices were
    // replaced and not added to.
    RegionPropDlg::FillGrassHeightChoices(list);
    EXPECT_EQ(list[0], L"Very short (1\")");
    EXPECT_EQ(list[4], L"Very tall (9\")");
}

#include "shape/tests/PlanDrawing.h"

// While the direction is edited, a selected or highlighted path shows its direction line; a
// selected one with a direction point picked also shows the line's length.
TEST(Path, DirectionOverlayOfASelectedOrHighlightedPath)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    ScopedPlanDrawing plan;
    Path path;
    path.InitFromOutline({{0, 0, 24}, {240, 0, 24}, {240, 0, -24}, {0, 0, -24}}, {0, 0, 0, 0}, nullptr);
    path.AddBorder = false;
    path.DirectionCurve().SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {240, 0, 0}}, {0, 0}, false);
    path.Rebuild();
    const int first = SubObjectId::Make(0, 0, path.DirectionCurve().slot);
    // Formatted by the function for length values, so the label is matched in whatever units are
    // in force.
    const std::wstring length = FormatValue(kValueLength, 240, 1);
    struct Case
    {
        int editMode;
        bool selected, highlighted, pointPicked, autoDim;
        int labels;
    };
    // The first case meets every condition and shows one label. Each of the others changes one
    // thing: no point picked, dimensions off, highlighted instead of selected, or another edit
    // mode.
    for (const Case& c : {Case{4, true, false, true, true, 1}, Case{4, true, false, false, true, 0},
                          Case{4, true, false, true, false, 0}, Case{4, false, true, true, true, 0},
                          Case{0, true, false, true, true, 0}}) {
        path.editMode = c.editMode;
        path.Select(c.selected);
        path.SetStateBits(Object::StateHighlighted, c.highlighted);
        // The point is picked with a toggle, so a pick left from the case before would be switched
        // off instead of on.
        path.DirectionCurve().selection.clear();
        if (c.pointPicked)
            path.ToggleSubObjectSelected(first, true);
        plan.settings->AutoDim = c.autoDim;
        // Emptied before each draw, so labels queued by an earlier case are not counted again.
        DrawQueue::Clear();
        path.Draw();
        EXPECT_EQ(plan.TextsReading(length), c.labels)
            << c.editMode << c.selected << c.highlighted << c.pointPicked << c.autoDim;
    }
}
