#include "retoucher/StrokeTool.h"

#include "retoucher/App.h"
#include "retoucher/Cmd.h"
#include "retoucher/Image.h"
#include "retoucher/PixelOps.h"
#include "retoucher/Scene.h"
#include "retoucher/View.h"

#include "platform/draw/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace retoucher {

std::unique_ptr<Image> BuildBrushStamp(int size, int softness, uint32_t colorRef, int opacity, int margin)
{
    // Sizes come from the option panels; a brush wider than a picture may be is no brush.
    size = std::clamp(size, 0, 4096);
    margin = std::clamp(margin, 0, 64);
    const int n = std::max(1, size + margin);
    auto stamp = std::make_unique<Image>();
    if (!stamp->Create(n, n))
        return nullptr;
    const uint32_t color = ColorRefToPixel(colorRef) & 0xFFFFFF;
    const float full = float(std::clamp(opacity, 0, 100)) / 100.0f * 255.0f;
    if (size <= 1) {
        stamp->Fill(PixelToColorRef(color));
        stamp->Row(n / 2)[n / 2] = uint32_t(full) << 24 | color;
        return stamp;
    }
    const float f = float(n) / 2.0f - 0.5f;
    const float outer = float(size) / 2.0f;
    const float hard = (1.0f - float(softness) / 100.0f) * outer;
    for (int j = 0; j < n; ++j) {
        uint32_t* row = stamp->Row(j);
        for (int i = 0; i < n; ++i) {
            const float d = std::sqrt((i - f) * (i - f) + (j - f) * (j - f)) + 0.1f;
            float w;
            if (d <= hard)
                w = full;
            else if (d >= outer)
                w = 0;
            else
                w = (1.0f - (d - hard) / (outer - hard)) * full;
            row[i] = uint32_t(int(w)) << 24 | color;
        }
    }
    return stamp;
}

// The part of the picture under a piece placed at the point, copied into the piece.
void CopyUnder(const Image& picture, Image& piece, Point at)
{
    for (int y = 0; y < piece.Height(); ++y) {
        const int py = at.y + y;
        uint32_t* target = piece.Row(y);
        for (int x = 0; x < piece.Width(); ++x) {
            const int px = at.x + x;
            target[x] = (px >= 0 && py >= 0 && px < picture.Width() && py < picture.Height())
                            ? picture.Row(py)[px] & 0xFFFFFF
                            : 0;
        }
    }
}

// The piece back into the picture; what lies outside the picture is never written.
void DrawBack(const Image& piece, Image& picture, Point at)
{
    for (int y = 0; y < piece.Height(); ++y) {
        const int py = at.y + y;
        if (py < 0 || py >= picture.Height())
            continue;
        const uint32_t* source = piece.Row(y);
        uint32_t* target = picture.Row(py);
        for (int x = 0; x < piece.Width(); ++x) {
            const int px = at.x + x;
            if (px >= 0 && px < picture.Width())
                target[px] = source[x] & 0xFFFFFF;
        }
    }
}

StrokeTool::~StrokeTool() = default;

Rect StrokeTool::OutlineRect(Point client) const
{
    View* view = View::Current();
    if (!view)
        return {};
    const PointF at = view->ScreenToImageF(client);
    const float half = float(BrushSize()) / 2.0f;
    const Point a = view->ImageToScreen(at.x - half, at.y - half);
    const Point b = view->ImageToScreen(at.x + half, at.y + half);
    return {std::min(a.x, b.x + 1), std::min(a.y, b.y + 1), std::max(a.x, b.x + 1), std::max(a.y, b.y + 1)};
}

void StrokeTool::RepaintOutline()
{
    View* view = View::Current();
    if (!view || !view->HasWindow())
        return;
    // Only where an outline was drawn since the last repaint and where the next one goes: the
    // rest of the view keeps its pixels.
    view->Invalidate(lastOutline);
    view->Invalidate(OutlineRect(view->ScreenToClient(Wnd::GetCursorPos())));
    lastOutline = {};
}

bool StrokeTool::OnLButtonDown(Point p)
{
    if (Tool::OnLButtonDown(p))
        return true;
    RepaintOutline();
    Scene* scene = Scene::Current();
    if (!scene || !scene->picture)
        return true;
    before = scene->picture->Clone();
    stamp = MakeStamp();
    if (!before || !stamp)
        return true;
    work = std::make_unique<Image>();
    maskPiece = std::make_unique<Image>();
    work->Create(stamp->Width(), stamp->Height());
    maskPiece->Create(stamp->Width(), stamp->Height());
    stroking = true;
    BeginCapture();
    View* view = View::Current();
    Stamp(view ? view->ScreenToImage(p) : p);
    return true;
}

