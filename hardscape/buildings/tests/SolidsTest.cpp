// Extrusions, lathes, lofts and columns on their own: keys, tables, meshes and transforms.
#include "core/Box3.h"
#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "document/PersistStream.h"
#include "hardscape/buildings/Column.h"
#include "hardscape/buildings/Extrusion.h"
#include "hardscape/buildings/ExtrusionPropDlg.h"
#include "hardscape/buildings/Lathe.h"
#include "hardscape/buildings/LathePropDlg.h"
#include "hardscape/buildings/Loft.h"
#include "hardscape/buildings/LoftPropDlg.h"
#include "hardscape/buildings/tests/SavedKeys.h"
#include "objects/properties/PropList.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "shape/MeshBooleanObjects.h"
#include "shape/ShapeEditRecords.h"
#include "shape/SubObjectId.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Pi as a float. The tests rotate by half of it for a quarter turn, and the lathe tests use it as
// the open upper end of the axis angle's range.
constexpr float kHalfTurn = 3.14159265f;

// Flattens a model into one list in which every three entries in a row are a triangle. Vertices
// are looked up through the indices, so a vertex shared by two triangles appears twice, and the
// face checks below can step by three. Positions are taken as the mesh holds them, with no part
// transform applied. A null model or one without a root gives an empty list.
std::vector<MeshVertex> Corners(Model* model)
{
    std::vector<MeshVertex> out;
    if (!model || !model->Root())
        return out;
    // The vector serves as a stack for walking the part tree without recursion. Parts come out in
    // no useful order, but each mesh's indices are appended in one run, so triangles are never
    // split.
    std::vector<const Part*> parts{model->Root()};
    while (!parts.empty()) {
        const Part* part = parts.back();
        parts.pop_back();
        for (int m = 0; m < part->meshes.Count(); ++m)
            if (const MeshData* data = part->meshes[m]->data)
                for (uint32_t i : data->indices)
                    out.push_back(data->vertices[i]);
        for (int c = 0; c < part->children.Count(); ++c)
            parts.push_back(part->children[c]);
    }
    return out;
}

// Triangles whose face normal (from the winding) lies within a few degrees of the direction.
int Facing(const std::vector<MeshVertex>& c, const Vec3& n)
{
    // The direction must have unit length, because the dot product below is compared as a cosine.
    int count = 0;
    for (size_t i = 0; i + 2 < c.size(); i += 3) {
        const Vec3 a = c[i].position, b = c[i + 1].position, d = c[i + 2].position;
        Vec3 f = Cross(b - a, d - a);
        const float l = Length(f);
        // The cross product's length is twice the triangle's area. Slivers and collapsed triangles
        // have no usable direction, and dividing by a length near zero would spoil the comparison,
        // so they are left out of the count.
        if (l < 1e-6f)
            continue;
        f = f * (1.0f / l);
        // 0.99 is the cosine of about 8 degrees. A triangle facing the opposite way gives about -1
        // and is not counted, which is how one-sided and two-sided walls are told apart.
        count += Dot(f, n) > 0.99f ? 1 : 0;
    }
    return count;
}

// Grows a box from kEmptyBox3 over the vertices; an empty list hands that start value back
// unchanged.
Box3 BoxOf(const std::vector<MeshVertex>& c)
{
    Box3 b = kEmptyBox3;
    for (const MeshVertex& v : c)
        Box3Extend(b, v.position);
    return b;
}

// Four corners on y = 0, going round from (x0, z0) by way of (x1, z0). The first corner is not
// repeated at the end: whether the outline closes is decided by the flag passed on to
// SetFromPoints.
std::vector<Vec3> Square(float x0, float z0, float x1, float z1)
{
    return {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}};
}
// One entry for each corner of Square. Outlines with another number of points size their own list
// from the points, as the Make helpers do.
const std::vector<int> kLines(4, 0);

// Keeps the table's order, so comparing the result checks the sequence of the rows as well as
// which ones are there.
std::vector<int> Ids(const PropList& t)
{
    std::vector<int> out;
    for (const Prop& p : t)
        out.push_back(p.id);
    return out;
}

// Reads a row the way a property panel would receive it, through GetProps. An absent row gives a
// text no real value matches, so the comparison fails readably instead of following a null
// pointer.
std::wstring Row(const Object& o, int id)
{
    PropList rows;
    o.GetProps(rows);
    const Prop* row = rows.Find(id);
    return row ? row->value : L"(missing)";
}

// Sets the outline and the flags first and rebuilds last, so the mesh is made from all of them.
// Callers set fields such as Taper and Smooth before calling, for the same reason. The return
// value is the extrusion passed in, not a new one.
Extrusion* MakeExtrusion(Extrusion& e, const std::vector<Vec3>& pts, bool closed, bool caps)
{
    e.Outline.SetFromPoints(kIdentityMatrix, pts, std::vector<int>(pts.size(), 0), closed);
    e.Outline.mergeHoles = true;
    e.AddCaps = caps;
    e.Rebuild();
    return &e;
}

// A hole as a second curve, running against the outline as a loaded design's holes do.
void AddHole(Shape& shape, const std::vector<Vec3>& pts)
{
    // Allocated here and not freed here: from the push_back on, the shape's list is what holds the
    // curve.
    auto* hole = new Curve();
    hole->SetLinePoints(pts, true);
    // The tests pass the hole's corners in the same order as the outline's, so the opposite
    // direction has to be set explicitly, once the points are in place.
    hole->SetOrientation(0);
    shape.curves.push_back(hole);
}

// A loaded 10 in square that does not merge its holes becomes the outline, which still does.
template <class Solid>
void ExpectShapeTakenMerging(Solid& solid)
{
    // Shared by the extrusion and the lathe, which both keep their shape in Outline. The flag is
    // turned off on the source so that simply copying it across would fail the first check. The
    // pointer check shows that the solid still works on its own member rather than on this local
    // shape, and the count of one shows that the old curves were replaced, not added to.
    Shape other{0};
    other.SetFromPoints(kIdentityMatrix, Square(0, 0, 10, 10), kLines, true);
    other.mergeHoles = false;
    solid.SetShape(other, nullptr);
    EXPECT_TRUE(solid.Outline.mergeHoles);
    EXPECT_EQ(solid.GetShape(), &solid.Outline);
    EXPECT_EQ(solid.Outline.curves.size(), 1u);
}

} // namespace

// ---- Extrusion ----

