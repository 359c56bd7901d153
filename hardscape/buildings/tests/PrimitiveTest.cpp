// Boxes, cylinders and ramps on their own: keys, meshes, measures and scaling.
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/Measure.h"
#include "document/PersistStream.h"
#include "hardscape/buildings/BoxObj.h"
#include "hardscape/buildings/BoxPropDlg.h"
#include "hardscape/buildings/Cylinder.h"
#include "hardscape/buildings/CylinderPropDlg.h"
#include "hardscape/buildings/Ramp.h"
#include "hardscape/buildings/RampPropDlg.h"
#include "hardscape/buildings/ScaleRamp.h"
#include "hardscape/buildings/tests/SavedKeys.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeModelStore.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/MeshBooleanObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Every triangle of the primitive's mesh part, as vertex triples.
std::vector<MeshVertex> PrimCorners(const GeomObj& o)
{
    std::vector<MeshVertex> out;
    Model* model = o.GetOwnModel();
    // With no model, no root or no child part the list comes back empty, so the triangle counts
    // read 0 instead of the helper failing.
    if (!model || !model->Root() || model->Root()->children.Count() == 0)
        return out;
    // The first child of the root is the part that is read; meshes in further children would not
    // be counted.
    const Part* part = model->Root()->children[0];
    for (int m = 0; m < part->meshes.Count(); ++m) {
        const MeshData* data = part->meshes[m]->data;
        if (!data)
            continue;
        // Indices are expanded, so a vertex shared by two triangles appears twice and three
        // consecutive entries make one triangle. The other helpers rely on that grouping.
        for (uint32_t i : data->indices)
            out.push_back(data->vertices[i]);
    }
    return out;
}

int PrimTriangles(const GeomObj& o) { return int(PrimCorners(o).size() / 3); }

// Triangles whose three corners carry the normal.
int PrimTrianglesFacing(const GeomObj& o, const Vec3& n)
{
    const std::vector<MeshVertex> c = PrimCorners(o);
    int count = 0;
    // Written as i + 2 < size because size() is unsigned: size() - 2 would wrap to a huge number
    // on an empty list.
    for (size_t i = 0; i + 2 < c.size(); i += 3) {
        bool all = true;
        // One corner that leans away by 1e-4 or more rules the triangle out, so smooth-shaded
        // sides are not mistaken for caps.
        for (size_t k = i; k < i + 3; ++k)
            all = all && Length(c[k].normal - n) < 1e-4f;
        count += all ? 1 : 0;
    }
    return count;
}

Box3 PrimMeshBox(const GeomObj& o)
{
    // Starts from the empty box, which is also what comes back when there is no mesh to extend it.
    Box3 b = kEmptyBox3;
    for (const MeshVertex& v : PrimCorners(o))
        Box3Extend(b, v.position);
    return b;
}

std::wstring PrimSaved(GeomObj& o) { return SavedText(o); }
std::vector<std::wstring> PrimKeyNames(const std::wstring& text) { return SavedKeyNames(text); }
// The tests read an index that is not below keys.size() as a missing key, and check that before
// comparing positions.
size_t PrimIndexOf(const std::vector<std::wstring>& keys, const std::wstring& key) { return SavedKeyIndex(keys, key); }

std::wstring PrimRowText(const GeomObj& o, int id)
{
    // The rows are asked for anew at each call, so the text reflects the object as it is now. A
    // row that is not there gives a text that fails the comparison rather than a null access.
    PropList rows;
    o.GetProps(rows);
    const Prop* row = rows.Find(id);
    return row ? row->value : L"(missing)";
}

} // namespace

