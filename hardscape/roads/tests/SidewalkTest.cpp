// Sidewalks and curbs: their design keys, rows, joints, the section mesher and material rows.
#include "core/Mat4.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SuperFileMgr.h"
#include "hardscape/roads/Curb.h"
#include "hardscape/roads/Sidewalk.h"
#include "hardscape/roads/tests/RoadDataFixture.h"
#include "objects/tests/FakeDesignHost.h"
#include "objects/properties/PropList.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"
#include "shape/Curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using RoadData = RoadDataFixture;

// Matches a key only at the start of a line, so "Width=" is not found inside "CurbWidth=". The
// text needs a line break in front of its first line too, or a key there goes unseen.
size_t Find(const std::wstring& text, const std::wstring& key) { return text.find(L"\n" + key); }

// Walks the part tree with an explicit stack and gathers vertex positions as stored in the meshes,
// with no part transform applied. A part named Decals is left out together with its children,
// because joint decals would blur the measurements of the strip itself; pass decals to get those
// parts back. A walk without a model gives an empty list.
std::vector<Vec3> AllVertices(const Sidewalk& walk, std::vector<const Part*>* decals = nullptr)
{
    std::vector<Vec3> out;
    Model* model = walk.GetModel();
    if (!model || !model->Root())
        return out;
    std::vector<const Part*> stack{model->Root()};
    while (!stack.empty()) {
        const Part* part = stack.back();
        stack.pop_back();
        if (part->name == L"Decals") {
            if (decals)
                decals->push_back(part);
            continue;
        }
        for (const Part* child : part->children)
            stack.push_back(child);
        for (const ModelMesh* mesh : part->meshes)
            if (mesh->data)
                for (const MeshVertex& v : mesh->data->vertices)
                    out.push_back(v.position);
    }
    return out;
}

// The faces of the built strip whose three corners all lie at the height y (its top).
std::vector<Vec3> TopNormals(const Sidewalk& walk, float y)
{
    std::vector<Vec3> normals;
    Model* model = walk.GetModel();
    std::vector<ModelMesh*> meshes;
    if (model && model->Root())
        model->Root()->CollectMeshes(meshes, true, 0);
    for (const ModelMesh* mesh : meshes) {
        if (!mesh->data)
            continue;
        const auto& vs = mesh->data->vertices;
        const auto& is = mesh->data->indices;
        // The k + 2 bound drops an incomplete triangle at the end of the index list instead of
        // reading past it.
        for (size_t k = 0; k + 2 < is.size(); k += 3) {
            const Vec3 a = vs[is[k]].position, b = vs[is[k + 1]].position, c = vs[is[k + 2]].position;
            if (std::fabs(a.y - y) > 1e-3f || std::fabs(b.y - y) > 1e-3f || std::fabs(c.y - y) > 1e-3f)
                continue;
            // Not normalized, since the callers need only the sign of y. Corners (0,6,0), (0,6,1),
            // (1,6,0) give (0,1,0), a face looking up; swapping the last two gives (0,-1,0).
            normals.push_back(Cross(b - a, c - a));
        }
    }
    return normals;
}

// Gives the walk a two-point line along +x, or with closed a square in the xz plane whose
// perimeter is the length: 1000 makes four sides of 250. Both have straight segments only.
void Straight(Sidewalk& walk, float length, bool closed = false)
{
    if (closed) {
        const float side = length / 4.0f;
        walk.Outline().SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {side, 0, 0}, {side, 0, side}, {0, 0, side}},
                                     {0, 0, 0, 0}, true);
    } else {
        walk.Outline().SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {length, 0, 0}}, {0, 0}, false);
    }
    walk.Outline().Rebuild(0, 0.0f);
}

// Runs only the planning step, without building a mesh, and returns the joint positions. The rows
// come back as raw pointers that the caller has to delete; nothing reads the runs after that.
std::vector<float> Joints(Sidewalk& walk, float length)
{
    std::vector<float> joints;
    std::vector<SectionRun> runs;
    std::vector<MeshProfileRow*> rows;
    walk.BuildSectionRuns(length, {}, 0.0f, 0, joints, runs, rows);
    for (MeshProfileRow* row : rows)
        delete row;
    // A negative value marks a false joint at that distance, so the order goes by absolute value:
    // 0, -60, 120, -180. A plain sort would put all the false joints first.
    std::sort(joints.begin(), joints.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); });
    return joints;
}

} // namespace

