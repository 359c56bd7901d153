#pragma once

// A single-column list of names in the theme's colours that draws its rows itself and
// highlights the row under the mouse.
// - Click mode (editable off): every click on an entry selects it and sends the parent
//   WM_NOTIFY with a ListNotify record (code LVN_ITEMCHANGED, the item); the selection is not
//   drawn highlighted.
// - Editable mode: the selection is drawn highlighted; a click that moves the selection (or
//   the arrow keys) sends WM_COMMAND (id, kSelChange) to the parent, and a click on the entry
//   that is already selected opens an InPlaceEdit over it. An accepted edit sends
//   kRenameMessage to the parent with the id and a pointer to the trimmed text (const
//   std::wstring*), valid during the call; Esc or an unchanged text sends nothing. The list
//   never renames by itself: the parent decides and calls SetItemText.
// Left, right and double clicks act alike.
#include "platform/window/Wnd.h"
#include "ui/InPlaceEdit.h"

#include <memory>
#include <string>
#include <vector>

constexpr unsigned WM_NOTIFY = 0x004E;
constexpr int LVN_ITEMCHANGED = -101;

// The notification record of WM_NOTIFY (its second parameter points to it during the call).
struct ListNotify
{
    Wnd* from = nullptr;
    int id = 0;
    int code = 0;
    int item = -1;
    int subItem = 0;
};

class ListCtrl : public Wnd
{
public:
    static constexpr int kSelChange = 1;
    static constexpr unsigned kRenameMessage = 1030;
    static constexpr int kEditId = 1000;

    ListCtrl();
    ~ListCtrl() override;

    bool Create(Wnd* parent, const Rect& rect, int id);

    void DeleteAllItems();
    // Inserts before the index (appends past the end); answers the item's index.
    int InsertItem(int index, const std::wstring& text);
    void SetItemText(int index, const std::wstring& text);
    std::wstring GetItemText(int index) const;
    int GetItemCount() const { return int(m_items.size()); }
    // The owner's data of an item; bit 0 is the list's hover mark and reads as set by it.
    uintptr_t GetItemData(int index) const;
    void SetItemData(int index, uintptr_t data);
    // The selected and focused entry (-1 clears); no notification.
    void SetSelection(int index);
    int GetSelection() const { return m_selection; }
    // Editable mode (set by the owner before the list is used).
    uint8_t editable = 0;
    void EnableRename(bool enable) { editable = enable ? 1 : 0; }
    // Opens the edit over the entry (what a click on the selected entry does).
    bool StartRename(int index);
    // The open in-place edit, or null.
    InPlaceEdit* RenameEdit() { return m_edit.get(); }

    // ScalePx(16).
    static int ItemHeight();
    // The entry whose row holds the client point's y (the whole width counts), or -1.
    int HitTest(Point point) const;
    // The item's row: its bounds with the right edge ScalePx(2) inside the client area.
    Rect RowRect(int index) const;
    bool Highlighted(int index) const;

protected:
    void OnPaint(DrawContext& dc) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnRButtonDown(unsigned flags, Point point) override;
    void OnLButtonDblClk(unsigned flags, Point point) override;
    void OnMouseMove(unsigned flags, Point point) override;
    bool OnKeyDown(int key) override;
    // A tab stop that keeps the arrow keys (they move the selection).
    unsigned OnGetDlgCode() override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

private:
    void Click(Point point);
    void SelectByUser(int index);
    struct Item
    {
        std::wstring text;
        uintptr_t data = 0;
    };
    std::vector<Item> m_items;
    int m_selection = -1;
    std::unique_ptr<InPlaceEdit> m_edit;
    // An edit that ended: it goes once its own handler has returned.
    std::unique_ptr<InPlaceEdit> m_endedEdit;
};
