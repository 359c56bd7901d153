// The view's window: its life, the child windows it hosts (Viewport, rulers, origin box, scroll
// bars), the plan's scroll bars and files dropped on it.
#include "render/View.h"

#include "core/Edition.h"
#include "core/TextConv.h"
#include "objects/DesignHost.h"
#include "platform/window/FileDrop.h"
#include "platform/window/WindowMessages.h"
#include "render/RulerOrigin.h"
#include "render/Rulerbar.h"
#include "render/RenderHost.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "ui/ScrollBar.h"
#include "ui/UiMetrics.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr int kHScrollId = 1, kVScrollId = 2;
// The longest dropped path the program takes; a longer one is refused rather than cut to
// another file's name.
constexpr size_t kMaxDropPath = 259;

// The plan's extent (design area) and how much of it the scroll bars' page shows.
int PlanScrollPage(float width, float eyeHeight)
{
    const float ratio = width * 0.5f / eyeHeight;
    return ratio > 1 ? int(500 / ratio) : 500;
}

} // namespace

unsigned View::PreCreateWindow(unsigned style) { return (style & ~kWndDisabled) | kWndVisible; }

bool View::Create(Wnd* parent, const Rect& rect)
{
    if (!CreateChild(parent, rect, 0, PreCreateWindow(0)))
        return false;
    // The photo program's view has no rulers at all; the stored ruler setting shows nothing.
    if (TheEdition().rulers) {
        hRuler = new Rulerbar(0, this);
        vRuler = new Rulerbar(1, this);
        rulerOrigin = new RulerOrigin(this, {0, 0, 0, 0});
        // Shown by UpdateRulers when the view has them.
        for (Wnd* w : std::initializer_list<Wnd*>{hRuler, vRuler, rulerOrigin})
            w->ShowWindow(false);
    }
    hScroll->Create(this, kHScrollId);
    vScroll->Create(this, kVScrollId);
    auto own = std::make_unique<Viewport>();
    if (!own->Create(this, {0, 0, 32, 32}))
        return false;
    m_ownViewport = std::move(own);
    viewport = m_ownViewport.get();
    AcceptDropFiles(*this, [this](const std::vector<std::wstring>& paths) { OnDropFiles(paths); });
    LayOut();
    return true;
}

void View::LayOut()
{
    if (!HasWindow())
        return;
    const Rect client = GetClientRect();
    OnSize(client.Width(), client.Height());
}

void View::OnDestroy() { Wnd::OnDestroy(); }

void View::OnSize(int cx, int cy)
{
    if (m_layingOut || !Settings::Current() || cx <= 0 || cy <= 0 || !viewport)
        return;
    // A drawing window out on the screen (the walkthrough's) is placed by whoever took it out;
    // the layout runs again when it is back.
    if (viewport->HasWindow() && !viewport->GetParent())
        return;
    ++m_layingOut;
    const bool before[3] = {hScroll->shown, vScroll->shown, m_rulersShown};
    const int bar = ScrollBar::Thickness();
    const int w = std::max(cx - (vScroll->shown ? bar : 0), 16), h = std::max(cy - (hScroll->shown ? bar : 0), 16);
    // The rulers border the Viewport rather than lie over its edges: its GPU surface is a window
    // of its own, which would cover them.
    const int r = ScalePx(16), inset = m_rulersShown ? r : 0;
    viewport->MoveWindow({inset, inset, inset + std::max(w - inset, 16), inset + std::max(h - inset, 16)}, false);
    if (!viewport->HasWindow())
        viewport->Resize(w - inset, h - inset);
    else
        viewport->SetClientSize(w - inset, h - inset);
    if (hRuler)
        hRuler->MoveWindow({r, 0, w, r});
    if (vRuler)
        vRuler->MoveWindow({0, r, r, h});
    if (rulerOrigin)
        rulerOrigin->MoveWindow({0, 0, r, r});
    hScroll->MoveWindow({0, h, w, h + bar});
    vScroll->MoveWindow({w, 0, w + bar, h});
    UpdateCamera();
    Invalidate();
    --m_layingOut;
    // Showing or hiding a scroll bar or the rulers changes the room the Viewport has.
    if (before[0] != hScroll->shown || before[1] != vScroll->shown || before[2] != m_rulersShown)
        OnSize(cx, cy);
}

void View::OnSetFocus(Wnd* oldFocus)
{
    if (oldFocus != this && viewport && viewport->IsWindowVisible())
        viewport->SetFocus();
}

intptr_t View::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    const unsigned code = unsigned(wParam & 0xFFFF);
    const int thumb = int((wParam >> 16) & 0xFFFF);
    if (msg == WM_HSCROLL && lParam == kHScrollId) {
        OnHScroll(code, thumb);
        return 0;
    }
    if (msg == ScrollBar::kVScrollMessage && lParam == kVScrollId) {
        OnVScroll(code, thumb);
        return 0;
    }
    return Wnd::OnMessage(msg, wParam, lParam);
}

