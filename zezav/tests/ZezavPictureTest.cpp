// The photo picture and what it shares with every photo shape: the picture text, the undo
// records of the picture row, fitting four corners to the picture, the saved keys and the grid
// the picture is stretched over.
#include "zezav/ZezavPicture.h"
#include "zezav/tests/ZezavShapesTestSupport.h"

#include "core/StringTable.h"
#include "objects/properties/PropList.h"
#include "shape/Curve.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zezavtest;

namespace {

// Works on pictures whose sizes come from the installed host, so that fitting can be checked
// against known proportions. Setup takes the corners and the picture text, SetProperty and
// GetProperty act as the panel and its undo would, and Rebuild makes the model that the drawing
// checks read. The order of the corners matters throughout: the first one carries the picture's
// top-left.
class ZezavPictures : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StringTable::LoadProgram("designer"); }

    // Top-left, top-right, bottom-right, bottom-left.
    static std::vector<Vec3> Rect(float x0, float z0, float x1, float z1)
    {
        // The arguments name the lower-left and the upper-right corner, with z running up the
        // picture. Rect(0, 0, 100, 50) gives (0, 50), (100, 50), (100, 0), (0, 0).
        return {{x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, {x0, 0, z0}};
    }
    static std::vector<Vec3> Corners(const ZezavShape& shape)
    {
        std::vector<Vec3> out;
        shape.GetShape()->GetWorldPoints(out);
        return out;
    }
    static void ExpectNear(const Vec3& a, const Vec3& b, const char* what)
    {
        EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
        EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
    }

    // The guard is built from the host. Members are built in the order they are declared and
    // destroyed in reverse, so the host has to stand first to exist before the guard and outlive
    // it.
    TextureLoadingDesignHost m_host{SizedPicture};
    ScopedHost<DesignHost> m_guard{m_host};
};

// The text is a path followed by fields parted by question marks: a form number, the transparency
// and the two flips. The path ends at the first question mark whatever follows, but the options
// are read only when the form number is 4.
TEST_F(ZezavPictures, APictureTextSetsThePathAndOnlyItsOwnFormSetsTheOptions)
{
    ZezavPicture fresh(kNoHandle);
    EXPECT_EQ(fresh.GetPictureText(), L"data\\picture\\tree12.tga?4?0.000000?0?0");
    struct Case
    {
        const wchar_t* text;
        const wchar_t* path;
        float transp;
        bool flipHoriz, flipVert;
    };
    // Start: Transp 5, FlipHoriz off, FlipVert on.
    const Case cases[] = {
        {L"a.tga?4?25?1?0", L"a.tga", 25.0f, true, false},
        {L"a.tga?3?25?1?0", L"a.tga", 5.0f, false, true},
        {L"a.tga?x", L"a.tga", 5.0f, false, true},
        {L"b.tga", L"b.tga", 5.0f, false, true},
    };
    for (const Case& c : cases) {
        ZezavPicture picture(kNoHandle);
        picture.Transp = 5.0f;
        picture.FlipVert = true;
        picture.SetPicture(c.text);
        EXPECT_EQ(picture.PicturePath(), c.path) << c.text;
        EXPECT_FLOAT_EQ(picture.Transp, c.transp) << c.text;
        EXPECT_EQ(picture.FlipHoriz, c.flipHoriz) << c.text;
        EXPECT_EQ(picture.FlipVert, c.flipVert) << c.text;
    }
}

