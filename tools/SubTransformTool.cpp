/*
 * Turns presses, drags and typed numbers into changes of the selected points, with the records as
 * shared state. A press builds the records and the pivot, each drag step applies the subclass's
 * matrix to the before copies, and the release hands the records to an undo command. Cancel writes
 * the before copies back instead. BeginEdit on the first drag step is paired with EndEdit on
 * release or cancel, and both of those leave the records empty.
 */
#include "tools/SubTransformTool.h"

#include "core/Box3.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "platform/window/WindowMessages.h"
#include "shape/SubObjectId.h"
#include "tools/ToolHost.h"
#include "tools/TransformSubObjCmd.h"

#include <algorithm>

SubTransformTool::~SubTransformTool() = default;

void SubTransformTool::UpdateCanTransform()
{
    const std::vector<Object*> objects = EditableObjects();
    // One object that passes none of the three tests blocks the transform for the whole selection;
    // an empty list counts as allowed.
    canTransform = std::all_of(objects.begin(), objects.end(), [](const Object* o) {
        return o->HasState(Object::StateNoSelectAll) || o->CanSelectSubObjects() || o->CanDragPointHeights();
    });
}

bool SubTransformTool::Activate()
{
    UpdateCanTransform();
    highlight.clear();
    records.clear();
    transforming = false;
    return SubSelectTool::Activate();
}

std::vector<Object*> SubTransformTool::RecordObjects() const
{
    // Several records can belong to one object, so duplicates are dropped and BeginEdit and
    // EndEdit run once per object.
    std::vector<Object*> out;
    for (const auto& r : records)
        if (Object* o = r->GetObject(); o && std::find(out.begin(), out.end(), o) == out.end())
            out.push_back(o);
    return out;
}

void SubTransformTool::ComputePivot()
{
    Box3 box = kEmptyBox3;
    int counted = 0;
    Vec3 single{0, 0, 0};
    for (const auto& r : records)
        if (Object* o = r->GetObject()) {
            single = o->GetSubObjectPosition(r->id);
            Box3Extend(box, single);
            ++counted;
        }
    // The pivot is the middle of the bounding box, not the average: points at x = 0, 1 and 10 give
    // 5. A lone point is its own pivot, and when nothing was counted the old pivot stays.
    if (counted == 1)
        pivotPoint = single;
    else if (counted > 1)
        pivotPoint = (Box3Min(box) + Box3Max(box)) * 0.5f;
}

void SubTransformTool::MakeSelectedRecords(bool handlesOnly)
{
    records.clear();
    Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return;
    std::vector<std::pair<Object*, int>> selected;
    scene->GetObjectList().GetSelectedSubObjects(selected);
    for (const auto& [object, id] : selected) {
        auto record = std::make_unique<SubObjectTransformRecord>(object, id, handlesOnly);
        // ApplyToRecords dereferences both copies unchecked, so a record lacking either one is
        // left out.
        if (record->before && record->after)
            records.push_back(std::move(record));
    }
    ComputePivot();
}

Mat4 SubTransformTool::AboutPivot(const Vec3& pivot, const Mat4& change)
{
    Mat4 m = kIdentityMatrix;
    // The pivot goes to the origin, the change runs there, and the pivot goes back. Doubling about
    // x = 5 takes x = 7 to 2, then 4, then 9.
    Mat4TranslateVec(m, pivot * -1.0f);
    Mat4Multiply(m, change);
    Mat4TranslateVec(m, pivot);
    return m;
}

void SubTransformTool::ApplyToRecords(const Mat4& matrix)
{
    for (const auto& r : records)
        if (Object* o = r->GetObject())
            o->MoveSubObject(matrix, *r->before, *r->after, r->handlesOnly);
}

void SubTransformTool::FillAfterCopies(const Mat4& matrix)
{
    for (const auto& r : records)
        if (Object* o = r->GetObject()) {
            o->MoveSubObject(matrix, *r->before, *r->after, r->handlesOnly);
            o->SetSubObjectInfo(*r->before);
        }
}

void SubTransformTool::CommitRecords()
{
    TheDesignHost().DoCommand(std::make_unique<TransformSubObjCmd>(TheDesignHost().OpenDesign(), std::move(records), GetPromptId()));
    records.clear();
}

