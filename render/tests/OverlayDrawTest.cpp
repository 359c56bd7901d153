// Screen sprites and overlay polygons: the queue's order, the stored constants, the placement of pixel rectangles and
// what the program draws into the light target.
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/Rect2.h"
#include "core/Vec2.h"
#include "core/Vec3.h"
#include "core/ViewRect.h"
#include "render/Camera.h"
#include "render/DrawSprite.h"
#include "render/RenderTarget.h"
#include "render/ScreenRectTransform.h"
#include "render/shaders/CreateAllShaders.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuResource.h"
#include "render/BufferMgr.h"
#include "platform/window/WindowHandle.h"
#include "render/RText.h"
#include "render/shaders/LineListShader.h"
#include "render/shaders/TextUIItem.h"
#include "render/shaders/TextUIShader.h"
#include "render/shaders/PolyUIItem.h"
#include "render/shaders/PolyUIShader.h"
#include "render/shaders/SpriteUIItem.h"
#include "render/shaders/SpriteUIShader.h"
#include "render/tests/HalfFloat.h"
#include "render/tests/ProgramFolderFixture.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {
// Side of the square light target in pixels. The view below spans 200 units at z = 0, so a pixel
// there covers 200 / 64 = 3.125 units.
constexpr int kSize = 64;

// Gives each test a small light target and an active perspective view onto it, so that both the
// queued items and the drawn pixels can be checked. Tests queue through the program's own
// functions, then either inspect the queue or call Draw and read pixels back.
class OverlayDrawTest : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        // The shaders have to exist before the device can be asked for one by its slot, as is done
        // at the end of SetUp.
        CreateAllShaders();
        const int32_t size[2] = {kSize, kSize};
        m_target.Create(size, nullptr, false);
        Mat4PerspectiveFov(m_projection, kPi / 2, 1, 1, 1000);
        // The eye is 100 before the origin and looks along +z. With a quarter turn of opening, the
        // plane z = 0 is seen from -100 to 100 both ways.
        m_camera.SetView({0, 0, -100}, 0, 0);
        m_view = std::make_unique<RenderContext>(2, 1u, &m_target, nullptr, m_camera, m_projection, kPi / 2, 1,
                                                 1000, 0, nullptr, true);
        // The drawing functions under test take no view as an argument; they work with the active
        // one.
        RenderContext::Activate(m_view.get());
        m_shader = dynamic_cast<SpriteUIShader*>(m_device->GetShader(68));
        ASSERT_NE(m_shader, nullptr);
    }
    void TearDown() override
    {
        // Some tests only look at the queue and leave items in it. The pointer is null if SetUp
        // stopped before finding the shader.
        if (m_shader)
            m_shader->Flush();
        // The view is deactivated before it is destroyed, and destroyed before the target it
        // refers to is released.
        RenderContext::Activate(nullptr);
        m_view.reset();
        m_target.Release();
        ProgramFolderFixture::TearDown();
    }
    // Walks the queue from head to tail, which is the order of drawing.
    std::vector<float> Keys() const
    {
        std::vector<float> keys;
        for (ShaderItem* it = m_shader->queued.head; it; it = it->next)
            keys.push_back(it->sortKey);
        return keys;
    }
    // Needs a queue that is not empty. The tail is the newest item only if its key sorts last, so
    // the tests use this with a single item queued.
    const SpriteUIItem& Last() const { return *static_cast<SpriteUIItem*>(m_shader->queued.tail); }
    void Add(float key, int blend = 1, const float* colour = nullptr)
    {
        static const float white[4] = {1, 1, 1, 1};
        SpriteUIShader::AddSprite(kIdentityMatrix, kIdentityMatrix, nullptr, colour ? colour : white, blend, key);
    }
    // The light target's red, green, blue at a pixel.
    std::vector<float> PixelAt(int x, int y)
    {
        // Copies the whole target back for each pixel asked for; pixels lie row by row from the
        // top left.
        const std::vector<Half4> out = Read<Half4>(m_target.hdr.texture);
        const Half4& p = out[size_t(y) * kSize + x];
        return {HalfToFloat(p.c[0]), HalfToFloat(p.c[1]), HalfToFloat(p.c[2])};
    }

    RenderTarget m_target;
    Camera m_camera;
    Mat4 m_projection;
    std::unique_ptr<RenderContext> m_view;
    SpriteUIShader* m_shader = nullptr;
};

