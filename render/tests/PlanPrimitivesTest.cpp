// The plan's drawing primitives (fills, gradients, wide lines, the grid, plan sprites) and the
// overlay's screen bands, line strips and grid rules: what they queue and what they draw.
#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/Vec3.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuResource.h"
#include "render/BufferMgr.h"
#include "render/Camera.h"
#include "render/ContextMeshDrawPass.h"
#include "render/MeshQueue.h"
#include "render/DrawQueue.h"
#include "render/Geom.h"
#include "render/MirrorSurface.h"
#include "render/ViewMaterialDraw.h"
#include "objects/ViewMaterial.h"
#include "core/Box3.h"
#include "render/RenderTarget.h"
#include "render/SceneRenderer.h"
#include "render/Texture.h"
#include "render/shaders/AlphaWideLineItem.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/GridParms.h"
#include "render/shaders/GridShader.h"
#include "render/shaders/LineStripItem.h"
#include "render/shaders/LineStripShader.h"
#include "render/shaders/MeshItem.h"
#include "render/shaders/PlanGradientShader.h"
#include "render/shaders/PlanGridShader.h"
#include "render/shaders/PlanQuadShader.h"
#include "render/shaders/PlanShader.h"
#include "render/shaders/PlanShapeShader.h"
#include "render/shaders/PlanWideLineShader.h"
#include "render/shaders/PolyUIShader.h"
#include "render/shaders/SelLineShader.h"
#include "render/shaders/SpriteUIShader.h"
#include "render/tests/CubeGeom.h"
#include "render/tests/FunctionItems.h"
#include "render/tests/HalfFloat.h"
#include "render/tests/ProgramFolderFixture.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {
// Side of the square target in pixels. A 90 degree view from height h shows 2 h units of ground
// across it, so a pixel covers 2 h / 64: 31.25 units at the default height of 1000, 3.125 at 100.
constexpr int kPrimitiveSize = 64;

// Position, then picture coordinates. Arrays of these go to the plan geometry classes as they
// stand, so the order of the fields has to match what those classes read.
struct PlanVertex
{
    float x, y, z, u, v;
};

// Gives each test a device with all shaders, a small off-screen target and an active view context.
// A test queues items through a child shader, usually lets the plan shader draw them, and then
// reads either the items' fields or the pixels. Queueing leaves the target untouched, so it may be
// cleared before or after items are added, as long as that happens before drawing.
class PlanPrimitivesTest : public ProgramFolderFixture
{
protected:
    // The order counts: the base class provides the device, the shaders must exist before slot 0
    // is looked up, and the target must exist before Look hands its address to the context. If the
    // last assertion fails, gtest skips the test body, so tests use m_plan without checking it.
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        CreateAllShaders();
        const int32_t size[2] = {kPrimitiveSize, kPrimitiveSize};
        m_target.Create(size, nullptr, false);
        Look({0, 1000, 0}, 0);
        m_plan = dynamic_cast<PlanShader*>(m_device->GetShader(0));
        ASSERT_NE(m_plan, nullptr);
    }
    // Undoes SetUp backwards. Queued items go first, while shaders and device still exist; the
    // context is deactivated before it is destroyed, and destroyed before the target it points to.
    // The base class comes last because it owns what the rest relies on.
    void TearDown() override
    {
        for (Shader* s : m_device->shaders)
            if (s)
                s->Flush();
        RenderContext::Activate(nullptr);
        m_view.reset();
        m_target.Release();
        ProgramFolderFixture::TearDown();
    }
    // A plan context of the given kind looking straight down from the eye.
    void Look(const Vec3& eye, int viewKind)
    {
        // Assigning m_view below destroys the previous context, so that one must no longer be the
        // active one.
        RenderContext::Activate(nullptr);
        Mat4 projection;
        // With a 90 degree angle, half the view's width equals the eye's height, which is what the
        // pixel sums in the tests rest on. The planes at 1 and 2000 limit the heights from which
        // the ground is still seen.
        Mat4PerspectiveFov(projection, kPi / 2, 1, 1, 2000);
        m_camera.SetView(eye, 0, kPi / 2);
        m_view = std::make_unique<RenderContext>(viewKind, 1u, &m_target, nullptr, m_camera, projection, kPi / 2, 1,
                                                 2000, 0, nullptr, true);
        RenderContext::Activate(m_view.get());
    }
    // A square on the ground, side 2 r around the origin.
    std::unique_ptr<PlanShapeRenderGeom> Square(float r)
    {
        const PlanVertex v[4] = {{-r, 0, -r, 0, 0}, {r, 0, -r, 1, 0}, {r, 0, r, 1, 1}, {-r, 0, r, 0, 1}};
        // Two triangles sharing the diagonal from corner 0 to corner 2.
        const uint32_t index[6] = {0, 1, 2, 0, 2, 3};
        return std::make_unique<PlanShapeRenderGeom>(v, 4, index, 6);
    }
    // Fills both colour targets, since some tests read the 8-bit picture and others the half-float
    // light. Depth goes back to the far value 1, so nothing drawn earlier can hide what follows.
    void Clear(float grey)
    {
        const float c[4] = {grey, grey, grey, 1};
        m_context->ClearRenderTarget(m_target.colour.target, c);
        m_context->ClearRenderTarget(m_target.hdr.target, c);
        m_context->ClearDepthStencil(m_target.depthStencil, true, true, 1.0f, 0);
    }
    // Reads the picture back on each call and picks one pixel, row by row: (32, 32) is element 32
    // * 64 + 32 = 2080. Red comes first in the result.
    std::array<uint8_t, 4> ColourAt(int x, int y)
    {
        return Read<std::array<uint8_t, 4>>(m_target.colour.texture)[size_t(y) * kPrimitiveSize + size_t(x)];
    }
    // Same lookup in the half-float target, one channel at a time, for overlays that draw there
    // instead of into the 8-bit picture.
    float LightAt(int x, int y, int channel)
    {
        return HalfToFloat(Read<Half4>(m_target.hdr.texture)[size_t(y) * kPrimitiveSize + size_t(x)].c[channel]);
    }
    // Gives null both for an empty slot and for a shader of another type, so one null check covers
    // either mistake.
    template <class T> T* Slot(int slot) { return dynamic_cast<T*>(m_device->GetShader(slot)); }

    RenderTarget m_target;
    Camera m_camera;
    // Owned here, while RenderContext::Activate is given only the raw pointer; hence the
    // deactivation before each replacement or reset.
    std::unique_ptr<RenderContext> m_view;
    PlanShader* m_plan = nullptr;
};