TEST(SidewalkRecord, KeysInOrderAndBack)
{
    Sidewalk walk;
    Straight(walk, 240);
    PersistStream out;
    walk.Save(out);
    // Find looks for a line break before the key, so one is put ahead of the first line. Carriage
    // returns are stripped next because the expected keys end in a bare line feed.
    std::wstring text = L"\n" + out.Text();
    text.erase(std::remove(text.begin(), text.end(), L'\r'), text.end());
    const std::vector<std::wstring> keys = {L"JointLineStyle=1,0.1000,1,C4278190080\n", L"Width=24\n",
                                            L"Height=6\n",        L"SlabLength=120\n",
                                            L"JointType=2\n",     L"CurbType=3\n",
                                            L"CurbWidth=12\n",    L"SwitchSides=0\n"};
    // Each key has to lie beyond the one before it, which checks the order as well as the
    // presence. These are the values of a new sidewalk, as only its outline has been set.
    size_t last = 0;
    for (const std::wstring& key : keys) {
        const size_t at = Find(text, key);
        ASSERT_NE(at, std::wstring::npos) << std::string(key.begin(), key.end());
        EXPECT_GT(at, last);
        last = at;
    }
    // The two materials' pictures come before the sidewalk's own keys.
    EXPECT_LT(text.find(L"Paver132"), Find(text, L"JointLineStyle"));
    EXPECT_LT(text.find(L"Curb1"), Find(text, L"JointLineStyle"));

    // Values that differ from the defaults, so a key that Load skips shows up as the default and
    // fails the comparison. Height and CurbWidth stay as they were.
    walk.Width = 30;
    walk.SlabLength = 60;
    walk.SwitchSides = true;
    walk.CurbType = 1;
    PersistStream again;
    walk.Save(again);
    PersistStream in(again.Text());
    Sidewalk back;
    back.Load(in);
    EXPECT_EQ(back.Width, 30.0f);
    EXPECT_EQ(back.Height, 6.0f);
    EXPECT_EQ(back.SlabLength, 60.0f);
    EXPECT_TRUE(back.SwitchSides);
    EXPECT_EQ(back.CurbType, 1);
    EXPECT_EQ(back.CurbWidth, 12.0f);
    EXPECT_EQ(back.Outline().CountPoints(), 2);
    // Saving the loaded copy must give the same text, which also covers the saved keys that have
    // no check of their own above.
    PersistStream twice;
    back.Save(twice);
    EXPECT_EQ(twice.Text(), again.Text());
}

TEST(SidewalkRecord, MissingNumbersReadAsZero)
{
    // SlabLength and CurbWidth are left out on purpose. A new sidewalk starts with 120 and 12, so
    // the zeros below show that Load overwrites the defaults even when the key is absent.
    PersistStream in(std::wstring(L"Width=30\nHeight=6\nJointType=2\nCurbType=3\n"));
    Sidewalk walk;
    walk.Load(in);
    EXPECT_EQ(walk.CurbWidth, 0.0f);
    EXPECT_EQ(walk.SlabLength, 0.0f);
    EXPECT_EQ(walk.Width, 30.0f);
    // No line style key keeps the default.
    EXPECT_EQ(walk.JointLineStyle.Format(), L"1,0.1000,1,C4278190080");
    // A curb raises a stored width below 24 to 24.
    PersistStream curbIn(std::wstring(L"Width=12\nCurbType=2\nCurbWidth=12\n"));
    Curb curb;
    curb.Load(curbIn);
    EXPECT_EQ(curb.Width, 24.0f);
}

// Hand-worked joint plans.
TEST(SidewalkJoints, PlannedAlongTheStrip)
{
    Sidewalk open;
    Straight(open, 100);
    open.SlabLength = 120;
    open.JointType = 2;
    EXPECT_TRUE(Joints(open, 100).empty()) << "no joint at 0 of an open strip, and its one slab is under 108";

    // The closed outline does get a joint at 0, unlike the open strip.
    Sidewalk ring;
    Straight(ring, 1000, true);
    ring.SlabLength = 120;
    ring.JointType = 2;
    std::vector<float> expected;
    // Expansion joints fall at 0, 120 up to 840 and false joints halfway between, at 60, 180 up to
    // 900, which makes 16. The position 960 is still inside the 1000 but is not planned.
    for (int i = 0; i <= 7; ++i) {
        expected.push_back(120.0f * i);
        expected.push_back(-(120.0f * i + 60.0f));
    }
    const std::vector<float> joints = Joints(ring, 1000);
    ASSERT_EQ(joints.size(), expected.size());
    for (size_t i = 0; i < joints.size(); ++i)
        EXPECT_NEAR(joints[i], expected[i], 1e-3f) << i;

    // With type 0 the plan stays empty even though the slab length is valid.
    ring.JointType = 0;
    EXPECT_TRUE(Joints(ring, 1000).empty());
}

