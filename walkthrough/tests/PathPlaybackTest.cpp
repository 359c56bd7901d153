// A camera path played in the walkthrough, rendered headless on the view's own window target:
// the frame of the moment, its caption over it and a blended transition composed in place,
// while the view itself leaves the frame standing.
#include "core/FrameTiming.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/window/WindowHandle.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/Shader.h"
#include "render/tests/FakeRenderHost.h"
#include "render/tests/ProgramFolderFixture.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "walkthrough/CameraCaption.h"
#include "walkthrough/PathFrameTarget.h"
#include "walkthrough/RoamCam.h"
#include "walkthrough/RoamCamWin.h"
#include "walkthrough/RoamviewTool.h"
#include "walkthrough/tests/PathFilmFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kPlayWidth = 96, kPlayHeight = 64;

struct WalkingRenderHost : FakeRenderHost
{
    bool WalkthroughRunning() override { return true; }
};

// The frame dark red while the eye is before the middle of the path, dark green behind it, so
// the outgoing and the incoming view of a transition differ.
class PathPlaybackTest : public PathFilmFixture
{
protected:
    void SetUp() override
    {
        SetUpFilm(720, {0.5f, 0, 0, 1}, {0, 0.5f, 0, 1});
        m_settings->RVType = 1;
        m_viewport.Resize(kPlayWidth, kPlayHeight);
        m_view = std::make_unique<View>();
        m_view->SetViewport(&m_viewport);
        m_view->cameras[2].eye = {0, 60, -100};
        m_view->cameras[2].target = {0, 60, 0};
        m_view->currentView = 2;
        m_view->UpdateCamera();

        // Four viewpoints 480 inches apart at 20 feet a second, no smooth starts and stops: two
        // seconds a stretch. The second cuts to the third with a horizontal wipe; the first
        // shows a caption.
        m_path = static_cast<RoamCam*>(App::CreateControl(RoamCam::kClassId));
        m_path->InitFromPoints({{0, 0, 0}, {480, 0, 0}, {960, 0, 0}, {1440, 0, 0}}, {0, 0, 0, 0}, false);
        for (CurvePoint& p : m_path->GetShape()->curves[0]->points) {
            p.data[RoamCam::kSpeed] = 20;
            p.data[RoamCam::kAccelerate] = 0;
            p.data[RoamCam::kDecelerate] = 0;
            p.data[RoamCam::kHoldTime] = 0;
        }
        m_path->GetShape()->curves[0]->points[1].data[RoamCam::kTransition] = 4;
        m_path->Rebuild();
        const float record = m_path->GetShape()->curves[0]->points[0].data[RoamCam::kCaption];
        ASSERT_GE(record, 1);
        CameraCaption& caption = *m_path->Captions()[size_t(record)];
        caption.enabled = true;
        caption.fontSize = 100;
        caption.position = 4;
        caption.transparency = 0;
        caption.dropShadow = false;
        caption.text.SetText(L"HH", 0, 0, 0, 0xFFFFFFFFu, true);
        m_path->chosen = true;
        ASSERT_GT(m_path->SamplePoses(30), 0);
        m_tool.followedPath = m_path;
        m_tool.entrySimTime = 50;
    }
    void TearDown() override
    {
        m_tool.followedPath = nullptr;
        m_tool.frameTarget.reset();
        delete m_path;
        m_view.reset();
        m_viewport.ReleaseTarget();
        m_settings.reset();
        PathFilmFixture::TearDown();
    }
    // The walkthrough's frame at this many seconds after entering, as it lands on the window.
    std::vector<uint32_t> PlayAt(double seconds)
    {
        SimTime = m_tool.entrySimTime + seconds;
        m_tool.FollowPath();
        SimTime = 0;
        return Read<uint32_t>(m_viewport.renderTarget->ldrA.texture);
    }
    static int Channel(const std::vector<uint32_t>& pixels, int x, int y, int channel)
    {
        return int(pixels[size_t(y) * kPlayWidth + size_t(x)] >> (8 * channel) & 0xFF);
    }
    // A pixel of the caption: white where both views are dark red or dark green.
    static bool Caption(const std::vector<uint32_t>& pixels, int x, int y) { return Channel(pixels, x, y, 2) > 128; }

