// A drawing's underlay as the plan view rasterises it.
#include "import/DwgDrawing.h"
#include "import/DwgTexture.h"
#include "platform/cad/tests/DxfText.h"
#include "render/shaders/PlanQuadShader.h"
#include "render/tests/ViewFixture.h"

#include <gtest/gtest.h>

#include <cmath>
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
