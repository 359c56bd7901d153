#pragma once

// The costed table of the Project Material List dialog: per category a coloured header with the
// column titles, the rows with description, quantity, unit price and cost, a subtotal, and the
// project total with the estimate's disclaimer. A click on a row's description or unit price
// edits it in place. The same table prints page by page under a page header.
#include "platform/draw/DrawFont.h"
#include "platform/draw/DrawTypes.h"
#include "platform/window/Wnd.h"
#include "ui/ScrollBar.h"

#include <memory>
#include <string>

class DrawContext;
class InPlaceEdit;
class MatList;
struct MatListGroup;
struct MatListItem;
namespace print {
class PrinterDC;
}

class MatListWin : public Wnd
{
public:
    static constexpr int kEditId = 100;
    static constexpr Color kHeaderBand = Rgb(192, 220, 255);
    static constexpr Color kFooterBand = Rgb(220, 220, 220);
    static constexpr Color kTotalBand = Rgb(255, 255, 192);

    MatListWin(Wnd* parent, MatList* list);
    ~MatListWin() override;

    // Fonts and metrics for a context of the resolution, the table's right edge the rectangle's.
    void Layout(DrawContext& dc, const Rect& rect);
    int ContentHeight() const;
    // Draws from the running y (table units) as far as the rectangle's bottom allows.
    void DrawAll(DrawContext& dc, int& y, const Rect& rect);
    bool DrawGroupHeader(DrawContext& dc, int& y, const Rect& rect, const MatListGroup& group);
    bool DrawItemRow(DrawContext& dc, int& y, const Rect& rect, MatListItem& item);
    bool DrawGroupFooter(DrawContext& dc, int& y, const Rect& rect, const MatListGroup& group);
    void DrawTotal(DrawContext& dc, int& y, const Rect& rect);
    void DrawColumnLines(DrawContext& dc, int y, int height);
    void Print(print::PrinterDC* dc);
    int DrawPageHeader(DrawContext& dc, const Rect& page, const std::wstring& title, int pageNumber);

    // The scroll position and the rows as the user reaches them; recomputed after every rebuild
    // of the list as well as on resizing, so rows past the old range stay reachable.
    void UpdateScrollRange();
    int ScrollPos() const { return m_scroll.GetScrollPos(); }
    void OnVScroll(unsigned code, int thumb);
    void OnEditDone(uintptr_t id, intptr_t commit);
    InPlaceEdit* Editor() const { return m_edit.get(); }

    // The resolution the next layout measures fonts at (the screen's, a printed page's).
    int layoutDpi = 96;
    // Points in window coordinates; (-1, -1) none.
    Point mouse{-1, -1};
    MatListItem* hotRow = nullptr;
    bool hotDescription = false;
    Rect hotRect;

    void OnPaint(DrawContext& dc) override;
    void OnSize(int cx, int cy) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnLButtonDblClk(unsigned flags, Point point) override;
    void OnMouseMove(unsigned flags, Point point) override;
    bool OnMouseWheel(unsigned flags, int delta, Point point) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

private:
    Rect TableRect() const;
    void DrawRowFrame(DrawContext& dc, int y, int height);
    int Y(int y) const { return y + m_originY; }

    MatList* m_list;
    Wnd* m_parent;
    DrawFont m_rowFont, m_itemFont, m_noteFont;
    int m_h = 0, m_itemH = 0, m_noteH = 0, m_dash = 0;
    int m_qtyW = 0, m_priceW = 0, m_costW = 0;
    int m_qtyLeft = 0, m_priceLeft = 0, m_costLeft = 0, m_right = 0;
    int m_pad = 2, m_rowHeight = 0, m_itemRowHeight = 0, m_gap = 0;
    std::wstring m_titles[5];
    // Table units to the context's: the scroll position on screen, the page offset in print.
    int m_originY = 0;
    bool m_hover = false;
    ScrollBar m_scroll{true};
    std::unique_ptr<InPlaceEdit> m_edit;
    std::unique_ptr<InPlaceEdit> m_endedEdit;
};
