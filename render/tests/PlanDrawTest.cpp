// The plan drawn through its parent: texts in runs, and the depth clear between items.
#include "core/MathConst.h"
#include "core/Vec2.h"
#include "platform/window/WindowHandle.h"
#include "render/Camera.h"
#include "render/RText.h"
#include "render/RenderTarget.h"
#include "render/shaders/CreateAllShaders.h"
#include "core/Mat4.h"
#include "render/shaders/PlanShader.h"
#include "render/shaders/PlanShadowsShader.h"
#include "render/tests/HalfFloat.h"
#include "render/shaders/PlanTextShader.h"
#include "render/shaders/ShaderItem.h"
#include "render/shaders/TextUIItem.h"
#include "render/tests/ProgramFolderFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {
// Side of the square target in pixels, and so also the row stride for indexing pixels read back
// from it.
constexpr int kPlanSize = 64;

// Tests queue items straight into a plan or shadow shader, then inspect its lists or call Draw and
// read pixels back. No frame render runs in between, so each test clears the targets it measures
// and flushes the shader itself.
class PlanDrawTest : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        // A skip returns from here but TearDown still runs, with m_plan and m_view still null.
        if (!StartWindowSystem())
            GTEST_SKIP() << "no window system for fonts";
        CreateAllShaders();
        const int32_t size[2] = {kPlanSize, kPlanSize};
        m_target.Create(size, nullptr, false);
        Mat4 projection;
        Mat4PerspectiveFov(projection, kPi / 2, 1, 1, 1000);
        m_camera.SetView({0, 1000, 0}, 0, -90);
        m_view = std::make_unique<RenderContext>(0, 1u, &m_target, nullptr, m_camera, projection, kPi / 2, 1, 1000, 0,
                                                 nullptr, true);
        RenderContext::Activate(m_view.get());
        // The cast gives null if slot 0 holds another shader type, and the assertion then stops
        // the test before its body uses m_plan.
        m_plan = dynamic_cast<PlanShader*>(m_device->GetShader(0));
        ASSERT_NE(m_plan, nullptr);
    }
    void TearDown() override
    {
        // Items left by a test that stopped early are dropped while the view and target still
        // exist.
        if (m_plan)
            m_plan->Flush();
        // The current render is a raw pointer to m_view, so it is cleared before the view is
        // destroyed.
        RenderContext::Activate(nullptr);
        m_view.reset();
        m_target.Release();
        ProgramFolderFixture::TearDown();
        StopWindowSystem();
    }
    // Red of the colour target (8-bit sRGB).
    int RedAt(int x, int y)
    {
        // Reads the whole target back on every call, then picks one pixel: (34, 2) is element 2 *
        // 64 + 34 = 162.
        const std::vector<std::array<uint8_t, 4>> pixels = Read<std::array<uint8_t, 4>>(m_target.colour.texture);
        return pixels[size_t(y) * kPlanSize + size_t(x)][0];
    }

    RenderTarget m_target;
    Camera m_camera;
    std::unique_ptr<RenderContext> m_view;
    // Not owned: it belongs to the device's shader table.
    PlanShader* m_plan = nullptr;
};

TEST_F(PlanDrawTest, TextsOfARunDrawTogetherInTheirOrder)
{
    const float black[4] = {0, 0, 0, 1};
    m_context->ClearRenderTarget(m_target.colour.target, black);
    RText left, right;
    left.SetText(L"I", 0, RTextBold, 0, 0xffffffffu, true);
    right.SetText(L"I", 0, RTextBold, 0, 0xffffffffu, true);
    left.Draw(Vec2{4, 8}, 40, 0, 1, 1, -9999999);
    right.Draw(Vec2{40, 8}, 40, 0, 1, 1, -9999999);
    // Both texts must wait in the same list before anything is drawn.
    ASSERT_EQ(m_plan->lists[4].Count(), 2);
    EXPECT_EQ(m_plan->lists[4].head->childIndex, 106 - 82);
    m_plan->Draw();
    m_plan->Flush();
    int leftInk = 0, rightInk = 0, between = 0;
    for (int y = 0; y < kPlanSize; ++y)
        for (int x = 0; x < kPlanSize; ++x) {
            const int r = RedAt(x, y);
            // Takes the strongest pixel on each side, so soft glyph edges don't matter. Columns 30
            // to 39 count for neither side.
            if (x < 30)
                leftInk = std::max(leftInk, r);
            else if (x >= 40)
                rightInk = std::max(rightInk, r);
        }
    // Column 34 lies between the texts, which start at 4 and 40, and must keep the clear colour
    // exactly.
    for (int y = 0; y < kPlanSize; ++y)
        between = std::max(between, RedAt(34, y));
    EXPECT_GT(leftInk, 200);
    EXPECT_GT(rightInk, 200);
    EXPECT_EQ(between, 0);
}

// A plan text is never depth tested, whatever its depth: the plan's order is its sort key.
TEST_F(PlanDrawTest, PlanTextsTakeNoDepthTestAtAnyDepth)
{
    struct Case
    {
        float depth;
    } cases[] = {{-9999999.0f}, {5.0f}, {250.0f}, {9999.0f}};
    for (const Case& c : cases) {
        // Empties the lists of the previous case, so a count of 1 below can only be this text.
        m_plan->Flush();
        RText text;
        text.SetText(L"I", 0, RTextBold, 0, 0xffffffffu, true);
        text.Draw(Vec2{4, 8}, 40, 0, 1, 1, c.depth);
        // The list depends on the depth, so it is looked up for each case.
        const ShaderItemList& list = m_plan->lists[PlanShader::ListFor(c.depth, 106 - 82)];
        ASSERT_EQ(list.Count(), 1) << c.depth;
        const ShaderItem* item = list.head;
        ASSERT_NE(dynamic_cast<const PlanTextItem*>(item), nullptr) << c.depth;
        EXPECT_EQ(item->depthStencilChoice, 0) << c.depth;
        EXPECT_EQ(item->blendChoice, 1) << c.depth;
        // The depth must arrive unchanged as the sort key, hence the exact comparison.
        EXPECT_EQ(item->sortKey, c.depth) << c.depth;
    }
    m_plan->Flush();
}

TEST_F(PlanDrawTest, DropShadowPictureMultipliesTheLightTarget)
{
    auto* shadows = dynamic_cast<PlanShadowsShader*>(m_device->GetShader(126));
    ASSERT_NE(shadows, nullptr);
    // White times grey leaves 1 * 0.5 = 0.5. If the black picture were drawn too, the result would
    // fall to 0.5 * 0 = 0.
    const float white[4] = {1, 1, 1, 1}, grey[4] = {0.5f, 0.5f, 0.5f, 1}, black[4] = {0, 0, 0, 1};
    m_context->ClearRenderTarget(m_target.hdr.target, white);
    m_context->ClearRenderTarget(m_target.ldrA.target, grey);
    m_context->ClearRenderTarget(m_target.ldrB.target, black);
    const float none[4] = {0, 0, 0, 0};
    shadows->AddShadow(kIdentityMatrix, m_target.ldrA.resource, none);
    // A second picture in the same render is not drawn.
    shadows->AddShadow(kIdentityMatrix, m_target.ldrB.resource, none);
    shadows->Draw();
    shadows->Flush();
    // The light target holds half floats, so the centre pixel (32, 32) is converted before it is
    // compared.
    const std::vector<Half4> out = Read<Half4>(m_target.hdr.texture);
    EXPECT_NEAR(HalfToFloat(out[32 * kPlanSize + 32].c[0]), 0.5f, 0.01f);
}
} // namespace