// A slab length of nothing (a design without the key) or below an inch would never move the
// joint pass on: there are no joints, and the plan ends.
TEST(SidewalkJoints, NoSlabLengthNoJoints)
{
    // NaN is in the list because every ordered comparison with it is false: a test written as slab
    // < 1 would let it through to the joint pass.
    for (const float slab : {0.0f, -5.0f, 0.5f, std::nanf("")}) {
        Sidewalk ring;
        Straight(ring, 1000, true);
        ring.SlabLength = slab;
        EXPECT_TRUE(Joints(ring, 1000).empty()) << slab;
    }
}

// The lookup puts a joint folder and the suffix into the picture's path and swaps the extension,
// trying tga before png. The exists callback stands in for the disk, so the test needs no files.
TEST(SidewalkJoints, JointTextureLookup)
{
    const std::wstring tga = L"data\\region\\joint\\Paver132 Joint.tga";
    const std::wstring png = L"data\\region\\joint\\Paver132 Joint.png";
    const std::wstring fallback = L"data\\road\\sidewalk\\joint\\Default Sidewalk Joint.tga";
    struct Case
    {
        std::set<std::wstring> files;
        std::wstring expected;
    };
    // With both files present the tga wins, with only the png that one is taken, and with neither
    // the fallback path comes back without being checked for existence.
    const std::vector<Case> cases = {{{tga, png}, tga}, {{png}, png}, {{}, fallback}};
    for (const Case& c : cases) {
        const auto exists = [&](const std::wstring& path) { return c.files.count(path) > 0; };
        EXPECT_EQ(Sidewalk::FindJointTexture(L"data\\region\\Paver132.jpg", L" Joint", fallback.c_str(), exists),
                  c.expected);
    }
}

TEST_F(RoadData, SectionTableFromTheModel)
{
    SidewalkSectionTable& table = SidewalkSectionTable::Get();
    // An assertion that stops the test, since the sizes below mean nothing if the table was not
    // filled.
    ASSERT_TRUE(table.loaded);
    // The pieces as the data script models them: walk 36 x 6 x 24, curbs 6, 18 and 12 across.
    EXPECT_NEAR(table.Piece(0, 0, 1).size.z, 24.0f, 1e-3f);
    // Type 0 has no curb: its curb slot holds no rows and its default width is 0.
    EXPECT_TRUE(table.Piece(0, 0, 0).rows.empty());
    EXPECT_NEAR(table.DefaultCurbWidth(1), 6.0f, 1e-3f);
    EXPECT_NEAR(table.DefaultCurbWidth(2), 18.0f, 1e-3f);
    EXPECT_NEAR(table.DefaultCurbWidth(3), 12.0f, 1e-3f);
    EXPECT_EQ(table.DefaultCurbWidth(0), 0.0f);
    // Types beyond either end of the table must answer 0 rather than index outside it.
    EXPECT_EQ(table.DefaultCurbWidth(7), 0.0f);
    EXPECT_EQ(table.DefaultCurbWidth(-1), 0.0f);
    // Starts at type 1 because type 0 has an empty curb slot. For the other types both slots need
    // rows in each kind.
    for (int kind = 0; kind < SidewalkSectionTable::kKinds; ++kind)
        for (int curb = 1; curb < SidewalkSectionTable::kCurbTypes; ++curb) {
            EXPECT_FALSE(table.Piece(curb, kind, 0).rows.empty()) << curb << " " << kind;
            EXPECT_FALSE(table.Piece(curb, kind, 1).rows.empty()) << curb << " " << kind;
        }
}

