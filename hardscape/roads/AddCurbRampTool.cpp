#include "hardscape/roads/AddCurbRampTool.h"

#include "core/PickQuery.h"
#include "core/Vec3.h"
#include "document/DocumentHost.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "hardscape/roads/Curb.h"
#include "hardscape/roads/CurbRamp.h"
#include "hardscape/roads/CurbRampMgr.h"
#include "hardscape/roads/CurbRampPropDlg.h"
#include "hardscape/roads/Road.h"
#include "hardscape/roads/Sidewalk.h"
#include "objects/DesignHost.h"
#include "objects/properties/PropList.h"
#include "render/View.h"
#include "shape/CheckHostTypesVisible.h"
#include "tools/ToolHost.h"

#include <cmath>
#include <cwchar>

namespace {

constexpr uint32_t kRampPickFlags = 0x30010;
constexpr int kRampPlacedCursor = 19;
constexpr int kRampFreeCursor = 90;

bool AcceptSidewalkKind(const PickQuery& /*query*/, Object* object)
{
    return object && object->IsKindOf(Sidewalk::kClassId);
}

std::vector<Object*> VisibleRampHosts()
{
    std::vector<Object*> hosts;
    if (Scene* scene = TheDesignHost().OpenDesign()) {
        ObjectListLock lock(&scene->GetObjectList());
        for (Object* o : scene->Objects())
            if ((o->IsKindOf(Sidewalk::kClassId) || o->IsKindOf(Road::kClassId)) && !o->HasState(Object::StateHidden))
                hosts.push_back(o);
    }
    return hosts;
}

} // namespace

AddCurbRampTool::~AddCurbRampTool() { RemovePreview(); }

int AddCurbRampTool::GetClassId() const { return CurbRamp::kClassId; }

const PropList* AddCurbRampTool::GetDefaults() const
{
    CurbRamp::InitDefaultProps();
    return &CurbRamp::DefaultProps();
}

void AddCurbRampTool::OpenDefaultsPanel() { TheDocumentHost().ShowPropertyPanel(CurbRampPropDlg::ForDefaults()); }

bool AddCurbRampTool::Activate()
{
    if (!CheckHostTypesVisible({Sidewalk::kClassId, Road::kClassId, Curb::kClassId}, {8304, 8300, 8303}))
        return false;
    return CreateTool::Activate();
}

void AddCurbRampTool::Deactivate()
{
    RemovePreview();
    CreateTool::Deactivate();
}

void AddCurbRampTool::Cancel()
{
    RemovePreview();
    CreateTool::Cancel();
}

void AddCurbRampTool::SetCursor() { ShowCursor(Preview && Preview->GetHost() ? kRampPlacedCursor : kRampFreeCursor); }

void AddCurbRampTool::Update()
{
    CreateTool::Update();
    if (Preview && Preview->GetHost())
        Preview->Rebuild();
}

void AddCurbRampTool::DrawOverlay(int pass)
{
    if (Preview && Preview->GetHost())
        Preview->DrawPlan();
    CreateTool::DrawOverlay(pass);
}

bool AddCurbRampTool::OnMouseMove(int x, int y)
{
    if (Tool::OnMouseMove(x, y))
        return true;
    UpdatePreview(x, y);
    return true;
}

bool AddCurbRampTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y) || !selectionSaved)
        return true;
    BeginCapture();
    UpdatePreview(x, y);
    if (!Preview || !Preview->GetHost())
        return true;
    CurbRamp* ramp = Preview;
    Preview = nullptr;
    ramp->EndEdit();
    AddObject(ramp, kCommandId);
    return true;
}

void AddCurbRampTool::RemovePreview()
{
    EndCapture();
    if (selectionSaved)
        RestoreSelection();
    if (Preview) {
        // Its destructor takes it out of its host's list.
        CurbRamp* gone = Preview;
        Preview = nullptr;
        TheToolHost().DeleteObject(gone);
    }
}

void AddCurbRampTool::UpdatePreview(int x, int y)
{
    if (!selectionSaved)
        return;
    if (!Preview) {
        Preview = static_cast<CurbRamp*>(TheToolHost().CreateObject(CurbRamp::kClassId));
        if (!Preview)
            return;
        Preview->BeginEdit();
    }
    const PropList* defaults = GetDefaults();
    float width = 0.0f;
    if (defaults && defaults->Find(CurbRamp::kWidthRow)) {
        const float v = std::wcstof(defaults->ValueOf(CurbRamp::kWidthRow).c_str(), nullptr);
        width = std::isfinite(v) ? v : 0.0f;
    }
    Preview->Width = width;
    PlacePreviewAtCursor(x, y);
    SetCursor();
}

void AddCurbRampTool::PlacePreviewAtCursor(int x, int y)
{
    View* view = View::Current();
    Scene* scene = TheDesignHost().OpenDesign();
    if (!view || !scene || !Preview)
        return;
    const int screen[2] = {x, y};
    Vec3 origin{}, farPoint{};
    view->GetPickRay(screen, origin, farPoint);
    PickQuery query;
    PickQuery::Init(query, origin, farPoint, kRampPickFlags, AcceptSidewalkKind, nullptr, Preview, 2);
    scene->PickRay(query);
    // Over nothing the preview stays where it is.
    if (!query.Hit)
        return;
    Object* hit = query.HitObject;
    CurbRampMgrBase* adapter = nullptr;
    if (hit && hit->IsKindOf(Sidewalk::kClassId))
        adapter = &static_cast<Sidewalk*>(hit)->ramps;
    else if (hit && hit->IsKindOf(Road::kClassId))
        adapter = &static_cast<Road*>(hit)->rampHost;
    if (adapter) {
        HostPosition where;
        if (adapter->ProjectToHost(query.HitPoint, Preview->Width, &where, &snap, nullptr,
                                   CurbRampMgrBase::kNoDistance) < CurbRampMgrBase::kNoDistance)
            Preview->SetHostPosition(where);
        return;
    }
    const std::vector<Object*> hosts = VisibleRampHosts();
    Preview->AttachToNearest(query.HitPoint, &snap, CurbRampMgrBase::kNoDistance, &hosts);
}
