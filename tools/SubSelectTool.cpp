/*
 * Selects points and handles by click or rectangle, and inserts points on edges. A press starts a
 * gesture, a move past the threshold turns it into a rectangle, and the release decides what is
 * selected or inserted. Picks go through a ray query whose callback gathers hits into a shared
 * list, after BindViewState has set the view they measure in. Moves without a button held run the
 * same picks to choose the cursor and the insertion preview.
 */
#include "tools/SubSelectTool.h"

#include "core/GeomTests.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "document/InsertSubObjectCmd.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "platform/window/WindowMessages.h"
#include "render/DrawSprite.h"
#include "render/RenderContext.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "shape/ShapeViewState.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {
constexpr float kNoPointHit = 9999999.0f;
constexpr uint32_t kOutlinePickFlags = 0x7FFC0001u;
// The list the running pick collects into; picks never nest.
std::vector<SubObjectHit>* g_hits = nullptr;

void CollectHit(PickQuery& query)
{
    if (g_hits)
        g_hits->push_back({query.HitObject, query.HitItem, query.HitDist, query.HitPoint});
    // Every further point within reach is reported too.
    query.HitDist = kNoPointHit;
    query.HitObject = nullptr;
    query.Hit = false;
}

bool MakeRay(int x, int y, PickQuery& query, uint32_t flags, PickQuery::HitFn onHit)
{
    View* view = View::Current();
    if (!view)
        return false;
    const int screen[2] = {x, y};
    Vec3 origin{}, farPoint{};
    view->GetPickRay(screen, origin, farPoint);
    PickQuery::Init(query, origin, farPoint, flags, nullptr, onHit);
    query.HitDist = kNoPointHit;
    return true;
}

int CurrentViewKind()
{
    const View* view = View::Current();
    // No view, or a negative kind, counts as kind 2.
    return view ? (view->currentView < 0 ? 2 : view->currentView) : 2;
}
} // namespace

SubSelectTool::~SubSelectTool() = default;

const RenderContext* SubSelectTool::BindViewState()
{
    // The picks measure in the pixels the tools see: the view's own matrix and viewport, not a
    // render pass's, which exists only while a frame is drawn.
    static RenderContext s_context;
    View* view = View::Current();
    ShapeViewState& state = ShapeViewState::Current();
    if (view) {
        view->FillPickContext(s_context);
        state.view = &s_context;
        state.viewKind = view->IsPlan() ? 0 : 2;
    }
    return state.view;
}

std::vector<Object*> SubSelectTool::EditableObjects()
{
    std::vector<Object*> out;
    if (Scene* scene = TheDesignHost().OpenDesign()) {
        ObjectListLock lock(&scene->GetObjectList());
        for (Object* o : scene->Objects())
            if (o->IsSelected() && !o->HasState(Object::StateHidden | Object::StateLocked))
                out.push_back(o);
    }
    return out;
}

bool SubSelectTool::InsertModeHeld()
{
    // Shift wins over both insert mode and Ctrl, so a Shift click never inserts a point.
    if (TheToolHost().KeyHeld(MK_SHIFT))
        return false;
    const Scene* scene = TheDesignHost().OpenDesign();
    return (scene && scene->InsertPointsMode) || TheToolHost().KeyHeld(MK_CONTROL);
}

bool SubSelectTool::Activate()
{
    highlight.clear();
    gesture = rectangle = false;
    insertPreview = edgeHover = false;
    return Tool::Activate();
}

void SubSelectTool::PickSubObjects(int x, int y, std::vector<SubObjectHit>& hits, int* selected, int* unselected,
                                   bool* edge, bool allowEdges)
{
    // The outputs are cleared first, so the early return below leaves an empty list and zero
    // counts.
    hits.clear();
    if (selected)
        *selected = 0;
    if (unselected)
        *unselected = 0;
    if (edge)
        *edge = false;
    PickQuery query;
    if (!TheDesignHost().OpenDesign() || !BindViewState() || !MakeRay(x, y, query, 0, &CollectHit))
        return;
    const std::vector<Object*> objects = EditableObjects();
    // The callback receives nothing but the query, so the caller's list reaches it through g_hits.
    // The pointer is cleared once the picks are done, so it does not outlive that list.
    g_hits = &hits;
    for (Object* o : objects)
        o->PickPoint(query);
    // Edges are tried only when no point was hit, so a point wins over the edges that meet in it.
    if (allowEdges && hits.empty()) {
        for (Object* o : objects)
            o->PickEdge(query);
        if (edge && !hits.empty())
            *edge = true;
    }
    g_hits = nullptr;
    for (const SubObjectHit& h : hits) {
        const bool on = h.object && h.object->IsSubObjectSelected(h.id);
        if (on && selected)
            ++*selected;
        else if (!on && unselected)
            ++*unselected;
    }
}