TEST_F(ZezavPictures, ThePictureRowAnswersTheTextOnlyWhenAskedToCopyAndHandsOutItsUndoRecords)
{
    ZezavPicture picture(kNoHandle);
    picture.Setup(Rect(0, 0, 40, 40), std::vector<int>(4, 0), L"a.tga?4?25?1?0", false, false, true,
                  0.0f);
    // The text is input as well as output: the row reads what it holds on entry. Preset to "copy"
    // it is answered with the full text, left empty with the path alone.
    std::wstring text = L"copy";
    PropUndoData undo;
    picture.GetProperty(13, text, &undo);
    EXPECT_EQ(text, L"a.tga?4?25.000000?1?0");
    ASSERT_GT(undo.size(), 11u);
    // Record 10 has room for sixteen floats and four points, record 11 for the transparency and
    // two one-byte flips. They sit at fixed places in the list, which is why its length is checked
    // before they are used.
    EXPECT_EQ(undo[10].size(), 16 * sizeof(float) + 4 * sizeof(Vec3));
    EXPECT_EQ(undo[11].size(), sizeof(float) + 2);
    // Cleared because the text left from the first call would otherwise be read as the request for
    // this one.
    text.clear();
    picture.GetProperty(13, text, nullptr);
    EXPECT_EQ(text, L"a.tga");

    // Five points are no quad: no outline record, the options record all the same.
    picture.GetShape()->SetFromPoints(kIdentityMatrix,
                                      {{0, 0, 0}, {1, 0, 0}, {2, 0, 1}, {1, 0, 2}, {0, 0, 1}},
                                      std::vector<int>(5, 0), true);
    PropUndoData five;
    text.clear();
    picture.GetProperty(13, text, &five);
    ASSERT_GT(five.size(), 11u);
    // The place in the list stays even when there is no outline to store, so record 11 keeps its
    // index.
    EXPECT_TRUE(five[10].empty());
    EXPECT_EQ(five[11].size(), sizeof(float) + 2);
}

