#pragma once

// The menu button at the right of a model row of a property panel: "Change..." chooses another
// model in the library browser, and "Edit Materials...", where the row offers it, tells the
// row's panel that the row's material control changed.
#include "ui/OptionsToggleButton.h"

#include <climits>

class UIModel;

class ModelOptionsButton : public OptionsToggleButton
{
public:
    static constexpr int kToggleId = 102;
    enum Command { kEditMaterials = 100, kChange = 101 };
    // ShowMenu's point for "below the button": its client area's bottom-right corner.
    static constexpr Point kBelowButton{INT_MAX, INT_MAX};

    // materialId: the control id "Edit Materials..." reports to the row's panel; 0 for none.
    ModelOptionsButton(UIModel& owner, int materialId);
    ~ModelOptionsButton() override;

    bool Create(Wnd* parent, const Rect& rect);
    using OptionsToggleButton::Enable;
    using OptionsToggleButton::IsEnabled;
    // The menu right-aligned at the screen point (kBelowButton: below the button).
    void ShowMenu(Point screen);
    void OnChange();
    void OnEditMaterials();
    // The toggle was clicked: the menu below the button.
    void OnToggle();

    UIModel& row;
    int materialId = 0;
    bool materialsOffered = false;

protected:
    bool OnCommand(int id, int code) override;

protected:
    // Held once by the family's base; this class answers to the same name.
    using OptionsToggleButton::OnSize;
};