TEST(Extrusions, TrianglesOfClosedOpenAndUncappedOutlines)
{
    const struct
    {
        std::vector<Vec3> points;
        bool closed, caps;
        int triangles;
        // In these rows the answer follows the caps flag and not whether the outline is closed:
        // the open outlines count as solid with caps on, and the closed square without caps does
        // not.
        bool solid;
    } cases[] = {
        // Four walls of two triangles, and two caps of two.
        {Square(0, 0, 48, 48), true, true, 12, true},
        // No caps: every wall twice, facing both ways.
        {Square(0, 0, 48, 48), true, false, 16, false},
        // Open: one two-sided wall per segment and no caps even with caps on.
        {{{0, 0, 0}, {48, 0, 0}}, false, true, 4, true},
        {{{0, 0, 0}, {48, 0, 0}, {48, 0, 48}}, false, true, 8, true},
    };
    for (const auto& c : cases) {
        Extrusion e;
        MakeExtrusion(e, c.points, c.closed, c.caps);
        EXPECT_EQ(Row(e, Extrusion::kTrianglesRow), std::to_wstring(c.triangles)) << c.closed << c.caps;
        EXPECT_EQ(e.IsBooleanSolid(SolidBooleanOp::Union, false), c.solid);
    }
    // An open outline's walls show from both sides.
    Extrusion open;
    // One segment along x makes a wall in the plane z = 0. Of its four triangles two face +z and
    // two face -z, and none face up although caps are asked for.
    MakeExtrusion(open, {{0, 0, 0}, {48, 0, 0}}, false, true);
    const std::vector<MeshVertex> c = Corners(open.GetOwnModel());
    EXPECT_EQ(Facing(c, {0, 0, 1}), 2);
    EXPECT_EQ(Facing(c, {0, 0, -1}), 2);
    EXPECT_EQ(Facing(c, {0, 1, 0}), 0);
}

TEST(Extrusions, KeysInOrderAndBack)
{
    Extrusion e;
    MakeExtrusion(e, Square(0, 0, 48, 48), true, false);
    // The fields are changed after the rebuild and saved without another one, so the text has to
    // come from the fields and not from the mesh. Height 36 also differs from the 12 a fresh
    // extrusion stands, so a key that was not read back would show.
    e.Height = 36;
    e.Taper = 25;
    e.Smooth = false;
    e.Elevation = 6;
    const std::wstring text = SavedText(e);
    const std::vector<std::wstring> keys = SavedKeyNames(text);
    ASSERT_GE(keys.size(), 6u);
    EXPECT_EQ(keys[0], L"Height");
    EXPECT_EQ(keys[1], L"Taper");
    EXPECT_EQ(keys[2], L"AddCaps");
    EXPECT_EQ(keys[3], L"Smooth");
    // The outline, then the base's block.
    const size_t curves = SavedKeyIndex(keys, L"NumCurves");
    const size_t elevation = SavedKeyIndex(keys, L"Elevation");
    ASSERT_LT(curves, keys.size());
    ASSERT_LT(elevation, keys.size());
    EXPECT_LT(curves, elevation);
    // The extrusion's own keys lead, the outline follows and the base's block ends the text. A
    // reader that takes the keys in sequence depends on this order.
    EXPECT_EQ(keys.back(), L"Mirror");

    Extrusion back;
    PersistStream in(text);
    back.Load(in);
    EXPECT_EQ(back.Height, 36);
    EXPECT_EQ(back.Taper, 25);
    EXPECT_FALSE(back.AddCaps);
    EXPECT_FALSE(back.Smooth);
    EXPECT_EQ(back.Elevation, 6);
    ASSERT_EQ(back.Outline.curves.size(), 1u);
    EXPECT_TRUE(back.IsClosed());
    EXPECT_EQ(back.Outline.curves[0]->points.size(), 4u);
    EXPECT_TRUE(back.Outline.mergeHoles);
}

TEST(Extrusions, ClassTableAndPanel)
{
    Extrusion::InitDefaultProps();
    const PropList& t = Extrusion::DefaultProps();
    // The comparison is by position: 31 stands before 30 in the table.
    EXPECT_EQ(Ids(t), (std::vector<int>{27, 12, 13, 22, 28, 29, 31, 30, 33, 34, 35}));
    EXPECT_EQ(t.Find(27)->value, L"Add Extrusion");
    // The row keeps its limits packed in its params text. The hard range of 1 to 1200 is wider
    // than the soft range of 1 to 600.
    const Prop::NumberParams height = t.Find(28)->ParseNumberParams();
    EXPECT_EQ(height.min, 1);
    EXPECT_EQ(height.max, 1200);
    EXPECT_EQ(height.softMin, 1);
    EXPECT_EQ(height.softMax, 600);
    EXPECT_EQ(std::wcstof(t.Find(28)->value.c_str(), nullptr), 12.0f);
    EXPECT_EQ(std::wcstof(t.Find(29)->value.c_str(), nullptr), 0.0f);
    EXPECT_EQ(t.Find(29)->ParseNumberParams().max, 100);
    EXPECT_EQ(t.Find(31)->value, L"1");
    EXPECT_EQ(t.Find(30)->value, L"1");
    EXPECT_EQ(t.Find(30)->params, L"Add caps");
    EXPECT_EQ(t.Find(35)->value, L"1");
    // Row 23 is missing from the class table but present among an object's own rows below, so the
    // two lists cannot stand in for each other.
    EXPECT_EQ(t.Find(23), nullptr);

    Extrusion e;
    PropList rows;
    e.GetProps(rows);
    for (int absent : {24, 25, 26})
        EXPECT_EQ(rows.Find(absent), nullptr) << absent;
    for (int present : {23, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37})
        EXPECT_NE(rows.Find(present), nullptr) << present;
    EXPECT_EQ(rows.Find(37)->params, L"Triangles");
    const std::vector<Object*> selection{&e};
    EXPECT_EQ(ExtrusionPropDlg(&Extrusion::DefaultProps()).HelpTopic(), 705);
    EXPECT_EQ(ExtrusionPropDlg(selection).HelpTopic(), 706);
}

TEST(Extrusions, TaperNarrowsTheTopAboutTheCentre)
{
    // A 40 x 20 outline whose box centre is (30, 20).
    const struct
    {
        // The share, in percent, by which the top shrinks. The outline's half width is 20, so the
        // top's is 20 x (1 - taper / 100): 20 at 0, 10 at 50 and 0 at 100. At 100 the top has
        // shrunk to a point, and no triangle with an area is left facing up.
        float taper;
        int upward;      // top cap triangles
        float topHalfX;  // half the top's x extent
    } cases[] = {{0, 2, 20}, {50, 2, 10}, {100, 0, 0}};
    for (const auto& c : cases) {
        Extrusion e;
        e.Taper = c.taper;
        MakeExtrusion(e, Square(10, 10, 50, 30), true, true);
        const std::vector<MeshVertex> corners = Corners(e.GetOwnModel());
        EXPECT_EQ(Facing(corners, {0, 1, 0}), c.upward) << c.taper;
        float topMin = 1e9f, topMax = -1e9f;
        // Picks out the top's vertices by their height. If none were found, the start values of
        // 1e9 and -1e9 would remain and fail the checks below.
        for (const MeshVertex& v : corners)
            if (std::fabs(v.position.y - e.Height) < 1e-3f) {
                topMin = std::min(topMin, v.position.x);
                topMax = std::max(topMax, v.position.x);
            }
        // The mesh stands about its own centre.
        EXPECT_NEAR(topMin, -c.topHalfX, 1e-3f) << c.taper;
        EXPECT_NEAR(topMax, c.topHalfX, 1e-3f) << c.taper;
        // The position is the centre of the outline's box, (10 + 50) / 2 = 30 and (10 + 30) / 2 =
        // 20, and it must not shift with the taper.
        EXPECT_NEAR(e.Pos.x, 30, 1e-4f);
        EXPECT_NEAR(e.Pos.z, 20, 1e-4f);
    }
}