    WalkingRenderHost m_host;
    ScopedHost<RenderHost> m_hostGuard{m_host};
    FakeDesignHost m_design;
    ScopedHost<DesignHost> m_designGuard{m_design};
    Viewport m_viewport;
    std::unique_ptr<View> m_view;
    RoamCam* m_path = nullptr;
    RoamviewTool m_tool;
};

} // namespace

TEST_F(PathPlaybackTest, TheFirstViewpointsCaptionStandsInTheMiddleOfItsFrames)
{
    // Half a second in: frame 15, on the first stretch.
    const std::vector<uint32_t> frame = PlayAt(0.5);
    EXPECT_EQ(m_tool.pathFrame, 15);
    ASSERT_NE(m_tool.frameTarget, nullptr);
    EXPECT_EQ(m_tool.frameTarget->renderTarget, m_viewport.renderTarget) << "composed on the window's own set";
    int left = kPlayWidth, right = -1, top = kPlayHeight, bottom = -1;
    for (int y = 0; y < kPlayHeight; ++y)
        for (int x = 0; x < kPlayWidth; ++x)
            if (Caption(frame, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "no caption drawn";
    // Position 4 centres the text block; size 100 on a 64-pixel frame is a scale of 16 pixels a
    // unit, so two capitals span tens of pixels.
    EXPECT_NEAR((left + right) / 2.0, kPlayWidth / 2.0, 4);
    EXPECT_NEAR((top + bottom) / 2.0, kPlayHeight / 2.0, 5);
    EXPECT_GT(right - left, 12);
    EXPECT_GT(Channel(frame, 2, 2, 0), 60) << "the scene under it is the first stretch's";

    // On the last stretch the viewpoint there has no caption of its own.
    const int count = m_path->SamplePoses(30);
    const std::vector<uint32_t> late = PlayAt(double(count - 5) / 30);
    EXPECT_EQ(m_tool.pathFrame, count - 5);
    for (int y = 0; y < kPlayHeight; ++y)
        for (int x = 0; x < kPlayWidth; ++x)
            ASSERT_FALSE(Caption(late, x, y)) << x << ", " << y;
    EXPECT_GT(Channel(late, 2, 2, 1), 60);
}

TEST_F(PathPlaybackTest, HalfWayThroughAWipeTheIncomingViewFillsTheLeftHalf)
{
    const int count = m_path->SamplePoses(30);
    int middle = -1;
    for (int i = 0; i < count && middle < 0; ++i)
        if (size_t(i) < m_path->Transitions().size() && m_path->Transitions()[size_t(i)] &&
            std::fabs(m_path->Transitions()[size_t(i)]->progress - 0.5f) < 1e-4f)
            middle = i;
    ASSERT_GE(middle, 0) << "no transition frame at progress 1/2";
    const std::vector<uint32_t> frame = PlayAt(double(middle) / 30);
    EXPECT_EQ(m_tool.pathFrame, middle);
    // At 1/2 the solid part ends at (96 + 4.8) / 2 - 4.8 = 45.6 and the soft edge at 50.4: the
    // incoming view (green, behind the cut) left of it, the outgoing one (red) right of it.
    int incoming = 0;
    for (int y : {2, kPlayHeight - 3})
        for (int x = 0; x < kPlayWidth; ++x) {
            const int red = Channel(frame, x, y, 0), green = Channel(frame, x, y, 1);
            if (x <= 44) {
                EXPECT_GT(green, red + 40) << x << ", " << y;
            }
            if (x >= 52) {
                EXPECT_GT(red, green + 40) << x << ", " << y;
            }
            incoming += green > red ? 1 : 0;
        }
    const double share = incoming / (2.0 * kPlayWidth);
    EXPECT_GT(share, 0.46);
    EXPECT_LT(share, 0.54);
}

TEST_F(PathPlaybackTest, TheViewDrawsNothingOfItsOwnWhileAPathPlays)
{
    const float blue[4] = {0, 0, 1, 1};
    g_D3DContext->ClearRenderTarget(m_viewport.renderTarget->outputView, blue);
    m_view->RenderFrame();
    std::vector<uint32_t> pixels = Read<uint32_t>(m_viewport.renderTarget->ldrA.texture);
    EXPECT_GT(Channel(pixels, 40, 30, 2), 250) << "left standing";
    // Free walking: the view renders its own camera again (dark red before the middle).
    m_settings->RVType = 0;
    m_view->RenderFrame();
    pixels = Read<uint32_t>(m_viewport.renderTarget->ldrA.texture);
    EXPECT_LT(Channel(pixels, 40, 30, 2), 10);
    EXPECT_GT(Channel(pixels, 40, 30, 0), 60);
}

TEST_F(PathPlaybackTest, ThePanelsPreviewShowsTheFilmsFrameWithItsCaption)
{
    RoamCamWin preview;
    preview.cameraPath = m_path;
    preview.frameIndex = 15;
    const std::unique_ptr<DrawBitmap> picture = preview.RenderPreview(kPlayWidth, kPlayHeight);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->Width(), kPlayWidth);
    ASSERT_EQ(picture->Height(), kPlayHeight);
    ASSERT_NE(preview.frameTarget, nullptr);
    EXPECT_NE(preview.frameTarget->renderTarget, m_viewport.renderTarget) << "a target of its own";
    // The first stretch's dark red, the caption's white in the middle and nowhere near the edges.
    const uint32_t corner = picture->Pixel(2, 2);
    EXPECT_GT(int(corner >> 16 & 0xFF), 60);
    EXPECT_LT(int(corner & 0xFF), 20);
    int white = 0;
    for (int y = 0; y < kPlayHeight; ++y)
        for (int x = 0; x < kPlayWidth; ++x)
            if ((picture->Pixel(x, y) & 0xFF) > 128) {
                ++white;
                EXPECT_NEAR(x, kPlayWidth / 2, kPlayWidth / 3) << y;
            }
    EXPECT_GT(white, 20) << "the caption";
}

TEST_F(PathPlaybackTest, AtItsStartThePreviewLooksFromTheCurrentViewpointWithItsCaption)
{
    RoamCamWin preview;
    preview.cameraPath = m_path;
    preview.frameIndex = 0;
    auto whiteIn = [](const DrawBitmap& picture) {
        int white = 0;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                white += (picture.Pixel(x, y) & 0xFF) > 128 ? 1 : 0;
        return white;
    };
    // Viewpoint 0 stands at x = 0, before the middle, and shows its caption.
    std::unique_ptr<DrawBitmap> first = preview.RenderPreview(kPlayWidth, kPlayHeight);
    ASSERT_NE(first, nullptr);
    EXPECT_GT(int(first->Pixel(2, 2) >> 16 & 0xFF), 60);
    EXPECT_GT(whiteIn(*first), 20);
    // Viewpoint 2 stands at x = 960, behind it, with no caption switched on.
    m_path->currentViewpoint = 2;
    std::unique_ptr<DrawBitmap> third = preview.RenderPreview(kPlayWidth, kPlayHeight);
    ASSERT_NE(third, nullptr);
    EXPECT_GT(int(third->Pixel(2, 2) >> 8 & 0xFF), 60);
    EXPECT_LT(int(third->Pixel(2, 2) >> 16 & 0xFF), 20);
    EXPECT_EQ(whiteIn(*third), 0);
}
