// Photo edging and photo retaining walls: their keys and defaults, the tilt that stretches
// depths by 1 / cos m and shows heights as h sin m up the photograph, the outline panel's
// rows, and the material list.
#include "zezav/ZezavEdging.h"
#include "zezav/ZezavRetWall.h"
#include "zezav/ZezavWallModel.h"
#include "zezav/tests/ZezavShapesTestSupport.h"

#include "core/StringTable.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "shape/Poly.h"
#include "shape/ShapeViewState.h"
#include "shape/SubObjectId.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zezavtest;

namespace {

// Checks photo edging and retaining walls from the tilt arithmetic to the built model, the saved
// lines, the panel rows and the material list. A wall gets its outline from a Setup call and
// further values from its fields, SetProperty or loaded text; Rebuild then has to run before the
// model or the sampled outline is read. Saved text is both result and input: the helpers cut it
// into keys or edit a line, and a fresh object loads the outcome. Point editing is global state,
// so it is switched off after each test to keep it out of the next.
class ZezavWalls : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StringTable::LoadProgram("zezavplan"); }
    void TearDown() override { ShapeViewState::Current().editPoints = false; }
    static std::vector<Vec3> Three() { return {{10, 0, 20}, {60, 0, 30}, {110, 0, 20}}; }
    // Keeps the file order and repeated keys, because the order is what the tests check and a
    // material writes a Version of its own.
    static std::vector<std::wstring> Keys(Object& o)
    {
        std::vector<std::wstring> keys;
        for (const std::wstring& line : SavedLines(o))
            keys.push_back(KeyOf(line));
        return keys;
    }
    // The index of the first key after `after` equal to `key`, or -1.
    static int IndexOf(const std::vector<std::wstring>& keys, const std::wstring& key, int after = -1)
    {
        // Starting past an earlier hit lets chained searches prove an order. An earlier miss, -1,
        // makes the search start again at 0.
        for (int i = after + 1; i < int(keys.size()); ++i)
            if (keys[size_t(i)] == key)
                return i;
        return -1;
    }
    static std::wstring Replaced(const std::wstring& text, const std::wstring& key, const std::wstring& value)
    {
        // The leading line break makes the whole key match, so Width is not found inside a longer
        // key, but a key on the very first line is not found either. The first match is the one
        // edited, and without a match the text comes back unchanged.
        const size_t at = text.find(L"\r\n" + key + L"=");
        if (at == std::wstring::npos)
            return text;
        // Skips the break, the key and the equals sign: for Persp that is 2 + 5 + 1 = 8
        // characters. The value must be followed by a line break, since substr throws when given
        // npos.
        const size_t start = at + 2 + key.size() + 1;
        return text.substr(0, start) + value + text.substr(text.find(L"\r\n", start));
    }
    static std::wstring Without(const std::wstring& text, const std::wstring& key)
    {
        std::wstring out;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find(L"\r\n", start);
            // The line keeps its break, so dropping it whole leaves the remaining text well
            // formed.
            end = end == std::wstring::npos ? text.size() : end + 2;
            const std::wstring line = text.substr(start, end - start);
            // Searching backwards from position 0 can match only at the start of the line. Every
            // line with the key goes, not just the first.
            if (line.rfind(key + L"=", 0) != 0)
                out += line;
            start = end;
        }
        return out;
    }
};