TEST_F(ZezavPictures, UndoingAPictureChangePutsBackCornersAndOptionsWithoutRefitting)
{
    ZezavPicture picture(kNoHandle);
    picture.Setup(Rect(0, 0, 40, 40), std::vector<int>(4, 0), L"a.tga?4?25?1?0", false, false, true,
                  0.0f);
    // Taken after Setup, so these are the corners that the undo has to bring back, including
    // whatever Setup itself did to them.
    const std::vector<Vec3> before = Corners(picture);
    std::wstring old;
    PropUndoData undo;
    // The text is empty on entry, so the row answers just "a.tga". The transparency and flips can
    // therefore come back through the undo records alone.
    picture.GetProperty(13, old, &undo);
    picture.SetProperty(13, L"wide.tga?4?60?0?1");
    // Makes sure that the new picture really changed the corners, since otherwise the check after
    // the undo would prove nothing. The wide picture is twice as wide as high: at a height of 40
    // and centred on x 20 it runs from -20 to 60.
    ASSERT_NE(Corners(picture)[1].x, before[1].x);
    EXPECT_FLOAT_EQ(picture.Transp, 60.0f);
    // The records turn the same call into an undo: the stored corners are put back instead of
    // being worked out from the picture's proportions.
    picture.SetProperty(13, old, &undo);
    const std::vector<Vec3> after = Corners(picture);
    ASSERT_EQ(after.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        ExpectNear(after[i], before[i], "corner");
    EXPECT_FLOAT_EQ(picture.Transp, 25.0f);
    EXPECT_TRUE(picture.FlipHoriz);
    EXPECT_FALSE(picture.FlipVert);
    EXPECT_EQ(picture.PicturePath(), L"a.tga");
}

TEST_F(ZezavPictures, FittingKeepsTheCentreHeightAndTopEdgeAndTakesTheWidthFromThePicture)
{
    ZezavPicture picture(kNoHandle);
    picture.Setup(Rect(0, 0, 100, 100), std::vector<int>(4, 0), L"none.tga", false, false, true,
                  0.0f);
    // The height stays 100 and the picture is twice as wide as high, so the width becomes 200.
    // Centred on x 50, that is -50 to 150.
    picture.SetProperty(13, L"wide.tga");
    const std::vector<Vec3> corners = Corners(picture);
    ASSERT_EQ(corners.size(), 4u);
    const std::vector<Vec3> expected = Rect(-50, 0, 150, 100);
    for (size_t i = 0; i < 4; ++i)
        ExpectNear(corners[i], expected[i], "fitted corner");

    // Five points: nothing to fit.
    const std::vector<Vec3> five = {{0, 0, 0}, {10, 0, 0}, {20, 0, 10}, {10, 0, 20}, {0, 0, 10}};
    picture.SetOutline(kIdentityMatrix, five, std::vector<int>(5, 0));
    // Fitting needs four corners. With five it returns leaving the points as they were.
    picture.FitToPicture();
    const std::vector<Vec3> kept = Corners(picture);
    ASSERT_EQ(kept.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        ExpectNear(kept[i], five[i], "unfitted point");
}

TEST_F(ZezavPictures, TheGridFollowsTheCornersAndEveryTriangleFacesUp)
{
    // The cosine and sine of 30 degrees, given in radians. The lambda turns a point about the
    // origin in the plan, so a true rectangle is tested with sides that follow neither axis.
    const float c30 = std::cos(0.5235988f), s30 = std::sin(0.5235988f);
    auto turned = [&](float x, float z) { return Vec3{x * c30 - z * s30, 0, x * s30 + z * c30}; };
    struct Case
    {
        const char* what;
        std::vector<Vec3> corners;
        bool simple;
        size_t vertices, triangles;
    };
    // A right-angled outline needs its four corners and two triangles. Others are stretched over
    // 10 by 10 points: 100 vertices and 9 * 9 cells of two triangles, 162. A corner 0.1 off over a
    // width of 100 is already enough for the grid, and one right angle at the first corner does
    // not make a rectangle.
    const Case cases[] = {
        {"upright rectangle", Rect(0, 0, 100, 50), true, 4, 2},
        {"one corner moved a tenth",
         {{0, 0, 50}, {100.1f, 0, 50}, {100, 0, 0}, {0, 0, 0}},
         false,
         100,
         162},
        {"turned by 30 degrees",
         {turned(0, 50), turned(100, 50), turned(100, 0), turned(0, 0)},
         true,
         4,
         2},
        {"right angle at P0 only",
         {{0, 0, 50}, {100, 0, 50}, {130, 0, 0}, {0, 0, 0}},
         false,
         100,
         162},
        {"clockwise corners", Rect(0, 0, 100, 100), true, 4, 2},
        {"counter-clockwise corners",
         {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}},
         true,
         4,
         2},
    };
    for (const Case& c : cases) {
        ZezavPicture picture(kNoHandle);
        picture.Setup(c.corners, std::vector<int>(4, 0), L"none.tga", false, false, true, 0.0f);
        picture.Simple = false; // no refit: the corners stay as given
        // Setup may have fitted the corners to the picture, so they are set again here. Simple
        // starts out false, so a true after the rebuild was worked out from the corners.
        picture.SetOutline(kIdentityMatrix, c.corners, std::vector<int>(4, 0));
        picture.Rebuild();
        EXPECT_EQ(picture.Simple, c.simple) << c.what;
        EXPECT_EQ(VertexCount(picture.GetModel()), c.vertices) << c.what;
        const std::vector<Triangle> triangles = Triangles(picture.GetModel());
        EXPECT_EQ(triangles.size(), c.triangles) << c.what;
        bool sawTopLeft = false;
        for (const Triangle& t : triangles) {
            // Holds for both windings: corners given counter-clockwise still have to produce
            // triangles that face up.
            EXPECT_GT(Cross(t.b.position - t.a.position, t.c.position - t.a.position).y, 0.0f)
                << c.what;
            // The vertex is found by its position because the order of the mesh is not fixed here.
            // In the counter-clockwise case the first corner is (0, 0, 0), the lowest in z, and it
            // still gets u 0 and v 0: the mapping follows the order of the corners, not their
            // place.
            for (const MeshVertex* v : {&t.a, &t.b, &t.c})
                if (Length(v->position - c.corners[0]) < 1e-3f) {
                    sawTopLeft = true;
                    EXPECT_NEAR(v->u, 0.0f, 1e-5f) << c.what;
                    EXPECT_NEAR(v->v, 0.0f, 1e-5f) << c.what;
                }
        }
        // Without this the u and v checks would pass unseen if no vertex lay on the corner.
        EXPECT_TRUE(sawTopLeft) << c.what;
        // Saved and opened again, the first corner is still the top-left one (a simple picture
        // is refitted to its square default picture on opening: only squares keep their corners).
        if (c.simple && Length(c.corners[1] - c.corners[0]) != Length(c.corners[3] - c.corners[0]))
            continue;
        // The two squares and the two uneven outlines get this far. The sides are compared
        // exactly, which works because those of the squares are both 100.
        ZezavPicture again(kNoHandle);
        LoadText(again, SavedText(picture));
        ASSERT_EQ(Corners(again).size(), 4u) << c.what;
        ExpectNear(Corners(again)[0], c.corners[0], c.what);
    }
}

TEST_F(ZezavPictures, TransparencyAndFlipsReachTheDrawnPicture)
{
    struct Case
    {
        float transp;
        float alpha;
    };
    // Alpha is 1 - Transp / 100, held between 0 and 1: 80 gives 0.2, while 150 and -10 stop at 0
    // and 1.
    for (const Case& c : {Case{0, 1}, Case{80, 0.2f}, Case{150, 0}, Case{-10, 1}}) {
        ZezavPicture picture(kNoHandle);
        picture.Setup(Rect(0, 0, 10, 10), std::vector<int>(4, 0), L"none.tga", false, false, true,
                      c.transp);
        picture.Rebuild();
        const Material* material = FirstMaterial(picture.GetModel());
        ASSERT_NE(material, nullptr) << c.transp;
        EXPECT_NEAR(material->GetColor()[3], c.alpha, 1e-5f) << c.transp;
    }
    ZezavPicture flipped(kNoHandle);
    flipped.Setup(Rect(0, 0, 10, 10), std::vector<int>(4, 0), L"none.tga", true, false, true, 0.0f);
    flipped.Rebuild();
    bool seen = false;
    for (const Triangle& t : Triangles(flipped.GetModel()))
        for (const MeshVertex* v : {&t.a, &t.b, &t.c})
            if (Length(v->position - Vec3{0, 0, 10}) < 1e-3f) {
                seen = true;
                EXPECT_NEAR(v->u, 1.0f, 1e-5f);
                EXPECT_NEAR(v->v, 0.0f, 1e-5f);
            }
    EXPECT_TRUE(seen);
}

TEST_F(ZezavPictures, AStoredOutlineOfFewerThanFourPointsDrawsNothingAndHasNoBounds)
{
    ZezavPicture picture(kNoHandle);
    picture.Setup(Rect(0, 0, 10, 10), std::vector<int>(4, 0), L"none.tga", false, false, true,
                  0.0f);
    std::wstring text = SavedText(picture);
    // The first curve cut to two points, as a damaged file holds it.
    ZezavPicture damaged(kNoHandle);
    // The points go straight into the shape, past Setup, and are then saved and loaded. The short
    // outline so reaches the picture by the same way as one in a stored design.
    damaged.GetShape()->SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {10, 0, 0}}, {0, 0}, true);
    const std::wstring two = SavedText(damaged);
    ZezavPicture loaded(kNoHandle);
    LoadText(loaded, two);
    loaded.Rebuild();
    // Rebuild has to cope with too few corners by leaving the model without vertices, and the
    // bounds are then the empty box instead of a point or a line.
    EXPECT_EQ(VertexCount(loaded.GetModel()), 0u);
    EXPECT_TRUE(Box3IsEmpty(loaded.GetBounds3D()));
    EXPECT_FALSE(text.empty());
}

