/*
 * Checks a modifier that holds a painted height and a weight of 0 to 255 per sample, along with
 * the pieces that paint it. PainterBrush makes a raster from a shape, HeightPainterRegion gathers
 * its stamps as alpha, ComputeStroke turns that overlay into new heights and weights, and
 * HeightPainterCmd writes such arrays and takes them back. Each step is tested alone here.
 * Rectangles are left, top, right, bottom, the last two exclusive, and column 0 lies at -x, row 0
 * at +z. BuildOutline comes before WorldToGrid, brush builds and stamps.
 */
#include "core/Rect2.h"
#include "core/WaitCursor.h"
#include "document/PersistStream.h"
#include "terrain/HeightPainter.h"
#include "terrain/HeightPainterCmd.h"
#include "terrain/HeightPainterRegion.h"
#include "terrain/PainterBrush.h"
#include "terrain/tests/TerrainFixture.h"

#include <gtest/gtest.h>
#include <limits>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

// A 1152-inch lot at resolution 3: cells of exactly 6 inches.
class PainterTerrain : public TerrainFixture
{
protected:
    void SetUp() override
    {
        TerrainFixture::SetUp();
        settings->TerrainResIndex = 3;
        MakeLot(1152, 1152);
    }
    void Run(HeightPainter& painter)
    {
        std::vector<Object*> list{&terrain, &painter};
        Rect2 dirty = kEmptyRect2;
        std::unique_ptr<WaitCursor> wait;
        terrain.Update(list, dirty, wait);
        painter.ClearChangeMask();
    }
    float At(float x, float z) { return terrain.GetGridHeightAt({x, 0, z}); }
};

// One overlay pixel: the alpha, 0 to 255, in the top byte above the overlay's 24-bit colour.
uint32_t Pixel(int alpha) { return uint32_t(alpha) << 24 | HeightPainterRegion::kColour; }

std::filesystem::path DataFolder()
{
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "data";
}

} // namespace

TEST_F(PainterTerrain, CornersSetTheRectangleAndTheGridSize)
{
    ASSERT_EQ(Terrain::CellWidth, 6.0f);
    HeightPainter p;
    p.InitFromCorners({0, 0, 0}, {600, 0, 900});
    EXPECT_EQ(p.Pos.x, 300.0f);
    EXPECT_EQ(p.Pos.y, 0.0f);
    EXPECT_EQ(p.Pos.z, 450.0f);
    EXPECT_EQ(p.Width, 600.0f);
    EXPECT_EQ(p.Length, 900.0f);
    // The sample counts do not follow the exact size: 600 and 900 inches both give 1024, while
    // 6000 gives 2048.
    EXPECT_EQ(p.nx, 1024);
    EXPECT_EQ(p.nz, 1024);
    EXPECT_EQ(p.heights.size(), size_t(1024 * 1024));
    EXPECT_EQ(p.mask.size(), size_t(1024 * 1024));
    EXPECT_EQ(p.GetUpdatePriority() >> 24, 0x04u);

    HeightPainter wide;
    // The corners come in reverse order and the second side is too short: Length is raised to 60,
    // yet the centre stays midway between the corners, at 15.
    wide.InitFromCorners({6000, 0, 30}, {0, 0, 0});
    EXPECT_EQ(wide.nx, 2048);
    EXPECT_EQ(wide.nz, 1024);
    EXPECT_EQ(wide.Width, 6000.0f);
    EXPECT_EQ(wide.Length, 60.0f);
    EXPECT_EQ(wide.Pos.x, 3000.0f);
    EXPECT_EQ(wide.Pos.z, 15.0f);

    // Grid coordinates: u from the -x side, v from the +z side.
    p.BuildOutline();
    const Vec3 a = p.WorldToGrid({0, 0, 900});
    EXPECT_NEAR(a.x, 0.0f, 1e-5f);
    EXPECT_NEAR(a.y, 0.0f, 1e-5f);
    const Vec3 b = p.WorldToGrid({600, 0, 0});
    EXPECT_NEAR(b.x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.y, 1.0f, 1e-5f);
}

