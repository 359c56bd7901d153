/*
 * Gives panel controls their default behaviour and places them in columns. Questions and reports
 * climb the parent links until an override answers; at a root without one they end in null, false,
 * -1 or an empty list. FocusRing keeps the Tab order that RegisterFocusable and FocusNext ask for,
 * and SplitColumn works out the extents of rows that share a line.
 */
#include "ui/UIControl.h"

#include "core/Caption.h"
#include "platform/window/Wnd.h"
#include "ui/UiMetrics.h"

#include <algorithm>
#include <cwchar>

UIControl::~UIControl()
{
    // Without ownsChildren the list is just dropped. A control doesn't leave its parent's list
    // here, so a child of an owning parent must not be deleted elsewhere as well.
    if (ownsChildren)
        for (UIControl* child : children)
            delete child;
    children.clear();
}

UIControl* UIControl::GetPanel()
{
    return parent ? parent->GetPanel() : nullptr;
}

bool UIControl::ShowsClassDefaults()
{
    return parent && parent->ShowsClassDefaults();
}

std::vector<Object*> UIControl::ShownObjects()
{
    return parent ? parent->ShownObjects() : std::vector<Object*>();
}

void UIControl::OnControlChanged(int childId)
{
    (void)childId;
}

std::wstring UIControl::GetText()
{
    Wnd* wnd = GetWnd();
    return wnd ? wnd->GetWindowText() : std::wstring();
}

void UIControl::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    if (Wnd* wnd = GetWnd(); wnd && wnd->GetWindowText() != text)
        wnd->SetWindowText(text);
    // Rows for which empty is a value of its own, such as the check box and the colour row,
    // override this to report it.
    if (notify && parent && !text.empty())
        parent->OnControl(id, text, isFinal);
}

void UIControl::OnControl(int childId, const std::wstring& text, bool isFinal)
{
    // The id is passed on unchanged, so the panel sees the row that reported and not the
    // containers between.
    if (parent)
        parent->OnControl(childId, text, isFinal);
}

Wnd* UIControl::GetPanelWnd()
{
    return parent ? parent->GetPanelWnd() : nullptr;
}

void UIControl::AddChild(UIControl* child)
{
    // The child's parent link is not set here; it comes from the child's constructor.
    children.push_back(child);
}

void UIControl::FocusNext(UIControl* from)
{
    if (parent)
        parent->FocusNext(from);
}

int UIControl::RegisterFocusable(UIControl* control)
{
    return parent ? parent->RegisterFocusable(control) : -1;
}

int FocusRing::Register(UIControl* control)
{
    const auto it = std::find(m_list.begin(), m_list.end(), control);
    if (it != m_list.end())
        return static_cast<int>(it - m_list.begin());
    m_list.push_back(control);
    return static_cast<int>(m_list.size()) - 1;
}

void FocusRing::Next(UIControl* from)
{
    const auto it = std::find(m_list.begin(), m_list.end(), from);
    if (it == m_list.end())
        return;
    const size_t n = m_list.size();
    const size_t start = static_cast<size_t>(it - m_list.begin());
    // With three controls and start 2 the order tried is 0, 1, 2, so the last step comes back to
    // `from`.
    for (size_t step = 1; step <= n; ++step) {
        UIControl* candidate = m_list[(start + step) % n];
        Wnd* wnd = candidate->GetWnd();
        if (!candidate->hidden && candidate->IsFocusable() && wnd && wnd->IsWindowEnabled()) {
            candidate->SetFocus();
            return;
        }
    }
}

UiExtent SplitColumn(int width, int height, int column, int columns)
{
    UiExtent e;
    e.height = height;
    if (column < 0) {
        // The two minus signs cancel: width 200 and column -50 give 100.
        e.width = (width * column) / -100;
        return e;
    }
    if (columns <= 1) {
        e.width = width;
        return e;
    }
    // With width 200, two columns and a gap of 6, column 0 covers 0 to 94 and column 1 covers 100
    // to 200. The division drops any remainder: three columns of 66 end at 198.
    const int cw = width / columns;
    e.x = cw * column;
    e.width = column >= columns - 1 ? cw : cw - BaseUnitsX(3, 4);
    // The container has already moved down by the previous row's height and gap, so the negative y
    // takes this row back up to that line.
    e.y = column == 0 ? 0 : -(height + BaseUnitsY(3, 8));
    return e;
}

void ParseColumnParams(const std::wstring& params, int& column, int& columns)
{
    // A partial match may already have written column, as "3" does, so both values are set again.
    if (std::swscanf(params.c_str(), L"%d,%d", &column, &columns) != 2) {
        column = 0;
        columns = 2;
    }
}

void ShowCaptionText(Wnd& wnd, UIControl& control, const std::wstring& text, bool isFinal, bool notify)
{
    // The resolved caption is what gets compared, shown and reported, never the "#n" form.
    const std::wstring shown = ResolveCaption(text);
    if (wnd.GetWindowText() != shown) {
        wnd.SetWindowText(shown);
        wnd.Invalidate();
    }
    if (notify && control.parent && !shown.empty())
        control.parent->OnControl(control.id, shown, isFinal);
}
