/*
 * Exercises RetWall end to end: creation, save and load, mesh building, terrain cuts, property
 * rules and plan drawing. Most tests make a wall on flat ground, write its fields directly, call
 * MarkChanged and Settle so the derived state is rebuilt, and then read the meshes, lines, bounds
 * or ground heights. Both fixtures install fake design and tool hosts, so material rows and
 * commands can be inspected without the real program. The cut-outline tests call
 * PrepareTerrainEffect by hand instead of settling the scene. Settings, the current tool manager
 * and the draw queue are shared state, which the plan-drawing test sets up and then resets in
 * part.
 */
#include "hardscape/walls/RetWall.h"
#include "app/App.h"
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/Polyline.h"
#include "core/PolylineEdit.h"
#include "core/Vec2.h"
#include "document/Cmd.h"
#include "document/GroundProbes.h"
#include "document/PersistStream.h"
#include "document/tests/DesignFixture.h"
#include "hardscape/walls/AddRetWallTool.h"
#include "hardscape/walls/RetWallCutTool.h"
#include "hardscape/walls/RetWallPropDlg.h"
#include "hardscape/walls/SetRetWallCutCmd.h"
#include "objects/ObjectTable.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/DrawQueue.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/ShapeViewState.h"
#include "shape/SubObjectId.h"
#include "shape/tests/PlanView.h"
#include "terrain/HeightEdit.h"
#include "terrain/Terrain.h"
#include "tools/SubMoveTool.h"
#include "tools/ToolMgr.h"
#include "tools/tests/FakeToolHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Bounds the cut angles, which are kept within -pi..pi, and gives the expected quarter turn of the
// drag test.
constexpr float kRetWallPi = 3.14159265f;

// A new design (flat ground at 0 over a 3000-inch lot) whose material-list rows are kept.
class RetWallTest : public DesignFixture
{
protected:
    // Each host is declared before the guard that refers to it. Members are destroyed in reverse
    // order, so a guard ends while its host still exists; swapping the lines would break that.
    MaterialRowsDesignHost host;
    ScopedHost<DesignHost> guard{host};
    TableToolHost tools;
    ScopedHost<ToolHost> toolGuard{tools};

    // The base fixture goes first because it provides the design. The class defaults must be in
    // place before NewWall applies them to a wall.
    void SetUp() override
    {
        DesignFixture::SetUp();
        RetWall::InitDefaultProps();
    }
    // Gives each point the value 1, which makes Spline points, so tests whose numbers depend on
    // straight segments set the type to Line afterwards. With add false the wall stays out of the
    // scene and the caller has to destroy it, as CutOutlines does.
    RetWall* NewWall(const std::vector<Vec3>& points, bool closed = false, bool add = true)
    {
        auto* wall = static_cast<RetWall*>(App::CreateControl(RetWall::kClassId));
        wall->ApplyClassDefaults(points, std::vector<int>(points.size(), 1), closed);
        if (add)
            scene->AddObject(wall);
        return wall;
    }
    // Returns an empty list when the wall has no model or the model has no root, so a loop over
    // the result can pass without checking anything. The pointers come from the wall's current
    // model, so collect them again after each rebuild.
    static std::vector<ModelMesh*> Meshes(const RetWall& wall)
    {
        std::vector<ModelMesh*> meshes;
        if (Model* model = wall.GetWallModel(); model && model->Root())
            model->Root()->CollectMeshes(meshes, false, 0);
        return meshes;
    }
    static std::wstring SaveText(RetWall& wall)
    {
        PersistStream out;
        wall.Save(out);
        return out.Text();
    }
    // The loaded wall is not added to the scene, so nothing is built from it until a test adds it
    // and settles.
    static RetWall* LoadText(const std::wstring& text)
    {
        auto* wall = static_cast<RetWall*>(App::CreateControl(RetWall::kClassId));
        PersistStream in{std::wstring_view(text)};
        wall->Load(in);
        return wall;
    }
    // Removes the first "key=value" line of each key, to imitate a file that lacks it. The newline
    // in the search text anchors the key at a line start, so "Height" cannot match inside
    // "CopingHeight". An absent key is skipped silently, and a key on the very first line is never
    // found.
    static std::wstring Without(std::wstring text, const std::vector<std::wstring>& keys)
    {
        for (const std::wstring& key : keys) {
            const size_t at = text.find(L"\n" + key + L"=");
            if (at == std::wstring::npos)
                continue;
            // The search starts one past the hit because the match itself begins with a newline;
            // starting at the hit would find that same newline and erase nothing.
            const size_t end = text.find(L'\n', at + 1);
            text.erase(at, end == std::wstring::npos ? std::wstring::npos : end - at);
        }
        return text;
    }
    // Changes the value of the first line with this key. Unlike Without, a missing key fails the
    // test, since the damaged input it wants would not exist; the text then comes back unchanged.
    static std::wstring Replace(std::wstring text, const std::wstring& key, const std::wstring& value)
    {
        const size_t at = text.find(L"\n" + key + L"=");
        EXPECT_NE(at, std::wstring::npos) << std::string(key.begin(), key.end());
        if (at == std::wstring::npos)
            return text;
        // The 2 covers the leading newline and the equals sign: for "Width" the value starts 5 + 2
        // = 7 characters after the hit. If the value runs to the end of the text, the oversized
        // count passed to replace is cut off there.
        const size_t start = at + key.size() + 2, end = text.find(L'\n', start);
        text.replace(start, end - start, value);
        return text;
    }
};

} // namespace

