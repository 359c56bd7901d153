// A blended transition on the GPU: the mask drawn into the frame target and the incoming view
// laid over the outgoing frame where the mask is set.
#include "objects/tests/FakeDesignHost.h"
#include "render/tests/ViewFixture.h"
#include "walkthrough/PathFrameTarget.h"
#include "walkthrough/TransitionMask.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kFrameWidth = 64, kFrameHeight = 32;

class PathFrameTargetTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        SetUpView(kFrameWidth, kFrameHeight);
        Begin();
    }
    // Outgoing frame black, incoming view white, then the mask and the blend.
    std::vector<uint32_t> Blended(const TransitionMask& mask)
    {
        PathFrameTarget target(kFrameWidth, kFrameHeight);
        EXPECT_TRUE(target.IsValid());
        EXPECT_NE(target.maskTarget, nullptr);
        const float black[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1};
        m_context->ClearRenderTarget(target.renderTarget->outputView, black);
        m_context->ClearRenderTarget(target.colourTarget, white);
        EXPECT_TRUE(target.DrawMask(mask));
        EXPECT_TRUE(target.BlendIncoming());
        return Read<uint32_t>(target.renderTarget->ldrA.texture);
    }
    static int Red(const std::vector<uint32_t>& pixels, int x, int y)
    {
        return int(pixels[size_t(y) * kFrameWidth + size_t(x)] & 0xFF);
    }

    FakeDesignHost host;
    ScopedHost<DesignHost> guard{host};
};

} // namespace

TEST_F(PathFrameTargetTest, AWipeShowsTheIncomingViewBehindItsEdgeOnly)
{
    // Half way, the solid part ends at (64 + 3.2) / 2 - 3.2 = 30.4 pixels.
    const std::vector<uint32_t> half = Blended(HorizontalWipeMask(kFrameWidth, kFrameHeight, 0.5f));
    EXPECT_GT(Red(half, 4, 16), 240) << "incoming left of the edge";
    EXPECT_GT(Red(half, 28, 8), 240);
    EXPECT_LT(Red(half, 40, 16), 10) << "outgoing right of the edge";
    EXPECT_LT(Red(half, 62, 30), 10);
    // At 0 nothing of the incoming view shows; at 1 all of it.
    const std::vector<uint32_t> none = Blended(HorizontalWipeMask(kFrameWidth, kFrameHeight, 0));
    for (int x : {0, 1, 32, 63})
        EXPECT_LT(Red(none, x, 16), 10) << x;
    const std::vector<uint32_t> all = Blended(HorizontalWipeMask(kFrameWidth, kFrameHeight, 1));
    for (int x : {0, 32, 60})
        EXPECT_GT(Red(all, x, 16), 240) << x;
}

TEST_F(PathFrameTargetTest, BlindsCoverTheFrameAtTheEndAndSquaresGrowInTheirCells)
{
    const std::vector<uint32_t> blinds = Blended(VerticalBlindsMask(kFrameWidth, kFrameHeight, 1));
    for (int x : {0, 10, 33, 63})
        EXPECT_GT(Red(blinds, x, 10), 240) << x;
    // Cells of 3.2 pixels; at half way a square of 1.6 about the middle (1.6, 1.6) covers the
    // pixel (1, 1) and leaves the cell's corner pixel (0, 0) outgoing.
    const std::vector<uint32_t> squares = Blended(SquaresMask(kFrameWidth, kFrameHeight, 0.5f));
    EXPECT_GT(Red(squares, 1, 1), 240);
    EXPECT_LT(Red(squares, 0, 0), 10);
}
