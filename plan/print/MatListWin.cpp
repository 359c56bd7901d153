/*
 * Draws the material list as a table, on the screen and on printed pages with the same row
 * functions, and edits descriptions and prices in place. Rows are placed in table coordinates that
 * start at 0, and m_originY shifts them by the scroll position or to the current page. Layout must
 * run first for the right resolution, since drawing, measuring and scrolling use the sizes it
 * stores. Painting also finds the cell under the mouse: a move stores the point and repaints, the
 * paint sets the hot cell, and a click opens the editor there. When the editor ends, its text goes
 * into the list and the totals are computed again.
 */
#include "plan/print/MatListWin.h"

#include "core/LocaleNumber.h"
#include "core/Log.h"
#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"
#include "platform/print/PrinterDC.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "plan/print/MatList.h"
#include "ui/InPlaceEdit.h"
#include "ui/UiMetrics.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// The window posts this to itself to destroy an ended editor after the editor's own handler has
// returned.
constexpr unsigned kMatListDeleteEditor = WM_USER + 57;
constexpr Color kMatListBlack = Rgb(0, 0, 0);
constexpr Color kMatListWhite = Rgb(255, 255, 255);
// Printed pages are drawn at most at this resolution and stretched onto the printer's: text
// stays sharp and a page's picture stays small.
constexpr int kMatListPrintDpi = 300;

// Uses the font selected last, so the caller must set it first.
void MatListText(DrawContext& dc, const std::wstring& text, Rect rect, unsigned flags)
{
    dc.SetTextColor(kMatListBlack);
    dc.DrawText(text, rect, flags | kTextSingleLine);
}

} // namespace

MatListWin::MatListWin(Wnd* parent, MatList* list) : m_list(list), m_parent(parent)
{
    // The order matters to the drawing code: quantity, unit price and cost headings, then the
    // labels of the group footer and of the total row.
    const int ids[5] = {6113, 6116, 6070, 6114, 6112};
    for (int k = 0; k < 5; ++k)
        m_titles[k] = LoadStr(uint32_t(ids[k]));
    layoutDpi = ScreenDpi();
    // Without a parent window there are just titles and a resolution. When the child cannot be
    // created there is no scroll bar either, which TableRect and OnSize allow for.
    if (parent && parent->HasWindow()) {
        if (!CreateChild(parent, {0, 0, 1, 1}, 0)) {
            Log("Error creating MatListWin");
            return;
        }
        m_scroll.Create(this, 1);
        m_scroll.Show(true);
        SetFocus();
    }
}

MatListWin::~MatListWin() = default;

// Columns are set from the right edge inwards, and the description gets what remains. With a width
// of 1000, cost and price columns of 150 and a quantity column of 140, they start at 850, 700 and
// 560. The caller sets layoutDpi beforehand.
void MatListWin::Layout(DrawContext& dc, const Rect& rect)
{
    (void)dc;
    m_rowFont = DrawFont::FromPoints(L"Arial", 120, layoutDpi);
    m_itemFont = DrawFont::FromPoints(L"MS Shell Dlg", 80, layoutDpi);
    m_noteFont = DrawFont::FromPoints(L"Arial", 80, layoutDpi);
    m_noteFont.italic = true;
    m_h = MeasureFont(m_rowFont).height;
    m_itemH = MeasureFont(m_itemFont).height;
    m_noteH = MeasureFont(m_noteFont).height;
    m_dash = MeasureTextWidth(m_rowFont, L"-");
    // The sample strings stand for wide values, with dashes as side margins; a heading wider than
    // its sample widens the column.
    m_qtyW = std::max(MeasureTextWidth(m_rowFont, L"-88888-SQ-FT-"), MeasureTextWidth(m_rowFont, m_titles[0]));
    m_priceW = std::max(MeasureTextWidth(m_rowFont, L"-$9,999,999.00-"), MeasureTextWidth(m_rowFont, m_titles[1]));
    m_costW = std::max(m_priceW, MeasureTextWidth(m_rowFont, m_titles[2]));
    m_right = rect.right;
    m_costLeft = m_right - m_costW;
    m_priceLeft = m_costLeft - m_priceW;
    m_qtyLeft = m_priceLeft - m_qtyW;
    // The padding grows with the font, so printed rows keep the proportions of the screen: a font
    // height of 20 gives 2 and a row of 24, while 32 gives 4 and a row of 40.
    m_pad = m_h < 24 ? 2 : m_h / 8;
    m_rowHeight = m_h + 2 * m_pad;
    m_itemRowHeight = m_itemH + 2 * m_pad;
    m_gap = m_h / 2;
}

