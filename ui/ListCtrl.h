#pragma once

// A single-column list of names with one selected entry. A click or the arrow keys move the
// selection and send WM_COMMAND (id, kSelChange) to the parent. With renaming on, a click on
// the entry that is already selected opens an edit over it; an accepted edit sends
// kRenameMessage to the parent with the id and a pointer to the trimmed text (const
// std::wstring*) as the second parameter, valid during the call. The list never renames by
// itself: the parent decides and calls SetItemText.
#include "platform/window/Wnd.h"
#include "ui/InPlaceEdit.h"

#include <string>
#include <vector>

class ListCtrl : public Wnd
{
public:
    static constexpr int kSelChange = 1;
    static constexpr unsigned kRenameMessage = 1030;

    bool Create(Wnd* parent, const Rect& rect, int id);

    void DeleteAllItems();
    // Inserts before the index (appends past the end); answers the item's index.
    int InsertItem(int index, const std::wstring& text);
    void SetItemText(int index, const std::wstring& text);
    std::wstring GetItemText(int index) const;
    int GetItemCount() const { return int(m_items.size()); }
    // The selected and focused entry (-1 clears); no notification.
    void SetSelection(int index);
    int GetSelection() const { return m_selection; }
    void EnableRename(bool enable) { m_rename = enable; }
    // Opens the edit over the entry (what a click on the selected entry does).
    bool StartRename(int index);
    InPlaceEdit& RenameEdit() { return m_edit; }

    static int ItemHeight();
    // The entry at the client point, or -1.
    int HitTest(Point point) const;

protected:
    void OnPaint(DrawContext& dc) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    bool OnKeyDown(int key) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

private:
    void SelectByUser(int index);
    std::vector<std::wstring> m_items;
    int m_selection = -1;
    int m_renaming = -1;
    bool m_rename = false;
    InPlaceEdit m_edit;
};
