/*
 * Makes a single toggle button serve as both window and row. A click reaches the parent through
 * OnToggled without a value, and the panel sets the look through SetState.
 */
#include "ui/UIToggle.h"

#include "core/Caption.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"

UIToggle::UIToggle(UIControl* parentControl, int propertyId, const std::wstring& caption, int col, int columns)
    : Toggle(true, true), UIControl(propertyId, parentControl), column(col), columnCount(columns)
{
    uint32_t stringId = 0;
    const std::wstring text = ResolveCaption(caption, &stringId);
    Wnd* parentWnd = parentControl ? parentControl->GetWnd() : nullptr;
    // stringId stays 0 unless ResolveCaption fills it in, and then no command is attached.
    if (Create(parentWnd, {0, 0, 0, 0}, propertyId, text) && stringId)
        SetCommand(static_cast<int>(stringId));
}

UIToggle::~UIToggle()
{
    DestroyWindow();
}

void UIToggle::SetState(int newState)
{
    if (newState == state)
        return;
    state = newState;
    if (state < 0) {
        // A negative state returns before SetChecked, so the check mark stays as it was.
        EnableWindow(false);
        return;
    }
    // State 0 clears the check but does not enable: after -1, it takes a 1 or a call to Enable.
    if (state == 1)
        EnableWindow(true);
    SetChecked(state == 1);
}

void UIToggle::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    ShowCaptionText(*this, *this, text, isFinal, notify);
}

void UIToggle::Enable(bool enable)
{
    if (IsWindowEnabled() != enable)
        EnableWindow(enable);
}

UiExtent UIToggle::Measure(int availableWidth)
{
    return SplitColumn(availableWidth, RowHeight(), column, columnCount);
}

void UIToggle::OnToggled()
{
    Invalidate();
    if (parent)
        parent->OnControlChanged(id);
}