TEST_F(OverlayDrawTest, QueueRunsByDescendingKeyWithTheAppendKeyLast)
{
    for (float key : {5.0f, 3.0f, 5.0f})
        Add(key);
    EXPECT_EQ(Keys(), (std::vector<float>{5, 5, 3}));
    // Equal keys keep their call order.
    const ShaderItem* firstFive = m_shader->queued.head;
    Add(9999998);
    Add(-10000000);
    Add(4);
    // 9999998 is larger than the other keys, yet stays behind 3: it is the append key and goes to
    // the end. The 4 added later must still find its place between 5 and 3 and not land behind the
    // appended item.
    EXPECT_EQ(Keys(), (std::vector<float>{5, 5, 4, 3, 9999998, -10000000}));
    EXPECT_EQ(m_shader->queued.head, firstFive);
    // After a draw the items come back from the pool, reset.
    m_shader->Flush();
    EXPECT_TRUE(m_shader->queued.Empty());
    Add(1, 2);
    EXPECT_EQ(Keys(), (std::vector<float>{1}));
    EXPECT_EQ(Last().blendChoice, 2);
    EXPECT_EQ(Last().childIndex, -1);
    // A link left over from the item's earlier use would tie the new queue to items that are no
    // longer in it.
    EXPECT_EQ(Last().next, nullptr);
}

TEST_F(OverlayDrawTest, ConstantsHoldTransposeTextureColumnsAndLinearColour)
{
    Mat4 place = kIdentityMatrix;
    Mat4Translate(place, 0.25f, -0.5f, 0);
    Mat4 uv = kIdentityMatrix;
    Mat4Scale(uv, 2, 3, 1);
    // The shift is applied after the scale and so is not scaled itself: the first row ends in 0.1,
    // not in 2 * 0.1.
    Mat4Translate(uv, 0.1f, 0.2f, 0);
    const float grey[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    SpriteUIShader::AddSprite(place, uv, nullptr, grey, 1, 0);
    const SpriteUIParms& p = Last().parms;
    // Mat4 keeps its translation in elements 12 and 13. The constants hold the transpose, which
    // moves it to 3 and 7 and leaves 0 at 12.
    EXPECT_FLOAT_EQ(p.transform[3], 0.25f);
    EXPECT_FLOAT_EQ(p.transform[7], -0.5f);
    EXPECT_FLOAT_EQ(p.transform[12], 0.0f);
    const float row0[4] = {2, 0, 0, 0.1f}, row1[4] = {0, 3, 0, 0.2f};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(p.textureRow0[k], row0[k]) << k;
        EXPECT_FLOAT_EQ(p.textureRow1[k], row1[k]) << k;
    }
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(p.colour[k], 0.2176f, 1e-4f);
    EXPECT_FLOAT_EQ(p.colour[3], 0.5f);
    EXPECT_EQ(p.GetTexture(), nullptr);
}

