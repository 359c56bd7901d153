/*
 * Supplies the behaviour design objects share when their class does not override it: change marks,
 * selection, edit depth, drawing rules, hidden and locked state, and the gathering of models.
 * MarkChanged and Select report to the design that ListOwner finds, and do without the report when
 * there is none. The drawing tests read the current RenderContext and answer false outside a
 * render. Many of the short methods only forward to a virtual one, so overriding that one changes
 * the forwarders too.
 */
#include "objects/Object.h"

#include <algorithm>
#include "animation/ObjectEffects.h"
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/Rect2.h"
#include "core/Vec3.h"
#include "objects/MaterialSlots.h"
#include "objects/ObjectListOwner.h"
#include "objects/ObjectTable.h"
#include "objects/OutlineHolder.h"
#include "objects/RenderSources.h"
#include "objects/ZezavSceneParts.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "settings/Settings.h"
#include "ui/PropDlg.h"

Object::Object(const ObjectHandle& handle) : Control(handle)
{
    // With no design open the object keeps layer 0.
    if (const ObjectListOwner* design = OpenDesignListOwner())
        Layer = design->layers.current;
}

ObjectListOwner* Object::ListOwner() const
{
    // Out of a list, an object may outlive the design it was in; the open design stands for it.
    return m_listOwner && HasState(StateInList) ? m_listOwner : OpenDesignListOwner();
}

Object* Object::FromHandle(const ObjectHandle& handle)
{
    return static_cast<Object*>(ObjectTable::ResolveHandle(handle, ClassIds::Object));
}

Object* Object::ResolveHostGroup() const
{
    // A door standing in a wall has a host link but no group, so this gives null and selecting the
    // door leaves the wall alone.
    return static_cast<Object*>(ObjectTable::ResolveHandle(m_host, ClassIds::Group));
}

void Object::MarkChanged(uint32_t bits)
{
    // Only the step from unchanged to changed reports the object: from mask 0, marking 1 and then
    // 2 calls AddDirtyBounds once and leaves 3. A new object starts with mask 1, so it reports
    // nothing until ClearChangeMask has run.
    if (m_changeMask == 0) {
        if (ObjectListOwner* design = ListOwner())
            design->AddDirtyBounds(this);
    }
    m_changeMask |= bits;
}

void Object::OnRemoved()
{
    // From here on ListOwner no longer uses the stored owner and answers with the open design.
    SetStateBits(StateInList, false);
    ReleaseObjectEffects(nullptr, this);
}

bool Object::IsMarkedInPlan(int renderPurpose) const
{
    if (renderPurpose != 1)
        return false;
    const bool hasShape = GetShape() != nullptr;
    // A hosted object is marked only while its outline is being edited. A free one with an outline
    // is marked when edited, highlighted or selected; a free one without an outline loses its mark
    // during an edit. The link's index is tested, not whether it resolves, so a dangling link
    // still counts as hosted.
    if (m_host.Index != -1)
        return IsEditing() && hasShape;
    if (hasShape)
        return IsEditing() || HasState(StateHighlighted | StateSelected);
    return !IsEditing() && HasState(StateHighlighted | StateSelected);
}

bool Object::IsPlanHighlighted() const
{
    const RenderContext* context = RenderContext::Current();
    return context && IsMarkedInPlan(int(context->purpose));
}

bool Object::WantsShapeOverlay() const
{
    const RenderContext* context = RenderContext::Current();
    // Unlike IsMarkedInPlan this resolves the host, so an object with a dangling link counts as
    // free.
    if (!context || context->purpose != 1 || GetHost())
        return false;
    return IsBeingEdited() || HasState(StateHighlighted) || IsSelected();
}

Rect2 Object::GetPlanRect() const { return GetViewRect(); }
Vec3 Object::GetMoveReference() const { return GetMovePivot(); }
Box3 Object::Bounds3D() const { return GetBounds3D(); }
Rect2 Object::GetSubObjectRect(const RenderContext& view, int id) const { return GetSubObjectScreenRect(view, id); }

void Object::TransformChild(const Mat4& matrix)
{
    // The rest of the matrix is ignored here; only a change of handedness concerns the child.
    if (Mat4IsMirrored(matrix))
        OnHostMirrored();
}

