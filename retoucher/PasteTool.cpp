/*
 * Floats a clipboard picture over the scene's picture until it is merged or dropped. Begin scales
 * and centres the layer and sets the selection aside; a drag then changes only the placement
 * rectangle, where reversed sides stand for mirroring. The placement is in picture pixels and the
 * pointer in client pixels, so PixelOf goes between them. Apply or Cancel uses up the layer, and
 * Finish comes last because it replaces the tool.
 */
#include "retoucher/PasteTool.h"

#include "retoucher/OptionsDlg.h"

#include "retoucher/App.h"
#include "retoucher/Cmd.h"
#include "retoucher/EditorSettings.h"
#include "retoucher/Image.h"
#include "retoucher/PixelOps.h"
#include "retoucher/Scene.h"
#include "retoucher/SelectRectTool.h"
#include "retoucher/View.h"

#include "platform/draw/DrawContext.h"
#include "platform/window/HeldModifiers.h"
#include "platform/window/WindowMessages.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace retoucher {

namespace {

// A mirrored placement has its sides reversed, while hit tests and sizes need them in order: {50,
// 10, 20, 40} becomes {20, 10, 50, 40}.
Rect Ordered(const Rect& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

Point PixelOf(Point client)
{
    const View* view = View::Current();
    return view ? view->ScreenToImage(client) : client;
}

// Cursor table entries of the paste tool.
constexpr int kCursorMove = 18;      // 2075
constexpr int kCursorVertical = 19;  // 2076
constexpr int kCursorSide = 20;      // 3041
constexpr int kCursorFalling = 21;   // 3042
constexpr int kCursorRising = 22;    // 3043

// The number of edges tells the kind of grip: four move the whole, one is a side, two are a
// corner. Left with top and right with bottom share the falling diagonal.
int HandleCursor(const HandleEdges& e)
{
    const int count = e.left + e.top + e.right + e.bottom;
    if (count == 4)
        return kCursorMove;
    if (count == 1)
        return e.top || e.bottom ? kCursorVertical : kCursorSide;
    return (e.left && e.top) || (e.right && e.bottom) ? kCursorFalling : kCursorRising;
}

} // namespace

// If the clipboard gives no usable picture, the tool exists without a layer, and the handlers that
// test for it do no more than the base class.
PasteTool::PasteTool(ObjectHandle handle) : Tool(handle)
{
    auto pasted = std::make_unique<Image>();
    if (pasted->PasteFromClipboard())
        Begin(std::move(pasted));
}

PasteTool::~PasteTool()
{
    // Leaving the tool with a paste pending cancels it, which brings the selection back. After
    // Apply the layer is null, so nothing is undone here.
    const App* app = App::Get();
    if (app && !app->closing && layer)
        Cancel();
}

bool PasteTool::Begin(std::unique_ptr<Image> pasted)
{
    Scene* scene = Scene::Current();
    // A clipboard picture of gigabytes is refused before it is placed.
    if (!pasted || pasted->IsEmpty() || !scene || !scene->picture || !FitsPaste(pasted->Width(), pasted->Height()))
        return false;
    const int pw = scene->picture->Width(), ph = scene->picture->Height();
    double w = pasted->Width(), h = pasted->Height();
    // The larger ratio decides, so the paste covers at most about nine tenths of the picture each
    // way: 2000 x 1000 over 1000 x 1000 gives k = 2 and becomes 900 x 450.
    const double k = std::max(w / pw, h / ph);
    if (k > 0.9) {
        w = std::round(w * 0.9 / k);
        h = std::round(h * 0.9 / k);
    }
    const int iw = std::max(1, int(w)), ih = std::max(1, int(h));
    Point centre{pw / 2, ph / 2};
    if (View* view = View::Current(); view && view->HasWindow()) {
        const Rect c = view->GetClientRect();
        centre = view->ScreenToImage({(c.left + c.right) / 2, (c.top + c.bottom) / 2});
    }
    // Right and bottom are built from left and top, so odd sizes stay exact: width 5 around 100
    // runs from 98 to 103.
    placement = {centre.x - iw / 2, centre.y - ih / 2, centre.x - iw / 2 + iw, centre.y - ih / 2 + ih};
    SetLayerAlpha(pasted.get(), 255);
    layer = std::move(pasted);
    // The mask is cloned before it is cleared; Cancel gives the copy back to the scene and Apply
    // hands it to the command.
    if (!scene->noSelection && scene->mask) {
        savedSelection = scene->mask->Clone();
        scene->ClearMask();
    }
    RepaintView();
    return true;
}

// Works from the stored placement and the whole travel since capturePoint, so calling it on every
// repaint adds nothing up. Only OnLButtonUp stores the result.
Rect PasteTool::DraggedRect(Point pointer) const
{
    Rect r = placement;
    if (!dragging)
        return r;
    const Point now = PixelOf(pointer), start = PixelOf(capturePoint);
    const int dx = now.x - start.x, dy = now.y - start.y;
    // Flags name the sides as seen: a mirrored rectangle swaps which value each moves.
    int& seenLeft = r.left <= r.right ? r.left : r.right;
    // With left 50 and right 20 the left side as seen is r.right, so dragging it by 5 gives 25 and
    // the mirroring stays.
    int& seenRight = r.left <= r.right ? r.right : r.left;
    int& seenTop = r.top <= r.bottom ? r.top : r.bottom;
    int& seenBottom = r.top <= r.bottom ? r.bottom : r.top;
    // A side pulled past its opposite reverses the pair, which is how mirroring begins: left 10
    // and right 40, with left moved by 40, give left 50 and right 40.
    if (edges.left)
        seenLeft += dx;
    if (edges.right)
        seenRight += dx;
    if (edges.top)
        seenTop += dy;
    if (edges.bottom)
        seenBottom += dy;
    if (r.right == r.left)
        ++r.right;
    if (r.bottom == r.top)
        ++r.bottom;
    // Two edges mean a corner. With Shift the height leads and the width follows the proportions
    // from before the drag: a 200 x 100 placement pulled to height 150 becomes 300 wide.
    if ((HeldModifierFlags() & MK_SHIFT) && edges.left + edges.top + edges.right + edges.bottom == 2) {
        const double cw = std::abs(placement.right - placement.left);
        const double ch = std::max(1, std::abs(placement.bottom - placement.top));
        const int t = std::max(1, int(std::round(std::abs(r.bottom - r.top) * cw / ch)));
        if (edges.right)
            r.right = r.left + (r.right >= r.left ? t : -t);
        else
            r.left = r.right + (r.left >= r.right ? t : -t);
    }
    // However far the pointer went, the placement stays a size the merge can make.
    r.left = std::clamp(r.left, -kMaxSide, kMaxSide * 2);
    // Measured from the left side already clamped, so the width cannot exceed kMaxSide in either
    // direction; the order of the two clamps matters.
    r.right = std::clamp(r.right, r.left - kMaxSide, r.left + kMaxSide);
    r.top = std::clamp(r.top, -kMaxSide, kMaxSide * 2);
    r.bottom = std::clamp(r.bottom, r.top - kMaxSide, r.top + kMaxSide);
    return r;
}

// Handles are tested before the inside, since they overlap it. A press inside sets all four edges,
// which moves the rectangle without resizing it; a press elsewhere starts no drag.
bool PasteTool::OnLButtonDown(Point p)
{
    if (Tool::OnLButtonDown(p) || !layer)
        return true;
    const View* view = View::Current();
    const Rect ordered = Ordered(placement);
    HandleEdges hit;
    if (view && HitTestHandles(view->ImageRectToScreen(ordered), p, 8, hit)) {
        edges = hit;
        dragging = true;
    } else {
        const Point pixel = PixelOf(p);
        if (pixel.x >= ordered.left && pixel.x < ordered.right && pixel.y >= ordered.top && pixel.y < ordered.bottom) {
            edges = {1, 1, 1, 1};
            dragging = true;
        }
    }
    if (dragging) {
        BeginCapture();
        RepaintView();
    }
    return true;
}

bool PasteTool::OnMouseMove(Point p)
{
    if (Tool::OnMouseMove(p) || !layer)
        return true;
    if (dragging) {
        // The placement stays as it was during the drag; DrawOverlay derives the moving rectangle
        // from mousePoint.
        RepaintView();
        Update(false, false);
    }
    UpdateCursor();
    return true;
}

bool PasteTool::OnLButtonUp(Point p)
{
    if (Tool::OnLButtonUp(p) || !layer || !dragging)
        return true;
    // Must run while dragging is still true, or DraggedRect would return the old placement.
    placement = DraggedRect(p);
    EndCapture();
    RepaintView();
    dragging = false;
    return true;
}

bool PasteTool::OnMButtonDown(Point p)
{
    // The drag is dropped without storing its result, so the layer returns to its last placement
    // before the base class gets the press.
    dragging = false;
    EndCapture();
    RepaintView();
    return Tool::OnMButtonDown(p);
}

bool PasteTool::OnRButtonDown(Point p)
{
    dragging = false;
    EndCapture();
    RepaintView();
    return Tool::OnRButtonDown(p);
}

bool PasteTool::OnKeyDown(int key)
{
    if (Tool::OnKeyDown(key) || !layer)
        return true;
    UpdateCursor();
    if (key == VK_RETURN) {
        // When the merge fails the tool stays, and the paste can still be moved, retried or
        // cancelled.
        if (Apply())
            Finish();
        return true;
    }
    if (key == VK_ESCAPE) {
        // Esc during a drag ends just the drag; the next one drops the paste.
        if (dragging) {
            dragging = false;
            EndCapture();
            RepaintView();
            return true;
        }
        Cancel();
        Finish();
        return true;
    }
    return false;
}

void PasteTool::Finish()
{
    // The tool is replaced: nothing of it may be touched after this.
    if (Scene* scene = Scene::Current())
        scene->SetTool(SelectRectTool::ClassId);
}

// Blends in two work images with a margin of 16 pixels on each side, so a 100 x 50 placement needs
// 132 x 82. One holds the layer, the other the picture beneath; the blended piece is then written
// back.
bool PasteTool::Apply()
{
    Scene* scene = Scene::Current();
    App* app = App::Get();
    if (!layer || !scene || !scene->picture || !app)
        return false;
    const Rect ordered = Ordered(placement);
    // The pasted picture goes only once the merge has its pictures: a merge that cannot be
    // made leaves the paste where it is instead of losing it.
    std::unique_ptr<Image> sized = layer->Resize(ordered.Width(), ordered.Height());
    Image feathered, piece;
    if (!sized || !feathered.Create(sized->Width() + 32, sized->Height() + 32) ||
        !piece.Create(feathered.Width(), feathered.Height())) {
        App::Log(L"Paste: no memory for a merge of %d x %d", ordered.Width(), ordered.Height());
        return false;
    }
    layer.reset();
    // Resize was given the ordered size, which no longer tells of mirroring, so the reversed sides
    // are turned into flips here.
    if (placement.right < placement.left)
        sized->Flip(true);
    if (placement.bottom < placement.top)
        sized->Flip(false);
    feathered.Fill(kKeyColor); // weight 0 around the picture
    for (int y = 0; y < sized->Height(); ++y)
        std::copy_n(sized->Row(y), sized->Width(), feathered.Row(y + 16) + 16);
    const Rect grown{ordered.left - 16, ordered.top - 16, ordered.right + 16, ordered.bottom + 16};
    const Image& picture = *scene->picture;
    for (int y = 0; y < piece.Height(); ++y)
        for (int x = 0; x < piece.Width(); ++x) {
            // Piece pixels map to the picture through grown: with ordered.left at 5, column 0 is
            // picture column -11 and reads as 0, and column 16 is picture column 5.
            const int px = grown.left + x, py = grown.top + y;
            piece.Row(y)[x] = px >= 0 && py >= 0 && px < picture.Width() && py < picture.Height()
                                  ? picture.Row(py)[px] & 0xFFFFFF
                                  : 0;
        }
    // Smoothing needs the empty margin already in place and has to precede the blend, which takes
    // its weights from this layer.
    feathered.SmoothAlpha(16);
    BlendLayer(&piece, &feathered, nullptr, false);
    // Copied before the loop below writes to the picture, because the command is built from both
    // states.
    const auto before = scene->picture->Clone();
    for (int y = 0; y < piece.Height(); ++y) {
        const int py = grown.top + y;
        // Parts of the placement beyond the picture's edges are left out; the picture does not
        // grow.
        if (py < 0 || py >= picture.Height())
            continue;
        for (int x = 0; x < piece.Width(); ++x) {
            const int px = grown.left + x;
            if (px >= 0 && px < picture.Width())
                scene->picture->Row(py)[px] = piece.Row(y)[x] & 0xFFFFFF;
        }
    }
    // If Begin set a selection aside, the step also carries the masks from before and after. An
    // empty command is not passed on and is deleted here.
    std::unique_ptr<Cmd> command;
    if (savedSelection)
        command = std::make_unique<BitmapSelMaskCmd>(before.get(), scene->picture.get(), savedSelection.get(),
                                                     scene->mask.get(), 57637);
    else
        command = std::make_unique<BitmapCmd>(before.get(), scene->picture.get(), 57637);
    // The merge is already in the picture: running the step again changes nothing.
    if (!command->IsEmpty())
        app->DoCommand(command.release());
    savedSelection.reset();
    return true;
}

void PasteTool::Cancel()
{
    // The picture needs no repair, as a pending paste has not written to it.
    layer.reset();
    Scene* scene = Scene::Current();
    if (savedSelection && scene)
        scene->SetMask(std::move(savedSelection));
    savedSelection.reset();
    RepaintView();
}

void PasteTool::UpdateCursor()
{
    if (Navigating()) {
        Tool::UpdateCursor();
        return;
    }
    // During a drag the grabbed edges decide the cursor, even when the pointer has left the
    // handle.
    if (dragging) {
        SetToolCursor(HandleCursor(edges));
        return;
    }
    const View* view = View::Current();
    const Rect ordered = Ordered(placement);
    HandleEdges hit;
    if (layer && view && HitTestHandles(view->ImageRectToScreen(ordered), mousePoint, 8, hit)) {
        SetToolCursor(HandleCursor(hit));
        return;
    }
    const Point pixel = PixelOf(mousePoint);
    const bool inside = layer && pixel.x >= ordered.left && pixel.x < ordered.right && pixel.y >= ordered.top &&
                        pixel.y < ordered.bottom;
    SetToolCursor(inside ? kCursorMove : kCursorArrow);
}

void PasteTool::DrawOverlay(DrawContext& dc)
{
    const View* view = View::Current();
    if (!layer || !view)
        return;
    const Rect r = DraggedRect(mousePoint);
    const Rect ordered = Ordered(r);
    const Rect client = view->ImageRectToScreen(ordered);
    // Caps the resized copy at 8192 pixels a side, since a high zoom could otherwise ask for an
    // enormous image.
    const int cw = std::min(client.Width(), 8192), ch = std::min(client.Height(), 8192);
    if (cw > 0 && ch > 0) {
        std::unique_ptr<Image> shown = layer->Resize(cw, ch);
        if (shown) {
            // The same flips as in Apply, so the preview is mirrored like the merge.
            if (r.right < r.left)
                shown->Flip(true);
            if (r.bottom < r.top)
                shown->Flip(false);
            for (int y = 0; y < shown->Height(); ++y)
                for (int x = 0; x < shown->Width(); ++x)
                    if (shown->Row(y)[x] >> 24 == 0)
                        shown->Row(y)[x] = kKeyColor;
            const uint32_t back = EditorSettings::Current() ? EditorSettings::Current()->BackColor : 0;
            FillKeyBackground(*shown, {0, 0}, back);
            shown->Draw(&dc, {client.left, client.top});
        }
    }
    dc.FrameRect(client, Rgb(255, 0, 0), 1);
    Point handles[8];
    GetHandlePoints(client, handles);
    for (const Point& h : handles) {
        // Right and bottom are exclusive, so the box is 9 x 9 pixels with the handle point in its
        // middle.
        const Rect box{h.x - 4, h.y - 4, h.x + 5, h.y + 5};
        dc.FillRect(box, Rgb(255, 255, 255));
        dc.FrameRect(box, Rgb(0, 0, 0), 1);
    }
}

OptionsDlg* PasteTool::CreateOptionsDialog()
{
    return MakePanel<PasteOptionsDlg>();
}

} // namespace retoucher
