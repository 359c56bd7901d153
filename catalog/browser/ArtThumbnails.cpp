/*
 * Shows the browser's items as a scrolling grid of thumbnails with names. Fill rebuilds the
 * parallel vectors paths, names, thumbnails and labelCut in sorted order, and selection is an
 * index into them. Painting does not load anything: a timer requests missing thumbnails, those in
 * view first, within a time budget. Clicks and keys pass the chosen path to the browser, and the
 * menu commands work mostly on browser->selection, so an item is selected before its menu is
 * built. Renaming uses an in-place edit box that reports its end by message and is deleted by a
 * later one.
 */
#include "catalog/browser/ArtThumbnails.h"

#include "catalog/browser/ArtBrowser.h"
#include "catalog/browser/ArtInfo.h"
#include "catalog/thumbnails/PreviewMgr.h"
#include "core/Log.h"
#include "core/StringSorter.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "objects/DesignHost.h"
#include "platform/window/AltKeyCodes.h"
#include "platform/window/DialogCodes.h"
#include "platform/window/Menu.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowClock.h"
#include "platform/window/WindowMessages.h"
#include "settings/Settings.h"
#include "ui/InPlaceEdit.h"
#include "ui/ToolTip.h"
#include "ui/UiHost.h"
#include "ui/UiMetrics.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace {
constexpr int kThumbsDeleteText = 5354, kThumbsRenameText = 5361, kThumbsAddFavoriteText = 5353,
              kThumbsRemoveFavoriteText = 9200, kThumbsEditPictureText = 5352, kThumbsAskDelete = 6177,
              kThumbsReadOnly = 7048, kThumbsDeleteError = 7049, kThumbsNameExists = 6541,
              kThumbsRenameError = 6189, kThumbsNoItems = 6196;
// Thumbnail strips of high-detail plants hold Summer, Fall, Winter, Spring; the browser's
// season choice (1 Winter, 2 Spring, 3 Summer, 4 Fall) picks one of them.
constexpr int kThumbsSeasonCell[5] = {0, 2, 3, 0, 1};

// Compares just the last folder of the path, ignoring case: "Favorites\oak.bmp" lies in
// "Favorites", while "Favorites\Trees\oak.bmp" does not.
bool ThumbsIsFolder(const std::wstring& path, const wchar_t* name)
{
    std::wstring folder = GetFolderOfPath(path);
    RemoveTrailingBackslash(folder);
    const size_t slash = folder.find_last_of(L"\\/");
    return EqualNoCase(slash == std::wstring::npos ? folder : folder.substr(slash + 1), name);
}

// Moves a file without replacing what is at the target; answers the errno of a failure.
int ThumbsMoveNoReplace(const std::wstring& from, const std::wstring& to)
{
    std::error_code error;
    // The target is tested first because std::filesystem::rename replaces an existing file without
    // an error.
    if (std::filesystem::exists(NativePath(to), error))
        return EEXIST;
    std::filesystem::rename(NativePath(from), NativePath(to), error);
    return error ? error.value() : 0;
}
} // namespace

ArtThumbnails::ArtThumbnails(ArtBrowser* owner) : browser(owner)
{
    // The cell size is needed before the window exists, since a size message during creation
    // already computes the scroll range from it.
    TakeCellPicture();
    if (!CreateChild(browser, {0, 0, 10, 10}, 0, kWndVisible))
        TheUiHost().FatalError(L"Error creating ArtThumbnails");
    m_vbar.Create(this, 0);
    m_vbar.Show(true);
    tooltip = std::make_unique<SmallToolTip>();
    if (!tooltip->Create(this)) {
        Log("Error creating tooltip.");
        // The grid works without a tooltip: a null pointer is tested for wherever it is used.
        tooltip.reset();
    }
    SetTimer(kTimerId, kTimerMs);
    SetFocus();
    emptyFont.family = L"Arial";
    emptyFont.pixelHeight = ScalePx(22);
    Fill();
}

ArtThumbnails::~ArtThumbnails()
{
    // The window goes first, so its messages no longer reach the thumbnails and boxes released
    // below.
    DestroyWindow();
    renameBox.reset();
    thumbnails.clear();
    tooltip.reset();
}

void ArtThumbnails::OnDestroy() { KillTimer(kTimerId); }

