/*
 * Pairs a label with an edit and passes texts between that edit and the parent. A push goes down
 * through SetText into the edit; a committed text comes up through OnControl and on to the parent.
 * The row's window text follows both directions.
 */
#include "ui/UIString.h"

#include "ui/UIStringEdit.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

UIString::UIString(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption)
    : UIControl(propertyId, parentControl)
{
    Wnd* parentWnd = parentControl ? parentControl->GetWnd() : nullptr;
    if (!CreateChild(parentWnd, {0, 0, 0, 0}, propertyId))
        TheUiHost().FatalError(L"Error creating string group window");
    SetBackgroundColor(UiColors().BackColor);
    label.textColor = UiColors().DlgTextColor;
    label.Create(this, {0, 0, 0, 0}, 0, caption);
    // The edit's constructor already calls OnControl on this row when the value is non-empty. The
    // member edit is still null during that call, so OnControl must not use it.
    edit = std::make_unique<UIStringEdit>(this, value);
}

UIString::~UIString()
{
    edit.reset();
    DestroyWindow();
}

void UIString::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    if (notify)
        return;
    // notify is passed as false so that the edit does not call back into OnControl and turn a push
    // into a report.
    edit->SetText(text, isFinal, false);
    if (GetWindowText() != text)
        SetWindowText(text);
}

void UIString::OnControl(int childId, const std::wstring& text, bool isFinal)
{
    if (childId != UIStringEdit::kId)
        return;
    if (GetWindowText() != text)
        SetWindowText(text);
    // A field the user cleared still gets through, because the edit sends it as "\n".
    if (!text.empty() && parent)
        parent->OnControl(id, text, isFinal);
}

void UIString::Enable(bool enable)
{
    EnableWindow(enable);
    label.EnableWindow(enable);
    edit->EnableWindow(enable);
}

UiExtent UIString::Measure(int availableWidth)
{
    return {0, 0, availableWidth, BaseUnitsY(12, 8)};
}

void UIString::OnSize(int cx, int cy)
{
    // edit stays null until the end of the constructor, so a size that arrives earlier has nothing
    // to lay out.
    if (cx == 0 || cy == 0 || !edit)
        return;
    const int left = BaseUnitsX(60, 4);
    label.MoveWindow({0, 0, left, cy});
    edit->MoveWindow({left, 0, cx, cy});
}
