/*
 * Turns a captured mouse drag into a clamped, snapped position and reports it to the parent. It
 * does not move its own window; that is left to the parent. A press records the grab offset, and
 * moves apply it until release or loss of capture ends the drag.
 */
#include "ui/HSplitter.h"

#include "platform/window/WindowMessages.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kSplitterSnapDistance = 16;
}

HSplitter::~HSplitter() { DestroyWindow(); }

bool HSplitter::Create(Wnd* parent, const Rect& rect, int id)
{
    if (!CreateChild(parent, rect, id, kWndVisible))
        return false;
    m_position = rect.bottom;
    return true;
}

// std::clamp needs low <= high; with minimum 100 and maximum 60 the result is 100.
int HSplitter::Clamp(int y) const { return std::clamp(y, minimum, std::max(minimum, maximum)); }

void HSplitter::Report()
{
    if (Wnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MakeWParam(unsigned(GetDlgCtrlID()), 0), m_position);
}

void HSplitter::OnLButtonDown(unsigned, Point point)
{
    SetCapture();
    m_dragging = true;
    m_press = point;
    // Distance from the pointer to the bottom edge: pressed at y 2 in a bar 6 high it is 4, so a
    // pointer at 202 in the parent means position 206.
    m_offset = GetClientRect().bottom - point.y;
    const Point inParent = GetParent() ? GetParent()->ScreenToClient(ClientToScreen(point)) : point;
    m_position = Clamp(inParent.y + m_offset);
}

void HSplitter::OnMouseMove(unsigned, Point point)
{
    if (!m_dragging)
        return;
    const Point inParent = GetParent() ? GetParent()->ScreenToClient(ClientToScreen(point)) : point;
    const int candidate = Clamp(inParent.y + m_offset);
    if (std::abs(candidate - m_position) < 2)
        return;
    // With snap at 300, candidates 285 to 315 become 300.
    m_position = std::abs(candidate - snap) < kSplitterSnapDistance ? snap : candidate;
    Report();
}

void HSplitter::OnLButtonUp(unsigned, Point)
{
    if (!m_dragging)
        return;
    // Cleared before ReleaseCapture, which calls back into OnCaptureChanged; the final report then
    // finds Dragging() false.
    m_dragging = false;
    m_releasing = true;
    ReleaseCapture();
    m_releasing = false;
    Report();
}

void HSplitter::OnCaptureChanged(Wnd* newCapture)
{
    if (!m_dragging || m_releasing || newCapture == this)
        return;
    // Takes in the last cursor position; m_dragging must still be true here, or OnMouseMove would
    // ignore it.
    OnMouseMove(0, ScreenToClient(GetCursorPos()));
    Report();
    m_dragging = false;
}

void HSplitter::OnPaint(DrawContext& dc)
{
    const Rect client = GetClientRect();
    dc.FillRect(client, UiColors().BackColor);
    if (grip.IsNull())
        return;
    const int x = (client.left + client.right) / 2 - grip.Width() / 2;
    const int y = (client.top + client.bottom) / 2 - grip.Height() / 2;
    dc.AlphaBlend(x, y, grip, {0, 0, grip.Width(), grip.Height()});
}