TEST(Extrusions, HoleGetsInwardWallsAndHoledCaps)
{
    // The steps of MakeExtrusion are written out here because the hole has to be added after
    // SetFromPoints and before the rebuild.
    Extrusion e;
    e.Outline.SetFromPoints(kIdentityMatrix, Square(0, 0, 60, 60), kLines, true);
    AddHole(e.Outline, Square(20, 20, 40, 40));
    e.Outline.mergeHoles = true;
    e.Rebuild();
    const std::vector<MeshVertex> c = Corners(e.GetOwnModel());
    // Outer walls face out, the hole's walls face into the hole (towards its centre (30, 30),
    // which is the mesh's origin): one wall each way per side.
    int inward = 0, outward = 0, bridge = 0;
    for (size_t i = 0; i + 2 < c.size(); i += 3) {
        Vec3 f = Cross(c[i + 1].position - c[i].position, c[i + 2].position - c[i].position);
        // Leaves only upright triangles: the caps have a normal with a y part, and collapsed
        // triangles have none at all.
        if (std::fabs(f.y) > 1e-3f || Length(f) < 1e-6f)
            continue;
        const Vec3 mid = (c[i].position + c[i + 1].position + c[i + 2].position) * (1.0f / 3);
        // The distance from the middle measured square-wise, so every point of one side of a
        // centred square gives the same value. Triangles of the outer walls come out at 30 and
        // those of the hole at 10. A wall anywhere else would be a seam joining the hole to the
        // outline, which must not show up in the mesh.
        const float r = std::max(std::fabs(mid.x), std::fabs(mid.z));
        const bool towardsCentre = Dot(f, Vec3{mid.x, 0, mid.z}) < 0;
        if (r > 29)
            outward += towardsCentre ? 0 : 1;
        else if (r > 9 && r < 11)
            inward += towardsCentre ? 1 : 0;
        else
            ++bridge;
    }
    // Four sides of two triangles each. A triangle facing the wrong way adds nothing to its count,
    // so flipped walls show as fewer than 8.
    EXPECT_EQ(outward, 8);
    EXPECT_EQ(inward, 8);
    EXPECT_EQ(bridge, 0);
    // Both caps cover the ring and leave the hole open: the area facing up is 60^2 - 20^2.
    float up = 0;
    // Areas are added up because the number of triangles in a holed cap depends on how it is cut.
    // Each cross product is twice a triangle's area, hence the half.
    for (size_t i = 0; i + 2 < c.size(); i += 3) {
        const Vec3 f = Cross(c[i + 1].position - c[i].position, c[i + 2].position - c[i].position);
        if (f.y > 0 && std::fabs(f.x) < 1e-3f && std::fabs(f.z) < 1e-3f)
            up += f.y / 2;
    }
    EXPECT_NEAR(up, 3600 - 400, 1e-1f);
}

TEST(Extrusions, OpeningDropsHolesAndTheUndoRestoresThem)
{
    Extrusion e;
    e.Outline.SetFromPoints(kIdentityMatrix, Square(0, 0, 60, 60), kLines, true);
    AddHole(e.Outline, Square(20, 20, 40, 40));
    std::wstring before;
    PropUndoData undo;
    // This has to run before the row is changed: it takes both the row's text and the undo data.
    // The text "1" says only that the outline was closed and could not bring the hole back.
    e.GetProperty(Extrusion::kClosedRow, before, &undo);
    EXPECT_EQ(before, L"1");
    ASSERT_FALSE(undo.empty());
    e.SetProperty(Extrusion::kClosedRow, L"0");
    EXPECT_EQ(e.Outline.curves.size(), 1u);
    EXPECT_FALSE(e.IsClosed());
    // The same call as the one above plus the undo data, which is what restores the second curve.
    // Setting "1" alone would have nothing to rebuild the hole from.
    e.SetProperty(Extrusion::kClosedRow, before, &undo);
    EXPECT_EQ(e.Outline.curves.size(), 2u);
    EXPECT_TRUE(e.IsClosed());
    EXPECT_TRUE(e.Outline.mergeHoles);
}

TEST(Extrusions, EitherWindingGivesOutwardWalls)
{
    std::vector<Vec3> ccw = Square(0, 0, 48, 48);
    // The same four corners backwards, so both directions of drawing have to give the same outward
    // walls.
    std::vector<Vec3> cw(ccw.rbegin(), ccw.rend());
    for (const auto& pts : {ccw, cw}) {
        Extrusion e;
        e.Smooth = false;
        MakeExtrusion(e, pts, true, true);
        const std::vector<MeshVertex> c = Corners(e.GetOwnModel());
        for (const Vec3& n : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}})
            EXPECT_EQ(Facing(c, n), 2);
        // The walls face where their vertex normals point: away from the middle.
        for (const MeshVertex& v : c) {
            // Only wall vertices have a level normal; those of the caps are skipped. The mesh
            // stands about its own centre, so a vertex's position points outwards: at (24, 24)
            // with the normal (1, 0, 0) the sum is 24, and an inward normal would give -24.
            if (std::fabs(v.normal.y) < 1e-3f) {
                EXPECT_GT(v.normal.x * v.position.x + v.normal.z * v.position.z, 0);
            }
        }
    }
}

TEST(Extrusions, MovesTheOutlineAndFollowsItsCentre)
{
    Extrusion e;
    MakeExtrusion(e, Square(0, 0, 40, 20), true, true);
    EXPECT_NEAR(e.Pos.x, 20, 1e-4f);
    const Mat4 start = e.GetTransform();
    // The outline's centre starts at (20, 10), so the move should end at (120, -20). The position
    // is read only after the rebuild, which is where it follows the outline.
    e.Translate(start, e.GetBasePosition(), {100, 0, -30});
    e.Rebuild();
    EXPECT_NEAR(e.Pos.x, 120, 1e-3f);
    EXPECT_NEAR(e.Pos.z, -20, 1e-3f);
    EXPECT_EQ(e.Angles.y, 0);
    // A vertical move is the elevation's.
    e.Translate(e.GetTransform(), e.GetBasePosition(), {0, 12, 0}, true);
    EXPECT_EQ(e.Elevation, 12);
    EXPECT_NEAR(e.Pos.x, 120, 1e-3f);
    // Turned a quarter about its centre, the 40 x 20 outline is 20 x 40.
    e.Rotate(e.GetTransform(), {120, 0, -20}, {}, e.GetRotation(), kHalfTurn / 2);
    e.Rebuild();
    const Box3 b = e.GetBounds3D();
    EXPECT_NEAR(b.maxX - b.minX, 20, 1e-2f);
    EXPECT_NEAR(b.maxZ - b.minZ, 40, 1e-2f);
    EXPECT_NEAR(e.Pos.x, 120, 1e-3f);
    EXPECT_EQ(e.Angles.y, 0);
}

