/*
 * Keeps one clamped number in step with a slider and an edit field. value is the number that
 * counts: FromSlider and FromEdit take it from one control, and Show writes it to whichever
 * controls have a window.
 */
#include "retoucher/ValueField.h"

#include <climits>
#include <cmath>
#include <cwctype>

namespace retoucher {

int ParseWholeNumber(std::wstring_view text)
{
    size_t i = 0;
    while (i < text.size() && std::iswspace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        // Capping at INT_MAX + 1 stops long digit strings from overflowing, yet still lets
        // -2147483648 through.
        if (value > int64_t(INT_MAX) + 1)
            value = int64_t(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    return int(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

bool ValueField::Create(Wnd* parent, const Rect& sliderRect, const Rect& editRect, int sliderIdIn, int editIdIn,
                        int minIn, int maxIn, int valueIn)
{
    sliderId = sliderIdIn;
    editId = editIdIn;
    min = minIn;
    max = maxIn;
    // Clamp reads min and max, so they must be set first.
    value = Clamp(valueIn);
    if (!slider.Create(parent, sliderRect, sliderId, true) || !edit.Create(parent, editRect, editId))
        return false;
    slider.min = float(min);
    slider.max = float(max);
    Show();
    return true;
}

void ValueField::FromSlider()
{
    value = Clamp(int(std::lround(slider.value)));
    edit.SetWindowText(std::to_wstring(value));
}

void ValueField::FromEdit()
{
    // With a range of 0 to 100, "250x" parses as 250, becomes 100, and Show replaces the typed
    // text.
    value = Clamp(ParseWholeNumber(edit.GetWindowText()));
    Show();
}

void ValueField::Show()
{
    if (edit.HasWindow())
        edit.SetWindowText(std::to_wstring(value));
    if (slider.HasWindow())
        slider.SetValue(float(value));
}

void ValueField::Enable(bool on)
{
    if (slider.HasWindow())
        slider.EnableWindow(on);
    if (edit.HasWindow())
        edit.EnableWindow(on);
}

} // namespace retoucher