TEST_F(PainterTerrain, PaintedWeightsPullTheGroundToTheirHeights)
{
    HeightPainter p;
    p.InitFromCorners({300, 0, 300}, {900, 0, 900});
    Run(p);
    // No weights: the ground stays as it was.
    for (float x : {300.0f, 450.0f, 600.0f, 899.0f})
        EXPECT_EQ(At(x, 600), 0.0f) << x;

    // Weight 255 at 50 over the whole painter but its border samples (which strokes never
    // reach): 50 once past the smoothed rim.
    std::fill(p.heights.begin(), p.heights.end(), 50.0f);
    for (int r = 1; r < p.nz - 1; ++r)
        std::fill(p.mask.begin() + r * p.nx + 1, p.mask.begin() + (r + 1) * p.nx - 1, uint8_t(255));
    // The arrays were written directly and Run has cleared the change mask, so the change must be
    // marked for the update to take it up.
    p.MarkChanged(1);
    Run(p);
    for (float x = 330; x <= 870; x += 30)
        for (float z : {330.0f, 600.0f, 870.0f})
            ASSERT_NEAR(At(x, z), 50.0f, 1e-3f) << x << "," << z;
    EXPECT_EQ(At(200, 600), 0.0f);
    EXPECT_EQ(At(1000, 600), 0.0f);
    EXPECT_GT(At(300, 600), 0.0f);
    EXPECT_LT(At(300, 600), 50.0f);
}

TEST_F(PainterTerrain, UnpaintedSamplesFollowTheGroundBelow)
{
    // A modifier before the painter slopes the ground up towards +x.
    struct Ramp : Object
    {
        uint32_t GetUpdatePriority() const override { return 0x04000001; }
        bool AffectsTerrain() const override { return true; }
        void ApplyToTerrain(const VertexRect&) override
        {
            Terrain& t = *Terrain::Current;
            const VertexRect r{0, 0, t.VertexCountX(), t.VertexCountZ()};
            std::vector<float> d(size_t(r.Width()) * r.Height());
            // The height is a tenth of x: vertex 100 lies at 600 inches and gets 100 * 6 / 10 =
            // 60.
            for (int z = 0; z < r.Height(); ++z)
                for (int x = 0; x < r.Width(); ++x)
                    d[size_t(z) * r.Width() + x] = float(x) * Terrain::CellWidth / 10.0f;
            t.AddHeights(r, d.data());
        }
    } ramp;
    HeightPainter p;
    p.InitFromCorners({300, 0, 300}, {900, 0, 900});
    std::vector<Object*> list{&terrain, &ramp, &p};
    Rect2 dirty = kEmptyRect2;
    std::unique_ptr<WaitCursor> wait;
    terrain.Update(list, dirty, wait);
    // The painter has no weights, so the ramp shows through at 60, and the samples take up that
    // ground as their heights. They are 600 / 1024 = 0.59 inch apart on a slope of 0.1, so the
    // 0.05 allowed below is less than the step from one sample to the next.
    EXPECT_NEAR(At(600, 600), 60.0f, 1e-3f);
    // Sample (512, 512) lies at the painter's centre.
    EXPECT_NEAR(p.heights[512 * 1024 + 512], 60.0f, 0.05f);
}