TEST(Primitives, BoxKeysRoundTrip)
{
    BoxObj box;
    box.Size = {48, 24, 36};
    box.Elevation = 12;
    // -36.5 has an exact binary form, so the loaded value can be compared with EXPECT_EQ further
    // down.
    box.Pos = {120, 0, -36.5f};
    box.Angles = {0, 45, 0};
    const std::wstring text = PrimSaved(box);
    // One search string spans four lines, which pins the order of the placement keys, their
    // adjacency and the CRLF line ends together.
    EXPECT_NE(text.find(L"Elevation=12\r\nPos=120,0,-36.5\r\nAngles=0,45,0\r\nMirror=0"), std::wstring::npos)
        << std::string(text.begin(), text.end());
    const std::vector<std::wstring> keys = PrimKeyNames(text);
    // Stops the test here if nothing was saved, since front() and back() on an empty vector are
    // undefined.
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.front(), L"Size");
    // The object's keys, then the material's, then the placement.
    const size_t shadow = PrimIndexOf(keys, L"PlanShadowOffset");
    const size_t elevation = PrimIndexOf(keys, L"Elevation");
    ASSERT_LT(shadow, keys.size());
    ASSERT_LT(elevation, keys.size());
    EXPECT_LT(shadow, elevation);
    EXPECT_EQ(keys.back(), L"Mirror");
    EXPECT_NE(text.find(L"Size=48,24,36"), std::wstring::npos);

    BoxObj back;
    PersistStream in(text);
    back.Load(in);
    EXPECT_EQ(back.Size.x, 48);
    EXPECT_EQ(back.Size.y, 24);
    EXPECT_EQ(back.Size.z, 36);
    EXPECT_EQ(back.Elevation, 12);
    EXPECT_EQ(back.Pos.x, 120);
    EXPECT_EQ(back.Pos.z, -36.5f);
    EXPECT_EQ(back.Angles.y, 45);
    EXPECT_FALSE(back.Mirror);
    // The test never sets a texture: this is the material a new box starts with, still there after
    // saving and loading.
    EXPECT_EQ(back.MaterialSlot.texture, L"data\\retwall\\Stone76.jpg");
}

TEST(Primitives, MirrorAndMissingKeys)
{
    // Mirror is read as a number and counts as set when above zero: 2 mirrors like 1, while -1 and
    // text that is no number leave the box unmirrored.
    const struct
    {
        const wchar_t* value;
        bool mirrored;
    } cases[] = {{L"2", true}, {L"1", true}, {L"0", false}, {L"-1", false}, {L"x", false}};
    for (const auto& c : cases) {
        BoxObj box;
        // Lines end in a bare LF here while saved text uses CRLF; loading has to take both.
        PersistStream in(std::wstring(L"Size=10,10,10\nMirror=") + c.value + L"\n");
        box.Load(in);
        EXPECT_EQ(box.Mirror, c.mirrored) << c.value;
    }
    // No size: 1 x 1 x 1 once rebuilt.
    BoxObj bare;
    PersistStream in(L"Elevation=3\n");
    // Load leaves the size to Rebuild, so the checks on 1 come after both calls. Elevation is read
    // although the Size key before it is absent.
    bare.Load(in);
    bare.Rebuild();
    EXPECT_EQ(bare.Size.x, 1);
    EXPECT_EQ(bare.Size.y, 1);
    EXPECT_EQ(bare.Size.z, 1);
    EXPECT_EQ(bare.Elevation, 3);
}

TEST(Primitives, CylinderAndRampKeysComeFirst)
{
    Cylinder cylinder;
    cylinder.Height = 36;
    cylinder.Radius1 = 12;
    cylinder.Radius2 = 6;
    cylinder.Sides = 8;
    cylinder.Smooth = false;
    const std::wstring text = PrimSaved(cylinder);
    const std::vector<std::wstring> keys = PrimKeyNames(text);
    ASSERT_GE(keys.size(), 5u);
    // The vector comparison fixes names and order at once; the ASSERT above keeps begin() + 5
    // within the keys.
    const std::vector<std::wstring> first(keys.begin(), keys.begin() + 5);
    EXPECT_EQ(first, (std::vector<std::wstring>{L"Height", L"Radius1", L"Radius2", L"Sides", L"Smooth"}));
    EXPECT_NE(text.find(L"Height=36\r\nRadius1=12\r\nRadius2=6\r\nSides=8\r\nSmooth=0"), std::wstring::npos);
    Cylinder back;
    PersistStream in(text);
    back.Load(in);
    EXPECT_EQ(back.Height, 36);
    EXPECT_EQ(back.Radius1, 12);
    EXPECT_EQ(back.Radius2, 6);
    EXPECT_EQ(back.Sides, 8);
    EXPECT_FALSE(back.Smooth);

    Ramp ramp;
    ramp.Size = {36, 1, 96};
    ramp.Height2 = 48;
    const std::wstring rampText = PrimSaved(ramp);
    const std::vector<std::wstring> rampKeys = PrimKeyNames(rampText);
    ASSERT_GE(rampKeys.size(), 2u);
    EXPECT_EQ(rampKeys[0], L"Size");
    EXPECT_EQ(rampKeys[1], L"Height2");
    EXPECT_NE(rampText.find(L"Size=36,1,96\r\nHeight2=48"), std::wstring::npos);
    Ramp rampBack;
    PersistStream rampIn(rampText);
    rampBack.Load(rampIn);
    EXPECT_EQ(rampBack.Size.z, 96);
    EXPECT_EQ(rampBack.Height2, 48);
}

