#pragma once

// The "Shape Options" toggle of the shape-options panel row: its menu loads, saves, copies and
// pastes the outline of the selected object through the main frame's commands.
#include "ui/OptionsToggleButton.h"

class ShapeOptionsButton : public OptionsToggleButton
{
public:
    static constexpr int kToggleId = 104;

    bool Create(Wnd* parent, const Rect& rect, int id);
    using OptionsToggleButton::Enable;
    using OptionsToggleButton::IsEnabled;
    void ShowMenu(Point screen);

protected:
    bool OnCommand(int id, int code) override;
};
