/*
 * Lays out the label, preview and button of a row edited in a dialog, and routes both ways of
 * opening it to the derived row's EditText. OnCommand takes the button, PreTranslateMessage a
 * mouse press on the preview. The constructor fills the preview but not stored, which is left to
 * the derived row.
 */
#include "ui/UITextRow.h"

#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

UITextRow::UITextRow(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
                     const wchar_t* failureText)
    : UIControl(propertyId, parentControl)
{
    Wnd* parentWnd = parentControl ? parentControl->GetWnd() : nullptr;
    if (!CreateChild(parentWnd, {0, 0, 0, 0}, 0))
        TheUiHost().FatalError(failureText);
    SetBackgroundColor(UiColors().BackColor);
    label.textColor = UiColors().DlgTextColor;
    if (!caption.empty())
        label.Create(this, {0, 0, 0, 0}, 0, caption);
    preview.framed = true;
    preview.textColor = UiColors().DlgTextColor;
    preview.Create(this, {0, 0, 0, 0}, 0, PreviewText(value));
    button.Create(this, {0, 0, 0, 0}, kButtonId, L"...");
}

UITextRow::~UITextRow()
{
    DestroyWindow();
}

std::wstring UITextRow::PreviewText(const std::wstring& text)
{
    // The cut comes before the search: "one\ntwo" gives "one...", but 400 characters without a
    // line feed give the first 299 and no dots.
    std::wstring shown = text.substr(0, 299);
    if (const size_t lineFeed = shown.find(L'\n'); lineFeed != std::wstring::npos)
        shown = shown.substr(0, lineFeed) + L"...";
    return shown;
}

void UITextRow::Enable(bool enable)
{
    label.EnableWindow(enable);
    preview.EnableWindow(enable);
    button.EnableWindow(enable);
}

UiExtent UITextRow::Measure(int availableWidth)
{
    return {0, 0, availableWidth, BaseUnitsY(14, 8)};
}

void UITextRow::OnSize(int cx, int cy)
{
    if (cx == 0 || cy == 0)
        return;
    const int left = BaseUnitsX(60, 4);
    label.MoveWindow({0, 0, left, cy}, false);
    // The preview takes what the label, gap and button leave. If those are 120, 6 and 36 and cx is
    // 400, e is 238: the preview spans 120 to 358 and the button 364 to 400.
    int e = cx - BaseUnitsX(3, 4) - BaseUnitsX(18, 4) - left;
    // Keeps the preview's width positive in a narrow row; the button may then extend past cx.
    if (e <= 10)
        e = 10;
    preview.MoveWindow({left, 0, left + e, cy});
    const int x = left + BaseUnitsX(3, 4) + e;
    button.MoveWindow({x, 0, x + BaseUnitsX(18, 4), cy});
}

bool UITextRow::OnCommand(int commandId, int code)
{
    (void)code;
    if (commandId != kButtonId)
        return false;
    EditText();
    return true;
}

bool UITextRow::PreTranslateMessage(WndMessage& message)
{
    // Only a press on the preview itself counts, and a disabled preview lets it pass on unhandled.
    if (message.kind != WndMessage::Kind::LButtonDown || message.target != &preview || !preview.IsWindowEnabled())
        return false;
    EditText();
    return true;
}