TEST_F(ZezavPictures, APictureSavesSimpleFirstThenThePhotoShapeKeysAndComesBackEqual)
{
    ZezavPicture picture(kNoHandle);
    // The options in the text win over the arguments: no flip and a transparency of 0 are passed,
    // yet FlipHoriz=1 and Transp=25 are saved.
    picture.Setup(Rect(0, 0, 40, 20), std::vector<int>(4, 0), L"double.tga?4?25?1?0", false, false,
                  false, 0.0f);
    const std::vector<std::wstring> lines = SavedLines(picture);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), L"Simple=1");
    std::vector<std::wstring> tail;
    for (size_t i = lines.size() - 6; i < lines.size(); ++i)
        tail.push_back(lines[i]);
    const std::vector<std::wstring> expected = {
        L"RenderPriority=" + std::to_wstring(ZezavObject::kInitialRenderPriority),
        L"Texture=double.tga",
        L"FlipHoriz=1",
        L"FlipVert=0",
        L"Shadow=0",
        L"Transp=25"};
    EXPECT_EQ(tail, expected);
    ZezavPicture again(kNoHandle);
    LoadText(again, SavedText(picture));
    EXPECT_EQ(SavedText(again), SavedText(picture));

    // An old design without these keys: transparency 0, the shadow on, not simple.
    ZezavPicture old(kNoHandle);
    old.Transp = 40.0f;
    old.Shadow = false;
    std::wstring text;
    // The saved values were 25, 0 and 1, each different from what a missing key has to give, so
    // the checks below cannot pass by a value carried over.
    for (const std::wstring& l : lines)
        if (KeyOf(l) != L"Transp" && KeyOf(l) != L"Shadow" && KeyOf(l) != L"Simple")
            text += l + L"\r\n";
    ZezavPicture bare(kNoHandle);
    LoadText(bare, text);
    EXPECT_FLOAT_EQ(bare.Transp, 0.0f);
    EXPECT_TRUE(bare.Shadow);
    EXPECT_FALSE(bare.Simple);
}