TEST_F(RetWallTest, TheToolsWallTakesTheClassDefaults)
{
    AddRetWallTool tool;
    // Counted before the one-point outline is finished, so the check below proves that the scene
    // gained no object.
    const size_t objects = scene->GetObjectList().UpdateOrder().size();
    EXPECT_EQ(tool.GetPointValue(), 1);
    EXPECT_EQ(tool.GetClassId(), RetWall::kClassId);
    EXPECT_EQ(tool.GetPromptId(), 1529);
    tool.points = {{0, 0, 0}};
    tool.pointValues = {1};
    tool.FinishOutline(false);
    EXPECT_EQ(tool.points.size(), 1u) << "one point makes nothing";
    EXPECT_EQ(scene->GetObjectList().UpdateOrder().size(), objects) << "nothing was added";

    // Three points are enough for MakeObject, which returns a wall that is not yet in the scene;
    // AddObject takes it further down, after its defaults have been checked.
    tool.points = {{0, 0, 0}, {120, 0, 0}, {120, 0, 120}};
    tool.pointValues = {1, 1, 1};
    auto* wall = static_cast<RetWall*>(tool.MakeObject(false));
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->Width, 12.0f);
    EXPECT_EQ(wall->Elevation, 0.0f);
    EXPECT_EQ(wall->CopingType, 1);
    EXPECT_EQ(wall->CopingHeight, 3.0f);
    EXPECT_EQ(wall->CopingOverhang, 2.0f);
    EXPECT_EQ(wall->CutDist, 240.0f);
    EXPECT_EQ(wall->CutTaper, 0.0f) << "the class defaults have no taper row";
    EXPECT_FALSE(wall->SwitchSides);
    EXPECT_FALSE(wall->CutTerrain);
    EXPECT_TRUE(wall->AccentRows[0].Enabled);
    EXPECT_EQ(wall->AccentRows[0].Height, 6.0f);
    EXPECT_EQ(wall->AccentRows[0].Offset, 12.0f);
    for (int i = 1; i < RetWall::kRowCount; ++i)
        EXPECT_FALSE(wall->AccentRows[size_t(i)].Enabled) << i;
    const Curve& curve = *wall->GetShape()->curves.at(0);
    ASSERT_EQ(curve.points.size(), 3u);
    EXPECT_FALSE(curve.closed);
    for (const CurvePoint& p : curve.points) {
        EXPECT_EQ(p.data[0], 27.0f);
        EXPECT_EQ(p.data[3], 1.0f);
        EXPECT_EQ(p.type, CurvePoint::Spline);
    }
    // The wall has its priority before it is added. The first gets 0x04000001 and the next one
    // more, with the top byte staying 0x04.
    EXPECT_EQ(wall->GetUpdatePriority(), 0x04000001u);
    scene->AddObject(wall);
    RetWall* next = NewWall({{0, 0, 300}, {120, 0, 300}});
    EXPECT_EQ(next->GetUpdatePriority(), 0x04000002u);
    // Ground changes reach it only under its own bounds; point drags may change its heights.
    EXPECT_EQ(wall->GetChangeReach(), 1);
    EXPECT_TRUE(wall->CanDragPointHeights());
}

TEST_F(RetWallTest, KeysComeInTheirOrderAndComeBack)
{
    RetWall* wall = NewWall({{0, 0, 0}, {120, 0, 0}});
    // Values unlike the defaults are set so that a key dropped on save or load shows up in the
    // comparison below.
    wall->CutAngles[0] = 0.25f;
    wall->AccentRows[5].Enabled = true;
    wall->AccentRows[5].Height = 9;
    wall->CutTaper = 40;
    wall->CutTerrain = true;
    const std::wstring text = SaveText(*wall);
    // Carries the position of the last hit. Each search resumes there, so a key has to appear at
    // or after the one before it, which is what checks the order. The same key can then be
    // expected twice, as with the material lines.
    size_t at = 0;
    // The wall's material (its texture key) and then the cap's (its plan look) come between the
    // version and the cut direction; each accent row ends with its own material.
    for (const wchar_t* key : {L"Version=304", L"\nMaterial=", L"\nPlanView=1", L"ReverseCutDir=0", L"Elevation=0", L"UpdatePriority=67108865",
                               L"CutTerrain=1", L"Width=12", L"AutoWallHeight=0", L"SwitchSides=0", L"NumCurves=",
                               L"CopingType=1", L"Stepped=0", L"CurAccentRow=0", L"Enabled=1", L"Height=6",
                               L"Offset=12", L"\nMaterial=", L"\nEnabled=0", L"CopingHeight=3", L"CopingOverhang=2", L"CutDist=240",
                               L"CutAngles=0.25,0", L"CutTaper=40"}) {
        const size_t found = text.find(key, at);
        ASSERT_NE(found, std::wstring::npos) << std::string(key, key + std::wcslen(key));
        at = found;
    }
    // Counts the row blocks by their Enabled lines. Restarting at k + 1 steps off the current hit,
    // which would otherwise be found forever.
    size_t rows = 0;
    for (size_t k = text.find(L"\nEnabled="); k != std::wstring::npos; k = text.find(L"\nEnabled=", k + 1))
        ++rows;
    EXPECT_EQ(rows, 8u);

    RetWall* back = LoadText(text);
    // Saving the loaded wall again compares every written key at once, so a key that is written
    // but not read back to the same value fails here.
    EXPECT_EQ(SaveText(*back), text);
    EXPECT_EQ(back->AccentRows[5].Height, 9.0f);
    EXPECT_FLOAT_EQ(back->CutAngles[0], 0.25f);
}

TEST_F(RetWallTest, MissingAndOutOfRangeKeys)
{
    RetWall* wall = NewWall({{0, 0, 0}, {120, 0, 0}});
    const std::wstring text = SaveText(*wall);
    // The saved text holds the class defaults of 1, 3 and 2 for the cap and 0 for the taper.
    // Without their lines the cap values fall to 0, while the taper becomes 50, so a missing key
    // does not mean the class default.
    RetWall* old = LoadText(Without(text, {L"CopingType", L"CopingHeight", L"CopingOverhang", L"CutTaper"}));
    EXPECT_EQ(old->CopingType, 0);
    EXPECT_EQ(old->CopingHeight, 0.0f);
    EXPECT_EQ(old->CopingOverhang, 0.0f);
    EXPECT_EQ(old->CutTaper, 50.0f) << "a missing taper keeps the construction value";

    // 305419896 is 0x12345678. Loading keeps the low 24 bits and forces the top byte to 0x04,
    // giving 0x04345678, so a stored value cannot move a wall out of its priority band.
    RetWall* banded = LoadText(Replace(text, L"UpdatePriority", L"305419896"));
    EXPECT_EQ(banded->GetUpdatePriority(), 0x04345678u);
    // There are eight rows, numbered 0 to 7, so a stored 9 is brought down to the last one.
    RetWall* row = LoadText(Replace(text, L"CurAccentRow", L"9"));
    EXPECT_EQ(row->CurAccentRow, 7);
}

