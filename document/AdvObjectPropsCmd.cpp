/*
 * Turns the dialog's check box values and offset text into one entry per object that really
 * changes, holding flags and shadow offset before and after. All decisions fall in the
 * constructor; Do and Undo just write one side of the entries and mark the scene modified. Objects
 * are found again by handle each time, and those that no longer resolve are passed over. Do may
 * deselect objects, so the selection is recorded up front and Undo restores it.
 */
#include "document/AdvObjectPropsCmd.h"

#include "core/Measure.h"
#include "document/CmdObjects.h"
#include "document/Scene.h"
#include "objects/Object.h"
#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kEditAdvancedName = 6596;  // "Edit Advanced Object Properties"
constexpr uint32_t kAllChanged = 0xFFFFFFFF;
constexpr int kPerspectiveView = 2;

// 0 sets the bit, 1 clears it and any other value keeps it: flags 5 with bit 4 and value 1 become
// 1, with value 2 they stay 5.
void ApplyBox(uint32_t& flags, uint32_t bit, int value)
{
    if (value == 0)
        flags |= bit;
    else if (value == 1)
        flags &= ~bit;
}

// Whether the object is still drawn in the view the user works in.
bool DrawnInActiveView(const Object& object)
{
    // The perspective view needs both the object's ability and its flag; the plan needs the flag
    // alone.
    if (GetSceneRenderer().viewKind == kPerspectiveView)
        return object.HasState(Object::StatePerspective) && (object.AdvFlags & Object::AdvRenderPerspective);
    return (object.AdvFlags & Object::AdvRenderPlan) != 0;
}
} // namespace

AdvObjectPropsCmd::AdvObjectPropsCmd(Scene* scene, const std::vector<Object*>& objects, const Values& v,
                                     const std::wstring& offsetText)
    : Cmd(scene, kEditAdvancedName, 0)
{
    if (Scene* scene = CmdScene()) {
        // Taken from the scene rather than from the objects parameter, since this is what Undo has
        // to select again.
        std::vector<Object*> selected;
        scene->GetSelectedObjects(selected, true);
        m_selection = ToHandles(selected);
    }
    // The edit may have been confirmed without leaving it: the bounds hold here too, and a text
    // that is no length leaves the offsets alone.
    bool hasOffset = false;
    float offset = 0;
    if (!offsetText.empty()) {
        const float typed = ParseLength(offsetText);
        if (std::isfinite(typed)) {
            // A length of 30 is stored as 24, and 0.5 as 1.
            offset = std::clamp(typed, kMinOffset, kMaxOffset);
            hasOffset = true;
        }
    }
    // Ties a check box to its flag and to the state an object must have for the box to count;
    // other objects keep that flag.
    struct Rule
    {
        Box box;
        uint32_t bit;
        uint32_t state;
    };
    static const Rule rules[] = {
        {AbsoluteElevation, Object::AdvAbsoluteElevation, Object::StateElevation},
        {Animate, Object::AdvAnimate, Object::StateAnimatable},
        {BlockSnow, Object::AdvBlockSnow, Object::StateSnowPass},
        {BlockGrass, Object::AdvBlockGrass, Object::StateBlocksGrass},
        {MaterialList, Object::AdvMaterialList, Object::StateMaterialList},
        {RenderInPerspective, Object::AdvRenderPerspective, Object::StatePerspective},
        {CastShadows, Object::AdvCastShadows, Object::StateCastsShadows},
        {ReceiveShadows, Object::AdvReceiveShadows, Object::StateReceivesShadows},
    };
    for (Object* object : objects) {
        if (!object)
            continue;
        uint32_t a = object->AdvFlags;
        float b = object->GetPlanShadowOffset();
        ApplyBox(a, Object::AdvRenderPlan, v[RenderInPlan]);
        for (const Rule& rule : rules)
            if (object->HasState(rule.state))
                ApplyBox(a, rule.bit, v[rule.box]);
        // Kept out of the table because it depends on two states, one present and one absent.
        if (object->HasState(Object::StateReceivesSnow) && !object->HasState(Object::StateNeverSnow))
            ApplyBox(a, Object::AdvReceiveSnow, v[ReceiveSnow]);
        if (object->HasState(Object::StatePlanShadow)) {
            ApplyBox(a, Object::AdvPlanShadow, v[PlanShadow]);
            // A mixed box holds back the typed offset too; with 0 or 1 the offset is taken along
            // with the flag.
            if (v[CustomShadowOffset] != 2) {
                ApplyBox(a, Object::AdvCustomShadowOffset, v[CustomShadowOffset]);
                if (hasOffset)
                    b = offset;
            }
        }
        // Keeps each edited object drawn in at least one view. Without the perspective state the
        // plan flag is forced on; otherwise, when both boxes were unchecked, the perspective flag
        // comes back.
        if (!object->HasState(Object::StatePerspective))
            a |= Object::AdvRenderPlan;
        else if (!(a & (Object::AdvRenderPlan | Object::AdvRenderPerspective)))
            a |= Object::AdvRenderPerspective;
        const float oldOffset = object->GetPlanShadowOffset();
        // Compared after the forced flags, so an edit they cancel makes no entry. Offsets less
        // than 0.00001 apart count as equal.
        if (a == object->AdvFlags && std::fabs(b - oldOffset) < 1e-5f)
            continue;
        m_entries.push_back({object->Handle(), object->AdvFlags, oldOffset, a, b});
    }
}

void AdvObjectPropsCmd::Do()
{
    BeginDo();
    for (const Entry& entry : m_entries) {
        Object* object = Object::FromHandle(entry.object);
        if (!object)
            continue;
        // Only a flag change marks the object as changed; a new offset alone is just stored.
        if (object->AdvFlags != entry.newFlags) {
            object->AdvFlags = entry.newFlags;
            object->MarkChanged(kAllChanged);
        }
        object->PlanShadowOffset = entry.newOffset;
        // An object that has just vanished from the active view should not stay selected there.
        if (!DrawnInActiveView(*object))
            object->Select(false);
    }
    if (Scene* scene = CmdScene()) {
        scene->SetModifiedNow();
        scene->redraw = true;
    }
}

void AdvObjectPropsCmd::Undo()
{
    EndUndo();
    for (const Entry& entry : m_entries) {
        Object* object = Object::FromHandle(entry.object);
        if (!object)
            continue;
        if (object->AdvFlags != entry.oldFlags) {
            object->AdvFlags = entry.oldFlags;
            object->MarkChanged(kAllChanged);
        }
        object->PlanShadowOffset = entry.oldOffset;
    }
    if (Scene* scene = CmdScene()) {
        // Comes after the loop, so the objects have their old flags back when they are selected
        // again.
        scene->SetSelection(ResolveObjects(m_selection));
        scene->SetModifiedNow();
        scene->redraw = true;
    }
}