void StrokeTool::Stamp(Point p)
{
    Scene* scene = Scene::Current();
    if (!scene || !scene->picture || !stamp || !work)
        return;
    const Point at{p.x - stamp->Width() / 2, p.y - stamp->Height() / 2};
    CopyUnder(*scene->picture, *work, at);
    const bool selected = !scene->noSelection && scene->mask;
    if (selected)
        CopyUnder(*scene->mask, *maskPiece, at);
    // The stamp's weights over the work piece's colours.
    Image layer;
    layer.Create(stamp->Width(), stamp->Height());
    for (int y = 0; y < stamp->Height(); ++y)
        std::copy_n(stamp->Row(y), stamp->Width(), layer.Row(y));
    BlendLayer(work.get(), &layer, selected ? maskPiece.get() : nullptr, PreserveTransparency());
    DrawBack(*work, *scene->picture, at);
    lastStamped = p;
    RepaintView();
}

bool StrokeTool::OnMouseMove(Point p)
{
    if (Tool::OnMouseMove(p))
        return true;
    RepaintOutline();
    if (!stroking)
        return false;
    Update(false, false);
    View* view = View::Current();
    const Point target = view ? view->ScreenToImage(p) : p;
    const float spacing = float(BrushSize()) * 0.25f;
    float dx = float(target.x - lastStamped.x), dy = float(target.y - lastStamped.y);
    float d = std::sqrt(dx * dx + dy * dy);
    if (d > 0.00001f) {
        dx /= d;
        dy /= d;
    }
    // A spacing of nothing would stamp forever.
    if (spacing <= 0)
        return true;
    float x = float(lastStamped.x), y = float(lastStamped.y);
    while (d >= spacing) {
        x += dx * spacing;
        y += dy * spacing;
        Stamp({int(std::round(x)), int(std::round(y))});
        d -= spacing;
    }
    return true;
}

bool StrokeTool::OnMButtonDown(Point p)
{
    const bool handled = Tool::OnMButtonDown(p);
    // The outline goes as soon as a navigation starts, before the view has moved.
    RepaintOutline();
    return handled;
}

bool StrokeTool::OnLButtonUp(Point p)
{
    if (Tool::OnLButtonUp(p))
        return true;
    if (!stroking)
        return false;
    EndCapture();
    stroking = false;
    Scene* scene = Scene::Current();
    App* app = App::Get();
    if (scene && scene->picture && before && app) {
        auto command = std::make_unique<BitmapCmd>(before.get(), scene->picture.get(), GetCommandId());
        if (!command->IsEmpty())
            app->DoCommand(command.release());
    }
    before.reset();
    return true;
}

bool StrokeTool::OnAppDeactivate()
{
    if (Tool::OnAppDeactivate())
        return true;
    OnLButtonUp(mousePoint);
    return false;
}

void StrokeTool::OnTimer()
{
    Update(true, false);
    RepaintOutline();
}

void StrokeTool::UpdateCursor()
{
    if (Navigating())
        Tool::UpdateCursor();
    else
        SetToolCursor(kCursorCross);
}

void StrokeTool::DrawOverlay(DrawContext& dc)
{
    View* view = View::Current();
    if (!view || Navigating() || (!stroking && !view->PointerInside()))
        return;
    const Rect ring = OutlineRect(view->ScreenToClient(Wnd::GetCursorPos()));
    // Every place drawn since the last repaint of the outline: a paint of another part of the
    // view may have drawn the ring where the pointer is now, before its move came.
    lastOutline = lastOutline.IsEmpty() ? ring : UniteRects(lastOutline, ring);
    DrawInvertedEllipse(dc, ring);
}

void DrawInvertedEllipse(DrawContext& dc, const Rect& rect)
{
    // A black pen in not-XOR mode inverts what it crosses: it shows on any colour.
    const RasterMode mode = dc.GetRasterMode();
    dc.SetRasterMode(RasterMode::NotXor);
    dc.FrameEllipse(rect, Rgb(0, 0, 0), false);
    dc.SetRasterMode(mode);
}

Rect UniteRects(const Rect& a, const Rect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

} // namespace retoucher