TEST_F(ZezavPictures, AStoredPriorityOfAnotherClassMovesIntoThePhotoClass)
{
    ZezavPicture picture(kNoHandle);
    picture.Setup(Rect(0, 0, 40, 20), std::vector<int>(4, 0), L"a.tga", false, false, false, 0.0f);
    std::wstring text;
    // 50331653 is 0x03000005. Loading changes the top byte to 0x12 and keeps the 5, so the place
    // within the class survives.
    for (const std::wstring& l : SavedLines(picture))
        text += (KeyOf(l) == L"RenderPriority" ? std::wstring(L"RenderPriority=50331653") : l) +
                L"\r\n";
    ZezavPicture loaded(kNoHandle);
    LoadText(loaded, text);
    EXPECT_EQ(loaded.GetRenderPriority(), 0x12000005u);
}

TEST_F(ZezavPictures, ThePanelRowsAndDefaultsAreThoseOfAPicture)
{
    ZezavPicture::InitDefaultProps();
    std::vector<int> ids;
    for (const Prop& row : ZezavPicture::DefaultProps())
        ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<int>{21, 12, 13, 16, 17, 14, 15}));
    // The default row names another picture than a freshly built object holds: that one starts
    // with tree12.tga.
    EXPECT_EQ(ZezavPicture::DefaultProps().ValueOf(13), L"data\\picture\\dog6.tga");
    ZezavPicture picture(kNoHandle);
    PropList rows;
    picture.GetProps(rows);
    ids.clear();
    for (const Prop& row : rows)
        ids.push_back(row.id);
    // The panel is the default rows in the same order, with 18 and 19 added at the end.
    EXPECT_EQ(ids, (std::vector<int>{21, 12, 13, 16, 17, 14, 15, 18, 19}));
}

} // namespace
