#pragma once

// What the option buttons (shape and texture options) share: one toggle filling the window,
// enabled and disabled with it, released after its menu closed.
#include "platform/window/Wnd.h"
#include "ui/OptionsMenu.h"
#include "ui/Toggle.h"

class OptionsToggleButton : public Wnd
{
public:
    OptionsToggleButton();
    ~OptionsToggleButton() override;

    void Enable(bool on);
    bool IsEnabled() const;
    const OptionsMenu& LastMenu() const { return m_menu; }
    Toggle& Button() { return m_toggle; }

protected:
    void OnSize(int cx, int cy) override;
    // Tracks the menu; afterwards a toggle shown pressed is released. Answers the chosen
    // command when it is enabled, else 0.
    uint32_t TrackMenu(OptionsMenu menu, Point screen, bool rightAligned);
    Toggle m_toggle;
    OptionsMenu m_menu;
};
