// The on-screen path of the GPU layer, run under an X server (xvfb-run): a device on a Qt
// window's EGL context presents a back buffer, and the window's pixels are read back from the
// X server. No context under Xvfb is a failure, never a skipped test.
#include "app/tests/LogCapture.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Device.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSurfaceFormat>
#include <QWindow>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

struct Rgb
{
    int r, g, b;
};

// Pixel values survive an 8-bit round trip up to rounding; the tolerance only covers that.
constexpr int kTolerance = 2;

void ExpectPixel(const QImage& image, int x, int y, Rgb want, const char* what)
{
    const QRgb p = image.pixel(x, y);
    EXPECT_NEAR(qRed(p), want.r, kTolerance) << what << " at " << x << "," << y;
    EXPECT_NEAR(qGreen(p), want.g, kTolerance) << what << " at " << x << "," << y;
    EXPECT_NEAR(qBlue(p), want.b, kTolerance) << what << " at " << x << "," << y;
}

class OnScreenPresent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gpu::SetLogSink([](const char* line) { std::fprintf(stderr, "%s\n", line); });
        m_window = std::make_unique<QWindow>();
        m_window->setSurfaceType(QSurface::OpenGLSurface);
        m_window->resize(kWidth, kHeight);
        m_window->show();
        ASSERT_TRUE(WaitFor([&] { return m_window->isExposed(); })) << "the window never showed";
        gpu::DeviceOptions options;
        options.qtWindow = m_window.get();
        gpu::Result result = gpu::kErrFail;
        m_device = gpu::Device::Create(options, &result);
        ASSERT_NE(m_device, nullptr) << "no OpenGL 4.5 core context on the window (result " << result << ")";
        ASSERT_TRUE(m_device->OnScreen());
    }
    void TearDown() override
    {
        gpu::SafeRelease(m_view);
        gpu::SafeRelease(m_backBuffer);
        m_device.reset();
        m_window.reset();
    }

    template <class Pred> static bool WaitFor(Pred done)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < 5000)
            QGuiApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }

    void MakeBackBuffer(const std::vector<uint32_t>* pixels,
                        gpu::Format format = gpu::Format::R8G8B8A8_Unorm)
    {
        int w = 0, h = 0;
        m_device->WindowSize(&w, &h);
        ASSERT_EQ(w, kWidth);
        ASSERT_EQ(h, kHeight);
        gpu::TextureDesc desc;
        desc.width = kWidth;
        desc.height = kHeight;
        desc.format = format;
        desc.bindFlags = gpu::kBindRenderTarget | gpu::kBindShaderResource;
        ASSERT_EQ(m_device->CreateTexture2D(desc, pixels ? pixels->data() : nullptr, 0, &m_backBuffer), gpu::kOk);
        ASSERT_EQ(m_device->CreateRenderTargetView(m_backBuffer, desc.format, &m_view), gpu::kOk);
    }

    // Presents, lets the X server take the frame, and reads the window back from it.
    QImage PresentAndGrab()
    {
        EXPECT_EQ(m_device->Present(m_backBuffer, false), gpu::kOk);
        QImage image;
        WaitFor([&] {
            image = m_window->screen()->grabWindow(m_window->winId()).toImage();
            return image.width() == kWidth && image.height() == kHeight;
        });
        EXPECT_EQ(image.size(), QSize(kWidth, kHeight));
        return image.convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<QWindow> m_window;
    std::unique_ptr<gpu::Device> m_device;
    gpu::Texture2D* m_backBuffer = nullptr;
    gpu::TextureView* m_view = nullptr;
};

