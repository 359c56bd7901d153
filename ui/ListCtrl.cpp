#include "ui/ListCtrl.h"

#include "core/TextUtil.h"
#include "platform/window/WindowMessages.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <algorithm>

namespace {
constexpr int kEditId = 1;
// Posted to itself: the edit that ended goes once its own handler has returned.
constexpr unsigned kCloseEdit = WM_USER + 40;
} // namespace

int ListCtrl::ItemHeight() { return ScalePx(18); }

bool ListCtrl::Create(Wnd* parent, const Rect& rect, int id)
{
    if (!CreateChild(parent, rect, id, kWndVisible))
        return false;
    SetFont(UiFont());
    return true;
}

void ListCtrl::DeleteAllItems()
{
    m_items.clear();
    m_selection = -1;
    Invalidate();
}

int ListCtrl::InsertItem(int index, const std::wstring& text)
{
    index = std::clamp(index, 0, int(m_items.size()));
    m_items.insert(m_items.begin() + index, text);
    if (m_selection >= index)
        ++m_selection;
    Invalidate();
    return index;
}

void ListCtrl::SetItemText(int index, const std::wstring& text)
{
    if (index < 0 || index >= int(m_items.size()))
        return;
    m_items[size_t(index)] = text;
    Invalidate();
}

std::wstring ListCtrl::GetItemText(int index) const
{
    return index >= 0 && index < int(m_items.size()) ? m_items[size_t(index)] : std::wstring();
}

void ListCtrl::SetSelection(int index)
{
    m_selection = index >= 0 && index < int(m_items.size()) ? index : -1;
    Invalidate();
}

int ListCtrl::HitTest(Point point) const
{
    if (point.y < 0)
        return -1;
    const int index = point.y / ItemHeight();
    return index < int(m_items.size()) ? index : -1;
}

void ListCtrl::SelectByUser(int index)
{
    if (index < 0 || index >= int(m_items.size()) || index == m_selection)
        return;
    SetSelection(index);
    if (Wnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MakeWParam(unsigned(GetDlgCtrlID()), kSelChange), 0);
}

bool ListCtrl::StartRename(int index)
{
    if (index < 0 || index >= int(m_items.size()) || m_edit.HasWindow())
        return false;
    m_renaming = index;
    const int h = ItemHeight();
    return m_edit.Start(this, {0, index * h, GetClientRect().right, (index + 1) * h}, kEditId,
                        m_items[size_t(index)], InPlaceEdit::kAnyText);
}

void ListCtrl::OnPaint(DrawContext& dc)
{
    const UiThemeColors& colours = UiColors();
    const Rect client = GetClientRect();
    dc.FillRect(client, colours.EditBackColor);
    dc.SetFont(GetFont());
    const int h = ItemHeight();
    for (int i = 0; i < int(m_items.size()) && i * h < client.bottom; ++i) {
        Rect row{client.left, i * h, client.right, (i + 1) * h};
        const bool selected = i == m_selection;
        if (selected)
            dc.FillRect(row, colours.SelTextBackColor);
        dc.SetTextColor(selected ? colours.SelTextColor : colours.DlgTextColor);
        row.left += ScalePx(4);
        dc.DrawText(m_items[size_t(i)], row, kTextLeft | kTextVCenter | kTextSingleLine | kTextEndEllipsis);
    }
    dc.Line(client.left, client.top, client.right, client.top, colours.EditBorderColor);
    dc.Line(client.left, client.bottom - 1, client.right, client.bottom - 1, colours.EditBorderColor);
    dc.Line(client.left, client.top, client.left, client.bottom, colours.EditBorderColor);
    dc.Line(client.right - 1, client.top, client.right - 1, client.bottom, colours.EditBorderColor);
}

void ListCtrl::OnLButtonDown(unsigned, Point point)
{
    SetFocus();
    const int index = HitTest(point);
    if (index >= 0 && index == m_selection && m_rename)
        StartRename(index);
    else
        SelectByUser(index);
}

bool ListCtrl::OnKeyDown(int key)
{
    if (m_items.empty())
        return false;
    if (key == VK_UP) {
        SelectByUser(std::max(m_selection - 1, 0));
        return true;
    }
    if (key == VK_DOWN) {
        SelectByUser(std::min(m_selection + 1, int(m_items.size()) - 1));
        return true;
    }
    return false;
}

intptr_t ListCtrl::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == InPlaceEdit::kEndMessage && wParam == kEditId) {
        const int index = m_renaming;
        m_renaming = -1;
        m_edit.ShowWindow(false);
        PostMessage(kCloseEdit, 0, 0);
        if (lParam == 1 && index >= 0) {
            const std::wstring text(TrimWide(m_edit.GetWindowText()));
            if (Wnd* parent = GetParent())
                parent->SendMessage(kRenameMessage, uintptr_t(GetDlgCtrlID()), reinterpret_cast<intptr_t>(&text));
        }
        return 0;
    }
    if (msg == kCloseEdit) {
        if (m_renaming < 0)
            m_edit.DestroyWindow();
        return 0;
    }
    return Wnd::OnMessage(msg, wParam, lParam);
}
