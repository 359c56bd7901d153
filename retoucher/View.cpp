/*
 * Shows the open picture scaled and panned in a window, with scroll bars, the animated selection
 * outline and the current tool's overlay. ViewGeometry does the arithmetic without a window;
 * View's conversions go through Geometry(), which first refreshes the picture size and client
 * area. The zoom and pan methods finish in UpdateScrollBars, which limits the pan, drops the
 * cached screen outline and asks for a repaint, while a scroll message sets the pan directly.
 * OnDraw fits and limits the geometry again before it draws. Mouse and key input goes to the
 * application's listeners, and a timer drives the tools and the outline's pulse until nothing
 * needs it.
 */
#include "retoucher/View.h"

#include "ui/ScrollBar.h"

#include "retoucher/App.h"
#include "retoucher/AppWin.h"
#include "retoucher/CmdLine.h"
#include "retoucher/DrawUtils.h"
#include "retoucher/EditorSettings.h"
#include "retoucher/Image.h"
#include "retoucher/Tool.h"
#include "retoucher/TextUtils.h"

#include "platform/draw/DrawContext.h"
#include "platform/window/Cursor.h"
#include "platform/window/FileDrop.h"
#include "platform/window/WindowMessages.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace retoucher {

namespace {

// The view that was constructed last; it is null before the first one and after that view is
// destroyed.
View* g_view = nullptr;
constexpr int kTimerId = 1;
constexpr int kTimerMs = 20;

// The conversions halve this width or height to find the picture's centre, so a side of one pixel
// counts as two and its centre lies at 1.
float Wp(int w) { return float(std::max(w, 2)); }

// A picture of at least this many screen pixels a side keeps a fit scale that can show it.
constexpr int kLeastClient = 8;

// The screen pixels an outline piece covers along one row or column: [from, to), as a line
// drawn from its first point to its last covers them.
struct OutlinePixelRun
{
    int line, from, to;
    // Orders by line, then by start, which lets AppendJoinedRuns merge in a single pass.
    bool operator<(const OutlinePixelRun& other) const
    {
        return line != other.line ? line < other.line : from < other.from;
    }
};

// Runs of one row (or column) that touch or overlap become one piece: the same pixels, drawn
// once. A noisy selection seen from afar is millions of pieces but only a few long lines.
void AppendJoinedRuns(std::vector<OutlinePixelRun>& runs, bool rows, std::vector<OutlineSegment>& out)
{
    // After sorting, a run can only join the one just before it: on one line [2,5), [5,9) and
    // [12,14) become [2,9) and [12,14). The end is a maximum because a run may lie wholly inside
    // the one it joins.
    std::sort(runs.begin(), runs.end());
    for (size_t i = 0; i < runs.size();) {
        OutlinePixelRun run = runs[i++];
        while (i < runs.size() && runs[i].line == run.line && runs[i].from <= run.to)
            run.to = std::max(run.to, runs[i++].to);
        out.push_back(rows ? OutlineSegment{run.from, run.line, run.to, run.line}
                           : OutlineSegment{run.line, run.from, run.line, run.to});
    }
}

} // namespace

void ViewGeometry::ComputeFitScale()
{
    if (!HasPicture())
        return;
    // A window too small to show anything keeps its last scale: below 8 pixels the formula
    // gives no scale at all, and everything derived from it would divide by zero.
    if (client.Width() < kLeastClient || client.Height() < kLeastClient)
        return;
    // The tighter side decides, less 8 pixels' worth of the picture's width. A client of 808 x 600
    // and a picture of 800 x 400 give min(1.01, 1.5) - 0.01 = 1.0. A result of zero or below
    // leaves the last scale in place.
    const float s = std::min(float(client.Width()) / pictureWidth, float(client.Height()) / pictureHeight) -
                    8.0f / pictureWidth;
    if (s > 0 && std::isfinite(s))
        fitScale = s;
}