void ArtThumbnails::TakeCellPicture()
{
    const Settings* settings = Settings::Current();
    // A profile edited by hand may hold any size: the three that exist bound it.
    const int size = std::clamp(settings ? settings->PreviewSize : 1, 0, 2);
    // An empty picture keeps cellPicture from being null when there is no theme.
    static const ThemeBitmap kNoTheme;
    const UiTheme* theme = GetUiTheme();
    cellPicture = theme ? &theme->CellPicture(2068 + size) : &kNoTheme;
    // Without the picture the cell keeps the size the picture has at 96 DPI.
    static const int kCellSizes[3][2] = {{90, 106}, {122, 137}, {210, 226}};
    // A theme picture sets the cell size as it is; the table's sizes are scaled instead. The
    // middle size without a picture is 122 x 137 pixels at 96 DPI.
    cellWidth = cellPicture->width > 0 ? cellPicture->width : ScalePx(kCellSizes[size][0]);
    cellHeight = cellPicture->height > 0 ? cellPicture->height : ScalePx(kCellSizes[size][1]);
}

void ArtThumbnails::Refresh()
{
    TakeCellPicture();
    Fill();
}

// Drops the loaded thumbnails along with the list, so the timer requests them afresh. An index
// held from before this call is no longer valid.
void ArtThumbnails::Fill()
{
    thumbnails.clear();
    paths.clear();
    names.clear();
    labelCut.clear();
    selection = -1;
    std::vector<std::wstring> unsortedPaths, unsortedNames;
    browser->GetItems(unsortedPaths, unsortedNames);
    StringSorter sorter;
    // The sorter carries each item's original index, so paths follow their names: "Oak", "Ash"
    // sorts to the ids 1, 0, and paths[0] becomes unsortedPaths[1].
    for (size_t i = 0; i < unsortedNames.size(); ++i)
        sorter.Add(int(i), unsortedNames[i].c_str());
    sorter.Sort();
    for (const StringSorter::Entry& entry : sorter.entries) {
        paths.push_back(unsortedPaths[size_t(entry.id)]);
        names.push_back(unsortedNames[size_t(entry.id)]);
    }
    thumbnails.resize(paths.size());
    // A name counts as uncut until DrawCell has measured it, so it has no tooltip before it was
    // drawn.
    labelCut.assign(paths.size(), 0);
    // The browser's selection is compared in relative form and without case. If the item is not in
    // the new list, selection stays at -1 while the browser keeps its path.
    if (!browser->selection.empty())
        for (size_t j = 0; j < paths.size(); ++j)
            if (EqualNoCase(MakeRelativePath(paths[j]), browser->selection)) {
                selection = int(j);
                break;
            }
    backgroundDirty = true;
    UpdateScrollBar();
    Invalidate();
}

int ArtThumbnails::GridWidth() const
{
    return HasWindow() ? std::max(0, GetClientRect().Width() - ScrollBar::Thickness()) : 0;
}

int ArtThumbnails::GridHeight() const { return HasWindow() ? GetClientRect().Height() : 0; }

// At least one column is reported, even with no window or a very narrow one, because row numbers
// are found by dividing by this count.
int ArtThumbnails::Columns() const { return std::max(1, GridWidth() / std::max(1, cellWidth)); }

int ArtThumbnails::Rows() const
{
    const int c = Columns();
    // Rounds up, so a last row that is partly filled counts: 10 items in 4 columns give 13 / 4 = 3
    // rows.
    return (int(paths.size()) + c - 1) / c;
}

// The added row stands for one cut off at the bottom: a height of 500 with cells of 137 gives 3 +
// 1 = 4.
int ArtThumbnails::VisibleRows() const { return std::max(1, GridHeight() / std::max(1, cellHeight) + 1); }

// Scrolls by whole pages to the one that holds the selection: with 4 visible rows of 5 columns,
// item 47 is on page 47 / 20 = 2, which starts at row 8. Without a selection the grid goes to the
// top, so a resize also discards a position the user scrolled to.
void ArtThumbnails::UpdateScrollBar()
{
    const int c = Columns(), v = VisibleRows(), h = cellHeight;
    const int position = selection >= 0 ? v * h * (selection / (v * c)) : 0;
    // VisibleRows counts a part row as a full one; the range is one row longer to make up for it,
    // so the last row can come fully into view.
    m_vbar.SetScrollInfo(0, (Rows() + 1) * h, v * h, position, true);
}

void ArtThumbnails::OnSize(int cx, int cy)
{
    Wnd::OnSize(cx, cy);
    if (m_vbar.HasWindow())
        m_vbar.MoveWindow({cx - ScrollBar::Thickness(), 0, cx, cy});
    backgroundDirty = true;
    UpdateScrollBar();
}

