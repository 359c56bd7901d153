// Drawings as plan underlays: the part asked for, drawn in the layers' colours over white.
#include "import/DwgTexture.h"

#include "core/tests/TempFolder.h"
#include "document/MemStream.h"
#include "import/DwgDrawing.h"
#include "import/tests/DrawingTextureFile.h"
#include "platform/cad/tests/DxfText.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"
#include "render/TextureFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

namespace {

// A red line along y = 10 and a circle on a shown layer, a line along y = 15 on a layer that is off.
std::string SiteDxf()
{
    // Both lines take their colour from their layer. A negative layer colour marks the layer as
    // off, so "Notes" with -3 must not appear in a picture.
    DxfText dxf;
    dxf.layers = {{"0", 7}, {"Site", 1}, {"Notes", -3}};
    dxf.Line("Site", 0, 10, 0, 100, 10, 0);
    // Group 62 gives the circle a colour of its own, 7, which goes before the red of its layer.
    // The tests can so tell an entity's colour from a layer's.
    dxf.Group(0, "CIRCLE").Group(8, "Site").Group(62, 7.0).Group(10, 50.0).Group(20, 35.0).Group(30, 0.0);
    // Radius 10 about (50, 35): the outline passes through (40, 35), (60, 35), (50, 25) and (50,
    // 45), the points the tests look at.
    dxf.Group(40, 10.0);
    dxf.Line("Notes", 20, 15, 0, 80, 15, 0);
    return dxf.Text();
}

std::unique_ptr<DwgDrawing> LoadedDrawing(const std::string& text)
{
    // The path is empty because the drawing comes from memory. Load gets the bytes and a name, and
    // no file is touched.
    auto d = std::make_unique<DwgDrawing>(std::wstring{});
    d->Load(reinterpret_cast<const uint8_t*>(text.data()), text.size(), L"site.dxf");
    return d;
}

struct Underlay
{
    DrawBitmap picture;
    // The shift binds tighter than the mask, so this is (pixel >> 16) & 0xFF: red lies in bits 16
    // to 23, green in bits 8 to 15.
    int Red(int x, int y) const { return int(picture.Pixel(x, y) >> 16 & 0xFF); }
    int Green(int x, int y) const { return int(picture.Pixel(x, y) >> 8 & 0xFF); }
    // The mask drops the top byte, so alpha has no say in what counts as white.
    bool White(int x, int y) const { return (picture.Pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu; }
    bool AllWhite() const
    {
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                if (!White(x, y))
                    return false;
        return true;
    }
    // A red pixel in column x within a row of y.
    bool RedNear(int x, int y) const
    {
        // One row up or down is allowed, since a line on a pixel boundary may be rounded to either
        // side. The column has no such play.
        for (int dy = -1; dy <= 1; ++dy)
            if (Red(x, y + dy) > 200 && Green(x, y + dy) < 60)
                return true;
        return false;
    }
    bool DarkNear(int x, int y) const
    {
        // Looks at the 3 x 3 pixels around the point, because a circle's outline may be rounded
        // sideways as well as up or down.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Red(x + dx, y + dy) < 60 && Green(x + dx, y + dy) < 60)
                    return true;
        return false;
    }
};

// Draws the part rect (left, top, right, bottom, with y down) of a document of the given size into
// a new w x h picture. rect and size share one unit; only w and h are pixels.
Underlay Draw(EmbeddedTexture& texture, const float rect[4], const float size[2], int w, int h)
{
    Underlay u{DrawBitmap(w, h)};
    // White from the start, so AllWhite afterwards means that the texture left no coloured mark.
    u.picture.Fill(Rgb(255, 255, 255));
    DrawContext dc(u.picture);
    const int32_t pixels[2] = {w, h};
    texture.DrawDocument(dc, rect, size, pixels);
    return u;
}

// The picture coordinates of a drawing point in a document of size showing the padded extents.
void ToDocument(const DwgDrawing& d, const float size[2], double x, double y, float& u, float& v)
{
    u = float((x - d.extentsMin[0]) / (d.extentsMax[0] - d.extentsMin[0]) * size[0]);
    // Measured from the top, because y grows upwards in the drawing and downwards in the document:
    // extentsMax[1] gives 0 and extentsMin[1] gives size[1].
    v = float((d.extentsMax[1] - y) / (d.extentsMax[1] - d.extentsMin[1]) * size[1]);
}

bool ReadStored(DwgTexture& texture, const std::vector<uint8_t>& bytes)
{
    // Goes through a stream over memory, so a test can pass cut or altered bytes without writing a
    // file.
    MemStream stream;
    stream.Attach(bytes.data(), bytes.size(), TextEncoding::Raw);
    return texture.ReadDocument(stream);
}

} // namespace

TEST(DwgTexture, TheWholeDrawingShowsItsShownLayersInTheirColours)
{
    DwgTexture underlay(L"site.bft");
    EXPECT_EQ(underlay.GetKind(), 2);
    // Set directly, without OpenDocument, so this test depends on drawing alone and not on reading
    // files.
    underlay.drawing = LoadedDrawing(SiteDxf());
    ASSERT_TRUE(underlay.drawing->IsLoaded());
    const DwgDrawing& d = *underlay.drawing;
    const float size[2] = {d.widthInches, d.heightInches};
    const float rect[4] = {0, 0, size[0], size[1]};
    // Four pixels an inch.
    const int w = int(std::lround(size[0] * 4)), h = int(std::lround(size[1] * 4));
    const Underlay u = Draw(underlay, rect, size, w, h);
    // Finds the pixel that holds a drawing coordinate: its share of the extents times the
    // picture's size, rounded down. Halfway across a picture 400 wide is column 200. py does the
    // same from the top edge.
    auto px = [&](double x) { return int(std::floor((x - d.extentsMin[0]) / (d.extentsMax[0] - d.extentsMin[0]) * w)); };
    auto py = [&](double y) { return int(std::floor((d.extentsMax[1] - y) / (d.extentsMax[1] - d.extentsMin[1]) * h)); };
    for (double x : {1.0, 25.0, 50.0, 75.0, 99.0})
        EXPECT_TRUE(u.RedNear(px(x), py(10))) << "red line at x " << x;
    // The circle's colour 7 is drawn black on the white page.
    EXPECT_TRUE(u.DarkNear(px(40), py(35)));
    EXPECT_TRUE(u.DarkNear(px(60), py(35)));
    EXPECT_TRUE(u.DarkNear(px(50), py(45)));
    // The centre stays white: the circle is an outline and is not filled.
    EXPECT_TRUE(u.White(px(50), py(35)));
    // Nothing of the line on the layer that is off.
    for (int x = px(21); x < px(79); ++x)
        for (int dy = -2; dy <= 2; ++dy)
            ASSERT_TRUE(u.White(x, py(15) + dy)) << x;
}

// Covers how a part is scaled and cut off: 20 x 25 units in 200 x 250 pixels. The line at y = 10
// lands on row (30 - 10) * 10 = 200, the circle's lowest point at y = 25 on row (30 - 25) * 10 =
// 50.
TEST(DwgTexture, APartOfTheDrawingFillsThePictureYDown)
{
    DwgTexture underlay(L"site.bft");
    underlay.drawing = LoadedDrawing(SiteDxf());
    const DwgDrawing& d = *underlay.drawing;
    const float size[2] = {d.widthInches, d.heightInches};
    // Drawing units 40..60 across and 5..30 up, at 10 pixels a unit: the line is low, the
    // circle's lowest point high in the picture.
    float rect[4];
    // The top left corner takes the larger y, 30, and the next call the smaller, 5. Swapped, the
    // rectangle would be turned round.
    ToDocument(d, size, 40, 30, rect[0], rect[1]);
    ToDocument(d, size, 60, 5, rect[2], rect[3]);
    const Underlay u = Draw(underlay, rect, size, 200, 250);
    // The first, middle and last columns: the line runs on past both sides of the part, so it has
    // to reach both edges of the picture.
    for (int x : {0, 100, 199})
        EXPECT_TRUE(u.RedNear(x, 200)) << x;
    EXPECT_TRUE(u.DarkNear(100, 50));
    EXPECT_TRUE(u.White(100, 100));
    // Row 150 is y = 15, where the line on the layer that is off would cross.
    EXPECT_TRUE(u.White(100, 150));

    // Far into the line, a hundred-thousandth of its length a picture, it still crosses the middle.
    ToDocument(d, size, 30, 10.0005, rect[0], rect[1]);
    // The part is 0.001 units square on 100 x 100 pixels, or 100000 pixels a unit. At that scale
    // the whole line would be 10 million pixels long, so this also tries coordinates far outside
    // the picture. y = 10 is halfway down, row 50.
    ToDocument(d, size, 30.001, 9.9995, rect[2], rect[3]);
    const Underlay deep = Draw(underlay, rect, size, 100, 100);
    EXPECT_TRUE(deep.RedNear(50, 50));
    EXPECT_TRUE(deep.White(50, 10));
}

TEST(DwgTexture, PartsTooSmallOrNotNumbersDrawNothing)
{
    DwgTexture underlay(L"site.bft");
    underlay.drawing = LoadedDrawing(SiteDxf());
    const DwgDrawing& d = *underlay.drawing;
    const float size[2] = {d.widthInches, d.heightInches};
    const float nan = std::nanf("");
    struct Case
    {
        // The same order as in Draw: left, top, right, bottom. The first five cases and the last
        // spoil rect, the other two spoil size.
        float rect[4];
        float size[2];
    } cases[] = {
        {{10, 0, 10, size[1]}, {size[0], size[1]}},          // no width
        {{0, 30, size[0], 30}, {size[0], size[1]}},          // no height
        {{0, 0, 1e-7f, size[1]}, {size[0], size[1]}},        // narrower than 1e-5 units
        {{size[0], 0, 0, size[1]}, {size[0], size[1]}},      // turned round
        {{nan, 0, size[0], size[1]}, {size[0], size[1]}},
        {{0, 0, size[0], size[1]}, {0, size[1]}},
        {{0, 0, size[0], size[1]}, {nan, nan}},
        {{0, 0, INFINITY, size[1]}, {size[0], size[1]}},
    };
    // Each case gets a new white picture, so a mark left by one cannot show up in another.
    for (const Case& c : cases)
        EXPECT_TRUE(Draw(underlay, c.rect, c.size, 64, 32).AllWhite())
            << c.rect[0] << " " << c.rect[1] << " " << c.rect[2] << " " << c.rect[3];
}

TEST(DwgTexture, EmptyMissingOrUnreadableDrawingsDrawNothing)
{
    TempFolder folder;
    const float rect[4] = {0, 0, 12, 12}, size[2] = {12, 12};

    // No drawing was ever set or opened here, yet drawing must be harmless and reading an empty
    // stream must return false.
    DwgTexture unopened(L"none.bft");
    EXPECT_TRUE(Draw(unopened, rect, size, 32, 32).AllWhite());
    MemStream empty;
    EXPECT_FALSE(unopened.ReadDocument(empty));

    DwgTexture missing(L"missing.bft");
    EXPECT_FALSE(missing.OpenDocument((folder / "missing.dxf").wstring()));
    EXPECT_TRUE(Draw(missing, rect, size, 32, 32).AllWhite());

    // Breaks off inside a LINE: group code 10 has no value after it, and neither the section nor
    // the file is closed.
    const std::string garbage = "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n";
    {
        // The inner block closes the stream, so the whole text is on disk before OpenDocument
        // reads it.
        std::ofstream out(folder / "broken.dxf", std::ios::binary);
        out << garbage;
    }
    DwgTexture broken(L"broken.bft");
    // The result is left unchecked on purpose: such a file may be refused or opened as empty, as
    // long as nothing is drawn.
    broken.OpenDocument((folder / "broken.dxf").wstring());
    EXPECT_TRUE(Draw(broken, rect, size, 32, 32).AllWhite());

    DwgTexture blank(L"blank.bft");
    // A drawing without entities does load and has a page 12 inches wide. The picture stays white
    // because there is nothing to draw, not because the size is refused.
    blank.drawing = LoadedDrawing(DxfText().Text());
    ASSERT_TRUE(blank.drawing->IsLoaded());
    const float blankSize[2] = {blank.drawing->widthInches, blank.drawing->heightInches};
    EXPECT_FLOAT_EQ(blankSize[0], 12);
    const float whole[4] = {0, 0, blankSize[0], blankSize[1]};
    EXPECT_TRUE(Draw(blank, whole, blankSize, 48, 48).AllWhite());
}

TEST(DwgTexture, ADrawingOpensFromItsFile)
{
    TempFolder folder;
    {
        std::ofstream out(folder / "site.dxf", std::ios::binary);
        out << SiteDxf();
        // Stops here if the file could not be written, so that is not taken for a failure to read
        // it.
        ASSERT_TRUE(out.good());
    }
    DwgTexture underlay(L"site.bft");
    ASSERT_TRUE(underlay.OpenDocument((folder / "site.dxf").wstring()));
    const DwgDrawing& d = *underlay.drawing;
    const float size[2] = {d.widthInches, d.heightInches};
    const float rect[4] = {0, 0, size[0], size[1]};
    const Underlay u = Draw(underlay, rect, size, 400, 200);
    // The picture's shape need not match the drawing's, since each direction is scaled by itself.
    // The row therefore depends only on the y extents and the 200 rows.
    const int y = int(std::floor((d.extentsMax[1] - 10) / (d.extentsMax[1] - d.extentsMin[1]) * 200));
    EXPECT_TRUE(u.RedNear(200, y));
}

TEST(DwgTexture, ADrawingStoredInATextureFileKeepsItsLayersAndUnits)
{
    DxfText metres;
    // 6 is the drawing header's code for metres. It is not the same numbering as unitIndex, where
    // metres are 1.
    metres.units = 6;
    metres.layers = {{"0", 7}, {"Site", 1}, {"Notes", 3}};
    metres.Line("Site", 0, 10, 0, 100, 10, 0);
    metres.Line("Notes", 20, 15, 0, 80, 15, 0);
    const std::string dxf = metres.Text();

    // The stored list switches "Site" off and "Notes" on, whatever the drawing says.
    DwgTexture underlay(L"site.bft*r10|x");
    // "SITE" has to match the drawing's "Site", so case does not count in layer names. The index
    // -1 leaves the units to the drawing, and the 1.0 beside it gives way to the header's scale.
    ASSERT_TRUE(ReadStored(underlay, DrawingFile(dxf, -1, 1.0, {{false, u"SITE"}, {true, u"Notes"}})));
    const DwgDrawing& d = *underlay.drawing;
    // Units left to the drawing come from its header again.
    EXPECT_EQ(d.unitIndex, 1);
    // Inches in a metre, 1 / 0.0254.
    EXPECT_DOUBLE_EQ(d.scale, 39.37007874015748);
    // The folder is the stored source's, as when the drawing is opened from there.
    EXPECT_EQ(d.folder, DwgDrawing(L"/plans/site.dxf").folder);
    // Two, as in the stored list, although the drawing names three layers.
    ASSERT_EQ(d.layers.size(), 2u);
    const float size[2] = {d.widthInches, d.heightInches};
    const float rect[4] = {0, 0, size[0], size[1]};
    const Underlay u = Draw(underlay, rect, size, 400, 40);
    auto py = [&](double y) { return int(std::floor((d.extentsMax[1] - y) / (d.extentsMax[1] - d.extentsMin[1]) * 40)); };
    EXPECT_FALSE(u.RedNear(200, py(10)));
    EXPECT_TRUE(u.Green(200, py(15)) > 100 || u.Green(200, py(15) + 1) > 100 || u.Green(200, py(15) - 1) > 100);

    // Units chosen when the file was written hold.
    DwgTexture feet(L"feet.bft");
    // With an index of 6 instead of -1 the stored scale counts: 12 inches a unit, even though the
    // header still says metres.
    ASSERT_TRUE(ReadStored(feet, DrawingFile(dxf, 6, 12.0, {{true, u"Site"}})));
    EXPECT_EQ(feet.drawing->unitIndex, 6);
    EXPECT_DOUBLE_EQ(feet.drawing->scale, 12.0);
}

TEST(DwgTexture, TextureFilesWithoutASoundDrawingRecordAreRefused)
{
    const std::string dxf = SiteDxf();
    const std::vector<uint8_t> good = DrawingFile(dxf, -1, 1.0, {{true, u"Site"}});
    DwgTexture underlay(L"site.bft");
    // The undamaged file must be accepted first; otherwise the refusals below would prove nothing.
    ASSERT_TRUE(ReadStored(underlay, good));

    std::vector<uint8_t> header(good.begin(), good.begin() + 256);
    EXPECT_FALSE(ReadStored(underlay, header));
    // A record with nothing behind it.
    const size_t end = good.size() - (dxf.size() + 4 + 1 + 4 + 10 + kEmbeddedDocumentTrailerSize);
    std::vector<uint8_t> bare(good.begin(), good.begin() + long(end + kEmbeddedDocumentTrailerSize));
    EXPECT_FALSE(ReadStored(underlay, bare));
    EXPECT_FALSE(ReadStored(underlay, DrawingFile(dxf, -1, 1.0, {}, 1)));
    struct Damage
    {
        // Offset in the file of the four bytes that are overwritten with value. Offsets with end
        // in them lie in or behind the trailer, the others at the head of the file.
        size_t at;
        uint32_t value;
    } damages[] = {{0, 0x12345678},        {4, 99},
                   {end, 0x48571924},      {end + 4, 101},
                   {end + 552, 0xFFFFFFFF}, {end + 552 + 5, 0x7FFFFFFF},
                   {end + 552 + 5, 0}};
    for (const Damage& damage : damages) {
        // Starts from the good bytes each time, so a refusal comes from this one changed number.
        std::vector<uint8_t> bytes = good;
        PutFileU32(bytes, damage.at, damage.value);
        // A new texture for each case: underlay has already read a good drawing, which could show
        // in the picture below.
        DwgTexture damaged(L"damaged.bft");
        EXPECT_FALSE(ReadStored(damaged, bytes)) << damage.at;
        const float rect[4] = {0, 0, 12, 12}, size[2] = {12, 12};
        EXPECT_TRUE(Draw(damaged, rect, size, 16, 16).AllWhite());
    }
}
