/*
 * Carries a preview gate from mouse move to click for board fences and panel fences.
 * GatePlacingTool holds the shared flow: UpdatePreview creates the gate when there is none,
 * applies the class defaults and sends a pick ray through the cursor. The two derived tools then
 * set up the gate and attach it to the fence that was hit or to the nearest visible one. The tool
 * owns Preview until a click passes it to AddObject; leaving the tool earlier deletes it.
 * Previewing and adding need selectionSaved to be set.
 */
#include "hardscape/walls/AddFenceGateTool.h"

#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "core/Vec3.h"
#include "document/CmdObjects.h"
#include "document/DocumentHost.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "hardscape/buildings/HostLink.h"
#include "hardscape/walls/Fence.h"
#include "hardscape/walls/FenceGate.h"
#include "hardscape/walls/FenceGatePropDlg.h"
#include "hardscape/walls/PanelFence.h"
#include "hardscape/walls/PanelFenceGate.h"
#include "objects/DesignHost.h"
#include "objects/properties/PropList.h"
#include "platform/window/MessageBox.h"
#include "render/View.h"
#include "tools/ToolHost.h"
#include "tools/ToolMgr.h"

#include <cmath>
#include <cwchar>

namespace {

constexpr int kHostsHidden = 8454;
constexpr int kNoVisibleHost = 8453;
constexpr uint32_t kPlacePickFlags = 0x30010;
constexpr int kPlacePickKind = 2;
constexpr float kAnyDistance = 9999999.0f;
constexpr int kAttachedCursor = 19;
constexpr int kDetachedCursor = 90;

// Puts a slash between names only, so a single id gives its plain name and an empty list gives
// empty text.
std::wstring JoinedNames(const std::vector<int>& ids)
{
    std::wstring text;
    for (int id : ids) {
        if (!text.empty())
            text += L"/";
        text += StringTable::Text(uint32_t(id));
    }
    return text;
}

} // namespace

GatePlacingTool::GatePlacingTool(int index, int commandId, int hostClassId, int hostNameId, int defaultsHelp)
    : CreateTool(index), m_commandId(commandId), m_hostClassId(hostClassId), m_hostNameId(hostNameId)
{
    (void)defaultsHelp;
}

// Covers a tool destroyed while a preview is still alive. After Deactivate or Cancel the pointer
// is already null and there is nothing to delete.
GatePlacingTool::~GatePlacingTool() { RemovePreviewObjects(); }

bool GatePlacingTool::RequireVisibleHosts(const std::vector<int>& hostClassIds, const std::vector<int>& hostNameIds)
{
    Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return false;
    // True only if each class has a filter entry with the hidden bit set; one class without an
    // entry is enough to clear it. An empty list starts as false and ends in the other message, as
    // no object can match.
    bool allHidden = !hostClassIds.empty();
    for (int id : hostClassIds) {
        const uint32_t* entry = FindFilterEntry(scene->GetObjectList().Filters(), id);
        if (!entry || !(*entry & kFilterHidden))
            allHidden = false;
    }
    if (allHidden) {
        TheDesignHost().MessageBoxRes(kHostsHidden, JoinedNames(hostNameIds), MB_OK | MB_ICONWARNING);
        return false;
    }
    bool any = false;
    {
        // The inner block limits the lock to the search, so it is released before a message box
        // can open.
        ObjectListLock lock(&scene->GetObjectList());
        for (Object* o : scene->Objects()) {
            for (int id : hostClassIds)
                if (o->IsKindOf(id) && !o->HasState(Object::StateHidden))
                    any = true;
            if (any)
                break;
        }
    }
    if (!any) {
        TheDesignHost().MessageBoxRes(kNoVisibleHost, JoinedNames(hostNameIds), MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

bool GatePlacingTool::Activate()
{
    // Checked before the base class starts, so a refused tool has not been activated at all.
    if (!RequireVisibleHosts({m_hostClassId}, {m_hostNameId}))
        return false;
    return CreateTool::Activate();
}

void GatePlacingTool::Deactivate()
{
    RemovePreviewObjects();
    CreateTool::Deactivate();
}

void GatePlacingTool::Cancel()
{
    RemovePreviewObjects();
    CreateTool::Cancel();
}

void GatePlacingTool::RestoreCursor()
{
    ShowCursor(Preview && Preview->HasHost() ? kAttachedCursor : kDetachedCursor);
}

// A preview without a fence is neither rebuilt here nor drawn in DrawOverlay, so it stays out of
// sight until it is attached.
void GatePlacingTool::Update()
{
    CreateTool::Update();
    if (Preview && Preview->HasHost())
        Preview->Rebuild();
}

void GatePlacingTool::DrawOverlay(int pass)
{
    if (Preview && Preview->HasHost())
        Preview->Draw();
    CreateTool::DrawOverlay(pass);
}

bool GatePlacingTool::OnMouseMove(int x, int y)
{
    if (Tool::OnMouseMove(x, y))
        return true;
    UpdatePreview(x, y);
    return true;
}

bool GatePlacingTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y))
        return true;
    if (!selectionSaved)
        return true;
    BeginCapture();
    // Placed again at the click itself, so the gate lands there even if no move came just before.
    // If it still has no fence, the click adds nothing and the preview stays.
    UpdatePreview(x, y);
    if (!Preview || !Preview->HasHost())
        return true;
    Object* gate = Preview;
    // Ownership leaves the tool here. Were the pointer kept, RemovePreviewObjects would later
    // delete a gate that belongs to the design.
    Preview = nullptr;
    // Closes the edit that CreatePreview opened.
    gate->EndEdit();
    LastAddFrame = TheDesignHost().FrameNumber();
    AddObject(gate, m_commandId);
    return true;
}

