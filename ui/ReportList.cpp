/*
 * Stores rows and columns, maps client points to them, and paints the header and the rows from
 * m_top down, leaving the cells to the derived class. Mouse input goes through Click and Hover,
 * which update the selection and the hot bit and report clicks to the owner. Hit-testing, painting
 * and the in-place edit share the geometry of CellRect, HeaderHeight and m_top, so these must
 * change together. An edit ends in two steps: it is set aside at once and destroyed by a message
 * posted to the list.
 */
#include "ui/ReportList.h"

#include "core/TextUtil.h"
#include "platform/draw/DrawContext.h"
#include "platform/window/WindowMessages.h"
#include "ui/InPlaceEdit.h"
#include "ui/ThemedDraw.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <algorithm>

namespace {
// Posted to itself: an ended edit is deleted once its own handler has returned.
constexpr unsigned kDeleteEndedEdit = WM_USER + 41;
// GetItemText returns a reference, so the empty answer for a missing row needs an object that
// outlives the call.
const std::wstring kNoText;

// The 9 px square of an unset toggle, its outline thicker under the mouse; filled for a
// heading whose types differ.
void DrawToggleSquare(DrawContext& dc, const Rect& cell, bool hot, bool filled)
{
    const int side = ScalePx(9);
    // Centred by halving the spare space: a cell 24 wide at left 100 with a side of 9 puts the
    // square from 107 to 116.
    const Rect square{cell.left + (cell.Width() - side) / 2, cell.top + (cell.Height() - side) / 2,
                      cell.left + (cell.Width() - side) / 2 + side, cell.top + (cell.Height() - side) / 2 + side};
    if (filled)
        dc.FillRect(square, ReportList::kToggleSquareGrey);
    dc.FrameRect(square, ReportList::kToggleSquareGrey, hot ? 2 : 1);
}

void DrawToggleIcon(DrawContext& dc, const Rect& cell, int icon)
{
    const int side = ScalePx(16);
    const Rect rect{cell.left + (cell.Width() - side) / 2, cell.top + (cell.Height() - side) / 2,
                    cell.left + (cell.Width() - side) / 2 + side, cell.top + (cell.Height() - side) / 2 + side};
    DrawUiIcon(dc, rect, icon, false);
}
} // namespace

// When set is true the icon alone is drawn, and hot and filled have no effect.
void ReportList::DrawToggleCell(DrawContext& dc, const Rect& cell, bool set, int icon, bool hot, bool filled)
{
    if (set)
        DrawToggleIcon(dc, cell, icon);
    else
        DrawToggleSquare(dc, cell, hot, filled);
}

ReportList::ReportList(int rowHeightPx) : m_rowHeightPx(rowHeightPx)
{
    // Taken from the theme once; later scheme changes arrive through OnColorsChanged.
    listBack = UiColors().EditBackColor;
    listText = UiColors().DlgTextColor;
}

ReportList::~ReportList()
{
    // The edits were started on this list, so they go while its window still exists.
    m_edit.reset();
    m_endedEdit.reset();
    DestroyWindow();
}

bool ReportList::Create(Wnd* parent, const Rect& rect, int id)
{
    if (!CreateChild(parent, rect, id, kWndVisible))
        return false;
    SetFont(UiFont());
    return true;
}

// Scaled on each call; the member holds the unscaled height. The header uses the same height.
int ReportList::RowHeight() const { return ScalePx(m_rowHeightPx); }

int ReportList::ColumnWidth(int column) const
{
    return column >= 0 && column < int(m_columns.size()) ? m_columns[size_t(column)].width : 0;
}

int ReportList::ColumnAt(int x) const
{
    int left = 0;
    for (int c = 0; c < int(m_columns.size()); ++c) {
        const int right = left + m_columns[size_t(c)].width;
        // The right edge belongs to the next column: with widths 50 and 30, x 50 is column 1 and x
        // 80 is outside.
        if (x >= left && x < right)
            return c;
        left = right;
    }
    return -1;
}

void ReportList::DeleteAllItems()
{
    // The edit refers to a row by index, so it ends before the rows go.
    EndEdit();
    m_rows.clear();
    m_selection = -1;
    m_top = 0;
    Invalidate();
}

int ReportList::InsertItem(int index, const std::wstring& text, uintptr_t data)
{
    index = std::clamp(index, 0, int(m_rows.size()));
    m_rows.insert(m_rows.begin() + index, Row{text, data & ~kHot});
    // Keeps the selection on the same row: with row 2 selected, inserting at 2 makes it 3, while
    // inserting at 3 leaves it. With no selection, -1 is below every index and stays.
    if (m_selection >= index)
        ++m_selection;
    Invalidate();
    return index;
}

void ReportList::DeleteItem(int index)
{
    if (index < 0 || index >= int(m_rows.size()))
        return;
    m_rows.erase(m_rows.begin() + index);
    if (m_selection == index)
        m_selection = -1;
    else if (m_selection > index)
        --m_selection;
    // Keeps m_top a valid row index, or 0 once the list is empty.
    m_top = std::clamp(m_top, 0, std::max(0, int(m_rows.size()) - 1));
    Invalidate();
}