Vec3 Object::SnapMovePoint(const Vec3& proposed, SnapEngine* engine)
{
    // Starting from the proposed point keeps the result valid when the snapping writes nothing.
    Vec3 out = proposed;
    SnapMovedPosition(out, proposed, engine);
    return out;
}

std::unique_ptr<MaterialSlotList> Object::NewMaterialList() const { return GetMaterialSlots(); }

bool Object::ShowsEditOverlay() const
{
    const RenderContext* context = RenderContext::Current();
    return context && IsMarkedInPlan(int(context->purpose));
}

bool Object::ShowsEditMarkers() const
{
    const RenderContext* context = RenderContext::Current();
    return context && context->viewKind == 0 && IsMarkedInPlan(int(context->purpose));
}

bool Object::ShowsSelectionMarks() const
{
    const RenderContext* context = RenderContext::Current();
    return context && context->purpose == 1 && (IsSelected() || HasState(StateHighlighted));
}

bool Object::ShowsSelection() const
{
    const RenderContext* context = RenderContext::Current();
    return context && context->purpose == 1 && (IsBeingEdited() || HasState(StateHighlighted) || IsSelected());
}

void Object::Select(bool on)
{
    if (on == HasState(StateSelected))
        return;
    // Any real change of selection ends the highlight, whether the object is being selected or
    // deselected.
    SetStateBits(StateHighlighted, false);
    // The bit must be set before the group is told, since the group calls Select on this object
    // again and the test at the top has to end that call. In a group of A and B, selecting A sets
    // A, then the group, skips A and sets B.
    SetStateBits(StateSelected, on);
    // Selecting one member of a group selects the group, which selects all its members.
    if (Object* group = ResolveHostGroup())
        group->Select(on);
    // Runs once for each object whose bit changed, and the group's call comes before its remaining
    // members are set, so a listener can meet a half-finished selection.
    if (ObjectListOwner* design = ListOwner())
        design->OnSelectionChanged();
}

Rect2 Object::GetViewRect() const { return kEmptyRect2; }

void Object::BeginEdit()
{
    // Edits nest, and only the outermost one marks the object. The mark comes before the depth
    // rises.
    if (m_editDepth == 0)
        MarkChanged(1);
    ++m_editDepth;
}

int Object::EndEdit()
{
    // The depth stops at 0, so a surplus call does no harm to the next edit; an answer of 0 means
    // that no edit is open.
    if (m_editDepth > 0)
        --m_editDepth;
    return m_editDepth;
}

std::wstring Object::GetDescription(int& nameId) const
{
    nameId = 0;
    return {};
}

Box3 Object::GetBounds3D() const { return kEmptyBox3; }

void Object::GetScreenRect(float out[4], int /*viewKind*/) const
{
    // The minimum starts above the maximum, which makes the rectangle empty.
    out[0] = out[1] = kNone;
    out[2] = out[3] = -kNone;
}

Vec3 Object::GetPosition() const
{
    // The translation sits in elements 12 to 14, so a class that overrides GetTransform gets its
    // position from here as well.
    const Mat4 m = GetTransform();
    return {m.m[12], m.m[13], m.m[14]};
}