TEST_F(PlanPrimitivesTest, ShapesAreBlendedWithTheirDepthChoiceKeyAndLinearColour)
{
    auto* shapes = Slot<PlanShapeShader>(PlanShapeShader::kSlot);
    ASSERT_NE(shapes, nullptr);
    const auto square = Square(100);
    // Packed colours hold alpha in the top byte, then blue, green and red. Here alpha is 0x80,
    // blue 0xFF, green 0x80 and red 0.
    PlanShapeItem* item = shapes->AddShape(*square, nullptr, 0x80FF8000u, kIdentityMatrix, 42.0f, 2);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->blendChoice, 1);
    EXPECT_EQ(item->depthStencilChoice, 2);
    EXPECT_EQ(item->sortKey, 42.0f);
    // Child indices count from slot 82, so slot 92 would give 10 and slot 97 would give 15.
    EXPECT_EQ(item->childIndex, PlanShapeShader::kSlot - 82);
    // Colour channels are raised to the power 2.2 while alpha stays linear: green 128 / 255 =
    // 0.502 becomes about 0.22, but the alpha from the same byte value stays 0.502.
    EXPECT_NEAR(item->parms.colour[1], std::pow(128.0f / 255.0f, 2.2f), 1e-5f);
    EXPECT_FLOAT_EQ(item->parms.colour[3], 128.0f / 255.0f);
    EXPECT_EQ(item->parms.dim[0], 0.0f);
    // Drawn while the scene greys what is not on the current layer.
    ++m_device->dimmedDrawing;
    // The dimming state is taken when the item is queued, not when it is drawn, so the counter can
    // go back down straight after this call.
    PlanShapeItem* dimmed = shapes->AddShape(*square, nullptr, 0x80FF8000u, kIdentityMatrix, 42.0f, 2);
    --m_device->dimmedDrawing;
    EXPECT_FLOAT_EQ(dimmed->parms.dim[0], 16.0f / 255.0f);
    // Both calls had the same arguments, so the comparison has to take the dim value into account
    // to tell the two apart.
    EXPECT_FALSE(dimmed->parms.SameAs(item->parms));
    EXPECT_EQ(m_plan->lists[2].Count(), 2);
}

TEST_F(PlanPrimitivesTest, AFillAndAGradientDrawOverThePlan)
{
    auto* shapes = Slot<PlanShapeShader>(PlanShapeShader::kSlot);
    auto* gradients = Slot<PlanGradientShader>(PlanGradientShader::kSlot);
    ASSERT_NE(shapes, nullptr);
    ASSERT_NE(gradients, nullptr);
    Clear(0);
    // From height 1000, 200 units are 6.4 pixels, so both squares cover the middle of the picture
    // and leave the corner pixel (1, 1) black.
    const auto left = Square(200), right = Square(200);
    shapes->AddShape(*left, nullptr, 0xFF0000FFu, kIdentityMatrix, 5.0f, 0);
    // The gradient's vectors land as given and take a plan position to the picture.
    const float u[4] = {0.001f, 0, 0, 0.5f}, v[4] = {0, 0, 0.001f, 0.5f};
    // u is 0.001 x + 0.5, so the square's edges at x = -200 and x = 200 get 0.3 and 0.7; v does
    // the same along z.
    PlanGradientItem* gradient = gradients->AddGradient(*right, nullptr, 0xFF00FF00u, u, v, 4.0f, 0);
    EXPECT_EQ(gradient->parms.column0[3], 0.5f);
    EXPECT_EQ(gradient->parms.column1[2], 0.001f);
    EXPECT_EQ(gradient->childIndex, PlanGradientShader::kSlot - 82);
    // The items were queued through two child shaders but are drawn by their common parent, which
    // is what lets one sort order run across both kinds.
    m_plan->Draw();
    // Key 4 is drawn after key 5: the gradient lies on top, opaque green.
    const auto centre = ColourAt(kPrimitiveSize / 2, kPrimitiveSize / 2);
    EXPECT_LT(centre[0], 10);
    EXPECT_GT(centre[1], 240);
    EXPECT_EQ(ColourAt(1, 1)[1], 0);
}

