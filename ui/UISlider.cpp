/*
 * Ties a slider to a buddy control by the rule value = position * scale + offset. SetText turns a
 * text into a position; OnValueChanged goes the other way and writes the value to the buddy with a
 * notification. The buddy is not owned.
 */
#include "ui/UISlider.h"

#include "core/Measure.h"

#include <cmath>
#include <cwchar>

namespace {
float Number(const std::wstring& text)
{
    return static_cast<float>(std::wcstod(text.c_str(), nullptr));
}
} // namespace

UISlider::UISlider(UIControl* parent, UIControl* buddy, float softMin, float softMax, int decimals, float stepSize)
    : UIControl(kId, parent), buddy(buddy), decimals(decimals)
{
    Wnd* parentWnd = parent ? parent->GetWnd() : nullptr;
    if (parentWnd)
        Create(parentWnd, {0, 0, 0, 0}, kId, false);
    // Limits of 20 and 70 give a scale of 0.5 and an offset of 20, so position 40 means 40 and
    // position 100 means 70.
    scale = (softMax - softMin) / 100.0f;
    offset = softMin;
    // Equal limits would make the scale 0 and the divisions below fail.
    if (std::fabs(scale) < 1e-5f)
        scale = 1;
    // Without a given step, one step is one unit of value: 2 positions at a scale of 0.5.
    step = stepSize != 0 ? stepSize : 1.0f / scale + 1e-5f;
    const std::wstring text = buddy ? buddy->GetText() : std::wstring();
    SetValue(text.empty() ? 0.0f : (Number(text) - offset) / scale);
}

void UISlider::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    (void)isFinal, (void)notify;
    SetValue(text.empty() ? 0.0f : (Number(text) - offset) / scale);
}

UiExtent UISlider::Measure(int availableWidth)
{
    int height = MinHeight();
    if (buddy && !buddy->hidden)
        height = std::max(height, buddy->Measure(availableWidth).height);
    return {0, 0, availableWidth, height};
}

void UISlider::OnValueChanged(float position, bool tracking)
{
    if (!buddy)
        return;
    const std::wstring text = FormatValue(0, position * scale + offset, decimals);
    // Letting go sends a final value even if it is unchanged. While dragging, values are not final
    // and are sent only when the formatted number differs from the buddy's.
    if (!tracking)
        buddy->SetText(text, true, true);
    else if (std::fabs(Number(buddy->GetText()) - Number(text)) >= 1e-5f)
        buddy->SetText(text, false, true);
    if (!buddy->hidden)
        buddy->SetFocus();
}