TEST_F(OverlayDrawTest, ScreenRectTransformPlacesAndTurnsRectangles)
{
    const ViewRect viewport = {10, 20, 200, 100};
    Mat4 m;
    // The viewport is given as corner and size, the rectangle as two corners: 10 + 200 = 210 and
    // 20 + 100 = 120, so it fills the viewport and nothing has to change.
    MakeScreenRectTransform(m, Rect2{10, 20, 210, 120}, viewport, 0);
    EXPECT_TRUE(Mat4NearlyEqual(m, kIdentityMatrix, 1e-6f));
    // The top-left quarter: half size, centred at (-0.5, +0.5) in device space.
    MakeScreenRectTransform(m, Rect2{10, 20, 110, 70}, viewport, 0);
    float corner[4] = {1, 1, 0, 1};
    Mat4TransformVec4(m, corner);
    // The corner (1, 1) is halved to (0.5, 0.5) and moved by (-0.5, 0.5) to (0, 1), the middle of
    // the viewport's top edge.
    EXPECT_NEAR(corner[0], 0, 1e-6f);
    EXPECT_NEAR(corner[1], 1, 1e-6f);
    // A square turned by a quarter turns rigidly: the corner (1, 1) goes to (-1, 1) before placing.
    const ViewRect square = {0, 0, 100, 100};
    MakeScreenRectTransform(m, Rect2{25, 25, 75, 75}, square, kPi / 2);
    float c[4] = {1, 1, 0, 1};
    Mat4TransformVec4(m, c);
    // The rectangle is half the viewport's size and centred in it, so the turned corner (-1, 1) is
    // only halved.
    EXPECT_NEAR(c[0], -0.5f, 1e-5f);
    EXPECT_NEAR(c[1], 0.5f, 1e-5f);
    // The integer form agrees.
    const int32_t rect[4] = {10, 20, 110, 70};
    const float vp[6] = {10, 20, 200, 100, 0, 1};
    Mat4 n = MakeScreenRectTransform(rect, vp);
    MakeScreenRectTransform(m, Rect2{10, 20, 110, 70}, viewport, 0);
    EXPECT_TRUE(Mat4NearlyEqual(m, n, 1e-6f));
}

TEST_F(OverlayDrawTest, DrawSpriteUnpacksRedFromTheLowestByte)
{
    // From the lowest byte up, 0x80FF0000 reads red 0, green 0, blue 255 and alpha 128. Blue is 1
    // in linear light as well, so the conversion does not hide a swapped channel.
    DrawSprite(Vec2{32, 32}, nullptr, 8, 8, 0x80FF0000u, 0, 7);
    const SpriteUIParms& p = Last().parms;
    EXPECT_FLOAT_EQ(p.colour[0], 0);
    EXPECT_FLOAT_EQ(p.colour[1], 0);
    EXPECT_FLOAT_EQ(p.colour[2], 1);
    EXPECT_FLOAT_EQ(p.colour[3], 128.0f / 255.0f);
    EXPECT_EQ(Last().blendChoice, 1);
    EXPECT_FLOAT_EQ(Last().sortKey, 7);
}

TEST_F(OverlayDrawTest, ControlPointsOutsideTheViewQueueNothing)
{
    DrawControlPointSprite({0, 0, -200}, 0); // behind the eye
    // Before the eye but far to the side, as the view reaches only to x = 100 at this depth.
    DrawSelectedControlPointSprite({100000, 0, 0}, 0);
    EXPECT_TRUE(m_shader->queued.Empty());
    DrawControlPointSprite({0, 0, 0}, 0);
    ASSERT_EQ(m_shader->queued.Count(), 1);
    // Centred in the view, 2 x 7 pixels wide: the transform's scale is 14 / 64.
    EXPECT_NEAR(Last().parms.transform[0], 14.0f / kSize, 1e-5f);
    EXPECT_NEAR(Last().parms.transform[3], 0, 1e-5f);
}