void ArtThumbnails::ScrollTo(int position)
{
    const int before = m_vbar.GetScrollPos();
    m_vbar.SetScrollPos(position, true);
    if (m_vbar.GetScrollPos() != before) {
        // The cached background holds the cell pictures at their scrolled places, so it must be
        // redrawn after each move.
        backgroundDirty = true;
        Invalidate();
        UpdateWindow();
    }
}

intptr_t ArtThumbnails::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == ScrollBar::kVScrollMessage) {
        OnVScroll(wParam);
        return 0;
    }
    if (msg == InPlaceEdit::kEndMessage)
        return OnRenameDone(wParam, lParam);
    if (msg == kDeleteEndedBox) {
        // RetireRenameBox posts this message; by now the box's own handler has returned and the
        // object can be deleted.
        m_endedBox.reset();
        return 0;
    }
    return Wnd::OnMessage(msg, wParam, lParam);
}

void ArtThumbnails::OnVScroll(uintptr_t request)
{
    SetFocus();
    if (const int position = m_vbar.RequestedPosition(request, cellHeight); position >= 0)
        ScrollTo(position);
}

bool ArtThumbnails::PreTranslateMessage(WndMessage& message)
{
    // The name tooltip goes as soon as a button is pressed, as a relayed press hides it.
    if (tooltip && message.kind != WndMessage::Kind::MouseMove && !tooltipText.empty()) {
        tooltip->Hide();
        // Forgetting the name matters as much as hiding it: UpdateTooltip does not show a name
        // again while it equals this text.
        tooltipText.clear();
    }
    return Wnd::PreTranslateMessage(message);
}

bool ArtThumbnails::OnMouseWheel(unsigned, int delta, Point)
{
    if (delta < 0)
        SendMessage(ScrollBar::kVScrollMessage, ScrollBar::kLineDown, 0);
    else if (delta > 0)
        SendMessage(ScrollBar::kVScrollMessage, ScrollBar::kLineUp, 0);
    return true;
}

// Returns -1 outside the items and the scroll bar's strip. With cells of 122 x 137, five columns
// and a scroll position of 137, point (130, 10) is in column 1 and row 147 / 137 = 1, so index 6.
// The cell, if wanted, is given in client coordinates.
int ArtThumbnails::HitTest(Point point, Rect* cell) const
{
    if (point.x < 0 || point.y < 0 || point.x >= GridWidth())
        return -1;
    const int column = point.x / cellWidth, row = (ScrollPosition() + point.y) / cellHeight;
    // Columns rounds down, so a strip narrower than a cell can remain at the right edge; a point
    // there hits nothing.
    if (row >= Rows() || column >= Columns())
        return -1;
    const int index = row * Columns() + column;
    if (index < 0 || index >= int(paths.size()))
        return -1;
    if (cell) {
        const int top = row * cellHeight - ScrollPosition();
        *cell = {column * cellWidth, top, column * cellWidth + cellWidth, top + cellHeight};
    }
    return index;
}

// The index must be valid, as one from a successful HitTest is; it is not checked here. The scroll
// position stays as it is.
void ArtThumbnails::Select(int index)
{
    selection = index;
    browser->SelectItem(paths[size_t(index)]);
    Invalidate();
}

void ArtThumbnails::OnLButtonDown(unsigned, Point point)
{
    SetFocus();
    if (const int index = HitTest(point); index >= 0)
        Select(index);
}

void ArtThumbnails::OnLButtonDblClk(unsigned flags, Point point)
{
    const int index = HitTest(point);
    if (index < 0)
        return;
    // The item is selected first, so that OnOK acts on the one under the pointer.
    OnLButtonDown(flags, point);
    browser->OnOK();
}

void ArtThumbnails::OnMouseMove(unsigned, Point)
{
    // An open rename box keeps the focus, since taking it away would end the typing.
    if (!renameBox && browser->HasWindow() && Wnd::IsAppActive() && !HasFocus()) {
        // Only while the browser has the input: a focus elsewhere in it is kept for the wheel
        // and keys of the grid, one in another window is not taken.
        Wnd* focus = GetFocus();
        for (Wnd* w = focus; w; w = w->GetParent())
            if (w == browser) {
                SetFocus();
                break;
            }
    }
}

// Without these flags a dialog would use Tab and the arrow keys to move between its controls, and
// OnKeyDown would not get them.
unsigned ArtThumbnails::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTTAB; }