TEST_F(RetWallTest, DamagedValuesBuildInsideTheirRanges)
{
    RetWall* wall = NewWall({{0, 0, 0}, {120, 0, 0}});
    std::wstring text = SaveText(*wall);
    // The bad values go through the saved text because loading accepts them as they are; the
    // limits are applied when the wall is built, not to the stored fields.
    text = Replace(text, L"Width", L"-5");
    text = Replace(text, L"CutAngles", L"nan,inf");
    RetWall* damaged = LoadText(text);
    // Point heights far outside 1..1200.
    for (CurvePoint& p : damaged->GetShape()->curves[0]->points)
        p.data[0] = 99999;
    // With the cut on, the wall's bounds also take in the reach of the cut, which the depth check
    // below counts on.
    damaged->CutTerrain = true;
    scene->AddObject(damaged);
    Settle();
    EXPECT_EQ(damaged->Width, -5.0f) << "the stored value stays";
    EXPECT_EQ(damaged->GetShape()->curves[0]->points[0].data[0], 99999.0f);
    const Box3 box = damaged->GetWallModel()->GetBounds();
    ASSERT_FALSE(Box3IsEmpty(box));
    EXPECT_LE(box.maxY, 1200.0f + 8.0f + 0.01f) << "built at most 1200 high (and the cap)";
    // The line's bounds widened by the width each side, built at the row's least, 6, and by
    // the cut's reach.
    const Box3 bounds = damaged->GetBounds3D(), line = damaged->GetShape()->poly.GetBounds();
    const float cell = std::max(Terrain::CellWidth, Terrain::CellDepth);
    EXPECT_NEAR(bounds.maxZ - bounds.minZ, (line.maxZ - line.minZ) + 2 * 6.0f + 2 * (240 + 4 * cell), 1e-2f);
    EXPECT_NEAR(box.maxZ - box.minZ, 6.0f + 2 * 2.0f, 1e-3f) << "6 wide and the cap's overhang each side";
    // End 0 lies at x = 0 and its segment runs towards +x, so carrying that segment on past the
    // end points to -x. A NaN angle has to act as angle 0 here, or the direction itself would stop
    // being finite.
    const Vec3 d = damaged->GetCutHandle(0);
    EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.z));
    EXPECT_NEAR(d.x, -1.0f, 1e-5f) << "a non-number angle continues the end segment";
}

TEST_F(RetWallTest, RowsAndTheirRules)
{
    RetWall* wall = NewWall({{0, 0, 0}, {120, 0, 0}, {120, 0, 120}});
    Settle();
    // Clears the marks left by creation, so a bit in the mask afterwards can only come from
    // SetProperty.
    wall->ClearChangeMask();
    const struct {
        const wchar_t* value;
        int row;
    } rows[] = {{L"9", 7}, {L"-1", 0}, {L"3", 3}};
    // Property 62 selects the current accent row and limits it to 0..7: "9" becomes 7, "-1"
    // becomes 0 and "3" stays.
    for (const auto& c : rows) {
        wall->SetProperty(62, c.value);
        EXPECT_EQ(wall->CurAccentRow, c.row);
        EXPECT_EQ(wall->GetChangeMask(), 0u) << "choosing a row changes nothing";
    }
    // Turning the cut off gives the ground it cut back first.
    wall->SetProperty(76, L"1");
    Settle();
    // Read while the cut is still on, because these bounds are the area whose ground has to be
    // given back once it is turned off.
    const Box3 cut = wall->GetBounds3D();
    wall->SetProperty(76, L"0");
    EXPECT_FALSE(wall->CutTerrain);
    const Rect2 dirty = scene->GetDirtyArea(Scene::TerrainArea);
    // The cut reaches beyond the wall by the cut distance: the area covers all of it.
    EXPECT_LE(dirty.minX, cut.minX + 0.01f);
    EXPECT_GE(dirty.maxX, cut.maxX - 0.01f);
    // The wall starts at x = 0 and the cut distance is 240, so the bounds must pass -200. This
    // shows that they include the cut and that the two checks above compare more than the wall
    // itself.
    EXPECT_LT(cut.minX, -200.0f);

    const struct {
        float to;
        bool snap;
        float elevation;
    } moves[] = {{5, true, 0}, {4000, false, 3600}, {-20, true, -20}, {5, false, 5}};
    // Each move is measured from the same start and not from the previous result: after the 3600
    // case, -20 gives -20 and not 3580. With snap on, 5 is pulled to 0 but -20 is kept; with it
    // off, 5 stays 5. A move to 4000 stops at 3600.
    for (const auto& m : moves) {
        wall->Translate(kIdentityMatrix, {0, 0, 0}, {0, m.to, 0}, true, m.snap);
        EXPECT_EQ(wall->Elevation, m.elevation) << m.to;
    }
    // Even an identity matrix flips SwitchSides on an open wall, so each call toggles it. The
    // closed wall below keeps its value.
    wall->TransformShape(kIdentityMatrix);
    EXPECT_TRUE(wall->SwitchSides) << "an open wall switches sides when mirrored";
    RetWall* closed = NewWall({{0, 0, 0}, {120, 0, 0}, {120, 0, 120}}, true);
    closed->TransformShape(kIdentityMatrix);
    EXPECT_FALSE(closed->SwitchSides);
}

