// The photo region: its keys and values, the picture text that copies its whole look, the
// panel rows, and the texture coordinates that carry the perspective.
#include "zezav/ZezavRegion.h"
#include "zezav/tests/ZezavShapesTestSupport.h"

#include "core/StringTable.h"
#include "objects/properties/PropList.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zezavtest;

namespace {

// Handles a region mainly as nine numbers beside its picture and flips. Give fills them with a run
// of different values and Values reads them back in the same order, so one comparison shows
// whether a paste, an undo or a load moved each of them to its own field. The perspective test
// looks at the finished mesh instead.
class ZezavRegions : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StringTable::LoadProgram("designer"); }
    // No two fields get the same value, so two that were swapped would show. A base of 10 gives 11
    // to 19.
    static void Give(ZezavRegion& r, float base)
    {
        r.PicSize = base + 1;
        r.PicAngle = base + 2;
        r.Persp = base + 3;
        r.Transp = base + 4;
        r.Skew = base + 5;
        r.StretchX = base + 6;
        r.StretchY = base + 7;
        r.OffsetX = base + 8;
        r.OffsetY = base + 9;
    }
    static std::vector<float> Values(const ZezavRegion& r)
    {
        // The order has to stay that of Give, because the tests compare against plain runs such as
        // 31 to 39.
        return {r.PicSize,  r.PicAngle, r.Persp,   r.Transp, r.Skew,
                r.StretchX, r.StretchY, r.OffsetX, r.OffsetY};
    }
    static std::vector<Vec3> Square()
    {
        return {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};
    }
};

TEST_F(ZezavRegions, TheCopiedPictureTextMovesEveryValueAndOtherTextsOnlyThePicture)
{
    ZezavRegion source(kNoHandle);
    source.SetupRegion(Square(), std::vector<int>(4, 0), L"a.jpg", true, false, 50, 50, 0, 0);
    Give(source, 10);
    std::wstring text = L"COPY";
    source.GetProperty(13, text, nullptr);
    // The number after the path tells the forms apart: 10 marks a region's text, 4 that of the
    // photo shapes. Just this beginning is compared, and the values are checked by pasting them.
    EXPECT_EQ(text.substr(0, 9), L"a.jpg?10?");

    struct Case
    {
        const char* what;
        std::wstring pasted;
        std::wstring path;
        bool takesValues;
    };
    // The third text has the photo shapes' form, with options of its own. A region takes its path
    // and leaves the rest: the transparency stays 34 and does not become 25.
    const Case cases[] = {
        {"the region's own text", text, L"a.jpg", true},
        {"a plain path", L"b.jpg", L"b.jpg", false},
        {"a photo shape's text", L"c.jpg?4?25?1?1", L"c.jpg", false},
    };
    for (const Case& c : cases) {
        ZezavRegion target(kNoHandle);
        // The flips are the opposite of the source's, so they show in both directions whether the
        // text brought its own.
        target.SetupRegion(Square(), std::vector<int>(4, 0), L"z.jpg", false, true, 50, 50, 0, 0);
        Give(target, 30);
        target.SetProperty(13, c.pasted);
        EXPECT_EQ(target.PicturePath(), c.path) << c.what;
        EXPECT_EQ(Values(target), c.takesValues
                                      ? Values(source)
                                      : (std::vector<float>{31, 32, 33, 34, 35, 36, 37, 38, 39}))
            << c.what;
        // A text that carries values turns the flips into the source's, on and off. Otherwise the
        // target keeps off and on.
        EXPECT_EQ(target.FlipHoriz, c.takesValues) << c.what;
        EXPECT_EQ(target.FlipVert, !c.takesValues) << c.what;
    }
}

