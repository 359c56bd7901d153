#pragma once

// The title row of a property panel: the icon of the objects' class and the title in a large
// font, with a "?" button that opens the context help of the current tool or panel.
#include "platform/draw/DrawFont.h"
#include "platform/window/Wnd.h"
#include "ui/Button.h"
#include "ui/UIControl.h"

#include <memory>
#include <string>

class UITitle : public Wnd, public UIControl
{
public:
    static constexpr int kHelpId = 100;

    UITitle(UIControl* parentControl, int propertyId, const std::wstring& title, int classId, bool helpButton);
    ~UITitle() override;

    Wnd* GetWnd() override { return this; }
    void Enable(bool enable) override { (void)enable; }
    bool IsEnabled() override { return true; }
    UiExtent Measure(int availableWidth) override;

    int classId = 0;
    std::wstring title;
    DrawFont titleFont;
    std::unique_ptr<Button> help;

protected:
    void OnSize(int cx, int cy) override;
    void OnPaint(DrawContext& dc) override;
    bool OnCommand(int commandId, int code) override;
};