bool ArtThumbnails::OnKeyDown(int key)
{
    // With nothing selected, Tab and the arrows are reported as handled but move nothing; other
    // keys are left to the caller.
    if (selection < 0)
        return key == VK_TAB || key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
    const int c = Columns(), v = VisibleRows();
    int next = selection;
    switch (key) {
    case VK_TAB:
    case VK_RIGHT: next = selection + 1; break;
    case VK_LEFT: next = selection - 1; break;
    case VK_DOWN: next = selection + c; break;
    case VK_UP: next = selection - c; break;
    case VK_NEXT: next = selection + c * v; break;
    case VK_PRIOR: next = selection - c * v; break;
    default: return false;
    }
    // Moves past either end stop at the first or last item. In an empty list the upper bound is
    // still 0, which is why the next line checks against the item count too.
    next = std::clamp(next, 0, std::max(0, int(paths.size()) - 1));
    if (next != selection && next < int(paths.size())) {
        selection = next;
        browser->SelectItem(paths[size_t(next)]);
        // Scrolls by the least number of rows that brings row r into the counted range. With first
        // row f = 4 and v = 4, moving to row 9 scrolls to row 9 - 4 + 1 = 6, so rows 6 to 9 show;
        // moving above f puts r at the top.
        const int r = next / c, f = ScrollPosition() / cellHeight;
        int position = ScrollPosition();
        if (r - f >= v)
            position = (r - v + 1) * cellHeight;
        else if (r < f)
            position = r * cellHeight;
        m_vbar.SetScrollPos(position, true);
        backgroundDirty = true;
        Invalidate();
        UpdateWindow();
    }
    return true;
}

// A plain picture, kind 0, is treated as 12 or 15 when the browser lists that kind; 12 is tested
// first and wins if both are listed. Other kinds pass unchanged. ArtInfo uses the same choice for
// its large preview.
int ArtThumbnails::PreviewKind(const std::wstring& path, const std::vector<int>& kinds)
{
    const int kind = GetFileKind(path);
    // Symbol and light-profile pickers that list plain pictures show their own thumbnails.
    if (kind == 0 && std::find(kinds.begin(), kinds.end(), 12) != kinds.end())
        return 12;
    if (kind == 0 && std::find(kinds.begin(), kinds.end(), 15) != kinds.end())
        return 15;
    return kind;
}

// Returns null for a kind without a preview, so callers must test the result. A preview that is
// returned may still be pending; the caller owns it.
std::unique_ptr<PreviewBitmap> ArtThumbnails::RequestPreview(const std::wstring& path, int kind)
{
    switch (kind) {
    case 0: return GetPicturePreview(path);
    case 2:
    case 14: return GetModelPreview(path);
    case 8: return GetStylePreview(path);
    case 11: return GetShapePreview(path);
    case 12: return GetSymbolPreview(path);
    case 15: return GetIesPreview(path);
    default: return nullptr;
    }
}

void ArtThumbnails::LoadThumbnail(int index)
{
    const std::wstring& path = paths[size_t(index)];
    thumbnails[size_t(index)] = RequestPreview(path, PreviewKind(path, browser->kinds));
}

int ArtThumbnails::LoadRange(int first, int count, uint64_t t0)
{
    int requested = 0;
    for (int i = first; i < first + count && i < int(paths.size()); ++i) {
        if (thumbnails[size_t(i)] || i < 0)
            continue;
        LoadThumbnail(i);
        ++requested;
        // The clock is read after a request, not before it, so a call that finds a missing
        // thumbnail makes progress even when the budget is already spent.
        if (ProgramClockMs() - t0 > uint64_t(kTickBudgetMs))
            break;
    }
    return requested;
}

// Requests the rows in view first and spends what is left of the tick on the other items from the
// start of the list. Both parts measure from the same t0, so they share one budget. The result is
// the number of requests made.
int ArtThumbnails::LoadTick(uint64_t t0)
{
    const int c = Columns(), v = VisibleRows(), count = int(paths.size());
    // In an empty list Rows() - 1 is -1; the outer maximum brings the first row back to 0.
    const int f = std::max(0, std::min(ScrollPosition() / cellHeight, Rows() - 1));
    const int first = f * c;
    int requested = LoadRange(first, std::min(c * v, count - first), t0);
    for (int i = 0; i < count && ProgramClockMs() - t0 < uint64_t(kTickBudgetMs); ++i)
        requested += LoadRange(i, 1, t0);
    return requested;
}