// Must add up exactly what the row functions add to y, because Print compares the two to know when
// the list is finished. With rows of 24, item rows of 18, a gap of 10 and note lines of 12, one
// group of three items takes 24 + 54 + 10 + 24 = 112, and the total with its note 70, so 182 in
// all.
int MatListWin::ContentHeight() const
{
    int64_t height = 0;
    if (m_list)
        for (const MatListGroup& group : m_list->groups)
            height += m_rowHeight + int64_t(group.items.size()) * m_itemRowHeight + m_gap + m_rowHeight;
    height += m_rowHeight + m_gap + 3 * m_noteH;
    // Summed in 64 bits and capped, so that a huge list cannot overflow and callers can still add
    // to the result.
    return int(std::min<int64_t>(height, INT_MAX / 2));
}

void MatListWin::DrawRowFrame(DrawContext& dc, int y, int height)
{
    dc.FrameRect({0, Y(y), m_right, Y(y) + height}, kMatListBlack, 1);
}

void MatListWin::DrawColumnLines(DrawContext& dc, int y, int height)
{
    for (const int x : {m_qtyLeft, m_priceLeft, m_costLeft})
        dc.Line(x, Y(y), x, Y(y) + height, kMatListBlack, 1);
}

// Moves y past the row and tells whether to go on: two full rows must still fit above the bottom.
// With a row height of 24 and a bottom of 500, y 451 continues and 452 stops. The item and footer
// rows use the same rule, which ends a page between rows rather than inside one.
bool MatListWin::DrawGroupHeader(DrawContext& dc, int& y, const Rect& rect, const MatListGroup& group)
{
    dc.FillRect({0, Y(y), m_right, Y(y) + m_rowHeight}, kHeaderBand);
    dc.SetFont(m_rowFont);
    MatListText(dc, group.category, {m_dash, Y(y) + m_pad, m_qtyLeft, Y(y) + m_pad + m_h}, kTextLeft);
    const unsigned centred = kTextCenter | kTextVCenter;
    MatListText(dc, m_titles[0], {m_qtyLeft, Y(y), m_priceLeft, Y(y) + m_itemRowHeight}, centred);
    MatListText(dc, m_titles[1], {m_priceLeft, Y(y), m_costLeft - m_dash, Y(y) + m_itemRowHeight}, centred);
    MatListText(dc, m_titles[2], {m_costLeft, Y(y), m_right - m_dash, Y(y) + m_itemRowHeight}, centred);
    DrawRowFrame(dc, y, m_rowHeight);
    DrawColumnLines(dc, y, m_rowHeight);
    y += m_rowHeight;
    return y + 2 * m_rowHeight < rect.bottom;
}

