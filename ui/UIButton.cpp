/*
 * Wraps a button window as a UIControl: the constructor creates it with an empty rectangle, clicks
 * go to the parent control by id, and Measure gives it one column's share of a row.
 */
#include "ui/UIButton.h"

#include "core/Caption.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"

UIButton::UIButton(UIControl* parentControl, int propertyId, const std::wstring& caption, int col, int columns)
    : UIControl(propertyId, parentControl), column(col), columnCount(columns)
{
    uint32_t stringId = 0;
    const std::wstring text = ResolveCaption(caption, &stringId);
    Wnd* parentWnd = parentControl ? parentControl->GetWnd() : nullptr;
    if (!Create(parentWnd, {0, 0, 0, 0}, propertyId, text))
        TheUiHost().FatalError(L"Error creating button window");
    // A caption that resolves to a string id makes that id the button's command; 0 leaves the
    // command unset.
    if (stringId)
        SetCommand(static_cast<int>(stringId));
}

UIButton::~UIButton()
{
    DestroyWindow();
}

void UIButton::Clicked()
{
    if (parent)
        parent->OnControlChanged(id);
}

void UIButton::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    ShowCaptionText(*this, *this, text, isFinal, notify);
}

UiExtent UIButton::Measure(int availableWidth)
{
    return SplitColumn(availableWidth, RowHeight(), column, columnCount);
}