TEST(HeightPainter, StrokeArithmetic)
{
    HeightPainter p;
    // Four samples in a row are set up by hand. ComputeStroke reads them and puts its results in h
    // and m, so each call below starts from 24 again.
    p.nx = 4;
    p.nz = 1;
    p.heights.assign(4, 24.0f);
    p.mask.assign(4, uint8_t(0));
    const int rect[4] = {0, 0, 4, 1};
    std::vector<float> h;
    std::vector<uint8_t> m;
    const uint32_t overlay[4] = {Pixel(255), Pixel(51), Pixel(0), Pixel(128)};

    p.BrushHeight = 0;
    // Flatten moves a height towards BrushHeight by alpha / 255: 24 + (0 - 24) * 51 / 255 = 19.2.
    // The weight grows by the alpha, here from 0 to 51.
    p.ComputeStroke(rect, overlay, 1, h, m);  // flatten
    ASSERT_EQ(h.size(), 4u);
    EXPECT_FLOAT_EQ(h[0], 0.0f);
    EXPECT_FLOAT_EQ(h[1], 19.2f);
    EXPECT_FLOAT_EQ(h[2], 24.0f);
    EXPECT_EQ(m[0], 255);
    EXPECT_EQ(m[1], 51);
    EXPECT_EQ(m[2], 0);

    p.mask = {200, 10, 7, 0};
    p.BrushHeight = 10;
    // A floor of 10 does not touch heights of 24, but the weights still grow, up to 255: 200 + 255
    // stops there, while 10 + 51 gives 61.
    p.ComputeStroke(rect, overlay, 2, h, m);  // clamp min below the ground
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(h[size_t(i)], 24.0f) << i;
    EXPECT_EQ(m, (std::vector<uint8_t>{255, 61, 7, 128}));

    p.BrushHeight = 12;
    p.ComputeStroke(rect, overlay, 0, h, m);  // raise
    EXPECT_FLOAT_EQ(h[0], 36.0f);
    EXPECT_FLOAT_EQ(h[1], 24.0f + 12.0f * 51.0f / 255.0f);

    p.ComputeStroke(rect, overlay, 3, h, m);  // clamp max above: no change
    // BrushHeight 12 lies under the sample's 24 and the alpha is full, so the first sample comes
    // down to 12.
    EXPECT_FLOAT_EQ(h[0], 12.0f);

    // When erasing, the overlay holds the weights that are to remain, so the alpha replaces the
    // mask instead of adding to it: 10 becomes 51 here. The heights stay.
    p.ComputeStroke(rect, overlay, 6, h, m);  // erase
    EXPECT_EQ(m, (std::vector<uint8_t>{255, 51, 0, 128}));
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(h[size_t(i)], 24.0f);

    // Smooth over a level area keeps it level; roughen without a noise picture adds nothing.
    p.ComputeStroke(rect, overlay, 4, h, m);
    EXPECT_FLOAT_EQ(h[0], 24.0f);
    p.ComputeStroke(rect, overlay, 5, h, m);
    EXPECT_FLOAT_EQ(h[0], 24.0f);

    // A rectangle off the grid, or no samples, gives nothing.
    const int outside[4] = {5, 0, 9, 1};
    p.ComputeStroke(outside, overlay, 0, h, m);
    EXPECT_TRUE(h.empty());
    HeightPainter empty;
    empty.ComputeStroke(rect, overlay, 0, h, m);
    EXPECT_TRUE(h.empty());
}