// The item is not const because the hot row found here is later written by the editor.
bool MatListWin::DrawItemRow(DrawContext& dc, int& y, const Rect& rect, MatListItem& item)
{
    dc.FillRect({0, Y(y), m_right, Y(y) + m_itemRowHeight}, kMatListWhite);
    dc.SetFont(m_itemFont);
    MatListText(dc, item.customDescription, {m_pad, Y(y) + m_pad, m_qtyLeft, Y(y) + m_pad + m_itemH}, kTextLeft);
    // Clears the number columns again, covering any part of a long description that reached past
    // its own column.
    dc.FillRect({m_qtyLeft, Y(y), m_right, Y(y) + m_itemRowHeight}, kMatListWhite);
    MatListText(dc, FormatQuantity(item.quantityKind, item.quantity),
                {m_qtyLeft, Y(y), m_priceLeft, Y(y) + m_itemRowHeight}, kTextCenter | kTextVCenter);
    MatListText(dc, FormatCurrency(item.unitPrice, true), {m_priceLeft, Y(y), m_costLeft - m_dash, Y(y) + m_itemRowHeight},
                kTextRight | kTextVCenter);
    MatListText(dc, FormatCurrency(item.cost, true), {m_costLeft, Y(y), m_right - m_dash, Y(y) + m_itemRowHeight},
                kTextRight | kTextVCenter);
    DrawRowFrame(dc, y, m_itemRowHeight);
    DrawColumnLines(dc, y, m_itemRowHeight);
    // m_hover is set just during OnPaint, so printing neither marks a cell nor changes the hot
    // row. A negative mouse position means that there is no cell to look for.
    if (m_hover && mouse.x >= 0) {
        // The mouse in table units: the scroll position moves it.
        const Point at{mouse.x, mouse.y - m_originY};
        // With the table scrolled by 100 the origin is -100, so a mouse at 30 is compared as 130.
        // The rectangle kept in hotRect is shifted back to window coordinates, where clicks are
        // tested and the editor is placed.
        const Rect description{0, y, m_qtyLeft, y + m_itemRowHeight};
        const Rect price{m_priceLeft, y, m_costLeft, y + m_itemRowHeight};
        const bool inDescription = description.Contains(at), inPrice = price.Contains(at);
        if (inDescription || inPrice) {
            // Points into the list's own vector, so it holds only as long as the rows are not
            // rebuilt; each paint clears it and looks again.
            hotRow = &item;
            hotDescription = inDescription;
            hotRect = (inDescription ? description : price).Offset(0, m_originY);
            dc.FrameRect({hotRect.left + 1, hotRect.top + 1, hotRect.right, hotRect.bottom}, kMatListBlack, 1);
        }
    }
    y += m_itemRowHeight;
    return y + 2 * m_rowHeight < rect.bottom;
}

// The subtotal is the one stored by the last ComputeTotals; nothing is summed while drawing.
bool MatListWin::DrawGroupFooter(DrawContext& dc, int& y, const Rect& rect, const MatListGroup& group)
{
    dc.FillRect({0, Y(y), m_right, Y(y) + m_rowHeight}, kFooterBand);
    dc.SetFont(m_rowFont);
    MatListText(dc, m_titles[3], {m_dash, Y(y) + m_pad, m_costLeft, Y(y) + m_pad + m_h}, kTextLeft);
    MatListText(dc, FormatLocaleNumber(group.subtotal, true), {m_costLeft, Y(y), m_right - m_dash, Y(y) + m_rowHeight},
                kTextRight | kTextVCenter);
    DrawRowFrame(dc, y, m_rowHeight);
    dc.Line(m_costLeft, Y(y), m_costLeft, Y(y) + m_rowHeight, kMatListBlack, 1);
    y += m_rowHeight + m_gap;
    return y + 2 * m_rowHeight < rect.bottom;
}

void MatListWin::DrawTotal(DrawContext& dc, int& y, const Rect& rect)
{
    dc.FillRect({0, Y(y), m_right, Y(y) + m_rowHeight}, kTotalBand);
    dc.SetFont(m_rowFont);
    MatListText(dc, m_titles[4], {m_dash, Y(y) + m_pad, m_costLeft, Y(y) + m_pad + m_h}, kTextLeft);
    MatListText(dc, FormatLocaleNumber(m_list ? m_list->total : 0, true),
                {m_costLeft, Y(y), m_right - m_dash, Y(y) + m_rowHeight}, kTextRight | kTextVCenter);
    DrawRowFrame(dc, y, m_rowHeight);
    dc.Line(m_costLeft, Y(y), m_costLeft, Y(y) + m_rowHeight, kMatListBlack, 1);
    y += m_rowHeight;
    std::wstring note = LoadStr(9331);
    // Line breaks in the text become blanks, so that the column width alone decides where the note
    // wraps.
    std::replace(note.begin(), note.end(), L'\n', L' ');
    dc.SetFont(m_noteFont);
    dc.SetTextColor(kMatListBlack);
    const int bottom = rect.bottom >= INT_MAX - m_originY ? INT_MAX : Y(rect.bottom);
    Rect noteRect{0, Y(y + 2 * m_pad), m_right, bottom};
    dc.DrawText(note, noteRect, kTextLeft | kTextWordBreak);
    // Reserves three note lines however many the text takes, in step with ContentHeight.
    y += 3 * m_noteH + m_gap;
}