void ViewGeometry::ClampZoom()
{
    // Zoom multiplies fitScale, so 1 means the fitted size. The upper limit keeps the longer side
    // within 32000 screen pixels: 4000 picture pixels at a fit scale of 0.2 allow a zoom of 40. It
    // is applied last and so wins over the lower limit of 0.1.
    zoom = std::max(zoom, 0.1f);
    if (HasPicture() && fitScale > 0)
        zoom = std::min(zoom, 32000.0f / (float(std::max(pictureWidth, pictureHeight)) * fitScale));
}

// Pan is measured before zoom is applied, so a pan of 1 moves the picture by zoom screen pixels.
// The limits set here also size the scroll bars.
void ViewGeometry::ClampPan()
{
    if (!HasPicture() || zoom <= 0) {
        panLimitX = panLimitY = 0;
        panX = panY = 0;
        return;
    }
    const int cx = (client.left + client.right) / 2;
    const int cy = (client.top + client.bottom) / 2;
    auto limit = [&](int c, int size) {
        // Half the picture's screen size beyond the window's centre, turned back into pan units.
        // With a centre of 400, 1000 picture pixels, a fit scale of 0.8 and zoom 2, this is -(400
        // - 800) / 2 = 200, and the margin makes it 202: at full pan the picture's edge stands 4
        // screen pixels inside the window. A picture that fits gets limit 0 and stays centred.
        float l = -(float(c) - size * fitScale * 0.5f * zoom) / zoom;
        return l < 0 ? 0.0f : l + 4.0f / zoom;
    };
    panLimitX = limit(cx, pictureWidth);
    panLimitY = limit(cy, pictureHeight);
    panX = std::clamp(panX, -panLimitX, panLimitX);
    panY = std::clamp(panY, -panLimitY, panLimitY);
}

PointF ViewGeometry::ImageToScreenF(float px, float py) const
{
    if (!HasPicture())
        return {0, 0};
    const float cx = (client.left + client.right) * 0.5f;
    const float cy = (client.top + client.bottom) * 0.5f;
    // Measured from the picture's centre, scaled, panned, zoomed and then moved to the client's
    // centre. ScreenToImageF undoes these steps in reverse order, so the two must change together.
    return {((px - Wp(pictureWidth) / 2) * fitScale + panX) * zoom + cx,
            ((py - Wp(pictureHeight) / 2) * fitScale + panY) * zoom + cy};
}

Point ViewGeometry::ImageToScreen(float px, float py) const
{
    const PointF p = ImageToScreenF(px, py);
    // The cast cuts toward zero, and the result isn't limited to the window.
    return {int(p.x), int(p.y)};
}

PointF ViewGeometry::ScreenToImageF(float sx, float sy) const
{
    // Both scales are divisors below, so an unusable one gives the picture's origin instead.
    if (!HasPicture() || zoom <= 0 || fitScale <= 0)
        return {0, 0};
    const float cx = (client.left + client.right) * 0.5f;
    const float cy = (client.top + client.bottom) * 0.5f;
    return {((sx - cx) / zoom - panX) / fitScale + Wp(pictureWidth) / 2,
            ((sy - cy) / zoom - panY) / fitScale + Wp(pictureHeight) / 2};
}

Point ViewGeometry::ScreenToImage(int sx, int sy) const
{
    const PointF p = ScreenToImageF(float(sx), float(sy));
    // Points outside the picture aren't clamped; callers can get coordinates beyond its edges.
    return {int(p.x), int(p.y)};
}

Rect ViewGeometry::ImageRectToScreen(const Rect& r) const
{
    if (!HasPicture())
        return {};
    const Point a = ImageToScreen(float(r.left), float(r.top));
    const Point b = ImageToScreen(float(r.right), float(r.bottom));
    // The far edges are exclusive, so one is added to include the pixel that the corner falls on.
    return {a.x, a.y, b.x + 1, b.y + 1};
}