void ArtThumbnails::OnTimer(int id)
{
    if (id != kTimerId)
        return;
    if (Wnd::IsAppActive()) {
        // Another window of the program has the input: the grid waits for the browser.
        Wnd* focus = GetFocus();
        // No focus at all counts as being in the browser. The whole test is skipped while the
        // program is inactive, so loading goes on in the background.
        bool inBrowser = focus == nullptr;
        for (Wnd* w = focus; w && !inBrowser; w = w->GetParent())
            inBrowser = w == browser;
        if (!inBrowser)
            return;
    }
    if (LoadTick(ProgramClockMs()) > 0)
        Invalidate();
    // The models' and trees' thumbnails are made a piece a tick; each shows once it is made.
    if (PreviewMgr::Get().MakePending(PreviewMgr::kSliceMs))
        Invalidate();
    UpdateTooltip();
}

void ArtThumbnails::UpdateTooltip()
{
    if (!tooltip)
        return;
    Rect cell;
    const int index = HitTest(ScreenToClient(GetCursorPos()), &cell);
    if (index < 0) {
        // Hide is called just when a name is showing, since this runs on every tick with the
        // pointer off the items.
        if (!tooltipText.empty())
            tooltip->Hide();
        tooltipText.clear();
        return;
    }
    // A tooltip appears for names that DrawCell found too long for their strip. Comparing with the
    // shown text keeps it from being shown again on each tick.
    if (!EqualNoCase(names[size_t(index)], tooltipText) && labelCut[size_t(index)]) {
        tooltipText = names[size_t(index)];
        tooltip->Show(tooltipText, ClientToScreen({cell.left, cell.bottom}));
    }
}

Rect ArtThumbnails::PictureSquare(Point origin) const
{
    const int m = ScalePx(5), s = cellWidth - 2 * m;
    return {origin.x + m, origin.y + m, origin.x + m + s, origin.y + m + s};
}

// The label's height is the amount by which the smallest cell picture is taller than wide, 106 -
// 90 = 16 without a theme, so it is the same at all three thumbnail sizes.
Rect ArtThumbnails::LabelStrip(Point origin) const
{
    const int m = ScalePx(5);
    const ThemeBitmap* small = GetUiTheme() ? &GetUiTheme()->CellPicture(2068) : nullptr;
    const int label = small && small->width > 0 ? small->height - small->width : ScalePx(106) - ScalePx(90);
    const int bottom = origin.y + cellHeight - m;
    return {origin.x + m, bottom - label, origin.x + cellWidth - m, bottom};
}

// Returns the left edge of one quarter of a season strip. In a strip 800 wide, choice 4, Fall, is
// cell 1 and starts at 200. Choices outside 1 to 4 follow the Season setting, where values other
// than 1, 2 and 8 give the Summer cell. Anything but a plant of kind 2 starts at 0.
int ArtThumbnails::SeasonCellLeft(int stripWidth) const
{
    if (!browser->plantMode || browser->plantKind != 2)
        return 0;
    const Settings* settings = Settings::Current();
    const int chosen = settings ? settings->BrowserSeason : 0;
    int f = 0;
    if (chosen >= 1 && chosen <= 4)
        f = kThumbsSeasonCell[chosen];
    else {
        const uint32_t season = settings ? settings->Season : 4;
        f = season == 1 ? 2 : season == 2 ? 3 : season == 8 ? 1 : 0;
    }
    return stripWidth * f / 4;
}

// Redraws the cached background when it is marked dirty or no longer fits the window, so repaints
// for new thumbnails reuse it.
void ArtThumbnails::OnEraseBkgnd()
{
    const Rect client = GetClientRect();
    if (!backgroundDirty && background.Width() == client.Width() && background.Height() == client.Height())
        return;
    // The minimum of 1 avoids a bitmap without any extent when the window has none.
    background = DrawBitmap(std::max(1, client.Width()), std::max(1, client.Height()));
    DrawContext dc(background);
    dc.FillRect(client, UiColors().BackColor);
    DrawBackgroundCells(dc);
    backgroundDirty = false;
}

void ArtThumbnails::DrawBackgroundCells(DrawContext& dc)
{
    if (!cellPicture)
        return;
    // This range of rows and the cell positions must match those in DrawCells, or thumbnails would
    // appear without their cell pictures. One row beyond the visible count is drawn as well.
    const int c = Columns(), v = VisibleRows(), f = std::max(0, std::min(ScrollPosition() / cellHeight, Rows() - 1));
    for (int row = f; row <= f + v; ++row)
        for (int column = 0; column < c; ++column) {
            const int index = row * c + column;
            if (index < int(paths.size()))
                DrawThemeShade(dc, *cellPicture, {column * cellWidth, row * cellHeight - ScrollPosition()});
        }
}

void ArtThumbnails::OnPaint(DrawContext& dc)
{
    // The background is brought up to date here, so the copy that follows does not depend on a
    // separate erase message.
    OnEraseBkgnd();
    dc.Blit(0, 0, background, {0, 0, background.Width(), background.Height()});
    DrawCells(dc);
}