TEST_F(PlanPrimitivesTest, AWideLineDrawsItsRibbon)
{
    auto* lines = Slot<PlanWideLineShader>(PlanWideLineShader::kSlot);
    ASSERT_NE(lines, nullptr);
    Clear(0);
    // Strip order, two vertices across the line at each end, without indices. The 40 unit width is
    // 1.28 pixels, reaching 0.64 to either side of the picture's middle. The nearest pixel centres
    // are 0.5 away, so a ribbon under 1 pixel (31.25 units) would miss them. Its ends lie 16
    // pixels from the middle.
    const PlanVertex ribbon[4] = {{-500, 0, -20, 0, 0}, {-500, 0, 20, 1, 0}, {500, 0, -20, 0, 1}, {500, 0, 20, 1, 1}};
    const WideLineRenderGeom geometry(ribbon, 4);
    lines->AddLine(geometry, nullptr, 0xFFFFFFFFu, kIdentityMatrix, 3.0f, 0);
    m_plan->Draw();
    EXPECT_GT(ColourAt(kPrimitiveSize / 2, kPrimitiveSize / 2)[0], 240);
    EXPECT_EQ(ColourAt(kPrimitiveSize / 2, 2)[0], 0);
}

TEST_F(PlanPrimitivesTest, GridConstantsFollowTheDesignSettings)
{
    SettingsValues settings;
    settings.GridSize = 24;
    settings.GridMajorLines = 5;
    settings.GridMajorColor = 0xFF0000FFu;
    GridParms parms;
    // Major lines are 24 * 5 = 120 apart. The spacing sits in the fourth component and its inverse
    // in the first; the extent is passed through unchanged.
    ASSERT_TRUE(parms.Build(settings, 1200, 600, true));
    EXPECT_FLOAT_EQ(parms.major[3], 120);
    EXPECT_FLOAT_EQ(parms.major[0], 1.0f / 120);
    EXPECT_FLOAT_EQ(parms.major[1], 3600);
    EXPECT_FLOAT_EQ(parms.major[2], 1.0f / 7200);
    EXPECT_FLOAT_EQ(parms.minor[3], 24);
    // Red is the lowest byte of the packed setting, so 0xFF0000FF gives 1 in the first channel.
    EXPECT_FLOAT_EQ(parms.majorColour[0], 1);
    EXPECT_FLOAT_EQ(parms.extent[0], 1200);
    EXPECT_FLOAT_EQ(parms.extent[1], 600);
    // Fewer than two lines to a major one: every line is major.
    settings.GridMajorLines = 1;
    ASSERT_TRUE(parms.Build(settings, 1200, 600, false));
    EXPECT_FLOAT_EQ(parms.major[3], 24);
    EXPECT_FLOAT_EQ(parms.transform[0], 1);
    // A spacing that is not a positive number draws no grid.
    for (float bad : {0.0f, -24.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // Each value needs a different check: NaN fails every ordered comparison, so a test for
        // "zero or less" lets it through, and infinity is positive but not finite.
        settings.GridSize = bad;
        EXPECT_FALSE(parms.Build(settings, 1200, 600, true)) << bad;
    }
}

TEST_F(PlanPrimitivesTest, ThePlanGridLiesInTheBackgroundAndDrawsItsLines)
{
    // No call below takes this object as an argument; the grid picks up the current settings by
    // itself, so the object has to stay alive while the grid is queued and drawn.
    Settings settings;
    settings.GridSize = 24;
    settings.GridMajorLines = 5;
    settings.GridColor = 0xFFFFFFFFu;
    settings.GridMajorColor = 0xFFFFFFFFu;
    Look({600, 100, 600}, 0);
    auto* grid = Slot<PlanGridShader>(PlanGridShader::kSlot);
    ASSERT_NE(grid, nullptr);
    // The design asks for it through its grid record.
    GetSceneRenderer().viewKind = 0;
    GetSceneRenderer().Draw(SceneRenderer::Call::Grid);
    // The whole grid is a single item, not one per line.
    ASSERT_EQ(m_plan->lists[0].Count(), 1);
    const ShaderItem* item = m_plan->lists[0].head;
    EXPECT_EQ(item->depthStencilChoice, 0);
    EXPECT_EQ(item->blendChoice, 1);
    EXPECT_EQ(item->childIndex, 0);
    Clear(0);
    m_plan->Draw();
    int lit = 0, dark = 0;
    for (int y = 0; y < kPrimitiveSize; ++y)
        for (int x = 0; x < kPrimitiveSize; ++x)
            (ColourAt(x, y)[0] > 128 ? lit : dark) += 1;
    // Lines every 8 pixels or so: some pixels lit, most not.
    EXPECT_GT(lit, kPrimitiveSize * 4);
    EXPECT_GT(dark, lit);
}

// Zoomed in, a pixel on a major line lies as near a minor line as a major one (every major line
// is a minor line too): it must still take the major colour, all along the line, whatever the
// rounding of the two spacings' coordinates at that point.
TEST_F(PlanPrimitivesTest, AMajorGridLineKeepsItsColourAllAlongWhenZoomedIn)
{
    Settings settings;
    settings.GridSize = 12;
    settings.GridMajorLines = 5;
    settings.GridColor = 0xFFFF0000u;      // blue
    settings.GridMajorColor = 0xFF0000FFu; // red
    struct Case
    {
        float height; // eye height over the ground: half the view's width in inches
        float lineX;  // the major line looked along, x = a multiple of 60
    };
    // The heights run from a pixel of 3.125 units down to one of 0.094. Even in the widest view
    // the 12 unit minor lines are 3.84 pixels apart, so looking one pixel to each side of the
    // major line never reaches the next line.
    const Case cases[] = {{100, 600}, {40, 600}, {20, 1260}, {12, 1740}, {6, 2400}, {3, 600}};
    for (const Case& c : cases) {
        // The line through the middle of a pixel column, the eye beside it.
        const float pixel = 2 * c.height / kPrimitiveSize;
        // The eye stands 7.5 pixels to the side, so the line falls at 24.5 or 39.5, the middle of
        // a pixel, and small rounding errors cannot move it into the neighbouring one. The uneven
        // offset along z keeps the crossing lines away from the picture's middle.
        Look({c.lineX + pixel * 0.5f + 7 * pixel, c.height, c.lineX + 0.37f * c.height}, 0);
        Vec2 top, bottom;
        // Two points of the same major line are projected to learn where it runs in the picture
        // and in which direction, instead of assuming how the camera turns the ground's axes.
        ProjectPoint({c.lineX, 0, c.lineX - c.height / 2}, top, m_view->Viewport, m_view->ViewProjection);
        ProjectPoint({c.lineX, 0, c.lineX + c.height / 2}, bottom, m_view->Viewport, m_view->ViewProjection);
        Clear(0);
        Slot<PlanGridShader>(PlanGridShader::kSlot)->AddGrid();
        m_plan->Draw();
        const bool vertical = std::fabs(top.x - bottom.x) < 1;
        ASSERT_TRUE(vertical || std::fabs(top.y - bottom.y) < 1) << c.height;
        const int line = int(std::floor(vertical ? top.x : top.y));
        // The search below reads one pixel on each side of the line, so the line may not lie on
        // the picture's edge.
        ASSERT_GE(line, 1);
        ASSERT_LT(line, kPrimitiveSize - 1);
        int minorColoured = 0, drawn = 0;
        for (int k = 0; k < kPrimitiveSize; ++k) {
            // The brighter of the line's pixel and its neighbours across it.
            std::array<uint8_t, 4> best{};
            for (int d = -1; d <= 1; ++d) {
                const auto p = vertical ? ColourAt(line + d, k) : ColourAt(k, line + d);
                // Major lines are red and minor ones blue, so the larger of these two channels
                // tells how strongly a pixel is lit by either.
                if (std::max(p[0], p[2]) > std::max(best[0], best[2]))
                    best = p;
            }
            if (std::max(best[0], best[2]) > 60)
                ++drawn;
            // Equality counts as wrong too: a pixel where nothing was drawn has 0 in both channels
            // and so fails this check as well as the one above.
            if (best[2] >= best[0])
                ++minorColoured;
        }
        EXPECT_EQ(drawn, kPrimitiveSize) << "eye height " << c.height;
        EXPECT_EQ(minorColoured, 0) << "eye height " << c.height;
    }
}

TEST_F(PlanPrimitivesTest, ABadGridSpacingDrawsNothing)
{
    Settings settings;
    settings.GridSize = 0;
    Look({600, 100, 600}, 0);
    Slot<PlanGridShader>(PlanGridShader::kSlot)->AddGrid();
    Clear(0);
    m_plan->Draw();
    // Every third pixel each way gives 22 * 22 = 484 samples, which saves readbacks. The assertion
    // ends the test at the first lit one.
    for (int y = 0; y < kPrimitiveSize; y += 3)
        for (int x = 0; x < kPrimitiveSize; x += 3)
            ASSERT_EQ(ColourAt(x, y)[0], 0);
}

TEST_F(PlanPrimitivesTest, PlanSpritesDrawTheirQuadTinted)
{
    auto* sprites = Slot<PlanSpriteUIShader>(PlanSpriteUIShader::kSlot);
    ASSERT_NE(sprites, nullptr);
    Clear(0);
    // The item must be complete before QueueItem: Renew sets its states and sort key, then the
    // constants are filled in.
    auto* item = static_cast<PlanSpriteUIItem*>(sprites->TakeItem());
    item->Renew(0, 1, PlanShader::kTopKey);
    Mat4 half = kIdentityMatrix;
    Mat4Scale(half, 0.5f, 0.5f, 1);
    // The constants take the matrix transposed. A pure scale is diagonal, so its values stay the
    // same here, but a matrix with a translation would change.
    Mat4Transpose(half);
    // The first 16 floats hold the matrix and the next four, from index 16, the tint.
    std::copy(half.m, half.m + 16, item->constants);
    const float red[4] = {1, 0, 0, 1};
    std::copy(red, red + 4, item->constants + 16);
    sprites->QueueItem(item);
    ASSERT_EQ(m_plan->lists[4].Count(), 1);
    m_plan->Draw();
    EXPECT_GT(ColourAt(kPrimitiveSize / 2, kPrimitiveSize / 2)[0], 240);
    EXPECT_EQ(ColourAt(4, 4)[0], 0);
}

TEST_F(PlanPrimitivesTest, ScreenBandsDrawInTheirColourOverThePicture)
{
    auto* bands = Slot<SelLineShader>(SelLineShader::kSlot);
    ASSERT_NE(bands, nullptr);
    ASSERT_NE(m_device->vertexPool, nullptr);
    Clear(0);
    // Each vertex is x and y in target pixels followed by picture coordinates. The band spans the
    // full width between rows 28 and 36, so row 32 is inside and row 4 is not.
    const float band[4][4] = {{0, 28, 0, 0}, {0, 36, 1, 0}, {64, 28, 0, 1}, {64, 36, 1, 1}};
    BufferRef slice = m_device->vertexPool->Append(band, sizeof band);
    bands->AddLine(slice.buffer, slice.offset, 4, nullptr, 0xFF00FF00u);
    // Append gave this test a reference of its own to the buffer. It is given back once the line
    // is queued, so the later Draw must not depend on it.
    gpu::SafeRelease(slice.buffer);
    bands->Draw();
    // The band lands in the half-float target, hence light values here instead of bytes.
    EXPECT_GT(LightAt(kPrimitiveSize / 2, 32, 1), 0.9f);
    EXPECT_LT(LightAt(kPrimitiveSize / 2, 32, 0), 0.01f);
    EXPECT_LT(LightAt(kPrimitiveSize / 2, 4, 1), 0.01f);
}

TEST_F(PlanPrimitivesTest, LineStripsTakeLinearColourAndGreyWhenDimmed)
{
    auto* strips = Slot<LineStripShader>(kLineStripShaderSlot);
    ASSERT_NE(strips, nullptr);
    const Vec3 points[2] = {{0, 0, 0}, {10, 0, 0}};
    GetSceneRenderer().DrawLineStrip(kLineStripShaderSlot, points, 2, 0x40FF8000u);
    ASSERT_EQ(strips->queued.Count(), 1);
    const auto* item = static_cast<const LineStripItem*>(strips->queued.head);
    // Same conversion as for plan fills: green 128 becomes about 0.22, blue stays 1, and alpha
    // 0x40 is kept linear at 64 / 255.
    EXPECT_NEAR(item->colour[1], std::pow(128.0f / 255.0f, 2.2f), 1e-5f);
    EXPECT_FLOAT_EQ(item->colour[2], 1.0f);
    EXPECT_FLOAT_EQ(item->colour[3], 64.0f / 255.0f);
    ++m_device->dimmedDrawing;
    GetSceneRenderer().DrawLineStrip(kLineStripShaderSlot, points, 2, 0x40FF8000u);
    --m_device->dimmedDrawing;
    // New items are appended, so the dimmed strip is at the tail and the first one is still at the
    // head.
    const auto* grey = static_cast<const LineStripItem*>(strips->queued.tail);
    // Dimming replaces all three channels with the same grey, 127 / 255 before conversion or about
    // 0.216 after it, and leaves alpha alone.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(grey->colour[k], std::pow(127.0f / 255.0f, 2.2f), 1e-5f);
    EXPECT_FLOAT_EQ(grey->colour[3], 64.0f / 255.0f);
    // The scene renderer is reached through a global function and outlives this test, so its
    // records are emptied here instead of being left to the next test.
    GetSceneRenderer().records.clear();
}

TEST_F(PlanPrimitivesTest, QueuedKindsReachTheirShaders)
{
    // The queue is static and may still hold items from elsewhere. It is emptied first so that the
    // count of four at the end is exact, and again afterwards.
    DrawQueue::Clear();
    auto* polygons = Slot<PolyUIShader>(64);
    auto* sprites = Slot<SpriteUIShader>(68);
    auto* bands = Slot<SelLineShader>(SelLineShader::kSlot);
    ASSERT_TRUE(polygons && sprites && bands);
    DrawQueue::Item fill;
    fill.kind = DrawQueue::Kind::Triangles;
    fill.points = {{0, 0, 0}, {10, 0, 0}, {0, 0, 10}};
    DrawQueue::Add(fill);
    EXPECT_EQ(polygons->queued.Count(), 1);

    DrawQueue::Item box;
    box.kind = DrawQueue::Kind::ScreenSprite;
    box.points = {{10, 10, 0}, {20, 20, 0}};
    box.mode = 1;
    // For a screen sprite this field ends up as the sort key, whereas the wide line further down
    // takes its key from value.
    box.size = -10000000.0f;
    DrawQueue::Add(box);
    ASSERT_EQ(sprites->queued.Count(), 1);
    EXPECT_EQ(sprites->queued.head->sortKey, -10000000.0f);

    DrawQueue::Item band;
    band.kind = DrawQueue::Kind::ScreenBand;
    band.points = {{0, 0, 0}, {0, 4, 0}, {30, 0, 0}, {30, 4, 0}};
    // Two numbers per point in the order of the points: u goes across the band from 0 to 1, v
    // along it from 0 to its length of 30.
    band.uv = {0, 0, 1, 0, 0, 30, 1, 30};
    DrawQueue::Add(band);
    EXPECT_EQ(bands->queued.Count(), 1);

    DrawQueue::Item ribbon;
    ribbon.kind = DrawQueue::Kind::WideLine;
    ribbon.points = {{0, 0, -2}, {0, 0, 2}, {50, 0, -2}, {50, 0, 2}};
    ribbon.uv = {0, 0, 1, 0, 0, 1, 1, 1};
    ribbon.value = 7.0f;
    DrawQueue::Add(ribbon);
    // The wide line goes into one of the plan's lists, unlike the three items before it, which
    // wait in their own shader's queue.
    ASSERT_EQ(m_plan->lists[2].Count(), 1);
    EXPECT_EQ(m_plan->lists[2].head->childIndex, PlanWideLineShader::kSlot - 82);
    EXPECT_EQ(m_plan->lists[2].head->sortKey, 7.0f);
    // Every item is still there to read back.
    EXPECT_EQ(DrawQueue::Items().size(), 4u);
    DrawQueue::Clear();
}

TEST_F(PlanPrimitivesTest, ThePerspectiveGridFollowsShowGridWalkthroughAndPrintGrid)
{
    Settings settings;
    auto* grid = Slot<GridShader>(GridShader::kSlot);
    ASSERT_NE(grid, nullptr);
    Look({0, 100, 0}, 2);
    // The settings change after construction and between the checks, so IsInPass has to read them
    // afresh on each call.
    settings.ShowGrid = true;
    EXPECT_TRUE(grid->IsInPass());
    settings.ShowGrid = false;
    EXPECT_FALSE(grid->IsInPass());
    settings.ShowGrid = true;
    // ShowGrid was just switched on again, so the mode alone must keep the grid out.
    m_view->lighting.mode = 1; // walkthrough
    EXPECT_FALSE(grid->IsInPass());
    // A quality render with "PrintGrid" on: only the purpose decides.
    m_device->offlineRender = true;
    settings.PrintGrid = true;
    // The mode is still 1, which kept the grid out a moment ago; in an offline render it no longer
    // matters.
    EXPECT_TRUE(grid->IsInPass());
    settings.PrintGrid = false;
    // ShowGrid is still on here, so it has no say in an offline render either.
    EXPECT_FALSE(grid->IsInPass());
    m_device->offlineRender = false;
    // Back on screen with ShowGrid on: mode 4 leaves the grid out just as mode 1 does.
    m_view->lighting.mode = 4;
    EXPECT_FALSE(grid->IsInPass());
}
} // namespace