ScrollBarState ScrollStateFor(float limit, float pan, float zoom)
{
    ScrollBarState state;
    // Written as a negation so that a limit that isn't a number also hides the bar.
    if (!(limit > 1))
        return state;
    state.shown = true;
    state.page = std::min(int(750.0f / std::max(zoom, 1.0f)), 999);
    // The scale runs against the pan: a picture moved fully right (pan = limit) puts the thumb at
    // 0. For zoom 2, limit 202 and pan 0 the page is 375 and the position 625 - int(312.5) = 313.
    state.position = 1000 - state.page - int((limit + pan) / (2 * limit) * float(1000 - state.page));
    return state;
}

int ScrollPositionAfter(unsigned code, int thumb, int position)
{
    switch (code) {
    case ScrollBar::kLineUp: return position - 10;
    case ScrollBar::kLineDown: return position + 10;
    case ScrollBar::kPageUp: return position - 100;
    case ScrollBar::kPageDown: return position + 100;
    case ScrollBar::kThumbTrack: return thumb;
    default: return -1;
    }
}

float PanFromScroll(int q, int page, float limit)
{
    // The inverse of ScrollStateFor's position. With page 375 and limit 202, q = 0 gives 202, q =
    // 625 gives -202 and q = 313 gives about -0.3, the rest being lost to whole positions. A page
    // of 1000 or more leaves no travel to divide by.
    const int b = 1000 - page;
    if (b <= 0)
        return 0;
    q = std::clamp(q, 0, b);
    return std::clamp(float(b - q) * 2 * limit / float(b) - limit, -limit, limit);
}

View::View(ObjectHandle handle) : Control(handle)
{
    g_view = this;
}

View::~View()
{
    // The bars go first; the methods that use them test the pointers, so a message during the
    // window's destruction finds them null.
    m_hBar.reset();
    m_vBar.reset();
    DestroyWindow();
    // A view constructed later may have taken the place, and it must stay current.
    if (g_view == this)
        g_view = nullptr;
}

View* View::Current() { return g_view; }

void RepaintView()
{
    if (View* view = View::Current(); view && view->HasWindow())
        view->Invalidate();
}

bool View::Create(Wnd* parent, const Rect& rect)
{
    if (!CreateChild(parent, rect, 0xE900))
        return false;
    SetBackgroundColor(Rgb(222, 222, 230));
    m_hBar = std::make_unique<ScrollBar>(false);
    m_vBar = std::make_unique<ScrollBar>(true);
    m_hBar->Create(this, 1);
    m_vBar->Create(this, 2);
    // Needs both bars to exist, since it skips its layout work while either pointer is null.
    UpdateScrollBars();
    AcceptDropFiles(*this, [](const std::vector<std::wstring>& paths) {
        // Only the first file counts; the save prompt comes first.
        if (!paths.empty() && Scene::Current())
            if (App* app = App::Get())
                app->OpenDocumentFile(CommandLinePath(paths.front()));
    });
    KeepTicking();
    return true;
}

void View::KeepTicking()
{
    // Each call restarts the idle count, but the timer is set only when it isn't running, so
    // frequent calls from mouse moves cost little.
    m_idleTicks = 0;
    if (!m_ticking && HasWindow()) {
        SetTimer(kTimerId, kTimerMs);
        m_ticking = true;
    }
}

ViewGeometry& View::Geometry()
{
    SyncPicture();
    return m_geometry;
}

// Runs on each Geometry() call, so a picture that was replaced or resized is noticed without a
// notification. Without a window the last client area stays.
void View::SyncPicture()
{
    const Scene* scene = Scene::Current();
    const Image* picture = scene ? scene->picture.get() : nullptr;
    m_geometry.pictureWidth = picture ? picture->Width() : 0;
    m_geometry.pictureHeight = picture ? picture->Height() : 0;
    if (HasWindow()) {
        // The shown scroll bars take their strips off the picture's area.
        Rect client = GetClientRect();
        if (m_vBar && m_vBar->IsShown())
            client.right = std::max(client.left, client.right - ScrollBar::Thickness());
        if (m_hBar && m_hBar->IsShown())
            client.bottom = std::max(client.top, client.bottom - ScrollBar::Thickness());
        m_geometry.client = client;
    }
}

void View::ComputeFitScale() { Geometry().ComputeFitScale(); }
void View::ClampZoom() { Geometry().ClampZoom(); }
void View::ClampPan() { Geometry().ClampPan(); }

