#include "tools/TransformTool.h"

#include "document/ObjectList.h"
#include "document/Scene.h"
#include "document/TransformObjCmd.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "objects/TransformObj.h"
#include "plan/dimensions/LineDrawing.h"
#include "platform/window/WindowMessages.h"
#include "shape/ShapeViewState.h"
#include "tools/ToolHost.h"

#include <algorithm>

TransformTool::TransformTool(int index) : SelectTool(index), selectionRect(kEmptyRect2), selectionBounds(kEmptyBox3) {}

TransformTool::~TransformTool() = default;

void TransformTool::GetPivot(Vec3& out, Object* object) { out = object->GetCenter(); }

std::vector<Object*> TransformTool::SelectedObjects()
{
    std::vector<Object*> out;
    if (Scene* scene = TheDesignHost().OpenDesign()) {
        ObjectListLock lock(&scene->GetObjectList());
        for (Object* o : scene->Objects())
            if (o->IsSelected())
                out.push_back(o);
    }
    return out;
}

void TransformTool::MakeRecords(const std::vector<Object*>& objects)
{
    records.clear();
    Vec3 single{0, 0, 0};
    Box3 all = kEmptyBox3;
    for (Object* o : objects) {
        GetPivot(single, o);
        const Box3 b = o->GetBounds3D();
        if (!Box3IsEmpty(b)) {
            Box3Extend(all, Box3Min(b));
            Box3Extend(all, Box3Max(b));
        }
        if (auto record = NewTransformObj(o))
            records.push_back(std::move(record));
    }
    if (objects.size() == 1)
        pivotPoint = single;
    else if (!Box3IsEmpty(all))
        pivotPoint = (Box3Min(all) + Box3Max(all)) * 0.5f;
    // A move's record keeps the start point its object gave it (its base point); turns and
    // scales go round the selection's pivot.
    for (auto& r : records)
        if (!dynamic_cast<TranslateObj*>(r.get()))
            r->centre = pivotPoint;
}

void TransformTool::PrepareSelection()
{
    const std::vector<Object*> selected = SelectedObjects();
    if (selected.empty())
        return;
    MakeRecords(selected);
    grabPoint = pivotPoint;
    BeginCapture();
    clickPending = false;
    dragStarted = true;
}

void TransformTool::Commit(int commandId, int mergeKind)
{
    TheDesignHost().DoCommand(std::make_unique<TransformObjCmd>(TheDesignHost().OpenDesign(), std::move(records), commandId, mergeKind));
    records.clear();
}

bool TransformTool::OnLButtonDown(int x, int y)
{
    if (capturing)
        return true;
    if (!Tool::OnLButtonDown(x, y) && !capturing) {
        BeginCapture();
        clickPending = true;
        dragStarted = false;
    }
    records.clear();
    if (TheToolHost().KeyHeld(MK_SHIFT))
        return true;
    std::vector<ObjectPickHit> hits;
    SelectionPick(x, y, hits);
    RemoveLocked(hits);
    const auto last = std::find_if(hits.rbegin(), hits.rend(), [](const ObjectPickHit& h) { return h.object->IsSelected(); });
    if (last != hits.rend()) {
        grabPoint = last->point;
        MakeRecords(SelectedObjects());
    }
    return true;
}

bool TransformTool::OnMouseMove(int x, int y)
{
    SelectTool::OnMouseMove(x, y);
    if (dragStarted && !records.empty() && capturing && navMode == kNavNone) {
        clickPending = false;
        if (!transforming) {
            BeginTransform();
            // The first step starts from the press: it changes nothing.
            cursorPos[0] = dragOrigin[0];
            cursorPos[1] = dragOrigin[1];
            for (auto& r : records)
                if (Object* o = r->GetObject())
                    o->BeginEdit();
        }
        for (auto& r : records) {
            UpdateTransformObj(*r);
            r->Apply();
        }
        transforming = true;
        TransformUpdated();
    }
    return true;
}

bool TransformTool::OnLButtonUp(int x, int y)
{
    if (capturing && !records.empty() && transforming) {
        EndTransform();
        std::vector<Object*> edited;
        for (auto& r : records)
            if (Object* o = r->GetObject())
                edited.push_back(o);
        const int commandId = records.front()->CommandId();
        Commit(commandId, 0);
        for (Object* o : edited)
            o->EndEdit();
        transforming = false;
    }
    records.clear();
    return SelectTool::OnLButtonUp(x, y);
}

void TransformTool::Cancel()
{
    if (capturing && !records.empty() && transforming) {
        for (auto& r : records) {
            if (Object* o = r->GetObject())
                o->EndEdit();
            r->Restore();
        }
        transforming = false;
        EndTransform();
    }
    records.clear();
    SelectTool::Cancel();
}

bool TransformTool::OnKeyDown(int key)
{
    if (Tool::OnKeyDown(key))
        return true;
    if (key != VK_RETURN)
        return false;
    if (capturing || transforming)
        return true;
    const std::vector<Object*> selected = SelectedObjects();
    if (!selected.empty()) {
        MakeRecords(selected);
        if (KeyboardEntry(records) == 1)
            Commit(GetPromptId(), 0);
    }
    return true;
}

void TransformTool::ComputeSelectionRect()
{
    selectionRect = kEmptyRect2;
    selectionBounds = kEmptyBox3;
    int counted = 0;
    for (Object* o : SelectedObjects()) {
        if (o->HasHost() || o->GetChangeMask() != 0)
            continue;
        const Rect2 r = o->GetViewRect();
        if (r.minX <= r.maxX && r.minY <= r.maxY) {
            selectionRect.minX = std::min(selectionRect.minX, r.minX);
            selectionRect.minY = std::min(selectionRect.minY, r.minY);
            selectionRect.maxX = std::max(selectionRect.maxX, r.maxX);
            selectionRect.maxY = std::max(selectionRect.maxY, r.maxY);
            ++counted;
        }
        const Box3 b = o->GetBounds3D();
        if (!Box3IsEmpty(b)) {
            Box3Extend(selectionBounds, Box3Min(b));
            Box3Extend(selectionBounds, Box3Max(b));
        }
    }
    if (counted > 1 && selectionRect.minX <= selectionRect.maxX) {
        selectionRect.minX -= 6;
        selectionRect.minY -= 6;
        selectionRect.maxX += 6;
        selectionRect.maxY += 6;
    }
}

// Pixels: the least side of the selection's frame, as the frame's own dashes (4 wide) on either
// side of a picked line's 4-pixel band and its outline need.
constexpr float kLeastFrameSide = 16.0f;

void TransformTool::DrawOverlay(int pass)
{
    SelectTool::DrawOverlay(pass);
    if (!transforming) {
        ComputeSelectionRect();
        // The frame around what the tools will change. A line along a screen axis (a straight
        // fence, wall or edging) has a rectangle as thin as itself: framed as it stands, the
        // frame's dashes would lie over the line and hide the object just picked. Such a side is
        // widened about its middle, so that the frame stands clear of the line and of its own
        // selection outline; the handles and their hits keep the rectangle itself.
        if (!Rect2IsEmpty(selectionRect)) {
            Rect2 frame = selectionRect;
            const float least = kLeastFrameSide * ShapeViewState::DisplayScale();
            auto widen = [least](float& lo, float& hi) {
                const float grow = (least - (hi - lo)) / 2;
                if (grow > 0) {
                    lo -= grow;
                    hi += grow;
                }
            };
            widen(frame.minX, frame.maxX);
            widen(frame.minY, frame.maxY);
            DrawRectOutline(frame, false);
        }
    }
}
