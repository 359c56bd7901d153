/*
 * Keeps a number in step between an edit, a slider and the row's own window text. Values from the
 * panel go down through SetText to both children without notice. Reports from the edit come up
 * through OnControl, which updates the slider and passes them on under the row's id. The edit must
 * exist before the slider, which is given a pointer to it.
 */
#include "ui/UIFloat.h"

#include "ui/UIFloatEdit.h"
#include "ui/UISlider.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

#include <algorithm>

UIFloat::UIFloat(UIControl* parentControl, int propertyId, const std::wstring& value, float min, float max,
                 float sliderMinimum, float sliderMaximum, int decimalCount, const std::wstring& labelText, int kind,
                 bool withEdit, float sliderStep)
    : UIControl(propertyId, parentControl), minimum(min), maximum(max), decimals(decimalCount), showEdit(withEdit)
{
    Wnd* parentWnd = parentControl ? parentControl->GetWnd() : nullptr;
    if (!CreateChild(parentWnd, {0, 0, 0, 0}, propertyId))
        TheUiHost().FatalError(L"Error creating float group window");
    SetBackgroundColor(UiColors().BackColor);
    label.textColor = UiColors().DlgTextColor;
    if (!label.Create(this, {0, 0, 0, 0}, 0, labelText))
        TheUiHost().FatalError(L"Error creating float group window");
    // The edit registers itself in the Tab order.
    edit = std::make_unique<UIFloatEdit>(this, kind, minimum, maximum, decimals);
    if (!edit->HasWindow())
        TheUiHost().FatalError(L"Error creating float group window");
    // Notifying here lets the edit's report reach OnControl and from there the parent, so the
    // panel can hear from this row while it is still being built.
    edit->SetText(value, true, true);
    // A row without a visible edit still creates one, because OnControl accepts reports from the
    // edit alone. The hidden flag makes FocusRing pass over it.
    if (!showEdit) {
        edit->ShowWindow(false);
        edit->hidden = true;
    }
    slider = std::make_unique<UISlider>(this, edit.get(), sliderMinimum, sliderMaximum, decimals, sliderStep);
    if (!slider->HasWindow())
        TheUiHost().FatalError(L"Error creating float group window");
    slider->SetText(value, true, false);
    SetWindowText(value);
}

UIFloat::~UIFloat()
{
    // The slider was given the edit's pointer, so it is destroyed first.
    slider.reset();
    edit.reset();
    DestroyWindow();
}

void UIFloat::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    // The children are set without notice, so the row reports once, under its own id.
    edit->SetText(text, isFinal, false);
    slider->SetText(text, isFinal, false);
    SetWindowText(text);
    if (notify && parent && !text.empty())
        parent->OnControl(id, text, isFinal);
}

void UIFloat::OnControl(int childId, const std::wstring& text, bool isFinal)
{
    // Reports with another id are ignored; the edit is the one source of the row's value.
    if (childId != UIFloatEdit::kId)
        return;
    // The edit's first report comes while the row is being built, before the slider exists.
    if (slider)
        slider->SetText(text, isFinal, false);
    SetWindowText(text);
    if (parent && !text.empty())
        parent->OnControl(id, text, isFinal);
}

void UIFloat::Enable(bool enable)
{
    EnableWindow(enable);
    label.EnableWindow(enable);
    edit->EnableWindow(enable);
    slider->EnableWindow(enable);
}

UiExtent UIFloat::Measure(int availableWidth)
{
    int height = slider->Measure(availableWidth).height;
    // A hidden edit doesn't add to the height.
    if (showEdit)
        height = std::max(height, edit->Measure(availableWidth).height);
    return {0, 0, availableWidth, height};
}

void UIFloat::OnSize(int cx, int cy)
{
    // A size can arrive while the constructor is still running, before both children exist.
    if (cx == 0 || cy == 0 || !slider || !edit)
        return;
    const int labelWidth = BaseUnitsX(60, 4);
    label.MoveWindow({0, 0, labelWidth, cy}, false);
    // Narrower than its two end buttons and one step, the slider's track would vanish.
    const int minSlider = 2 * slider->Inset() + 2;
    // With a base unit of 8 and cx 300, the label takes 120 and the edit reserves 80, which leaves
    // the slider 100.
    const int sliderWidth = std::max(minSlider, cx - labelWidth - (showEdit ? BaseUnitsX(40, 4) : 0));
    slider->MoveWindow({labelWidth, 0, labelWidth + sliderWidth, cy}, false);
    if (showEdit) {
        const int editLeft = labelWidth + sliderWidth + BaseUnitsX(3, 4);
        // When the slider's minimum width pushes editLeft past cx, the edit gets width 0 instead
        // of a negative one.
        edit->MoveWindow({editLeft, 0, std::max(editLeft, cx), cy}, false);
    }
}