void View::UpdateScrollBars()
{
    // Refreshes the limits and the pan first, as both bar states are derived from them.
    ClampPan();
    if (m_hBar && m_vBar && HasWindow()) {
        const ScrollBarState h = ScrollStateFor(m_geometry.panLimitX, m_geometry.panX, m_geometry.zoom);
        const ScrollBarState v = ScrollStateFor(m_geometry.panLimitY, m_geometry.panY, m_geometry.zoom);
        const Rect c = GetClientRect();
        const int t = ScrollBar::Thickness();
        if (h.shown) {
            m_hBar->SetScrollInfo(0, 999, h.page, h.position, true);
            // When both bars are shown each stops short of the other, which leaves the corner
            // square free.
            m_hBar->MoveWindow(Rect{c.left, c.bottom - t, c.right - (v.shown ? t : 0), c.bottom});
        }
        if (v.shown) {
            m_vBar->SetScrollInfo(0, 999, v.page, v.position, true);
            m_vBar->MoveWindow(Rect{c.right - t, c.top, c.right, c.bottom - (h.shown ? t : 0)});
        }
        m_hBar->Show(h.shown);
        m_vBar->Show(v.shown);
    }
    // The cached outline is in screen pixels and is stale once zoom, pan or size changes. The
    // all-ones version differs from the scene's, which makes the next OnDraw rebuild it.
    m_screenOutline.clear();
    m_outlineVersion = ~uint64_t(0);
    if (HasWindow())
        Invalidate();
    if (AppWin* frame = AppWin::Current())
        frame->DockOptionsPanel();
}

void View::SetZoom(float z)
{
    // The value is stored as given; OnDraw applies the zoom limits before it draws.
    m_geometry.zoom = z;
    m_geometry.panX = m_geometry.panY = 0;
    ComputeFitScale();
    UpdateScrollBars();
}

void View::ZoomStep(bool in)
{
    // A step in and a step out don't cancel exactly: 1.1 * 0.9 = 0.99.
    m_geometry.zoom *= in ? 1.1f : 0.9f;
    ClampZoom();
    UpdateScrollBars();
}

void View::ZoomDrag(Point point, Point& anchor, float startZoom)
{
    if (HasWindow()) {
        const Point jump = KeepCursorInWindow(this, point, true, true);
        anchor.x += jump.x;
        anchor.y += jump.y;
    }
    // A hundred pixels down add 1.0 to the zoom at the start of the drag. Working from startZoom
    // and not from the current zoom keeps moves from accumulating error.
    float v = float(point.y - anchor.y) * 0.01f;
    if (EditorSettings* settings = EditorSettings::Current(); settings && settings->ReverseZoom)
        v = -v;
    m_geometry.zoom = startZoom + v;
    ClampZoom();
    UpdateScrollBars();
}

void View::PanDrag(Point point, Point& anchor, float startPanX, float startPanY)
{
    if (HasWindow()) {
        const Point jump = KeepCursorInWindow(this, point, true, true);
        anchor.x += jump.x;
        anchor.y += jump.y;
    }
    const float z = m_geometry.zoom;
    // Pan is scaled by zoom when drawn, so dividing here keeps the picture under the pointer: 30
    // pixels at zoom 2 add 15 to the pan, which shows as 30 pixels again.
    m_geometry.panX = float(point.x - anchor.x) / z + startPanX;
    m_geometry.panY = float(point.y - anchor.y) / z + startPanY;
    UpdateScrollBars();
}

bool View::AutoScroll(Point point, float speed)
{
    const Rect c = Geometry().client;
    // A pointer past the left edge moves the picture right and so uncovers its left part; the
    // other edges work alike.
    const float dx = point.x < c.left ? 200.0f : point.x >= c.right ? -200.0f : 0.0f;
    const float dy = point.y < c.top ? 200.0f : point.y >= c.bottom ? -200.0f : 0.0f;
    if (dx == 0 && dy == 0)
        return false;
    // At speed 1 and a step of 0.05 this is 200 * 0.05 = 10 screen pixels whatever the zoom. The
    // result is true even when the limits then hold the pan still.
    m_geometry.panX += dx * speed * autoScrollStep / m_geometry.zoom;
    m_geometry.panY += dy * speed * autoScrollStep / m_geometry.zoom;
    UpdateScrollBars();
    return true;
}

