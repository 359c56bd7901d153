#pragma once

// A small window showing a rendered picture from a camera: of one model, or of the open design
// when it has none. Every repaint renders offscreen at the window's size.
#include "core/ResourceRef.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/window/Wnd.h"
#include "render/Camera.h"

class Model;
class RenderItems;

class CameraWindow : public Wnd
{
public:
    CameraWindow() = default;
    ~CameraWindow() override;

    // The picture at the size (a height below 1 counts as 1); null without a device or when the
    // read-back fails.
    DrawBitmap RenderPreview(int width, int height);

    // The model to show (a counted reference), or none for the open design.
    void SetModel(Model* model);
    Model* GetModel() const;

    bool ready = false;
    Camera camera;
    // Drawn instead of the model or the design when set (not owned).
    RenderItems* items = nullptr;
    bool framed = false;

protected:
    void DrawItem(DrawContext& dc) override;
    void OnLButtonDown(unsigned flags, Point point) override;

private:
    ResourceRef m_model;
};
