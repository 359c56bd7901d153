#pragma once

// The camera preview row of a camera path: a caption over a 4:3 preview at least 64 px wide.
// The program makes the preview window; the camera path's panel tells it what to show.
#include "platform/window/Wnd.h"
#include "ui/Static.h"
#include "ui/UIControl.h"

#include <memory>

class UIRoamCam : public Wnd, public UIControl
{
public:
    UIRoamCam(UIControl* parentControl, int propertyId);
    ~UIRoamCam() override;

    Wnd* GetWnd() override { return this; }
    void Enable(bool enable) override;
    bool IsEnabled() override { return preview->IsWindowEnabled(); }
    UiExtent Measure(int availableWidth) override;

    Static label;
    std::unique_ptr<Wnd> preview;

protected:
    void OnSize(int cx, int cy) override;
};
