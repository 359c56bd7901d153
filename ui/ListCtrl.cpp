/*
 * Draws a column of equally high rows and turns mouse and keyboard input into a selection,
 * notifications and in-place renames. All mouse buttons meet in Click, which either reports the
 * click or, in editable mode, selects the row or opens an edit over it. The edit reports its end
 * through OnMessage, which passes an accepted text to the parent and then disposes of the edit in
 * two steps. The row under the mouse is remembered in bit 0 of each item's data, next to the
 * owner's value.
 */
#include "ui/ListCtrl.h"

#include "core/TextUtil.h"
#include "platform/window/DialogCodes.h"
#include "platform/window/WindowMessages.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <algorithm>

namespace {
// Posted to itself: the edit that ended is deleted after its own handler has returned.
constexpr unsigned kListDeleteEndedEdit = WM_USER + 40;
constexpr uintptr_t kListHoverMark = 1;
} // namespace

ListCtrl::ListCtrl() = default;

ListCtrl::~ListCtrl()
{
    // The edits are children of this window, so they go while it still exists.
    m_edit.reset();
    m_endedEdit.reset();
    DestroyWindow();
}

int ListCtrl::ItemHeight() { return ScalePx(16); }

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
    // Any index is accepted: a negative one inserts at the front, one past the end appends.
    index = std::clamp(index, 0, int(m_items.size()));
    m_items.insert(m_items.begin() + index, Item{text, 0});
    // Keeps the same entry selected: with entry 2 selected, an insertion at 1 makes it entry 3. No
    // selection (-1) is never moved.
    if (m_selection >= index)
        ++m_selection;
    Invalidate();
    return index;
}

void ListCtrl::SetItemText(int index, const std::wstring& text)
{
    if (index < 0 || index >= int(m_items.size()))
        return;
    m_items[size_t(index)].text = text;
    Invalidate();
}

std::wstring ListCtrl::GetItemText(int index) const
{
    return index >= 0 && index < int(m_items.size()) ? m_items[size_t(index)].text : std::wstring();
}

uintptr_t ListCtrl::GetItemData(int index) const
{
    return index >= 0 && index < int(m_items.size()) ? m_items[size_t(index)].data : 0;
}

void ListCtrl::SetItemData(int index, uintptr_t data)
{
    // Bit 0 of the owner's value is dropped and the present hover mark kept: 0x21 is stored as
    // 0x20 on an unmarked row. Owners can store only even values or aligned pointers intact.
    if (index >= 0 && index < int(m_items.size()))
        m_items[size_t(index)].data = (data & ~kListHoverMark) | (m_items[size_t(index)].data & kListHoverMark);
}

void ListCtrl::SetSelection(int index)
{
    m_selection = index >= 0 && index < int(m_items.size()) ? index : -1;
    Invalidate();
}

int ListCtrl::HitTest(Point point) const
{
    // Needed because integer division rounds toward zero: a y of -5 would otherwise name row 0.
    if (point.y < 0)
        return -1;
    const int index = point.y / ItemHeight();
    return index < int(m_items.size()) ? index : -1;
}

Rect ListCtrl::RowRect(int index) const
{
    const int h = ItemHeight();
    return {0, index * h, GetClientRect().right - ScalePx(2), (index + 1) * h};
}

bool ListCtrl::Highlighted(int index) const
{
    if (index < 0 || index >= int(m_items.size()))
        return false;
    // A hover mark counts only while the mouse is still over the row.
    const Rect row = RowRect(index);
    const Point mouse = ScreenToClient(GetCursorPos());
    // OnMouseMove sets the mark but nothing clears it when the mouse leaves the list, hence the
    // test against the real cursor position.
    const bool over = (m_items[size_t(index)].data & kListHoverMark) && mouse.x >= row.left && mouse.x < row.right &&
                      mouse.y >= row.top && mouse.y < row.bottom;
    return over || (editable && index == m_selection);
}

void ListCtrl::SelectByUser(int index)
{
    if (index < 0 || index >= int(m_items.size()) || index == m_selection)
        return;
    // The selection is stored before the message goes out, so the parent's handler already reads
    // the new one.
    SetSelection(index);
    if (Wnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MakeWParam(unsigned(GetDlgCtrlID()), kSelChange), 0);
}