TEST_F(ZezavRegions, UndoOfThePictureRowPutsBackTheValuesBlock)
{
    ZezavRegion region(kNoHandle);
    region.SetupRegion(Square(), std::vector<int>(4, 0), L"a.jpg", false, false, 50, 50, 0, 0);
    Give(region, 10);
    std::wstring old;
    PropUndoData undo;
    region.GetProperty(13, old, &undo);
    ASSERT_FALSE(undo.empty());
    // The region keeps its nine values in record 0, unlike a picture, whose records are 10 and 11.
    EXPECT_EQ(undo[0].size(), ZezavRegion::kValuesBlockSize);
    ZezavRegion other(kNoHandle);
    // Values from 41 to 49 share nothing with the region's 11 to 19, so one left behind after the
    // undo would be seen.
    Give(other, 40);
    std::wstring copy = L"copy";
    other.GetProperty(13, copy, nullptr);
    region.SetProperty(13, copy);
    // The old text brings back the path and the record brings back the values. Both are needed,
    // since the paste replaced the two together.
    region.SetProperty(13, old, &undo);
    EXPECT_EQ(Values(region), (std::vector<float>{11, 12, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(region.PicturePath(), L"a.jpg");
}

TEST_F(ZezavRegions, SizeGivesTheRepetitionScaleAndValuesOutOfRangeAreHeldInIt)
{
    // The three results lie on one line, (101 - size) * 0.002: a larger size means fewer
    // repetitions. At 101 the scale would be 0, which is why the size stops at 100.
    EXPECT_NEAR(ZezavRegion::RepeatScale(100), 0.002f, 1e-7f);
    EXPECT_NEAR(ZezavRegion::RepeatScale(1), 0.2f, 1e-7f);
    EXPECT_NEAR(ZezavRegion::RepeatScale(50), 0.102f, 1e-7f);
    struct Case
    {
        int row;
        const wchar_t* text;
        // A pointer to a member lets each line of the table name the field that its row should
        // change.
        float ZezavRegion::*field;
        float expected;
    };
    // The size is held from 1 to 100, the perspective from 0 to 100 and the skew from -100 to 100.
    // The stretches are tried at their upper end, 100.
    const Case cases[] = {
        {22, L"101", &ZezavRegion::PicSize, 100},  {22, L"0", &ZezavRegion::PicSize, 1},
        {28, L"150", &ZezavRegion::StretchX, 100}, {29, L"150", &ZezavRegion::StretchY, 100},
        {30, L"150", &ZezavRegion::Skew, 100},     {30, L"-150", &ZezavRegion::Skew, -100},
        {24, L"150", &ZezavRegion::Persp, 100},    {24, L"-5", &ZezavRegion::Persp, 0},
    };
    for (const Case& c : cases) {
        ZezavRegion region(kNoHandle);
        region.SetProperty(c.row, c.text);
        EXPECT_FLOAT_EQ(region.*(c.field), c.expected) << c.row << " " << c.text;
    }
    ZezavRegion saved(kNoHandle);
    saved.SetupRegion(Square(), std::vector<int>(4, 0), L"a.jpg", false, false, 50, 50, 0, 0);
    std::wstring text;
    // Loading goes past the panel rows, so the limits have to hold there too. The saved text is
    // rebuilt line by line with values out of range, and the other keys stay as they were.
    for (const std::wstring& l : SavedLines(saved)) {
        const std::wstring key = KeyOf(l);
        text += (key == L"PicSize"    ? std::wstring(L"PicSize=101")
                 : key == L"StretchX" ? std::wstring(L"StretchX=150")
                 : key == L"Skew"     ? std::wstring(L"Skew=150")
                 : key == L"Persp"    ? std::wstring(L"Persp=150")
                 : key == L"Transp"   ? std::wstring(L"Transp=nan")
                                      : l) +
                L"\r\n";
    }
    ZezavRegion loaded(kNoHandle);
    LoadText(loaded, text);
    EXPECT_FLOAT_EQ(loaded.PicSize, 100);
    EXPECT_FLOAT_EQ(loaded.StretchX, 100);
    EXPECT_FLOAT_EQ(loaded.Skew, 100);
    EXPECT_FLOAT_EQ(loaded.Persp, 100);
    // NaN compares false with every number, so a plain test against the two limits would let it
    // through. It has to come out as 0.
    EXPECT_FLOAT_EQ(loaded.Transp, 0);
    loaded.Rebuild();
    for (const Triangle& t : Triangles(loaded.GetModel()))
        for (const MeshVertex* v : {&t.a, &t.b, &t.c})
            EXPECT_TRUE(std::isfinite(v->u) && std::isfinite(v->v));
}

TEST_F(ZezavRegions, WithoutPerspectiveThePictureLiesFlatAndWithItTheTopShrinks)
{
    // A parallelogram's corners map to a parallelogram only under an affine mapping.
    auto corners = [](ZezavRegion& region, float persp) {
        region.SetupRegion({{0, 0, 0}, {100, 0, 0}, {100, 0, 60}, {0, 0, 60}},
                           std::vector<int>(4, 0), L"a.jpg", false, false, persp, 50, 0, 0);
        region.Rebuild();
        std::vector<MeshVertex> found(4);
        // The outline's own order: lower left, lower right, upper right, upper left. The vertices
        // are matched to it by position, so the checks below do not depend on how the mesh is
        // built.
        const Vec3 at[4] = {{0, 0, 0}, {100, 0, 0}, {100, 0, 60}, {0, 0, 60}};
        for (const Triangle& t : Triangles(region.GetModel()))
            for (const MeshVertex* v : {&t.a, &t.b, &t.c})
                for (int i = 0; i < 4; ++i)
                    if (std::fabs(v->position.x - at[i].x) < 1e-3f &&
                        std::fabs(v->position.z - at[i].z) < 1e-3f)
                        found[size_t(i)] = *v;
        return found;
    };
    ZezavRegion flat(kNoHandle);
    const std::vector<MeshVertex> f = corners(flat, 0);
    // In a parallelogram the two diagonals share their middle, so the sums of opposite corners are
    // equal. A perspective mapping would break this.
    EXPECT_NEAR(f[0].u + f[2].u, f[1].u + f[3].u, 1e-4f);
    EXPECT_NEAR(f[0].v + f[2].v, f[1].v + f[3].v, 1e-4f);
    // Default size, square picture: 100 units along the lower edge repeat the picture 10.2 times.
    EXPECT_NEAR(std::fabs(f[1].u - f[0].u), 100 * 0.102f, 1e-3f);

    ZezavRegion tilted(kNoHandle);
    const std::vector<MeshVertex> t = corners(tilted, 80);
    // Along the lower edge nothing changes; the top edge covers more of the picture.
    EXPECT_NEAR(std::fabs(t[1].u - t[0].u), 100 * 0.102f, 1e-3f);
    // The lower edge spans 10.2 repetitions, so the top edge has to span more than 11.2. More
    // picture over the same length is what makes the top look farther away.
    EXPECT_GT(std::fabs(t[2].u - t[3].u), std::fabs(t[1].u - t[0].u) + 1.0f);
    for (const Triangle& tr : Triangles(tilted.GetModel()))
        EXPECT_GT(Cross(tr.b.position - tr.a.position, tr.c.position - tr.a.position).y, 0.0f);
}

TEST_F(ZezavRegions, TheDefaultsAndPanelRowsAreARegionsAndAdvancedStartsClosed)
{
    ZezavRegion::InitDefaultProps();
    std::vector<int> ids;
    for (const Prop& row : ZezavRegion::DefaultProps())
        ids.push_back(row.id);
    // Rows 19 and 25 to 30 are missing here and appear in the panel of a region further down.
    EXPECT_EQ(ids, (std::vector<int>{21, 12, 13, 16, 17, 22, 23, 24, 15, 18, 20}));
    const Prop* picture = ZezavRegion::DefaultProps().Find(13);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->value, L"data\\region\\grass53.jpg");
    EXPECT_EQ(picture->int2, 10);
    EXPECT_EQ(ZezavRegion::DefaultProps().ValueOf(22), L"50.000000");
    EXPECT_EQ(ZezavRegion::DefaultProps().ValueOf(24), L"50.000000");

    ZezavRegion region(kNoHandle);
    PropList rows;
    region.GetProps(rows);
    ids.clear();
    for (const Prop& row : rows)
        ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<int>{21, 12, 13, 16, 17, 22, 23, 24, 15, 25, 26, 27, 28, 29, 30, 18,
                                     19, 20}));
    ASSERT_NE(rows.Find(25), nullptr);
    // A value of 0 in the parameters of row 25 means that the advanced group starts closed.
    EXPECT_EQ(rows.Find(25)->params, L"0");
    EXPECT_EQ(region.PicturePath(), L"data\\region\\grass53.jpg");
}

