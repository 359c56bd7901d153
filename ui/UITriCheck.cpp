/*
 * Shows a number as three boxes and turns clicks on them back into a number. The constructor,
 * Enable and OnCommand all go through SetText, which brings the boxes, the window text and, when
 * asked, the parent into line. A box state of 0 stands for a set bit and 1 for a clear one, so
 * tests on state read the opposite way round from the mask.
 */
#include "ui/UITriCheck.h"

#include "core/Caption.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

#include <cwchar>
#include <vector>

UITriCheck::UITriCheck(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& params)
    : UIControl(propertyId, parentControl)
{
    const wchar_t* const failure = L"Error creating UITriCheck window";
    Wnd* parentWnd = parentControl ? parentControl->GetWnd() : nullptr;
    if (!CreateChild(parentWnd, {0, 0, 0, 0}, propertyId))
        TheUiHost().FatalError(failure);
    SetBackgroundColor(UiColors().BackColor);
    std::vector<std::wstring> fields;
    SplitString(params.c_str(), fields, L',');
    // Missing captions become empty and surplus ones are dropped, so fields[1] to fields[3] can be
    // read below.
    fields.resize(4);
    label.textColor = UiColors().DlgTextColor;
    if (!label.Create(this, {0, 0, 0, 0}, 0, fields[0]))
        TheUiHost().FatalError(failure);
    for (int k = 0; k < 3; ++k) {
        boxes[k].state = 1;
        if (!boxes[k].Create(this, {0, 0, 0, 0}, kFirstBoxId + k, fields[static_cast<size_t>(k) + 1]))
            TheUiHost().FatalError(failure);
    }
    SetText(value, true, false);
}

UITriCheck::~UITriCheck()
{
    DestroyWindow();
}

void UITriCheck::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    // Empty text stays empty with every box clear, which keeps it distinct from "0".
    std::wstring value;
    long n = 0;
    if (!text.empty()) {
        n = std::wcstol(text.c_str(), nullptr, 10);
        value = std::to_wstring(n);
    }
    for (int k = 0; k < 3; ++k) {
        // For "5" boxes 0 and 2 get state 0 and box 1 gets state 1; zero and negative numbers
        // clear all three.
        const int state = n > 0 && (n >> k) & 1 ? 0 : 1;
        if (boxes[k].state != state) {
            boxes[k].state = state;
            boxes[k].Invalidate();
        }
    }
    if (GetWindowText() != value)
        SetWindowText(value);
    if (notify && parent)
        parent->OnControl(id, value, isFinal);
}

void UITriCheck::Enable(bool enable)
{
    label.EnableWindow(enable);
    for (Checkbox& box : boxes)
        box.EnableWindow(enable);
    if (enable)
        SetText(GetText(), true, false);
}

UiExtent UITriCheck::Measure(int availableWidth)
{
    return {0, 0, availableWidth, BaseUnitsY(12, 8)};
}

void UITriCheck::OnSize(int cx, int cy)
{
    const int left = BaseUnitsX(57, 4);
    label.MoveWindow({0, 0, left, cy});
    // Integer division can leave up to two pixels unused at the right: 100 pixels give three boxes
    // of 33.
    const int width = (cx - left) / 3;
    for (int k = 0; k < 3; ++k)
        boxes[k].MoveWindow({left + k * width, 0, left + (k + 1) * width, cy});
}

bool UITriCheck::OnCommand(int commandId, int code)
{
    (void)code;
    const int k = commandId - kFirstBoxId;
    if (k < 0 || k > 2)
        return false;
    // The mask is rebuilt from all three boxes, so the parent gets the whole value and not just
    // the bit that was clicked.
    const int mask = (boxes[0].state == 0 ? 1 : 0) + (boxes[1].state == 0 ? 2 : 0) + (boxes[2].state == 0 ? 4 : 0);
    SetText(std::to_wstring(mask), true, true);
    if (parent)
        parent->OnControlChanged(id);
    return true;
}
