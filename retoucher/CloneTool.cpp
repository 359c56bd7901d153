/*
 * Paints with pixels taken from elsewhere in the same picture. A right click stores the source in
 * picture coordinates and marks the offset pending; the next left press replaces the mark with the
 * distance from press to source, and later strokes keep that offset until another right click.
 * Each stamp reads the stroke's starting picture at its own place plus the offset and blends the
 * result into the current one.
 */
#include "retoucher/CloneTool.h"

#include "retoucher/EditorSettings.h"
#include "retoucher/Image.h"
#include "retoucher/OptionsDlg.h"
#include "retoucher/PixelOps.h"
#include "retoucher/Scene.h"
#include "retoucher/View.h"

#include "platform/draw/DrawContext.h"

#include <algorithm>

namespace retoucher {


std::unique_ptr<Image> CloneTool::MakeStamp() const
{
    return BuildBrushStamp(EditorSettings::CurrentOrDefaults().cloneSize, EditorSettings::CurrentOrDefaults().cloneSoftness, 0xFFFFFF, 100, 8);
}

int CloneTool::BrushSize() const { return EditorSettings::CurrentOrDefaults().cloneSize; }

bool CloneTool::PreserveTransparency() const { return EditorSettings::CurrentOrDefaults().clonePreserveTransparency != 0; }

bool CloneTool::OnRButtonDown(Point p)
{
    Tool::OnRButtonDown(p);
    RepaintView();
    const View* view = View::Current();
    source = view ? view->ScreenToImage(p) : p;
    // The pending value in both coordinates tells the next left press to measure a new offset.
    offset = {kPending, kPending};
    return true;
}

bool CloneTool::OnLButtonDown(Point p)
{
    // Must run before the base class starts the stroke, so that its stamps find a real offset.
    // Source (100, 80) and a press at (40, 50) give (60, 30). While navigating or with the right
    // button down, the offset stays pending.
    if (!Navigating() && !RightButtonDown() && OffsetPending()) {
        const View* view = View::Current();
        const Point pressed = view ? view->ScreenToImage(p) : p;
        offset = {source.x - pressed.x, source.y - pressed.y};
    }
    if (StrokeTool::OnLButtonDown(p))
        return true;
    return false;
}

void CloneTool::Stamp(Point p)
{
    Scene* scene = Scene::Current();
    if (!scene || !scene->picture || !stamp || !work || !before)
        return;
    // The buffer is kept from stamp to stamp and made anew only when the brush width changes.
    if (!destinationPiece || destinationPiece->Width() != stamp->Width()) {
        destinationPiece = std::make_unique<Image>();
        if (!destinationPiece->Create(stamp->Width(), stamp->Height()))
            return;
    }
    // Centres the stamp on the point: a 21-pixel stamp at x = 50 starts at 40.
    const Point at{p.x - stamp->Width() / 2, p.y - stamp->Height() / 2};
    const Point from{at.x + offset.x, at.y + offset.y};
    // The source as the stroke found it, weighted by the brush; nothing from outside the picture.
    CopyUnder(*before, *work, from);
    CopyAlpha(work.get(), stamp.get());
    // Has to follow CopyAlpha, which would otherwise put the brush's alpha back on the parts cut
    // off here.
    ClipLayer(work.get(), Rect{from.x, from.y, from.x + work->Width(), from.y + work->Height()},
              Rect{0, 0, before->Width(), before->Height()});
    // The destination comes from the live picture, unlike the source, so earlier stamps of this
    // stroke are kept.
    CopyUnder(*scene->picture, *destinationPiece, at);
    const bool selected = !scene->noSelection && scene->mask;
    if (selected)
        CopyUnder(*scene->mask, *maskPiece, at);
    BlendLayer(destinationPiece.get(), work.get(), selected ? maskPiece.get() : nullptr, PreserveTransparency());
    DrawBack(*destinationPiece, *scene->picture, at);
    lastStamped = p;
    RepaintView();
}

void CloneTool::DrawOverlay(DrawContext& dc)
{
    StrokeTool::DrawOverlay(dc);
    View* view = View::Current();
    if (!view || Navigating() || (!stroking && !view->PointerInside()))
        return;
    // Half a pixel moves the centre to the middle of the source pixel. This place is used until
    // the offset is fixed; from then on the outline follows the pointer.
    PointF centre{float(source.x) + 0.5f, float(source.y) + 0.5f};
    if (!OffsetPending()) {
        const PointF at = view->ScreenToImageF(view->ScreenToClient(Wnd::GetCursorPos()));
        centre = {at.x + float(offset.x), at.y + float(offset.y)};
    }
    const float half = float(BrushSize()) / 2.0f;
    const Point a = view->ImageToScreen(centre.x - half, centre.y - half);
    const Point b = view->ImageToScreen(centre.x + half, centre.y + half);
    // The extra pixel keeps the outline from vanishing when zoomed out: corners both at x = 10
    // give 10 to 11.
    lastSourceOutline = {std::min(a.x, b.x + 1), std::min(a.y, b.y + 1), std::max(a.x, b.x + 1),
                         std::max(a.y, b.y + 1)};
    DrawInvertedEllipse(dc, lastSourceOutline);
}

void CloneTool::RepaintOutline()
{
    if (View* view = View::Current(); view && view->HasWindow())
        view->Invalidate();
    lastOutline = {};
}

OptionsDlg* CloneTool::CreateOptionsDialog()
{
    return MakePanel<CloneOptionsDlg>();
}

} // namespace retoucher
