#include "objects/tests/FakeDesignHost.h"
#include "platform/gpu/GpuContext.h"
#include "platform/image/PanoramaTagger.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "render/RenderProgress.h"
#include "render/RenderTarget.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/Shader.h"
#include "render/tests/ProgramFolderFixture.h"
#include "ui/ProgressDlg.h"
#include "settings/Settings.h"

#include <stb/stb_image.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

int g_warned = 0;

// The warnings the design's boxes would show.
struct Warnings : FakeDesignHost
{
    int MessageBoxRes(int stringId, std::wstring_view, uint32_t type, WindowHandle) override
    {
        if (type & MB_ICONWARNING)
            g_warned = stringId;
        return IDOK;
    }
};

// The test scene: the light target filled with a grey that differs between plan and
// perspective renders, and counted.
class SceneProbe final : public Shader
{
public:
    explicit SceneProbe(int& draws, int slot = 30)
        : Shader(L"[Scene]"), m_draws(draws), m_slot(slot)
    {
    }
    void Draw() override
    {
        ++m_draws;
        const RenderContext* c = RenderContext::Current();
        const float v = c->viewKind == 2 ? 0.25f : 0.5f;
        const float rgba[4] = {v, v, v, alpha};
        g_D3DContext->ClearRenderTarget(c->target->hdr.target, rgba);
    }
    int GetIndex() const override { return m_slot; }
    // What the passes leave in the target's alpha, which the view never shows.
    float alpha = 1;

private:
    int& m_draws;
    int m_slot;
};

class CancelAfter final : public RenderProgress
{
public:
    explicit CancelAfter(int samples) : m_left(samples) {}
    bool IsCancelled() const override { return m_left <= 0; }
    void SetText(const std::wstring&) override {}
    void SetPos(int) override {}
    bool Continue() override { return --m_left > 0; }

private:
    int m_left;
};

struct Picture
{
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool Load(const fs::path& path)
    {
        int n = 0;
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &n, 4);
        if (!data)
            return false;
        rgba.assign(data, data + size_t(width) * size_t(height) * 4);
        stbi_image_free(data);
        return true;
    }
    int Red(int x, int y) const { return rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    // The count of pixels whose alpha is below full.
    size_t SeeThrough() const
    {
        size_t n = 0;
        for (size_t at = 3; at < rgba.size(); at += 4)
            n += rgba[at] != 255;
        return n;
    }
};

class ScreenshotTest : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        CreateAllShaders();
        delete m_device->shaders[30];
        m_device->shaders[30] = new SceneProbe(m_draws);
        g_warned = 0;
        m_warningsHost = std::make_unique<ScopedHost<DesignHost>>(m_warnings);
        m_settings = std::make_unique<Settings>();
        m_viewport.Resize(400, 300);
        m_view = std::make_unique<View>();
        m_view->SetViewport(&m_viewport);
        m_view->cameras[0].eye = {1500, 1000, 1500};
        m_view->cameras[0].target = {1500, 0, 1500};
        m_view->cameras[2].eye = {1500, 100, 0};
        m_view->cameras[2].target = {1500, 100, 1500};
        m_view->currentView = 0;
        m_view->UpdateCamera();
    }
    void TearDown() override
    {
        m_view.reset();
        m_viewport.ReleaseTarget();
        m_settings.reset();
        m_warningsHost.reset();
        ProgramFolderFixture::TearDown();
    }
    fs::path File(const char* name) const { return Home().Path() / name; }
    bool Save(const char* name, int panorama, int style, RenderProgress* progress = nullptr)
    {
        const int size[2] = {320, 180};
        return m_view->SaveScreenshot(fs::path(File(name)).wstring(), size, panorama, style, progress);
    }

    int m_draws = 0;
    std::unique_ptr<Settings> m_settings;
    Warnings m_warnings;
    std::unique_ptr<ScopedHost<DesignHost>> m_warningsHost;
    Viewport m_viewport;
    std::unique_ptr<View> m_view;
};

} // namespace

TEST_F(ScreenshotTest, WritesThePictureOfTheCurrentView)
{
    RenderContext* before = RenderContext::Current();
    m_view->SetView(2, false);
    ASSERT_TRUE(Save("persp.png", 0, 0));
    Picture persp;
    ASSERT_TRUE(persp.Load(File("persp.png")));
    EXPECT_EQ(persp.width, 320);
    EXPECT_EQ(persp.height, 180);
    EXPECT_GT(m_draws, 1); // accumulated samples
    // Flat areas keep their value through the sharpening; the border is untouched.
    const int centre = persp.Red(160, 90);
    EXPECT_EQ(persp.Red(0, 0), centre);
    EXPECT_EQ(persp.Red(319, 179), centre);
    EXPECT_GT(centre, 40);
    EXPECT_LT(centre, 250);
    EXPECT_EQ(RenderContext::Current(), before);
    EXPECT_FALSE(m_device->offlineRender);
    EXPECT_EQ(View::OffscreenRenders(), 0);

    m_view->SetView(0, false);
    ASSERT_TRUE(Save("plan.png", 0, 0));
    Picture plan;
    ASSERT_TRUE(plan.Load(File("plan.png")));
    EXPECT_EQ(plan.width, 320);
    EXPECT_EQ(plan.height, 180);
}