TEST_F(PainterTerrain, SamplesSaveAndLoadBitForBit)
{
    HeightPainter p;
    p.InitFromCorners({0, 0, 0}, {600, 0, 900});
    // A step of 97 touches a scatter of samples and leaves the rest as new. The -0.0f below equals
    // 0.0f when compared as a number, so it takes memcmp to show that its sign survives.
    for (size_t i = 0; i < p.heights.size(); i += 97) {
        p.heights[i] = float(i % 1000) * 0.37f - 100.0f;
        p.mask[i] = uint8_t(i % 251);
    }
    p.heights[5] = -0.0f;
    p.Angle = 1.25f;
    p.BrushAngle = 45.0f;
    p.BrushShape = HeightPainter::kSquareShape;
    PersistStream out;
    p.Save(out);
    const std::wstring text = out.Text();
    EXPECT_NE(text.find(L"Size=1024,1024"), std::wstring::npos);
    EXPECT_NE(text.find(L"NumVerts=1048576"), std::wstring::npos);
    {
        PersistStream in(text);
        HeightPainter q;
        q.Load(in);
        ASSERT_EQ(q.nx, 1024);
        ASSERT_EQ(q.heights.size(), p.heights.size());
        EXPECT_EQ(std::memcmp(q.heights.data(), p.heights.data(), p.heights.size() * 4), 0);
        EXPECT_EQ(q.mask, p.mask);
        EXPECT_EQ(q.Angle, 1.25f);
        EXPECT_EQ(q.BrushAngle, 45.0f);
        EXPECT_EQ(q.BrushShape, HeightPainter::kSquareShape);
        EXPECT_EQ(q.paintMode, 0);
    }
    // A damaged sample reads as unpainted ground; its neighbours stay bit for bit.
    p.heights[7] = std::numeric_limits<float>::quiet_NaN();
    p.heights[8] = std::numeric_limits<float>::infinity();
    // The weights are set to 200 so that reading them back as 0 shows the whole sample was
    // dropped. The memcmp below starts at 9, past both damaged samples.
    p.mask[7] = p.mask[8] = 200;
    p.mask[9] = 17;
    {
        PersistStream damaged;
        p.Save(damaged);
        PersistStream in(damaged.Text());
        HeightPainter q;
        q.Load(in);
        ASSERT_EQ(q.heights.size(), p.heights.size());
        for (size_t i : {size_t(7), size_t(8)}) {
            EXPECT_EQ(q.heights[i], 0.0f) << i;
            EXPECT_EQ(q.mask[i], 0) << i;
        }
        EXPECT_EQ(q.mask[9], 17);
        EXPECT_EQ(std::memcmp(&q.heights[9], &p.heights[9], (p.heights.size() - 9) * 4), 0);
    }
    // Sizes that disagree never size the arrays: read without painted data.
    struct Case
    {
        const wchar_t* from;
        const wchar_t* to;
    };
    // The product of the sizes must equal NumVerts, 1024 * 1024 = 1048576. The last case meets
    // that, as -1024 * -1024 has the same product, so the sign has to be tested as well.
    const Case cases[] = {
        {L"Size=1024,1024", L"Size=4096,4096"},
        {L"Size=1024,1024", L"Size=1024,2048"},
        {L"NumVerts=1048576", L"NumVerts=1048575"},
        {L"NumVerts=1048576", L"NumVerts=-4"},
        {L"Size=1024,1024", L"Size=-1024,-1024"},
    };
    for (const Case& c : cases) {
        std::wstring changed = text;
        changed.replace(changed.find(c.from), std::wcslen(c.from), c.to);
        PersistStream in(changed);
        HeightPainter q;
        q.Load(in);
        EXPECT_TRUE(q.heights.empty()) << c.to;
        EXPECT_TRUE(q.mask.empty()) << c.to;
        EXPECT_FALSE(q.HasSamples()) << c.to;
    }
}

TEST(HeightPainter, LoadedValuesAreBounded)
{
    struct Case
    {
        const wchar_t* text;
        float width, length, brush;
        uint32_t priority;
    };
    const Case cases[] = {
        {L"", 60, 60, 24, 0x047FFFFFu},
        {L"Width=0\nLength=nan\nBrushSize=1\n", 60, 60, 24, 0x047FFFFFu},
        {L"Width=1e30\nLength=500\nBrushSize=1e9\nUpdatePriority=305419896\n", 36000, 500, 36000, 70538872u},
    };
    for (const Case& c : cases) {
        PersistStream in(c.text);
        HeightPainter q;
        q.Load(in);
        EXPECT_EQ(q.Width, c.width) << c.text;
        EXPECT_EQ(q.Length, c.length) << c.text;
        EXPECT_EQ(q.BrushSize, c.brush) << c.text;
        EXPECT_EQ(q.UpdatePriority, c.priority) << c.text;
        EXPECT_FALSE(q.HasSamples());
        q.BuildOutline();
        const Vec3 uv = q.WorldToGrid({1, 0, 1});
        EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y)) << c.text;
    }
    HeightPainter p;
    p.SetProperty(14, L"0");
    EXPECT_EQ(p.Width, 60.0f);
    p.SetProperty(15, L"99999");
    EXPECT_EQ(p.Length, 36000.0f);
    p.SetProperty(17, L"2");
    EXPECT_EQ(p.BrushSize, 24.0f);
    // Undoing a shape change gives the size back.
    PropUndoData undo;
    std::wstring shape;
    p.BrushSize = 300;
    // The undo data of the shape row also records the brush size, 300 at this moment, so going
    // back to the shape replaces the 50 set in between.
    p.GetProperty(21, shape, &undo);
    p.BrushSize = 50;
    p.SetProperty(21, shape, &undo);
    EXPECT_EQ(p.BrushSize, 300.0f);
}

