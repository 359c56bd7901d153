#pragma once

// A tab strip row: one tab per command, the menu text of the command as caption. Choosing a tab
// reaches the panel as OnControlChanged; the strip remembers which tab is selected.
#include "platform/window/Wnd.h"
#include "ui/UIControl.h"

#include <memory>
#include <vector>

class Tabbar;

class UITabbar : public Wnd, public UIControl
{
public:
    UITabbar(UIControl* parentControl, int propertyId, const std::vector<int>& commands);
    ~UITabbar() override;

    Wnd* GetWnd() override { return this; }
    void Enable(bool enable) override;
    bool IsEnabled() override { return IsWindowEnabled(); }
    // Reaches into the group's left margin.
    UiExtent Measure(int availableWidth) override;

    std::unique_ptr<Tabbar> tabs;

protected:
    void OnSize(int cx, int cy) override;
    void OnPaint(DrawContext& dc) override;
    bool OnCommand(int commandId, int code) override;
};
