/*
 * Holds a position within a range and paints it as the filled share of a framed well.
 */
#include "ui/Progress.h"

#include "platform/draw/DrawContext.h"
#include "ui/UiTheme.h"

#include <algorithm>

void Progress::SetRange32(int low, int high)
{
    m_low = low;
    m_high = high;
    // std::clamp needs its bounds in order, so a reversed range such as 10 to 5 holds the position
    // at 10.
    m_pos = std::clamp(m_pos, low, std::max(low, high));
    Invalidate();
}

void Progress::SetPos(int pos)
{
    const int held = std::clamp(pos, m_low, std::max(m_low, m_high));
    if (held == m_pos)
        return;
    m_pos = held;
    Invalidate();
}

void Progress::DrawItem(DrawContext& dc)
{
    const Rect client = GetClientRect();
    const UiThemeColors& colours = UiColors();
    dc.FillRect(client, colours.BackColor);
    dc.FrameRect(client, colours.DivLineColor, 1);
    if (m_high <= m_low)
        return;
    const Rect well = client.Deflated(2, 2);
    // The product with the width is formed in long long so that it cannot overflow an int.
    // Position 25 of 0 to 100 fills 50 of 200 pixels.
    const long long span = m_high - m_low, done = m_pos - m_low;
    const int width = int(done * well.Width() / span);
    if (width > 0)
        dc.FillRect({well.left, well.top, well.left + width, well.bottom}, Rgb(6, 176, 37));
}
