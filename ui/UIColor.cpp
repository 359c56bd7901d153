/*
 * Edits a colour through a swatch beside a label. The swatch's colour is the row's only stored
 * value: GetText formats it and SetText parses into it. A click runs the chooser and sends the
 * result back through SetText, which shows and reports it.
 */
#include "ui/UIColor.h"

#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

#include <cwchar>

namespace {
constexpr int kSwatchId = 1;
constexpr uint32_t kOpaque = 0xFF000000u;

std::wstring FormatColor(uint32_t value)
{
    // Ten digits and the terminator are the longest result, so 16 characters are enough.
    wchar_t text[16];
    std::swprintf(text, 16, L"%u", static_cast<unsigned>(value));
    return text;
}
} // namespace

UIColor::UIColor(UIControl* parentControl, int propertyId, uint32_t colorValue, const std::wstring& labelText)
    : UIControl(propertyId, parentControl)
{
    Wnd* parentWnd = parentControl ? parentControl->GetWnd() : nullptr;
    if (!CreateChild(parentWnd, {0, 0, 0, 0}, propertyId))
        TheUiHost().FatalError(L"Error creating color group window");
    SetBackgroundColor(UiColors().BackColor);
    label.textColor = UiColors().DlgTextColor;
    if (!label.Create(this, {0, 0, 0, 0}, 0, labelText))
        TheUiHost().FatalError(L"Error creating color group window");
    if (!swatch.Create(this, {0, 0, 0, 0}, kSwatchId, colorValue))
        TheUiHost().FatalError(L"Error creating color group window");
}

UIColor::~UIColor()
{
    DestroyWindow();
}

std::wstring UIColor::GetText()
{
    return FormatColor(swatch.color);
}

void UIColor::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    // Text that doesn't start with a number, the empty text included, sets colour 0. The parent
    // receives the text as it was passed in, not the parsed number.
    swatch.SetColor(static_cast<uint32_t>(std::wcstoul(text.c_str(), nullptr, 10)));
    // An empty text is reported too: it is how a cleared colour reaches the panel.
    if (notify && parent)
        parent->OnControl(id, text, isFinal);
}

void UIColor::Enable(bool enable)
{
    EnableWindow(enable);
    swatch.EnableWindow(enable);
    label.EnableWindow(enable);
}

UiExtent UIColor::Measure(int availableWidth)
{
    return {0, 0, availableWidth, BaseUnitsY(14, 8)};
}

void UIColor::OnSize(int cx, int cy)
{
    if (cx == 0 || cy == 0)
        return;
    const int labelWidth = BaseUnitsX(60, 4);
    const int height = BaseUnitsY(14, 8);
    label.MoveWindow({0, 0, labelWidth, height});
    // The label width cancels out, so the right edge is at 30 base units whatever cx is. With a
    // base unit of 8 the label covers 0 to 120 and the swatch 120 to 240.
    swatch.MoveWindow({labelWidth, 0, labelWidth + BaseUnitX() * 30 - labelWidth, height});
    label.Invalidate();
    swatch.Invalidate();
}

bool UIColor::OnCommand(int commandId, int code)
{
    (void)code;
    if (commandId != kSwatchId)
        return false;
    uint32_t chosen = swatch.color;
    // A cancelled chooser still counts as handled, but nothing is changed or reported.
    if (!ChooseCustomColor(this, chosen))
        return true;
    // The top byte keeps a chosen black apart from the 0 of an empty text. A chosen 0x0000FF is
    // reported as "4278190335".
    SetText(FormatColor(chosen | kOpaque), true, true);
    return true;
}