TEST_F(PainterTerrain, CommandRestoresItsRectangleAndEraseAllClearsEverything)
{
    HeightPainter p;
    p.InitFromCorners({0, 0, 0}, {600, 0, 600});
    for (size_t i = 0; i < p.heights.size(); ++i) {
        p.heights[i] = float(i % 13);
        p.mask[i] = uint8_t(i % 7);
    }
    const std::vector<float> heightsBefore = p.heights;
    const std::vector<uint8_t> maskBefore = p.mask;
    const int rect[4] = {10, 20, 40, 30};
    // The rectangle covers columns 10 to 39 and rows 20 to 29, so 30 * 10 values are passed,
    // packed row after row without the rest of the grid.
    std::vector<float> h(30 * 10, 99.0f);
    std::vector<uint8_t> m(30 * 10, 200);
    HeightPainterCmd stroke(nullptr, p, h.data(), m.data(), rect, 10017);
    EXPECT_EQ(stroke.Name(), L"Paint");
    stroke.Do();
    EXPECT_EQ(p.heights[size_t(20) * 1024 + 10], 99.0f);
    EXPECT_EQ(p.mask[size_t(29) * 1024 + 39], 200);
    EXPECT_EQ(p.heights[size_t(30) * 1024 + 10], heightsBefore[size_t(30) * 1024 + 10]);
    stroke.Undo();
    EXPECT_EQ(std::memcmp(p.heights.data(), heightsBefore.data(), heightsBefore.size() * 4), 0);
    EXPECT_EQ(p.mask, maskBefore);

    const int all[4] = {0, 0, p.nx, p.nz};
    // Null arrays stand for zeros over the rectangle, here the whole grid. The last Do repeats the
    // erase after an Undo, so the command must keep what it needs for both directions.
    HeightPainterCmd erase(nullptr, p, nullptr, nullptr, all, 10018);
    EXPECT_EQ(erase.Name(), L"Erase");
    erase.Do();
    EXPECT_EQ(std::count(p.mask.begin(), p.mask.end(), uint8_t(0)), std::ptrdiff_t(p.mask.size()));
    EXPECT_EQ(std::count(p.heights.begin(), p.heights.end(), 0.0f), std::ptrdiff_t(p.heights.size()));
    erase.Undo();
    EXPECT_EQ(p.heights, heightsBefore);
    EXPECT_EQ(p.mask, maskBefore);
    erase.Do();
    EXPECT_EQ(std::count(p.mask.begin(), p.mask.end(), uint8_t(0)), std::ptrdiff_t(p.mask.size()));
}

TEST_F(PainterTerrain, StampsSaturateKeepTheRingAndEraseDownToZero)
{
    HeightPainter p;
    p.InitFromCorners({0, 0, 0}, {600, 0, 600});
    p.BuildOutline();
    HeightPainterRegion overlay;
    overlay.InitFromPainter(p);
    EXPECT_EQ(overlay.GetState(), HeightPainterRegion::kState);
    EXPECT_EQ(overlay.GetRenderPriority(), 0x0E000000u);
    EXPECT_EQ(overlay.GetUpdatePriority(), 0x16000000u);
    EXPECT_FALSE(overlay.AffectsTerrain());
    ASSERT_EQ(overlay.pixels.size(), size_t(1024 * 1024));

    PainterBrush brush;
    brush.width = brush.height = 9;
    brush.raster.assign(81, 150);
    int rect[4] = {0, 0, 0, 0};
    overlay.ResetOverlay(&p);
    EXPECT_EQ(overlay.pixels[0], HeightPainterRegion::kColour);
    // Alpha adds up and stops at 255, as 3 * 150 is 450. The nine-pixel stamp is centred on 512,
    // so it spans 508 to 516 and the right edge is 517. The rectangle counted as empty before, so
    // its 0 does not pull the left edge down.
    for (int i = 0; i < 3; ++i)
        overlay.Stamp(brush, {300, 0, 300}, rect);
    EXPECT_EQ(overlay.pixels[512 * 1024 + 512] >> 24, 255u);
    EXPECT_EQ(overlay.pixels[512 * 1024 + 512] & 0xFFFFFF, HeightPainterRegion::kColour);
    EXPECT_EQ(rect[0], 508);
    EXPECT_EQ(rect[2], 517);

    // At the corner the stamp is cut off and the border ring stays bare.
    overlay.Stamp(brush, {0, 0, 600}, rect);
    // World (0, 600) is grid corner (0, 0). Pixel 0, on the ring, ends as 0 with even its colour
    // gone, while pixel (1, 1) just inside takes the stamp's 150. The rectangle grows to take in
    // this stamp as well.
    EXPECT_EQ(overlay.pixels[0], 0u);
    EXPECT_EQ(overlay.pixels[1024 + 1] >> 24, 150u);
    EXPECT_EQ(rect[0], 0);
    EXPECT_EQ(rect[1], 0);
    // Far off the painter nothing happens.
    const int before[4] = {rect[0], rect[1], rect[2], rect[3]};
    overlay.Stamp(brush, {5000, 0, 5000}, rect);
    EXPECT_TRUE(std::equal(rect, rect + 4, before));

    // The erase view starts from the weights and never goes below 0.
    std::fill(p.mask.begin(), p.mask.end(), uint8_t(100));
    // ResetOverlay takes the view from the paint mode, so the mode is set first. Each alpha then
    // starts at the sample's weight and a stamp takes away from it: 100 - 150 stops at 0.
    p.paintMode = HeightPainter::kEraseMode;
    overlay.ResetOverlay(&p);
    EXPECT_TRUE(overlay.eraseView);
    EXPECT_EQ(overlay.pixels[0] >> 24, 100u);
    int eraseRect[4] = {0, 0, 0, 0};
    overlay.Stamp(brush, {300, 0, 300}, eraseRect);
    EXPECT_EQ(overlay.pixels[512 * 1024 + 512] >> 24, 0u);
    EXPECT_EQ(overlay.pixels[0] >> 24, 100u);

    // Saved designs never hold the overlay: its state has no "saved" bit.
    EXPECT_FALSE(overlay.HasState(0x10));
}

