#pragma once

// The program's themed drop list: owner-drawn entries, a flat closed field with the theme's drop
// button, and a dropped list in the theme's colours that stays on the combo box's monitor. The
// owner may set a display text: the window's text (what the owner reads back) and, without a
// selection or with the last entry selected, what the closed field shows. The mouse wheel never
// changes the selection.
#include "platform/window/Wnd.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Owner-draw item states, with the platform's values.
constexpr unsigned ODS_SELECTED = 0x0001;
constexpr unsigned ODS_DISABLED = 0x0004;
constexpr unsigned ODS_FOCUS = 0x0010;
constexpr unsigned ODS_COMBOBOXEDIT = 0x1000;

// Combo box styles, with the platform's values.
constexpr unsigned CBS_OWNERDRAWFIXED = 0x0010;
constexpr unsigned CBS_OWNERDRAWVARIABLE = 0x0020;
constexpr unsigned CBS_HASSTRINGS = 0x0200;

// Notification of WM_COMMAND when the user picked an entry.
constexpr int CBN_SELCHANGE = 1;

// Text messages a window answers, with the platform's values.
constexpr unsigned WM_GETTEXT = 0x000D;
constexpr unsigned WM_GETTEXTLENGTH = 0x000E;

// One owner-draw request: the entry (-1 none), its state (ODS_), its rectangle and data.
struct ComboDrawItem
{
    int ctlId = 0;
    int item = -1;
    unsigned state = 0;
    Rect rect;
    intptr_t data = -1;
};

struct CtlColors;

class ComboBox : public Wnd
{
public:
    ComboBox();
    ~ComboBox() override;

    // Made with the style plus owner-draw fixed and has-strings; false without a window.
    bool Create(unsigned style, const Rect& rect, Wnd* parent, int id);

    // Entries.
    int AddString(const std::wstring& text);
    int InsertString(int index, const std::wstring& text);
    void ResetContent();
    int GetCount() const { return static_cast<int>(m_items.size()); }
    std::wstring GetLBText(int index) const;
    int SetItemData(int index, intptr_t data);
    intptr_t GetItemData(int index) const;
    int GetCurSel() const { return m_selection; }
    // -1 clears the selection; an index out of range clears it too and answers -1.
    int SetCurSel(int index);
    // Item -1 is the closed field, 0 the list entries.
    void SetItemHeight(int item, int height);
    int GetItemHeight(int item) const { return item < 0 ? m_fieldHeight : m_itemHeight; }
    void SetDroppedWidth(int width) { m_droppedWidth = width; }
    int GetDroppedWidth() const { return m_droppedWidth; }
    void SetHorizontalExtent(int extent) { m_horizontalExtent = extent; }
    int GetHorizontalExtent() const { return m_horizontalExtent; }
    // The SM_CYBORDER, SM_CXEDGE and SM_CXVSCROLL metrics owners size a dropped list by.
    static int BorderHeight() { return 1; }
    static int EdgeWidth();
    static int ScrollBarWidth();
    unsigned GetStyle() const { return m_style; }

    // Replaces the entries by the texts and selects the selection unless it is -1.
    void SetItems(const std::vector<std::wstring>& texts, int selection);

    // The display text (the window's text).
    void SetDisplayText(const std::wstring& text);
    const std::wstring& DisplayText() const { return displayText; }
    // Copies at most size - 1 characters, always terminated (nothing into a buffer of size 0);
    // answers the number copied.
    int OnGetText(wchar_t* buffer, int size) const;
    int OnGetTextLength() const { return static_cast<int>(displayText.size()); }

    // Drops or closes the list.
    void ShowDropDown(bool show);
    bool GetDroppedState() const { return m_list != nullptr; }
    Wnd* DroppedList() const;
    // Places the dropped list's rectangle (screen) on the monitor: moved left by its right
    // overflow and up by its bottom overflow, size unchanged, never past the monitor's left or
    // top edge.
    static Rect PlaceDropList(const Rect& list, const Rect& monitor);
    // The dropped list asks for its colours: it is kept on the monitor (PlaceDropList) and
    // gets DlgTextColor on EditBackColor (BackColor while the combo box is disabled).
    CtlColors OnCtlColorListBox(Wnd& list);

    virtual int MeasureItem(int item);
    virtual void DrawItem(DrawContext& dc, const ComboDrawItem& item);

    std::wstring displayText;
    // Lists of model paths show the products' names (UiHost::ProductDisplayText).
    bool productNames = false;

protected:
    void PreSubclassWindow() override;
    void OnPaint(DrawContext& dc) override;
    bool OnMouseWheel(unsigned flags, int delta, Point point) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    bool OnKeyDown(int key) override;
    // A tab stop that keeps the arrow keys (they pick the entries).
    unsigned OnGetDlgCode() override;
    void OnEnable(bool enabled) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

    // The text of an entry as the owner-draw shows it (product names applied).
    std::wstring ShownText(const std::wstring& text) const;
    // Fills the item's rectangle with the selection or edit background.
    static void FillItem(DrawContext& dc, const ComboDrawItem& item);
    // DlgDisabledTextColor, SelTextColor or DlgTextColor by the state.
    static Color ItemTextColor(unsigned state);

    unsigned m_style = 0;

private:
    class DropList;
    friend class DropList;
    struct Item
    {
        std::wstring text;
        intptr_t data = 0;
    };
    void Pick(int index);

    std::vector<Item> m_items;
    int m_selection = -1;
    int m_fieldHeight = 0;
    int m_itemHeight = 0;
    int m_droppedWidth = 0;
    int m_horizontalExtent = 0;
    std::unique_ptr<DropList> m_list;
};
