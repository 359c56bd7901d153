#include "core/Box3.h"
#include "core/Mat4.h"
#include "document/PersistStream.h"
#include "hardscape/walls/AddStoneEdgingTool.h"
#include "hardscape/walls/StoneEdging.h"
#include "hardscape/walls/StoneEdgingPropDlg.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Material.h"
#include "render/MeshData.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A closed box mesh.
ModelMesh* BoxMesh(const Box3& box)
{
    Mesh mesh;
    mesh.AddBox(box, kIdentityMatrix, 1.0f / 12, true);
    std::vector<ModelMesh*> out;
    mesh.Finish(out, Material(), true, true);
    return out.empty() ? nullptr : out[0];
}

// A stone model along its own x: length along x, height y, width z; with an overlap marker
// part centred at x = overlap when that is not 0.
std::unique_ptr<Model> Stone(const std::wstring& path, float length, float height, float width, float overlap = 0)
{
    auto model = std::make_unique<Model>(path);
    model->ResetParts();
    model->Root()->AddMeshes({BoxMesh(Box3{0, 0, 0, length, height, width})});
    if (overlap != 0) {
        auto* marker = new Part(L"fx_overlap", model.get());
        marker->flags &= ~uint32_t(Part::Visible);
        marker->AddMeshes({BoxMesh(Box3{overlap - 0.5f, 0, 0, overlap + 0.5f, 1, 1})});
        model->Root()->AddChild(marker);
    }
    model->flags |= Model::Loaded;
    model->MarkChanged();
    return model;
}

float g_slope = 0;

struct Stones : FakeDesignHost
{
    std::vector<std::unique_ptr<Model>> handed;
    std::vector<std::wstring> rows;
    struct Row { int category, item; float quantity; int kind, unit; };
    std::vector<Row> listed;
    Model* LoadModelCopy(const std::wstring& path) override
    {
        if (path.find(L"natural") != std::wstring::npos)
            handed.push_back(Stone(path, 20, 5, 10));
        else if (path.find(L"overlap2") != std::wstring::npos)
            handed.push_back(Stone(path, 12, 4, 6, 2));
        else if (path.find(L"also2") != std::wstring::npos)
            handed.push_back(Stone(path, 14, 4, 6, 2));
        else if (path.find(L"stone12") != std::wstring::npos)
            handed.push_back(Stone(path, 12, 4, 6));
        else
            handed.push_back(std::make_unique<Model>(path));
        return handed.back().get();
    }
    bool SurfaceIsLevel(int) override { return g_slope == 0; }
    bool SurfaceHeight(float x, float, int, float& y) override
    {
        y = g_slope * x;
        return true;
    }
    void AddMaterialListRow(int category, int item, std::wstring_view, float quantity, int kind, int unit) override
    {
        listed.push_back({category, item, quantity, kind, unit});
    }
};

class StoneEdgingTest : public ::testing::Test
{
protected:
    Stones stones;
    ScopedHost<DesignHost> guard{stones};

    void SetUp() override
    {
        g_slope = 0;
        StoneEdging::InitDefaultProps();
    }

    std::unique_ptr<StoneEdging> Edging(const std::vector<Vec3>& points, bool closed, const wchar_t* model)
    {
        auto edging = std::make_unique<StoneEdging>();
        edging->GetShape()->SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), CurvePoint::Line),
                                          closed);
        edging->SetModel(model);
        edging->Placement = 0;
        return edging;
    }

};

TEST_F(StoneEdgingTest, KeysAfterTheObjectKeys)
{
    auto edging = Edging({{0, 0, 0}, {100, 0, 0}}, false, L"stone12.bfm");
    PersistStream out;
    edging->Save(out);
    const std::wstring text = out.Text();
    size_t at = 0;
    for (const wchar_t* key : {L"PlanShadowOffset=", L"StoneFileVersion=100", L"Model=stone12.bfm", L"Size=6,4,12",
                               L"Overlap=0", L"Elevation=0", L"ScaleEvenly=1", L"SwitchSides=0", L"Placement=0",
                               L"Trim=1", L"OffsetRows=1", L"NumRows=1", L"NumCurves=1"}) {
        const size_t found = text.find(key, at);
        ASSERT_NE(found, std::wstring::npos) << std::string(key, key + wcslen(key));
        at = found;
    }
    EXPECT_EQ(text.find(L"CustMats"), std::wstring::npos);

    // None of the keys: the default model and no rows.
    StoneEdging bare;
    PersistStream none{std::wstring_view(L"")};
    bare.Load(none);
    EXPECT_EQ(stones.handed.back()->GetPath(), L"data\\stoneedging\\Scalloped2.bfm");
    EXPECT_EQ(bare.NumRows, 0);
    // A row count from a file is bounded.
    StoneEdging many;
    PersistStream lots{std::wstring_view(L"NumRows=2000000000\r\n")};
    many.Load(lots);
    EXPECT_EQ(many.NumRows, 20);
    many.SetProperty(20, L"99");
    EXPECT_EQ(many.NumRows, 20);
}

