#pragma once

// A whole-number value shown twice: on a slider with a fixed range and in an edit field beside
// it ("%d"). The panels and the filter dialogs all edit their values this way.
#include "ui/NotifyEdit.h"
#include "ui/Slider.h"

#include <string>
#include <string_view>

namespace retoucher {

// The text as a whole number: leading blanks and a sign allowed, the digits up to the first
// other character; text that is no number counts as 0, beyond the int range as its end.
int ParseWholeNumber(std::wstring_view text);

class ValueField
{
public:
    // The slider in its rectangle, the edit in its own; ids of the slider and the edit.
    bool Create(Wnd* parent, const Rect& sliderRect, const Rect& editRect, int sliderId, int editId, int min, int max,
                int value);
    bool IsSlider(int id) const { return id == sliderId; }
    bool IsEdit(int id) const { return id == editId; }
    // The slider's value becomes the value and the edit shows it.
    void FromSlider();
    // The edit's text parsed and clamped becomes the value; the edit and the slider show it.
    void FromEdit();
    // Shows the value on both.
    void Show();
    void Enable(bool on);
    int Clamp(int v) const { return v < min ? min : v > max ? max : v; }

    int value = 0;
    int min = 0;
    int max = 100;
    int sliderId = 0;
    int editId = 0;
    Slider slider;
    NotifyEdit edit;
};

} // namespace retoucher
