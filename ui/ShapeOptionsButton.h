#pragma once

// The "Shape Options" toggle of the shape-options panel row: its menu loads, saves, copies and
// pastes the outline of the selected object through the main frame's commands.
#include "ui/OptionsToggleButton.h"

// What the design answers, installed by the program: one selected object with an editable
// outline (save, copy); the selection or the current tool takes an outline (load); and
// where the menu's commands go (the main frame, posted).
struct ShapeOptionsDesign
{
    bool (*canSave)() = nullptr;
    bool (*canLoad)() = nullptr;
    void (*postCommand)(int command) = nullptr;
};

class ShapeOptionsButton : public OptionsToggleButton
{
public:
    static constexpr int kToggleId = 104;

    bool Create(Wnd* parent, const Rect& rect, int id);
    using OptionsToggleButton::Enable;
    using OptionsToggleButton::IsEnabled;
    void ShowMenu(Point screen);

    static inline ShapeOptionsDesign design;

protected:
    bool OnCommand(int id, int code) override;
};