// A straight open strip along +x, 240 long: the walk and curb lie within the strip's width on one
// side of the curve, on the other with SwitchSides, their tops facing up either way.
TEST_F(RoadData, StripOnItsSideFacingOut)
{
    for (const bool switched : {false, true}) {
        Sidewalk walk;
        Straight(walk, 240);
        walk.SwitchSides = switched;
        walk.BuildMesh();
        // The strip width is the walk plus the curb: 24 + 12 = 36 with the defaults.
        EXPECT_EQ(walk.StripWidth, 36.0f);
        const std::vector<Vec3> vertices = AllVertices(walk);
        ASSERT_FALSE(vertices.empty());
        // Start values far outside the strip, so the first vertex replaces both.
        float minZ = 1e9f, maxZ = -1e9f;
        for (const Vec3& v : vertices) {
            minZ = std::min(minZ, v.z);
            maxZ = std::max(maxZ, v.z);
        }
        EXPECT_NEAR(maxZ - minZ, 36.0f, 0.01f);
        // The curve runs along z = 0 and is one edge of the strip: z goes from 0 to 36 normally
        // and from -36 to 0 when switched.
        if (switched)
            EXPECT_NEAR(maxZ, 0.0f, 0.01f);
        else
            EXPECT_NEAR(minZ, 0.0f, 0.01f);
        // Level ground at the reference: the top stays at the slab height, no half inch.
        EXPECT_NEAR(walk.PeakHeight, 6.0f, 1e-3f);
        const std::vector<Vec3> tops = TopNormals(walk, 6.0f);
        // Without this check the loop below would pass on an empty list and prove nothing.
        ASSERT_FALSE(tops.empty());
        // Moving the section to the other side mirrors it, and a mirror reverses the winding of
        // triangles unless their corners are reordered. A wrong winding would show here as a
        // negative y.
        for (const Vec3& n : tops)
            EXPECT_GT(n.y, 0.0f) << "switched " << switched;
    }
}

TEST_F(RoadData, GroundAwayFromTheReferenceLiftsHalfAnInch)
{
    Sidewalk walk;
    Straight(walk, 240);
    walk.GroundRef = 2.0f;
    walk.BuildMesh();
    // The peak is measured from the reference: 6 - 2 + 0.5 = 4.5. With the reference at the level
    // of the ground the half inch is not added.
    EXPECT_NEAR(walk.PeakHeight, 6.0f - 2.0f + 0.5f, 1e-3f);
}

TEST_F(RoadData, CurbBuildsCurbPiecesOnly)
{
    Curb curb;
    Straight(curb, 240);
    curb.CurbWidth = 12;
    curb.Width = 24;
    curb.BuildMesh();
    // Only the curb width counts for a curb. A sidewalk with the same two numbers would be 36
    // wide.
    EXPECT_EQ(curb.StripWidth, 12.0f);
    const std::vector<Vec3> vertices = AllVertices(curb);
    ASSERT_FALSE(vertices.empty());
    // The absolute value accepts either side of the curve; the limit is the curb's 12 plus a small
    // tolerance.
    for (const Vec3& v : vertices)
        EXPECT_LE(std::fabs(v.z), 12.01f);
}

// No width: nothing is built (no 0 / 0 anywhere), and the peak height is 0.
TEST_F(RoadData, NoWidthBuildsNothing)
{
    Sidewalk walk;
    Straight(walk, 240);
    // Both widths have to be 0, because their sum is the strip width.
    walk.Width = 0;
    walk.CurbWidth = 0;
    walk.BuildMesh();
    EXPECT_TRUE(AllVertices(walk).empty());
    EXPECT_EQ(walk.PeakHeight, 0.0f);
    EXPECT_TRUE(walk.JointLines.empty());
}

// A curb type the table does not have builds with type 0's pieces and keeps its stored value.
TEST_F(RoadData, CurbTypeOutsideTheTable)
{
    // Values past the upper end and one below zero. BuildMesh has to choose the substitute pieces
    // without writing to CurbType, or saving the walk afterwards would lose the stored type.
    for (const int type : {4, 99, -3}) {
        Sidewalk walk;
        Straight(walk, 240);
        walk.CurbType = type;
        walk.BuildMesh();
        EXPECT_FALSE(AllVertices(walk).empty());
        EXPECT_EQ(walk.CurbType, type);
    }
}

TEST_F(RoadData, JointLinesAndDecals)
{
    // The host is declared before the guard, so the guard is destroyed first and the host outlives
    // it.
    TextureLoadingDesignHost textures(AnyTexture);
    ScopedHost<DesignHost> guard(textures);
    Sidewalk walk;
    Straight(walk, 1000, true);
    walk.SlabLength = 120;
    walk.JointType = 2;
    walk.BuildMesh();
    // Both kinds are counted apart, as the expansion count is compared again after the joint type
    // changes.
    size_t expansion = 0, falseJoints = 0;
    for (const auto& line : walk.JointLines)
        (line->falseJoint ? falseJoints : expansion)++;
    EXPECT_GT(expansion, 0u);
    EXPECT_GT(falseJoints, 0u);
    std::vector<const Part*> decals;
    AllVertices(walk, &decals);
    // All the joint lines share a single Decals part, and that part must not cast a shadow.
    ASSERT_EQ(decals.size(), 1u);
    EXPECT_EQ(decals[0]->flags & Part::CastsShadow, 0u);

    // Expansion joints only: false joints are planned but make no lines.
    walk.JointType = 1;
    // Rebuilds the same object, so lines left over from the first build would be caught by the two
    // checks on JointLines.
    walk.BuildMesh();
    EXPECT_TRUE(std::any_of(walk.plannedJoints.begin(), walk.plannedJoints.end(), [](float f) { return f < 0; }));
    for (const auto& line : walk.JointLines)
        EXPECT_FALSE(line->falseJoint);
    // Dropping the false joints must leave the number of expansion lines as it was.
    EXPECT_EQ(walk.JointLines.size(), expansion);
}

