/*
 * Builds a read-only row from a window of its own with two child texts, and keeps the value twice:
 * in the framed child and as the row's window text. SetText writes each copy only where it differs
 * and makes no call to the parent. OnSize places the children within the height that Measure asked
 * for.
 */
#include "ui/UIStatic.h"

#include "core/TextCompare.h"
#include "objects/properties/Prop.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

#include <cwchar>

UIStatic::UIStatic(UIControl* parentControl, int propertyId, const std::wstring& text, const std::wstring& caption,
                   Color background)
    : UIControl(propertyId, parentControl)
{
    const wchar_t* const failure = L"Error creating UIStatic group window";
    Wnd* parentWnd = parentControl ? parentControl->GetWnd() : nullptr;
    if (!CreateChild(parentWnd, {0, 0, 0, 0}, propertyId))
        TheUiHost().FatalError(failure);
    SetBackgroundColor(UiColors().BackColor);
    // The caption "(italic)" is a switch, not a label: it leaves label null, just as an empty
    // caption does.
    const bool italic = EqualNoCase(caption, L"(italic)");
    if (!caption.empty() && !italic) {
        label = std::make_unique<Static>();
        label->textColor = UiColors().DlgTextColor;
        // A label whose window could not be made is dropped, so the null tests on label cover this
        // case too.
        if (!label->Create(this, {0, 0, 0, 0}, 0, caption))
            label.reset();
    }
    value.framed = true;
    value.textColor = UiColors().DlgTextColor;
    value.backColor = background;
    value.Create(this, {0, 0, 0, 0}, 0, text);
    if (italic) {
        DrawFont font = DrawFont::FromPoints(L"MS Shell Dlg", 80, ScreenDpi());
        font.italic = true;
        value.SetFont(font);
    }
    SetWindowText(text);
}

Color UIStatic::BackgroundOf(const Prop& prop)
{
    // Text that does not start with a number gives 0, the mark for the theme's colour; "255" gives
    // 255.
    return static_cast<Color>(std::wcstoul(prop.extra1.c_str(), nullptr, 10));
}

UIStatic::~UIStatic()
{
    DestroyWindow();
}

void UIStatic::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    (void)isFinal, (void)notify;
    if (value.GetWindowText() != text) {
        value.SetWindowText(text);
        value.Invalidate();
    }
    if (GetWindowText() != text)
        SetWindowText(text);
}

void UIStatic::Enable(bool enable)
{
    EnableWindow(enable);
    if (label)
        label->EnableWindow(enable);
    value.EnableWindow(enable);
}

UiExtent UIStatic::Measure(int availableWidth)
{
    return {0, 0, availableWidth, BaseUnitsY(12, 8)};
}

void UIStatic::OnSize(int cx, int cy)
{
    const int left = BaseUnitsX(60, 4);
    if (label)
        label->MoveWindow({0, 0, left, BaseUnitsY(12, 8)});
    // The value starts at the label column even without a label, so values stay aligned from row
    // to row. cx is the right edge here, not a width.
    value.MoveWindow({left, 0, cx, cy});
}
