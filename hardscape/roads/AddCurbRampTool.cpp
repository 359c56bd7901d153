/*
 * Turns the cursor position into a host position for the preview ramp. A pick ray finds what lies
 * under the cursor; a sidewalk or road found there projects the hit onto itself, and a hit on
 * something else sends the preview to the nearest visible host. The defaults table supplies the
 * width, which the projection needs, so it has to be in the preview before placing.
 */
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

bool AcceptSidewalkKind(const PickQuery& /*query*/, Object* object)
{
    return object && object->IsKindOf(Sidewalk::kClassId);
}

std::vector<Object*> VisibleRampHosts()
{
    std::vector<Object*> hosts;
    if (Scene* scene = TheDesignHost().OpenDesign()) {
        // The lock covers the scan alone and is released before the list is returned. Curbs come
        // in through the sidewalk test, since Curb derives from Sidewalk.
        ObjectListLock lock(&scene->GetObjectList());
        for (Object* o : scene->Objects())
            if ((o->IsKindOf(Sidewalk::kClassId) || o->IsKindOf(Road::kClassId)) && !o->HasState(Object::StateHidden))
                hosts.push_back(o);
    }
    return hosts;
}

} // namespace

template class HostedPreviewTool<CurbRamp>;

AddCurbRampTool::AddCurbRampTool() : HostedPreviewTool(kToolIndex, kCommandId) {}

AddCurbRampTool::~AddCurbRampTool() { RemovePreview(); }

int AddCurbRampTool::GetClassId() const { return CurbRamp::kClassId; }

const PropList* AddCurbRampTool::GetDefaults() const
{
    // Filling the table again is a no-op, so each call may ask for it; the returned pointer is to
    // a static table and stays valid.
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

// A ramp takes its width alone from the defaults; one that is no number is 0.
void AddCurbRampTool::TakeDefaults()
{
    const PropList* defaults = GetDefaults();
    float width = 0.0f;
    if (defaults && defaults->Find(CurbRamp::kWidthRow)) {
        const float v = std::wcstof(defaults->ValueOf(CurbRamp::kWidthRow).c_str(), nullptr);
        // wcstof also accepts "inf" and "nan", which must not reach the outline maths.
        width = std::isfinite(v) ? v : 0.0f;
    }
    Preview->Width = width;
}

void AddCurbRampTool::DrawPreview() { Preview->DrawPlan(); }

// The call names the base class because this class's DrawOverlay calls Draw; without the qualifier
// the two would call each other forever.
void AddCurbRampTool::Draw(int pass) { HostedPreviewTool<CurbRamp>::DrawOverlay(pass); }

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
    // A host under the cursor settles the matter: if it cannot take the point, the preview keeps
    // its last position and no other host is tried.
    if (adapter) {
        HostPosition where;
        if (adapter->ProjectToHost(query.HitPoint, Preview->Width, &where, &snap, nullptr,
                                   CurbRampMgrBase::kNoDistance) < CurbRampMgrBase::kNoDistance)
            Preview->SetHostPosition(where);
        return;
    }
    // AttachToNearest detaches the preview first, so with no visible host it ends up without one.
    const std::vector<Object*> hosts = VisibleRampHosts();
    Preview->AttachToNearest(query.HitPoint, &snap, CurbRampMgrBase::kNoDistance, &hosts);
}