void GatePlacingTool::RemovePreviewObjects()
{
    EndCapture();
    if (selectionSaved)
        RestoreSelection();
    if (Preview) {
        // Its destructor takes it out of its fence's gate list.
        Object* gone = Preview;
        // Cleared before the delete, so code that runs during the deletion finds no pointer to a
        // dying gate.
        Preview = nullptr;
        TheToolHost().DeleteObject(gone);
    }
}

void GatePlacingTool::CreatePreview()
{
    if (Preview)
        return;
    Preview = TheToolHost().CreateObject(GetClassId());
    if (Preview)
        Preview->BeginEdit();
}

void GatePlacingTool::UpdatePreview(int x, int y)
{
    if (!selectionSaved)
        return;
    // After an add in frame 100, moves in frames 100 and 101 are ignored and the one in frame 102
    // creates the next gate.
    if (!Preview) {
        // Right after an add the next gate waits a frame or two: a double click adds one gate.
        if (TheDesignHost().FrameNumber() - LastAddFrame < 2)
            return;
        CreatePreview();
        if (!Preview)
            return;
    }
    ApplyDefaultsAndPlace(x, y);
    RestoreCursor();
}

// Reads the defaults again on each update, so a change to them shows at the next mouse move. A row
// that is absent leaves an empty model, angle 0 or the hinge unswitched.
void GatePlacingTool::ApplyDefaultsAndPlace(int x, int y)
{
    const PropList* defaults = GetDefaults();
    std::wstring model;
    float angle = 0.0f;
    bool hinge = false;
    if (defaults) {
        if (defaults->Find(13))
            model = defaults->ValueOf(13);
        if (defaults->Find(15)) {
            const float v = std::wcstof(defaults->ValueOf(15).c_str(), nullptr);
            // The parser accepts "inf" and "nan" as numbers, so a value that is not finite becomes
            // 0.
            angle = std::isfinite(v) ? v : 0.0f;
        }
        if (defaults->Find(16))
            hinge = std::wcstol(defaults->ValueOf(16).c_str(), nullptr, 10) > 0;
    }
    SetUpPreview(model, angle, hinge);
    PlaceAtCursor(x, y);
}

// Gathered afresh on each call, so a fence hidden or added in the meantime is taken into account.
std::vector<Object*> GatePlacingTool::VisibleHosts() const
{
    std::vector<Object*> hosts;
    if (Scene* scene = TheDesignHost().OpenDesign()) {
        ObjectListLock lock(&scene->GetObjectList());
        for (Object* o : scene->Objects())
            if (o->IsKindOf(m_hostClassId) && !o->HasState(Object::StateHidden))
                hosts.push_back(o);
    }
    return hosts;
}

