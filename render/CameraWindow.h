#pragma once

// A small window showing a rendered picture from a camera: of one model, or of the open design
// when it has none. Every repaint renders offscreen at the window's size.
#include "platform/draw/DrawBitmap.h"
#include "platform/window/Wnd.h"
#include "render/Camera.h"

class RenderItems;

class CameraWindow : public Wnd
{
public:
    CameraWindow() = default;
    ~CameraWindow() override;

    // The picture at the size (a height below 1 counts as 1); null without a device or when the
    // read-back fails.
    DrawBitmap RenderPreview(int width, int height);

    bool ready = false;
    Camera camera;
    // What to draw instead of the open design (a model's render list); not owned.
    RenderItems* items = nullptr;
    bool framed = false;
    uint32_t backColour = 0xFFF0F0F0u; // the theme's background, 0xAARRGGBB
    uint32_t dividerColour = 0xFFC8C8C8u;

protected:
    void OnPaint(DrawContext& dc) override;
    void OnLButtonDown(unsigned flags, Point point) override;
};
