/*
 * Runs the gesture the selection tools share, from press to release. The press fixes combineMode
 * (0 add, 1 subtract, 2 replace), sets dragMode (1 moves the selection, 2 draws a shape, 0 is
 * idle) and copies the mask to savedSelection. The release either shifts the mask in MoveSelection
 * or calls Commit, which gets the shape from the derived tool through IsDegenerate and DrawShape.
 * Both pass the change to App::DoCommand as a SelMaskCmd. A press that returns false lets the
 * derived class go on with its own part.
 */
#include "retoucher/SelectTool.h"

#include "retoucher/App.h"
#include "retoucher/Cmd.h"
#include "retoucher/EditorSettings.h"
#include "retoucher/Image.h"
#include "retoucher/Scene.h"
#include "retoucher/View.h"

#include "platform/window/HeldModifiers.h"
#include "platform/window/WindowMessages.h"

#include <cstdlib>

namespace retoucher {

namespace {
constexpr int kCursorMoveSelection = 8; // 2078

void ClearMovePreview()
{
    if (View* view = View::Current())
        view->outlineStart = view->outlineEnd = {0, 0};
}
} // namespace

SelectTool::~SelectTool() = default;

Point SelectTool::PointerPixel(Point p) const
{
    const View* view = View::Current();
    return view ? view->ScreenToImage(p) : p;
}

void SelectTool::UpdateCombineMode()
{
    // The mode chosen at the press holds until the gesture ends, even if the keys change.
    if (dragMode != 0)
        return;
    const unsigned keys = HeldModifierFlags();
    const Scene* scene = Scene::Current();
    const EditorSettings* settings = EditorSettings::Current();
    // With nothing selected the mode is replace whatever keys are held, which leaves Shift free
    // for the tools' Constrain.
    if (!scene || scene->noSelection)
        combineMode = 2;
    else if (keys & MK_SHIFT)
        combineMode = 0;
    else if (keys & MK_CONTROL)
        combineMode = 1;
    else
        combineMode = settings ? settings->selectionMode : 2;
}

bool SelectTool::OnSelection() const
{
    // During a gesture the answer is fixed, so the cursor does not change as the pointer crosses
    // the mask.
    if (dragMode == 1)
        return true;
    if (dragMode == 2)
        return false;
    const Scene* scene = Scene::Current();
    return combineMode == 2 && scene && !scene->noSelection && scene->IsSelected(PointerPixel(mousePoint));
}

void SelectTool::BeginCapture()
{
    Tool::BeginCapture();
    pressPixel = PointerPixel(capturePoint);
}

void SelectTool::EndCapture()
{
    dragMode = 0;
    Tool::EndCapture();
}

bool SelectTool::OnLButtonDown(Point p)
{
    if (Tool::OnLButtonDown(p))
        return true;
    BeginCapture();
    // Must run while dragMode is still 0, and before OnSelection, which reads combineMode.
    UpdateCombineMode();
    dragMode = OnSelection() ? 1 : 2;
    Scene* scene = Scene::Current();
    // Copied before ClearMask below, since Commit and Cancel put it back.
    savedSelection = scene && scene->mask ? scene->mask->Clone() : nullptr;
    // The old outline goes at once while a replacing shape is drawn.
    if (dragMode == 2 && combineMode == 2 && scene && !scene->noSelection)
        scene->ClearMask();
    ClearMovePreview();
    UpdateCursor();
    return false;
}

bool SelectTool::OnMouseMove(Point p)
{
    if (Tool::OnMouseMove(p))
        return true;
    bool result = false;
    if (captured) {
        if (dragMode == 1) {
            if (View* view = View::Current()) {
                view->outlineStart = pressPixel;
                view->outlineEnd = PointerPixel(p);
            }
            result = true;
        }
        if (dragMode != 0) {
            Update(false, false);
            RepaintView();
        }
    } else {
        UpdateCombineMode();
    }
    UpdateCursor();
    return result;
}

bool SelectTool::OnLButtonUp(Point p)
{
    if (Tool::OnLButtonUp(p))
        return true;
    bool result = false;
    if (captured) {
        // A click never moves the selection.
        if (std::abs(p.x - capturePoint.x) < 2 && std::abs(p.y - capturePoint.y) < 2)
            dragMode = 2;
        if (dragMode == 1) {
            const Point to = PointerPixel(p);
            MoveSelection(to.x - pressPixel.x, to.y - pressPixel.y);
            ClearMovePreview();
            result = true;
        } else {
            Commit();
        }
        EndCapture();
        // Comes after EndCapture, so that dragMode is 0 and the overlays draw no shape.
        RepaintView();
    }
    UpdateCursor();
    return result;
}

void SelectTool::Commit()
{
    Scene* scene = Scene::Current();
    App* app = App::Get();
    if (!savedSelection || !scene || !scene->picture || !app)
        return;
    // The press may have cleared the mask; the command must start from the selection as it was
    // before the press.
    scene->SetMask(savedSelection->Clone());
    const bool degenerate = IsDegenerate();
    // A click in replace mode with something selected passes this test and records a blank mask
    // named 1007, which deselects. With nothing selected, or in add or subtract mode, a click
    // leaves no step.
    if (degenerate && (scene->noSelection || combineMode != 2))
        return;
    std::unique_ptr<Image> newMask;
    if (combineMode == 2) {
        newMask = std::make_unique<Image>();
        if (!newMask->Create(scene->picture->Width(), scene->picture->Height()))
            return;
        newMask->Fill(0);
    } else {
        newMask = scene->mask->Clone();
    }
    uint32_t name = 1007;
    if (!degenerate) {
        DrawShape(*newMask, combineMode == 1 ? 0 : 0xFFFFFF);
        name = GetCommandId();
    }
    // Recorded even when nothing changed, so the gesture is one step of its own.
    app->DoCommand(new SelMaskCmd(scene->mask.get(), newMask.get(), name));
}

void SelectTool::MoveSelection(int dx, int dy)
{
    Scene* scene = Scene::Current();
    App* app = App::Get();
    if (!scene || !scene->mask || !app || (dx == 0 && dy == 0))
        return;
    const Image& mask = *scene->mask;
    Image moved;
    if (!moved.Create(mask.Width(), mask.Height()))
        return;
    moved.Fill(0);
    for (int y = 0; y < mask.Height(); ++y) {
        // Pixels shifted past an edge are dropped, not wrapped: in a mask 100 wide with dx 5,
        // column 97 would land on 102 and is lost, while columns 0 to 4 stay unselected.
        const int ty = y + dy;
        if (ty < 0 || ty >= mask.Height())
            continue;
        for (int x = 0; x < mask.Width(); ++x) {
            const int tx = x + dx;
            if (tx >= 0 && tx < mask.Width())
                moved.Row(ty)[tx] = mask.Row(y)[x];
        }
    }
    auto command = std::make_unique<SelMaskCmd>(scene->mask.get(), &moved, 1010);
    if (!command->IsEmpty())
        app->DoCommand(command.release());
}

void SelectTool::Cancel()
{
    Scene* scene = Scene::Current();
    // Must come before EndCapture, which resets dragMode. The test for 2 also keeps the copy from
    // an earlier gesture from being put back.
    if (dragMode == 2 && savedSelection && scene)
        scene->SetMask(savedSelection->Clone());
    EndCapture();
    RepaintView();
    ClearMovePreview();
    UpdateCursor();
}

bool SelectTool::OnMButtonDown(Point p)
{
    Cancel();
    Tool::OnMButtonDown(p);
    return true;
}

bool SelectTool::OnRButtonDown(Point p)
{
    Cancel();
    Tool::OnRButtonDown(p);
    return true;
}

bool SelectTool::OnKeyDown(int key)
{
    if (Tool::OnKeyDown(key))
        return true;
    // Lets the cursor follow Shift and Ctrl while the pointer is still.
    UpdateCombineMode();
    UpdateCursor();
    if (key == VK_ESCAPE)
        Cancel();
    return false;
}

bool SelectTool::OnKeyUp(int key)
{
    if (Tool::OnKeyUp(key))
        return true;
    UpdateCombineMode();
    UpdateCursor();
    return false;
}

bool SelectTool::OnAppDeactivate()
{
    if (Tool::OnAppDeactivate())
        return true;
    // Ends a drag at the last known pointer position, as the button may be released over another
    // application. An open polygon overrides OnLButtonUp and stays open.
    OnLButtonUp(mousePoint);
    return false;
}

void SelectTool::UpdateCursor()
{
    if (Navigating()) {
        Tool::UpdateCursor();
        return;
    }
    SetToolCursor(OnSelection() ? kCursorMoveSelection : CursorFor(combineMode));
}

void SelectTool::OnTimer()
{
    Update(true, false);
    if (dragMode != 0)
        RepaintView();
}

} // namespace retoucher