bool SubTransformTool::OnLButtonDown(int x, int y)
{
    // A second press during a drag must not rebuild the records, or the before copies of the
    // running change would be lost.
    if (capturing)
        return true;
    SubSelectTool::OnLButtonDown(x, y);
    Scene* scene = TheDesignHost().OpenDesign();
    if (!capturing || navMode != kNavNone || !scene || !scene->editPointsMode)
        return true;
    records.clear();
    const bool shift = TheToolHost().KeyHeld(MK_SHIFT);
    std::vector<SubObjectHit> hits;
    int selected = 0, unselected = 0;
    bool edge = false;
    // With Shift held nothing is picked, so selected stays 0 and the press is left to the base
    // class. In insert mode edges are not offered, so a press on an outline does not grab its two
    // ends.
    if (!shift)
        PickSubObjects(x, y, hits, &selected, &unselected, &edge, !InsertModeHeld());
    // A selected point under the pointer keeps the whole selection for the drag. An edge needs
    // both ends selected for that: with one end selected (selected 1, unselected 1) the press
    // reselects the two ends.
    if (canTransform && !shift && unselected > 0 && !(edge ? selected > 1 : selected > 0)) {
        // A press on unselected points takes them at once: their own step, then the drag.
        std::vector<std::pair<Object*, int>> before;
        scene->GetObjectList().GetSelectedSubObjects(before);
        scene->ClearSubSelection();
        const size_t take = std::min(hits.size(), size_t(edge ? 2 : 1));
        for (size_t k = 0; k < take; ++k)
            if (hits[k].object)
                hits[k].object->ToggleSubObjectSelected(hits[k].id, true);
        scene->OnSelectionChanged();
        scene->SubSelectUndoable(before);
        gesture = false;
        // The count from the pick is stale once the selection has changed, and the test below
        // relies on it.
        selected = int(std::count_if(hits.begin(), hits.end(), [](const SubObjectHit& h) {
            return h.object && h.object->IsSubObjectSelected(h.id);
        }));
    }
    if (selected == 0 || !canTransform)
        return true;
    const SubObjectHit* nearest = nullptr;
    std::vector<const SubObjectHit*> grabbedHandles;
    for (const SubObjectHit& h : hits) {
        if (!h.object || !h.object->IsSubObjectSelected(h.id))
            continue;
        const bool handle = SubObjectId::IsInHandle(h.id) || SubObjectId::IsOutHandle(h.id);
        if (!nearest || h.distance < nearest->distance) {
            nearest = &h;
            if (handle)
                grabbedHandles.push_back(&h);
        }
    }
    if (!nearest)
        return true;
    grabPoint = nearest->position;
    // A grabbed point moves the selected points whole. A grabbed handle either takes the handles
    // of the whole selection along or, when it moves alone, gets records of its own.
    if (grabbedHandles.empty()) {
        MakeSelectedRecords(false);
    } else if (!MovesGrabbedHandleAlone()) {
        MakeSelectedRecords(true);
    } else {
        for (const SubObjectHit* h : grabbedHandles) {
            auto record = std::make_unique<SubObjectTransformRecord>(h->object, h->id, false);
            if (record->before && record->after)
                records.push_back(std::move(record));
        }
        ComputePivot();
    }
    return true;
}

bool SubTransformTool::OnMouseMove(int x, int y)
{
    const bool consumed = SubSelectTool::OnMouseMove(x, y);
    // With records held, the base's rectangle state means a transform drag; without them the
    // base's own result stands.
    if (!(capturing && rectangle && !records.empty() && navMode == kNavNone))
        return consumed;
    SetCursorOverSelected();
    gesture = false;
    if (!transforming) {
        BeginTransform();
        // The first step starts from the press: it changes nothing.
        cursorPos[0] = dragOrigin[0];
        cursorPos[1] = dragOrigin[1];
        for (Object* o : RecordObjects())
            o->BeginEdit();
    }
    // The matrix holds the whole change since the press and is applied to the before copies, so
    // rounding does not build up over the steps.
    ApplyToRecords(ComputeTransform());
    transforming = true;
    TransformUpdated();
    return true;
}

bool SubTransformTool::OnLButtonUp(int x, int y)
{
    if (capturing && !records.empty() && transforming) {
        EndTransform();
        // The objects are listed first because CommitRecords gives the records away, and EndEdit
        // still needs them afterwards.
        const std::vector<Object*> edited = RecordObjects();
        CommitRecords();
        for (Object* o : edited)
            o->EndEdit();
        transforming = false;
    }
    records.clear();
    return SubSelectTool::OnLButtonUp(x, y);
}

void SubTransformTool::Cancel()
{
    if (capturing && !records.empty() && transforming) {
        for (const auto& r : records)
            if (Object* o = r->GetObject())
                o->SetSubObjectInfo(*r->before);
        for (Object* o : RecordObjects())
            o->EndEdit();
        transforming = false;
        EndTransform();
    }
    records.clear();
    SubSelectTool::Cancel();
}

bool SubTransformTool::OnKeyDown(int key)
{
    if (Tool::OnKeyDown(key))
        return true;
    if (key != VK_RETURN)
        return false;
    // Enter is swallowed during a drag, since rebuilding the records would take half-moved points
    // as the before copies.
    if (capturing || transforming)
        return true;
    MakeSelectedRecords(false);
    if (!records.empty() && canTransform && KeyboardEntry(records))
        CommitRecords();
    // A refused or cancelled entry leaves its records behind, and a later press or release must
    // not find them.
    records.clear();
    return true;
}
