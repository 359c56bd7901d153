#pragma once

// The program's button strip: each button shows an icon cut from the shared icon strip,
// optionally with a one- or two-line caption under it, over a themed frame with four looks
// (normal, hover, pressed, disabled), pre-rendered when the toolbar is built. A button posts
// WM_COMMAND with its command id to the parent when the mouse button goes DOWN; the pressed
// look follows the pointer until release. Buttons with a tooltip-table entry get a rich tooltip.
#include "platform/window/Wnd.h"
#include "ui/ToolbarButton.h"

#include <memory>
#include <string>
#include <vector>

class ToolTip;

struct ToolbarEntry
{
    int command = 0;
    int icon = 0;            // negative: a separator
    bool samePlace = false;  // the next entry takes the same place (shown alternately)
};

class Toolbar : public Wnd
{
public:
    // The strips belong to the owner and must outlive the construction only. frame: four
    // looks stacked (its alpha is the mask unless frameMask is given); icons, disabledIcons:
    // icons of the strip height side by side (their alpha is the mask unless iconMask is given).
    // A window that cannot be created is a fatal error "Error creating toolbar".
    Toolbar(Wnd* parent, int id, const std::vector<ToolbarEntry>& entries, const DrawBitmap& frame,
            const DrawBitmap* frameMask, const DrawBitmap& icons, const DrawBitmap* iconMask, const DrawBitmap& disabledIcons,
            bool vertical, bool captions, const DrawBitmap* logo = nullptr, const DrawBitmap* logoMask = nullptr,
            std::wstring linkText = {});
    ~Toolbar() override;

    // Index of the first visible button holding the point; -1 for none or a disabled one.
    int HitTest(Point point) const;
    // One button's state (-1 disabled, 0 normal, 1 pressed) or visibility; repaints only on a
    // change, and a command the bar does not hold is ignored.
    void SetButtonState(int command, int state);
    void ShowButton(int command, bool show);
    // Every button back to normal, repainting when any changed.
    void ResetButtonStates();
    void ClearStates() { ResetButtonStates(); }
    // The bar's depth across its buttons, from the dialog font's base units: vertical
    // 30/4 of x; horizontal 30/8 of y, and 19/8 of y more with captions.
    int GetThickness() const;

    const std::vector<std::unique_ptr<ToolbarButton>>& Buttons() const { return m_buttons; }
    int PressedIndex() const { return m_pressed; }
    int HoverIndex() const { return m_hover; }
    bool PressedInside() const { return m_pressedInside; }
    // The x after the last button (horizontal toolbars).
    int Extent() const { return m_extent; }
    ToolTip* Tip() const { return m_tooltip.get(); }
    const std::wstring& LinkText() const { return m_linkText; }
    // The look a button shows now: 0 normal, 1 hover, 2 pressed, 3 disabled.
    int LookOf(int index) const;
    // The caption lines of a command (from its menu text): one word, two words on two lines, or
    // the first two words on line one and the third on line two.
    static std::wstring CaptionOf(int command);
    static std::wstring CaptionFromMenuText(const std::wstring& menuText);

protected:
    void OnPaint(DrawContext& dc) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnLButtonUp(unsigned flags, Point point) override;
    void OnMouseMove(unsigned flags, Point point) override;
    void OnCaptureChanged(Wnd* newCapture) override;
    void OnTimer(int id) override;
    void OnDestroy() override;
    bool PreTranslateMessage(WndMessage& message) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

private:
    void AddButton(const ToolbarEntry& entry, int x, int y);
    void RenderFaces(ToolbarButton& button, int icon, const std::wstring& caption);
    int HoverAt(Point point) const;

    std::vector<std::unique_ptr<ToolbarButton>> m_buttons;
    int m_pressed = -1;
    bool m_pressedInside = false;
    int m_hover = -1;
    bool m_vertical = false;
    bool m_captions = false;
    int m_timer = 0;
    std::unique_ptr<ToolTip> m_tooltip;
    DrawBitmap m_logo;
    int m_extent = 0;
    std::wstring m_linkText;

    const DrawBitmap* m_frame = nullptr;
    const DrawBitmap* m_frameMask = nullptr;
    const DrawBitmap* m_icons = nullptr;
    const DrawBitmap* m_iconMask = nullptr;
    const DrawBitmap* m_disabledIcons = nullptr;
    DrawFont m_captionFont;
};