TEST_F(RetWallTest, MaterialListRows)
{
    RetWall* wall = NewWall({{0, 0, 0}, {120, 0, 0}});
    // Straight segments make the wall exactly 120 long; the expected lengths and the face area
    // rest on that.
    for (CurvePoint& p : wall->GetShape()->curves[0]->points)
        p.type = CurvePoint::Line;
    wall->AccentRows[2].Enabled = true;
    Settle();
    wall->AddToMaterialList();
    // A reference, so it follows host.rows through the clear() below and shows the second listing
    // without being fetched again.
    const std::vector<MaterialRowsDesignHost::Row>& rows = host.rows;
    // The face: 119 one-inch samples (d = 0 .. 118) of 27 inches above the ground at 0.
    const struct {
        int item;
        float quantity;
        int kind;
    } expected[] = {{6100, 120, 1}, {9248, 3213, 9}, {9247, 120, 1}, {9329, 120, 1}, {9329, 120, 1}};
    // Rows 0 and 2 are enabled, which gives the two 9329 entries of 120 each. The face area is 119
    // * 27 = 3213.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].category, 6064);
        EXPECT_EQ(rows[i].item, expected[i].item);
        EXPECT_NEAR(rows[i].quantity, expected[i].quantity, 0.01f) << i;
        EXPECT_EQ(rows[i].kind, expected[i].kind);
    }
    host.rows.clear();
    settings->Metric = true;
    // The listing reads the cap type straight from the wall, so no rebuild is needed. Item 9247
    // drops out, leaving four rows, and the metric setting lists the face as 9811 instead of 9248.
    wall->CopingType = 0;
    wall->AddToMaterialList();
    ASSERT_EQ(rows.size(), 4u) << "no cap row without a cap";
    EXPECT_EQ(rows[1].item, 9811);
    EXPECT_EQ(rows[2].item, 9329);
}

TEST_F(RetWallTest, SelectSimilarMatchesTheFaceTexture)
{
    RetWall* a = NewWall({{0, 0, 0}, {120, 0, 0}});
    RetWall* same = NewWall({{0, 0, 200}, {120, 0, 200}});
    RetWall* other = NewWall({{0, 0, 400}, {120, 0, 400}});
    // The three walls differ only in position until this line, so the texture alone decides which
    // of them are selected.
    other->WallMaterial.texture = L"data\\retwall\\stone695.jpg";
    scene->SetSelection({a});
    scene->SelectSimilar();
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(same->IsSelected());
    EXPECT_FALSE(other->IsSelected()) << "another face texture is another kind of wall";
}

TEST_F(RetWallTest, SteppedElevatedAndAutoHeight)
{
    // A stepped open wall of equal heights is one level piece: one body, its ends at 0 and 120.
    RetWall* stepped = NewWall({{0, 0, 0}, {60, 0, 0}, {120, 0, 0}});
    for (CurvePoint& p : stepped->GetShape()->curves[0]->points)
        p.type = CurvePoint::Line;
    stepped->Stepped = true;
    // The cap and the accent rows add meshes of their own. With both off only the body is left, so
    // the mesh count equals the number of level pieces.
    stepped->CopingType = 0;
    for (auto& row : stepped->AccentRows)
        row.Enabled = false;
    // Fields written directly do not announce the change, so the wall is marked by hand before
    // Settle rebuilds it.
    stepped->MarkChanged(1);
    Settle();
    std::vector<ModelMesh*> meshes = Meshes(*stepped);
    ASSERT_EQ(meshes.size(), 1u);
    float top = -1e9f;
    for (const MeshVertex& v : meshes[0]->data->vertices)
        top = std::max(top, v.position.y);
    EXPECT_NEAR(top, 27.0f, 1e-3f);

    // Elevation 0.1 is not raised (no underside), 0.11 is.
    auto hasUnderside = [&](float elevation) {
        stepped->Elevation = elevation;
        stepped->Stepped = false;
        stepped->MarkChanged(1);
        Settle();
        for (ModelMesh* m : Meshes(*stepped))
            for (const MeshVertex& v : m->data->vertices)
                if (v.normal.y < -0.9f)
                    return true;
        return false;
    };
    EXPECT_FALSE(hasUnderside(0.1f));
    EXPECT_TRUE(hasUnderside(0.11f));

    RetWall* autoWall = NewWall({{0, 0, 0}, {120, 0, 0}});
    autoWall->AutoWallHeight = true;
    // Stepped and the absolute-elevation flag are set on purpose: the rebuild has to switch both
    // off when AutoWallHeight is on.
    autoWall->Stepped = true;
    autoWall->AdvFlags |= Object::AdvAbsoluteElevation;
    autoWall->CopingType = 0;
    autoWall->AccentRows[0].Enabled = false;
    autoWall->MarkChanged(1);
    Settle();
    EXPECT_FALSE(autoWall->Stepped);
    EXPECT_EQ(autoWall->AdvFlags & Object::AdvAbsoluteElevation, 0u);
    // Without this check the loop below would pass on an empty line. Over flat ground at 0, each
    // face point has to lie at height 2.
    ASSERT_FALSE(autoWall->FaceLine.empty());
    for (const Vec3& p : autoWall->FaceLine)
        EXPECT_NEAR(p.y, 2.0f, 1e-4f);
}

TEST_F(RetWallTest, AccentBandsAndTheirChoices)
{
    RetWall* wall = NewWall({{0, 0, 0}, {120, 0, 0}});
    wall->CopingType = 0;
    Settle();
    int bands = 0;
    for (ModelMesh* m : Meshes(*wall)) {
        // The accent bands are told apart from the body by their material type. The default row
        // starts at 12 and is 6 high, so its vertices must lie between 12 and 18.
        if (m->material.type != RetWall::kAccentKind)
            continue;
        ++bands;
        for (const MeshVertex& v : m->data->vertices) {
            EXPECT_GE(v.position.y, 12.0f - 1e-3f);
            EXPECT_LE(v.position.y, 18.0f + 1e-3f);
            // Only upright faces are checked; tops and undersides are skipped. The texture runs
            // down from the band's top edge at one repeat per 36: v is 0 at 18 and -6/36, about
            // -0.167, at 12.
            if (std::fabs(v.normal.y) < 0.2f) {
                EXPECT_NEAR(v.v, (v.position.y - 18.0f) / 36.0f, 1e-5f);
            }
        }
    }
    EXPECT_GT(bands, 0);

    wall->AccentRows[0].Height = 0;
    wall->MarkChanged(1);
    Settle();
    for (ModelMesh* m : Meshes(*wall))
        EXPECT_NE(m->material.type, RetWall::kAccentKind) << "a band of no height is no band";

    wall->AccentRows[1].Enabled = true;
    wall->AccentRows[2].Enabled = false;
    // Row 1 still has a height of 0 here but is listed without a mark, because the mark follows
    // Enabled and not whether a band is built.
    const std::vector<std::wstring> choices = wall->GetAccentRowChoices();
    const std::vector<std::wstring> expected{L"1", L"2", L"3 (disabled)", L"4 (disabled)", L"5 (disabled)",
                                             L"6 (disabled)", L"7 (disabled)", L"8 (disabled)"};
    EXPECT_EQ(choices, expected);

    // With every row on but the third, only the third is marked.
    for (auto& row : wall->AccentRows)
        row.Enabled = true;
    wall->AccentRows[2].Enabled = false;
    const std::vector<std::wstring> allOn{L"1", L"2", L"3 (disabled)", L"4", L"5", L"6", L"7", L"8"};
    EXPECT_EQ(wall->GetAccentRowChoices(), allOn);
}