// Stops at the first row function that reports no room and leaves y at the top of the next row,
// which Print takes as the start of the next page. The total is reached once every group has been
// drawn.
void MatListWin::DrawAll(DrawContext& dc, int& y, const Rect& rect)
{
    if (m_list) {
        for (MatListGroup& group : m_list->groups) {
            if (!DrawGroupHeader(dc, y, rect, group))
                return;
            for (MatListItem& item : group.items)
                if (!DrawItemRow(dc, y, rect, item))
                    return;
            if (!DrawGroupFooter(dc, y, rect, group))
                return;
        }
    }
    DrawTotal(dc, y, rect);
}

// The scroll bar's width is taken off even while the bar is hidden, so the columns do not move
// when it appears or goes.
Rect MatListWin::TableRect() const
{
    Rect client = GetClientRect();
    if (m_scroll.HasWindow())
        client.right = std::max(client.left, client.right - ScrollBar::Thickness());
    return client;
}

void MatListWin::OnPaint(DrawContext& dc)
{
    const Rect table = TableRect();
    dc.FillRect(GetClientRect(), kMatListWhite);
    layoutDpi = ScreenDpi();
    // Laid out on each paint, because printing leaves the sizes of the printer's resolution
    // behind.
    Layout(dc, table);
    m_originY = -m_scroll.GetScrollPos();
    hotRow = nullptr;
    m_hover = true;
    int y = 0;
    // With no practical bottom the row functions do not stop early, and the total is drawn as
    // well.
    DrawAll(dc, y, {table.left, table.top, table.right, INT_MAX});
    m_hover = false;
    m_originY = 0;
}

void MatListWin::UpdateScrollRange()
{
    // The layout of the screen, measured without drawing.
    DrawBitmap one(1, 1);
    // Exists just to satisfy Layout, which measures through the fonts and does not use the
    // context.
    DrawContext dc(one);
    layoutDpi = ScreenDpi();
    const Rect table = TableRect();
    Layout(dc, table);
    const int page = std::max(1, table.Height());
    const int height = ContentHeight();
    // For content of 1000 and a page of 400 the range is 0 to 999 and the last useful position
    // 600, so an old position of 700 becomes 600. Content that fits gives position 0 and a hidden
    // bar.
    m_scroll.SetScrollInfo(0, std::max(height - 1, 0), page, std::min(m_scroll.GetScrollPos(), std::max(0, height - page)),
                           true);
    m_scroll.Show(height > page);
    Invalidate();
}

void MatListWin::OnSize(int cx, int cy)
{
    if (m_scroll.HasWindow()) {
        const int t = ScrollBar::Thickness();
        m_scroll.MoveWindow({std::max(0, cx - t), 0, cx, cy});
    }
    m_scroll.SetScrollPos(0, false); // a resize scrolls back to the top
    UpdateScrollRange();
    // Taking the focus ends an open editor, whose rectangle belonged to the old layout.
    if (HasWindow())
        SetFocus();
}

// Invalidates when the position read back from the bar differs from the one before, so a step at
// either end of the range causes no repaint. Taking the focus closes an open editor, which would
// otherwise stay in place while its row moves.
void MatListWin::OnVScroll(unsigned code, int thumb)
{
    const int before = m_scroll.GetScrollPos();
    int position = before;
    switch (code) {
    case ScrollBar::kLineUp: position -= m_itemRowHeight; break;
    case ScrollBar::kLineDown: position += m_itemRowHeight; break;
    case ScrollBar::kPageUp: position -= m_scroll.page; break;
    case ScrollBar::kPageDown: position += m_scroll.page; break;
    case ScrollBar::kThumbTrack: position = thumb; break;
    default: return;
    }
    m_scroll.SetScrollPos(position, true);
    if (m_scroll.GetScrollPos() != before)
        Invalidate();
    if (HasWindow())
        SetFocus();
}

bool MatListWin::OnMouseWheel(unsigned, int delta, Point)
{
    // Three rows for each wheel message; only the sign of delta counts.
    for (int k = 0; k < 3; ++k)
        OnVScroll(delta > 0 ? ScrollBar::kLineUp : ScrollBar::kLineDown, 0);
    return true;
}

