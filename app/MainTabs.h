#pragma once

// The strip of tabs along the top of the main frame that picks the tool palette's group. A
// click on a tab other than the selected one selects it and posts its command to the parent;
// the tab under the mouse is highlighted, polled by a timer so the highlight also leaves with
// the mouse.
#include "app/MainTab.h"
#include "platform/window/Wnd.h"

#include <vector>

class MainTabs : public Wnd
{
public:
    // Failure to make the window is fatal ("Error creating maintabs"); unused is not used.
    MainTabs(Wnd* parent, const std::vector<MainTab>& tabs, const Rect& rect, int unused = 0);
    ~MainTabs() override;

    // Places the tabs for the base unit u and the font height h.
    void LayoutTabs(int u, int h);
    void UpdateHover(Point point);
    // The index of the first tab holding the point, -1 for none.
    int TabAt(Point point) const;
    // Selects the tab directly (no command); true when the selection changed.
    bool SelectCommand(int command);

    const std::vector<MainTab>& Tabs() const { return m_tabs; }
    int Selected() const { return m_selected; }
    int Hovered() const { return m_hovered; }

    static constexpr int kHoverTimer = 1;
    static constexpr int kHoverPeriodMs = 100;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnTimer(int id) override;
    void OnMouseMove(unsigned flags, Point point) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnRButtonDown(unsigned flags, Point point) override;
    void OnPaint(DrawContext& dc) override;

private:
    std::vector<MainTab> m_tabs;
    int m_selected = 0;
    int m_hovered = -1;
};
