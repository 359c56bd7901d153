/*
 * Exercises a rock border object through saving and loading, rebuilding, vertical moves, property
 * rows, panels and its drawing tool, with a fake design host in place of the real one. The fixture
 * registers the host and the default property table before each test, and borders made from points
 * then take their starting values from that table. Rebuilding pulls a rock model from the host and
 * leaves a merged mesh and a volume on the border. Adding to the material list sends rows back to
 * the same host, where the tests read them.
 */
#include "app/App.h"
#include "core/Mat4.h"
#include "document/PersistStream.h"
#include "hardscape/walls/AddRockBorderTool.h"
#include "hardscape/walls/RockBorder.h"
#include "hardscape/walls/RockBorderPropDlg.h"
#include "hardscape/walls/tests/RockModelFixture.h"
#include "objects/properties/PropList.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace rockfixture;

// One recorded material-list call. The row's text argument is not kept, so tests tell rows apart
// by order and numbers.
struct Row
{
    int category, item;
    float quantity;
    int kind, unit;
};

struct ListingFiles : RockFiles
{
    std::vector<Row> rows;
    // Rows are appended in call order, which is what lets a test address the length row as 0 and
    // the volume row as 1.
    void AddMaterialListRow(int category, int item, std::wstring_view, float quantity, int kind, int unit) override
    {
        rows.push_back({category, item, quantity, kind, unit});
    }
};

class RockBorderTest : public ::testing::Test
{
protected:
    ListingFiles files;
    // Declared after files so that it is destroyed first, while the host it refers to still
    // exists.
    ScopedHost<DesignHost> guard{files};

    void SetUp() override
    {
        // Just the rough file is registered. A border with Smooth set asks for the smooth file
        // first, gets an unloaded model, and falls back to this one.
        files.files[kRough] = RockModel(true);
        RockBorder::InitDefaultProps();
    }

    // Gives each point the Line type, so the sides are straight and lengths can be worked out by
    // hand. The type list must be as long as the point list.
    std::unique_ptr<RockBorder> Border(const std::vector<Vec3>& points, bool closed)
    {
        auto border = std::make_unique<RockBorder>();
        border->InitFromPoints(points, std::vector<int>(points.size(), CurvePoint::Line), closed);
        return border;
    }
};

TEST_F(RockBorderTest, KeysFollowTheObjectKeysAndReadBack)
{
    auto border = Border({{0, 0, 0}, {100, 0, 0}}, false);
    EXPECT_EQ(border->Size, 21.0f);  // the drawing tool's defaults
    EXPECT_TRUE(border->Smooth);
    // Both values differ from what the border started with, so the loaded 12 and 6 further down
    // can come from the saved text alone.
    border->SetProperty(24, L"12");
    border->SetProperty(23, L"6");
    PersistStream out;
    border->Save(out);
    const std::wstring text = out.Text();
    // Each search starts where the previous key was found, so a key that is present but written
    // too early fails the test as well.
    size_t at = 0;
    for (const wchar_t* key : {L"PlanShadowOffset=", L"RockFileVersion=100", L"Material=data\\rock\\rock15.jpg",
                               L"Size=12", L"Smooth=1", L"Elevation=6", L"NumCurves=1"}) {
        const size_t found = text.find(key, at);
        ASSERT_NE(found, std::wstring::npos) << std::string(key, key + wcslen(key));
        at = found;
    }
    RockBorder loaded;
    PersistStream in{std::wstring_view(text)};
    loaded.Load(in);
    EXPECT_EQ(loaded.Size, 12.0f);
    EXPECT_TRUE(loaded.Smooth);
    EXPECT_EQ(loaded.Elevation, 6.0f);
    EXPECT_EQ(loaded.Material.texture, L"data\\rock\\rock15.jpg");
    ASSERT_EQ(loaded.GetShape()->curves.size(), 1u);
    EXPECT_EQ(loaded.GetShape()->curves[0]->points.size(), 2u);

    // Without the option keys: size 0 (the builder's smallest rocks), rough, on the ground.
    RockBorder bare;
    PersistStream none{std::wstring_view(L"RockFileVersion=7\r\n")};
    bare.Load(none);
    // Absent keys read as zero values, not as the default table's 21 and 1.
    EXPECT_EQ(bare.Size, 0.0f);
    EXPECT_FALSE(bare.Smooth);
    EXPECT_EQ(bare.Elevation, 0.0f);
}

