// The photo mask: the outline filled with the photograph itself, cut to the photograph and
// mapped as the photograph is, whichever way it was drawn; it never casts a shadow.
#include "zezav/ZezavMask.h"
#include "zezav/tests/ZezavShapesTestSupport.h"

#include "core/StringTable.h"
#include "objects/properties/PropList.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zezavtest;

namespace {

// Draws masks into models and reads the triangles back, so the checks rest on what is shown and
// not on the mask's inner state. The usual path is SetupMask with an outline and one integer for
// each point, then Rebuild, then Triangles or DrawnBox on the model. The saving test takes the
// other way in, through saved text and LoadText.
class ZezavMasks : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StringTable::LoadProgram("designer"); }
};

// Grows a box from the empty one by the corners of the drawn triangles. A model without triangles
// gives back the empty box, so callers check for triangles before they compare its sides.
Box3 DrawnBox(Model* model)
{
    Box3 box = kEmptyBox3;
    for (const Triangle& t : Triangles(model))
        for (const MeshVertex* v : {&t.a, &t.b, &t.c})
            Box3Extend(box, v->position);
    return box;
}

TEST_F(ZezavMasks, TheOutlineIsCutToThePhotographAndMappedAsThePhotographEitherWayItRuns)
{
    // With no design open the photograph is the square default: 200 by 200.
    const std::vector<Vec3> counter = {{-50, 0, 150}, {50, 0, 150}, {50, 0, 250}, {-50, 0, 250}};
    // Copying from the reverse iterators keeps the same four corners and turns the winding round,
    // which is the one difference between the two passes.
    std::vector<Vec3> clockwise(counter.rbegin(), counter.rend());
    for (const std::vector<Vec3>* outline :
         std::vector<const std::vector<Vec3>*>{&counter, &clockwise}) {
        ZezavMask mask(kNoHandle);
        mask.SetupMask(*outline, std::vector<int>(4, 0));
        mask.Rebuild();
        const std::vector<Triangle> triangles = Triangles(mask.GetModel());
        ASSERT_FALSE(triangles.empty());
        const Box3 box = DrawnBox(mask.GetModel());
        // The outline spans x -50 to 50 and z 150 to 250, the photograph 0 to 200 both ways. What
        // they share is x 0 to 50 and z 150 to 200.
        EXPECT_NEAR(box.minX, 0.0f, 1e-3f);
        EXPECT_NEAR(box.maxX, 50.0f, 1e-3f);
        EXPECT_NEAR(box.minZ, 150.0f, 1e-3f);
        EXPECT_NEAR(box.maxZ, 200.0f, 1e-3f);
        float area = 0.0f;
        for (const Triangle& t : triangles) {
            // The cross product is as long as twice the triangle's area. These triangles lie flat,
            // so its y alone gives the area, and a positive sign means the triangle faces up.
            const Vec3 n = Cross(t.b.position - t.a.position, t.c.position - t.a.position);
            EXPECT_GT(n.y, 0.0f);
            area += n.y / 2.0f;
            for (const MeshVertex* v : {&t.a, &t.b, &t.c}) {
                // u runs with x, while v runs against z because a picture's rows start at the top.
                // The drawn corner (50, 150) gets u 0.25 and v 0.25, measured over the whole
                // photograph and not over the cut piece.
                EXPECT_NEAR(v->u, v->position.x / 200.0f, 1e-4f);
                EXPECT_NEAR(v->v, 1.0f - v->position.z / 200.0f, 1e-4f);
            }
        }
        // Summing the triangles also catches gaps and overlaps that the box alone would miss.
        EXPECT_NEAR(area, 50.0f * 50.0f, 0.5f);
    }
}

TEST_F(ZezavMasks, AMaskWhollyOutsideThePhotographDrawsNothingAndNoMaskCastsAShadow)
{
    // The outline starts at x 300, past the photograph's edge at 200, so the cut leaves no polygon
    // to draw.
    ZezavMask outside(kNoHandle);
    outside.SetupMask({{300, 0, 10}, {400, 0, 10}, {400, 0, 90}, {300, 0, 90}},
                      std::vector<int>(4, 0));
    outside.Rebuild();
    EXPECT_TRUE(Triangles(outside.GetModel()).empty());

    ZezavMask saved(kNoHandle);
    saved.SetupMask({{10, 0, 10}, {90, 0, 10}, {90, 0, 90}}, std::vector<int>(3, 0));
    std::wstring text;
    for (const std::wstring& l : SavedLines(saved))
        text += (KeyOf(l) == L"Shadow" ? std::wstring(L"Shadow=1") : l) + L"\r\n";
    ZezavMask loaded(kNoHandle);
    LoadText(loaded, text);
    // Loading takes the flag as stored. Checking that first shows that the later false comes from
    // Rebuild.
    EXPECT_TRUE(loaded.Shadow);
    loaded.Rebuild();
    EXPECT_FALSE(loaded.Shadow);
    EXPECT_FALSE(Triangles(loaded.GetModel()).empty());
}

