// The pool wall: keys, class table, a drawn wall's point data, its arched top, closing, moving,
// mirroring and its material-list rows.
#include "app/App.h"
#include "core/Mat4.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "document/tests/DesignFixture.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "water/pools/PoolWall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Records material rows through its base and hands out the test's scene as the open design. It
// holds a plain pointer and does not delete the scene, which therefore has to outlive it.
struct WallHost : MaterialRowsDesignHost
{
    explicit WallHost(Scene* open) : open(open) {}
    Scene* OpenDesign() override { return open; }
    Scene* open;
};

// Same whole-key match as in the pool tests: the first key also needs a newline before it, and a
// miss returns npos.
size_t WallKeyAt(const std::wstring& text, const wchar_t* key, size_t from = 0)
{
    return text.find(std::wstring(L"\n") + key + L"=", from);
}

// The highest face or coping vertex within 1 inch of the plan x.
float WallTopAt(const PoolWall& wall, float x)
{
    float top = -1e9f;
    std::vector<ModelMesh*> meshes;
    if (Model* model = wall.GetModel(); model && model->Root())
        model->Root()->CollectMeshes(meshes, true, 0);
    for (const ModelMesh* m : meshes)
        if (m && m->data)
            for (const MeshVertex& v : m->data->vertices)
                if (std::fabs(v.position.x - x) < 1.0f)
                    top = std::max(top, v.position.y);
    return top;
}

class WallScene : public DesignFixture
{
protected:
    // Builds a wall the way a drawn one arrives, then puts it in the scene. The heights go in
    // after InitFromDrawing, which gives the points a height of its own, and the loop ends at the
    // shorter of the two lists. The mesh is ready once the test has called Settle.
    PoolWall* AddWall(const std::vector<Vec3>& points, const std::vector<int>& types,
                      const std::vector<float>& heights)
    {
        auto* wall = static_cast<PoolWall*>(App::CreateControl(PoolWall::kClassId));
        wall->InitFromDrawing(points, types, false);
        for (size_t i = 0; i < heights.size() && i < wall->Outline().curves[0]->points.size(); ++i)
            wall->Outline().curves[0]->points[i].data[PoolWall::kHeightChannel] = heights[i];
        // The heights were written straight into the point data, past SetProperty, so the wall has
        // to be told that it changed.
        wall->MarkChanged(1);
        scene->AddObject(wall);
        return wall;
    }
};

} // namespace

TEST(PoolWallKeys, InOrderAndRoundTripAndMissing)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard(design);
    PoolWall wall;
    wall.InitFromDrawing({{0, 0, 0}, {120, 0, 0}}, {0, 0}, false);
    PersistStream out;
    wall.Save(out);
    const std::wstring text = out.Text();
    const wchar_t* order[] = {L"PoolWallVersion", L"CopingType", L"AddTile",     L"TileSize",
                              L"Elevation",       L"Width",      L"NumCurves",   L"SwitchSides",
                              L"CopingHeight",    L"CopingOverhang", L"SingleTile"};
    size_t at = 0;
    for (const wchar_t* key : order) {
        // Starting from the previous key makes a key that comes too early count as missing.
        const size_t next = WallKeyAt(text, key, at);
        ASSERT_NE(next, std::wstring::npos) << std::string(key, key + wcslen(key));
        at = next;
    }
    EXPECT_NE(text.find(L"PoolWallVersion=101"), std::wstring::npos);
    PoolWall back;
    PersistStream in(text);
    back.Load(in);
    PersistStream again;
    back.Save(again);
    EXPECT_EQ(again.Text(), text);

    PoolWall bare;
    PersistStream only(std::wstring(L"PoolWallVersion=101\n"));
    bare.Load(only);
    EXPECT_EQ(bare.CopingType, 0);
    EXPECT_TRUE(bare.AddTile) << "kept";
    EXPECT_EQ(bare.TileSize, 0.0f);
    EXPECT_EQ(bare.Elevation, 0.0f);
    // A drawn wall is 9 wide; that width comes from InitFromDrawing, which this wall has not been
    // through.
    EXPECT_EQ(bare.Width, 0.0f) << "the constructor's";
    EXPECT_FALSE(bare.SwitchSides);
    EXPECT_EQ(bare.CopingHeight, 0.0f);
    EXPECT_EQ(bare.CopingOverhang, 0.0f);
    EXPECT_TRUE(bare.SingleTile);

    PoolWall odd;
    // An unusable number and a missing key do not end alike: TileSize=nan gives 8, while no
    // TileSize at all gives 0 above. An unknown coping type is kept as read.
    PersistStream bad(std::wstring(L"PoolWallVersion=101\nCopingType=7\nTileSize=nan\nElevation=inf\nWidth=nan\n"));
    odd.Load(bad);
    EXPECT_EQ(odd.CopingType, 7) << "kept as read";
    EXPECT_EQ(odd.TileSize, 8.0f);
    EXPECT_EQ(odd.Elevation, 0.0f);
    EXPECT_EQ(odd.Width, 0.0f);
}

