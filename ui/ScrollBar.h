#pragma once

// A scroll bar as a child window: arrows at both ends, a track and a thumb sized by the page.
// The user's actions reach the parent as WM_HSCROLL (horizontal) or kVScrollMessage (vertical)
// with the platform's codes in the low word of the first parameter and the thumb position in
// the high word; the second parameter is the bar's control id. Range, page, position and
// visibility are kept without a window too, so the owner's logic runs headless.
#include "platform/window/Wnd.h"

class ScrollBar : public Wnd
{
public:
    static constexpr unsigned kVScrollMessage = 0x0115;
    // The platform's scroll codes.
    static constexpr unsigned kLineUp = 0, kLineDown = 1, kPageUp = 2, kPageDown = 3, kThumbPosition = 4,
                              kThumbTrack = 5, kEndScroll = 8;

    explicit ScrollBar(bool vertical) : vertical(vertical) {}

    bool Create(Wnd* parent, int id);
    // The position is held in min..max - page + 1, as the platform does.
    void SetScrollInfo(int min, int max, int page, int position, bool redraw);
    void SetScrollPos(int position, bool redraw);
    int GetScrollPos() const { return position; }
    void Show(bool show);
    bool IsShown() const { return shown; }
    // The bar's thickness: 16 pixels at 96 DPI, scaled.
    static int Thickness();

    const bool vertical;
    int min = 0, max = 100, page = 0, position = 0;
    bool shown = false;

    // The position a scroll message's first parameter asks for: line steps of the given size,
    // page steps of the bar's page, the dragged thumb; -1 for codes that move nothing.
    int RequestedPosition(uintptr_t wParam, int line) const;
    // Track geometry along the bar (client pixels): where the thumb starts and how long it is.
    void ThumbExtent(int& start, int& length) const;
    // The position whose thumb starts at the pixel.
    int PositionAt(int pixel) const;

protected:
    void OnPaint(DrawContext& dc) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnMouseMove(unsigned flags, Point point) override;
    void OnLButtonUp(unsigned flags, Point point) override;
    void OnCaptureChanged(Wnd* newCapture) override;

private:
    int Length() const;
    int Along(Point p) const { return vertical ? p.y : p.x; }
    void Notify(unsigned code, int thumb);
    int MaxPosition() const;
    bool m_dragging = false;
    int m_grab = 0;
};