const std::wstring& ReportList::GetItemText(int index) const
{
    return index >= 0 && index < int(m_rows.size()) ? m_rows[size_t(index)].text : kNoText;
}

void ReportList::SetItemText(int index, const std::wstring& text)
{
    if (index >= 0 && index < int(m_rows.size())) {
        m_rows[size_t(index)].text = text;
        Invalidate();
    }
}

// The word comes back with the hot bit still in it, so an owner comparing it must mask kHot. A
// missing row gives 0, which MouseInCell reads as not hot.
uintptr_t ReportList::GetItemData(int index) const
{
    return index >= 0 && index < int(m_rows.size()) ? m_rows[size_t(index)].data : 0;
}

void ReportList::SetItemData(int index, uintptr_t data)
{
    if (index < 0 || index >= int(m_rows.size()))
        return;
    Row& row = m_rows[size_t(index)];
    // A hot row holding 0x18 that is given 0x21 ends up as 0x29: the owner's bits are replaced and
    // the hot bit stays.
    row.data = (data & ~kHot) | (row.data & kHot);
    Invalidate();
}

// The selected row is found again by its data word, so the words must be distinct for the
// selection to stay with its row. The sort is stable: rows that compare equal keep their order.
void ReportList::SortItems(const std::function<bool(uintptr_t, uintptr_t)>& less)
{
    const uintptr_t selected = m_selection >= 0 ? m_rows[size_t(m_selection)].data : 0;
    const bool hasSelection = m_selection >= 0;
    // The hot bit is masked so that the mouse's position cannot affect the order.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [&](const Row& a, const Row& b) { return less(a.data & ~kHot, b.data & ~kHot); });
    if (hasSelection)
        for (int i = 0; i < int(m_rows.size()); ++i)
            if (m_rows[size_t(i)].data == selected)
                m_selection = i;
    Invalidate();
}

void ReportList::SetSelection(int index)
{
    m_selection = index >= 0 && index < int(m_rows.size()) ? index : -1;
    Invalidate();
}

void ReportList::EnsureVisible(int index)
{
    // Without a window there is no height to scroll within.
    if (index < 0 || index >= int(m_rows.size()) || !HasWindow())
        return;
    // Counts whole rows: a height of 200 with 20 pixel rows and header shows 9. With m_top 0,
    // asking for row 12 then sets m_top to 4, so rows 4 to 12 show. At least 1 is assumed, so a
    // very low window still scrolls.
    const int shown = std::max(1, (GetClientRect().Height() - HeaderHeight()) / std::max(1, RowHeight()));
    if (index < m_top)
        m_top = index;
    else if (index >= m_top + shown)
        m_top = index - shown + 1;
    Invalidate();
}

int ReportList::HitTest(Point point) const
{
    const int y = point.y - HeaderHeight();
    if (y < 0)
        return -1;
    // With m_top 5 and 20 pixel rows, y 65 is 45 below the header, which gives row 7. The x is not
    // looked at.
    const int index = m_top + y / std::max(1, RowHeight());
    return index < int(m_rows.size()) ? index : -1;
}

Rect ReportList::CellRect(int row, int column) const
{
    // Rows scrolled off above m_top get a top above the header's lower edge, possibly negative.
    const int top = HeaderHeight() + (row - m_top) * RowHeight();
    if (column < 0) {
        // The whole row is as wide as its columns together, not as the client area.
        int width = 0;
        for (const Column& c : m_columns)
            width += c.width;
        return {0, top, width, top + RowHeight()};
    }
    int left = 0;
    for (int c = 0; c < column && c < int(m_columns.size()); ++c)
        left += m_columns[size_t(c)].width;
    return {left, top, left + ColumnWidth(column), top + RowHeight()};
}

bool ReportList::MouseInCell(int row, int column) const
{
    if (!(GetItemData(row) & kHot) || !HasWindow())
        return false;
    // The hot bit changes when the mouse moves over the list, so it can remain after the pointer
    // has left; the real cursor position decides.
    const Point mouse = ScreenToClient(GetCursorPos());
    const Rect cell = CellRect(row, column);
    return mouse.x >= cell.left && mouse.x < cell.right && mouse.y >= cell.top && mouse.y < cell.bottom;
}

bool ReportList::StartEdit(int row, int minRight)
{
    if (row < 0 || row >= int(m_rows.size()))
        return false;
    EndEdit();
    // Must come before CellRect, since scrolling changes m_top and with it the row's rectangle.
    EnsureVisible(row);
    Rect rect = CellRect(row, 0);
    rect.right = std::max(rect.right, minRight);
    m_edit = std::make_unique<InPlaceEdit>();
    if (!HasWindow() || !m_edit->Start(this, rect, kEditId, m_rows[size_t(row)].text, InPlaceEdit::kAnyText)) {
        m_edit.reset();
        return false;
    }
    // Set after a successful start, so a failed one leaves no row marked as edited.
    m_editRow = row;
    return true;
}

