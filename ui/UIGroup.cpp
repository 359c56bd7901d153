/*
 * Stacks rows in one window and, when collapsible, hides them under a header toggle. A header
 * click flips the state, stores it in the profile and has the panel lay out again. Measure and
 * LayoutRows walk the visible rows with matching gaps, so spacing changed in one must be changed
 * in the other. A row's change goes to the parent first and may then cause a new layout.
 */
#include "ui/UIGroup.h"

#include "core/TextConv.h"
#include "ui/UIButton.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

#include <algorithm>

namespace {
constexpr const char* kSection = "Settings";
}

UIGroup::UIGroup(UIControl* panel, int propertyId, const std::wstring& groupTitle, bool isCollapsible,
                 bool expandedByDefault, const std::wstring& keySuffix)
    : UIControl(propertyId, panel), title(groupTitle), collapsible(isCollapsible)
{
    Wnd* parentWnd = panel ? panel->GetWnd() : nullptr;
    if (!CreateChild(parentWnd, {0, 0, 0, 0}, 0))
        TheUiHost().FatalError(L"Error creating uigroup window");
    SetFont(UiFont());
    SetWindowText(title);
    SetBackgroundColor(UiColors().BackColor);
    // A group that cannot collapse stays expanded, gets no header window and has no stateKey.
    if (!collapsible)
        return;
    if (!header.Create(this, {0, 0, 0, 0}, propertyId, title))
        TheUiHost().FatalError(L"Error creating uigroup window");
    expanded = expandedByDefault;
    if (!keySuffix.empty()) {
        // Title "Text" with suffix "Wall" gives "UIGroup_Text_Wall"; groups with equal title and
        // suffix share one remembered state.
        stateKey = L"UIGroup_" + title + L"_" + keySuffix;
        expanded = TheUiHost().ProfileInt(kSection, WideToUtf8(stateKey).c_str(), expandedByDefault ? 1 : 0) != 0;
    }
    header.SetChecked(expanded);
}

UIGroup::~UIGroup()
{
    // Destroying the window takes its child windows along, so it happens while the header member
    // still exists.
    DestroyWindow();
}

// Moves no rows itself: the caller has to start a layout afterwards, as OnCommand does.
void UIGroup::SetExpanded(bool expand)
{
    if (!collapsible)
        return;
    expanded = expand;
    header.SetChecked(expand);
    if (!stateKey.empty())
        TheUiHost().WriteProfileInt(kSection, WideToUtf8(stateKey).c_str(), expand ? 1 : 0);
}

bool UIGroup::OnCommand(int commandId, int code)
{
    (void)code;
    // The header was created with the group's own id, so this test comes before the search through
    // the rows.
    if (collapsible && commandId == id && header.HasWindow()) {
        SetExpanded(!expanded);
        if (UIControl* panel = GetPanel())
            panel->Layout();
        return true;
    }
    // A row's button posts its click to the group window; it goes back to the row.
    for (UIControl* child : children)
        if (child->id == commandId)
            if (auto* button = dynamic_cast<UIButton*>(child)) {
                button->Clicked();
                return true;
            }
    return false;
}

void UIGroup::OnControlChanged(int childId)
{
    // The parent handles the change before LayoutNeeded is asked, so the answer can reflect what
    // that handling altered.
    if (parent)
        parent->OnControlChanged(childId);
    if (UIControl* panel = GetPanel(); panel && panel->LayoutNeeded())
        panel->Layout();
}

UiExtent UIGroup::Measure(int availableWidth)
{
    const int childWidth = std::max(64, availableWidth - BaseUnitsX(12, 4));
    int height = collapsible ? RowHeight() : 0;
    if (expanded) {
        // With the 3 units before each row this leaves 6 units below the last one, rounding aside,
        // because LayoutRows starts only 3 below the header.
        height += BaseUnitsY(6, 8);
        for (UIControl* row : children) {
            if (row->hidden)
                continue;
            const UiExtent e = row->Measure(childWidth);
            height += BaseUnitsY(3, 8) + e.y + e.height;
        }
    }
    return {0, 0, availableWidth, height};
}

void UIGroup::LayoutRows()
{
    const Rect client = GetClientRect();
    if (client.IsEmpty())
        return;
    // Visibility is set before the early return below; otherwise a collapsed group would leave its
    // rows showing.
    for (UIControl* row : children)
        if (Wnd* wnd = row->GetWnd())
            wnd->ShowWindow(expanded && !row->hidden);
    int cursor = 0;
    if (collapsible) {
        header.MoveWindow({BaseUnitsX(3, 4), 0, BaseUnitsX(3, 4) + client.Width() - BaseUnitsX(6, 4), RowHeight()}, false);
        cursor = RowHeight();
    }
    if (!expanded)
        return;
    const int left = BaseUnitsX(6, 4);
    const int width = client.Width() - BaseUnitsX(12, 4);
    cursor += BaseUnitsY(3, 8);
    for (UIControl* row : children) {
        if (row->hidden)
            continue;
        const UiExtent e = row->Measure(width);
        if (Wnd* wnd = row->GetWnd())
            wnd->MoveWindow({left + e.x, cursor + e.y, left + e.x + e.width, cursor + e.y + e.height}, false);
        cursor += e.y + e.height + BaseUnitsY(3, 8);
    }
}

void UIGroup::OnPaint(DrawContext& dc)
{
    const Rect client = GetClientRect();
    dc.FillRect(client, UiColors().BackColor);
    // The frame's top edge runs through the middle of the header row.
    if (collapsible && expanded)
        dc.FrameRect({0, RowHeight() / 2, client.right, client.bottom}, UiColors().DivLineColor);
}