namespace {
// Returns the first shape fill met when going through the lists in order, or null if there is
// none. Callers flush the plan and queue at most one fill beforehand, so it is the one they mean.
// The child index identifies the type, which makes the static cast valid.
const PlanShapeItem* LastShape(const PlanShader& plan)
{
    for (int list = 0; list < PlanShader::kListCount; ++list)
        for (const ShaderItem* it = plan.lists[list].head; it; it = it->next)
            if (it->childIndex == PlanShapeShader::kSlot - 82)
                return static_cast<const PlanShapeItem*>(it);
    return nullptr;
}

TEST_F(PlanPrimitivesTest, CustomPlanLooksSetKeyPassAndAlpha)
{
    const auto square = Square(100);
    const Box3 bounds = {-100, 0, -100, 100, 0, 100};
    ViewMaterial material;
    // Without a custom look the transparency is ignored and alpha is the given opacity. With one,
    // alpha is 1 - transparency / 100, and a see-through look moves from pass 2 to pass 1 and
    // keeps its own key 7. Values past 100 count as invisible.
    struct Case
    {
        bool custom;
        float transparency, opacity;
        int pass;
        float key;      // expected; 0: none queued
        int queuedPass; // expected
        float alpha;
    } cases[] = {
        {false, 50, 1.0f, 2, PlanShader::kBackgroundKey, 2, 1.0f}, // the 3D look: the background
        {false, 50, 0.5f, 1, 7.0f, 1, 0.5f},
        {true, 0, 1.0f, 2, PlanShader::kUnderlayKey, 2, 1.0f},    // fully opaque plan look
        {true, 50, 1.0f, 2, 7.0f, 1, 0.5f},                       // half: blended, own key
        {true, 100, 1.0f, 2, 0.0f, 0, 0.0f},                      // invisible: nothing
        {true, 150, 1.0f, 2, 0.0f, 0, 0.0f},
    };
    for (const Case& c : cases) {
        // Without this, the fill of the previous round would be found in the rounds that must
        // queue nothing.
        m_plan->Flush();
        material.CustomView = c.custom;
        material.PlanTransp = c.transparency;
        QueueViewMaterialShapeDraw(square.get(), material, bounds, 7.0f, c.pass, c.opacity);
        const PlanShapeItem* item = LastShape(*m_plan);
        if (c.key == 0.0f) {
            EXPECT_EQ(item, nullptr) << c.transparency;
            continue;
        }
        ASSERT_NE(item, nullptr) << c.transparency;
        EXPECT_EQ(item->sortKey, c.key) << c.transparency;
        EXPECT_EQ(item->depthStencilChoice, c.queuedPass) << c.transparency;
        // The tolerance is below one 8-bit step (1 / 255 = 0.0039) but lets a half rounded to 127
        // / 255 or 128 / 255 pass.
        EXPECT_NEAR(item->parms.colour[3], c.alpha, 0.003f) << c.transparency;
    }
    // No shape: nothing.
    m_plan->Flush();
    QueueViewMaterialShapeDraw(nullptr, material, bounds, 7.0f, 2, 1.0f);
    EXPECT_EQ(LastShape(*m_plan), nullptr);
}

// A gradient plan look maps the object's box onto the picture's unit square, turned by the
// plan material's angle, and queues with white at the look's alpha.
TEST_F(PlanPrimitivesTest, GradientPlanLooksMapTheirBoxOntoThePicture)
{
    const auto square = Square(100);
    const Box3 bounds = {-100, 0, -100, 100, 0, 100};
    // The material is given only a pointer to this picture. Being declared before the material,
    // the picture is destroyed after it.
    Texture picture(L"gradient", 0);
    picture.kind = 1;
    ViewMaterial material;
    material.CustomView = true;
    material.planMaterial.SetTexture(&picture);
    // Runs through all lists without stopping, so it gives the last gradient found, or null.
    const auto lastGradient = [this]() -> const PlanGradientItem* {
        const PlanGradientItem* found = nullptr;
        for (int list = 0; list < PlanShader::kListCount; ++list)
            for (const ShaderItem* it = m_plan->lists[list].head; it; it = it->next)
                if (it->childIndex == PlanGradientShader::kSlot - 82)
                    found = static_cast<const PlanGradientItem*>(it);
        return found;
    };
    // Applies one mapping row to a ground point; the y term is left out because the shape lies at
    // y = 0. For this box a row of 0.005 x + 0.5 would take -100 to 0 and 100 to 1.
    const auto at = [](const float row[4], float x, float z) { return row[0] * x + row[2] * z + row[3]; };
    struct Case
    {
        float transparency, angle;
        float key;
        int queuedPass;
        float alpha;
        bool alongX; // u grows with x (else with z)
    } cases[] = {
        {0, 0, PlanShader::kUnderlayKey, 2, 1.0f, true},
        {50, 0, 7.0f, 1, 0.5f, true},
        {0, 90, PlanShader::kUnderlayKey, 2, 1.0f, false},
    };
    for (const Case& c : cases) {
        // The sum gives 0, 50 and 90 for the three cases, enough to tell them apart in a failure
        // message.
        SCOPED_TRACE(c.angle + c.transparency);
        m_plan->Flush();
        material.PlanTransp = c.transparency;
        material.planMaterial.angle = c.angle;
        QueueViewMaterialShapeDraw(square.get(), material, bounds, 7.0f, 2, 1.0f);
        // A look with this picture must go to the gradient shader instead of the plain fill, not
        // to both.
        EXPECT_EQ(LastShape(*m_plan), nullptr);
        const PlanGradientItem* item = lastGradient();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->sortKey, c.key);
        EXPECT_EQ(item->depthStencilChoice, c.queuedPass);
        EXPECT_NEAR(item->parms.colour[3], c.alpha, 0.003f);
        const float* u = item->parms.column0;
        const float* v = item->parms.column1;
        // Every corner of the box lands on a corner of the unit square, one of each.
        std::set<std::pair<long, long>> corners;
        // Rounding to thousandths allows an exact comparison. As a set drops duplicates, two
        // corners landing on the same spot would leave fewer than four entries and fail.
        for (float x : {-100.0f, 100.0f})
            for (float z : {-100.0f, 100.0f})
                corners.insert({std::lround(at(u, x, z) * 1000), std::lround(at(v, x, z) * 1000)});
        EXPECT_EQ(corners, (std::set<std::pair<long, long>>{{0, 0}, {0, 1000}, {1000, 0}, {1000, 1000}}));
        const float uAlongX = at(u, 100, 0) - at(u, -100, 0);
        // At 90 degrees u runs along z and does not change with x. The absolute value accepts
        // either direction, since only the axis matters here.
        EXPECT_NEAR(std::fabs(uAlongX), c.alongX ? 1.0f : 0.0f, 1e-4f);
    }
}