// The window shows the back buffer's bytes: a linear one as cleared, an sRGB one encoded once
// (never twice).
TEST_F(OnScreenPresent, ClearedBackBufferFillsTheWindow)
{
    struct Case
    {
        gpu::Format format;
        Rgb shown;
    };
    const float colour[4] = {0.2f, 0.6f, 0.4f, 1.0f};
    for (const Case& c : {Case{gpu::Format::R8G8B8A8_Unorm, {51, 153, 102}},
                          Case{gpu::Format::R8G8B8A8_Unorm_Srgb, {124, 203, 170}}}) {
        SCOPED_TRACE(int(c.format));
        gpu::SafeRelease(m_view);
        gpu::SafeRelease(m_backBuffer);
        ASSERT_NO_FATAL_FAILURE(MakeBackBuffer(nullptr, c.format));
        m_device->GetImmediateContext()->ClearRenderTarget(m_view, colour);
        const QImage image = PresentAndGrab();
        ASSERT_FALSE(image.isNull());
        for (const auto& [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {kWidth / 2, kHeight / 2},
                                   {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
            ExpectPixel(image, x, y, c.shown, "cleared colour");
    }
}

// The back buffer's row 0 is the top of the picture, as the window's is: Present flips GL's
// bottom-up rows, and a missing or doubled flip shows the picture upside down.
TEST_F(OnScreenPresent, TopRowOfTheBackBufferStaysAtTheTop)
{
    std::vector<uint32_t> pixels(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels[y * kWidth + x] = y < kHeight / 4 ? 0xFF0000FFu   // red (RGBA bytes)
                                     : x < kWidth / 2 ? 0xFFFF0000u // blue
                                                      : 0xFF00FF00u; // green
    ASSERT_NO_FATAL_FAILURE(MakeBackBuffer(&pixels));
    const QImage image = PresentAndGrab();
    ASSERT_FALSE(image.isNull());
    ExpectPixel(image, 1, 0, {255, 0, 0}, "top row");
    ExpectPixel(image, kWidth - 2, kHeight / 4 - 1, {255, 0, 0}, "last red row");
    ExpectPixel(image, 1, kHeight / 4, {0, 0, 255}, "first row below the band, left");
    ExpectPixel(image, 1, kHeight - 1, {0, 0, 255}, "bottom row, left");
    ExpectPixel(image, kWidth - 1, kHeight - 1, {0, 255, 0}, "bottom row, right");
}

// A present compares its picture with the last one only when asked: one not asked counts as
// a new picture, and the first asked after it has nothing to compare with.
TEST_F(OnScreenPresent, APresentTellsTheSamePictureOnlyWhenAsked)
{
    ASSERT_NO_FATAL_FAILURE(MakeBackBuffer(nullptr));
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f}, green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    const struct
    {
        bool compare;
        const float* colour;
        bool same;
    } steps[] = {{true, grey, false}, {true, grey, true},  {true, green, false}, {true, green, true},
                 {false, green, false}, {false, green, false}, {true, green, false}, {true, green, true}};
    uint64_t before = 0;
    m_device->PresentedSame(&before);
    for (size_t i = 0; i < std::size(steps); ++i) {
        m_device->ComparePresents(steps[i].compare);
        m_device->GetImmediateContext()->ClearRenderTarget(m_view, steps[i].colour);
        ASSERT_EQ(m_device->Present(m_backBuffer, false), gpu::kOk);
        uint64_t presents = 0;
        EXPECT_EQ(m_device->PresentedSame(&presents), steps[i].same) << "present " << i;
        EXPECT_EQ(presents, before + i + 1) << "present " << i;
    }
}

// The renderer's device on a window: its sRGB back buffer takes the window's size, follows a
// resize, and presents as the layer's does.
TEST(OnScreenRenderDevice, BackBufferFollowsTheWindow)
{
    LogCapture log;
    QWindow window;
    window.setSurfaceType(QSurface::OpenGLSurface);
    window.resize(kWidth, kHeight);
    window.show();
    Device device;
    device.Create(&window);
    ASSERT_NE(g_D3DDevice, nullptr) << "no OpenGL 4.5 core context on the window";
    ASSERT_TRUE(g_D3DDevice->OnScreen());
    EXPECT_EQ(device.backBufferSize[0], kWidth);
    EXPECT_EQ(device.backBufferSize[1], kHeight);
    window.resize(kWidth * 2, kHeight + 8);
    device.Resize();
    EXPECT_EQ(device.backBufferSize[0], kWidth * 2);
    EXPECT_EQ(device.backBufferSize[1], kHeight + 8);
    ASSERT_NE(device.backBuffer, nullptr);
    EXPECT_EQ(int(device.backBuffer->Desc().width), kWidth * 2);
    EXPECT_EQ(g_D3DDevice->Present(device.backBuffer, true), gpu::kOk);
}

} // namespace

int main(int argc, char** argv)
{
    // X11 with EGL, so the window's context is an EGL context the layer can share; a core
    // profile must be the default before the application exists.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("QT_XCB_GL_INTEGRATION", "xcb_egl", 1);
    QSurfaceFormat format;
    format.setVersion(4, 5);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(0);
    QSurfaceFormat::setDefaultFormat(format);
    // A widget application: the view's drawing window is a widget of the window layer.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
