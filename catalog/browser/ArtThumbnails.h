#pragma once

// The library browser's grid of thumbnails: one cell per file of the current category, sorted
// by display name in natural order. Thumbnails are requested a little at a time from a 20 ms
// timer (visible cells first, at most 50 ms of work a tick), so a large category never blocks
// the dialog. The grid keeps a selection that it hands to the browser, moves it with mouse and
// keys, names cut-off labels in a tooltip and offers a context menu for favourites, pictures
// and the user's own files.
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawFont.h"
#include "platform/window/Wnd.h"
#include "ui/ScrollBar.h"
#include "ui/UiTheme.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ArtBrowser;
class InPlaceEdit;
class PreviewBitmap;
class SmallToolTip;

class ArtThumbnails : public Wnd
{
public:
    static constexpr int kTimerId = 1, kTimerMs = 20, kTickBudgetMs = 50;
    static constexpr int kEditPicture = 100, kAddFavorite = 101, kDelete = 102, kRename = 103, kRemoveFavorite = 104;
    static constexpr int kRenameBoxId = 1000;
    static constexpr Color kSelectedColor = Rgb(42, 165, 255);

    explicit ArtThumbnails(ArtBrowser* browser);
    ~ArtThumbnails() override;

    void Refresh();
    void Fill();
    void UpdateScrollBar();
    // The item under the client point, -1 outside; cell receives its rectangle as drawn.
    int HitTest(Point point, Rect* cell = nullptr) const;
    // Requests the missing thumbnails of the range until the tick's budget from t0 is spent;
    // answers how many were requested.
    int LoadRange(int first, int count, uint64_t t0);
    void LoadThumbnail(int index);
    // The thumbnail kind of a file for a browser of the kinds, and its request (none for other
    // kinds); the information panel asks the same way.
    static int PreviewKind(const std::wstring& path, const std::vector<int>& kinds);
    static std::unique_ptr<PreviewBitmap> RequestPreview(const std::wstring& path, int kind);
    // One tick's work: the visible cells' thumbnails, then the rest of the list.
    int LoadTick(uint64_t t0);
    // The context menu's commands for the item, in menu order.
    std::vector<int> MenuCommands(int index);

    void OnEditPicture();
    void OnAddFavorite();
    void OnRemoveFavorite();
    void OnRename();
    void OnDelete();
    intptr_t OnRenameDone(uintptr_t wParam, intptr_t lParam);

    // The grid's geometry over the client area's width and height.
    int Columns() const;
    int Rows() const;
    int VisibleRows() const;
    int ScrollPosition() const { return m_vbar.GetScrollPos(); }
    const ScrollBar& VerticalBar() const { return m_vbar; }
    int GridWidth() const;
    int GridHeight() const;
    // The picture square and the label strip of the cell at the origin.
    Rect PictureSquare(Point origin) const;
    Rect LabelStrip(Point origin) const;
    // The left edge of a high-detail plant's season cell in its strip of four.
    int SeasonCellLeft(int stripWidth) const;

    std::vector<std::unique_ptr<PreviewBitmap>> thumbnails;
    std::vector<std::wstring> paths;
    std::vector<std::wstring> names;
    std::vector<uint8_t> labelCut;
    ArtBrowser* browser = nullptr;
    const ThemeBitmap* cellPicture = nullptr;
    int cellWidth = 90, cellHeight = 106;
    int selection = -1;
    DrawBitmap background;
    bool backgroundDirty = true;
    DrawFont emptyFont;
    std::unique_ptr<InPlaceEdit> renameBox;
    std::unique_ptr<SmallToolTip> tooltip;
    std::wstring tooltipText;

protected:
    void OnPaint(DrawContext& dc) override;
    void OnSize(int cx, int cy) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnLButtonDblClk(unsigned flags, Point point) override;
    void OnRButtonDown(unsigned flags, Point point) override;
    void OnTimer(int id) override;
    void OnDestroy() override;
    bool OnMouseWheel(unsigned flags, int delta, Point point) override;
    bool OnKeyDown(int key) override;
    // Tab and the arrows step through the thumbnails (OnKeyDown), not through the dialog.
    unsigned OnGetDlgCode() override;
    void OnMouseMove(unsigned flags, Point point) override;
    bool OnCommand(int id, int code) override;
    bool PreTranslateMessage(WndMessage& message) override;
    // A scroll bar request: its code in the low word, the dragged position in the high word.
    void OnVScroll(uintptr_t request);
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

private:
    void TakeCellPicture();
    void OnEraseBkgnd();
    void DrawBackgroundCells(DrawContext& dc);
    void DrawCells(DrawContext& dc);
    void DrawCell(DrawContext& dc, int index, Point origin);
    void Select(int index);
    void ScrollTo(int position);
    void ClearBrowserSelection();
    void UpdateTooltip();
    void RetireRenameBox();
    void ReportDeleteFailure(const std::wstring& path);
    static constexpr unsigned kDeleteEndedBox = 0x0400 + 41;
    ScrollBar m_vbar{true};
    std::unique_ptr<InPlaceEdit> m_endedBox;
};