void MatListWin::OnMouseMove(unsigned, Point point)
{
    // While an editor is open the mouse position stays frozen. A repaint clears the hot row and
    // finds it again from this position, so the commit still reaches the edited row.
    if (m_edit)
        return;
    mouse = point;
    if (HasWindow())
        SetFocus();
    Invalidate();
}

// Relies on the cell found by the last paint. During an edit, a click inside the cell changes
// nothing and one outside ends the edit without opening another.
void MatListWin::OnLButtonDown(unsigned, Point point)
{
    if (!hotRow) {
        if (HasWindow())
            SetFocus();
        return;
    }
    if (m_edit) {
        if (!hotRect.Contains(point) && HasWindow())
            SetFocus(); // the editor loses the focus and ends
        return;
    }
    m_endedEdit.reset(); // not inside its handlers any more: a click came since
    m_edit = std::make_unique<InPlaceEdit>();
    const std::wstring text = hotDescription ? hotRow->customDescription : FormatLocaleNumber(hotRow->unitPrice, false);
    // The editor sits two pixels inside the cell, within its frame. If it cannot start it is
    // dropped, since a remaining m_edit would block mouse moves and new edits.
    if (!HasWindow() || !m_edit->Start(this, hotRect.Deflated(2, 2), kEditId, text,
                                       hotDescription ? InPlaceEdit::kAnyText : InPlaceEdit::kNumber))
        m_edit.reset();
}

// The second press of a quick pair arrives as a double click and must act like an ordinary press.
void MatListWin::OnLButtonDblClk(unsigned flags, Point point) { OnLButtonDown(flags, point); }

void MatListWin::OnEditDone(uintptr_t, intptr_t commit)
{
    if (commit != 0 && m_edit && hotRow && m_list) {
        const std::wstring text = m_edit->GetWindowText();
        if (hotDescription) {
            // Clearing the text brings back the default description, so a row cannot be left
            // without its name this way.
            const std::wstring shown = text.empty() ? hotRow->defaultDescription : text;
            if (!EqualNoCase(shown, hotRow->customDescription))
                m_list->modified = true;
            hotRow->customDescription = shown;
        } else {
            const double price = ParseCurrency(text);
            // The edited text may carry fewer digits than the stored price. Opening and closing
            // the editor over 2.500004 with the text 2.5 differs by 0.000004 and does not count as
            // a change.
            if (std::fabs(price - hotRow->unitPrice) >= 0.00001)
                m_list->modified = true;
            hotRow->unitPrice = price;
            // The row's cost, its group's subtotal and the total all depend on the price.
            m_list->ComputeTotals();
        }
        Invalidate();
    }
    // Forgets the mouse position, so no cell is marked until the mouse moves again.
    mouse = {-1, -1};
    hotRow = nullptr;
    hotRect = {};
    // The editor is still inside its own key or focus handler: it goes once that returned.
    if (m_edit) {
        m_edit->ShowWindow(false);
        // Emptying m_edit lets mouse moves and clicks work again at once, while the object itself
        // lives on until the posted message arrives. Without a window no message can be posted, so
        // it goes right away.
        m_endedEdit = std::move(m_edit);
        if (HasWindow())
            PostMessage(kMatListDeleteEditor, 0, 0);
        else
            m_endedEdit.reset();
    }
}

intptr_t MatListWin::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == InPlaceEdit::kEndMessage && wParam == uintptr_t(kEditId)) {
        OnEditDone(wParam, lParam);
        return 0;
    }
    if (msg == kMatListDeleteEditor) {
        m_endedEdit.reset();
        return 0;
    }
    if (msg == ScrollBar::kVScrollMessage) {
        // The low word of wParam is the scroll code and the high word the thumb position.
        OnVScroll(unsigned(wParam & 0xFFFF), int((wParam >> 16) & 0xFFFF));
        return 0;
    }
    return Wnd::OnMessage(msg, wParam, lParam);
}

// Returns where the table may begin: for a font height of 20 the rule is drawn at 30 and the table
// starts at 50.
int MatListWin::DrawPageHeader(DrawContext& dc, const Rect& page, const std::wstring& title, int pageNumber)
{
    DrawFont font = DrawFont::FromPoints(L"Arial", 100, layoutDpi);
    font.bold = true;
    dc.SetFont(font);
    const int e = MeasureFont(font).height;
    const int f = e + e / 2;
    dc.FillRect({page.left, 0, page.right, e}, kMatListWhite);
    dc.SetTextColor(kMatListBlack);
    dc.TextOut(page.left, 0, title);
    const std::wstring number = LoadStr(6120) + std::to_wstring(pageNumber);
    dc.TextOut(page.right - m_dash - MeasureTextWidth(font, number), 0, number);
    dc.Line(page.left, f, page.right, f, kMatListBlack, 1);
    return f + e;
}