void View::CenterOn(const Rect& r)
{
    ViewGeometry& g = Geometry();
    g.ComputeFitScale();
    // Pan that brings the rectangle's middle to the window's centre. For a picture 1000 wide, a
    // middle of 800 and a fit scale of 0.8 it is (500 - 800) * 0.8 = -240. The fit scale must be
    // current here, and UpdateScrollBars afterwards may pull the pan back near the picture's
    // edges.
    g.panX = float(g.pictureWidth / 2 - (r.left + r.right) / 2) * g.fitScale;
    g.panY = float(g.pictureHeight / 2 - (r.top + r.bottom) / 2) * g.fitScale;
    g.ClampZoom();
    UpdateScrollBars();
}

void View::SetCursor(int cursorIndex)
{
    // Remembered even while the pointer is elsewhere, because OnSetCursor applies it later.
    m_cursor = cursorIndex;
    if (PointerInside())
        if (const App* app = App::Get())
            ::SetCursor(app->GetCursor(cursorIndex));
}

bool View::PointerInside() const
{
    if (!HasWindow())
        return false;
    const Point p = ScreenToClient(GetCursorPos());
    // The full client area, scroll bars included, unlike Geometry().client.
    const Rect c = GetClientRect();
    return p.x >= c.left && p.x < c.right && p.y >= c.top && p.y < c.bottom;
}

bool View::OnSetCursor()
{
    const App* app = App::Get();
    const Cursor* cursor = app ? app->GetCursor(m_cursor) : nullptr;
    if (!cursor)
        return false;
    ::SetCursor(cursor);
    return true;
}

Point View::ImageToScreen(float px, float py) const { return const_cast<View*>(this)->Geometry().ImageToScreen(px, py); }
PointF View::ImageToScreenF(float px, float py) const
{
    return const_cast<View*>(this)->Geometry().ImageToScreenF(px, py);
}
Point View::ScreenToImage(Point p) const { return const_cast<View*>(this)->Geometry().ScreenToImage(p.x, p.y); }
PointF View::ScreenToImageF(Point p) const
{
    return const_cast<View*>(this)->Geometry().ScreenToImageF(float(p.x), float(p.y));
}
Rect View::ImageRectToScreen(const Rect& r) const { return const_cast<View*>(this)->Geometry().ImageRectToScreen(r); }

void FillKeyBackground(Image& frame, Point origin, uint32_t backColor)
{
    uint32_t light = 0xFFFFFF, dark = 0xC8C8C8;
    if (backColor != 0) {
        const uint32_t solid = backColor == 0x010101 ? 0 : ColorRefToPixel(backColor);
        light = dark = solid;
    }
    for (int y = 0; y < frame.Height(); ++y) {
        uint32_t* row = frame.Row(y);
        // Squares an even number of squares from the origin's are white.
        const int sy = (y - origin.y) >> 3;
        for (int x = 0; x < frame.Width(); ++x)
            if (IsKeyPixel(row[x]))
                row[x] = (((x - origin.x) >> 3) + sy) & 1 ? dark : light;
    }
}

void View::OnPaint(DrawContext& dc)
{
    OnDraw(dc);
}