TEST(Extrusions, ScalingAndPickingWorkOnTheOutline)
{
    Extrusion e;
    MakeExtrusion(e, Square(0, 0, 40, 20), true, true);
    // The transform tools keep the outline's matrix: a move shows in it, the heading stays 0.
    e.Translate(e.GetMatrixRef(), e.GetBasePosition(), {100, 0, 0});
    EXPECT_EQ(e.GetMatrixRef().m[12], 100);
    EXPECT_EQ(e.GetTransform().m[12], 100);
    // The turn goes into the outline's matrix, so the heading still reads 0. The turn back by the
    // same angle squares the outline up with the axes again; the box sizes checked below would not
    // hold for a slanted one.
    e.Rotate(e.GetMatrixRef(), {120, 0, 10}, {}, e.GetHeading(), 0.4f);
    EXPECT_EQ(e.GetHeading(), 0.0f);
    e.Rotate(e.GetMatrixRef(), {120, 0, 10}, {}, e.GetHeading(), -0.4f);
    // Doubled about its centre: twice as wide and deep, the walls as high as before.
    e.Scale(e.GetMatrixRef(), {120, 0, 10}, {}, {1, 1, 1}, {1, 1, 1});
    e.Rebuild();
    // The plan grows from 40 x 20 to 80 x 40 about (120, 10). The height is a field of its own and
    // not part of the outline, so it stays at 12.
    const Box3 b = e.GetBounds3D();
    EXPECT_NEAR(b.maxX - b.minX, 80, 1e-2f);
    EXPECT_NEAR(b.maxZ - b.minZ, 40, 1e-2f);
    EXPECT_NEAR(b.maxY - b.minY, 12, 1e-3f);
    EXPECT_NEAR(e.Pos.x, 120, 1e-3f);
    // A ray from above lands on the top cap at the walls' height.
    PickQuery q;
    // The ray runs straight down through the middle and crosses the top at 12 as well as the
    // bottom at 0. The expected hit at 12 means that the one nearer the ray's start wins.
    PickQuery::Init(q, {120, 100, 10}, {120, -100, 10}, 0);
    e.RayPick(q);
    ASSERT_TRUE(q.Hit);
    EXPECT_EQ(q.HitObject, &e);
    EXPECT_NEAR(q.HitPoint.y, 12, 1e-3f);
    ExpectShapeTakenMerging(e);
    // The bounds follow the newly taken shape only after a rebuild; the width is then that of the
    // 10 in square and not the 80 from before.
    e.Rebuild();
    EXPECT_NEAR(e.GetBounds3D().maxX - e.GetBounds3D().minX, 10, 1e-3f);
}

TEST(Extrusions, OutlineWithoutCurvesIsEmptyAndOpen)
{
    Extrusion e;
    PersistStream in(L"Height=12\nAddCaps=1\nNumCurves=0\n");
    e.Load(in);
    e.Rebuild();
    EXPECT_TRUE(e.Outline.curves.empty());
    EXPECT_EQ(Row(e, Extrusion::kClosedRow), L"0");
    EXPECT_EQ(Row(e, Extrusion::kTrianglesRow), L"0");
    // Caps on nothing make no solid: no boolean command may take it.
    ASSERT_TRUE(e.AddCaps);
    // Both places in a command are tried. IsBooleanSolid is told whether this is the second
    // operand and CanBeSolidOperand whether it is the first, so the flag is turned round between
    // the two calls.
    for (SolidBooleanOp op : {SolidBooleanOp::Union, SolidBooleanOp::Clip})
        for (bool second : {false, true}) {
            EXPECT_FALSE(e.IsBooleanSolid(op, second));
            EXPECT_FALSE(CanBeSolidOperand(&e, op, !second));
        }
    // Closing nothing does nothing.
    e.SetProperty(Extrusion::kClosedRow, L"1");
    // Code that handles this row must not reach for the first curve without checking that there is
    // one, and must not make one up.
    EXPECT_TRUE(e.Outline.curves.empty());
}

// ---- Lathe ----

namespace {
// Works like MakeExtrusion: sweep, side count and the other fields have to be set before the call,
// as the rebuild at its end makes the mesh from them.
Lathe* MakeLathe(Lathe& l, const std::vector<Vec3>& pts, bool closed)
{
    l.Outline.SetFromPoints(kIdentityMatrix, pts, std::vector<int>(pts.size(), 0), closed);
    l.Outline.mergeHoles = true;
    l.Rebuild();
    return &l;
}
} // namespace

TEST(Lathes, RingsOfAClosedSquare)
{
    const struct
    {
        // The triangle count is steps x 4 profile sides x 2: 24 steps give 192, 3 give 24 and the
        // limit of 60 gives 480. Two sides give the same 24 as three because three is the least
        // number of steps built.
        int sides;
        int triangles;
    } cases[] = {
        // 25 rings of 5 vertices: 24 steps of 4 quads.
        {24, 192},
        // Two sides are built as three steps.
        {2, 24},
        {3, 24},
        // A file's two thousand million are held to sixty.
        {2000000000, 480},
    };
    for (const auto& c : cases) {
        Lathe l;
        l.NumSides = c.sides;
        MakeLathe(l, Square(0, 0, 12, 12), true);
        EXPECT_EQ(Row(l, Lathe::kTrianglesRow), std::to_wstring(c.triangles)) << c.sides;
        EXPECT_EQ(l.AxisLine.size(), 2u);
    }
}

TEST(Lathes, MirrorIsSavedTwiceTheLathesFirst)
{
    // The lathe has two mirror flags saved under one key name. They are set to opposite values
    // here, so a mix-up on loading cannot go unnoticed.
    Lathe l;
    MakeLathe(l, Square(0, 0, 12, 12), true);
    l.LatheMirror = true;
    l.Mirror = false;
    l.NumSides = 30;
    l.SweepAngle = 180;
    l.AxisAngle = 0.5f;
    const std::wstring text = SavedText(l);
    const std::vector<std::wstring> keys = SavedKeyNames(text);
    ASSERT_GE(keys.size(), 7u);
    EXPECT_EQ(keys[0], L"NumSides");
    EXPECT_EQ(keys[6], L"Mirror");
    // The search starts behind the lathe's own key at place 6 and so finds the second one, which
    // comes after the outline. The name does not tell the two apart, only the order does: loading
    // has to read them in the sequence in which they were saved.
    const size_t second = SavedKeyIndex(keys, L"Mirror", 7);
    ASSERT_LT(second, keys.size());
    EXPECT_LT(SavedKeyIndex(keys, L"NumCurves"), second);
    Lathe back;
    PersistStream in(text);
    back.Load(in);
    EXPECT_TRUE(back.LatheMirror);
    EXPECT_FALSE(back.Mirror);
    EXPECT_EQ(back.NumSides, 30);
    EXPECT_EQ(back.SweepAngle, 180);
    EXPECT_NEAR(back.AxisAngle, 0.5f, 1e-6f);
}

TEST(Lathes, UnreadableAnglesKeepTheirDefaults)
{
    Lathe l;
    // Two kinds of bad value: nan and inf are dropped and leave the defaults of 360 and 12, while
    // 1e30 is a finite number and is brought into the range from minus a half turn up to, but not
    // including, a half turn. The side count is only limited when the mesh is built.
    PersistStream in(L"NumSides=2000000000\nSweepAngle=nan\nAxisOffset=inf\nAxisAngle=1e30\nNumCurves=0\n");
    l.Load(in);
    EXPECT_EQ(l.SweepAngle, 360);
    EXPECT_EQ(l.AxisOffset, 12);
    EXPECT_TRUE(l.AxisAngle >= -kHalfTurn && l.AxisAngle < kHalfTurn);
    l.Rebuild();
    EXPECT_EQ(l.MeshSides(), 60);
    EXPECT_FALSE(l.IsBooleanSolid(SolidBooleanOp::Union, false));
    EXPECT_EQ(Row(l, Lathe::kClosedRow), L"0");
    // A turn from no heading at all ends within a turn.
    l.Rotate(kIdentityMatrix, {0, 0, 0}, {}, NAN, 1.0f);
    EXPECT_TRUE(std::isfinite(l.AxisAngle));
}