TEST_F(RetWallTest, CutWeightsBeforeTheBlur)
{
    const struct {
        float taper, distance, weight;
    } cases[] = {
        {100, 0, 1},   {100, 216, 1},   {100, 228, 0.5f}, {100, 240, 0}, {100, 300, 0},
        {50, 120, 1},  {50, 180, 0.5f}, {50, 240, 0},     {0, 24, 1},    {0, 132, 0.5f},
    };
    // The cases fit a weight of 1 up to a share of the 240, given by the taper in percent, and
    // then a straight fall to 0 at 240. That share is kept at least 2 * 12 = 24 from either end:
    // taper 100 starts falling at 216 and taper 0 at 24, so 0.5 comes at 228 and at (24 + 240) / 2
    // = 132.
    for (const auto& c : cases)
        EXPECT_NEAR(RetWall::CutWeight(c.distance, 240, c.taper, 12), c.weight, 1e-5f)
            << c.taper << " at " << c.distance;
}

TEST_F(RetWallTest, CutOnlyLowersTheGround)
{
    Terrain* terrain = scene->GetTerrain();
    ASSERT_NE(terrain, nullptr);
    const float cell = Terrain::CellWidth;
    // Two vertices inside a square polygon, one above the target and one below it.
    terrain->HeightAt(10, 10) = 30;
    terrain->HeightAt(11, 10) = -5;
    const std::vector<Vec2> square{{5 * cell, 5 * cell}, {5 * cell, 15 * cell}, {15 * cell, 15 * cell},
                                   {15 * cell, 5 * cell}};
    // One entry for each cell of the 20 by 20 area set below. The edit holds raw pointers into
    // both vectors, so they have to outlive ApplyCut. With a weight of 1 throughout, the full
    // lowering applies and the result is exactly the target.
    std::vector<float> weights(400, 1.0f);
    std::vector<uint8_t> mask(400, 0);
    HeightEdit edit;
    edit.mode = HeightEdit::AddValue;  // a cut lowers whatever mode it is handed
    edit.weights = weights.data();
    edit.mask = mask.data();
    edit.value = 0;
    edit.width = edit.height = 20;
    edit.x1 = edit.z1 = 20;
    terrain->ApplyCut(square, {square}, edit);
    // The vertex at 30 comes down to the target 0, while the one at -5 already lies below it and
    // must not be raised.
    EXPECT_NEAR(terrain->HeightAt(10, 10), 0.0f, 1e-5f);
    EXPECT_NEAR(terrain->HeightAt(11, 10), -5.0f, 1e-5f);
}

TEST_F(RetWallTest, CutOutlines)
{
    // A closed square wall: the bounds rectangle with the direction reversed, else the centre line.
    RetWall* ring = NewWall({{600, 0, 600}, {840, 0, 600}, {840, 0, 840}, {600, 0, 840}}, true, false);
    for (CurvePoint& p : ring->GetShape()->curves[0]->points)
        p.type = CurvePoint::Line;
    ring->CutTerrain = true;
    ring->ReverseCutDir = true;
    ring->PrepareTerrainEffect();
    const Box3 b = ring->WallBounds;
    // With the direction reversed, the outline is the four corners of the wall's bounds, so each
    // point must lie on an x limit and on a z limit.
    ASSERT_EQ(ring->CutOutline.size(), 4u);
    EXPECT_TRUE(PolygonIsClockwise(ring->CutOutline));
    for (const Vec2& p : ring->CutOutline) {
        EXPECT_TRUE(std::fabs(p.x - b.minX) < 1e-3f || std::fabs(p.x - b.maxX) < 1e-3f);
        EXPECT_TRUE(std::fabs(p.y - b.minZ) < 1e-3f || std::fabs(p.y - b.maxZ) < 1e-3f);
    }
    ring->ReverseCutDir = false;
    ring->PrepareTerrainEffect();
    ASSERT_EQ(ring->CutOutline.size(), 4u);
    for (const Vec2& p : ring->CutOutline) {
        // Half the width in from the drawn square, on one side or the other.
        const float fromEdge = std::min({std::fabs(p.x - 600), std::fabs(p.x - 840)});
        EXPECT_NEAR(fromEdge, 6.0f, 1e-3f);
    }

    // An open L: closed by the two end rays, and not crossing itself.
    RetWall* open = NewWall({{600, 0, 600}, {840, 0, 600}, {840, 0, 840}}, false, false);
    for (CurvePoint& p : open->GetShape()->curves[0]->points)
        p.type = CurvePoint::Line;
    open->CutTerrain = true;
    open->PrepareTerrainEffect();
    ASSERT_GE(open->CutOutline.size(), 4u);
    EXPECT_FALSE(PolylineSelfIntersects(open->CutOutline, true));
    EXPECT_TRUE(PolygonIsClockwise(open->CutOutline));
    // The cell range is not empty; in FlatResolutionCutsNothing both entries stay 0.
    EXPECT_GT(open->CutCells[2], open->CutCells[0]);
    // The scene never received these walls, so they are destroyed here.
    App::DestroyControl(ring);
    App::DestroyControl(open);
}