TEST_F(PlanPrimitivesTest, APlanMaterialWithoutPictureDrawsWhite)
{
    const auto square = Square(300);
    ViewMaterial material;
    material.CustomView = true;
    material.planMaterial.SetTexture(nullptr);
    Clear(0);
    QueueViewMaterialShapeDraw(square.get(), material, Box3{-300, 0, -300, 300, 0, 300}, 7.0f, 2, 1.0f);
    m_plan->Draw();
    EXPECT_GT(ColourAt(kPrimitiveSize / 2, kPrimitiveSize / 2)[0], 240);
}

TEST_F(PlanPrimitivesTest, MirrorsFadeWithTheDistanceFromTheEye)
{
    std::vector<std::unique_ptr<MirrorSurface>> mirrors;
    mirrors.push_back(std::make_unique<MirrorSurface>());
    mirrors[0]->normal = {0, 1, 0};
    // A box of no size at the origin makes the distance to the eye exactly the height set below.
    const Box3 point = {0, 0, 0, 0, 0, 0};
    struct Case
    {
        int mode;
        // In mode 0 a mirror is half faded at 240 and left out at 288; in modes 2 and 3 it is
        // still full at 240, half faded at 840 and left out at 960.
        float distance, fade; // -1: not set
    } cases[] = {{0, 100, 1.0f}, {0, 240, 0.5f}, {0, 288, -1}, {0, 400, -1},
                 {2, 240, 1.0f}, {3, 840, 0.5f}, {2, 960, -1}};
    for (const Case& c : cases) {
        m_view->eye = {0, c.distance, 0};
        m_view->lighting.mode = c.mode;
        // A mirror that is too far away is left untouched, so the marker has to be set again each
        // round or the previous fade would remain.
        mirrors[0]->fade = -1;
        QueueMirrorMasks(mirrors, {0, 0, 0}, point);
        EXPECT_NEAR(mirrors[0]->fade, c.fade, 1e-5f) << c.mode << " " << c.distance;
    }
    m_view->lighting.mode = 0;
}
} // namespace