// The plan's drop shadows, drawn last, multiply the target's alpha to 0 (blended symbols and
// texts square it): the saved picture shows what the view shows, opaque on every pixel, in each
// type that keeps alpha.
TEST_F(ScreenshotTest, ThePictureIsOpaqueWhateverThePassesLeftInAlpha)
{
    constexpr int kPlanShadowsSlot = 126;
    auto* shadows = new SceneProbe(m_draws, kPlanShadowsSlot);
    shadows->alpha = 0;
    delete m_device->shaders[kPlanShadowsSlot];
    m_device->shaders[kPlanShadowsSlot] = shadows;
    m_view->SetView(0, false);
    const struct
    {
        const char* name;
        int panorama, style;
    } cases[] = {{"clear.png", 0, 0},
                 {"clear.tga", 0, 0},
                 {"clear.bmp", 0, 0},
                 {"styled.png", 0, 3},
                 {"pano.png", 1, 0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Save(c.name, c.panorama, c.style)) << c.name;
        Picture p;
        ASSERT_TRUE(p.Load(File(c.name))) << c.name;
        EXPECT_EQ(p.width, 320) << c.name;
        EXPECT_EQ(p.SeeThrough(), 0u) << c.name;
        // The colour stays the view's.
        EXPECT_GT(p.Red(160, 90), 40) << c.name;
    }
}

TEST_F(ScreenshotTest, StylesLayTheirPaperOverThePicture)
{
    // The plain picture is one flat grey; a style keeps its brightness on average and adds grain.
    m_view->SetView(2, false);
    ASSERT_TRUE(Save("plain.png", 0, 0));
    Picture plain;
    ASSERT_TRUE(plain.Load(File("plain.png")));
    const int grey = plain.Red(160, 90);
    for (int style : {1, 2, 3}) {
        const std::string name = "style" + std::to_string(style) + ".png";
        ASSERT_TRUE(Save(name.c_str(), 0, style)) << style;
        Picture p;
        ASSERT_TRUE(p.Load(File(name.c_str())));
        EXPECT_EQ(p.width, 320);
        double sum = 0, sumSq = 0;
        int n = 0;
        for (int y = 10; y < 170; ++y)
            for (int x = 10; x < 310; ++x) {
                const double v = p.Red(x, y);
                sum += v;
                sumSq += v * v;
                ++n;
            }
        const double mean = sum / n, variance = sumSq / n - mean * mean;
        EXPECT_NEAR(mean, grey, 30) << style;
        EXPECT_GT(variance, 2) << style;
    }
}

TEST_F(ScreenshotTest, CancelInTheProgressWindowStopsTheRender)
{
    ASSERT_TRUE(StartWindowSystem());
    {
        ProgressDlg dialog;
        uint8_t cancel = 0;
        ASSERT_TRUE(dialog.Start(L"Rendering...", &cancel, nullptr));
        // The Cancel button's command waits in the queue: the render's first turn of the
        // message loop delivers it, and the render stops there.
        dialog.PostMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
        m_view->SetView(2, false);
        m_draws = 0;
        EXPECT_FALSE(Save("cancelled.png", 0, 0, &dialog));
        EXPECT_EQ(cancel, 1);
        EXPECT_EQ(m_draws, 1);
        EXPECT_FALSE(fs::exists(File("cancelled.png")));
        EXPECT_EQ(g_warned, 10524);
        EXPECT_FALSE(m_device->offlineRender);
    }
    StopWindowSystem();
}

TEST_F(ScreenshotTest, CancelWritesNothing)
{
    CancelAfter progress(2);
    EXPECT_FALSE(Save("cancel.png", 0, 0, &progress));
    EXPECT_FALSE(fs::exists(File("cancel.png")));
    EXPECT_EQ(g_warned, 10524);
    EXPECT_FALSE(m_device->offlineRender);
}

TEST_F(ScreenshotTest, PanoramaSaysWhatReallyHappened)
{
    m_view->SetView(2, false);
    ASSERT_TRUE(Save("pano.jpg", 1, 0));
    std::string projection;
    int w = 0, h = 0;
    ASSERT_TRUE(image::ReadPanoramaMetadata(File("pano.jpg"), projection, w, h));
    EXPECT_EQ(projection, "equirectangular");
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 180);
    Picture pano;
    ASSERT_TRUE(pano.Load(File("pano.jpg")));
    EXPECT_NEAR(pano.Red(160, 90), pano.Red(40, 150), 6); // the same grey on every face
}

// No container for the tags: the picture is written, the call says it is incomplete.
TEST_F(ScreenshotTest, APanoramaWithoutRoomForItsTagsIsWrittenAndSaidIncomplete)
{
    m_view->SetView(2, false);
    EXPECT_FALSE(Save("pano.tga", 1, 0));
    EXPECT_TRUE(fs::exists(File("pano.tga")));
    EXPECT_TRUE(LogContains("Not injecting panorama data to"));
}

// A container that cannot carry the tags: the failed step is logged and the user is told; the
// picture stays.
TEST_F(ScreenshotTest, APanoramaWhoseContainerRefusesItsTagsSaysSo)
{
    m_view->SetView(2, false);
    g_warned = 0;
    EXPECT_FALSE(Save("pano.bmp", 1, 0));
    EXPECT_TRUE(fs::exists(File("pano.bmp")));
    EXPECT_TRUE(LogContains("Error commit encode: "));
    EXPECT_EQ(g_warned, 10309);
}