TEST(PoolWallTable, ClassRowsAndDrawnWall)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard(design);
    PoolWall::InitDefaultProps();
    const PropList& table = PoolWall::DefaultProps();
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table[0].value, L"Add Pool Wall");
    const struct
    {
        int id;
        const wchar_t* value;
    } values[] = {{13, L"data\\retwall\\Stone494.jpg"}, {24, L"0.000000"}, {25, L"9.000000"}, {31, L"36.000000"},
                  {56, L"2"}, {57, L"3.000000"}, {58, L"2.000000"}, {62, L"data\\region\\paver139.jpg"},
                  {73, L"8.000000"}};
    for (const auto& v : values) {
        ASSERT_NE(table.Find(v.id), nullptr) << v.id;
        EXPECT_EQ(table.ValueOf(v.id), v.value) << v.id;
    }
    bool stone505 = false;
    // One row of this block has to name the picture; which one is left open.
    for (int id = 33; id <= 54; ++id)
        stone505 = stone505 || table.ValueOf(id) == L"data\\retwall\\stone505.jpg";
    EXPECT_TRUE(stone505);
    // Row 23 is absent here although a drawn wall accepts it, as the closing and opening below
    // show.
    for (int id : {23, 26, 30, 59, 74, 75})
        EXPECT_EQ(table.Find(id), nullptr) << id;

    PoolWall wall;
    wall.InitFromDrawing({{0, 0, 0}, {120, 0, 0}, {120, 0, 120}}, {0, 0, 0}, false);
    EXPECT_EQ(wall.Width, 9.0f);
    EXPECT_EQ(wall.CopingType, 2);
    EXPECT_FALSE(wall.SwitchSides);
    // Drawing fills the channels of each point, and the 36 in channel 1 equals the value of row 31
    // in the class table.
    for (const CurvePoint& p : wall.Outline().curves[0]->points) {
        EXPECT_EQ(p.data[0], 1.0f);
        EXPECT_EQ(p.data[1], 36.0f);
        EXPECT_EQ(p.data[4], 1.0f);
    }
    // Row 23: "1" closes the line, "0" opens it again.
    wall.SetProperty(23, L"1");
    EXPECT_TRUE(wall.Outline().curves[0]->closed);
    wall.SetProperty(23, L"0");
    EXPECT_FALSE(wall.Outline().curves[0]->closed);
}