TEST(Primitives, NonFiniteValuesKeepTheirDefaultsOnLoad)
{
    BoxObj box;
    // Components are judged one by one, so a bad one does not spoil its neighbours: Size keeps its
    // 12 and Pos its 5. 1e39 is beyond the float range and counts as no number, but 1e30 is a
    // finite float and has to be wrapped as an angle.
    PersistStream in(L"Size=nan,inf,12\nElevation=nan\nPos=1e39,5,7\nAngles=1e30,nan,0\nMirror=0\n");
    box.Load(in);
    box.Rebuild();
    EXPECT_EQ(box.Size.x, 1);
    EXPECT_EQ(box.Size.y, 1);
    EXPECT_EQ(box.Size.z, 12);
    EXPECT_EQ(box.Elevation, 0);
    EXPECT_EQ(box.Pos.x, 0);
    EXPECT_EQ(box.Pos.y, 5);
    // Just the range is checked, because at 1e30 neighbouring floats lie far more than a turn
    // apart and the wrapped angle carries no meaning.
    EXPECT_TRUE(std::isfinite(box.Angles.x) && box.Angles.x >= -180 && box.Angles.x < 180);
    EXPECT_EQ(box.Angles.y, 0);
    const Mat4& m = box.GetMatrixRef();
    // A single NaN in size, position or angles would spread through the matrix product, so the
    // sixteen entries are looked at one by one.
    for (float v : m.m)
        EXPECT_TRUE(std::isfinite(v));

    Cylinder cylinder;
    PersistStream cin(L"Height=nan\nRadius1=inf\nRadius2=-inf\nSides=2000000000\nSmooth=1\n");
    cylinder.Load(cin);
    // 48, 24 and 0 are the values of a new cylinder, which makes this one a cone.
    EXPECT_EQ(cylinder.Height, 48);
    EXPECT_EQ(cylinder.Radius1, 24);
    EXPECT_EQ(cylinder.Radius2, 0);
    // A side count from a file is meshed with at most the panel's 60.
    EXPECT_EQ(cylinder.MeshSides(), 60);
    cylinder.Rebuild();
    // A cone of 60 sides has one triangle per side, and its bottom cap of 60 corners takes 60 - 2
    // = 58. There is no top cap.
    EXPECT_EQ(PrimTriangles(cylinder), 60 + 58);
}

