/*
 * Drives edgings through a whole design: the drawing tool makes them, the scene holds them, and
 * Settle lets pending rebuilds run before bounds or list rows are read. The tests then compare the
 * built box, the saved text, the material row or the selection with numbers worked out from short
 * straight lines. They lean on the class defaults set up by the fixture, a strip 4 wide and 8
 * high.
 */
#include "app/App.h"
#include "core/Box3.h"
#include "core/Mat4.h"
#include "document/PersistStream.h"
#include "document/tests/DesignFixture.h"
#include "hardscape/walls/AddEdgingTool.h"
#include "hardscape/walls/Edging.h"
#include "hardscape/walls/EdgingPropDlg.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "tools/tests/FakeToolHost.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A new design with flat ground at 0; the material-list rows are kept.
class EdgingTest : public DesignFixture
{
protected:
    MaterialRowsDesignHost host;
    // Members are built in order and destroyed in reverse, so each host must stand above the guard
    // that refers to it.
    ScopedHost<DesignHost> guard{host};
    TableToolHost tools;
    ScopedHost<ToolHost> toolGuard{tools};

    void SetUp() override
    {
        DesignFixture::SetUp();
        Edging::InitDefaultProps();
    }
    // Makes the edging through the tool, so it takes the class defaults like a drawn one. The tool
    // itself starts with spline points; each point is set to Line here so that the bounds follow
    // exactly from the coordinates. Nothing is settled yet, so a test can still change fields
    // before it reads the meshes.
    Edging* NewEdging(const std::vector<Vec3>& points, bool closed = false)
    {
        AddEdgingTool tool;
        tool.points = points;
        tool.pointValues = std::vector<int>(points.size(), CurvePoint::Line);
        auto* edging = static_cast<Edging*>(tool.MakeObject(closed));
        scene->AddObject(edging);
        return edging;
    }
};

} // namespace

TEST_F(EdgingTest, NewEdgingsTakeTheClassTable)
{
    AddEdgingTool tool;
    EXPECT_EQ(tool.GetPointValue(), CurvePoint::Spline);
    EXPECT_EQ(tool.GetPromptId(), 1509);
    tool.points = {{0, 0, 0}};
    tool.pointValues = {1};
    tool.FinishOutline(false);
    EXPECT_EQ(tool.points.size(), 1u) << "one point makes nothing";

    Edging* edging = NewEdging({{0, 0, 0}, {48, 0, 0}});
    EXPECT_EQ(edging->Width, 4.0f);
    EXPECT_FALSE(edging->SwitchSides);
    // Ground changes under or near it rebuild it; point drags may change its heights.
    EXPECT_EQ(edging->GetChangeReach(), 2);
    EXPECT_TRUE(edging->CanDragPointHeights());
    for (const CurvePoint& p : edging->GetShape()->curves[0]->points)
        EXPECT_EQ(p.data[0], 8.0f);
    Settle();
    const Box3 box = edging->GetBounds3D();
    ASSERT_FALSE(Box3IsEmpty(box));
    EXPECT_NEAR(box.minY, 0.0f, 1e-4f);
    EXPECT_NEAR(box.maxY, 8.0f, 1e-4f);
    EXPECT_NEAR(edging->GetTop(), 8.0f, 1e-4f);
    EXPECT_NEAR(box.minX, 0.0f, 1e-3f);
    EXPECT_NEAR(box.maxX, 48.0f, 1e-3f);
    // A strip 4 wide on one side of the line only.
    EXPECT_NEAR(box.maxZ - box.minZ, 4.0f, 1e-3f);
    EXPECT_TRUE(std::fabs(box.minZ) < 1e-3f || std::fabs(box.maxZ) < 1e-3f);

    // A strip from 0 to 4 sums to 4 and one from -4 to 0 sums to -4, so the sum changes sign when
    // the strip crosses the line, whichever side it began on.
    const float sideBefore = box.minZ + box.maxZ;
    edging->SetProperty(37, L"1");
    Settle();
    const Box3 switched = edging->GetBounds3D();
    EXPECT_NEAR(switched.minZ + switched.maxZ, -sideBefore, 1e-3f) << "the other side";
}