TEST_F(ZezavWalls, TheTiltStretchesDepthsAndShowsHeightsUpThePhotograph)
{
    // Persp 70: m = 63 degrees; 1 / cos 63 = 2.2027 and sin 63 = 0.8910, so a height of 6 shows
    // 5.346 units up the picture while the foot stays on the drawn z.
    const float m = ZezavTiltAngle(70);
    // The angle is 0.9 times Persp. At a Persp of 90 it is 81 degrees, so the cosine that depths
    // are divided by stays above zero.
    EXPECT_NEAR(m, 63.0f * 3.14159265f / 180.0f, 1e-6f);
    std::vector<Vec3> points = {{5, 0, 10}, {7, 0, 0}};
    ZezavLayOnTiltedGround(points, m);
    EXPECT_NEAR(points[0].z, 22.027f, 1e-3f);
    EXPECT_FLOAT_EQ(points[0].x, 5.0f);
    EXPECT_FLOAT_EQ(points[0].y, 0.0f);
    // Depths are stretched from z = 0, so a point lying there does not move.
    EXPECT_FLOAT_EQ(points[1].z, 0.0f);

    const Mat4 tilt = ZezavTiltMatrix(m);
    // The matrix undoes the stretch for the foot, 22.027 * 0.4540 = 10, and adds 6 * 0.8910 =
    // 5.346 for the top.
    Vec3 foot{5, 0, points[0].z}, top{5, 6, points[0].z};
    Mat4TransformPoints(tilt, &foot, 1);
    Mat4TransformPoints(tilt, &top, 1);
    EXPECT_NEAR(foot.z, 10.0f, 1e-3f);
    EXPECT_NEAR(top.z, 10.0f + 5.346f, 1e-3f);

    // Persp 0: nothing stretched and an identity root.
    std::vector<Vec3> flat = {{5, 0, 10}};
    ZezavLayOnTiltedGround(flat, ZezavTiltAngle(0));
    EXPECT_FLOAT_EQ(flat[0].z, 10.0f);
    EXPECT_TRUE(Mat4NearlyEqual(ZezavTiltMatrix(ZezavTiltAngle(0)), kIdentityMatrix, 1e-7f));
}

TEST_F(ZezavWalls, ABuiltEdgingStandsOnItsCurveWithTheTiltInItsRootPart)
{
    ZezavEdging e;
    e.SetupEdging(Three(), {0, 0, 0}, false);
    e.Rebuild();
    Model* model = e.GetModel();
    ASSERT_TRUE(model && model->Root());
    EXPECT_FALSE(model->Root()->meshes.Empty());
    EXPECT_TRUE(Mat4NearlyEqual(model->Root()->local, ZezavTiltMatrix(ZezavTiltAngle(70)), 1e-6f));
    const Box3 box = e.GetBounds3D();
    ASSERT_FALSE(Box3IsEmpty(box));
    // Seen from above: x from the first to the last point (widened by the wall's half width),
    // z from the lowest foot to the highest top of 6 shown as 5.346 (half width 1 foreshortened).
    EXPECT_NEAR(box.minX, 10.0f, 1.5f);
    EXPECT_NEAR(box.maxX, 110.0f, 1.5f);
    EXPECT_LT(box.maxZ, 30.0f + 5.346f + 1.5f);
    EXPECT_GT(box.maxZ, 30.0f + 5.346f - 1.5f);

    e.Persp = 0;
    e.Rebuild();
    // The model pointer was taken before this second Rebuild, so the check relies on Rebuild
    // refilling the same Model instead of replacing it.
    EXPECT_TRUE(Mat4NearlyEqual(model->Root()->local, kIdentityMatrix, 1e-7f));
}

