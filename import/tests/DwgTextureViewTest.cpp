// A drawing's underlay as the plan view rasterises it.
#include "import/DwgDrawing.h"
#include "import/DwgTexture.h"
#include "platform/cad/tests/DxfText.h"
#include "render/shaders/PlanQuadShader.h"
#include "render/tests/ViewFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

class DwgTextureViewTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        SetUpView(256, 256);
        BeginPlan();
    }
};

} // namespace

TEST_F(DwgTextureViewTest, TheUnderlayShowsTheShownLayersLinesWhereTheyLie)
{
    DxfText dxf;
    dxf.layers = {{"0", 7}, {"Site", 1}, {"Notes", -3}};
    // Points in the corners make the drawing 100 x 50 units, as its rectangle on the plan.
    dxf.Group(0, "POINT").Group(8, "Site").Group(10, 0.0).Group(20, 0.0).Group(30, 0.0);
    dxf.Group(0, "POINT").Group(8, "Site").Group(10, 100.0).Group(20, 50.0).Group(30, 0.0);
    dxf.Line("Site", 0, 25, 0, 100, 25, 0);
    dxf.Line("Notes", 0, 40, 0, 100, 40, 0);
    const std::string text = dxf.Text();
    DwgTexture underlay(L"site.bft");
    underlay.drawing = std::make_unique<DwgDrawing>(std::wstring{});
    ASSERT_TRUE(underlay.drawing->Load(reinterpret_cast<const uint8_t*>(text.data()), text.size(), L"site.dxf"));

    EmbedItem item;
    item.width = 100;
    item.depth = 50;
    ASSERT_TRUE(underlay.UpdateItem(item));
    ASSERT_TRUE(underlay.surface);
    const std::vector<uint32_t> pixels = Read<uint32_t>(underlay.surface);
    ASSERT_EQ(pixels.size(), size_t(1000 * 500));
    // Blue, green, red, alpha: red is the third byte.
    auto red = [&](int x, int y) {
        const uint32_t p = pixels[size_t(y) * 1000 + size_t(x)];
        return (p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) < 60 && (p & 0xFF) < 60;
    };
    auto white = [&](int x, int y) { return (pixels[size_t(y) * 1000 + size_t(x)] & 0xFFFFFFu) == 0xFFFFFFu; };
    for (int x : {10, 250, 500, 750, 990})
        EXPECT_TRUE(red(x, 249) || red(x, 250) || red(x, 251)) << x;
    // The line on the layer that is off, 15 units up.
    for (int x = 10; x < 990; ++x)
        for (int y = 97; y <= 104; ++y)
            ASSERT_TRUE(white(x, y)) << x << ", " << y;
}

TEST_F(DwgTextureViewTest, TheUnderlayLiesOnTheViewsPixelsSoItsEdgeLinesStayWhole)
{
    // A rectangle drawn along the drawing's outline, 100.3 x 50.3 units: its sides fall between
    // the view's pixels (0.78125 units each, the view 200 units across 256 pixels).
    DxfText dxf;
    dxf.layers = {{"0", 7}, {"Site", 1}};
    dxf.Polyline("Site", 0, {{0, 0}, {100.3, 0}, {100.3, 50.3}, {0, 50.3}}, true);
    const std::string text = dxf.Text();
    DwgTexture underlay(L"site.bft");
    underlay.drawing = std::make_unique<DwgDrawing>(std::wstring{});
    ASSERT_TRUE(underlay.drawing->Load(reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                       L"site.dxf"));
    const float pixel = 200.0f / 256;
    m_view->unitsPerPixel = pixel;

    EmbedItem item;
    item.width = underlay.drawing->widthInches;
    item.depth = underlay.drawing->heightInches;
    ASSERT_TRUE(underlay.UpdateItem(item));
    ASSERT_TRUE(underlay.surface);
    // The part drawn starts and ends on whole pixels of the view (its left edge at -100), holds
    // the whole drawing and less than a pixel more a side, one texel a pixel.
    const Box3& part = underlay.visibleBox;
    for (float edge : {part.minX, part.maxX, part.minZ, part.maxZ}) {
        const float pixels = (edge + 100) / pixel;
        EXPECT_NEAR(pixels, std::round(pixels), 1e-3f) << edge;
    }
    EXPECT_LE(part.minX, -item.width / 2);
    EXPECT_GT(part.minX, -item.width / 2 - pixel);
    EXPECT_GE(part.maxZ, item.depth / 2);
    EXPECT_LT(part.maxZ, item.depth / 2 + pixel);
    EXPECT_EQ(underlay.pixelWidth, int(std::lround((part.maxX - part.minX) / pixel)));
    EXPECT_EQ(underlay.pixelHeight, int(std::lround((part.maxZ - part.minZ) / pixel)));

    // Each side of the rectangle is a row or column of pure red in the picture.
    const std::vector<uint32_t> pixels = Read<uint32_t>(underlay.surface);
    const int w = underlay.pixelWidth, h = underlay.pixelHeight;
    ASSERT_EQ(pixels.size(), size_t(w) * size_t(h));
    auto red = [&](int x, int y) {
        return (pixels[size_t(y) * size_t(w) + size_t(x)] & 0xFFFFFFu) == 0xFF0000u;
    };
    auto redRow = [&](int y) {
        for (int x = 2; x < w - 2; ++x)
            if (!red(x, y))
                return false;
        return true;
    };
    auto redColumn = [&](int x) {
        for (int y = 2; y < h - 2; ++y)
            if (!red(x, y))
                return false;
        return true;
    };
    EXPECT_TRUE(redRow(0) || redRow(1));
    EXPECT_TRUE(redRow(h - 1) || redRow(h - 2));
    EXPECT_TRUE(redColumn(0) || redColumn(1));
    EXPECT_TRUE(redColumn(w - 1) || redColumn(w - 2));
}