void GatePlacingTool::PlaceAtCursor(int x, int y)
{
    View* view = View::Current();
    Scene* scene = TheDesignHost().OpenDesign();
    if (!view || !scene || !Preview)
        return;
    const int screen[2] = {x, y};
    Vec3 origin{}, farPoint{};
    view->GetPickRay(screen, origin, farPoint);
    PickQuery query;
    PickQuery::Init(query, origin, farPoint, kPlacePickFlags, nullptr, nullptr, Preview, kPlacePickKind);
    scene->PickRay(query);
    // Over nothing the preview stays where it is.
    if (!query.Hit)
        return;
    // A fence directly under the cursor is used as it is. A hit on anything else, such as an
    // object of another class, only supplies the point from which the nearest visible fence is
    // sought.
    if (query.HitObject && query.HitObject->IsKindOf(m_hostClassId))
        PlaceOnHost(query.HitObject, query.HitPoint);
    else
        PlaceNearest(query.HitPoint, VisibleHosts());
}

// ---- Board fence gates ----

AddFenceGateTool::AddFenceGateTool()
    : GatePlacingTool(kToolIndex, kCommandId, Fence::kClassId, 6446, FenceGatePropDlg::kDefaultsHelpTopic)
{
}

int AddFenceGateTool::GetClassId() const { return FenceGate::kClassId; }

const PropList* AddFenceGateTool::GetDefaults() const
{
    FenceGate::InitDefaultProps();
    return &FenceGate::DefaultProps();
}

void AddFenceGateTool::OpenDefaultsPanel() { TheDocumentHost().ShowPropertyPanel(FenceGatePropDlg::ForDefaults()); }

void AddFenceGateTool::SetUpPreview(const std::wstring& model, float angle, bool hinge)
{
    // The cast holds because CreatePreview makes the object from GetClassId, which is FenceGate's
    // id here. Width goes back to 0 on every update before the model is set, whatever an earlier
    // placement left in it.
    auto* gate = static_cast<FenceGate*>(Preview);
    gate->OpenAngle = angle;
    gate->Width = 0.0f;
    gate->SwitchHingeSide = hinge;
    gate->SetModel(model);
}

void AddFenceGateTool::PlaceOnHost(Object* host, const Vec3& hit)
{
    HostLink link;
    // The host can be cast because PlaceAtCursor has checked it against the class id given to the
    // constructor. The link found on the fence is what attaches the gate.
    FindFencePoint(*static_cast<Fence*>(host), hit, &link, &snap, nullptr);
    static_cast<FenceGate*>(Preview)->AttachToFence(link);
}

void AddFenceGateTool::PlaceNearest(const Vec3& hit, const std::vector<Object*>& hosts)
{
    static_cast<FenceGate*>(Preview)->AttachToNearestHost(hit, kAnyDistance, &hosts);
}

// ---- Panel fence gates ----

AddPanelFenceGateTool::AddPanelFenceGateTool()
    : GatePlacingTool(kToolIndex, kCommandId, PanelFence::kClassId, 8339, PanelFenceGatePropDlg::kDefaultsHelpTopic)
{
}

int AddPanelFenceGateTool::GetClassId() const { return PanelFenceGate::kClassId; }

const PropList* AddPanelFenceGateTool::GetDefaults() const
{
    PanelFenceGate::InitDefaultProps();
    return &PanelFenceGate::DefaultProps();
}

void AddPanelFenceGateTool::OpenDefaultsPanel()
{
    TheDocumentHost().ShowPropertyPanel(PanelFenceGatePropDlg::ForDefaults());
}

void AddPanelFenceGateTool::SetUpPreview(const std::wstring& model, float angle, bool hinge)
{
    auto* gate = static_cast<PanelFenceGate*>(Preview);
    gate->OpenAngle = angle;
    gate->Width = 0.0f;
    gate->SwitchHingeSide = hinge;
    gate->SetModel(model);
}

void AddPanelFenceGateTool::PlaceOnHost(Object* host, const Vec3& hit)
{
    HostLink link;
    FindFencePoint(*static_cast<PanelFence*>(host), hit, &link, &snap, nullptr);
    static_cast<PanelFenceGate*>(Preview)->AttachToFence(link);
}

void AddPanelFenceGateTool::PlaceNearest(const Vec3& hit, const std::vector<Object*>& hosts)
{
    // Passes snap along, which the board fence version of this step does not do.
    static_cast<PanelFenceGate*>(Preview)->AttachToNearestHost(hit, &snap, kAnyDistance, &hosts);
}
