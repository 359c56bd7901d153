/*
 * Keeps a toggle stretched over its window and releases it once the tracked menu has returned.
 */
#include "ui/OptionsToggleButton.h"

OptionsToggleButton::OptionsToggleButton() : m_toggle(true, false) {}

OptionsToggleButton::~OptionsToggleButton() { DestroyWindow(); }

void OptionsToggleButton::OnSize(int cx, int cy)
{
    if (cx > 0 && cy > 0 && m_toggle.HasWindow())
        m_toggle.MoveWindow({0, 0, cx, cy});
}

void OptionsToggleButton::Enable(bool on)
{
    EnableWindow(on);
    m_toggle.EnableWindow(on);
}

bool OptionsToggleButton::IsEnabled() const { return m_toggle.IsWindowEnabled(); }

uint32_t OptionsToggleButton::TrackMenu(OptionsMenu menu, Point screen, bool rightAligned)
{
    // Kept as a member so that LastMenu can still answer after the menu closed.
    m_menu = std::move(menu);
    const uint32_t chosen = m_menu.Track(screen, rightAligned);
    if (m_toggle.checked) {
        m_toggle.SetChecked(false);
        m_toggle.Invalidate();
    }
    // A dismissed menu gives 0, which may match a separator; the answer is 0 either way.
    const OptionsMenuItem* item = m_menu.Find(chosen);
    return item && item->enabled ? chosen : 0;
}
