/*
 * Renders one frame of a camera path off screen at the window's pixel size and paints the result
 * into the window, or a plain background when there is no picture. DrawItem decides whether a
 * render may run and hands over to RenderPreview, which borrows the global render context for the
 * call and returns a bitmap to its caller. The off-screen target is kept between paints and
 * rebuilt when the size changes, while cameraPath is a plain pointer that must stay valid as long
 * as it is set.
 */
#include "walkthrough/RoamCamWin.h"

#include "core/MathConst.h"
#include "objects/DesignHost.h"
#include "platform/draw/DrawContext.h"
#include "platform/texkit/TexImage.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/RenderTarget.h"
#include "render/TextureUpload.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "settings/TimeOfDay.h"
#include "ui/UiTheme.h"
#include "walkthrough/PathFrameTarget.h"
#include "walkthrough/RoamCam.h"

#include <algorithm>

RoamCamWin::RoamCamWin() = default;

RoamCamWin::~RoamCamWin()
{
    frameTarget.reset();
}

std::unique_ptr<DrawBitmap> RoamCamWin::RenderPreview(int w, int h)
{
    const Settings* settings = Settings::Current();
    if (!g_Device || !cameraPath || !settings || w <= 0 || h <= 0)
        return nullptr;
    // A target is built only when the size changes; the old one is released first so that the two
    // do not exist together.
    if (!frameTarget || frameTarget->width != w || frameTarget->height != h) {
        frameTarget.reset();
        frameTarget = std::make_unique<PathFrameTarget>(w, h);
    }
    if (!frameTarget->IsValid())
        return nullptr;
    const float fov = settings->PerspFov * kPi / 180.0f;
    Mat4 projection;
    Mat4PerspectiveFov(projection, fov, float(w) / float(h), 6, 48000);
    // The design's hour with its lighting and sun, neutral white, the preview's own features.
    LightingRecord lighting = LightingRecord::DeviceDefault();
    TimeOfDayState day;
    View::ApplyHourLighting(lighting, *settings, std::clamp(float(settings->HourOfDay), 0.0f, 23.0f), day);
    lighting.colourSettings[9] = 6500;
    lighting.featureFlags = settings->PreviewRenderFeatures;
    const Camera identity;
    RenderContext context(2, 512, frameTarget->renderTarget, nullptr, identity, projection, fov, 6, 48000,
                          TheRenderHost().NextId(), &lighting, true);
    RenderContext* previous = RenderContext::Current();
    // The context lives on this stack frame, so the previous one must be active again before the
    // function returns, whether or not a picture came out.
    RenderContext::Activate(&context);
    // While the path's points are edited, and at its start, the current viewpoint's own view.
    bool drawn = true;
    // Frame 0 and the point editor take the viewpoint render, whose outcome is not tested here:
    // drawn stays true and the read-back decides.
    if (frameIndex <= 0 || TheDesignHost().EditPointsMode())
        cameraPath->RenderViewpointPreview(*frameTarget);
    else
        drawn = cameraPath->RenderFrame(*frameTarget, frameIndex, false, nullptr, 30);
    std::unique_ptr<DrawBitmap> picture;
    texkit::ScratchImage image;
    if (drawn && ReadBackTexture(frameTarget->renderTarget->ldrA.texture, image, true)) {
        picture = std::make_unique<DrawBitmap>(CreateD2DBitmap(image));
        if (picture->IsNull())
            picture.reset();
    }
    RenderContext::Activate(previous);
    return picture;
}

void RoamCamWin::DrawItem(DrawContext& dc)
{
    // A preview asked for inside another render would nest in it.
    if (g_Device && g_Device->renderDepth >= 1)
        return;
    const Rect client = GetClientRect();
    // The height is raised to at least 1, but a zero width still reaches RenderPreview, which
    // refuses it.
    const int w = client.right - client.left, h = std::max(client.bottom - client.top, 1);
    std::unique_ptr<DrawBitmap> picture;
    if (cameraPath && frameIndex != -1)
        picture = RenderPreview(w, h);
    if (picture)
        dc.StretchBlit(client, *picture, {0, 0, picture->Width(), picture->Height()});
    else
        dc.FillRect(client, UiColors().BackColor);
    if (border)
        dc.FrameRect(client, UiColors().EditBorderColor);
}
