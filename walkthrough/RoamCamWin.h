#pragma once

// The camera path's live preview in its panel: one frame of the path's film rendered off screen
// at the window's size and drawn over it.
#include "platform/draw/DrawBitmap.h"
#include "ui/Static.h"

#include <memory>

class PathFrameTarget;
class RoamCam;

class RoamCamWin : public Static
{
public:
    RoamCamWin();
    ~RoamCamWin() override;

    // The frame shown, rendered at width x height and read back; none without a path, a frame
    // to show or a device.
    std::unique_ptr<DrawBitmap> RenderPreview(int width, int height);

    RoamCam* cameraPath = nullptr;
    Color backgroundColor = 0xFF000000u;
    bool border = false;
    // -1: nothing to show.
    int frameIndex = -1;
    std::unique_ptr<PathFrameTarget> frameTarget;

protected:
    void DrawItem(DrawContext& dc) override;
};