TEST_F(RockBorderTest, ClosedBorderRunsBackToItsStart)
{
    auto border = Border({{0, 0, 0}, {120, 0, 0}, {120, 0, 120}, {0, 0, 120}}, true);
    border->SetProperty(24, L"12");
    border->Rebuild();
    const std::vector<Vec3>& line = border->RockLine();
    // Four corners plus the return to the first make five points at the least; sampling may add
    // more.
    ASSERT_GE(line.size(), 5u);
    EXPECT_EQ(line.front(), line.back());
    // The last rock stands on the start point: the last four vertices are its piece's.
    const Model* model = border->GetRockModel();
    ASSERT_EQ(model->Root()->meshes.Count(), 1);
    const std::vector<MeshVertex>& v = model->Root()->meshes[0]->data->vertices;
    float x = 0, z = 0;
    ASSERT_GE(v.size(), 4u);
    // A piece's corners lie 10 either side of its key in x and 5 either side in z, so the offsets
    // cancel in the mean and leave the point the rock stands on.
    for (size_t i = v.size() - 4; i < v.size(); ++i) {
        x += v[i].position.x / 4;
        z += v[i].position.z / 4;
    }
    // The outline may be turned to run anticlockwise: the start is the sampled line's.
    EXPECT_NEAR(x, line.front().x, 1e-3f);
    EXPECT_NEAR(z, line.front().z, 1e-3f);
    // Rocks at 10, 30, 50 and every 50 on: 27 up to 450, then 460, 480 and the one past the
    // 480 around, on the start: 30 rocks of 12 cubed.
    EXPECT_EQ(v.size(), 30u * 4);
    EXPECT_FLOAT_EQ(border->Volume, 30 * 1728.0f);

    // The two material-list rows: the length with the closing edge, and the rock volume.
    border->AddToMaterialList();
    ASSERT_EQ(files.rows.size(), 2u);
    EXPECT_EQ(files.rows[0].category, 6066);
    EXPECT_EQ(files.rows[0].item, 6102);
    // Four sides of 120 give 480. Without the closing edge it would be 360.
    EXPECT_NEAR(files.rows[0].quantity, 480, 1e-2f);
    EXPECT_EQ(files.rows[0].kind, 1);
    EXPECT_EQ(files.rows[0].unit, 6086);
    EXPECT_EQ(files.rows[1].item, 6102);
    EXPECT_FLOAT_EQ(files.rows[1].quantity, border->Volume);
    EXPECT_EQ(files.rows[1].unit, 6107);
}

TEST_F(RockBorderTest, VerticalMovesStopAtTheGroundUnlessAbsolute)
{
    // A new border stands at elevation 0, so the expected value is the move itself unless a limit
    // applies: -20 stops at 0 without the absolute flag and stays -20 with it, while 5 is pulled
    // back to 0 by snapping.
    struct Case { bool absolute; float move; bool snap; float elevation; };
    const Case cases[] = {
        {false, -20, false, 0},
        {true, -20, false, -20},
        {true, 5, true, 0},    // within 6 of 0 with snapping
        {false, 30, false, 30},
    };
    for (const Case& c : cases) {
        auto border = Border({{0, 0, 0}, {100, 0, 0}}, false);
        // The flag is set or cleared explicitly in both branches, so the cases do not depend on
        // what the defaults hold.
        border->AdvFlags = c.absolute ? (border->AdvFlags | Object::AdvAbsoluteElevation)
                                      : (border->AdvFlags & ~uint32_t(Object::AdvAbsoluteElevation));
        border->Translate(kIdentityMatrix, {50, 0, 0}, {0, c.move, 0}, true, c.snap);
        EXPECT_EQ(border->Elevation, c.elevation) << c.move;
    }
}

TEST_F(RockBorderTest, RowsAndPanelTopics)
{
    auto border = Border({{0, 0, 0}, {100, 0, 0}}, false);
    PropList rows;
    border->GetProps(rows);
    std::vector<int> ids;
    for (const Prop& row : rows)
        ids.push_back(row.id);
    // The order is checked as well as the set: row 26 comes between 24 and 25.
    EXPECT_EQ(ids, (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 25, 27, 28, 29, 30,
                                     31}));
    const PropList& table = RockBorder::DefaultProps();
    EXPECT_EQ(table.ValueOf(11), L"Add Rock Border");
    EXPECT_EQ(table.ValueOf(13), L"data\\rock\\rock15.jpg");
    // Compares the leading digits alone, as the size may be written with decimals.
    EXPECT_EQ(table.ValueOf(24).substr(0, 2), L"21");
    EXPECT_EQ(table.ValueOf(25), L"1");
    EXPECT_EQ(RockBorderPropDlg::ForDefaults()->HelpTopic(), 685);
    std::vector<Object*> selection{border.get()};
    EXPECT_EQ(RockBorderPropDlg::ForSelection(selection)->HelpTopic(), 686);

    // Closing by its row, and the property texts.
    border->SetProperty(26, L"1");
    // One string receives all three reads, so each read has to replace what the one before left in
    // it.
    std::wstring value;
    border->GetProperty(26, value);
    EXPECT_EQ(value, L"1");
    border->SetProperty(25, L"0");
    border->GetProperty(25, value);
    EXPECT_EQ(value, L"0");
    // The size was not touched in this test, so this is the default 21 written with six decimals.
    border->GetProperty(24, value);
    EXPECT_EQ(value, L"21.000000");
}

TEST_F(RockBorderTest, DrawingToolNeedsTwoPoints)
{
    AddRockBorderTool tool;
    EXPECT_EQ(tool.GetPromptId(), 1531);
    EXPECT_EQ(tool.GetClassId(), RockBorder::kClassId);
    EXPECT_EQ(tool.GetPointValue(), 1);
    tool.points = {{0, 0, 0}};
    // Runs parallel to points, one value for each.
    tool.pointValues = {1};
    tool.FinishOutline(false);
    EXPECT_EQ(tool.points.size(), 1u);  // nothing made, nothing cleared
}

} // namespace