TEST(Lathes, SolidForTheBooleanCommands)
{
    const struct
    {
        // The solid answer is asked for without a rebuild, so it has to come from the fields. A
        // sweep of 359.95 still passes as a full turn and 359.8 does not, even with caps on. An
        // open profile needs both the full turn and caps, except as the second operand of a clip,
        // where neither is required.
        float sweep;
        bool closed, caps;
        SolidBooleanOp op;
        bool second, solid;
    } cases[] = {
        {360, true, false, SolidBooleanOp::Union, false, true},
        {359.95f, true, false, SolidBooleanOp::Union, false, true},
        {359.8f, true, true, SolidBooleanOp::Union, false, false},
        {360, false, true, SolidBooleanOp::Subtract, true, true},
        {360, false, false, SolidBooleanOp::Subtract, true, false},
        {180, false, false, SolidBooleanOp::Clip, true, true},
        {180, false, false, SolidBooleanOp::Clip, false, false},
    };
    for (const auto& c : cases) {
        Lathe l;
        l.SweepAngle = c.sweep;
        l.AddCaps = c.caps;
        l.Outline.SetFromPoints(kIdentityMatrix, Square(0, 0, 12, 12), kLines, c.closed);
        EXPECT_EQ(l.IsBooleanSolid(c.op, c.second), c.solid) << c.sweep << c.closed << c.caps;
    }
}

TEST(Lathes, AddCapsAppliesWhereEndsAreOpen)
{
    const struct
    {
        // The switch applies when exactly one of the two holds, a closed profile or a full turn. A
        // closed profile swept all the way round has no ends, and swept part of the way it has two
        // end faces to fill. An open profile can be capped only after a full turn.
        bool closed;
        float sweep;
        bool enabled;
    } cases[] = {{true, 360, false}, {true, 180, true}, {false, 360, true}, {false, 180, false}};
    for (const auto& c : cases) {
        Lathe l;
        l.SweepAngle = c.sweep;
        l.Outline.SetFromPoints(kIdentityMatrix, Square(0, 0, 12, 12), kLines, c.closed);
        EXPECT_EQ(LathePropDlg::CapsApply({&l}), c.enabled) << c.closed << c.sweep;
    }
    Lathe::InitDefaultProps();
    Lathe l;
    EXPECT_EQ(LathePropDlg(&Lathe::DefaultProps()).HelpTopic(), 707);
    EXPECT_EQ(LathePropDlg(std::vector<Object*>{&l}).HelpTopic(), 708);
    EXPECT_EQ(Ids(Lathe::DefaultProps()), (std::vector<int>{27, 12, 13, 22, 28, 29, 30, 32, 31, 34, 35, 36}));
    EXPECT_EQ(Lathe::DefaultProps().Find(28)->ParseNumberParams().min, 2);
}

TEST(Lathes, DefaultRingSitsHalfBelowTheGround)
{
    // The axis lies 12 beyond a profile that is 12 wide, which puts the far side 24 away from it.
    Lathe l;
    MakeLathe(l, Square(0, 0, 12, 12), true);
    const Box3 b = l.GetBounds3D();
    // The far side of the profile is 24 in from the axis: the ring reaches 24 above and below.
    EXPECT_NEAR(b.minY, -24, 0.5f);
    // The tolerance allows for the ring being made of flat steps, whose highest vertex can fall
    // short of the full radius. With 24 steps the shortfall is at most 24 x (1 - cos 7.5 degrees),
    // about 0.2.
    EXPECT_NEAR(b.maxY, 24, 0.5f);
}

TEST(Lathes, HalfTurnOfAClosedProfileIsCappedAtBothEnds)
{
    Lathe l;
    l.SweepAngle = 180;
    l.Smooth = false;
    MakeLathe(l, Square(0, 0, 12, 12), true);
    const std::vector<MeshVertex> c = Corners(l.GetOwnModel());
    const Box3 b = BoxOf(c);
    // Half a turn arches over the ground and does not go below it, unlike the full ring above.
    EXPECT_NEAR(b.minY, 0, 1e-3f);
    // Both ends lie on the ground, one either side of the axis; each is closed by a cap that
    // faces down, away from the solid, and so do the cap's vertex normals.
    int left = 0, right = 0;
    for (size_t i = 0; i + 2 < c.size(); i += 3) {
        const Vec3 f = Cross(c[i + 1].position - c[i].position, c[i + 2].position - c[i].position);
        // A triangle is part of an end cap when all three of its corners lie on the ground. Two
        // corners are not enough, since the sides of the first and last step also touch the ground
        // along an edge.
        const bool flat = std::fabs(c[i].position.y) < 1e-3f && std::fabs(c[i + 1].position.y) < 1e-3f &&
                          std::fabs(c[i + 2].position.y) < 1e-3f;
        if (!flat || Length(f) < 1e-6f)
            continue;
        // The winding decides which side is drawn and the vertex normals decide the shading, so
        // the two are checked separately and have to agree.
        EXPECT_LT(f.y, 0);
        for (size_t k = i; k < i + 3; ++k)
            EXPECT_LT(c[k].normal.y, -0.99f);
        (c[i].position.x < 0 ? left : right) += 1;
    }
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 2);
}

TEST(Lathes, MirrorAndTurnCarryTheAxis)
{
    Lathe l;
    MakeLathe(l, Square(0, 0, 12, 12), true);
    // An angle other than 0 is needed to see the sign change. The second mirroring has to restore
    // both the flag and the angle, so neither may be set to a fixed value.
    l.AxisAngle = 0.3f;
    // The design mirrored across x: the axis turns with the profile and changes sides.
    Mat4 mirror = kIdentityMatrix;
    Mat4Scale(mirror, -1, 1, 1);
    l.ApplyTransform(mirror);
    EXPECT_TRUE(l.LatheMirror);
    EXPECT_NEAR(l.AxisAngle, -0.3f, 1e-5f);
    l.ApplyTransform(mirror);
    EXPECT_FALSE(l.LatheMirror);
    EXPECT_NEAR(l.AxisAngle, 0.3f, 1e-5f);

    // A quarter turn about the profile's centre turns the solid as a whole: its plan box turns
    // about the same point.
    Lathe t;
    t.SweepAngle = 180;
    // A profile of 12 x 36 is used because a square would look the same after a quarter turn. Its
    // centre (6, 18) is the pivot.
    MakeLathe(t, Square(0, 0, 12, 36), true);
    const Box3 before = t.GetBounds3D();
    const Vec3 pivot{6, 0, 18};
    t.Rotate(t.GetTransform(), pivot, {}, t.GetRotation(), kHalfTurn / 2);
    EXPECT_NEAR(t.AxisAngle, kHalfTurn / 2, 1e-5f);
    t.Rebuild();
    const Box3 after = t.GetBounds3D();
    EXPECT_NEAR(after.maxX - after.minX, before.maxZ - before.minZ, 0.05f);
    EXPECT_NEAR(after.maxZ - after.minZ, before.maxX - before.minX, 0.05f);
    // Each corner of the old box, turned about the pivot, is a corner of the new one.
    Mat4 turn = kIdentityMatrix;
    // Moves the pivot to the origin, turns there and moves back; without the two moves the turn
    // would go round the design's origin.
    Mat4TranslateVec(turn, -pivot);
    Mat4RotateY(turn, kHalfTurn / 2);
    Mat4TranslateVec(turn, pivot);
    Vec3 corner{before.minX, 0, before.minZ};
    Mat4TransformPoints(turn, &corner, 1);
    // A quarter turn takes this corner to one of the other corners of the box, so either side is
    // accepted on each axis. A solid turned about another point would match neither.
    EXPECT_TRUE(std::fabs(corner.x - after.minX) < 0.05f || std::fabs(corner.x - after.maxX) < 0.05f);
    EXPECT_TRUE(std::fabs(corner.z - after.minZ) < 0.05f || std::fabs(corner.z - after.maxZ) < 0.05f);
}