void SubSelectTool::ClickSelect(int x, int y, bool shift, bool insert, bool* inserted)
{
    if (inserted)
        *inserted = false;
    Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return;
    std::vector<SubObjectHit> hits;
    // In insert mode edges are not picked here, which leaves the list empty over a bare edge and
    // leads to the insertion below. edgeHover is refreshed by this call and decides the toggling
    // further down.
    PickSubObjects(x, y, hits, nullptr, nullptr, &edgeHover, !insert);
    if (hits.empty()) {
        if (insert) {
            const bool done = PickInsertPoint(x, y, true);
            if (inserted)
                *inserted = done;
        } else if (!shift) {
            // A click on nothing clears the selection; with Shift it is kept.
            scene->ClearSubSelection();
        }
        return;
    }
    if (!shift)
        scene->ClearSubSelection();
    // Where points overlap, insert mode takes just the first hit, while a normal click takes them
    // all.
    if (insert)
        hits.resize(1);
    for (const SubObjectHit& h : hits) {
        if (!h.object)
            continue;
        // Shift toggles a point; both ends of a clicked edge are taken either way.
        const bool on = shift && !edgeHover ? !h.object->IsSubObjectSelected(h.id) : true;
        h.object->ToggleSubObjectSelected(h.id, on);
    }
    scene->OnSelectionChanged();
}

// Returns whether an edge was hit. With insert set the point is added as a command, otherwise its
// place is kept for the overlay to draw.
bool SubSelectTool::PickInsertPoint(int x, int y, bool insert)
{
    insertPreview = false;
    PickQuery query;
    // No callback is passed, so the hit stays in the query, where the loop below reads it.
    if (!TheDesignHost().OpenDesign() || !BindViewState() || !MakeRay(x, y, query, kOutlinePickFlags, nullptr))
        return false;
    Object* hitObject = nullptr;
    // The edge pick names the point the hit edge starts at, where the new point goes after.
    for (Object* o : EditableObjects()) {
        o->PickEdge(query);
        if (query.Hit && query.HitObject) {
            hitObject = query.HitObject;
            // The first object in list order with a hit wins, even if a later one lies nearer.
            break;
        }
    }
    if (!hitObject)
        return false;
    if (query.HitItem < 0)
        return true;
    if (insert) {
        auto command = std::make_unique<InsertSubObjectCmd>(TheDesignHost().OpenDesign(), hitObject, query.HitItem, query.HitPoint);
        TheDesignHost().DoCommand(std::move(command));
        return true;
    }
    insertPreview = true;
    insertPosition = query.HitPoint;
    if (const RenderContext* view = ShapeViewState::Current().view) {
        Vec2 s;
        ProjectPoint(insertPosition, s, view->Viewport, view->ViewProjection);
        insertScreen[0] = RoundHalfAway(s.x);
        insertScreen[1] = RoundHalfAway(s.y);
    }
    return true;
}

void SubSelectTool::CollectRectPoints(int x, int y, std::vector<std::pair<Object*, int>>& out) const
{
    out.clear();
    Scene* scene = TheDesignHost().OpenDesign();
    const RenderContext* view = BindViewState();
    if (!scene || !view)
        return;
    // Sorting the corners allows a drag in any direction, and the far sides are exclusive: from
    // (50, 40) to (10, 20) the rectangle is 10, 20, 49, 39.
    const int rect[4] = {std::min(dragOrigin[0], x), std::min(dragOrigin[1], y), std::max(dragOrigin[0], x) - 1,
                         std::max(dragOrigin[1], y) - 1};
    scene->GetObjectList().GetSubObjectsInRect(*view, CurrentViewKind(), rect, out);
}