TEST_F(RoadData, CurbFromToolDefaultsAndItsTypeRow)
{
    Curb::InitDefaultProps();
    Curb curb;
    // Takes its values from the tool defaults, where Width equals the curb width of 12. Nothing
    // raises it to 24 on this path; that happens in Load, as the reloaded copy shows.
    curb.InitFromPoints({{0, 0, 0}, {240, 0, 0}}, {0, 0}, false, Curb::DefaultProps());
    EXPECT_EQ(curb.CurbType, 2);
    EXPECT_EQ(curb.CurbWidth, 12.0f);
    EXPECT_EQ(curb.Width, 12.0f);
    EXPECT_EQ(curb.JointType, 1);
    PersistStream out;
    curb.Save(out);
    PersistStream in(out.Text());
    Curb back;
    back.Load(in);
    EXPECT_EQ(back.Width, 24.0f);

    std::wstring value;
    PropUndoData undo;
    // Row 64 holds an index into the curb's own list, which has no entry for type 0, so type 2
    // reads as "1". The call also fills undo with what is needed to restore the old state later.
    back.GetProperty(64, value, &undo);
    EXPECT_EQ(value, L"1");
    PropList rows;
    back.GetProps(rows);
    EXPECT_EQ(rows.ValueOf(64), L"1");
    // A curb offers no row 60 but does offer row 65.
    EXPECT_EQ(rows.Find(60), nullptr);
    ASSERT_NE(rows.Find(65), nullptr);
    // "Standard" is index 0 of the curb's list: type 1, its width from the table.
    back.SetProperty(64, L"0", nullptr);
    EXPECT_EQ(back.CurbType, 1);
    EXPECT_NEAR(back.CurbWidth, 6.0f, 1e-3f);
    // The undo puts the old width back, not the table's.
    back.SetProperty(64, value, &undo);
    EXPECT_EQ(back.CurbType, 2);
    EXPECT_EQ(back.CurbWidth, 12.0f);

    // A sidewalk's list starts with type 0, so the same "0" that gave the curb type 1 gives type 0
    // here, and the curb width becomes that type's 0.
    Sidewalk walk;
    walk.SetProperty(64, L"0", nullptr);
    EXPECT_EQ(walk.CurbType, 0);
    EXPECT_EQ(walk.CurbWidth, 0.0f);
}

TEST(SidewalkRows, MaterialListRows)
{
    MaterialRowsDesignHost design;
    ScopedHost<DesignHost> guard(design);
    Sidewalk walk;
    Straight(walk, 240);
    Curb curb;
    Straight(curb, 120);
    walk.AddToMaterialList();
    curb.AddToMaterialList();
    // Stops here if a row is missing, since the lines below index both. The rows stand in the
    // order of the two calls.
    ASSERT_EQ(design.rows.size(), 2u);
    EXPECT_EQ(design.rows[0].category, 7238);
    EXPECT_EQ(design.rows[0].item, 8204);
    // The quantity is the length of the outline, 240 for the walk and 120 for the curb. The two
    // kinds share a category but differ in item and unit.
    EXPECT_NEAR(design.rows[0].quantity, 240.0f, 1e-3f);
    EXPECT_EQ(design.rows[0].unit, 6086);
    EXPECT_EQ(design.rows[1].category, 7238);
    EXPECT_EQ(design.rows[1].item, 8203);
    EXPECT_NEAR(design.rows[1].quantity, 120.0f, 1e-3f);
    EXPECT_EQ(design.rows[1].unit, 0);
}

TEST(SidewalkRows, MirrorTurnsTheSideOver)
{
    Sidewalk walk;
    Straight(walk, 240);
    // Negating only the x scale gives a mirror, which swaps left and right of the curve. The flag
    // has to turn over with it for the strip to stay on its mirrored ground, and the same mirror
    // applied again restores both.
    Mat4 mirror = kIdentityMatrix;
    mirror.m[0] = -1.0f;
    walk.TransformShape(mirror);
    EXPECT_TRUE(walk.SwitchSides);
    walk.TransformShape(mirror);
    EXPECT_FALSE(walk.SwitchSides);
}