TEST_F(WallScene, ArchedTopMovesAndMirror)
{
    WallHost design(scene);
    ScopedHost<DesignHost> guard(design);
    // Two Line points at 36 and 72: the top rises straight from 36 to 72.
    PoolWall* ramp = AddWall({{0, 0, 0}, {120, 0, 0}}, {0, 0}, {36, 72});
    // Settle has to run before the mesh is read.
    Settle();
    // The slope is 36 / 120 = 0.3 per inch, so vertices within an inch of the end differ from it
    // by less than 0.3, well inside the tolerance.
    EXPECT_NEAR(WallTopAt(*ramp, 0.0f), 36.0f, 1.5f);
    EXPECT_NEAR(WallTopAt(*ramp, 120.0f), 72.0f, 1.5f);
    EXPECT_NEAR(ramp->topHeight, 72.0f, 1.0f);

    // 36, 72, 36: as Line points two slopes (the quarter point halfway up), as Spline points an
    // arch that stands higher there.
    PoolWall* peak = AddWall({{0, 0, 300}, {120, 0, 300}, {240, 0, 300}}, {0, 0, 0}, {36, 72, 36});
    PoolWall* arch = AddWall({{0, 0, 600}, {120, 0, 600}, {240, 0, 600}}, {1, 1, 1}, {36, 72, 36});
    Settle();
    EXPECT_NEAR(WallTopAt(*peak, 120.0f), 72.0f, 1.5f);
    EXPECT_NEAR(WallTopAt(*peak, 240.0f), 36.0f, 1.5f);
    float peakHigh = -1e9f, archHigh = -1e9f;
    for (float x = 50; x <= 70; x += 0.5f) {
        // Measures how far the top stands above the straight slope, which is 36 + 0.3 * 60 = 54 at
        // the quarter point. The inch of reach in WallTopAt can add up to 0.3 by itself, hence the
        // limit of 0.5 for Line points. Places without a nearby vertex give about -1e9 and drop
        // out of the maximum.
        peakHigh = std::max(peakHigh, WallTopAt(*peak, x) - (36.0f + 0.3f * x));
        archHigh = std::max(archHigh, WallTopAt(*arch, x) - (36.0f + 0.3f * x));
    }
    EXPECT_LT(peakHigh, 0.5f) << "straight slopes between Line points";
    EXPECT_GT(archHigh, 2.0f) << "the Spline arch stands above the straight slope";

    // Snapped vertical moves from 10.
    ramp->Elevation = 10;
    // The three snapped moves start from this saved transform and height 10, so they do not add
    // up. 10 - 7 = 3 snaps to the ground, 10 - 3 = 7 stays, even though the move before ended at
    // 0, and 10 + 5000 is held at 3600.
    const Mat4 start = ramp->GetTransform();
    ramp->Translate(start, {0, 10, 0}, {0, -7, 0}, true, true);
    EXPECT_EQ(ramp->Elevation, 0.0f);
    ramp->Translate(start, {0, 10, 0}, {0, -3, 0}, true, true);
    EXPECT_EQ(ramp->Elevation, 7.0f);
    ramp->Translate(start, {0, 10, 0}, {0, 5000, 0}, true, true);
    EXPECT_EQ(ramp->Elevation, 3600.0f);
    ramp->Translate(start, {0, 0, 0}, {0, 0, 0}, true, false);

    // A mirror flips the side of an open wall, never of a closed one.
    Mat4 mirror = kIdentityMatrix;
    // Element 0 scales x, so -1 mirrors across the plane x = 0.
    mirror.m[0] = -1.0f;
    ramp->TransformShape(mirror);
    EXPECT_TRUE(ramp->SwitchSides);
    // The arch has to be closed before the mirror; open, it would flip its side as the ramp did.
    arch->SetProperty(23, L"1");
    arch->TransformShape(mirror);
    EXPECT_FALSE(arch->SwitchSides);
}

TEST_F(WallScene, MaterialRows)
{
    WallHost design(scene);
    ScopedHost<DesignHost> guard(design);
    PoolWall* wall = AddWall({{0, 0, 0}, {120, 0, 0}}, {0, 0}, {36, 36});
    Settle();
    // Drops earlier rows, so that what is checked comes from the call below.
    design.rows.clear();
    wall->AddToMaterialList();
    bool length = false, face = false, coping = false, tile = false;
    // Rows may come in whatever order; the flags record which items turned up.
    for (const auto& row : design.rows) {
        EXPECT_EQ(row.category, 6525);
        if (row.item == 6519) {
            length = true;
            EXPECT_EQ(row.kind, 1);
            EXPECT_NEAR(row.quantity, 120.0f, 1e-3f);
        } else if (row.item == 9249) {
            face = true;
            // 36 high at every inch d = 0 .. 118 of 120 in plan.
            EXPECT_NEAR(row.quantity, 4284.0f, 1.0f);
        } else if (row.item == 5506) {
            coping = true;
        } else if (row.item == 5507) {
            tile = true;
        }
    }
    EXPECT_TRUE(length && face && coping && tile);

    // In metric designs the face row names its area in meters.
    settings->Metric = true;
    design.rows.clear();
    wall->AddToMaterialList();
    // Can be put back at once, because the loop below reads rows already recorded.
    settings->Metric = false;
    bool metricFace = false, feetFace = false;
    for (const auto& row : design.rows) {
        metricFace = metricFace || row.item == 9812;
        feetFace = feetFace || row.item == 9249;
    }
    EXPECT_TRUE(metricFace);
    EXPECT_FALSE(feetFace);
}