TEST(Lathes, HeadingIsTheAxisAndShapesArriveMerging)
{
    Lathe l;
    MakeLathe(l, Square(0, 0, 12, 12), true);
    l.Rotate(l.GetMatrixRef(), {6, 0, 6}, {}, l.GetHeading(), kHalfTurn / 2);
    EXPECT_NEAR(l.GetHeading(), kHalfTurn / 2, 1e-5f);
    EXPECT_EQ(l.GetHeading(), l.AxisAngle);
    // A second quarter from there: the turns add up, and past a half turn the angle wraps.
    l.Rotate(l.GetMatrixRef(), {6, 0, 6}, {}, l.GetHeading(), kHalfTurn);
    // A quarter and a half turn make three quarters, 1.5 pi, which lies outside the range and is
    // stored as that less a full turn: -0.5 pi.
    EXPECT_NEAR(l.GetHeading(), -kHalfTurn / 2, 1e-5f);
    const Mat4 before = l.GetMatrixRef();
    l.Translate(before, l.GetBasePosition(), {30, 0, 0});
    EXPECT_NEAR(l.GetMatrixRef().m[12], before.m[12] + 30, 1e-4f);
    ExpectShapeTakenMerging(l);
}

// ---- Loft ----

namespace {
// The order matters: the default path is laid from the profile's centre, so the profile has to be
// there first, and the rebuild needs both.
Loft* MakeLoft(Loft& l, const std::vector<Vec3>& pts, bool closed)
{
    l.Profile.SetFromPoints(kIdentityMatrix, pts, std::vector<int>(pts.size(), 0), closed);
    l.Profile.mergeHoles = true;
    l.CreateDefaultPath();
    l.Rebuild();
    return &l;
}
} // namespace

TEST(Lofts, DefaultPathRunsFromTheProfilesCentre)
{
    Loft l;
    MakeLoft(l, Square(0, 0, 10, 20), true);
    ASSERT_EQ(l.Path.curves.size(), 1u);
    const Curve& path = *l.Path.curves[0];
    ASSERT_EQ(path.points.size(), 2u);
    EXPECT_FALSE(path.closed);
    EXPECT_NEAR(path.points[0].position.x, 5, 1e-4f);
    EXPECT_NEAR(path.points[0].position.z, 10, 1e-4f);
    EXPECT_NEAR(path.points[1].position.x, 5, 1e-4f);
    EXPECT_NEAR(path.points[1].position.z, 70, 1e-4f);
    for (const CurvePoint& p : path.points) {
        EXPECT_EQ(p.data[Loft::kScaleChannel], 100);
        EXPECT_EQ(p.type, CurvePoint::Line);
    }
    // The solid starts at the profile and runs 60 along +z, closed at both ends.
    const std::vector<MeshVertex> c = Corners(l.GetModel());
    const Box3 b = BoxOf(c);
    // The path runs from z = 10 to z = 70. The profile is stood upright across it, so its 10 in x
    // stays the width and its 20 in z becomes the height.
    EXPECT_NEAR(b.minZ, 10, 1e-3f);
    EXPECT_NEAR(b.maxZ, 70, 1e-3f);
    EXPECT_NEAR(b.maxX - b.minX, 10, 1e-3f);
    EXPECT_NEAR(b.maxY - b.minY, 20, 1e-3f);
    EXPECT_GT(Facing(c, {0, 0, 1}), 0);
    EXPECT_GT(Facing(c, {0, 0, -1}), 0);
    EXPECT_TRUE(l.IsBooleanSolid(SolidBooleanOp::Union, false));
}

TEST(Lofts, CapsAndSidesByPathAndSwitch)
{
    const struct
    {
        // Ends appear only on an open path with caps on. Without caps such a loft can be looked
        // into, so its sides are built facing both ways and it is no solid. A closed path has no
        // ends, so it makes a solid whatever the switch says.
        bool caps, pathClosed;
        bool ends, twoSided, solid;
    } cases[] = {
        {true, false, true, false, true},
        {false, false, false, true, false},
        {true, true, false, false, true},
        {false, true, false, false, true},
    };
    for (const auto& c : cases) {
        Loft l;
        l.AddCaps = c.caps;
        l.Profile.SetFromPoints(kIdentityMatrix, Square(0, 0, 10, 20), kLines, true);
        l.Profile.mergeHoles = true;
        if (c.pathClosed) {
            // A path made from plain points does not get its scales from CreateDefaultPath, so
            // each point is set to full size below, as a default path's points are.
            l.Path.SetFromPoints(kIdentityMatrix, Square(0, 0, 120, 120), kLines, true);
            for (CurvePoint& p : l.Path.curves[0]->points)
                p.data[Loft::kScaleChannel] = 100;
        } else {
            l.CreateDefaultPath();
        }
        l.Rebuild();
        const std::vector<MeshVertex> corners = Corners(l.GetModel());
        if (!c.pathClosed) {
            EXPECT_EQ(Facing(corners, {0, 0, -1}) > 0, c.ends) << c.caps;
            // Two-sided: the inward twin of every outward side.
            EXPECT_EQ(Facing(corners, {1, 0, 0}) == Facing(corners, {-1, 0, 0}) &&
                          Facing(corners, {1, 0, 0}) > 0, true);
            // Four sides of one span with two triangles each make 8, and 16 when every side is
            // doubled. The ends face along z and so do not enter this sum.
            const int sides = Facing(corners, {1, 0, 0}) + Facing(corners, {-1, 0, 0}) +
                              Facing(corners, {0, 1, 0}) + Facing(corners, {0, -1, 0});
            EXPECT_EQ(sides, c.twoSided ? 16 : 8) << c.caps;
        }
        EXPECT_EQ(l.IsBooleanSolid(SolidBooleanOp::Union, false), c.solid);
    }
    // An open profile is never a solid but may be a clip's second operand.
    Loft open;
    MakeLoft(open, {{0, 0, 0}, {10, 0, 0}, {10, 0, 20}}, false);
    EXPECT_FALSE(open.IsBooleanSolid(SolidBooleanOp::Union, false));
    EXPECT_FALSE(open.IsBooleanSolid(SolidBooleanOp::Clip, false));
    EXPECT_TRUE(open.IsBooleanSolid(SolidBooleanOp::Clip, true));
}