void Object::UpdateHiddenLocked(int viewKind)
{
    const ObjectListOwner* design = ListOwner();
    const bool layerApplies = !HasState(StateNoSelectAll) && HasState(StateSaved) &&
                              !HasState(StateSingleInstance);
    const LayerInfo* layer = nullptr;
    // A layer number outside the design's list counts as no layer, so it neither hides nor locks
    // the object.
    if (design && layerApplies && design->layers.IsInside(Layer))
        layer = &design->layers.layers[Layer];
    // Only the first filter entry of the class decides.
    uint32_t filter = 0;
    if (design) {
        // An entry holds a class id in its low 16 bits and flags above: 0x10000 hides, 0x20000
        // locks. For class id 5, the entry 0x30005 does both.
        for (uint32_t entry : design->ObjectFilters()) {
            if (static_cast<int>(entry & 0xFFFF) == ClassId()) {
                filter = entry;
                break;
            }
        }
    }
    bool hidden;
    // The type filter and the layer hide the object in all views. After them, view kind 2 needs
    // both the class bit and the user's option, while the other kinds ask for the plan option
    // alone.
    if (filter & 0x10000)
        hidden = true;
    else if (layer && layer->hidden)
        hidden = true;
    else if (viewKind == 2)
        hidden = !HasState(StatePerspective) || !(AdvFlags & AdvRenderPerspective);
    else
        hidden = !(AdvFlags & AdvRenderPlan);
    SetStateBits(StateHidden, hidden);
    // With DisableInactiveLayers set and layer 2 current, an object on layer 1 is locked though it
    // stays visible. Objects exempt from layers can be locked by the type filter only.
    const bool locked =
        (filter & 0x20000) != 0 ||
        (layer && (layer->locked || (DesignSettings().DisableInactiveLayers && Layer != design->layers.current)));
    SetStateBits(StateLocked, locked);
}
// Overriding GetBounds3D is enough to change this box and, by default, the culling box too.
Box3 Object::GetBounds() const { return GetBounds3D(); }
Box3 Object::GetCullBounds() const { return GetBounds(); }
Mat4 Object::GetTransform() const { return kIdentityMatrix; }
Mat4 Object::GetTransformForCommand() const { return GetTransform(); }

float Object::GetPlanShadowOffset() const
{
    // The custom bit is off in kDefaultAdvFlags, so the object's own offset has no effect until
    // that option is turned on.
    return (AdvFlags & AdvCustomShadowOffset) ? PlanShadowOffset : DesignSettings().PlanShadowOffset;
}

void Object::ResolveLinks(const std::map<ObjectHandle, Control*>& created)
{
    if (m_host.Index == -1)
        return;
    auto it = created.find(m_host);
    // A host that was not created along with this object leaves the link at none, since the stored
    // handle could otherwise match an unrelated object.
    m_host = it != created.end() && it->second ? it->second->Handle() : kNoHandle;
}

PropList& Object::DefaultProps()
{
    static PropList table;
    return table;
}

void Object::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    // The title of the generic defaults panel: "Add %s" (6438) with "Object" (6461).
    table.Set(Prop(1, L"Add Object", 0, {}, {}, {}, 0, 0));
}

void Object::CollectRenderSources(RenderSources& target) const
{
    GetModels(target.models);
    if (WaterList* water = GetWaterElements())
        target.water.push_back(water);
}

std::unique_ptr<MaterialSlotList> Object::GetMaterialSlots() const { return nullptr; }

std::unique_ptr<PropDlg> Object::NewPropDlg(const std::vector<Object*>& selection) const
{
    // Rows with the "Edit Points" toggle need the shape panel, which switches the mode.
    if (HasShape())
        if (std::unique_ptr<PropDlg> shapePanel = OutlineRows::NewPanel(selection))
            return shapePanel;
    auto panel = std::make_unique<PropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

int Object::CollectModels(std::vector<Model*>& models) const
{
    std::vector<Model*> own;
    GetModels(own);
    int index = -1;
    for (Model* model : own) {
        if (!model)
            continue;
        const auto at = std::find(models.begin(), models.end(), model);
        // The index is taken before push_back, which may invalidate the iterator; for a new model
        // it equals the old size, the place the model is about to fill. With X and Y listed and Y
        // and Z owned, Y gives 1 and Z gives 2, which is returned.
        index = int(at - models.begin());
        if (at == models.end())
            models.push_back(model);
    }
    return index;
}

void Object::ContributeToZezavScene(ZezavSceneParts& scene) const
{
    CollectModels(scene.models);
    // One level only: an attached item's own attachments are objects of the design that
    // contribute for themselves; the list keeps every model once either way.
    std::vector<Object*> attached;
    // The items add their models through CollectModels and not through this method, so objects
    // attached to each other cannot recurse.
    CollectAttached(attached, -1);
    for (const Object* item : attached)
        if (item && item != this)
            item->CollectModels(scene.models);
}

void Object::CollectMeshes(std::vector<ModelMesh*>& list) const
{
    std::vector<Model*> models;
    GetModels(models);
    // Null entries and models without a root part are skipped.
    for (const Model* model : models)
        if (model && model->Root())
            model->Root()->CollectMeshes(list, true, 0);
}