void ReportList::EndEdit()
{
    if (!m_edit)
        return;
    m_edit->ShowWindow(false);
    // Moving it out makes Editing false at once, while the object lives on until the posted
    // message arrives. Without a window no message could arrive, so it is destroyed directly.
    m_endedEdit = std::move(m_edit);
    m_editRow = -1;
    if (HasWindow())
        PostMessage(kDeleteEndedEdit, 0, 0);
    else
        m_endedEdit.reset();
}

void ReportList::OnCellClick(int row, int column, bool wasSelected, Point)
{
    if (onClick)
        onClick(row, column, wasSelected);
}

void ReportList::Click(Point point)
{
    if (HasWindow())
        SetFocus();
    if (point.y >= 0 && point.y < HeaderHeight()) {
        const int column = ColumnAt(point.x);
        if (column >= 0 && onHeaderClick)
            onHeaderClick(column);
        return;
    }
    const int row = HitTest({4, point.y});
    if (row < 0)
        return;
    // Read before SetSelection, which would make it true for every click.
    const bool wasSelected = row == m_selection;
    SetSelection(row);
    // The column is -1 for a click to the right of the last column; the row is still selected and
    // reported.
    OnCellClick(row, ColumnAt(point.x), wasSelected, point);
}

void ReportList::Hover(Point point)
{
    // While an edit is open the hot row stays as it was.
    if (m_edit)
        return;
    // Clearing every row first leaves at most one hot.
    for (Row& row : m_rows)
        row.data &= ~kHot;
    const int index = HitTest({4, point.y});
    if (index >= 0)
        m_rows[size_t(index)].data |= kHot;
    Invalidate();
}

void ReportList::OnLButtonDown(unsigned, Point point) { Click(point); }
void ReportList::OnRButtonDown(unsigned, Point point) { Click(point); }
// The second press of a double click is handled as another click, normally with wasSelected true.
void ReportList::OnLButtonDblClk(unsigned, Point point) { Click(point); }
void ReportList::OnMouseMove(unsigned, Point point) { Hover(point); }

bool ReportList::OnMouseWheel(unsigned, int delta, Point)
{
    const int shown = std::max(1, (GetClientRect().Height() - HeaderHeight()) / std::max(1, RowHeight()));
    const int last = std::max(0, int(m_rows.size()) - shown);
    // Each wheel message moves three rows whatever the size of delta. With 20 rows and 9 shown the
    // last top is 11, so scrolling down from 10 stops there.
    m_top = std::clamp(m_top - (delta > 0 ? 3 : -3), 0, last);
    Invalidate();
    return true;
}

void ReportList::OnColorsChanged(const ColorChange& change)
{
    Wnd::OnColorsChanged(change);
    listBack = change.Field(listBack);
    listText = change.Ink(listText);
}

void ReportList::OnPaint(DrawContext& dc)
{
    const Rect client = GetClientRect();
    dc.FillRect(client, listBack);
    dc.SetFont(UiFont());
    // The header: the column titles on the theme's face colour.
    int left = 0;
    for (const Column& column : m_columns) {
        Rect cell{left, 0, left + column.width, HeaderHeight()};
        dc.FillRect(cell, UiColors().BackColor);
        dc.Line(cell.right - 1, cell.top, cell.right - 1, cell.bottom, UiColors().DivLineColor);
        dc.SetTextColor(UiColors().DlgTextColor);
        Rect text = cell;
        text.left += ScalePx(4);
        dc.DrawText(column.title, text, kTextLeft | kTextVCenter | kTextSingleLine | kTextEndEllipsis);
        left = cell.right;
    }
    dc.Line(0, HeaderHeight() - 1, client.right, HeaderHeight() - 1, UiColors().DivLineColor);
    for (int row = m_top; row < int(m_rows.size()); ++row) {
        const Rect whole = CellRect(row, -1);
        // Tests the top edge, so a row partly cut off at the bottom is still drawn.
        if (whole.top >= client.bottom)
            break;
        for (int c = 0; c < int(m_columns.size()); ++c) {
            const Rect cell = CellRect(row, c);
            // The clip keeps long content out of the neighbouring cells, whatever DrawCell draws.
            dc.SetClip(cell);
            DrawCell(dc, row, c, cell);
            dc.ResetClip();
        }
    }
}

intptr_t ReportList::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == InPlaceEdit::kEndMessage && wParam == uintptr_t(kEditId)) {
        // Row and text are copied before the callback, because onEdited may change the list and
        // end the edit itself; the EndEdit below then does nothing. A zero lParam discards the
        // text.
        const int row = m_editRow;
        if (lParam != 0 && m_edit) {
            const std::wstring text(TrimWide(m_edit->GetWindowText()));
            if (onEdited)
                onEdited(row, text);
        }
        // The edit is still inside its own key or focus handler.
        EndEdit();
        return 0;
    }
    if (msg == kDeleteEndedEdit) {
        m_endedEdit.reset();
        return 0;
    }
    return Wnd::OnMessage(msg, wParam, lParam);
}