TEST_F(ZezavMasks, ClippingKeepsTheInsideOfEveryPlaneAndEmptiesWhatLeavesTooLittle)
{
    struct Case
    {
        const char* what;
        std::vector<Vec3> polygon;
        std::vector<ClipPlane> planes;
        // The number of points left after the cut. When it is 0, minX and maxX are not looked at.
        size_t points;
        float minX, maxX;
    };
    const std::vector<Vec3> square = {{-10, 0, 0}, {10, 0, 0}, {10, 0, 10}, {-10, 0, 10}};
    // A plane is a normal and an offset, and keeps the points where normal · p + offset is at
    // least 0. So {-1, 0, 0} with 5 means 5 - x >= 0, or x <= 5, and {1, 0, 0} with -50 asks for x
    // >= 50, which no point of the square meets.
    const Case cases[] = {
        {"x >= 0 halves the square", square, {{{1, 0, 0}, 0}}, 4, 0, 10},
        {"x <= 5 and x >= 0", square, {{{1, 0, 0}, 0}, {{-1, 0, 0}, 5}}, 4, 0, 5},
        {"wholly inside stays", square, {{{1, 0, 0}, 100}}, 4, -10, 10},
        {"wholly outside empties", square, {{{1, 0, 0}, -50}}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The clipping changes the polygon in place, so each case works on a copy.
        std::vector<Vec3> polygon = c.polygon;
        ClipPolygonByPlanes(polygon, c.planes);
        ASSERT_EQ(polygon.size(), c.points) << c.what;
        if (polygon.empty())
            continue;
        float lo = 1e9f, hi = -1e9f;
        for (const Vec3& p : polygon) {
            lo = std::min(lo, p.x);
            hi = std::max(hi, p.x);
        }
        EXPECT_NEAR(lo, c.minX, 1e-4f) << c.what;
        EXPECT_NEAR(hi, c.maxX, 1e-4f) << c.what;
    }
}

TEST_F(ZezavMasks, AMaskSavesThePhotoShapeKeysComesBackEqualAndOffersOnlyItsShapeRows)
{
    ZezavMask mask(kNoHandle);
    mask.SetupMask({{10, 0, 10}, {90, 0, 10}, {90, 0, 90}}, std::vector<int>(3, 0));
    const std::vector<std::wstring> lines = SavedLines(mask);
    ASSERT_GE(lines.size(), 6u);
    std::vector<std::wstring> keys;
    // The index is unsigned: without the size check above, fewer than six lines would wrap the
    // subtraction round to a huge start.
    for (size_t i = lines.size() - 6; i < lines.size(); ++i)
        keys.push_back(KeyOf(lines[i]));
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"RenderPriority", L"Texture", L"FlipHoriz",
                                               L"FlipVert", L"Shadow", L"Transp"}));
    EXPECT_EQ(lines.back(), L"Transp=0");
    EXPECT_EQ(lines[lines.size() - 5], L"Texture=data\\default\\default_white.dds");
    ZezavMask again(kNoHandle);
    LoadText(again, SavedText(mask));
    EXPECT_EQ(SavedText(again), SavedText(mask));
    std::vector<Vec3> points;
    again.GetShape()->GetWorldPoints(points);
    EXPECT_EQ(points.size(), 3u);

    PropList rows;
    mask.GetProps(rows);
    std::vector<int> ids;
    for (const Prop& row : rows)
        ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<int>{21, 18, 19, 20}));
    // The default rows are static and need no mask, but have to be filled before they are read.
    // They lack row 19, which the panel of a mask has.
    ZezavMask::InitDefaultProps();
    ids.clear();
    for (const Prop& row : ZezavMask::DefaultProps())
        ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<int>{21, 18, 20}));
}

} // namespace
