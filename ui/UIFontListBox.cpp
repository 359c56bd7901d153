#include "ui/UIFontListBox.h"

#include "core/StringTable.h"
#include "ui/UiMetrics.h"
#include "ui/UiServices.h"
#include "ui/UiTheme.h"

#include <algorithm>

namespace {
constexpr uint32_t kFontLabel = 6295; // "Font"
}

UIFontListBox::UIFontListBox(UIControl* parentControl, int propertyId, const std::wstring& value)
    : UIControl(propertyId, parentControl)
{
    Wnd* parentWnd = parentControl ? parentControl->GetWnd() : nullptr;
    if (!CreateChild(parentWnd, {0, 0, 0, 0}, propertyId))
        UiFatalError(L"Error creating listbox group window");
    SetBackgroundColor(UiColors().BackColor);
    label.textColor = UiColors().DlgTextColor;
    if (!label.Create(this, {0, 0, 0, 0}, 0, LoadStr(kFontLabel)) ||
        !fonts.Create(kWndVisible, {0, 0, 0, 0}, this, kListId))
        UiFatalError(L"Error creating listbox group window");
    if (value != family) {
        family = value;
        fonts.SelectFont(family);
    }
}

UIFontListBox::~UIFontListBox()
{
    DestroyWindow();
}

void UIFontListBox::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    if (text == family)
        return;
    if (notify && parent)
        parent->OnControl(id, text, isFinal);
    family = text;
    fonts.SelectFont(family);
}

void UIFontListBox::Enable(bool enable)
{
    EnableWindow(enable);
    fonts.EnableWindow(enable);
    label.EnableWindow(enable);
}

UiExtent UIFontListBox::Measure(int availableWidth)
{
    return {0, 0, availableWidth, std::max(BaseUnitsY(12, 8), GetClientRect().Height())};
}

void UIFontListBox::OnSize(int cx, int cy)
{
    (void)cy;
    const int left = BaseUnitsX(60, 4);
    const int height = BaseUnitsY(12, 8);
    label.MoveWindow({0, 0, left, height});
    fonts.MoveWindow({left, 0, left + std::max(30, cx - left), height});
}

bool UIFontListBox::OnCommand(int commandId, int code)
{
    if (commandId != kListId || code != CBN_SELCHANGE)
        return false;
    SetText(fonts.GetLBText(fonts.GetCurSel()), true, true);
    return true;
}