TEST_F(StoneEdgingTest, ClampSizeKeepsTheProportions)
{
    auto edging = Edging({{0, 0, 0}, {100, 0, 0}}, false, L"natural.bfm");
    // Laid: width 10 across, height 5, length 20 along the path.
    EXPECT_EQ(edging->NaturalSize, (Vec3{10, 5, 20}));
    struct Case { int id; const wchar_t* value; bool even; Vec3 size; };
    const Case cases[] = {
        {16, L"50", true, {25, 12.5f, 50}},
        {16, L"200", true, {30, 15, 60}},
        {15, L"0.5", true, {1, 1, 1}},
        {16, L"50", false, {10, 5, 50}},
        {15, L"0.5", false, {0.5f, 5, 20}},
    };
    for (const Case& c : cases) {
        edging->Size = {10, 5, 20};
        edging->ScaleEvenly = c.even;
        edging->SetProperty(c.id, c.value);
        EXPECT_NEAR(edging->Size.x, c.size.x, 1e-4f) << c.value;
        EXPECT_NEAR(edging->Size.y, c.size.y, 1e-4f) << c.value;
        EXPECT_NEAR(edging->Size.z, c.size.z, 1e-4f) << c.value;
    }
}

TEST_F(StoneEdgingTest, OverlapFromTheModelAndUndo)
{
    auto edging = Edging({{0, 0, 0}, {100, 0, 0}}, false, L"overlap2.bfm");
    EXPECT_NEAR(edging->Overlap, 2, 1e-4f);
    // A user's overlap stays with a model of the same default.
    edging->SetProperty(18, L"3");
    PropUndoData undo;
    std::wstring before;
    edging->GetProperty(13, before, &undo);
    edging->SetProperty(13, L"also2.bfm");
    EXPECT_NEAR(edging->Overlap, 3, 1e-4f);
    EXPECT_NEAR(edging->Size.z, 14, 1e-4f);
    // A model without one resets it.
    edging->SetProperty(13, L"stone12.bfm");
    EXPECT_NEAR(edging->Overlap, 0, 1e-4f);
    // Undo: the model, its size and its overlap come back.
    edging->SetProperty(13, before, &undo);
    EXPECT_EQ(edging->ModelPath(), L"overlap2.bfm");
    EXPECT_NEAR(edging->Size.z, 12, 1e-4f);
    EXPECT_NEAR(edging->Overlap, 3, 1e-4f);
}

TEST_F(StoneEdgingTest, LayoutAlongAStraightPath)
{
    auto edging = Edging({{0, 0, 0}, {100, 0, 0}}, false, L"stone12.bfm");
    edging->Overlap = 2;
    struct Case { int rows; bool trim; int stones; };
    // One row: 0, 10.05, ..., 90.45; three offset rows: 10, 11 (from 6 before the start), 10.
    const Case cases[] = {{0, true, 0}, {1, true, 10}, {1, false, 10}, {3, true, 31}};
    for (const Case& c : cases) {
        edging->NumRows = c.rows;
        edging->Trim = c.trim;
        edging->Rebuild();
        EXPECT_EQ(edging->StoneCount, c.stones) << c.rows;
        EXPECT_NEAR(edging->PathLength, 100, 1e-3f);
    }
    // Three rows stack 0, h + 0.05 and 2 h + 0.1 high; the stones lie on +z of a path along +x.
    const Box3 box = edging->GetEdgingModel()->GetBounds();
    EXPECT_NEAR(box.minY, 0, 1e-3f);
    EXPECT_NEAR(box.maxY, 3 * 4 + 0.1f, 1e-3f);
    EXPECT_NEAR(box.minZ, 0, 1e-3f);
    EXPECT_NEAR(box.maxZ, 6, 1e-3f);
    // The middle row starts 6 early; trimmed, its first stone is cut in half at the path's start.
    EXPECT_NEAR(box.minX, 0, 1e-3f);
    edging->Trim = false;
    edging->Rebuild();
    EXPECT_NEAR(edging->GetEdgingModel()->GetBounds().minX, -6, 1e-3f);
    // Trimmed, the end stone is cut at 9.55 of its 12: the path's end. Without, it overhangs.
    edging->NumRows = 1;
    edging->Trim = true;
    edging->Rebuild();
    EXPECT_NEAR(edging->GetEdgingModel()->GetBounds().maxX, 100, 1e-2f);
    edging->Trim = false;
    edging->Rebuild();
    EXPECT_NEAR(edging->GetEdgingModel()->GetBounds().maxX, 90.45f + 12, 1e-2f);
}

