#include "render/CameraWindow.h"

#include "platform/draw/DrawContext.h"
#include "platform/gpu/GpuContext.h"
#include "platform/window/WindowMessages.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// 0xAARRGGBB to the draw layer's colour (red in the lowest byte).
Color ToColour(uint32_t argb) { return Rgb(int(argb >> 16 & 255), int(argb >> 8 & 255), int(argb & 255)); }

// The theme colour as the clear colour of a linear target: each channel (c / 255)^2.2, red in
// the lowest byte, alpha kept.
uint32_t LinearClearColour(uint32_t argb)
{
    auto linear = [](uint32_t c) { return uint32_t(std::pow(float(c) / 255, 2.2f) * 255); };
    return linear(argb >> 16 & 255) | linear(argb >> 8 & 255) << 8 | linear(argb & 255) << 16 | (argb & 0xFF000000u);
}

} // namespace

CameraWindow::~CameraWindow() { DestroyWindow(); }

DrawBitmap CameraWindow::RenderPreview(int width, int height)
{
    if (!g_Device || width <= 0)
        return {};
    height = std::max(height, 1);
    const Settings* s = Settings::Current();
    const float fov = (s ? s->PerspFov : 60) * 0.017453292f;
    const float f = std::tan(fov / 2), aspect = float(width) / float(height);
    Mat4 projection{};
    projection[0] = 1 / (f * aspect);
    projection[5] = 1 / f;
    projection[10] = 1.0001667f;
    projection[11] = 1;
    projection[14] = -1.0001667f;

    RenderTarget target;
    const int32_t size[2] = {width, height};
    target.Create(size, nullptr, true);
    target.outputView = target.ldrA.target;
    LightingRecord lighting;
    lighting.hour = 9;
    lighting.sunElevation = 0.5235988f;
    lighting.sunAzimuth = 0.7853982f;
    lighting.mode = 4;
    lighting.featureFlags = 0xFFFFFFFFu;
    RenderContext context(2, 512, &target, nullptr, camera, projection, fov, 1, 6000, 0, &lighting, false);
    if (items)
        context.drawHorizon = false;
    RenderContext* previous = RenderContext::Current();
    RenderContext::Activate(&context);
    g_Device->Render(items, LinearClearColour(backColour), nullptr);
    // The set may be larger than asked (tiny sides are widened): read all of it.
    const int stride = target.size[0];
    std::vector<uint32_t> pixels(size_t(stride) * size_t(target.size[1]));
    g_D3DContext->Flush();
    const bool read = width <= stride && height <= target.size[1] &&
                      g_D3DContext->ReadTexture(target.ldrA.texture, pixels.data(), uint32_t(stride) * 4) == gpu::kOk;
    RenderContext::Activate(previous);
    target.Release();
    if (!read)
        return {};
    DrawBitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = picture.Row(y);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[size_t(y) * size_t(stride) + size_t(x)];
            row[x * 4 + 0] = uint8_t(p >> 16); // blue
            row[x * 4 + 1] = uint8_t(p >> 8);
            row[x * 4 + 2] = uint8_t(p);
            row[x * 4 + 3] = 255;
        }
    }
    return picture;
}

void CameraWindow::OnPaint(DrawContext& dc)
{
    const Rect client = GetClientRect();
    const int width = client.right - client.left, height = std::max(client.bottom - client.top, 1);
    DrawBitmap picture = ready ? RenderPreview(width, height) : DrawBitmap();
    if (!picture.IsNull())
        dc.StretchBlit({0, 0, width, height}, picture, {0, 0, picture.Width(), picture.Height()});
    else
        dc.FillRect(client, ToColour(backColour));
    if (framed)
        dc.FrameRect(client, ToColour(dividerColour), 1);
}

void CameraWindow::OnLButtonDown(unsigned, Point)
{
    // A picture with an id acts like a button.
    if (GetDlgCtrlID() != 0 && GetParent())
        GetParent()->SendMessage(WM_COMMAND, MakeWParam(unsigned(GetDlgCtrlID()), 0), 0);
}