void ArtThumbnails::DrawCells(DrawContext& dc)
{
    if (paths.empty()) {
        dc.SetFont(emptyFont);
        dc.SetTextColor(UiColors().DlgDisabledTextColor);
        Rect client = GetClientRect();
        client.right = std::max(client.left, client.right - ScrollBar::Thickness());
        dc.DrawText(LoadStr(kThumbsNoItems), client, kTextCenter | kTextVCenter | kTextSingleLine);
        return;
    }
    const int c = Columns(), v = VisibleRows(), f = std::max(0, std::min(ScrollPosition() / cellHeight, Rows() - 1));
    for (int row = f; row <= f + v; ++row)
        for (int column = 0; column < c; ++column) {
            const int index = row * c + column;
            if (index < int(paths.size()))
                DrawCell(dc, index, {column * cellWidth, row * cellHeight - ScrollPosition()});
        }
}

void ArtThumbnails::DrawCell(DrawContext& dc, int index, Point origin)
{
    PreviewBitmap* handle = thumbnails[size_t(index)].get();
    // A thumbnail not yet requested leaves the bare cell picture. One that is requested but has no
    // bitmap yet still gets its frame and name below.
    if (!handle)
        return;
    const Rect square = PictureSquare(origin);
    const DrawBitmap& picture = handle->GetBitmap();
    if (!picture.IsNull()) {
        const int x0 = SeasonCellLeft(handle->GetWidth());
        // At most 200 x 200 pixels are taken from x0 on, so a strip yields a single season; the
        // minimum keeps the part inside a smaller picture.
        const Rect part{x0, 0, std::min(picture.Width(), x0 + 200), std::min(picture.Height(), 200)};
        dc.StretchBlit(square, picture, part);
    }
    const bool selected = index == selection;
    const int m = ScalePx(5);
    if (selected) {
        // The fill reaches from the picture down to the bottom margin and lies behind the name, so
        // it has to be drawn before the text.
        dc.FillRect({square.left, square.bottom, square.right, origin.y + cellHeight - m}, kSelectedColor);
        dc.FrameRect({square.left, square.top, square.right, origin.y + cellHeight - m}, UiColors().DivLineColor);
    }
    dc.FrameRect(square, selected ? kSelectedColor : UiColors().DivLineColor, selected ? ScalePx(6) : ScalePx(1));
    dc.SetFont(UiFont());
    dc.SetTextColor(UiColors().DlgTextColor);
    const Rect strip = LabelStrip(origin);
    // Measuring changes the rectangle it is given, so it works on a copy. A right edge beyond the
    // strip means the name will be shortened, which UpdateTooltip reads from labelCut.
    Rect measured = strip;
    dc.DrawText(names[size_t(index)], measured, kTextCalcRect | kTextSingleLine | kTextCenter);
    labelCut[size_t(index)] = measured.right > strip.right ? 1 : 0;
    Rect text = strip;
    dc.DrawText(names[size_t(index)], text, kTextEndEllipsis | kTextSingleLine | kTextVCenter | kTextCenter);
}

// The index is used for a range check only; the file examined is browser->selection, so the item
// must be selected first. An unscrambled picture in the custom folder that is no favourite can be
// deleted, renamed, added to the favourites and edited.
std::vector<int> ArtThumbnails::MenuCommands(int index)
{
    std::vector<int> commands;
    if (index < 0 || index >= int(paths.size()))
        return commands;
    const std::wstring p = ResolvePath(browser->selection);
    if (p.empty())
        return commands;
    const bool picture = GetFileKind(p) == 0;
    const bool custom = IsInCustomDataFolder(p);
    const bool scrambled = picture && SuperFileMgr::Get().IsScrambled(p);
    bool favourite = false;
    // An item counts as a favourite only while that category is shown and its favourite file
    // exists. It can then be removed from the favourites, but not deleted or renamed.
    if (EqualNoCase(browser->category, L"Favorites")) {
        const std::wstring f = browser->GetFavoriteFilePath(p);
        favourite = !f.empty() && SuperFileMgr::Get().Exists(f);
    }
    const bool inFavorites = ThumbsIsFolder(p, L"Favorites");
    if (custom && !favourite) {
        commands.push_back(kDelete);
        commands.push_back(kRename);
    }
    if (!favourite && !inFavorites)
        commands.push_back(kAddFavorite);
    if (favourite)
        commands.push_back(kRemoveFavorite);
    if (picture && !scrambled)
        commands.push_back(kEditPicture);
    return commands;
}