void View::OnDraw(DrawContext& dc)
{
    // Cleared before drawing; SelectionPen sets it again, so at the end it tells whether this
    // frame is animated.
    m_penDrawn = false;
    ViewGeometry& g = Geometry();
    const Rect client = g.client;
    // A repaint of a part (the brush outline's old and new place) builds only that part's frame.
    const Rect dirty = dc.ClipBox();
    dc.FillRect(client, Rgb(222, 222, 230));
    Scene* scene = Scene::Current();
    if (!scene || !scene->picture || scene->picture->IsEmpty()) {
        Tick();
        return;
    }
    // The order matters: the zoom limit uses the fit scale, and the pan limit uses both.
    g.ComputeFitScale();
    g.ClampZoom();
    g.ClampPan();
    const Point tl = g.ImageToScreen(0, 0);
    const Point br = g.ImageToScreen(float(g.pictureWidth), float(g.pictureHeight));
    const Rect screen{tl.x, tl.y, br.x + 1, br.y + 1};
    const Color grey = Rgb(100, 100, 100);
    dc.Line(screen.right + 2, screen.top + 4, screen.right + 2, screen.bottom + 2, grey, 2);
    dc.Line(screen.left + 4, screen.bottom + 2, screen.right + 2, screen.bottom + 2, grey, 2);
    dc.FrameRect({screen.left - 1, screen.top - 1, screen.right + 1, screen.bottom + 1}, grey, 1);

    // The visible part of the picture's screen rectangle, stretched nearest-pixel into a frame
    // of the client size.
    const Rect visible = screen.Intersect(client).Intersect(dirty);
    // Set after the shadow and border, which lie outside the picture's rectangle; the outline and
    // the overlay are then kept inside it.
    dc.SetClip(screen.Intersect(dirty));
    if (visible.Width() > 0 && visible.Height() > 0) {
        Image frame;
        if (frame.Create(visible.Width(), visible.Height())) {
            const Image& picture = *scene->picture;
            const int sw = std::max(1, screen.Width());
            const int sh = std::max(1, screen.Height());
            // The source column for each frame column, worked out once for all rows. With 1000
            // picture pixels on 801 screen pixels, column 400 reads 400 * 1000 / 801 = 499. The
            // product is taken in 64 bits because it can exceed an int.
            std::vector<int> columns(size_t(visible.Width()));
            for (int x = 0; x < visible.Width(); ++x)
                columns[size_t(x)] = std::min(picture.Width() - 1,
                                              int(int64_t(visible.left + x - screen.left) * picture.Width() / sw));
            for (int y = 0; y < visible.Height(); ++y) {
                const int py = std::min(picture.Height() - 1,
                                        int(int64_t(visible.top + y - screen.top) * picture.Height() / sh));
                const uint32_t* source = picture.Row(py);
                uint32_t* target = frame.Row(y);
                for (int x = 0; x < visible.Width(); ++x)
                    target[x] = source[columns[size_t(x)]];
            }
            const uint32_t back = EditorSettings::Current() ? EditorSettings::Current()->BackColor : 0;
            // Done on the stretched copy, so the squares keep their screen size at any zoom and
            // the picture is untouched. The origin is relative to the frame, which keeps the
            // pattern in place when only a part is repainted.
            FillKeyBackground(frame, {screen.left - visible.left, screen.top - visible.top}, back);
            frame.Draw(&dc, {visible.left, visible.top});
        }
    }

    // The selection's outline, its screen copy rebuilt when the outline changed.
    if (scene->outlineVersion != m_outlineVersion) {
        m_outlineVersion = scene->outlineVersion;
        m_screenOutline.clear();
        // A noisy selection has millions of pieces that shrink to the same few screen pixels:
        // each screen pixel is drawn once, and pieces shorter than a pixel not at all.
        std::vector<OutlinePixelRun> rows, columns;
        std::unordered_set<uint64_t> seen;
        for (const OutlineSegment& s : scene->outline) {
            const Point a = g.ImageToScreen(float(s.x0), float(s.y0));
            const Point b = g.ImageToScreen(float(s.x1), float(s.y1));
            if (a == b)
                continue;
            if (a.y == b.y) {
                // A line leaves out its last point, so direction matters: from 2 to 5 covers
                // [2,5), but from 5 to 2 covers 5, 4 and 3, which is [3,6).
                rows.push_back({a.y, b.x > a.x ? a.x : b.x + 1, b.x > a.x ? b.x : a.x + 1});
                continue;
            }
            if (a.x == b.x) {
                columns.push_back({a.x, b.y > a.y ? a.y : b.y + 1, b.y > a.y ? b.y : a.y + 1});
                continue;
            }
            // Slanted pieces can't be joined into runs, so repeats are dropped by a key of four
            // 16-bit coordinates.
            const auto key = [](int v) { return uint64_t(uint16_t(std::clamp(v, -32768, 32767))); };
            if (seen.insert(key(a.x) << 48 | key(a.y) << 32 | key(b.x) << 16 | key(b.y)).second)
                m_screenOutline.push_back({a.x, a.y, b.x, b.y});
        }
        AppendJoinedRuns(rows, true, m_screenOutline);
        AppendJoinedRuns(columns, false, m_screenOutline);
    }
    if (!m_screenOutline.empty()) {
        const Point a = g.ImageToScreen(float(outlineStart.x), float(outlineStart.y));
        const Point b = g.ImageToScreen(float(outlineEnd.x), float(outlineEnd.y));
        // A dragged selection only shifts the cached pieces by the drag's screen distance, with no
        // rebuild for each move.
        const int dx = b.x - a.x, dy = b.y - a.y;
        const Color pen = SelectionPen();
        for (const OutlineSegment& s : m_screenOutline)
            dc.Line(s.x0 + dx, s.y0 + dy, s.x1 + dx, s.y1 + dy, pen, 1);
    }
    if (scene->currentTool)
        scene->currentTool->DrawOverlay(dc);
    dc.ResetClip();
    // The timer may have stopped while idle, and an animated frame needs it to reach the next
    // step.
    if (m_penDrawn)
        KeepTicking();
    Tick();
}