TEST_F(OverlayDrawTest, DrawBlendsByAlphaAndAdds)
{
    const float black[4] = {0, 0, 0, 1};
    m_context->ClearRenderTarget(m_target.hdr.target, black);
    // Left half: half-transparent red; right half: additive green twice over red.
    DrawSprite(Vec2{16, 32}, nullptr, 16, 32, 0x800000FFu, 0, 0);
    const float green[4] = {0, 0.5f, 0, 1}, red[4] = {1, 0, 0, 1};
    Mat4 right;
    MakeScreenRectTransform(right, Rect2{32, 0, 64, 64}, m_view->Viewport, 0);
    // The keys 3, 2, 1 have the red drawn first and the two greens on top of it. In the reverse
    // order the opaque red would cover them.
    SpriteUIShader::AddSprite(right, kIdentityMatrix, nullptr, red, 1, 3);
    SpriteUIShader::AddSprite(right, kIdentityMatrix, nullptr, green, 2, 2);
    SpriteUIShader::AddSprite(right, kIdentityMatrix, nullptr, green, 2, 1);
    m_shader->Draw();
    const std::vector<float> left = PixelAt(8, 32), rightPixel = PixelAt(48, 32);
    // Red at alpha 128 / 255 over black leaves that same share of red.
    EXPECT_NEAR(left[0], 128.0f / 255.0f, 0.01f);
    EXPECT_NEAR(left[1], 0, 0.01f);
    EXPECT_NEAR(rightPixel[0], 1, 0.01f);
    // Each green adds 0.5 raised to 2.2, about 0.218, so two of them give 0.435, while the red
    // below keeps its full 1.
    EXPECT_NEAR(rightPixel[1], 2 * std::pow(0.5f, 2.2f), 0.01f);
}
// Polygons: indexed over the right half, plain over the left, each in its own colour; the
// colour is stored in linear light with its alpha as given.
TEST_F(OverlayDrawTest, PolygonsDrawIndexedAndPlain)
{
    auto* polygons = dynamic_cast<PolyUIShader*>(m_device->GetShader(64));
    ASSERT_NE(polygons, nullptr);
    const float black[4] = {0, 0, 0, 1};
    m_context->ClearRenderTarget(m_target.hdr.target, black);
    // At z = 0 the view spans -100..100 in x and y.
    const Vec3 right[4] = {{0, -200, 0}, {200, -200, 0}, {200, 200, 0}, {0, 200, 0}};
    const uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
    // Opaque green. The corners reach out to 200, beyond the view's edge at 100, so the polygon
    // fills the right half of the picture completely.
    QueueUIIndexedPolygon(right, 4, quad, 6, 0xFF00FF00u);
    const Vec3 left[6] = {{0, -200, 0}, {-200, -200, 0}, {-200, 200, 0}, {0, -200, 0}, {-200, 200, 0}, {0, 200, 0}};
    QueueUIPolygon(left, 6, 0x800000FFu);
    QueueUIPolygon(left, 0, 0xFFFFFFFFu); // nothing to draw: nothing queued
    ASSERT_EQ(polygons->queued.Count(), 2);
    // The plain polygon was queued second and so sits at the tail; having no index buffer, it
    // counts its 6 vertices instead.
    const auto* plain = static_cast<PolyUIItem*>(polygons->queued.tail);
    EXPECT_EQ(plain->indexBuffer, nullptr);
    EXPECT_EQ(plain->count, 6u);
    EXPECT_FLOAT_EQ(plain->colour[0], 1);
    EXPECT_FLOAT_EQ(plain->colour[3], 128.0f / 255.0f);
    polygons->Draw();
    polygons->Flush();
    // x = 0 falls on pixel 32, so pixel 8 lies well inside the left polygon and pixel 56 well
    // inside the right one.
    const std::vector<float> l = PixelAt(8, 32), r = PixelAt(56, 32);
    EXPECT_NEAR(l[0], 128.0f / 255.0f, 0.01f);
    EXPECT_NEAR(l[1], 0, 0.01f);
    EXPECT_NEAR(r[0], 0, 0.01f);
    EXPECT_NEAR(r[1], 1, 0.01f);
}

TEST_F(OverlayDrawTest, DepthTestedLinesHideBehindNearerScene)
{
    struct LineVertex
    {
        float x, y, z;
        uint32_t colour;
    };
    // A horizontal line across the middle row, at the distance the camera looks at.
    const LineVertex line[2] = {{-200, 0, 0, 0xFFFFFFFFu}, {200, 0, 0, 0xFFFFFFFFu}};
    const float black[4] = {0, 0, 0, 1};
    // Slot 62 tests against the scene's depth and slot 65 does not, so the same line is drawn
    // through both.
    for (int slot : {62, 65}) {
        for (float sceneDepth : {0.5f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << "slot " << slot << " depth " << sceneDepth);
            auto* lines = dynamic_cast<LineListShader*>(m_device->GetShader(slot));
            ASSERT_NE(lines, nullptr);
            m_context->ClearRenderTarget(m_target.hdr.target, black);
            // No scene is drawn; the cleared depth stands for it. The line, 100 away between
            // planes at 1 and 1000, has a depth of about 0.99: behind 0.5 but in front of 1.
            m_context->ClearDepthStencil(m_target.depthStencil, true, true, sceneDepth, 0);
            BufferRef vertices = m_device->vertexPool->Append(line, sizeof line);
            ASSERT_NE(lines->AddLines(vertices.buffer, vertices.offset, 2), nullptr);
            // The test gives its reference back once the line is queued, before Draw uses the
            // buffer.
            gpu::SafeRelease(vertices.buffer);
            lines->Draw();
            lines->Flush();
            float lit = 0;
            // y = 0 falls on the border between rows 31 and 32, so the brightest of a few rows is
            // taken instead of relying on one.
            for (int y = 30; y <= 34; ++y)
                lit = std::max(lit, PixelAt(20, y)[0]);
            const bool hidden = slot == 62 && sceneDepth < 1.0f;
            EXPECT_NEAR(lit, hidden ? 0.0f : 1.0f, 0.01f);
        }
    }
}