void ArtThumbnails::OnRButtonDown(unsigned, Point point)
{
    const int index = HitTest(point);
    if (index < 0)
        return;
    SetFocus();
    // Must come before MenuCommands, which looks at the browser's selection.
    Select(index);
    const std::vector<int> commands = MenuCommands(index);
    if (commands.empty())
        return;
    MenuHandle menu = CreatePopupMenu();
    if (!menu)
        return;
    for (int command : commands) {
        const int text = command == kDelete           ? kThumbsDeleteText
                         : command == kRename         ? kThumbsRenameText
                         : command == kAddFavorite    ? kThumbsAddFavoriteText
                         : command == kRemoveFavorite ? kThumbsRemoveFavoriteText
                                                      : kThumbsEditPictureText;
        AppendMenuItem(menu, uint32_t(command), LoadStr(uint32_t(text)));
    }
    TrackPopupMenu(menu, ClientToScreen(point), this);
    DestroyMenu(menu);
}

bool ArtThumbnails::OnCommand(int id, int code)
{
    switch (id) {
    case kEditPicture: OnEditPicture(); return true;
    case kAddFavorite: OnAddFavorite(); return true;
    case kRemoveFavorite: OnRemoveFavorite(); return true;
    case kRename: OnRename(); return true;
    case kDelete: OnDelete(); return true;
    default: return Wnd::OnCommand(id, code);
    }
}

void ArtThumbnails::ClearBrowserSelection() { browser->SelectItem(L""); }

void ArtThumbnails::OnEditPicture()
{
    if (selection < 0)
        return;
    const bool symbol = std::find(browser->kinds.begin(), browser->kinds.end(), 12) != browser->kinds.end();
    std::wstring edited;
    // A cancelled edit or an empty result leaves the selection alone; the browser is rebuilt in
    // either case.
    if (TheUiHost().EditPicture(paths[size_t(selection)], symbol, edited) && !edited.empty())
        browser->SelectItem(edited);
    browser->Rebuild(true);
}

void ArtThumbnails::OnAddFavorite()
{
    browser->AddFavorite(browser->selection);
    browser->dirty = true;
}

void ArtThumbnails::OnRemoveFavorite()
{
    const std::wstring f = browser->GetFavoriteFilePath(browser->selection);
    std::error_code error;
    // Existence is tested first because remove also returns false for a file that is not there,
    // which would be reported as a failure.
    if (SuperFileMgr::Get().Exists(f) && !std::filesystem::remove(NativePath(f), error))
        ReportDeleteFailure(f);
    ClearBrowserSelection();
    browser->Rebuild(true);
}

void ArtThumbnails::ReportDeleteFailure(const std::wstring& path)
{
    const bool readOnly = SuperFileMgr::Get().IsReadOnly(path);
    TheDesignHost().ErrorBoxRes(readOnly ? kThumbsReadOnly : kThumbsDeleteError, ShownPath(path), Handle());
}

void ArtThumbnails::OnDelete()
{
    const std::wstring p = browser->selection.empty() ? std::wstring() : ResolvePath(browser->selection);
    // The custom folder test of the menu is repeated on the current selection, so a command that
    // arrives without the menu cannot delete a file outside that folder.
    if (p.empty() || !IsInCustomDataFolder(p))
        return;
    if (TheDesignHost().MessageBoxRes(kThumbsAskDelete, ShownPath(p), MB_YESNO | MB_ICONQUESTION, Handle()) != IDYES)
        return;
    std::error_code error;
    if (std::filesystem::remove(NativePath(p), error)) {
        Log("'%s' deleted", WideToUtf8(ShownPath(p)).c_str());
        const PathParts parts = SplitPath(p);
        // The description has the item's name with another extension: "oak.bmp" goes together with
        // "oak.inf". Most items may lack one, so the result of its removal is not checked.
        const std::wstring info = parts.drive + parts.folder + parts.name + L".inf";
        std::filesystem::remove(NativePath(info), error);
        Log("'%s' deleted", WideToUtf8(ShownPath(info)).c_str());
        ClearBrowserSelection();
    } else {
        ReportDeleteFailure(p);
    }
    browser->Rebuild(true);
}

