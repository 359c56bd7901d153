/*
 * Shows one number as a row of toggles, with the toggle at value - firstValue checked. SetText is
 * the common path: it normalises the text, sets every toggle, keeps the result as window text and
 * reports it if asked. A click takes its new value from ClickValue and goes the same way.
 */
#include "ui/UIToggleRow.h"

#include "core/Caption.h"
#include "ui/ToolTip.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <cwchar>

UIToggleRow::UIToggleRow(UIControl* parentControl, int propertyId, const std::wstring& params,
                         const std::vector<int>& icons, const wchar_t* failureText)
    : UIControl(propertyId, parentControl)
{
    Wnd* parentWnd = parentControl ? parentControl->GetWnd() : nullptr;
    if (!CreateChild(parentWnd, {0, 0, 0, 0}, propertyId))
        TheUiHost().FatalError(failureText);
    SetBackgroundColor(UiColors().BackColor);
    std::vector<std::wstring> fields;
    SplitString(params.c_str(), fields, L',');
    // Guarantees a caption and one tip per icon, so fields[0] and fields[k + 1] exist.
    // "Align,Left" with three icons grows from two fields to four, the last two empty.
    fields.resize(std::max(fields.size(), icons.size() + 1));
    label.textColor = UiColors().DlgTextColor;
    if (!label.Create(this, {0, 0, 0, 0}, 0, fields[0]))
        TheUiHost().FatalError(failureText);
    for (size_t k = 0; k < icons.size(); ++k) {
        const std::wstring& tip = fields[k + 1];
        auto toggle = std::make_unique<Toggle>(true, false);
        toggle->icon = icons[k];
        if (!toggle->Create(this, {0, 0, 0, 0}, kFirstToggleId + static_cast<int>(k), tip))
            TheUiHost().FatalError(failureText);
        if (!tip.empty()) {
            toggle->tooltip = std::make_unique<ToolTip>(toggle.get());
            toggle->tooltip->AddTool(0, L"", tip, toggle.get(), false);
        }
        toggles.push_back(std::move(toggle));
    }
}

UIToggleRow::~UIToggleRow()
{
    toggles.clear();
    DestroyWindow();
}

void UIToggleRow::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    const std::wstring value = Normalise(text);
    // Every toggle is set, not just the new one, which clears the one that was on before.
    for (size_t k = 0; k < toggles.size(); ++k)
        toggles[k]->SetChecked(IsChecked(value, static_cast<int>(k)));
    if (GetWindowText() != value)
        SetWindowText(value);
    if (notify && parent)
        parent->OnControl(id, value, isFinal);
}

void UIToggleRow::Enable(bool enable)
{
    label.EnableWindow(enable);
    for (auto& toggle : toggles)
        toggle->EnableWindow(enable);
    // Applies the current value again without reporting it, so the check marks match it once the
    // row is enabled.
    if (enable)
        SetText(GetText(), true, false);
}

UiExtent UIToggleRow::Measure(int availableWidth)
{
    return {0, 0, availableWidth, RowHeight()};
}

void UIToggleRow::OnSize(int cx, int cy)
{
    if (cx == 0 || cy == 0)
        return;
    const int y = TogglesTop();
    const int height = cy - y;
    const int left = BaseUnitsX(60, 4);
    label.MoveWindow({0, y, left, y + height});
    for (size_t k = 0; k < toggles.size(); ++k) {
        // If the step is 34, the base unit 8 and left 120, the toggles span 120 to 152, 154 to 186
        // and so on, two pixels apart.
        const int x = left + static_cast<int>(k) * BaseUnitsX(17, 4);
        toggles[k]->MoveWindow({x, y, x + 4 * BaseUnitX(), y + height});
    }
}

bool UIToggleRow::OnCommand(int commandId, int code)
{
    (void)code;
    const int k = commandId - kFirstToggleId;
    if (k < 0 || k >= static_cast<int>(toggles.size()))
        return false;
    // Clicking the toggle that is already on gives the same value, so SetText checks it again. The
    // parent receives the value here, before the change notice below.
    SetText(ClickValue(k), true, true);
    if (parent)
        parent->OnControlChanged(id);
    return true;
}

std::wstring UIToggleRow::Normalise(const std::wstring& text) const
{
    // Brings equal numbers to one spelling: "01" becomes "1", and text without a number becomes
    // "0". Empty stays empty instead of turning into 0.
    return text.empty() ? text : std::to_wstring(std::wcstol(text.c_str(), nullptr, 10));
}

bool UIToggleRow::IsChecked(const std::wstring& text, int k) const
{
    // The empty test is needed because wcstol gives 0 for empty text, which would check the first
    // toggle when firstValue is 0.
    return !text.empty() && std::wcstol(text.c_str(), nullptr, 10) == firstValue + k;
}

std::wstring UIToggleRow::ClickValue(int k) const
{
    // The inverse of IsChecked: with firstValue 1, toggle 2 gives "3", and "3" checks toggle 2.
    return std::to_wstring(firstValue + k);
}
