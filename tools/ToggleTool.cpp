/*
 * Finds the edge under the cursor among the selected objects and passes clicks on it to the
 * derived tool. Activation and selection changes rebuild the target handles, mouse moves set
 * hoverObject and hoverEdge from them, and drawing and toggling read that pair. The pair is set
 * together, and -1 in hoverEdge means no edge.
 */
#include "tools/ToggleTool.h"

#include "core/PickQuery.h"
#include "document/CmdObjects.h"
#include "document/ObjectList.h"
#include "document/SetShapeDataCmd.h"
#include "document/ToggleSubObjectDataCmd.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "shape/Shape.h"
#include "shape/ShapeSubObjectInfo.h"
#include "tools/SubSelectTool.h"
#include "tools/ToolHost.h"

namespace {
// Every object kind a ray may hit; the walk below offers only the targets.
constexpr uint32_t kEdgePickMask = 0x7FFF0000;
constexpr int kEdgePickKind = 1;
} // namespace

Object* ToggleTool::HoverObject() const { return hoverObject == kNoHandle ? nullptr : Object::FromHandle(hoverObject); }

std::vector<Object*> ToggleTool::Targets() const { return ResolveObjects(targets); }

void ToggleTool::CollectTargets()
{
    // The old hover may belong to an object that is no longer a target, so it is dropped before
    // the list is rebuilt.
    hoverObject = kNoHandle;
    hoverEdge = -1;
    targets.clear();
    Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return;
    ObjectListLock lock(&scene->GetObjectList());
    for (Object* object : scene->Objects())
        if (object->IsSelected() && AcceptsClass(object->ClassId()))
            targets.push_back(object->Handle());
}

bool ToggleTool::Activate()
{
    CollectTargets();
    return Tool::Activate();
}

void ToggleTool::SelectionChanged()
{
    CollectTargets();
    // The user deselected what the tool edits: it leaves.
    if (targets.empty())
        Cancel();
}

void ToggleTool::UpdateHover(int x, int y)
{
    // Clearing first means that each early return below leaves no edge hovered.
    hoverObject = kNoHandle;
    hoverEdge = -1;
    View* view = View::Current();
    if (!view)
        return;
    // The outline picks measure their pixel tolerance in the view the tool sees.
    SubSelectTool::BindViewState();
    const int screen[2] = {x, y};
    Vec3 origin{}, farPoint{};
    view->GetPickRay(screen, origin, farPoint);
    PickQuery query;
    PickQuery::Init(query, origin, farPoint, kEdgePickMask, nullptr, nullptr, nullptr, kEdgePickKind);
    // One query is passed through the targets in turn, so unselected objects and refused classes
    // cannot become the hit.
    for (Object* object : Targets())
        object->IntersectRay(query);
    Object* hit = query.Hit ? query.HitObject : nullptr;
    Shape* shape = hit ? hit->GetShape() : nullptr;
    if (!shape)
        return;
    // The edge under the hit: the nearest outline point, picked from just above.
    Vec3 onOutline = query.HitPoint;
    // onOutline starts as the hit point, which gives the second pick a usable position before
    // NearestPoint adjusts it.
    shape->poly.NearestPoint(query.HitPoint, &onOutline);
    PickQuery edge;
    PickQuery::Init(edge, onOutline + Vec3{0, 1, 0}, onOutline, kEdgePickMask, nullptr, nullptr, nullptr, kEdgePickKind);
    hit->PickEdge(edge);
    if (edge.Hit) {
        hoverObject = hit->Handle();
        hoverEdge = edge.HitItem;
    }
}

bool ToggleTool::OnMouseMove(int x, int y)
{
    // While navigation runs the hover is not picked again, and the navigation cursor is left
    // alone.
    if (Tool::OnMouseMove(x, y))
        return true;
    UpdateHover(x, y);
    if (hoverEdge != -1)
        SetEdgeCursor();
    else
        SetNormalCursor();
    return true;
}

bool ToggleTool::OnLButtonDown(int x, int y)
{
    // The base goes first so that a press on the navigation widget does not also toggle an edge
    // behind it.
    if (!Tool::OnLButtonDown(x, y) && hoverEdge != -1 && HoverObject())
        ToggleEdge();
    return true;
}

void ToggleTool::DrawOverlay(int pass)
{
    Tool::DrawOverlay(pass);
    Object* object = HoverObject();
    Shape* shape = object && hoverEdge != -1 ? object->GetShape() : nullptr;
    if (!shape)
        return;
    // The highlight follows the same Ctrl test as ToggleStartPointData, so it shows what a click
    // would change.
    if (TheToolHost().KeyHeld(MK_CONTROL))
        shape->poly.DrawPlanEdges(0, kHoverColour, kHoverWidth);
    else
        shape->poly.DrawSourceRun(hoverEdge, kHoverColour, kHoverWidth);
}

void ToggleTool::ToggleStartPointData(int stringId)
{
    Object* object = HoverObject();
    if (!object || hoverEdge == -1)
        return;
    if (TheToolHost().KeyHeld(MK_CONTROL)) {
        const std::unique_ptr<ShapeSubObjectInfo> info = object->NewSubObjectInfo(hoverEdge);
        if (!info)
            return;
        // The hovered point decides for the whole object: if its value is 1, every point gets 0,
        // even those already at 0; if it is 0, every point gets 1.
        TheDesignHost().DoCommand(std::make_unique<SetShapeDataCmd>(
            TheDesignHost().OpenDesign(), object, 0, info->point.data[0] > 0 ? 0.0f : 1.0f, stringId));
        return;
    }
    TheDesignHost().DoCommand(std::make_unique<ToggleSubObjectDataCmd>(TheDesignHost().OpenDesign(), object, hoverEdge, 0, stringId));
}