TEST(Primitives, BoxMeasuresAndMesh)
{
    BoxObj box;
    box.Size = {48, 24, 36};
    box.Rebuild();
    // 2 * (48 * 24 + 24 * 36 + 48 * 36) = 2 * 3744 = 7488, and 48 * 24 * 36 = 41472. Both are
    // whole numbers that a float holds exactly, hence EXPECT_EQ.
    EXPECT_EQ(box.Area(), 7488.0f);
    EXPECT_EQ(box.Volume(), 41472.0f);
    EXPECT_EQ(PrimRowText(box, BoxObj::kAreaRow), FormatValue(9, 7488.0f, 1));
    EXPECT_EQ(PrimRowText(box, BoxObj::kVolumeRow), FormatValue(10, 41472.0f, 1));
    // The mesh is centred on the origin in x and z but stands on y = 0, so the height grows
    // upwards from the base.
    const Box3 b = PrimMeshBox(box);
    EXPECT_EQ(b.minX, -24);
    EXPECT_EQ(b.maxX, 24);
    EXPECT_EQ(b.minY, 0);
    EXPECT_EQ(b.maxY, 24);
    EXPECT_EQ(b.minZ, -18);
    EXPECT_EQ(b.maxZ, 18);
    // Six faces of two triangles: the bottom is there, so the box is closed.
    EXPECT_EQ(PrimTriangles(box), 12);
    EXPECT_EQ(PrimTrianglesFacing(box, {0, -1, 0}), 2);
    EXPECT_TRUE(CanBeSolidOperand(&box, SolidBooleanOp::Subtract, false));
    EXPECT_TRUE(CanBeSolidOperand(&box, SolidBooleanOp::Union, true));

    // A width of 0 shows as typed until the rebuild holds it to 1.
    box.SetProperty(BoxObj::kWidthRow, L"0");
    std::wstring text;
    box.GetProperty(BoxObj::kWidthRow, text);
    EXPECT_EQ(std::wcstof(text.c_str(), nullptr), 0.0f);
    box.Rebuild();
    box.GetProperty(BoxObj::kWidthRow, text);
    EXPECT_EQ(std::wcstof(text.c_str(), nullptr), 1.0f);
}

TEST(Primitives, BoxScale)
{
    BoxObj box;
    box.Size = {48, 24, 36};
    box.Pos = {100, 7, 50};
    // The pivot 10 inches to the left of the box's position; half as wide again.
    box.Scale(kIdentityMatrix, {90, 0, 50}, box.GetBasePosition(), box.GetScale(), {0.5f, 0, 0});
    EXPECT_FLOAT_EQ(box.Size.x, 72);
    EXPECT_FLOAT_EQ(box.Size.y, 24);
    EXPECT_FLOAT_EQ(box.Size.z, 36);
    EXPECT_FLOAT_EQ(box.Pos.x, 105);
    EXPECT_FLOAT_EQ(box.Pos.z, 50);
    EXPECT_EQ(box.Pos.y, 7);
    // A side of 40000 is held to 36000.
    box.Size = {20000, 24, 36};
    box.Scale(kIdentityMatrix, {0, 0, 0}, box.GetBasePosition(), box.GetScale(), {1, 0, 0});
    EXPECT_EQ(box.Size.x, 36000);
    // A scale by no number leaves no size without a number.
    box.Scale(kIdentityMatrix, {0, 0, 0}, box.GetBasePosition(), {NAN, 24, 36}, {0, 0, 0});
    EXPECT_EQ(box.Size.x, 1);
}