bool View::OnDropFiles(const std::vector<std::wstring>& paths)
{
    if (paths.empty() || !TheDesignHost().OpenDesign())
        return false;
    // Only the first file; it is opened as a design, whatever it is, and never run.
    const std::wstring& path = paths.front();
    std::error_code ec;
    if (path.empty() || path.size() > kMaxDropPath ||
        !std::filesystem::is_regular_file(std::filesystem::path(WideToUtf8(path)), ec))
        return false;
    return TheRenderHost().OpenDocumentFile(path);
}

// ---- Rulers ----

void View::UpdateRulers()
{
    if (!hRuler || !vRuler || !rulerOrigin)
        return;
    const Settings* s = Settings::Current();
    const bool show = s && s->ShowRulers && currentView != 2 && currentView >= 0;
    if (m_rulersShown != show) {
        m_rulersShown = show;
        hRuler->ShowWindow(show);
        vRuler->ShowWindow(show);
        rulerOrigin->ShowWindow(show);
        hRuler->Invalidate();
        vRuler->Invalidate();
        if (!m_layingOut)
            LayOut();
    }
    hRuler->Refresh();
    vRuler->Refresh();
}

void View::SetRulerMarker(const Vec3& point)
{
    if (currentView == 2)
        return;
    for (Rulerbar* ruler : {hRuler, vRuler}) {
        if (!ruler)
            continue;
        ruler->markerPosition = ruler->previousMarkerPosition = point;
        ruler->markerShown = true;
    }
}

void View::MoveRulerMarker(const Vec3& point) { ChangeShownMarkers(&point); }
void View::HideRulerMarker() { ChangeShownMarkers(nullptr); }

void View::ChangeShownMarkers(const Vec3* point)
{
    if (currentView == 2)
        return;
    for (Rulerbar* ruler : {hRuler, vRuler}) {
        if (!ruler || !ruler->markerShown)
            continue;
        if (point)
            ruler->markerPosition = *point;
        else
            ruler->markerShown = false;
        ruler->Refresh();
    }
}

// ---- Plan scroll bars ----

void View::UpdateScrollBars()
{
    if (!Settings::Current() || TheRenderHost().WalkthroughRunning())
        return;
    const bool before[2] = {hScroll->shown, vScroll->shown};
    if (IsPlan() && viewport && viewport->IsWindowVisible()) {
        float w = 0, d = 0;
        DesignArea(w, d);
        const Vec3& eye = Record().eye;
        const int page = std::min(PlanScrollPage(w, std::max(eye.y, 1.0f)), 500);
        const int room = 1000 - page;
        const int x = int(float(room) * std::clamp(eye.x / w, 0.0f, 1.0f));
        const int z = room - int(float(room) * std::clamp(eye.z / d, 0.0f, 1.0f));
        hScroll->SetScrollInfo(0, 999, page, x, true);
        vScroll->SetScrollInfo(0, 999, page, z, true);
        hScroll->Show(true);
        vScroll->Show(true);
    } else {
        hScroll->Show(false);
        vScroll->Show(false);
    }
    // Outside a layout the bars' room changes the Viewport's size.
    if (!m_layingOut && (before[0] != hScroll->shown || before[1] != vScroll->shown))
        LayOut();
}

void View::OnHScroll(unsigned code, int thumbPosition) { Scroll(true, code, thumbPosition); }
void View::OnVScroll(unsigned code, int thumbPosition) { Scroll(false, code, thumbPosition); }

void View::Scroll(bool horizontal, unsigned code, int thumbPosition)
{
    if (!IsPlan())
        return;
    ScrollBar& bar = horizontal ? *hScroll : *vScroll;
    int position = bar.GetScrollPos();
    switch (code) {
    case ScrollBar::kThumbTrack: position = thumbPosition; break;
    case ScrollBar::kLineUp: position -= 10; break;
    case ScrollBar::kLineDown: position += 10; break;
    case ScrollBar::kPageUp: position -= 100; break;
    case ScrollBar::kPageDown: position += 100; break;
    default: return;
    }
    float w = 0, d = 0;
    DesignArea(w, d);
    ViewCamera& r = Record();
    const int page = PlanScrollPage(w, r.eye.y);
    position = std::clamp(position, 0, 1000);
    const float l = std::clamp(float(position) / float(1000 - page), 0.0f, 1.0f);
    if (horizontal)
        r.eye.x = r.target.x = w * l;
    else
        r.eye.z = r.target.z = (1 - l) * d;
    bar.SetScrollPos(position, true);
    UpdateCamera();
    if (code == ScrollBar::kThumbTrack)
        RenderFrame();
}