bool SubSelectTool::OnMouseMove(int x, int y)
{
    if (capturing && navMode == kNavNone) {
        cursorPos[0] = x;
        cursorPos[1] = y;
        if (!rectangle) {
            // Passing the threshold in one direction is enough. Once rectangle is set this test is
            // skipped, so moving back to the start does not turn the gesture into a click again.
            if (std::abs(x - dragOrigin[0]) <= kDragThreshold && std::abs(y - dragOrigin[1]) <= kDragThreshold) {
                highlight.clear();
                return true;
            }
            rectangle = true;
        }
        CollectRectPoints(x, y, highlight);
        return true;
    }
    if (Tool::OnMouseMove(x, y))
        return true;
    insertPreview = edgeHover = false;
    highlight.clear();
    // With Shift held nothing is picked; the preview and highlight are already cleared, so no
    // stale mark remains.
    if (TheToolHost().KeyHeld(MK_SHIFT)) {
        SetDefaultCursor();
        return false;
    }
    const bool insert = InsertModeHeld();
    std::vector<SubObjectHit> hits;
    int selected = 0, unselected = 0;
    PickSubObjects(x, y, hits, &selected, &unselected, &edgeHover, !insert);
    // Points of an object that moves them neither across nor up cannot be edited.
    if (std::any_of(hits.begin(), hits.end(), [](const SubObjectHit& h) {
            return h.object && !h.object->CanSelectSubObjects() && !h.object->CanDragPointHeights();
        }))
        selected = unselected = 0;
    // A selected point decides the cursor even when unselected ones lie under the pointer too.
    if (selected > 0)
        SetCursorOverSelected();
    else if (unselected > 0)
        SetCursorOverUnselected();
    else if (insert && PickInsertPoint(x, y, false))
        ShowCursor(kInsertPointCursor);
    else
        SetDefaultCursor();
    return false;
}

bool SubSelectTool::OnLButtonDown(int x, int y)
{
    // A press while the mouse is already captured is swallowed and does not restart the gesture.
    if (Tool::OnLButtonDown(x, y) || capturing)
        return true;
    BeginCapture();
    gesture = true;
    rectangle = false;
    highlight.clear();
    return true;
}

bool SubSelectTool::OnLButtonUp(int x, int y)
{
    if (Tool::OnLButtonUp(x, y))
        return true;
    if (!capturing)
        return false;
    EndCapture();
    Scene* scene = TheDesignHost().OpenDesign();
    if (gesture && scene && scene->editPointsMode) {
        std::vector<std::pair<Object*, int>> before;
        // The selection is noted before anything changes, because the undo step needs the earlier
        // state.
        scene->GetObjectList().GetSelectedSubObjects(before);
        const bool shift = TheToolHost().KeyHeld(MK_SHIFT);
        if (rectangle) {
            std::vector<std::pair<Object*, int>> inside;
            // Collected anew at the release position, since the highlight dates from the last
            // move.
            CollectRectPoints(x, y, inside);
            if (!shift)
                scene->ClearSubSelection();
            scene->SubSelect(inside);
        } else {
            bool inserted = false;
            ClickSelect(x, y, shift, InsertModeHeld(), &inserted);
            // The insertion renumbered the points after it and is its own step.
            if (inserted)
                scene->GetObjectList().GetSelectedSubObjects(before);
        }
        // By now the new selection is in place, and the earlier one is handed over for the undo
        // step.
        scene->SubSelectUndoable(before);
    }
    gesture = rectangle = false;
    highlight.clear();
    statusText.clear();
    return true;
}

void SubSelectTool::Cancel()
{
    // The flags are cleared after the base call, so this keeps for its duration whether something
    // was under way when the cancel came.
    m_busyAtCancel = capturing || gesture || rectangle;
    Tool::Cancel();
    m_busyAtCancel = false;
    gesture = rectangle = false;
    highlight.clear();
    statusText.clear();
}

void SubSelectTool::DrawOverlay(int pass)
{
    Tool::DrawOverlay(pass);
    if (capturing && gesture && rectangle)
        DrawRubberBand(dragOrigin, cursorPos);
    if (!statusText.empty())
        TheToolHost().HelpText(statusText);
    if (capturing && gesture && rectangle && !highlight.empty()) {
        // Ids are grouped by object so that each object draws its markers in one call.
        std::map<Object*, std::vector<int>> byObject;
        for (const auto& [object, id] : highlight)
            byObject[object].push_back(id);
        for (const auto& [object, ids] : byObject)
            object->DrawSubObjectMarkers(ids);
    }
    // The position comes from the last mouse move that found an edge; the next plain move clears
    // the preview first.
    if (insertPreview)
        DrawControlPointSprite(insertPosition, 0);
}