TEST_F(EdgingTest, KeysAndMissingWidth)
{
    Edging* edging = NewEdging({{0, 0, 0}, {48, 0, 0}});
    edging->Width = 6;
    edging->SwitchSides = true;
    PersistStream out;
    edging->Save(out);
    const std::wstring text = out.Text();
    // Each search starts where the last key was found, so the loop checks the order of the keys as
    // well as their presence.
    size_t at = 0;
    for (const wchar_t* key : {L"Version=101", L"\nMaterial=", L"\nPlanView=1", L"Width=6", L"SwitchSides=1", L"NumCurves="}) {
        const size_t found = text.find(key, at);
        ASSERT_NE(found, std::wstring::npos) << std::string(key, key + std::wcslen(key));
        at = found;
    }
    auto* back = static_cast<Edging*>(App::CreateControl(Edging::kClassId));
    PersistStream in{std::wstring_view(text)};
    back->Load(in);
    EXPECT_EQ(back->Width, 6.0f);
    EXPECT_TRUE(back->SwitchSides);
    // Saving what was read must give the same text, which catches a key that is lost or altered in
    // loading even if no field is checked for it.
    PersistStream again;
    back->Save(again);
    EXPECT_EQ(again.Text(), text);

    // Cuts from the line break before the key up to the next one, so the whole Width line goes and
    // its neighbours stay intact. The load must then fall back to 4, not the 6 that was saved.
    std::wstring old = text;
    const size_t width = old.find(L"\nWidth=");
    old.erase(width, old.find(L'\n', width + 1) - width);
    auto* older = static_cast<Edging*>(App::CreateControl(Edging::kClassId));
    PersistStream oldIn{std::wstring_view(old)};
    older->Load(oldIn);
    EXPECT_EQ(older->Width, 4.0f);
    // These two were never added to the scene, so the test destroys them itself.
    App::DestroyControl(back);
    App::DestroyControl(older);
}

TEST_F(EdgingTest, MirrorMaterialRowAndPanel)
{
    Edging* open = NewEdging({{0, 0, 0}, {48, 0, 0}});
    Edging* square = NewEdging({{0, 0, 0}, {48, 0, 0}, {48, 0, 48}, {0, 0, 48}}, true);
    // Even an identity matrix flips the side of an open edging, while a closed one keeps its side.
    open->TransformShape(kIdentityMatrix);
    square->TransformShape(kIdentityMatrix);
    EXPECT_TRUE(open->SwitchSides);
    EXPECT_FALSE(square->SwitchSides);
    Settle();
    // Only the square is asked to list itself, so exactly one row is expected although the design
    // holds two edgings.
    square->AddToMaterialList();
    ASSERT_EQ(host.rows.size(), 1u);
    EXPECT_EQ(host.rows[0].category, 6066);
    EXPECT_EQ(host.rows[0].item, 6079);
    // Each point 8 above flat ground: the 3D length is the plan perimeter.
    EXPECT_NEAR(host.rows[0].quantity, 192.0f, 1e-3f);

    EXPECT_EQ(EdgingPropDlg::ForDefaults()->HelpTopic(), 675);
    EXPECT_EQ(EdgingPropDlg(std::vector<Object*>{open}).HelpTopic(), 676);
    EXPECT_TRUE(EdgingPropDlg::IsHeightRowEnabled(false, false));
    EXPECT_FALSE(EdgingPropDlg::IsHeightRowEnabled(true, false));
    EXPECT_TRUE(EdgingPropDlg::IsHeightRowEnabled(true, true));
}

TEST_F(EdgingTest, DamagedValuesBuildInsideTheRows)
{
    Edging* edging = NewEdging({{0, 0, 0}, {48, 0, 0}});
    // Both values lie outside what the builder accepts: -3 is built as 1 wide and 5000 as 120
    // high. The limits act on the build alone. Plain field writes mark nothing, hence the
    // MarkChanged call before settling.
    edging->Width = -3;
    for (CurvePoint& p : edging->GetShape()->curves[0]->points)
        p.data[0] = 5000;
    edging->MarkChanged(1);
    Settle();
    const Box3 box = edging->GetBounds3D();
    ASSERT_FALSE(Box3IsEmpty(box));
    EXPECT_NEAR(box.maxY, 120.0f, 1e-3f) << "heights at most 120";
    EXPECT_NEAR(box.maxZ - box.minZ, 1.0f, 1e-3f) << "the width at the row's least, 1";
    EXPECT_EQ(edging->Width, -3.0f) << "the stored value stays";
}

TEST_F(EdgingTest, SelectSimilarMatchesTheTexture)
{
    // The three differ in place, which must not matter, and the last also in texture, which must.
    // Only the first is selected beforehand, and it has to stay selected.
    Edging* a = NewEdging({{0, 0, 0}, {48, 0, 0}});
    Edging* same = NewEdging({{0, 0, 100}, {48, 0, 100}});
    Edging* other = NewEdging({{0, 0, 200}, {48, 0, 200}});
    other->Material.material3D.texture = L"data\\retwall\\stone695.jpg";
    scene->SetSelection({a});
    scene->SelectSimilar();
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(same->IsSelected());
    EXPECT_FALSE(other->IsSelected()) << "another texture is another kind of edging";
}