bool ListCtrl::StartRename(int index)
{
    if (index < 0 || index >= int(m_items.size()))
        return false;
    if (m_edit) {
        m_edit->DestroyWindow();
        m_edit.reset();
    }
    Rect rect = RowRect(index);
    // A narrow list still gets an edit at least ScalePx(100) wide.
    rect.right = std::max(rect.right, ScalePx(100));
    m_edit = std::make_unique<InPlaceEdit>();
    if (!m_edit->Start(this, rect, kEditId, m_items[size_t(index)].text, InPlaceEdit::kAnyText)) {
        // RenameEdit must answer null after a failure, and OnMouseMove ignores the mouse for as
        // long as m_edit is set.
        m_edit.reset();
        return false;
    }
    return true;
}

void ListCtrl::OnPaint(DrawContext& dc)
{
    const UiThemeColors& colours = UiColors();
    const Rect client = GetClientRect();
    dc.FillRect(client, colours.EditBackColor);
    dc.SetFont(UiFont());
    // There is no scrolling: row 0 is at the top, and rows starting below the client area are not
    // drawn.
    for (int i = 0; i < int(m_items.size()) && i * ItemHeight() < client.bottom; ++i) {
        Rect row = RowRect(i);
        const bool lit = Highlighted(i);
        dc.FillRect(row, lit ? colours.SelTextBackColor : colours.EditBackColor);
        dc.SetTextColor(lit ? colours.SelTextColor : colours.DlgTextColor);
        row.left += 2;
        dc.DrawText(m_items[size_t(i)].text, row, kTextLeft | kTextVCenter | kTextSingleLine | kTextEndEllipsis);
    }
}

void ListCtrl::Click(Point point)
{
    // Taking the focus ends an open edit, so its rename reaches the parent before the click is
    // handled. The row is looked up afterwards, in the list as the parent left it.
    SetFocus();
    const int index = HitTest({ScalePx(4), point.y});
    if (index < 0)
        return;
    const Rect row = RowRect(index);
    if (point.x < row.left || point.x >= row.right)
        return;
    // In editable mode a double click on an unselected row selects it with the first press and
    // opens the edit with the second.
    const bool wasSelected = index == m_selection;
    if (editable) {
        if (wasSelected)
            StartRename(index);
        else
            SelectByUser(index);
        return;
    }
    // Click mode notifies even when the row was already selected. The record lives on the stack,
    // so the parent may use it only during the call.
    SetSelection(index);
    ListNotify notify{this, GetDlgCtrlID(), LVN_ITEMCHANGED, index, 0};
    if (Wnd* parent = GetParent())
        parent->SendMessage(WM_NOTIFY, 0, reinterpret_cast<intptr_t>(&notify));
}

void ListCtrl::OnLButtonDown(unsigned, Point point) { Click(point); }
void ListCtrl::OnRButtonDown(unsigned, Point point) { Click(point); }
void ListCtrl::OnLButtonDblClk(unsigned, Point point) { Click(point); }

void ListCtrl::OnMouseMove(unsigned, Point point)
{
    if (m_edit)
        return;
    for (Item& item : m_items)
        item.data &= ~kListHoverMark;
    const int index = HitTest({ScalePx(4), point.y});
    if (index >= 0)
        m_items[size_t(index)].data |= kListHoverMark;
    Invalidate();
}

// With nothing selected (-1), either arrow selects entry 0. At the ends of the list the clamped
// index equals the selection, and SelectByUser then sends nothing.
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
    // kEndMessage and kRenameMessage are both 1030, so the control id is what ties the message to
    // this list's own edit.
    if (msg == InPlaceEdit::kEndMessage && wParam == uintptr_t(kEditId)) {
        if (lParam != 0 && m_edit) {
            // A local copy: the parent gets its address and must copy the text to keep it.
            const std::wstring text(TrimWide(m_edit->GetWindowText()));
            if (Wnd* parent = GetParent())
                parent->SendMessage(kRenameMessage, uintptr_t(GetDlgCtrlID()), reinterpret_cast<intptr_t>(&text));
        }
        // The edit is still inside its own key or focus handler: it goes once that returned.
        if (m_edit) {
            m_edit->ShowWindow(false);
            // Moving the edit out empties m_edit at once, so hovering works again and a new rename
            // can start before the posted message arrives.
            m_endedEdit = std::move(m_edit);
            PostMessage(kListDeleteEndedEdit, 0, 0);
        }
        return 0;
    }
    if (msg == kListDeleteEndedEdit) {
        m_endedEdit.reset();
        return 0;
    }
    return Wnd::OnMessage(msg, wParam, lParam);
}

unsigned ListCtrl::OnGetDlgCode() { return DLGC_WANTARROWS; }