TEST(Primitives, CylinderMeshes)
{
    // The initial cylinder is a cone: each side quad keeps one triangle; 22 in the bottom cap.
    Cylinder cone;
    cone.Rebuild();
    // 24 sides with one triangle each, plus 24 - 2 = 22 for the cap.
    EXPECT_EQ(PrimTriangles(cone), 24 + 22);
    EXPECT_EQ(PrimTrianglesFacing(cone, {0, 1, 0}), 0) << "no top cap";
    EXPECT_EQ(PrimTrianglesFacing(cone, {0, -1, 0}), 22);
    // The measures are those of the round cone, not of its 24 facets: pi * 24 * (24 + sqrt(24² +
    // 48²)) is about 5855.9 with the base included, and pi * 24² * 48 / 3 about 28952.9.
    EXPECT_NEAR(cone.Area(), 5855.9f, 0.05f);
    EXPECT_NEAR(cone.Volume(), 28952.9f, 0.05f);
    EXPECT_EQ(PrimRowText(cone, Cylinder::kAreaRow), FormatValue(9, cone.Area(), 1));

    Cylinder flat;
    flat.Radius1 = flat.Radius2 = 12;
    flat.Height = 36;
    flat.Sides = 8;
    flat.Smooth = false;
    flat.Rebuild();
    // Eight side quads give 16 triangles, and two caps of eight corners give 8 - 2 = 6 each.
    EXPECT_EQ(PrimTriangles(flat), 16 + 6 + 6);
    EXPECT_EQ(PrimTrianglesFacing(flat, {0, 1, 0}), 6);
    EXPECT_EQ(PrimTrianglesFacing(flat, {0, -1, 0}), 6);
    // Along the side u grows by the chord 2 * 12 * sin(pi / 8) each side; v runs 0..1.
    float uMax = 0, vMin = 1e9f, vMax = -1e9f;
    // A normal without a y part picks out the side vertices, since the caps face straight up or
    // down. This works because both radii are equal; the sides of a cone would lean.
    for (const MeshVertex& v : PrimCorners(flat))
        if (std::fabs(v.normal.y) < 1e-4f) {
            uMax = std::max(uMax, v.u);
            vMin = std::min(vMin, v.v);
            vMax = std::max(vMax, v.v);
        }
    // Eight chords add up to about 73.5 inches, and dividing by the height of 36 gives 2.04. The
    // texture thus has the same scale around the side as along it, where v covers the height once.
    EXPECT_NEAR(uMax, 8 * 2 * 12 * std::sin(3.14159265f / 8) / 36, 0.01f);
    EXPECT_NEAR(uMax, 2.04f, 0.01f);
    EXPECT_NEAR(vMin, 0.0f, 1e-5f);
    EXPECT_NEAR(vMax, 1.0f, 1e-5f);

    // Upside down: a top cap only.
    Cylinder upside;
    upside.Radius1 = 0;
    upside.Radius2 = 24;
    upside.Rebuild();
    // 22 again comes from the default 24 sides; the zero radius now lies at the bottom, so that
    // cap is the one left out.
    EXPECT_EQ(PrimTrianglesFacing(upside, {0, 1, 0}), 22);
    EXPECT_EQ(PrimTrianglesFacing(upside, {0, -1, 0}), 0);

    // Two sides mesh as three.
    Cylinder thin;
    thin.Radius2 = thin.Radius1;
    thin.Sides = 2;
    thin.Rebuild();
    // Three side quads make 6 triangles and each three-cornered cap is a single one.
    EXPECT_EQ(PrimTriangles(thin), 6 + 1 + 1);
}

TEST(Primitives, CylinderScaleIsUniform)
{
    Cylinder c;
    c.Radius1 = 24;
    c.Radius2 = 12;
    c.Height = 48;
    // The x change drives both radii and the height with a factor of 1 + 1 = 2. The 5s for y and z
    // are ignored; they would otherwise give a factor of 6.
    c.Scale(kIdentityMatrix, {0, 0, 0}, c.GetBasePosition(), c.GetScale(), {1, 5, 5});
    EXPECT_EQ(c.Radius1, 48);
    EXPECT_EQ(c.Radius2, 24);
    EXPECT_EQ(c.Height, 96);
    // The start scale passed in is used, not the current radii: 1000 doubles to 2000 and is held
    // to 1200, 3000 doubles to 6000 and is held to 3600.
    c.Scale(kIdentityMatrix, {0, 0, 0}, c.GetBasePosition(), {1000, 3000, 1000}, {1, 0, 0});
    EXPECT_EQ(c.Radius1, 1200);
    EXPECT_EQ(c.Height, 3600);
    EXPECT_EQ(c.Radius2, 1200);
}

TEST(Primitives, RampSlopeTexts)
{
    // The slope is |h2 - h1| / length, rounded to whole numbers: 47 / 96 = 0.4896 shows as 49% and
    // 26.08 degrees as 26, while 24 / 48 = 0.5 is 26.57 degrees and shows as 27. A length of 0
    // must not be divided by.
    const struct
    {
        float w, h1, l, h2;
        const wchar_t* angle;
        const wchar_t* grade;
    } cases[] = {
        {36, 1, 96, 48, L"26\u00b0", L"49%"},
        {36, 48, 96, 1, L"26\u00b0", L"49%"},   // falling the other way
        {36, 12, 96, 12, L"0\u00b0", L"0%"},    // flat
        {36, 1, 48, 25, L"27\u00b0", L"50%"},   // t = 0.5
        {0, 0, 0, 0, L"0\u00b0", L"0%"},        // no size at all
        {36, 1, 0, 48, L"0\u00b0", L"0%"},      // no length: no slope to show
    };
    for (const auto& c : cases) {
        Ramp r;
        // Size.y is the height at the front and Height2 the one at the back; the angle and grade
        // are worked out on request, so no Rebuild is needed here.
        r.Size = {c.w, c.h1, c.l};
        r.Height2 = c.h2;
        EXPECT_EQ(r.AngleText(), c.angle) << c.h1 << " " << c.h2 << " " << c.l;
        EXPECT_EQ(r.GradeText(), c.grade) << c.h1 << " " << c.h2 << " " << c.l;
        EXPECT_EQ(PrimRowText(r, Ramp::kAngleRow), c.angle);
        EXPECT_EQ(PrimRowText(r, Ramp::kGradeRow), c.grade);
    }
    Ramp r;
    r.Size = {36, 1, 96};
    r.Height2 = 48;
    // The mean height (1 + 48) / 2 = 24.5 times the plan of 36 * 96 = 3456 gives 84672.
    EXPECT_EQ(r.Volume(), 84672.0f);
    EXPECT_EQ(r.Area(), 13380.0f);
    EXPECT_EQ(PrimRowText(r, Ramp::kVolumeRow), FormatValue(10, 84672.0f, 1));
}