Color View::SelectionPen() const
{
    static constexpr int kRed[16] = {0, 32, 64, 96, 128, 160, 192, 224, 255, 224, 192, 160, 128, 96, 64, 32};
    m_penDrawn = true;
    // One step lasts 50 ms and the cycle of 16 lasts 800 ms: a tickTime of 1000 gives 20 & 15 = 4,
    // a red of 128.
    m_penStep = int(tickTime * 0.02f) & 15;
    return Rgb(kRed[m_penStep], 0, 0);
}

void View::Tick()
{
    const App* app = App::Get();
    // Time stands still while the application is inactive, and the pulse with it.
    if (app && !app->active)
        return;
    const float now = float(GetMilliseconds());
    autoScrollStep = std::clamp(now - tickTime, 0.05f, 0.1f);
    tickTime = now + autoScrollStep;
}

void View::OnSize(int, int)
{
    UpdateScrollBars();
}

intptr_t View::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if ((msg == WM_HSCROLL || msg == ScrollBar::kVScrollMessage) && m_hBar && m_vBar) {
        const bool horizontal = msg == WM_HSCROLL;
        ScrollBar& bar = horizontal ? *m_hBar : *m_vBar;
        // The low word carries the scroll code and the high word the thumb's position.
        const int q = ScrollPositionAfter(unsigned(wParam & 0xFFFF), int(wParam >> 16), bar.GetScrollPos());
        if (q < 0)
            return 0;
        const float limit = horizontal ? m_geometry.panLimitX : m_geometry.panLimitY;
        const int b = 1000 - bar.page;
        (horizontal ? m_geometry.panX : m_geometry.panY) = PanFromScroll(q, bar.page, limit);
        bar.SetScrollPos(std::clamp(q, 0, std::max(b, 0)), true);
        m_screenOutline.clear();
        m_outlineVersion = ~uint64_t(0);
        Invalidate();
        return 0;
    }
    return Wnd::OnMessage(msg, wParam, lParam);
}

namespace {
template <class Call>
void Forward(View* view, unsigned flags, Call call)
{
    (void)view;
    (void)flags;
    if (App* app = App::Get())
        call(app->Listeners());
}
} // namespace