TEST_F(RetWallTest, FlatResolutionCutsNothing)
{
    // This setting stands for flat ground, so the cut has to leave its cell range at zero even
    // with CutTerrain on.
    settings->TerrainResIndex = 1;
    RetWall* wall = NewWall({{600, 0, 600}, {840, 0, 600}});
    wall->CutTerrain = true;
    wall->PrepareTerrainEffect();
    EXPECT_EQ(wall->CutCells[2], 0);
    EXPECT_EQ(wall->CutCells[0], 0);
}

TEST_F(RetWallTest, TheCutLowersTheGroundBesideTheWall)
{
    RetWall* wall = NewWall({{600, 0, 1200}, {1800, 0, 1200}});
    for (CurvePoint& p : wall->GetShape()->curves[0]->points)
        p.type = CurvePoint::Line;
    wall->Elevation = -24;
    // With a taper of 50 the full weight reaches half of the 240 cut distance. The probes 60 from
    // the line lie well inside those 120, so the cut side should come down all the way to -24.
    wall->CutTaper = 50;
    wall->SetProperty(76, L"1");
    Settle();
    Terrain* terrain = scene->GetTerrain();
    auto ground = [&](float x, float z) { return GetGroundHeightAt({x, 0, z}); };
    const float left = ground(1200, 1200 + 60), right = ground(1200, 1200 - 60);
    // One side of the wall comes down to its foot; the other keeps the ground, and so does the
    // ground far from the wall.
    EXPECT_NEAR(std::min(left, right), -24.0f, 0.5f);
    EXPECT_NEAR(std::max(left, right), 0.0f, 1e-3f);
    EXPECT_NEAR(ground(1200, 2400), 0.0f, 1e-3f);
    EXPECT_NE(terrain, nullptr);
}

TEST_F(RetWallTest, CutAnglesHandlesAndTheirStep)
{
    RetWall* wall = NewWall({{600, 0, 600}, {840, 0, 600}});
    for (CurvePoint& p : wall->GetShape()->curves[0]->points)
        p.type = CurvePoint::Line;
    Settle();
    Vec3 end;
    Vec3 d = wall->GetCutHandle(1, &end);
    EXPECT_NEAR(end.x, 840, 1e-3f);
    EXPECT_NEAR(d.x, 1, 1e-5f) << "angle 0 continues the end segment";
    const Vec3 turned{0.6f, 0, 0.8f};
    // The direction is passed with length 5 and comes back as 0.6, 0.8, so only its heading
    // counts.
    wall->SetCutAngle(1, turned * 5.0f, false);
    d = wall->GetCutHandle(1);
    EXPECT_NEAR(d.x, 0.6f, 1e-5f);
    EXPECT_NEAR(d.z, 0.8f, 1e-5f);
    // End 0 continues towards -x, so a direction of nearly +x is almost a half turn. That is where
    // an angle would most easily leave -pi..pi if it were not wrapped.
    wall->SetCutAngle(0, {1, 0, 0.0001f}, false);
    EXPECT_LE(std::fabs(wall->CutAngles[0]), kRetWallPi);

    // The step keeps the wall's handle: after the wall is gone it does nothing.
    SetRetWallCutCmd cmd(scene, *wall, 1, {1, 0, 0}, {0, 0, 1});
    cmd.Do();
    EXPECT_NEAR(wall->GetCutHandle(1).z, 1.0f, 1e-5f);
    cmd.Undo();
    EXPECT_NEAR(wall->GetCutHandle(1).x, 1.0f, 1e-5f);
    scene->RemoveObject(wall);
    App::DestroyControl(wall);
    // There is nothing to compare once the wall is destroyed; the point is that both calls find no
    // wall behind the handle and return without touching it.
    cmd.Do();
    cmd.Undo();

    RetWallCutTool tool;
    EXPECT_EQ(tool.GetPromptId(), 9930);
    tool.EndPoint = {840, 0, 600};
    tool.Direction = {0, 0, 1};
    // An offset of 0.05 on both axes is about 0.07 long, under the 0.1 limit, so the tool's
    // current Direction is returned. So close to the end, a tiny movement would swing the angle
    // wildly.
    const Vec3 kept = tool.DirectionTowards({840.05f, 0, 600.05f});
    EXPECT_EQ(kept.z, 1.0f) << "a drag under 0.1 from the end keeps the angle";
    const Vec3 moved = tool.DirectionTowards({850, 0, 600});
    EXPECT_NEAR(moved.x, 1.0f, 1e-5f);
}

TEST_F(RetWallTest, PanelRules)
{
    using S = RetWallPropDlg::RowState;
    S defaults;
    defaults.autoHeight = L"0";
    defaults.stepped = L"0";
    defaults.cutTerrain = L"0";
    // Rows 77 to 80 depend on the terrain cut, which is off in this state.
    EXPECT_FALSE(RetWallPropDlg::IsRowEnabled(80, defaults));
    for (int id = 35; id <= 60; ++id)
        EXPECT_TRUE(RetWallPropDlg::IsRowEnabled(id, defaults)) << id;
    for (int id = 77; id <= 80; ++id)
        EXPECT_FALSE(RetWallPropDlg::IsRowEnabled(id, defaults)) << id;

    // The checks below change one copy step by step, so each builds on the fields set before it
    // and their order matters.
    S s = defaults;
    s.defaults = false;
    s.stepped = L"1";
    EXPECT_FALSE(RetWallPropDlg::IsRowEnabled(28, s));
    EXPECT_TRUE(RetWallPropDlg::IsRowEnabled(27, s));
    s.stepped = L"0";
    s.autoHeight = L"1";
    EXPECT_FALSE(RetWallPropDlg::IsRowEnabled(27, s));
    EXPECT_FALSE(RetWallPropDlg::IsRowEnabled(33, s));
    // Row 33 stays disabled although points are being edited and selected, so automatic height
    // outranks point editing. Switching it off is what enables the row.
    s.editPoints = true;
    s.pointsSelected = true;
    EXPECT_FALSE(RetWallPropDlg::IsRowEnabled(33, s));
    s.autoHeight = L"0";
    EXPECT_TRUE(RetWallPropDlg::IsRowEnabled(33, s));
    EXPECT_TRUE(RetWallPropDlg::IsRowEnabled(32, s));
    s.editPoints = false;
    EXPECT_FALSE(RetWallPropDlg::IsRowEnabled(32, s)) << "corner types only in point editing";
    s.cutTerrain = L"1";
    EXPECT_TRUE(RetWallPropDlg::IsRowEnabled(80, s));
    // One closed wall in the selection is enough to disable row 80, even with the cut on; row 79
    // is not affected.
    s.anyClosed = true;
    EXPECT_FALSE(RetWallPropDlg::IsRowEnabled(80, s));
    EXPECT_TRUE(RetWallPropDlg::IsRowEnabled(79, s));

    // Two walls of which one has row 3 off list it as off.
    RetWall* a = NewWall({{0, 0, 0}, {120, 0, 0}});
    RetWall* b = NewWall({{0, 0, 200}, {120, 0, 200}});
    a->AccentRows[2].Enabled = true;
    b->AccentRows[2].Enabled = false;
    // A merged row counts as on only if it is on in each wall. Row 1 is on in both walls and stays
    // unmarked.
    const std::vector<std::wstring> merged = RetWallPropDlg::MergeRowChoices({a, b});
    ASSERT_EQ(merged.size(), 8u);
    EXPECT_EQ(merged[2], L"3 (disabled)");
    EXPECT_EQ(merged[0], L"1");

    RetWallPropDlg panel;
    // The panel for the class defaults and the panel for placed walls open different help topics.
    EXPECT_EQ(RetWallPropDlg::ForDefaults()->HelpTopic(), 605);
    EXPECT_EQ(RetWallPropDlg(std::vector<Object*>{a}).HelpTopic(), 606);
}

