/*
 * Shows a three-state value as a check box that fills its own window. The window text holds the
 * value as "1", "0" or empty, box.state holds the matching display state, and SetText keeps the
 * two in step. Panel values and clicks both pass through SetText; a click also sends
 * OnControlChanged.
 */
#include "ui/UICheckbox.h"

#include "core/Caption.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

#include <cwchar>

UICheckbox::UICheckbox(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& label)
    : UIControl(propertyId, parentControl)
{
    Wnd* parentWnd = parentControl ? parentControl->GetWnd() : nullptr;
    if (!CreateChild(parentWnd, {0, 0, 0, 0}, propertyId))
        TheUiHost().FatalError(L"Error creating checkbox window");
    SetBackgroundColor(UiColors().BackColor);
    uint32_t stringId = 0;
    const std::wstring caption = ResolveCaption(label, &stringId);
    if (!box.Create(this, {0, 0, 0, 0}, kBoxId, caption))
        TheUiHost().FatalError(L"Error creating checkbox window");
    if (stringId)
        box.SetCommand(static_cast<int>(stringId));
    SetText(value, true, false);
}

UICheckbox::~UICheckbox()
{
    DestroyWindow();
}

void UICheckbox::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    // State 0 is checked, 1 clear and 2 indeterminate: "5" gives state 0 and text "1", "-3" or
    // "abc" gives state 1 and "0", and an empty text stays empty with state 2. Unlike in the base
    // class, an empty value is reported too.
    std::wstring normalised;
    int state = 2;
    if (!text.empty()) {
        const bool on = std::wcstol(text.c_str(), nullptr, 10) > 0;
        state = on ? 0 : 1;
        normalised = on ? L"1" : L"0";
    }
    if (box.state != state) {
        box.state = state;
        box.Invalidate();
    }
    if (GetWindowText() != normalised)
        SetWindowText(normalised);
    if (notify && parent)
        parent->OnControl(id, normalised, isFinal);
}

void UICheckbox::Enable(bool enable)
{
    box.EnableWindow(enable);
    // The box state is derived again from the window text, without a report.
    if (enable)
        SetText(GetText(), true, false);
}

UiExtent UICheckbox::Measure(int availableWidth)
{
    return SplitColumn(availableWidth, BaseUnitsY(12, 8), 0, 1);
}

void UICheckbox::OnSize(int cx, int cy)
{
    box.MoveWindow({0, 0, cx, cy});
}

bool UICheckbox::OnCommand(int commandId, int code)
{
    (void)code;
    if (commandId != kBoxId)
        return false;
    // The box's state when the command arrives decides the value. It is reported before
    // OnControlChanged, so the parent already has the new value when it hears of the click.
    SetText(box.state == 0 ? L"1" : L"0", true, true);
    if (parent)
        parent->OnControlChanged(id);
    return true;
}
