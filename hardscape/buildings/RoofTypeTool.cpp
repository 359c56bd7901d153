#include "hardscape/buildings/RoofTypeTool.h"

#include "core/PickQuery.h"
#include "document/ToggleSubObjectDataCmd.h"
#include "document/Scene.h"
#include "hardscape/buildings/Building.h"
#include "objects/DesignHost.h"
#include "render/View.h"
#include "shape/Shape.h"
#include "tools/SubSelectTool.h"

#include <memory>

namespace {
constexpr uint32_t kWallPickMask = 0x7FFF0000;
constexpr int kWallPickKind = 1;
} // namespace

bool RoofTypeTool::AcceptsClass(int classId) const { return classId == Building::kClassId; }

void RoofTypeTool::UpdateHover(int x, int y)
{
    hoverObject = kNoHandle;
    hoverEdge = -1;
    View* view = View::Current();
    if (!view)
        return;
    SubSelectTool::BindViewState();
    const int screen[2] = {x, y};
    Vec3 origin{}, farPoint{};
    view->GetPickRay(screen, origin, farPoint);
    PickQuery query;
    PickQuery::Init(query, origin, farPoint, kWallPickMask, nullptr, nullptr, nullptr, kWallPickKind);
    // Houses freed since the start (an undone drawing) no longer resolve and drop out here.
    for (Object* object : Targets())
        object->IntersectRay(query);
    if (!query.Hit || !query.HitObject || !query.HitObject->IsKindOf(Building::kClassId))
        return;
    auto* building = static_cast<Building*>(query.HitObject);
    // The wall below the hit, looked for along a short upright probe at the base height, so
    // that a click on the roof takes the wall it covers.
    const Vec3 h = query.HitPoint;
    PickQuery probe;
    PickQuery::Init(probe, {h.x, building->BaseHeight, h.z}, {h.x, building->BaseHeight + 1.0f, h.z}, kWallPickMask,
                    nullptr, nullptr, nullptr, kWallPickKind);
    building->PickEdge(probe);
    if (!probe.Hit) {
        query.HitDist = 9999999.0f;
        query.Hit = false;
        query.HitObject = nullptr;
        building->PickEdge(query);
        if (!query.Hit)
            return;
        probe = query;
    }
    hoverObject = building->Handle();
    hoverEdge = probe.HitItem;
}

void RoofTypeTool::Update()
{
    View* view = View::Current();
    const Vec3 eye = view ? view->Record().eye : Vec3{0, 0, 0};
    const Vec3 target = view ? view->Record().target : Vec3{0, 0, 0};
    Tool::Update();
    if (!view)
        return;
    const Vec3 eyeNow = view->Record().eye, targetNow = view->Record().target;
    // The keys moved the view: what lies under the still cursor changed.
    if (eyeNow.x != eye.x || eyeNow.y != eye.y || eyeNow.z != eye.z || targetNow.x != target.x ||
        targetNow.y != target.y || targetNow.z != target.z)
        UpdateHover(cursorPos[0], cursorPos[1]);
}

void RoofTypeTool::DrawOverlay(int pass)
{
    Tool::DrawOverlay(pass);
    Object* object = HoverObject();
    Shape* shape = object && hoverEdge != -1 ? object->GetShape() : nullptr;
    if (shape)
        shape->poly.DrawSourceRun(hoverEdge, kHoverColour, kHoverWidth);
}

void RoofTypeTool::ToggleEdge()
{
    Object* object = HoverObject();
    if (!object || hoverEdge == -1 || !object->IsKindOf(Building::kClassId))
        return;
    // The house's point flag 0 is its roof kind: the command steps it and keeps both states.
    TheDesignHost().DoCommand(
        std::make_unique<ToggleSubObjectDataCmd>(TheDesignHost().OpenDesign(), object, hoverEdge, 0, kPromptId));
}

bool RoofTypeTool::OnLButtonUp(int x, int y)
{
    const bool consumed = Tool::OnLButtonUp(x, y);
    if (capturing) {
        EndCapture();
        return true;
    }
    return consumed;
}