TEST_F(ZezavWalls, EdgingKeysDefaultsAndDamagedValues)
{
    ZezavEdging e;
    e.SetupEdging(Three(), {1, 1, 1}, false);
    const std::vector<std::wstring> keys = Keys(e);
    const int version = IndexOf(keys, L"Version");
    ASSERT_GE(version, 0);
    const int width = IndexOf(keys, L"Width", version);
    const int persp = IndexOf(keys, L"Persp", width);
    const int priority = IndexOf(keys, L"RenderPriority", persp);
    // The inner search starts past the first Version and so finds the material's, which places
    // Width behind it.
    EXPECT_GT(width, IndexOf(keys, L"Version", version)) << "the material's own Version comes first";
    EXPECT_GT(persp, width);
    EXPECT_GT(priority, persp);
    EXPECT_EQ(priority, int(keys.size()) - 1);
    EXPECT_EQ(SavedLines(e)[size_t(version)], L"Version=101");

    const std::wstring text = SavedText(e);
    ZezavEdging back;
    LoadText(back, text);
    EXPECT_EQ(SavedText(back), text);

    // Absent keys leave the defaults of 70 and 2 in force.
    ZezavEdging missing;
    LoadText(missing, Without(Without(text, L"Persp"), L"Width"));
    EXPECT_FLOAT_EQ(missing.Persp, 70.0f);
    EXPECT_FLOAT_EQ(missing.Width, 2.0f);

    // A tilt of 100 would put cos m at -4e-8 and stretch depths 2e7 times.
    ZezavEdging steep;
    // Loading limits Persp to 90, a stretch of 1 / cos 81 = 6.39 at most.
    LoadText(steep, Replaced(text, L"Persp", L"100"));
    EXPECT_FLOAT_EQ(steep.Persp, 90.0f);
    ZezavEdging nan;
    // A NaN compares false with both ends of a range, so a limit made of comparisons alone can let
    // it through.
    LoadText(nan, Replaced(text, L"Width", L"nan"));
    EXPECT_TRUE(std::isfinite(nan.Width));
}

TEST_F(ZezavWalls, EdgingRowsForTheToolAndForASelection)
{
    ZezavEdging::InitDefaultProps();
    const PropList& d = ZezavEdging::DefaultProps();
    ASSERT_TRUE(d.Find(24) && d.Find(29) && d.Find(30));
    EXPECT_EQ(d.Find(24)->params.substr(0, 4), L"0,0,");
    EXPECT_NE(d.Find(24)->params.find(L"1.000000,60.000000"), std::wstring::npos);
    EXPECT_NE(d.Find(24)->params.find(StringTable::Text(6422)), std::wstring::npos);
    EXPECT_FLOAT_EQ(std::wcstof(d.Find(24)->value.c_str(), nullptr), 2.0f);
    EXPECT_EQ(d.Find(29)->value, L"1");
    EXPECT_FLOAT_EQ(std::wcstof(d.Find(30)->value.c_str(), nullptr), 6.0f);
    EXPECT_NE(d.Find(30)->params.find(L"1.000000,120.000000"), std::wstring::npos);
    // The tool's list has no rows 25 and 26, while a placed edging shows both. Row 26 is the
    // closed state, which in the tool is settled by the finishing click.
    EXPECT_EQ(d.Find(25), nullptr);
    EXPECT_EQ(d.Find(26), nullptr);

    ZezavEdging e;
    e.SetupEdging(Three(), {0, 0, 0}, false);
    PropList rows;
    e.GetProps(rows);
    ASSERT_TRUE(rows.Find(25) && rows.Find(26));
    EXPECT_NE(rows.Find(25)->params.find(L"10.000000,90.000000"), std::wstring::npos);
    EXPECT_NE(rows.Find(25)->params.find(StringTable::Text(6530)), std::wstring::npos);
    // Row 24 carries a different text here, 6425, from the 6422 it has in the tool's list.
    EXPECT_NE(rows.Find(24)->params.find(StringTable::Text(6425)), std::wstring::npos);
}

