/*
 * Carries a brush stroke from mouse events through an overlay object to a command on the painter.
 * Activate needs a single paintable painter before it builds the overlay and the brush, and
 * Deactivate disposes of both. From press to release, cursorPoint, lastStamp and strokeRect hold
 * the running state, and FinishStroke reads the stamped pixels back. Between events Update
 * compares the painter with what was noted at activation, and cancels, restarts or resets the
 * overlay as needed.
 */
#include "tools/HeightPainterTool.h"

#include "core/ConstrainPlanDirection.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "terrain/HeightPainter.h"
#include "terrain/HeightPainterCmd.h"
#include "terrain/HeightPainterRegion.h"
#include "terrain/PainterBrush.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"

#include <cmath>
#include <vector>

namespace {

constexpr uint32_t kInScene = 0x8000;
constexpr uint32_t kRemoved = 0x2000;

// Indexed directly by paintMode. Entry 0 is a filler, since GetPromptId returns 0 itself for modes
// outside 1 to 7.
const int kModePrompts[8] = {0, 10046, 10047, 10063, 10064, 10048, 10049, 10050};

std::vector<Object*> PainterSelection()
{
    std::vector<Object*> selected;
    if (Scene* scene = TheDesignHost().OpenDesign()) {
        // The object list stays locked while the selection is read, and the lock ends with this
        // block, before the caller uses the result.
        ObjectListLock lock(&scene->GetObjectList());
        scene->GetSelectedObjects(selected, false);
    }
    return selected;
}

HeightPainter* OnlySelectedPainter()
{
    const std::vector<Object*> selected = PainterSelection();
    return selected.size() == 1 ? dynamic_cast<HeightPainter*>(selected[0]) : nullptr;
}

} // namespace

HeightPainterTool::HeightPainterTool() : Tool(HeightPainter::kPaintingTool) {}

HeightPainterTool::~HeightPainterTool() = default;

// The tool keeps a handle and resolves it at each use, so callers must test for null and should
// not hold the pointer across calls that can change the scene.
HeightPainter* HeightPainterTool::Painter() const { return ResolveHeightPainter(painter); }

bool HeightPainterTool::Activate()
{
    // No mode counts as shown yet, so the first Update outside a stroke resets the overlay for the
    // painter's mode.
    shownMode = -1;
    stroking = false;
    HeightPainter* target = OnlySelectedPainter();
    // A painter without samples has nothing to paint into.
    if (!target || target->paintMode == 0 || !target->HasSamples())
        return false;
    painter = target->Handle();
    // The overlay is made for this grid. Update cancels the tool if nx or nz later differs from
    // these values.
    gridSize[0] = target->nx;
    gridSize[1] = target->nz;
    seenRebuilds = target->rebuilds;
    overlay = dynamic_cast<HeightPainterRegion*>(TheToolHost().CreateObject(HeightPainterRegion::kClassId));
    if (overlay) {
        overlay->InitFromPainter(*target);
        if (Scene* scene = TheDesignHost().OpenDesign())
            scene->AddObject(overlay);
    }
    brush = std::make_unique<PainterBrush>();
    brush->Build(target->BrushShape, *target);
    return Tool::Activate();
}

void HeightPainterTool::Deactivate()
{
    brush.reset();
    if (overlay) {
        Scene* scene = TheDesignHost().OpenDesign();
        // An overlay already marked kRemoved is not taken out of the scene a second time, but it
        // still has to be deleted below.
        const bool inScene = !overlay->HasState(kRemoved) && scene;
        if (inScene)
            scene->RemoveObject(overlay);
        TheToolHost().DeleteObject(overlay);
        overlay = nullptr;
    }
    painter = kNoHandle;
    stroking = false;
    EndCapture();
    Tool::Deactivate();
}

int HeightPainterTool::GetPromptId() const
{
    const HeightPainter* target = OnlySelectedPainter();
    if (!target || target->paintMode < 1 || target->paintMode > 7)
        return 0;
    return kModePrompts[target->paintMode];
}

void HeightPainterTool::SelectionChanged()
{
    const HeightPainter* target = OnlySelectedPainter();
    if (!target || target != Painter())
        Cancel();
}

void HeightPainterTool::Cancel()
{
    stroking = false;
    Tool::Cancel();
}

void HeightPainterTool::Update()
{
    HeightPainter* target = Painter();
    if (!target || target->nx != gridSize[0] || target->nz != gridSize[1] || !target->HasState(kInScene)) {
        Cancel();
        return;
    }
    Tool::Update();
    // Resolved again because the base update has run since the first lookup.
    target = Painter();
    // A rebuilt painter (moved, resized) needs a fresh overlay and brush.
    if (target && !stroking && target->rebuilds != seenRebuilds) {
        RestartHeightPainterTool();
        return;
    }
    if (target && !stroking && overlay && target->paintMode != shownMode) {
        overlay->ResetOverlay(target);
        shownMode = target->paintMode;
    }
}

