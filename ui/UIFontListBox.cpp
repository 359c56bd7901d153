/*
 * Keeps a font family name and a combo box in step, with user picks arriving through OnCommand and
 * taking the same SetText path as values set by the program.
 */
#include "ui/UIFontListBox.h"

#include "core/StringTable.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

#include <algorithm>

namespace {
constexpr uint32_t kFontLabel = 6295; // "Font"
}

UIFontListBox::UIFontListBox(UIControl* parentControl, int propertyId, const std::wstring& value)
    : UIListRow(parentControl, propertyId, LoadStr(kFontLabel), L"Error creating listbox group window")
{
    if (!fonts.Create(kWndVisible, {0, 0, 0, 0}, this, kListId))
        TheUiHost().FatalError(L"Error creating listbox group window");
    SetList(&fonts);
    if (value != family) {
        family = value;
        fonts.SelectFont(family);
    }
}

UIFontListBox::~UIFontListBox()
{
    // fonts is a member and is destroyed before the base class, so the base has to give up its
    // pointer first.
    SetList(nullptr);
}

void UIFontListBox::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    if (text == family)
        return;
    // GetText still returns the old family while the parent handles this report.
    if (notify && parent)
        parent->OnControl(id, text, isFinal);
    family = text;
    fonts.SelectFont(family);
}




bool UIFontListBox::OnCommand(int commandId, int code)
{
    if (commandId != kListId || code != CBN_SELCHANGE)
        return false;
    SetText(fonts.GetLBText(fonts.GetCurSel()), true, true);
    return true;
}