namespace {

// Keeps the commands handed to the program and runs them, as the undo list does.
struct RetWallCommandHost : MaterialRowsDesignHost
{
    std::vector<std::unique_ptr<Cmd>> done;
    // Runs the command before storing it, so its effect is in place when the call returns. The
    // list then owns the command, which lets a test undo and redo it later.
    void DoCommand(std::unique_ptr<Cmd> command) override
    {
        command->Do();
        done.push_back(std::move(command));
    }
};

// Separate from RetWallTest because commands must reach a host that runs and keeps them. It has no
// SetUp of its own, so a test has to set the class defaults itself before making a wall.
class RetWallToolTest : public DesignFixture
{
protected:
    RetWallCommandHost host;
    ScopedHost<DesignHost> guard{host};
    TableToolHost tools;
    ScopedHost<ToolHost> toolGuard{tools};
};

} // namespace

TEST_F(RetWallToolTest, ReleaseIsOneStepAndCancelRestores)
{
    RetWall::InitDefaultProps();
    auto* wall = static_cast<RetWall*>(App::CreateControl(RetWall::kClassId));
    wall->ApplyClassDefaults({{600, 0, 600}, {840, 0, 600}}, {0, 0}, false);
    scene->AddObject(wall);
    Settle();
    RetWallCutTool tool;
    // These fields are filled by hand to stand for a handle already picked up at the wall's second
    // end, pointing along +x.
    tool.Walls = {wall->Handle()};
    tool.Target = wall->Handle();
    tool.End = 1;
    tool.EndPoint = {840, 0, 600};
    tool.PickedDirection = {1, 0, 0};
    tool.Holding = true;
    // The drag turns the handle without a step; the release records one.
    tool.Direction = tool.DirectionTowards({840, 0, 700});
    wall->SetCutAngle(1, tool.Direction, false);
    tool.Holding = false;
    // By now the wall has already turned, so the recorded step has to take its old value from
    // PickedDirection. Read from the wall, the old and new directions would be equal and the Undo
    // below would not bring +x back.
    tool.ApplyAngle(tool.Direction, true);
    ASSERT_EQ(host.done.size(), 1u);
    EXPECT_EQ(host.done[0]->Name(), L"Edit Cut Angles");
    EXPECT_NEAR(wall->GetCutHandle(1).z, 1.0f, 1e-5f);
    EXPECT_NEAR(wall->CutAngles[1], -kRetWallPi / 2, 1e-5f) << "a quarter turn, in -pi..pi";
    host.done[0]->Undo();
    EXPECT_NEAR(wall->GetCutHandle(1).x, 1.0f, 1e-5f);
    // Redone so that the cancelled drag starts from +z, a direction that differs from the wall's
    // original one.
    host.done[0]->Do();

    // Esc in the middle of a drag puts the handle back where it was picked up.
    tool.PickedDirection = wall->GetCutHandle(1);
    tool.Holding = true;
    wall->SetCutAngle(1, {-1, 0, 0.2f}, false);
    // Cancel turns the handle back directly, without a command, so the count of recorded steps
    // stays at 1.
    tool.Cancel();
    EXPECT_NEAR(wall->GetCutHandle(1).z, 1.0f, 1e-5f);
    EXPECT_EQ(host.done.size(), 1u);
}

TEST_F(RetWallTest, AutoHeightOverCoincidentPointsKeepsItsLinesPaired)
{
    // Two control points on one spot sample to points closer than the offset keeps apart.
    RetWall* wall = NewWall({{0, 0, 0}, {60, 0, 0}, {60, 0, 0}, {60.000001f, 0, 0}, {120, 0, 0}});
    for (CurvePoint& p : wall->GetShape()->curves[0]->points)
        p.type = CurvePoint::Line;
    wall->AutoWallHeight = true;
    wall->MarkChanged(1);
    Settle();
    // The four lists are read by the same index, so a point dropped from one has to be dropped
    // from all of them; otherwise later entries would pair with the wrong neighbour.
    EXPECT_EQ(wall->CenterLine.size(), wall->FaceLine.size());
    EXPECT_EQ(wall->CornerTypes.size(), wall->FaceLine.size());
    EXPECT_EQ(wall->SampleInfo.size(), wall->FaceLine.size());
    ASSERT_GE(wall->FaceLine.size(), 2u);
    // The face lies half of the 12 width from the centre line. A distance of 6 at each index shows
    // that the entries still belong together, which equal sizes alone would not.
    for (size_t i = 0; i < wall->FaceLine.size(); ++i)
        EXPECT_NEAR(std::fabs(wall->CenterLine[i].z - wall->FaceLine[i].z), 6.0f, 1e-3f) << i;
    EXPECT_FALSE(Meshes(*wall).empty());
}