void HeightPainterTool::DrawOverlay(int pass)
{
    Tool::DrawOverlay(pass);
    const View* view = View::Current();
    if (!brush || brush->IsEmpty() || !view || !view->viewport)
        return;
    const int* client = view->viewport->clientRect;
    if (cursorPos[0] < client[0] || cursorPos[0] >= client[2] || cursorPos[1] < client[1] ||
        cursorPos[1] >= client[3])
        return;
    // The brush outline is moved to the cursor for this draw alone. Without putting the transform
    // back, the offsets would add up from frame to frame.
    const Mat4 saved = brush->shape.transform;
    if (cursorPoint.x != 0.0f || cursorPoint.y != 0.0f || cursorPoint.z != 0.0f)
        Mat4Translate(brush->shape.transform, cursorPoint.x, cursorPoint.y, cursorPoint.z);
    brush->shape.Rebuild(1, 0.0f);
    brush->shape.poly.DrawLines(0xFFFFFF40);
    brush->shape.transform = saved;
}

void HeightPainterTool::PickBrushPoint(int x, int y)
{
    PickGroundPoint(x, y, nullptr, cursorPoint);
    if (stroking && TheToolHost().KeyHeld(MK_SHIFT))
        cursorPoint = ConstrainPlanDirection(pressPoint, cursorPoint, &directionLock);
}

// Stamps at steps of a tenth of BrushSize, so a fast drag leaves no gaps between mouse events.
// With BrushSize 10 the spacing is 1; a move of 3.5 stamps at 1, 2 and 3, and the next run is
// measured from the cursor at 3.5. Shorter moves leave lastStamp alone, so slow motion adds up
// until it exceeds the spacing.
void HeightPainterTool::StampAlongPath()
{
    if (!brush || !overlay)
        return;
    const HeightPainter* target = Painter();
    const float spacing = 0.1f * (target ? target->BrushSize : 0.0f);
    const float dx = cursorPoint.x - lastStamp.x, dz = cursorPoint.z - lastStamp.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    // Written as negated comparisons so that NaN is turned away too. A spacing of zero would keep
    // the loop below from ever ending.
    if (!(spacing > 0.0f) || !(d > spacing))
        return;
    const float ux = dx / d, uz = dz / d;
    for (float along = spacing; along <= d; along += spacing)
        overlay->Stamp(*brush, {lastStamp.x + ux * along, cursorPoint.y, lastStamp.z + uz * along}, strokeRect);
    lastStamp = cursorPoint;
}

bool HeightPainterTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y))
        return true;
    directionLock = -1;
    // Picked before stroking is set, so a held Shift cannot pull the new press towards the
    // direction of the previous stroke.
    PickBrushPoint(x, y);
    BeginCapture();
    stroking = true;
    pressPoint = lastStamp = cursorPoint;
    strokeRect[0] = strokeRect[1] = strokeRect[2] = strokeRect[3] = 0;
    HeightPainter* target = Painter();
    if (target && overlay) {
        overlay->ResetOverlay(target);
        if (brush)
            overlay->Stamp(*brush, cursorPoint, strokeRect);
        lastStamp = cursorPoint;
    }
    return true;
}

bool HeightPainterTool::OnMouseMove(int x, int y)
{
    if (Tool::OnMouseMove(x, y))
        return true;
    PickBrushPoint(x, y);
    if (!stroking)
        return false;
    StampAlongPath();
    return true;
}

bool HeightPainterTool::OnLButtonUp(int x, int y)
{
    if (Tool::OnLButtonUp(x, y))
        return true;
    // The last piece of the path is picked and stamped while stroking is still true, so Shift
    // holds the end point to the line as well.
    PickBrushPoint(x, y);
    if (!stroking)
        return false;
    StampAlongPath();
    stroking = false;
    EndCapture();
    FinishStroke();
    return true;
}

void HeightPainterTool::FinishStroke()
{
    HeightPainter* target = Painter();
    // An empty rectangle means no stamp touched the grid. The sizes must match because
    // ComputeStroke gets the pixels as a bare pointer, without a count.
    if (!target || !overlay || strokeRect[2] <= strokeRect[0] || strokeRect[3] <= strokeRect[1] ||
        overlay->pixels.size() != target->heights.size())
        return;
    std::vector<float> heights;
    std::vector<uint8_t> weights;
    // Modes count from 1 in the painter but from 0 here, so mode 1 is passed as 0.
    target->ComputeStroke(strokeRect, overlay->pixels.data(), target->paintMode - 1, heights, weights);
    if (heights.empty())
        return;
    const int nameId = target->paintMode == HeightPainter::kEraseMode ? 10018 : 10017;
    const int rect[4] = {strokeRect[0], strokeRect[1], strokeRect[2], strokeRect[3]};
    // Makes the next Update reset the overlay, which still shows the finished stroke.
    shownMode = -1;
    TheDesignHost().DoCommand(std::make_unique<HeightPainterCmd>(TheDesignHost().OpenDesign(), *target, heights.data(),
                                                     weights.data(), rect, nameId));
}
