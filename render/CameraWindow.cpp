/*
 * Renders a model, a caller's item list or the open design offscreen and shows the result as a
 * window's picture. A repaint composes in a memory bitmap: the rendered preview if one is ready
 * and succeeds, otherwise the theme background, then the optional frame, and one blit to the
 * screen. Rendering borrows the global device and swaps the current render context for its own, so
 * the earlier one is put back before returning.
 */
#include "render/CameraWindow.h"

#include "core/Log.h"
#include "platform/draw/DcRenderTarget.h"
#include "platform/draw/DrawContext.h"
#include "platform/gpu/GpuContext.h"
#include "platform/texkit/TexImage.h"
#include "platform/window/WindowMessages.h"
#include "render/Device.h"
#include "render/Model.h"
#include "render/ModelItems.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/TextureUpload.h"
#include "settings/Settings.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <cmath>

namespace {

// The theme colour (red in the lowest byte) as the clear colour of a linear target: each
// channel (c / 255)^2.2, alpha opaque.
uint32_t LinearClearColour(Color c)
{
    // Truncates rather than rounds: 128 gives 0.2195 * 255 = 55.98, stored as 55.
    auto linear = [](int v) { return uint32_t(std::pow(float(v) / 255, 2.2f) * 255); };
    return linear(RedOf(c)) | linear(GreenOf(c)) << 8 | linear(BlueOf(c)) << 16 | 0xFF000000u;
}

} // namespace

CameraWindow::~CameraWindow()
{
    // Destroyed here, while the members still exist and virtual calls still reach this class.
    DestroyWindow();
    m_model.Reset();
    camera = Camera();
}

void CameraWindow::SetModel(Model* model)
{
    m_model.Reset(model);
}

Model* CameraWindow::GetModel() const
{
    // SetModel alone fills m_model, so the cast meets a Model or null.
    return static_cast<Model*>(m_model.Get());
}

DrawBitmap CameraWindow::RenderPreview(int width, int height)
{
    if (!g_Device || width <= 0)
        return {};
    height = std::max(height, 1);
    const Settings* s = Settings::Current();
    const float fov = (s ? s->PerspFov : 60) * 0.017453292f;
    const float f = std::tan(fov / 2), aspect = float(width) / float(height);
    Mat4 projection{};
    // The field of view is vertical and the width follows the aspect: at 60 degrees and 200 x 100,
    // f is 0.577, giving 0.866 across and 1.732 up.
    projection[0] = 1 / (f * aspect);
    projection[5] = 1 / f;
    // With w = z, depth is 1.0001667 * (1 - 1 / z): 0 at distance 1 and 1 at 6000, the same range
    // the context gets below.
    projection[10] = 1.0001667f;
    projection[11] = 1;
    projection[14] = -1.0001667f;

    RenderTarget target;
    const int32_t size[2] = {width, height};
    target.Create(size, nullptr, true);
    target.outputView = target.ldrA.target;
    LightingRecord lighting;
    // Fixed light for every preview, with the sun at 30 degrees elevation and 45 degrees azimuth,
    // in radians.
    lighting.hour = 9;
    lighting.sunElevation = 0.5235988f;
    lighting.sunAzimuth = 0.7853982f;
    lighting.mode = 4;
    lighting.featureFlags = 0xFFFFFFFFu;
    RenderContext context(2, 512, &target, nullptr, camera, projection, fov, 1, 6000, 0, &lighting, false);
    ModelItems modelItems(GetModel());
    // An explicit list wins over the model; with neither, the null list stands for the open
    // design, which keeps its horizon.
    RenderItems* list = items ? items : GetModel() ? &modelItems : nullptr;
    if (list)
        context.drawHorizon = false;
    RenderContext* previous = RenderContext::Current();
    RenderContext::Activate(&context);
    g_Device->Render(list, LinearClearColour(UiColors().BackColor), nullptr);
    texkit::ScratchImage image;
    g_D3DContext->Flush();
    const bool read = ReadBackTexture(target.ldrA.texture, image, true);
    // Restored before any return, because context is a local and must not stay current after it is
    // gone.
    RenderContext::Activate(previous);
    target.Release();
    if (!read)
        return {};
    DrawBitmap picture = CreateD2DBitmap(image);
    // The set may be larger than asked (tiny sides are widened).
    if (!picture.IsNull() && (picture.Width() != width || picture.Height() != height))
        picture = picture.Copy({0, 0, width, height});
    return picture;
}

void CameraWindow::DrawItem(DrawContext& dc)
{
    const Rect client = GetClientRect();
    const int width = std::max(client.right - client.left, 1), height = std::max(client.bottom - client.top, 1);
    DrawBitmap memory(width, height);
    const Rect whole{0, 0, width, height};
    DrawBitmap picture = ready ? RenderPreview(width, height) : DrawBitmap();
    if (!picture.IsNull()) {
        DcRenderTarget target;
        const int32_t bound = target.BindDC(memory, whole);
        if (bound != DcRenderTarget::kOk) {
            Log("Error: BindDC returned %XH", unsigned(bound));
        } else {
            target.BeginDraw();
            target.DrawPicture(picture, whole, 1.0f, true);
            if (const int32_t ended = target.EndDraw(); ended != DcRenderTarget::kOk)
                Log("Error: EndDrawDc2d returned %XH", unsigned(ended));
        }
    } else {
        DrawContext memoryDc(memory);
        memoryDc.FillRect(whole, UiColors().BackColor);
    }
    // Drawn last, since the picture or background fills the whole bitmap and would cover it.
    if (framed) {
        DrawContext memoryDc(memory);
        memoryDc.FrameRect(whole, UiColors().DivLineColor, 1);
    }
    dc.Blit(0, 0, memory, whole);
}

void CameraWindow::OnLButtonDown(unsigned, Point)
{
    // A picture with an id acts like a button.
    if (GetDlgCtrlID() != 0 && GetParent())
        GetParent()->SendMessage(WM_COMMAND, MakeWParam(unsigned(GetDlgCtrlID()), 0), 0);
}