TEST_F(StoneEdgingTest, RunsAtCornersAndStonesLeftOut)
{
    std::vector<std::vector<Vec3>> runs;
    auto square = Edging({{0, 0, 0}, {120, 0, 0}, {120, 0, 120}, {0, 0, 120}}, true, L"stone12.bfm");
    square->Rebuild();
    square->SplitPath(runs);
    EXPECT_EQ(runs.size(), 4u);
    auto bent = Edging({{0, 0, 0}, {120, 0, 0}, {120, 0, 120}}, false, L"stone12.bfm");
    bent->Rebuild();
    bent->SplitPath(runs);
    EXPECT_EQ(runs.size(), 2u);

    // Ground rising 3 in an inch (over 70 degrees): pitched stones are all left out.
    g_slope = 3;
    auto steep = Edging({{0, 0, 0}, {100, 0, 0}}, false, L"stone12.bfm");
    steep->Placement = 2;
    steep->Rebuild();
    EXPECT_EQ(steep->StoneCount, 0);
    g_slope = 0;
    // A path ending 1 in after a stone start: that stone would be cut by 11 of its 12, so it
    // is left out (0, 10.05, ..., 90.45 and the one at 100.5 on a path of 101.5).
    auto shortEnd = Edging({{0, 0, 0}, {101.5f, 0, 0}}, false, L"stone12.bfm");
    shortEnd->Overlap = 2;
    shortEnd->Rebuild();
    EXPECT_EQ(shortEnd->StoneCount, 10);
}

TEST_F(StoneEdgingTest, RowsMirrorsAndTool)
{
    auto edging = Edging({{0, 0, 0}, {100, 0, 0}}, false, L"stone12.bfm");
    edging->Overlap = 2;
    edging->Rebuild();
    edging->AddToMaterialList();
    ASSERT_EQ(stones.listed.size(), 2u);
    EXPECT_EQ(stones.listed[0].category, 6066);
    EXPECT_EQ(stones.listed[0].item, 10087);
    EXPECT_EQ(stones.listed[0].quantity, 10);
    EXPECT_EQ(stones.listed[0].kind, 0);
    EXPECT_EQ(stones.listed[0].unit, 10086);
    EXPECT_NEAR(stones.listed[1].quantity, 100, 1e-3f);
    EXPECT_EQ(stones.listed[1].kind, 1);
    EXPECT_EQ(stones.listed[1].unit, 6086);

    Mat4 mirror = kIdentityMatrix;
    mirror.m[0] = -1;
    edging->TransformShape(mirror);
    EXPECT_TRUE(edging->SwitchSides);
    auto loop = Edging({{0, 0, 0}, {120, 0, 0}, {120, 0, 120}}, true, L"stone12.bfm");
    loop->TransformShape(mirror);
    EXPECT_FALSE(loop->SwitchSides);

    // Edit Materials only for one model; the rows' model row sends 33.
    auto other = Edging({{0, 0, 0}, {100, 0, 0}}, false, L"STONE12.bfm");
    auto third = Edging({{0, 0, 0}, {100, 0, 0}}, false, L"natural.bfm");
    EXPECT_TRUE(StoneEdgingPropDlg::SameModels({edging.get(), other.get()}));
    EXPECT_FALSE(StoneEdgingPropDlg::SameModels({edging.get(), third.get()}));
    PropList rows;
    edging->GetProps(rows);
    EXPECT_EQ(rows.Find(13)->int2, 33);
    EXPECT_EQ(StoneEdgingPropDlg::ForDefaults()->HelpTopic(), 1358);

    AddStoneEdgingTool tool;
    EXPECT_EQ(tool.GetPromptId(), 1609);
    tool.points = {{0, 0, 0}};
    tool.pointValues = {1};
    tool.FinishOutline(false);
    EXPECT_EQ(tool.points.size(), 1u);
}

} // namespace