TEST(Primitives, RampMeshRises)
{
    Ramp r;
    r.Size = {36, 1, 96};
    r.Height2 = 48;
    r.Rebuild();
    // Six faces of two triangles, as for a box: with a front height of 1 the front face is still
    // there.
    EXPECT_EQ(PrimTriangles(r), 12);
    float front = 0, back = 0;
    for (const MeshVertex& v : PrimCorners(r)) {
        // The length of 96 is centred on z = 0, so the ends lie at -48 and 48; the bound of 47.9
        // picks their vertices with a little slack.
        if (v.position.z < -47.9f)
            front = std::max(front, v.position.y);
        if (v.position.z > 47.9f)
            back = std::max(back, v.position.y);
    }
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 48);
    // Without a size the ramp has no faces till edited.
    Ramp bare;
    // Unlike the box, which a rebuild brings to 1 x 1 x 1, a ramp loaded without Size stays empty
    // even though Height2 was read.
    PersistStream in(L"Height2=5\n");
    bare.Load(in);
    bare.Rebuild();
    EXPECT_EQ(PrimTriangles(bare), 0);
}

TEST(Primitives, RampScaleRecordKeepsItsBackHeight)
{
    Ramp r;
    r.Size = {36, 12, 96};
    r.Height2 = 48;
    std::unique_ptr<ScaleObj> record = r.NewScaleObj();
    // The record must be of the ramp's own type: Height2 is not part of Size, and it has to be
    // scaled and put back along with it.
    ASSERT_NE(dynamic_cast<ScaleRamp*>(record.get()), nullptr);
    // A change in x alone scales the whole ramp by 1.5: 12 to 18, 48 to 72, 36 to 54 and 96 to
    // 144.
    record->scaleChange = {0.5f, 0, 0};
    r.ApplyScale(*record);
    EXPECT_FLOAT_EQ(r.Size.y, 18);
    EXPECT_FLOAT_EQ(r.Height2, 72);
    EXPECT_FLOAT_EQ(r.Size.x, 54);
    EXPECT_FLOAT_EQ(r.Size.z, 144);
    // Applying again starts from the same record: no compounding.
    r.ApplyScale(*record);
    EXPECT_FLOAT_EQ(r.Height2, 72);
    r.RestoreScale(*record);
    EXPECT_FLOAT_EQ(r.Size.y, 12);
    EXPECT_FLOAT_EQ(r.Height2, 48);
    EXPECT_FLOAT_EQ(r.Size.x, 36);
}