TEST_F(ZezavWalls, UntickingClosedDropsTheHolesForGood)
{
    ZezavEdging e;
    e.SetupEdging({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, {0, 0, 0, 0}, true);
    Shape& shape = *e.GetShape();
    // Curves after the first are holes, and a copy of the outline is enough to serve as one.
    shape.curves.push_back(new Curve(*shape.curves[0]));
    ASSERT_EQ(shape.curves.size(), 2u);
    e.SetProperty(26, L"0");
    EXPECT_EQ(shape.curves.size(), 1u);
    EXPECT_FALSE(e.IsClosed());
    // Ticking again closes the remaining outline but cannot bring the hole back.
    e.SetProperty(26, L"1");
    EXPECT_EQ(shape.curves.size(), 1u);
    EXPECT_TRUE(e.IsClosed());
}

TEST_F(ZezavWalls, ClosedTickedAndUndoneGivesBackTheOpenWallAsDrawn)
{
    // The undo hands the row's old text back: the wall ends at its last point again, with no
    // closing side running back to its first.
    ZezavEdging edging;
    edging.SetupEdging(Three(), {0, 0, 0}, false);
    ZezavRetWall wall;
    wall.SetupRetWall(Three(), {0, 0, 0}, false);
    // The cast gives both walls one pointer type, so the same steps run on each.
    for (ZezavEdging* e : {&edging, static_cast<ZezavEdging*>(&wall)}) {
        SCOPED_TRACE(e->ClassName());
        e->Rebuild();
        // The number of samples on the open outline, compared again after the undo to show that no
        // closing side is left over.
        const size_t sampled = e->GetShape()->poly.points.size();
        std::wstring old;
        PropUndoData undo;
        // Both must be read before the change. The undo data may stay empty for this row, in which
        // case null is passed below and the text alone restores the state.
        e->GetProperty(26, old, &undo);
        EXPECT_EQ(old, L"0");
        e->SetProperty(26, L"1");
        e->Rebuild();
        ASSERT_TRUE(e->IsClosed());
        e->SetProperty(26, old, undo.empty() ? nullptr : &undo);
        e->Rebuild();
        EXPECT_FALSE(e->IsClosed());
        const std::vector<CurvePoint>& points = e->GetShape()->curves[0]->points;
        ASSERT_EQ(points.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(points[i].position.x, Three()[i].x);
            EXPECT_FLOAT_EQ(points[i].position.z, Three()[i].z);
        }
        const Poly& poly = e->GetShape()->poly;
        EXPECT_EQ(poly.points.size(), sampled);
        ASSERT_FALSE(poly.points.empty());
        EXPECT_NEAR(poly.points.back().x, 110.0f, 1e-3f);
        EXPECT_NEAR(poly.points.back().z, 20.0f, 1e-3f);
    }
    // A wall drawn closed loses its closing side when "Closed" is unticked.
    ZezavRetWall closed;
    closed.SetupRetWall(Three(), {0, 0, 0}, true);
    closed.SetProperty(26, L"0");
    closed.Rebuild();
    EXPECT_EQ(closed.GetShape()->curves[0]->points.size(), 3u);
    EXPECT_NEAR(closed.GetShape()->poly.points.back().x, 110.0f, 1e-3f);
}

TEST_F(ZezavWalls, HeightInPointEditingChangesTheSelectedPointsAndUndoRestoresThem)
{
    ZezavEdging e;
    e.SetupEdging(Three(), {0, 0, 0}, false);
    Shape& shape = *e.GetShape();
    ShapeViewState::Current().editPoints = true;
    // Selects the middle point of the curve. With point editing on, the height row then acts on
    // the selection and leaves the other two points at 6.
    shape.selection = {SubObjectId::Make(1, 0, 0)};
    std::wstring old;
    PropUndoData undo;
    e.GetProperty(30, old, &undo);
    e.SetProperty(30, L"12");
    // A reference to the curve's own points, so the last check sees the undone value. The height
    // of a point is in data[0].
    const std::vector<CurvePoint>& p = shape.curves[0]->points;
    EXPECT_FLOAT_EQ(p[0].data[0], 6.0f);
    EXPECT_FLOAT_EQ(p[1].data[0], 12.0f);
    EXPECT_FLOAT_EQ(p[2].data[0], 6.0f);
    e.SetProperty(30, old, &undo);
    EXPECT_FLOAT_EQ(p[1].data[0], 6.0f);
}

TEST_F(ZezavWalls, WallKeysCopingAndDefaults)
{
    ZezavRetWall w;
    // The C++ class converts to ZezavEdging, yet the class id test says no, so code that looks for
    // edging by id does not pick up walls.
    EXPECT_FALSE(w.IsKindOf(ClassIds::ZezavEdging));
    EXPECT_TRUE(w.IsKindOf(ClassIds::ZezavObject));
    w.SetupRetWall(Three(), {0, 0, 0}, false);
    EXPECT_TRUE(w.UseCap);
    EXPECT_FLOAT_EQ(w.Width, 6.0f);
    EXPECT_FLOAT_EQ(w.Persp, 90.0f);
    const std::vector<std::wstring> keys = Keys(w);
    const int version = IndexOf(keys, L"Version");
    const int useCap = IndexOf(keys, L"UseCap");
    const int width = IndexOf(keys, L"Width", useCap);
    const int persp = IndexOf(keys, L"Persp", width);
    ASSERT_GE(version, 0);
    EXPECT_EQ(SavedLines(w)[size_t(version)], L"Version=101");
    // Version, the wall material (own Version), the cap material (own Version), then UseCap.
    EXPECT_GT(useCap, IndexOf(keys, L"Version", IndexOf(keys, L"Version", version)));
    EXPECT_EQ(width, useCap + 1);
    EXPECT_EQ(persp, width + 1);
    EXPECT_EQ(IndexOf(keys, L"RenderPriority"), int(keys.size()) - 1);

    const std::wstring text = SavedText(w);
    ZezavRetWall back;
    LoadText(back, text);
    EXPECT_EQ(SavedText(back), text);
    ZezavRetWall bare;
    LoadText(bare, Without(Without(Without(text, L"UseCap"), L"Persp"), L"Width"));
    // A missing UseCap loads as off, although SetupRetWall turns it on; the tilt and the width
    // fall back to the same 90 and 6 that Setup gives.
    EXPECT_FALSE(bare.UseCap);
    EXPECT_FLOAT_EQ(bare.Persp, 90.0f);
    EXPECT_FLOAT_EQ(bare.Width, 6.0f);

    // 200 is beyond the 120 that ends the edging's height range, and the wall must keep it.
    w.SetProperty(30, L"200");
    std::wstring height;
    w.GetProperty(30, height);
    EXPECT_FLOAT_EQ(std::wcstof(height.c_str(), nullptr), 200.0f);
}

TEST_F(ZezavWalls, TheMaterialListAndTheCopingFollowAddCoping)
{
    MaterialRowsDesignHost host;
    ScopedHost<DesignHost> guard(host);
    ZezavRetWall w;
    w.SetupRetWall(Three(), {0, 0, 0}, false);
    w.Rebuild();
    // Only a drop below this count is checked later, so the test does not depend on how many
    // meshes a wall is built from.
    const int withCap = w.GetModel()->Root()->meshes.Count();
    w.AddToMaterialList();
    ASSERT_EQ(host.rows.size(), 2u);
    EXPECT_EQ(host.rows[0].category, 6066);
    EXPECT_EQ(host.rows[0].item, 6100);
    EXPECT_EQ(host.rows[1].item, 9247);
    // The host gathers rows over successive calls, so it is emptied before each new count.
    host.rows.clear();
    // Row 32 switches the coping. Its meshes go with the next Rebuild and its item, 9247, leaves
    // the list, while the wall's own 6100 stays.
    w.SetProperty(32, L"0");
    w.Rebuild();
    EXPECT_LT(w.GetModel()->Root()->meshes.Count(), withCap);
    w.AddToMaterialList();
    ASSERT_EQ(host.rows.size(), 1u);
    EXPECT_EQ(host.rows[0].item, 6100);

    host.rows.clear();
    ZezavEdging e;
    e.SetupEdging(Three(), {0, 0, 0}, false);
    e.AddToMaterialList();
    ASSERT_EQ(host.rows.size(), 1u);
    EXPECT_EQ(host.rows[0].item, 6079);
}

} // namespace