TEST(Lofts, HoleSweepsAnInnerTube)
{
    Loft plain, holed;
    MakeLoft(plain, Square(0, 0, 30, 30), true);
    holed.Profile.SetFromPoints(kIdentityMatrix, Square(0, 0, 30, 30), kLines, true);
    AddHole(holed.Profile, Square(10, 10, 20, 20));
    holed.Profile.mergeHoles = true;
    holed.CreateDefaultPath();
    holed.Rebuild();
    const std::vector<MeshVertex> p = Corners(plain.GetModel()), h = Corners(holed.GetModel());
    // The hole's four sides face into it: towards the path (x 15, y 15 about the middle).
    int inward = 0;
    for (size_t i = 0; i + 2 < h.size(); i += 3) {
        const Vec3 f = Cross(h[i + 1].position - h[i].position, h[i + 2].position - h[i].position);
        const Vec3 mid = (h[i].position + h[i + 1].position + h[i + 2].position) * (1.0f / 3);
        // The triangle's middle seen from the path's axis, with the 15 in y counted from the
        // bottom of the solid. A triangle on a hole's side lies about 5.3 away and one on an outer
        // side at least 15, so the limit of 7.5 below separates the two.
        const Vec3 off{mid.x - 15, mid.y - (holed.GetBounds3D().minY + 15), 0};
        if (std::fabs(f.z) > 1e-3f || Length(off) > 7.5f)
            continue;
        inward += Dot(f, off) < 0 ? 1 : 0;
    }
    EXPECT_EQ(inward, 8);
    // The caps keep the hole open: less area facing back than the plain square's.
    auto backArea = [](const std::vector<MeshVertex>& c) {
        float a = 0;
        for (size_t i = 0; i + 2 < c.size(); i += 3) {
            const Vec3 f = Cross(c[i + 1].position - c[i].position, c[i + 2].position - c[i].position);
            // Only triangles facing -z count, which means one end cap. Their z part is negative,
            // so subtracting half of it adds the area: 30 x 30 = 900 for the plain profile and 100
            // less with the 10 x 10 hole.
            if (f.z < 0 && std::fabs(f.x) < 1e-3f && std::fabs(f.y) < 1e-3f)
                a -= f.z / 2;
        }
        return a;
    };
    EXPECT_NEAR(backArea(p), 900, 0.5f);
    EXPECT_NEAR(backArea(h), 800, 0.5f);
}

TEST(Lofts, PathScales)
{
    Curve path;
    path.SetLinePoints({{0, 0, 0}, {0, 0, 100}}, false);
    const struct
    {
        // The scales of a span's two ends in percent, and how far along it the sample lies. The
        // result is the blend divided by 100: 200 and 400 at a quarter give 250, so 2.5. Zero or a
        // value that is no number counts as full size, and 600 is held at 5.
        float s1, s2, t;
        float expected;
    } cases[] = {
        {100, 100, 0, 1.0f}, {0, 0, 0, 1.0f}, {600, 600, 0, 5.0f}, {50, 150, 0.5f, 1.0f},
        {200, 400, 0.25f, 2.5f}, {NAN, 100, 0, 1.0f},
    };
    for (const auto& c : cases) {
        path.points[0].data[Loft::kScaleChannel] = c.s1;
        path.points[1].data[Loft::kScaleChannel] = c.s2;
        // Sampled path vertices name their span's first point by index, as the rebuild numbers them.
        const std::vector<float> s = Loft::PathScales(path, {{SubObjectId::Make(0, 0, 1), c.t, 0}});
        ASSERT_EQ(s.size(), 1u);
        EXPECT_NEAR(s[0], c.expected, 1e-5f) << c.s1 << " " << c.s2;
    }
}

TEST(Lofts, KeysTableAndRoundTrip)
{
    Loft l;
    MakeLoft(l, Square(0, 0, 10, 20), true);
    l.Elevation = 6;
    l.AddCaps = false;
    const std::wstring text = SavedText(l);
    const std::vector<std::wstring> keys = SavedKeyNames(text);
    const size_t elevation = SavedKeyIndex(keys, L"Elevation");
    const size_t caps = SavedKeyIndex(keys, L"AddCaps");
    const size_t firstCurves = SavedKeyIndex(keys, L"NumCurves");
    ASSERT_LT(firstCurves, keys.size());
    // The profile and the path each write a NumCurves key, so the second one has to be searched
    // for from behind the first.
    const size_t secondCurves = SavedKeyIndex(keys, L"NumCurves", firstCurves + 1);
    EXPECT_LT(SavedKeyIndex(keys, L"PlanShadowOffset"), elevation);
    EXPECT_EQ(caps, elevation + 1);
    EXPECT_LT(caps, firstCurves);
    EXPECT_LT(secondCurves, keys.size());

    Loft back;
    PersistStream in(text);
    back.Load(in);
    EXPECT_EQ(back.Elevation, 6);
    EXPECT_FALSE(back.AddCaps);
    ASSERT_EQ(back.Profile.curves.size(), 1u);
    ASSERT_EQ(back.Path.curves.size(), 1u);
    EXPECT_EQ(back.Path.curves[0]->points[1].data[Loft::kScaleChannel], 100);
    EXPECT_NEAR(back.Path.curves[0]->points[1].position.z, 70, 1e-3f);
    // Saving the loaded loft again has to give the identical text, which also catches keys that
    // the single checks above do not name.
    EXPECT_EQ(SavedText(back), text);

    Loft::InitDefaultProps();
    const PropList& t = Loft::DefaultProps();
    EXPECT_EQ(Ids(t), (std::vector<int>{27, 28, 29, 38, 39, 40, 42, 43, 44}));
    EXPECT_EQ(t.Find(27)->value, L"Add Loft");
    EXPECT_EQ(t.Find(29)->value, L"data\\retwall\\Stone76.jpg");
    EXPECT_EQ(t.Find(29)->int1, 64);
    EXPECT_EQ(t.Find(29)->int2, 2);
    EXPECT_EQ(std::wcstof(t.Find(39)->value.c_str(), nullptr), 0.0f);
    EXPECT_EQ(t.Find(40)->value, L"1");
    EXPECT_EQ(t.Find(44)->value, L"1");
    EXPECT_EQ(LoftPropDlg().HelpTopic(), 1132);
}

TEST(Lofts, VerticalMoveSnapsToTheGround)
{
    Loft l;
    MakeLoft(l, Square(0, 0, 10, 20), true);
    // The profile stands 20 tall about the path: its lowest point is 10 below at elevation 0.
    EXPECT_NEAR(l.GroundElevation, 10, 1e-3f);
    // The snapping distance depends on the size of the bounds, so the test takes it from the same
    // function and does not assume a number.
    const float tolerance = Box3SnapTolerance(l.GetBounds3D());
    l.Translate(l.GetTransform(), {0, 0, 0}, {0, 10 + tolerance * 0.5f, 0}, true, true);
    EXPECT_EQ(l.Elevation, l.GroundElevation);
    // The loft is already at 10 from the move before, yet the result is 10 + 2 tolerances and not
    // 20 and more. The move is measured from the base position passed in, here 0, and not from the
    // current elevation. At two tolerances from the ground it no longer snaps.
    l.Translate(l.GetTransform(), {0, 0, 0}, {0, 10 + tolerance * 2, 0}, true, true);
    EXPECT_NEAR(l.Elevation, 10 + tolerance * 2, 1e-4f);
    // With snapping off, the elevation is still held to its upper limit of 3600.
    l.Translate(l.GetTransform(), {0, 0, 0}, {0, 1e9f, 0}, true, false);
    EXPECT_EQ(l.Elevation, 3600);
}