TEST_F(PainterTerrain, BrushTaperSetsTheSmoothingAndTheRasterStaysInItsBounds)
{
    EXPECT_EQ(PainterBrush::BlurPasses(0), 64);
    EXPECT_EQ(PainterBrush::BlurPasses(90), 9);
    EXPECT_EQ(PainterBrush::BlurPasses(99), 4);

    HeightPainter p;
    p.InitFromCorners({0, 0, 0}, {600, 0, 600});
    p.BuildOutline();
    const std::wstring circle = (DataFolder() / "shape" / "Circle.shp").wstring();
    PainterBrush brush;
    // The brush is sized in the painter's samples: 72 / 600 * 1024 comes to 122, and with 144 of
    // margin to 266.
    ASSERT_TRUE(brush.Build(circle, p));
    // 72 inches over 600 inches of 1024 samples, plus the margin of 72 on each side.
    EXPECT_NEAR(brush.width, int(72.0 / 600 * 1024) + 144, 2);
    EXPECT_EQ(brush.raster.size(), size_t(brush.width) * size_t(brush.height));
    EXPECT_EQ(brush.raster[size_t(brush.height / 2) * brush.width + brush.width / 2], 255);
    EXPECT_EQ(brush.raster[0], 0);

    p.BrushSize = 24;
    ASSERT_TRUE(brush.Build(circle, p));
    EXPECT_GE(brush.width, PainterBrush::kMinRaster);
    // 36000 inches would take 36000 / 600 * 1024 = 61440 samples a side, so both sides are cut to
    // the limit; without it the raster would need over three billion bytes.
    p.BrushSize = 36000;
    ASSERT_TRUE(brush.Build(circle, p));
    EXPECT_EQ(brush.width, PainterBrush::kMaxRaster);
    EXPECT_EQ(brush.height, PainterBrush::kMaxRaster);

    // A shape that does not load leaves an empty brush: nothing is ever stamped.
    EXPECT_FALSE(brush.Build(L"/nowhere/missing.shp", p));
    // The failed build drops the raster of the build before it, so the old brush cannot be
    // stamped, and the rectangle stays empty.
    EXPECT_TRUE(brush.IsEmpty());
    HeightPainterRegion overlay;
    overlay.InitFromPainter(p);
    int rect[4] = {0, 0, 0, 0};
    overlay.Stamp(brush, {300, 0, 300}, rect);
    EXPECT_EQ(rect[2], 0);
}
