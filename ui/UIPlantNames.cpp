/*
 * Shows the first two lines of a four-line names value and lets a dialog edit them. The row's
 * window text holds the whole value: SetText writes it, and OnCommand reads it back, splits it,
 * runs the dialog and sends the joined result through SetText again. A value with another number
 * of lines can be shown but does not open the dialog.
 */
#include "ui/UIPlantNames.h"

#include "core/Caption.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <vector>

namespace {
constexpr int kEllipsis = 10169; // "..."

std::vector<std::wstring> Lines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    SplitString(text.c_str(), lines, L'\n');
    return lines;
}
} // namespace

UIPlantNames::UIPlantNames(UIControl* parentControl, int propertyId, const std::wstring& value)
    : UIControl(propertyId, parentControl)
{
    const wchar_t* const failure = L"Error creating UIPlantNames group window";
    Wnd* parentWnd = parentControl ? parentControl->GetWnd() : nullptr;
    if (!CreateChild(parentWnd, {0, 0, 0, 0}, propertyId))
        TheUiHost().FatalError(failure);
    SetBackgroundColor(UiColors().BackColor);
    if (button.Create(this, {0, 0, 0, 0}, kButtonId, LoadStr(kEllipsis)))
        button.SetCommand(kEllipsis);
    for (Static* line : {&commonName, &botanicalName}) {
        line->textColor = UiColors().DlgTextColor;
        line->endEllipsis = true;
        line->Create(this, {0, 0, 0, 0}, 0, L"", 0);
    }
    // The starting value came from the parent, so it is not reported back.
    SetText(value, true, false);
    commonName.ShowWindow(true);
    botanicalName.ShowWindow(true);
}

UIPlantNames::~UIPlantNames()
{
    DestroyWindow();
}

void UIPlantNames::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    const std::vector<std::wstring> lines = Lines(text);
    // Missing lines leave their label empty: a value of one line fills the common name and clears
    // the botanical one.
    commonName.SetWindowText(lines.size() > 0 ? lines[0] : std::wstring());
    botanicalName.SetWindowText(lines.size() > 1 ? lines[1] : std::wstring());
    commonName.Invalidate();
    botanicalName.Invalidate();
    if (GetWindowText() != text)
        SetWindowText(text);
    // An empty text clears the row but is not reported to the parent.
    if (notify && parent && !text.empty())
        parent->OnControl(id, text, isFinal);
}

void UIPlantNames::Enable(bool enable)
{
    EnableWindow(enable);
    commonName.EnableWindow(enable);
    botanicalName.EnableWindow(enable);
    button.EnableWindow(enable);
}

UiExtent UIPlantNames::Measure(int availableWidth)
{
    // This must agree with OnSize. With a text line of 20 and a row height of 24 it gives 50: the
    // second line then runs from 27 to 47, leaving 3 pixels below.
    return {0, 0, availableWidth, BaseUnitsY(12, 8) + std::max(BaseUnitsY(12, 8), RowHeight()) + 6};
}

void UIPlantNames::OnSize(int cx, int cy)
{
    if (cx == 0 || cy == 0)
        return;
    const int bx = cx - BaseUnitsX(3, 4) - BaseUnitsX(18, 4);
    button.MoveWindow({bx, 3, bx + BaseUnitsX(18, 4), 3 + RowHeight()});
    const int line = BaseUnitsY(12, 8);
    // The common name ends where the button starts, so the two do not overlap.
    commonName.MoveWindow({6, 3, bx, 3 + line - 3});
    const int y = std::max(line, RowHeight()) + 3;
    // This line starts below both the first line and the button, so it can use nearly the full
    // width: at cx 200 it spans 6 to 197.
    botanicalName.MoveWindow({6, y, 6 + cx - 9, y + line});
}

void UIPlantNames::OnPaint(DrawContext& dc)
{
    const Rect client = GetClientRect();
    dc.FillRect(client, UiColors().BackColor);
    dc.FrameRect(client, UiColors().DivLineColor);
}

bool UIPlantNames::OnCommand(int commandId, int code)
{
    (void)code;
    if (commandId != kButtonId)
        return false;
    const std::wstring old = GetWindowText();
    const std::vector<std::wstring> lines = Lines(old);
    // The dialog needs all four names. The command still counts as handled.
    if (lines.size() != 4)
        return true;
    std::wstring names[4] = {lines[0], lines[1], lines[2], lines[3]};
    if (!TheUiHost().RunPlantNamesDlg(this, names))
        return true;
    // The two alternative names are taken from the old value, so whatever the dialog leaves in
    // names[2] and names[3] is not used.
    const std::wstring value = names[0] + L"\n" + names[1] + L"\n" + lines[2] + L"\n" + lines[3];
    // An answer that differs in letter case alone leaves the value as it was.
    if (!EqualNoCase(value, old))
        SetText(value, true, true);
    return true;
}