// Draws each page into a bitmap and stretches it onto the paper. DrawAll runs from the first row
// for every page, with the origin moved and the clip hiding what was printed before. The scroll
// position plays no part.
void MatListWin::Print(print::PrinterDC* printer)
{
    if (!printer)
        return;
    std::wstring fileTitle;
    if (Scene* scene = TheDesignHost().OpenDesign())
        fileTitle = GetFileTitle(scene->path);
    const std::wstring title = LoadStr(6110) + L" - " + fileTitle;
    if (!printer->StartDoc(title))
        return;
    const print::DeviceMetrics metrics = printer->Metrics();
    const int P = std::max(1, metrics.logPixelsX);
    // A 600 dpi printer 4800 dots wide gets a bitmap 2400 wide at 300 dpi; a 200 dpi printer keeps
    // its own resolution.
    layoutDpi = std::min(P, kMatListPrintDpi);
    const int pageW = std::max(1, int(int64_t(metrics.horzRes) * layoutDpi / P));
    const int pageH = std::max(1, int(int64_t(metrics.vertRes) * layoutDpi / P));
    const Rect pageRect{0, 0, pageW, pageH};
    DrawBitmap page(pageW, pageH);
    bool ok = !page.IsNull();
    {
        // The heights must come from the page layout before ContentHeight is asked, or the loop
        // would compare against screen sizes.
        DrawContext measure(page);
        Layout(measure, pageRect);
    }
    const int H = ContentHeight();
    int printed = 0, number = 1;
    std::vector<uint32_t> rgba;
    while (ok && H >= 1 && printed < H) {
        if (!printer->StartPage()) {
            ok = false;
            break;
        }
        printer->SetWindowExtent(0, 0);
        int reached = 0;
        {
            DrawContext dc(page);
            dc.FillRect(pageRect, kMatListWhite);
            const int m = DrawPageHeader(dc, pageRect, title, number);
            // If the page header takes 100 and 2860 is already printed, the origin is -2760, which
            // puts the row at 2860 right below the header.
            m_originY = m - printed;
            dc.SetClip({0, m, pageW, pageH});
            int y = 0;
            // The bottom is in table coordinates as well: with a page height of 3000 this page
            // ends at 2860 + 2900 = 5760.
            DrawAll(dc, y, {0, 0, pageW, printed + pageH - m});
            dc.ResetClip();
            m_originY = 0;
            reached = y;
        }
        // A page that adds no row ends the document instead of printing empty pages, and says so.
        if (reached <= printed) {
            Log("The printer page is too small for a row of the material list");
            TheDesignHost().MessageBoxRes(6175, {}, MB_OK | MB_ICONWARNING);
        }
        printed = reached > printed ? reached : H;
        rgba.resize(size_t(pageW) * size_t(pageH));
        for (int y = 0; y < pageH; ++y)
            for (int x = 0; x < pageW; ++x) {
                // Swaps red and blue and makes the pixel opaque: 0x00112233 becomes 0xFF332211,
                // which lies in memory as red, green, blue, alpha on a little-endian machine.
                const uint32_t argb = page.Pixel(x, y);
                rgba[size_t(y) * size_t(pageW) + size_t(x)] =
                    0xFF000000u | ((argb & 0xFFu) << 16) | (argb & 0xFF00u) | ((argb >> 16) & 0xFFu);
            }
        printer->StretchPixels(0, 0, metrics.horzRes, metrics.vertRes, reinterpret_cast<const uint8_t*>(rgba.data()),
                               pageW, pageH, pageW * 4);
        if (!printer->EndPage())
            ok = false;
        ++number;
    }
    // A failed page, or a bitmap that could not be made, cancels the whole document instead of
    // ending it as complete.
    if (ok)
        printer->EndDoc();
    else
        printer->AbortDoc();
    layoutDpi = ScreenDpi();
}