TEST(Lofts, PathValuesThatAreNoNumbersKeepTheirDefaults)
{
    Loft l;
    MakeLoft(l, Square(0, 0, 10, 20), true);
    Curve& path = *l.Path.curves[0];
    // The bad values are written straight into the point data, past any check made on input, so
    // saving and loading have to cope with them.
    path.points[0].data[Loft::kHeightChannel] = NAN;
    path.points[1].data[Loft::kScaleChannel] = INFINITY;
    const std::wstring text = SavedText(l);
    Loft back;
    PersistStream in(text);
    back.Load(in);
    ASSERT_EQ(back.Path.curves.size(), 1u);
    EXPECT_EQ(back.Path.curves[0]->points[0].data[Loft::kHeightChannel], 0);
    // Read as never set, or as full size: either builds the profile at its own size.
    const float scale = back.Path.curves[0]->points[1].data[Loft::kScaleChannel];
    EXPECT_TRUE(scale == 0 || scale == 100) << scale;
    // The id names point 1, the last of an open path, so there is no next point to blend towards
    // and its own scale has to be enough.
    EXPECT_EQ(Loft::PathScales(*back.Path.curves[0], {{SubObjectId::Make(1, 0, 1), 0, 0}}), std::vector<float>{1.0f});
    back.Rebuild();
    EXPECT_GT(back.CountTriangles(), 0);
}

TEST(Lofts, ProfileWithoutCurvesBuildsNothing)
{
    Loft l;
    // Two counts of zero, one for each of the two shapes. Caps are on, but with no profile there
    // is nothing to close and nothing to count as a solid.
    PersistStream in(L"Elevation=0\nAddCaps=1\nNumCurves=0\nNumCurves=0\n");
    l.Load(in);
    l.Rebuild();
    EXPECT_EQ(l.CountTriangles(), 0);
    EXPECT_FALSE(l.IsBooleanSolid(SolidBooleanOp::Union, false));
    EXPECT_EQ(Row(l, Loft::kClosedRow), L"0");
}

TEST(Lofts, PointEditingReachesTheShapeTheIdNames)
{
    Loft l;
    MakeLoft(l, Square(0, 0, 10, 20), true);
    EXPECT_TRUE(l.IsKindOf(Loft::kClassId));
    EXPECT_TRUE(l.IsKindOf(Object::kClassId));
    EXPECT_FALSE(l.IsKindOf(GeomObj::kClassId));
    l.Material.texture = L"data\\region\\brick.jpg";
    int name = 0;
    EXPECT_EQ(l.Describe(name), L"data\\region\\brick.jpg");
    EXPECT_EQ(name, 9550);
    // The first number is the point's index and the last one picks the shape, 0 for the profile
    // and 1 for the path. The two ids differ only in that last number.
    const int profilePoint = SubObjectId::Make(1, 0, 0), pathPoint = SubObjectId::Make(1, 0, 1);
    // Selection goes to both shapes; each keeps only its own ids.
    l.ToggleSubObject(profilePoint, true);
    l.ToggleSubObject(pathPoint, true);
    EXPECT_TRUE(l.IsSubObjectSelected(profilePoint));
    EXPECT_TRUE(l.IsSubObjectSelected(pathPoint));
    l.ToggleSubObject(pathPoint, false);
    EXPECT_TRUE(l.IsSubObjectSelected(profilePoint));
    EXPECT_FALSE(l.IsSubObjectSelected(pathPoint));
    // While the path is edited, deleting a profile point and putting it back leaves the path be.
    l.EditMode = 2;
    EXPECT_EQ(l.GetShape(), &l.Path);
    std::vector<PointDeleteRecord> records;
    // The id decides which shape loses the point, not the edit mode, which at this moment selects
    // the path. The records filled here are what ReinsertPoints needs to put the point back in its
    // old place.
    l.DeletePoints({profilePoint}, records);
    EXPECT_EQ(l.Profile.curves[0]->points.size(), 3u);
    EXPECT_EQ(l.Path.curves[0]->points.size(), 2u);
    l.ReinsertPoints(records);
    ASSERT_EQ(l.Profile.curves[0]->points.size(), 4u);
    EXPECT_NEAR(l.GetSubObjectPosition(profilePoint).x, 10, 1e-3f);
    EXPECT_NEAR(l.GetSubObjectPosition(pathPoint).z, 70, 1e-3f);
    // The mirror of the whole design moves each outline once, whichever is being edited.
    Mat4 mirror = kIdentityMatrix;
    Mat4Scale(mirror, -1, 1, 1);
    // The point at x = 10 has to end at -10. Had the outline being edited been moved a second
    // time, it would be back on its old side.
    l.ApplyTransform(mirror);
    EXPECT_NEAR(l.GetSubObjectPosition(profilePoint).x, -10, 1e-3f);
    EXPECT_NEAR(l.GetSubObjectPosition(pathPoint).x, -5, 1e-3f);
    EXPECT_NEAR(l.GetSubObjectPosition(pathPoint).z, 70, 1e-3f);
}

// ---- Column ----

TEST(Columns, TableRowsAndPanel)
{
    // The class table is set up before it is read, so the test does not depend on another one
    // having run first.
    Column::InitDefaultProps();
    const PropList& t = Column::DefaultProps();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t[0].id, 26);
    EXPECT_EQ(t[0].value, L"Add Column");
    EXPECT_EQ(t.Find(15), nullptr);
    const Prop* model = t.Find(13);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->type, 6);
    EXPECT_EQ(model->value, L"data\\column\\column9.bfm");
    EXPECT_EQ(model->extra1, L"data\\column\\");
    EXPECT_EQ(model->extra2, L"Columns");
    EXPECT_EQ(model->int1, 32);
    EXPECT_EQ(model->int2, 0);

    Column column;
    PropList rows;
    column.GetProps(rows);
    EXPECT_EQ(rows.Find(15), nullptr);
    EXPECT_EQ(rows.Find(26)->value, L"Column");
    EXPECT_EQ(rows.Find(13)->extra1, L"data\\column\\");
    // The same row carries 25 here and 0 in the class table.
    EXPECT_EQ(rows.Find(13)->int2, 25);
    for (int id : {18, 19, 20}) {
        const Prop::NumberParams size = rows.Find(id)->ParseNumberParams();
        // The column lowers only the soft limit of its three sizes, to 360 from the 600 a plain
        // accessory shows below. The hard limit stays far above it at 6000.
        EXPECT_EQ(size.softMax, 360) << id;
        EXPECT_EQ(size.max, 6000) << id;
    }
    Accessory plain;
    PropList plainRows;
    plain.GetProps(plainRows);
    EXPECT_EQ(plainRows.Find(18)->ParseNumberParams().softMax, 600);
    EXPECT_EQ(ColumnPropDlg().HelpTopic(), 588);
    int name = 0;
    column.Describe(name);
    EXPECT_EQ(name, 6435);
}