TEST_F(RetWallTest, PlanOutlineOnlyWithAPlanLookOfItsOwn)
{
    RetWall* wall = NewWall({{0, 0, 0}, {120, 0, 0}});
    Settle();
    EXPECT_EQ(wall->PlanLine, nullptr) << "custom appearance is off by default";
    // Both conditions are needed for an outline: the cap material's own view and a line style
    // other than 0. The last part of the test removes only the style, and the outline goes away.
    wall->CopingMaterial.CustomView = true;
    wall->CopingMaterial.PlanLineStyle.type = 1;
    wall->MarkChanged(1);
    Settle();
    ASSERT_NE(wall->PlanLine, nullptr);
    // An open wall: one outline, its face and its back joined.
    ASSERT_EQ(wall->PlanOutlines.size(), 1u);
    // At least the two ends of the face and the two ends of the back.
    EXPECT_GE(wall->PlanOutlines[0].size(), 4u);
    wall->CopingMaterial.PlanLineStyle.type = 0;
    wall->MarkChanged(1);
    Settle();
    EXPECT_EQ(wall->PlanLine, nullptr) << "no line style, no outline";
}

TEST_F(RetWallTest, SteppedPiecesOfAStraightWallMeetWhereTheHeightChanges)
{
    // Heights 27, 27, 40 along a straight line: the step at the middle point splits it in two
    // level pieces, 27 high from 0 to 60 and 40 high from 60 to 120; on a straight line the
    // mitre is square to the line, so neither end is carried on.
    RetWall* wall = NewWall({{0, 0, 0}, {60, 0, 0}, {120, 0, 0}});
    auto& points = wall->GetShape()->curves[0]->points;
    for (CurvePoint& p : points)
        p.type = CurvePoint::Line;
    // The first point keeps its default 27, while the middle and last get 40. Each piece takes the
    // height of the point it starts from: 27 from 0 to 60, then 40 from 60 on.
    points[1].data[0] = 40;
    points[2].data[0] = 40;
    wall->Stepped = true;
    wall->CopingType = 0;
    for (auto& row : wall->AccentRows)
        row.Enabled = false;
    wall->MarkChanged(1);
    Settle();
    std::vector<ModelMesh*> meshes = Meshes(*wall);
    ASSERT_EQ(meshes.size(), 2u);
    const struct {
        float minX, maxX, top;
    } expected[] = {{0, 60, 27}, {60, 120, 40}};
    // The pieces are expected in the order of the line. Both must reach x = 60 exactly, so there
    // is neither a gap nor an overlap at the step.
    for (size_t i = 0; i < 2; ++i) {
        float minX = 1e9f, maxX = -1e9f, top = -1e9f;
        for (const MeshVertex& v : meshes[i]->data->vertices) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
            top = std::max(top, v.position.y);
        }
        EXPECT_NEAR(minX, expected[i].minX, 1e-3f) << i;
        EXPECT_NEAR(maxX, expected[i].maxX, 1e-3f) << i;
        EXPECT_NEAR(top, expected[i].top, 1e-3f) << i;
    }
}

// The wall's plan drawing: while a selected, edited wall's points are dragged up or down with the
// point-move tool in edit-points mode (and automatic dimensions are on), each selected point is
// labelled with its height; otherwise only the line and its points are drawn.
TEST_F(RetWallTest, PlanDrawingLabelsThePointHeightsWhileTheyAreDraggedUpOrDown)
{
    RenderContext view = OnePixelPlanView();
    view.purpose = 1;
    ShapeViewState::Current() = ShapeViewState();
    ActivatePlanView(view);
    RetWall* wall = NewWall({{0, 0, 0}, {200, 0, 0}});
    // Only this point is raised to 54 and only this one is selected below, so a correct drawing
    // has exactly one matching label.
    wall->GetShape()->curves[0]->points[0].data[RetWall::kHeightChannel] = 54;
    Settle();
    // A local object made current through a global pointer, so the pointer has to be cleared
    // before the test returns.
    ToolMgr toolMgr(ObjectHandle{1, 1});
    ToolMgr::SetCurrent(&toolMgr);
    wall->Select(true);
    wall->ToggleSubObjectSelected(SubObjectId::Make(0, 0, wall->GetShape()->slot), true);
    settings->AutoDim = true;
    settings->PlanAutoDimColor = 0xFF00FF00u; // not white: no shadow copy of each label
    scene->editPointsMode = true;
    ShapeViewState::Current().editPoints = true;
    toolMgr.SetTool(8);
    auto* move = dynamic_cast<SubMoveTool*>(toolMgr.CurrentTool());
    ASSERT_NE(move, nullptr);
    // Built with the program's own formatter, so the comparison does not depend on how lengths are
    // written.
    const std::wstring height = FormatValue(kValueLength, 54, 1);
    struct Case
    {
        bool editing, vertical, autoDim;
        int labels;
    };
    // The first case meets all three conditions and each of the others drops one, which shows that
    // none of them can be left out.
    for (const Case& c : {Case{true, true, true, 1}, Case{true, false, true, 0},
                          Case{false, true, true, 0}, Case{true, true, false, 0}}) {
        settings->AutoDim = c.autoDim;
        if (c.editing)
            wall->BeginEdit();
        move->heightMode = c.vertical;
        // Emptied before each drawing so that labels from the previous case are not counted again.
        DrawQueue::Clear();
        wall->Draw();
        if (c.editing)
            wall->EndEdit();
        int labels = 0;
        // Counts only texts equal to the formatted height, so other items drawn for the line and
        // its points do not matter.
        for (const DrawQueue::Item& item : DrawQueue::Items())
            labels += item.kind == DrawQueue::Kind::Text && item.text == height;
        EXPECT_EQ(labels, c.labels) << c.editing << c.vertical << c.autoDim;
    }
    // Puts the shared state back: the current tool manager, the active view, the shape view state
    // and the draw queue would otherwise carry over into later tests.
    move->heightMode = false;
    ToolMgr::SetCurrent(nullptr);
    RenderContext::Activate(nullptr);
    ShapeViewState::Current() = ShapeViewState();
    DrawQueue::Clear();
}