TEST(Primitives, ClassTables)
{
    // The tables belong to the classes and are filled by these calls, so the test makes them
    // itself and does not depend on another test having run first.
    BoxObj::InitDefaultProps();
    Cylinder::InitDefaultProps();
    Ramp::InitDefaultProps();
    auto ids = [](const PropList& t) {
        std::vector<int> out;
        for (const Prop& p : t)
            out.push_back(p.id);
        return out;
    };
    // Ids are compared in table order, not as a set. An id has its meaning within one table: 30 is
    // a creation option for the cylinder but the first height for the ramp.
    EXPECT_EQ(ids(BoxObj::DefaultProps()), (std::vector<int>{27, 12, 13, 22, 23}));
    EXPECT_EQ(ids(Cylinder::DefaultProps()), (std::vector<int>{27, 28, 29, 30, 12, 13, 22, 23}));
    EXPECT_EQ(ids(Ramp::DefaultProps()), (std::vector<int>{27, 12, 13, 22, 23, 30, 31}));

    const PropList& box = BoxObj::DefaultProps();
    EXPECT_EQ(box.Find(27)->value, L"Add Box");
    EXPECT_EQ(box.Find(13)->value, L"data\\retwall\\Stone76.jpg");
    // The hard limits lie ten times further out than the soft range at the top, and they allow
    // negative elevations, which the soft range leaves out.
    const Prop::NumberParams elevation = box.Find(23)->ParseNumberParams();
    EXPECT_EQ(elevation.min, -3600);
    EXPECT_EQ(elevation.max, 3600);
    EXPECT_EQ(elevation.softMin, 0);
    EXPECT_EQ(elevation.softMax, 360);
    EXPECT_EQ(elevation.label, L"Elevation");
    // In the class table this field names GeomObj; the same row of a box that exists names BoxObj.
    EXPECT_EQ(box.Find(12)->extra1, L"GeomObj");

    const PropList& cylinder = Cylinder::DefaultProps();
    EXPECT_EQ(cylinder.Find(27)->value, L"Add Cylinder");
    EXPECT_EQ(cylinder.Find(28)->value, L"Creation Options");
    // Of the two creation options the first is on and the second off.
    EXPECT_EQ(cylinder.Find(29)->value, L"1");
    EXPECT_EQ(cylinder.Find(29)->params, L"Center and corner points");
    EXPECT_EQ(cylinder.Find(30)->value, L"0");
    EXPECT_EQ(cylinder.Find(30)->params, L"Two corner points");

    const PropList& ramp = Ramp::DefaultProps();
    EXPECT_EQ(ramp.Find(27)->value, L"Add Ramp");
    EXPECT_EQ(std::wcstof(ramp.Find(30)->value.c_str(), nullptr), 1.0f);
    EXPECT_EQ(std::wcstof(ramp.Find(31)->value.c_str(), nullptr), 48.0f);
    EXPECT_EQ(ramp.Find(31)->ParseNumberParams().label, L"Height 2");
}

TEST(Primitives, ObjectRowsAndHelpTopics)
{
    BoxObj box;
    PropList rows;
    box.GetProps(rows);
    std::vector<int> ids;
    for (const Prop& p : rows)
        ids.push_back(p.id);
    ASSERT_GE(ids.size(), 2u);
    EXPECT_EQ(ids.front(), 27);
    // On an object this row carries the plain class name, where the class table has the title of
    // the tool, "Add Box".
    EXPECT_EQ(rows.Find(27)->value, L"Box");
    EXPECT_EQ(rows.Find(12)->extra1, L"BoxObj");
    EXPECT_EQ(rows.Find(25)->ParseNumberParams().label, L"Rotate about Y");
    EXPECT_EQ(rows.Find(25)->ParseNumberParams().min, -359);
    EXPECT_EQ(rows.Find(30)->ParseNumberParams().label, L"Height");
    EXPECT_EQ(rows.Find(33)->params, L"Volume");

    Cylinder cylinder;
    PropList crows;
    cylinder.GetProps(crows);
    EXPECT_EQ(crows.Find(29), nullptr) << "the creation options are the tool's";
    EXPECT_EQ(crows.Find(34)->ParseNumberParams().label, L"Sides");
    EXPECT_EQ(crows.Find(32)->ParseNumberParams().label, L"Radius 1");

    BoxObj::InitDefaultProps();
    Cylinder::InitDefaultProps();
    Ramp::InitDefaultProps();
    // The selection is a box for the three dialogs alike: the topic follows from the dialog's
    // class and from whether it was built on a class table or on a selection.
    const std::vector<Object*> selection{&box};
    EXPECT_EQ(BoxPropDlg(&BoxObj::DefaultProps()).HelpTopic(), 699);
    EXPECT_EQ(BoxPropDlg(selection).HelpTopic(), 700);
    EXPECT_EQ(RampPropDlg(&Ramp::DefaultProps()).HelpTopic(), 701);
    EXPECT_EQ(RampPropDlg(selection).HelpTopic(), 702);
    EXPECT_EQ(CylinderPropDlg(&Cylinder::DefaultProps()).HelpTopic(), 703);
    EXPECT_EQ(CylinderPropDlg(selection).HelpTopic(), 704);
    // GetDescription hands its result back through the reference, so the 0 would show up if it
    // were left untouched.
    int name = 0;
    box.GetDescription(name);
    EXPECT_EQ(name, 7079);
    cylinder.GetDescription(name);
    EXPECT_EQ(name, 7081);
}

