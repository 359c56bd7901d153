/*
 * Holds a range, a page size and a position, draws the thumb from them and turns mouse input into
 * scroll messages for the parent. Clicks and drags never change the position here: the thumb moves
 * when SetScrollInfo or SetScrollPos is called. RequestedPosition gives a receiver the position
 * that a message asks for. ThumbExtent and PositionAt are inverse mappings and must stay in step.
 */
#include "ui/ScrollBar.h"

#include "platform/window/WindowMessages.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <algorithm>

int ScrollBar::Thickness() { return ScalePx(16); }

bool ScrollBar::Create(Wnd* parent, int id)
{
    // Starts as a single pixel, so it has to be placed afterwards. A Show call made earlier
    // decides whether it starts visible.
    if (!CreateChild(parent, {0, 0, 1, 1}, id, shown ? kWndVisible : 0))
        return false;
    return true;
}

// The last position still shows a full page: 0 to 99 with page 10 gives 90.
int ScrollBar::MaxPosition() const { return std::max(min, max - std::max(page - 1, 0)); }

void ScrollBar::SetScrollInfo(int newMin, int newMax, int newPage, int newPosition, bool redraw)
{
    min = newMin;
    max = std::max(newMin, newMax);
    // A page no longer than the range keeps MaxPosition from falling below min. Range and page
    // must be set before the position is clamped to them.
    page = std::clamp(newPage, 0, max - min + 1);
    SetScrollPos(newPosition, redraw);
}

void ScrollBar::SetScrollPos(int newPosition, bool redraw)
{
    position = std::clamp(newPosition, min, MaxPosition());
    if (redraw && HasWindow())
        Invalidate();
}

void ScrollBar::Show(bool show)
{
    shown = show;
    if (HasWindow() && IsWindowVisible() != show)
        ShowWindow(show);
}

int ScrollBar::Length() const
{
    if (!HasWindow())
        return 0;
    const Rect r = GetClientRect();
    return vertical ? r.Height() : r.Width();
}

void ScrollBar::ThumbExtent(int& start, int& length) const
{
    const int arrow = Thickness();
    const int track = std::max(Length() - 2 * arrow, 0);
    const int range = max - min + 1;
    // With a length of 232 and arrows of 16 the track is 200; range 0 to 99 and page 10 give a
    // thumb of 20, and position 45 starts it at 16 + 180 * 45 / 90 = 106. The thumb keeps a
    // minimum size unless the track is shorter.
    length = page > 0 ? std::max(track * page / range, std::min(ScalePx(8), track)) : std::min(ScalePx(8), track);
    const int span = MaxPosition() - min;
    start = arrow + (span > 0 ? (track - length) * (position - min) / span : 0);
}

int ScrollBar::PositionAt(int pixel) const
{
    const int arrow = Thickness();
    int start = 0, length = 0;
    ThumbExtent(start, length);
    const int room = std::max(Length() - 2 * arrow, 0) - length;
    // No room to move means a single answer, and avoids dividing by zero.
    if (room <= 0)
        return min;
    const int span = MaxPosition() - min;
    return std::clamp(min + (pixel - arrow) * span / room, min, MaxPosition());
}

void ScrollBar::Notify(unsigned code, int thumb)
{
    if (Wnd* parent = GetParent())
        parent->SendMessage(vertical ? kVScrollMessage : WM_HSCROLL, MakeWParam(code, unsigned(thumb)),
                            GetDlgCtrlID());
}

void ScrollBar::OnPaint(DrawContext& dc)
{
    const UiThemeColors& colours = UiColors();
    const Rect r = GetClientRect();
    dc.FillRect(r, colours.RulerBackColor);
    const int arrow = Thickness();
    int start = 0, length = 0;
    ThumbExtent(start, length);
    const Rect thumb = vertical ? Rect{r.left + 2, start, r.right - 2, start + length}
                                : Rect{start, r.top + 2, start + length, r.bottom - 2};
    dc.FillRect(thumb, colours.DivLineColor);
    // Arrow ends: a small wedge each, pointing outwards.
    const int c = arrow / 2, n = arrow / 4;
    // Each line is two pixels longer than the last, starting from the tip.
    for (int i = 0; i < n; ++i) {
        if (vertical) {
            dc.Line(c - i, c - n / 2 + i, c + i + 1, c - n / 2 + i, colours.DlgTextColor);
            const int y = r.bottom - c + n / 2 - i;
            dc.Line(c - i, y, c + i + 1, y, colours.DlgTextColor);
        } else {
            dc.Line(c - n / 2 + i, c - i, c - n / 2 + i, c + i + 1, colours.DlgTextColor);
            const int x = r.right - c + n / 2 - i;
            dc.Line(x, c - i, x, c + i + 1, colours.DlgTextColor);
        }
    }
}

void ScrollBar::OnLButtonDown(unsigned, Point point)
{
    const int at = Along(point), arrow = Thickness(), length = Length();
    int start = 0, thumb = 0;
    ThumbExtent(start, thumb);
    if (at < arrow)
        Notify(kLineUp, 0);
    else if (at >= length - arrow)
        Notify(kLineDown, 0);
    else if (at < start)
        Notify(kPageUp, 0);
    else if (at >= start + thumb)
        Notify(kPageDown, 0);
    else {
        m_dragging = true;
        // Remembers where in the thumb the press fell, so that it does not jump to the pointer.
        // The end notice waits for the release.
        m_grab = at - start;
        SetCapture();
        return;
    }
    Notify(kEndScroll, 0);
}

void ScrollBar::OnMouseMove(unsigned, Point point)
{
    if (m_dragging)
        Notify(kThumbTrack, PositionAt(Along(point) - m_grab));
}

void ScrollBar::OnLButtonUp(unsigned, Point point)
{
    if (!m_dragging)
        return;
    // Cleared before the capture is released, which leads to OnCaptureChanged.
    m_dragging = false;
    const int at = PositionAt(Along(point) - m_grab);
    ReleaseCapture();
    Notify(kThumbPosition, at);
    Notify(kEndScroll, 0);
}

// A drag that loses the capture ends without a final position notice.
void ScrollBar::OnCaptureChanged(Wnd*) { m_dragging = false; }

int ScrollBar::RequestedPosition(uintptr_t wParam, int line) const
{
    // The thumb position travels in the upper 16 bits, so it must lie within 0 to 65535.
    const int thumb = static_cast<int>((wParam >> 16) & 0xFFFF);
    switch (wParam & 0xFFFF) {
    case kLineUp: return std::max(0, position - line);
    // Not limited at the upper end here; SetScrollPos clamps it.
    case kLineDown: return position + line;
    case kPageUp: return std::max(0, position - page);
    case kPageDown: return position + page;
    case kThumbTrack: return thumb;
    // Covers kThumbPosition and kEndScroll too, so a receiver must take -1 as no move.
    default: return -1;
    }
}
