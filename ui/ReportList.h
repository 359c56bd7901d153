#pragma once

// A list in report view that draws every cell itself: a header row of column titles, then one
// row per entry, each with the owner's data word. The list keeps the hot bit (0x8) of the row
// under the mouse; clicks (left, right, double) give the list the focus, select the row found by
// the click's height (hit-tested 4 pixels from the left edge) and are reported with the column
// under the click. A click on the header is reported as a header click. The owner decides what
// a click means; the list changes nothing else by itself.
#include "platform/window/Wnd.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class InPlaceEdit;

class ReportList : public Wnd
{
public:
    static constexpr uintptr_t kHot = 0x8;
    static constexpr int kEditId = 1000;

    explicit ReportList(int rowHeightPx);
    ~ReportList() override;

    bool Create(Wnd* parent, const Rect& rect, int id);

    // Columns.
    void DeleteAllColumns() { m_columns.clear(); }
    void InsertColumn(const std::wstring& title, int width) { m_columns.push_back({title, width}); }
    int ColumnCount() const { return int(m_columns.size()); }
    int ColumnWidth(int column) const;
    // The column at the client x, -1 outside every column.
    int ColumnAt(int x) const;

    // Rows.
    void DeleteAllItems();
    // Inserts before the index (appends past the end); answers the row's index.
    int InsertItem(int index, const std::wstring& text, uintptr_t data);
    void DeleteItem(int index);
    int GetItemCount() const { return int(m_rows.size()); }
    const std::wstring& GetItemText(int index) const;
    void SetItemText(int index, const std::wstring& text);
    uintptr_t GetItemData(int index) const;
    // The hot bit stays the list's.
    void SetItemData(int index, uintptr_t data);
    // Reorders the rows by the comparison of their data words; the selection follows its row.
    void SortItems(const std::function<bool(uintptr_t, uintptr_t)>& less);

    int GetSelection() const { return m_selection; }
    void SetSelection(int index);
    // Scrolls the row into view.
    void EnsureVisible(int index);

    int RowHeight() const;
    int HeaderHeight() const { return RowHeight(); }
    // The row under the client y (whole width), -1 for the header or past the last row.
    int HitTest(Point point) const;
    // The cell's rectangle in client coordinates (column -1: the whole row).
    Rect CellRect(int row, int column) const;
    // Whether the mouse is inside the cell of a hot row.
    bool MouseInCell(int row, int column) const;

    // The in-place edit over column 0 of the row, with the text, at least minRight wide from the
    // list's left edge; its end reports the trimmed text (when accepted) through onEdited.
    bool StartEdit(int row, int minRight);
    void EndEdit();
    bool Editing() const { return m_edit != nullptr; }
    InPlaceEdit* Edit() { return m_edit.get(); }

    Color listBack = 0, listText = 0;

    // Reports to the owner.
    std::function<void(int row, int column, bool wasSelected)> onClick;
    std::function<void(int column)> onHeaderClick;
    std::function<void(int row, const std::wstring& text)> onEdited;

    // Public for tests, which drive the list as the mouse does.
    void Click(Point point);
    void Hover(Point point);

    static constexpr Color kToggleSquareGrey = Rgb(192, 192, 192);
    // The small icons of a hidden and of a locked row.
    static constexpr int kHiddenIcon = 21;
    static constexpr int kLockedIcon = 22;
    // A Hide or Lock cell: the icon when set, else a 9 px square, its outline thicker under the
    // mouse, filled when the rows it stands for differ.
    static void DrawToggleCell(DrawContext& dc, const Rect& cell, bool set, int icon, bool hot, bool filled);

protected:
    // Draws one cell into its rectangle.
    virtual void DrawCell(DrawContext& dc, int row, int column, const Rect& cell) = 0;
    // A click on the row's column; the default reports it.
    virtual void OnCellClick(int row, int column, bool wasSelected, Point point);

    void OnPaint(DrawContext& dc) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnRButtonDown(unsigned flags, Point point) override;
    void OnLButtonDblClk(unsigned flags, Point point) override;
    void OnMouseMove(unsigned flags, Point point) override;
    bool OnMouseWheel(unsigned flags, int delta, Point point) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    // The list's ground and text move to the new scheme's.
    void OnColorsChanged(const ColorChange& change) override;

private:
    struct Column
    {
        std::wstring title;
        int width = 0;
    };
    struct Row
    {
        std::wstring text;
        uintptr_t data = 0;
    };
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    int m_rowHeightPx;
    int m_selection = -1;
    int m_top = 0;  // first row shown
    int m_editRow = -1;
    std::unique_ptr<InPlaceEdit> m_edit;
    std::unique_ptr<InPlaceEdit> m_endedEdit;
};
