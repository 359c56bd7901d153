#pragma once

// A strip of tabs drawn from the theme's tab pictures: upper tabs hang from a page above them,
// lower tabs stand under one. Clicking a tab that is not selected selects it and posts its
// command to the parent; SelectTab selects silently.
#include "platform/window/Wnd.h"

#include <string>
#include <vector>

class Tabbar : public Wnd
{
public:
    struct Tab
    {
        int command = 0;
        std::wstring text;
        // max(text width, 30 px) + 20 px, set by the tab bar.
        int width = 0;
        uint8_t visible = 1;
    };

    Tabbar(Wnd* parent, int id, const std::vector<Tab>& tabs, const Rect& rect, bool lower);
    ~Tabbar() override;

    void SelectTab(int command);
    int GetTotalWidth() const;
    // The selected tab widened by the raise, within 0..total width; both 0 without one.
    void GetSelectedExtent(int& left, int& right) const;
    // The same extent as the dialogs that paint the tab bar's line ask for it.
    void GetSelectedTabExtent(int& left, int& right) const { GetSelectedExtent(left, right); }
    int HitTest(Point point, Rect* rect = nullptr) const;

    std::vector<Tab>& Tabs() { return m_tabs; }
    int Selected() const { return m_selected; }
    int Hover() const { return m_hover; }
    // ScalePx(3): how much wider the selected tab is drawn on each side.
    static int Raise();

protected:
    void OnCreate() override;
    // The tabs of a dialog's pages: a tab stop whose Left and Right, like the dialog's Ctrl+Tab
    // (kStepPageMessage), show the page beside the current one as a click on its tab does.
    unsigned OnGetDlgCode() override;
    bool OnKeyDown(int key) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    void OnDestroy() override;
    void OnPaint(DrawContext& dc) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnRButtonDown(unsigned flags, Point point) override;
    void OnMouseMove(unsigned flags, Point point) override;
    void OnTimer(int id) override;
    bool OnSetCursor() override;

private:
    void Press(Point point);
    void SetHover(int index);
    int TabStart(int index) const;
    std::vector<Tab> m_tabs;
    int m_selected = 0;
    int m_hover = -1;
    bool m_lower = false;
};