TEST(Primitives, PlacementRowsAndRotate)
{
    BoxObj box;
    box.Size = {48, 24, 48};
    box.Rebuild();
    box.SetProperty(GeomObj::kElevationRow, L"10");
    EXPECT_EQ(box.Elevation, 10);
    // The bounds have to follow the new elevation straight away; no Rebuild is called between the
    // edit and this check.
    EXPECT_NEAR(box.GetBounds3D().minY, 10, 1e-4f);
    // A text that is no number leaves the elevation at its last value instead of resetting it to
    // 0.
    box.SetProperty(GeomObj::kElevationRow, L"nan");
    EXPECT_EQ(box.Elevation, 10);

    // From a heading of 170 degrees a turn by -30 gives -160, not 200.
    constexpr float kRad = 0.017453292f;
    box.Angles.y = 170;
    // The turn is in radians while Angles is in degrees, and it is subtracted: 170 - (-30) = 200,
    // wrapped to -160.
    box.Rotate(kIdentityMatrix, {0, 0, 0}, box.GetBasePosition(), box.GetHeading(), -30 * kRad);
    EXPECT_NEAR(box.Angles.y, -160, 1e-3f);
    // A heading of 1e30 or no number ends at once, within a turn.
    for (float heading : {1e30f, -1e30f, NAN, INFINITY}) {
        box.Rotate(kIdentityMatrix, {0, 0, 0}, box.GetBasePosition(), heading, 0.5f);
        EXPECT_TRUE(box.Angles.y >= -180 && box.Angles.y < 180) << heading;
    }
    // About a pivot the position turns with it.
    box.Pos = {10, 0, 0};
    // A quarter turn takes (10, 0, 0) onto the z axis; fabs leaves open to which side, and the
    // tolerance covers pi being rounded to a float.
    box.Rotate(kIdentityMatrix, {0, 0, 0}, box.GetBasePosition(), 0, 3.14159265f / 2);
    EXPECT_NEAR(box.Pos.x, 0, 1e-4f);
    EXPECT_NEAR(std::fabs(box.Pos.z), 10, 1e-4f);
}

TEST(Primitives, MirrorThroughTransform)
{
    BoxObj box;
    box.Size = {48, 24, 36};
    box.Angles = {0, 30, 0};
    box.Pos = {50, 0, 20};
    box.Rebuild();
    // Taken as a copy, because ApplyTransform changes the matrix behind the reference and both
    // later comparisons need the old one.
    const Mat4 before = box.GetMatrixRef();
    Mat4 flip = kIdentityMatrix;
    Mat4Scale(flip, -1, 1, 1);
    Mat4 expected = before;
    Mat4Multiply(expected, flip);
    box.ApplyTransform(flip);
    // A reflection cannot be written as angles alone, so the flag has to carry it while the angles
    // stay an ordinary rotation.
    EXPECT_TRUE(box.Mirror);
    EXPECT_NEAR(box.Pos.x, -50, 1e-4f);
    for (float a : {box.Angles.x, box.Angles.y, box.Angles.z})
        EXPECT_TRUE(a >= -180 && a < 180) << a;
    // The primitive stands where the flip puts it: its world matrix is the old one times the flip.
    EXPECT_TRUE(Mat4NearlyEqual(box.GetMatrixRef(), expected, 1e-4f));
    // The flip is its own inverse: a second one must clear the flag and bring back position and
    // angles, not merely set Mirror again.
    box.ApplyTransform(flip);
    EXPECT_FALSE(box.Mirror);
    EXPECT_TRUE(Mat4NearlyEqual(box.GetMatrixRef(), before, 1e-4f));
}
