#pragma once

// The "Shape Options" toggle of the shape-options panel row: its menu loads, saves, copies and
// pastes the outline of the selected object through the main frame's commands.
#include "platform/window/Wnd.h"
#include "ui/OptionsMenu.h"
#include "ui/Toggle.h"

// What the design answers, installed by the program: one selected object with an editable
// outline (save, copy); the selection or the current tool takes an outline (load); and
// where the menu's commands go (the main frame, posted).
struct ShapeOptionsDesign
{
    bool (*canSave)() = nullptr;
    bool (*canLoad)() = nullptr;
    void (*postCommand)(int command) = nullptr;
};

class ShapeOptionsButton : public Wnd
{
public:
    static constexpr int kToggleId = 104;
    ShapeOptionsButton();
    ~ShapeOptionsButton() override;

    bool Create(Wnd* parent, const Rect& rect, int id);
    void Enable(bool on);
    bool IsEnabled() const;
    void ShowMenu(Point screen);

    static inline ShapeOptionsDesign design;
    const OptionsMenu& LastMenu() const { return m_menu; }
    Toggle& Button() { return m_toggle; }

protected:
    void OnSize(int cx, int cy) override;
    bool OnCommand(int id, int code) override;

private:
    Toggle m_toggle;
    OptionsMenu m_menu;
};