TEST_F(ZezavRegions, ARegionSavesItsKeysInOrderBeforeTheShapesAndComesBackEqual)
{
    ZezavRegion region(kNoHandle);
    // The last four numbers are the perspective, size, angle and transparency, as the saved keys
    // below show. The five values set after this have no argument in SetupRegion.
    region.SetupRegion(Square(), std::vector<int>(4, 0), L"a.jpg", false, true, 40, 30, 20, 10);
    region.Skew = -20;
    region.OffsetX = 5;
    region.OffsetY = 6;
    region.StretchX = 7;
    region.StretchY = 8;
    const std::vector<std::wstring> lines = SavedLines(region);
    ASSERT_GE(lines.size(), 9u);
    const std::vector<std::wstring> head(lines.begin(), lines.begin() + 9);
    EXPECT_EQ(head, (std::vector<std::wstring>{L"Persp=40", L"PicSize=30", L"PicAngle=20",
                                               L"Version=302", L"Skew=-20", L"OffsetX=5",
                                               L"OffsetY=6", L"StretchX=7", L"StretchY=8"}));
    EXPECT_FALSE(region.Shadow);
    // The transparency belongs to the keys shared with the other photo shapes, so it comes last
    // and not among the region's nine lines at the head.
    EXPECT_EQ(lines.back(), L"Transp=10");
    ZezavRegion again(kNoHandle);
    LoadText(again, SavedText(region));
    EXPECT_EQ(SavedText(again), SavedText(region));
    // Two equal texts could both lack a value, so the fields are compared as well.
    EXPECT_EQ(Values(again), Values(region));
}

} // namespace