void View::OnLButtonDown(unsigned flags, Point point)
{
    KeepTicking();
    // Stored before the listeners run, so that MouseFlags() already describes this event when they
    // ask.
    m_mouseFlags = flags;
    SetFocus();
    Forward(this, flags, [&](ListenerList& l) { l.OnLButtonDown(point); });
}
void View::OnLButtonUp(unsigned flags, Point point)
{
    KeepTicking();
    m_mouseFlags = flags;
    Forward(this, flags, [&](ListenerList& l) { l.OnLButtonUp(point); });
}
void View::OnLButtonDblClk(unsigned flags, Point point)
{
    KeepTicking();
    m_mouseFlags = flags;
    Forward(this, flags, [&](ListenerList& l) { l.OnLButtonDblClk(point); });
}
void View::OnRButtonDown(unsigned flags, Point point)
{
    KeepTicking();
    m_mouseFlags = flags;
    Forward(this, flags, [&](ListenerList& l) { l.OnRButtonDown(point); });
}
void View::OnRButtonUp(unsigned flags, Point point)
{
    KeepTicking();
    m_mouseFlags = flags;
    Forward(this, flags, [&](ListenerList& l) { l.OnRButtonUp(point); });
}
void View::OnMButtonDown(unsigned flags, Point point)
{
    KeepTicking();
    m_mouseFlags = flags;
    Forward(this, flags, [&](ListenerList& l) { l.OnMButtonDown(point); });
}
void View::OnMButtonUp(unsigned flags, Point point)
{
    KeepTicking();
    m_mouseFlags = flags;
    Forward(this, flags, [&](ListenerList& l) { l.OnMButtonUp(point); });
}
bool View::OnMouseWheel(unsigned flags, int delta, Point)
{
    KeepTicking();
    if (delta == 0)
        return true;
    // Only the direction counts: a large delta is still a single step.
    Forward(this, flags, [&](ListenerList& l) { l.OnMouseWheel(delta > 0 ? 1 : -1); });
    return true;
}
void View::OnMouseMove(unsigned flags, Point point)
{
    KeepTicking();
    m_mouseFlags = flags;
    const App* app = App::Get();
    if (app && app->closing)
        return;
    // Moving over the view takes the keyboard focus without a click, but not from a modal dialog
    // or for an inactive application.
    if (!HasFocus() && IsAppActive() && !ModalDialogActive())
        SetFocus();
    Forward(this, flags, [&](ListenerList& l) { l.OnMouseMove(point); });
}
// The window's key handlers and the control part's share one signature: while the keys are
// being handed on, the call is the control part's, which consumes nothing.
bool View::OnKeyDown(int key)
{
    App* app = App::Get();
    if (m_forwardingKey || !app)
        return false;
    m_forwardingKey = true;
    const bool taken = app->Listeners().OnKeyDown(key);
    m_forwardingKey = false;
    return taken;
}
bool View::OnKeyUp(int key)
{
    App* app = App::Get();
    if (m_forwardingKey || !app)
        return false;
    m_forwardingKey = true;
    const bool taken = app->Listeners().OnKeyUp(key);
    m_forwardingKey = false;
    return taken;
}

void View::OnTimer(int id)
{
    if (id != kTimerId)
        return;
    const App* app = App::Get();
    Scene* scene = Scene::Current();
    // These early returns leave the idle count alone, so the timer keeps running through a modal
    // dialog or while inactive.
    if (!scene || !app || !app->active || ModalDialogActive())
        return;
    Tool* tool = scene->currentTool;
    if (tool)
        tool->OnTimer();
    const bool busy = m_penDrawn || (tool && (tool->captured || tool->keyLeft || tool->keyRight || tool->keyUp ||
                                              tool->keyDown || tool->keyPlus || tool->keyMinus));
    if (busy)
        m_idleTicks = 0;
    else if (++m_idleTicks >= 1000 / kTimerMs) {
        KillTimer(kTimerId);
        m_ticking = false;
    }
    // The tools repaint what their timer work changed; the view itself only redraws a frame
    // whose selection pen has stepped on since it was drawn.
    if (m_penDrawn && (int(tickTime * 0.02f) & 15) != m_penStep) {
        Invalidate();
        // Time isn't advanced here, since OnDraw does that once it has drawn the step found due.
        return;
    }
    Tick();
}

} // namespace retoucher