namespace {
TEST_F(PlanPrimitivesTest, MeshesDrawInThePlanInTheirMaterialColour)
{
    const float red[4] = {0.9f, 0.1f, 0.1f, 1};
    const ModelMeshPtr cube = MakeCubeMesh(red);
    Mat4 world = kIdentityMatrix;
    Mat4Scale(world, 200, 200, 200);
    // The callback queues the cube when Render asks for the items, so this test goes through a
    // whole frame, including the fill with the black background, and needs no Clear.
    FunctionItems items(Box3{-200, -200, -200, 200, 200, 200},
                        [&] { cube->Draw(nullptr, nullptr, nullptr, world, kAutoSortKey); });
    m_device->Render(&items, 0xFF000000u, nullptr);
    const auto centre = ColourAt(kPrimitiveSize / 2, kPrimitiveSize / 2);
    // The limits are loose because shading changes the exact values; only a clearly red result is
    // asked for.
    EXPECT_GT(centre[0], 150);
    EXPECT_LT(centre[1], 100);
    // Outside the cube the background stays.
    EXPECT_LT(ColourAt(1, 1)[0], 20);
}
} // namespace

namespace {
// sRGB 8-bit value and linear light, both ways, as the colour target stores and blends them.
float ToLinear(int value)
{
    // The sRGB curve is a straight line near black and a power above it: 127 becomes 0.498 and
    // then about 0.212 in linear light.
    const float c = value / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
int ToSrgb(float linear)
{
    // The inverse curve, with its switch at the matching linear value. Clamping before the
    // rounding keeps the result within 0 to 255.
    const float c = linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1 / 2.4f) - 0.055f;
    return int(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

// A custom plan look at a transparency between 0.001 and 99 % is drawn by the alpha mesh
// shader (slot 97) with blending; its item must be queued by that shader, not by the opaque
// mesh shader (slot 92) that a fill of an opaque look goes to.
TEST_F(PlanPrimitivesTest, SeeThroughPlanLooksAreQueuedAndBlendedByTheAlphaSlot)
{
    const float grey[4] = {0.3f, 0.3f, 0.3f, 1};
    // The cube's top face alone: one layer at each pixel seen from above.
    std::vector<MeshVertex> corners;
    std::vector<uint32_t> indices;
    CubeFaces(corners, indices);
    // Each face has four corners and six indices, so the third face is corners 8 to 11 and indices
    // 12 to 17. Subtracting 8 makes the indices start at 0 in the shortened array. With a second
    // layer, a 50 % look would cover 75 % and spoil the blend check below.
    const std::vector<MeshVertex> top(corners.begin() + 8, corners.begin() + 12);
    std::vector<uint32_t> topIndices;
    for (size_t k = 12; k < 18; ++k)
        topIndices.push_back(indices[k] - 8);
    Material look;
    look.SetColor(grey[0], grey[1], grey[2], grey[3]);
    look.Cull = 0;
    const ModelMeshPtr cube{CreateModelMesh(look, topIndices, top, false), &DeleteModelMesh};
    Mat4 world = kIdentityMatrix;
    Mat4Scale(world, 200, 200, 200);
    const Box3 bounds{-200, -200, -200, 200, 200, 200};
    ViewMaterial material;
    material.CustomView = true;
    material.planMaterial.SetTexture(nullptr);
    struct Case
    {
        float transparency;
        int slot; // expected; -1: nothing queued
        int depthStencil, blend;
    } cases[] = {{0, 92, 2, 0}, {50, 97, 1, 1}, {99.5f, 97, 1, 1}, {100, -1, 0, 0}};
    for (const Case& c : cases) {
        material.PlanTransp = c.transparency;
        m_plan->Flush();
        ContextMeshDrawPass pass;
        // With a pass set, the call below only queues, so the lists can be examined. The pass is
        // local to this round and must be unset before it goes out of scope.
        SetCurrentMeshDrawPass(&pass);
        QueueViewMaterialDraw(nullptr, cube.get(), material, bounds, 7.0f, nullptr, &world);
        SetCurrentMeshDrawPass(nullptr);
        const MeshItem* queued = nullptr;
        int count = 0;
        for (ShaderItemList& list : m_plan->lists)
            for (ShaderItem* it = list.head; it; it = it->next, ++count)
                queued = dynamic_cast<const MeshItem*>(it);
        if (c.slot < 0) {
            EXPECT_EQ(count, 0) << c.transparency;
            continue;
        }
        ASSERT_EQ(count, 1) << c.transparency;
        ASSERT_NE(queued, nullptr) << c.transparency;
        EXPECT_EQ(queued->shaderSlot, c.slot) << c.transparency;
        EXPECT_EQ(queued->shader, m_device->GetShader(c.slot)) << c.transparency;
        EXPECT_EQ(queued->childIndex, c.slot - 82) << c.transparency;
        EXPECT_EQ(queued->depthStencilChoice, c.depthStencil) << c.transparency;
        EXPECT_EQ(queued->blendChoice, c.blend) << c.transparency;
        // An opaque look goes under the rest of the plan with the underlay key, while a blended
        // one keeps its own key so that it is sorted among the other items.
        EXPECT_EQ(queued->sortKey, c.slot == 92 ? PlanShader::kUnderlayKey : 7.0f) << c.transparency;
    }
    m_plan->Flush();

    // Drawn: the white look at 50 % over black gives half the opaque look's light, mixed in
    // linear light as the sRGB target blends (the gamma-space mix would be 127, opaque 253).
    auto centre = [&](float transparency) {
        material.PlanTransp = transparency;
        FunctionItems items(bounds, [&] { QueueViewMaterialDraw(nullptr, cube.get(), material, bounds, 7.0f, nullptr, &world); });
        m_device->Render(&items, 0xFF000000u, nullptr);
        return int(ColourAt(kPrimitiveSize / 2, kPrimitiveSize / 2)[0]);
    };
    const int opaque = centre(0), half = centre(50), none = centre(100);
    EXPECT_GT(opaque, 240);
    EXPECT_LT(none, 5);
    // Both ends are measured instead of assumed. With 253 and 0, half of the linear light 0.982 is
    // 0.491, which converts back to 186, so the tolerance of 6 clearly excludes a gamma-space 127.
    const int mix = ToSrgb(0.5f * ToLinear(opaque) + 0.5f * ToLinear(none));
    EXPECT_NEAR(half, mix, 6) << "opaque " << opaque;
}
} // namespace
