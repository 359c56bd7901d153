#include "hardscape/buildings/AddWallObjectTool.h"

#include "core/PickQuery.h"
#include "document/DocumentHost.h"
#include "document/Scene.h"
#include "hardscape/buildings/Building.h"
#include "hardscape/buildings/Door.h"
#include "hardscape/buildings/DoorPropDlg.h"
#include "hardscape/buildings/Window.h"
#include "hardscape/buildings/WindowPropDlg.h"
#include "objects/DesignHost.h"
#include "objects/properties/PropList.h"
#include "render/View.h"
#include "shape/CheckHostTypesVisible.h"
#include "tools/ToolHost.h"

#include <cmath>
#include <memory>

namespace {
constexpr float kFar = 9999999.0f;
} // namespace

AddWallObjectTool::~AddWallObjectTool() = default;

bool AddWallObjectTool::IsBuilding(const PickQuery& /*query*/, Object* object)
{
    return object && object->IsKindOf(Building::kClassId);
}

bool AddWallObjectTool::Activate()
{
    if (!RequireHostObjects({Building::kClassId}, {kHouseName}))
        return false;
    if (!CreateTool::Activate())
        return false;
    active = true;
    return true;
}

void AddWallObjectTool::Deactivate()
{
    RemovePreview();
    CreateTool::Deactivate();
}

void AddWallObjectTool::RemovePreview()
{
    EndCapture();
    if (active) {
        active = false;
        if (selectionSaved)
            RestoreSelection();
    }
    if (!preview)
        return;
    WallObject* object = preview;
    preview = nullptr;
    DropPreviewObject(object);
}

void AddWallObjectTool::RestoreCursor()
{
    ShowCursor(preview && preview->GetHostBuilding() ? kAttachedCursor : kLooseCursor);
}

bool AddWallObjectTool::OnMouseMove(int x, int y)
{
    if (!Tool::OnMouseMove(x, y))
        UpdatePreview(x, y);
    return true;
}

void AddWallObjectTool::UpdatePreview(int x, int y)
{
    if (!active)
        return;
    if (preview)
        MovePreview(x, y);
    else if (!added || TheDesignHost().FrameNumber() - lastAddFrame >= kFramesBetweenAdds)
        ShowPreview(x, y);
    RestoreCursor();
}

void AddWallObjectTool::ShowPreview(int x, int y)
{
    if (preview)
        return;
    auto* object = dynamic_cast<WallObject*>(TheToolHost().CreateObject(GetClassId()));
    if (!object)
        return;
    preview = object;
    object->SetStateBits(Object::StateSaved, false);
    MovePreview(x, y);
    object->BeginEdit();
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddObject(object);
}

void AddWallObjectTool::MovePreview(int x, int y)
{
    if (!preview)
        return;
    // The defaults panel may have changed since the last move.
    if (const PropList* defaults = GetDefaults())
        preview->InitFromDefaults(preview->GetPosition(), *defaults);
    PlacePreview(x, y);
}

void AddWallObjectTool::PlacePreview(int x, int y)
{
    View* view = View::Current();
    Scene* scene = TheDesignHost().OpenDesign();
    if (!view || !scene || !preview)
        return;
    const int screen[2] = {x, y};
    Vec3 start{}, end{};
    view->GetPickRay(screen, start, end);
    PickQuery query;
    PickQuery::Init(query, start, end, kPickFlags, &AddWallObjectTool::IsBuilding, nullptr, nullptr, kPickMode);
    // The water is met first: ground behind it does not count, houses behind it do.
    scene->PickRay(query);
    if (!query.Hit || !query.HitObject)
        return;
    if (query.HitObject->IsKindOf(Building::kClassId)) {
        auto* building = static_cast<Building*>(query.HitObject);
        HostLink link;
        if (building->FindWallAt(query.HitPoint, &link, &snap, nullptr) < kFar)
            preview->AttachTo(link);
        return;
    }
    preview->AttachToNearestWall(query.HitPoint, &snap, kFar, nullptr);
}

bool AddWallObjectTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y) || !active)
        return true;
    BeginCapture();
    UpdatePreview(x, y);
    if (!preview)
        return true;
    WallObject* object = preview;
    preview = nullptr;
    lastAddFrame = TheDesignHost().FrameNumber();
    added = true;
    AddPreviewObject(object, GetPromptId());
    return true;
}

// ---- Doors and windows ----

int AddDoorTool::GetClassId() const { return Door::kClassId; }

const PropList* AddDoorTool::GetDefaults() const
{
    Door::InitDefaultProps();
    return &Door::DefaultProps();
}

void AddDoorTool::OpenDefaultsPanel()
{
    auto panel = std::make_unique<DoorPropDlg>();
    panel->InitForDefaults(const_cast<PropList*>(GetDefaults()), GetClassId());
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}


int AddWindowTool::GetClassId() const { return Window::kClassId; }

const PropList* AddWindowTool::GetDefaults() const
{
    Window::InitDefaultProps();
    return &Window::DefaultProps();
}

void AddWindowTool::OpenDefaultsPanel()
{
    auto panel = std::make_unique<WindowPropDlg>();
    panel->InitForDefaults(const_cast<PropList*>(GetDefaults()), GetClassId());
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}