void ArtThumbnails::OnRename()
{
    const std::wstring p = browser->selection.empty() ? std::wstring() : ResolvePath(browser->selection);
    if (p.empty() || !IsInCustomDataFolder(p) || selection < 0)
        return;
    const int c = Columns();
    // The cell's place is computed as in DrawCells, scroll position included; it can lie partly
    // outside the window.
    const Point origin{(selection % c) * cellWidth, (selection / c) * cellHeight - ScrollPosition()};
    const int t = MeasureFont(UiFont()).height;
    // With a text height of 16 and a cell of 137 at the top, the box runs from 137 - 16 - 12 = 109
    // to 109 + 24 = 133, over the name.
    Rect box{origin.x, origin.y + cellHeight - t - ScalePx(12), origin.x + cellWidth, 0};
    box.bottom = box.top + t + ScalePx(8);
    const Rect client = GetClientRect();
    // A box that sticks out is moved, not cut, so it keeps its height.
    if (box.top < client.top) {
        box.bottom += client.top - box.top;
        box.top = client.top;
    } else if (box.bottom > client.bottom) {
        box.top -= box.bottom - client.bottom;
        box.bottom = client.bottom;
    }
    renameBox.reset();
    renameBox = std::make_unique<InPlaceEdit>();
    if (!renameBox->Start(this, box, kRenameBoxId, SplitPath(p).name, InPlaceEdit::kFileName))
        renameBox.reset();
}

// A zero lParam ends the typing without a rename. Apart from success, which retires the box
// itself, each path falls through to RetireRenameBox at the end.
intptr_t ArtThumbnails::OnRenameDone(uintptr_t, intptr_t lParam)
{
    if (lParam != 0 && renameBox) {
        const std::wstring p = ResolvePath(browser->selection);
        if (!browser->selection.empty() && SuperFileMgr::Get().Exists(p)) {
            std::wstring n = renameBox->GetWindowText();
            TrimWhiteSpace(n);
            const PathParts parts = SplitPath(p);
            // An empty name, or one that differs in case alone, counts as no change and leaves the
            // file as it is.
            if (!n.empty() && !EqualNoCase(n, parts.name)) {
                const std::wstring q = parts.drive + parts.folder + n + parts.ext;
                if (const int error = ThumbsMoveNoReplace(p, q); error != 0) {
                    TheDesignHost().ErrorBoxRes(error == EEXIST ? kThumbsNameExists : kThumbsRenameError, ShownPath(q),
                                                Handle());
                    // The command is posted, not called, because the present box has still to be
                    // retired below; a fresh box opens once this handler has returned.
                    PostMessage(WM_COMMAND, MakeWParam(kRename, 0), 0);
                } else {
                    std::error_code ignored;
                    const std::wstring info = parts.drive + parts.folder + parts.name + L".inf";
                    const std::wstring newInfo = parts.drive + parts.folder + n + L".inf";
                    // The new name's description goes with the file; another item's
                    // description already at that name is never replaced.
                    if (std::filesystem::exists(NativePath(info), ignored)) {
                        if (std::filesystem::exists(NativePath(newInfo), ignored))
                            Log("Kept %s: it describes another item", WideToUtf8(ShownPath(newInfo)).c_str());
                        else
                            std::filesystem::rename(NativePath(info), NativePath(newInfo), ignored);
                    }
                    // Maps the item to its cached preview: "Plants\oak.bmp" under the custom
                    // folder becomes "Preview\Plants\preview_oak.dds" there. The path must lie in
                    // that folder, which OnRename checked, as substr throws when the start is past
                    // the end.
                    const std::wstring base = CustomDataFolder() + L"Preview\\" + p.substr(CustomDataFolder().size());
                    const PathParts cache = SplitPath(base);
                    const std::wstring oldCache = cache.drive + cache.folder + L"preview_" + cache.name + L".dds";
                    const std::wstring newCache = cache.drive + cache.folder + L"preview_" + n + L".dds";
                    // The cached picture moves along with the item; a failure is ignored, as the
                    // item itself is already renamed.
                    if (std::filesystem::exists(NativePath(oldCache), ignored))
                        std::filesystem::rename(NativePath(oldCache), NativePath(newCache), ignored);
                    // The box is retired first, so that selecting and rebuilding do not run with a
                    // rename still open.
                    RetireRenameBox();
                    browser->SelectItem(q);
                    browser->Rebuild(true);
                    return 0;
                }
            }
        }
    }
    RetireRenameBox();
    return 0;
}

void ArtThumbnails::RetireRenameBox()
{
    // The box is still inside its own key or focus handler: it goes once that returned.
    if (!renameBox)
        return;
    m_endedBox = std::move(renameBox);
    // Its typing is over: losing the focus later must not report it a second time.
    m_endedBox->ended = true;
    // The box is hidden at once, since its deletion waits for the message posted next.
    m_endedBox->ShowWindow(false);
    PostMessage(kDeleteEndedBox, 0, 0);
}