TEST_F(OverlayDrawTest, InterfaceTextsPaintInsideTheirRectangle)
{
    // Laying out text needs fonts from the window system; without one the test is skipped, not
    // failed.
    if (!StartWindowSystem())
        GTEST_SKIP() << "no window system for fonts";
    auto* texts = dynamic_cast<TextUIShader*>(m_device->GetShader(69));
    ASSERT_NE(texts, nullptr);
    const float black[4] = {0, 0, 0, 1};
    m_context->ClearRenderTarget(m_target.hdr.target, black);
    RText text;
    text.SetText(L"HH", 0, RTextBold, 0, 0xffffffffu, true);
    // A perspective view queues to the screen shader whatever the depth.
    text.Draw(Vec2{8, 20}, 24, 0, 1, 1, -9999999);
    ASSERT_EQ(texts->queued.Count(), 1);
    const auto* item = static_cast<const TextUIItem*>(texts->queued.head);
    EXPECT_EQ(item->sortKey, -9999999.0f);
    EXPECT_EQ(item->depthStencilChoice, 0);
    EXPECT_EQ(item->blendChoice, 1);
    // The rectangle starts 2 pixels left of and above the text's place at (8, 20) and ends 2
    // beyond its box, whose size is kept in units of the text height, 24 here.
    EXPECT_EQ(item->pixelRect[0], 6);
    EXPECT_EQ(item->pixelRect[1], 18);
    EXPECT_NEAR(item->pixelRect[2], 8 + int(text.boxWidth * 24) + 2, 1);
    EXPECT_NEAR(item->pixelRect[3], 20 + int(text.boxHeight * 24) + 2, 1);
    // The text may change after queuing: the item keeps what was laid out.
    text.SetText(L"", 0, 0, 0, 0, false);
    // The item must hold the layout itself, since the text has just been emptied and drawing comes
    // later.
    EXPECT_NE(item->textLayout, nullptr);
    texts->Draw();
    texts->Flush();
    float inside = 0, outside = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float v = PixelAt(x, y)[0];
            // Left and top belong to the rectangle, right and bottom do not. Outside it even a
            // faint edge of a letter would count, as the check below asks for exactly 0.
            if (x >= item->pixelRect[0] && x < item->pixelRect[2] && y >= item->pixelRect[1] && y < item->pixelRect[3])
                inside = std::max(inside, v);
            else
                outside = std::max(outside, v);
        }
    EXPECT_GT(inside, 0.9f);
    EXPECT_EQ(outside, 0.0f);

    // A text wholly outside the viewport draws nothing and clears nothing.
    m_context->ClearRenderTarget(m_target.hdr.target, black);
    RText far;
    far.SetText(L"x", 0, 0, 0, 0xffffffffu, false);
    // The place (500, 500) is far outside the target of 64 by 64, so the black from the clear must
    // still be there afterwards.
    far.Draw(Vec2{500, 500}, 24, 0, 1, 1, -10000000);
    texts->Draw();
    texts->Flush();
    EXPECT_EQ(PixelAt(32, 32)[0], 0.0f);
    StopWindowSystem();
}
} // namespace
