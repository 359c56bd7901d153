/*
 * Shows up to twelve option states merged over a set of objects in check boxes, and turns the
 * edited result into one command for the undo stack. Init builds the merged state from the
 * objects; UpdateData then moves it between the public values and offsetText and the controls
 * through DoDataExchange, which also refreshes what is enabled. The click handlers read the
 * controls, correct the values and write them back. Throughout, 0 means checked, 1 unchecked and 2
 * mixed. The window is optional: without one, the same members can be set directly before OnOK or
 * MakeCommand.
 */
#include "ui/AdvObjectProps.h"

#include "core/Measure.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Group.h"
#include "objects/Object.h"
#include "core/TextCompare.h"

#include <algorithm>
#include <cmath>

namespace {

using Box = AdvObjectPropsCmd::Box;

// The state flag that makes a box apply to an object (0: always) and the option's bit.
struct BoxRule
{
    uint32_t state;
    uint32_t bit;
};

// Indexed by box number, so the rows must keep the order of Box, as must kBoxIds; the number
// behind each row is the dialog item it belongs to.
constexpr std::array<BoxRule, AdvObjectPropsCmd::kBoxCount> kRules = {{
    {0, Object::AdvRenderPlan},                                   // 4403
    {Object::StateElevation, Object::AdvAbsoluteElevation},       // 10503
    {Object::StateAnimatable, Object::AdvAnimate},                // 4407
    {Object::StateSnowPass, Object::AdvBlockSnow},                // 4408
    {Object::StateReceivesSnow, Object::AdvReceiveSnow},          // 4409
    {Object::StateBlocksGrass, Object::AdvBlockGrass},            // 10584
    {Object::StateMaterialList, Object::AdvMaterialList},         // 4402
    {Object::StatePerspective, Object::AdvRenderPerspective},     // 4404
    {Object::StateCastsShadows, Object::AdvCastShadows},          // 3069
    {Object::StateReceivesShadows, Object::AdvReceiveShadows},    // 3070
    {Object::StatePlanShadow, Object::AdvPlanShadow},             // 4405
    {0, Object::AdvCustomShadowOffset},                           // 3120
}};

// One object's state for one box: 0 for checked, 1 for unchecked, never 2, since mixed arises only
// when Init merges objects.
int BoxValue(const Object& o, int box)
{
    // With this state on, the object's own render bits are not looked at and both render boxes
    // read as checked.
    if ((box == Box::RenderInPlan || box == Box::RenderInPerspective) && o.HasState(Object::StateRenderOptionsOn))
        return 0;
    if (box == Box::ReceiveSnow && o.HasState(Object::StateNeverSnow))
        return 0;
    const BoxRule& rule = kRules[size_t(box)];
    const bool applies = rule.state == 0 || o.HasState(rule.state);
    // A set bit counts only where the rule applies: an object with AdvBlockSnow set but without
    // StateSnowPass gives 1.
    return applies && (o.AdvFlags & rule.bit) ? 0 : 1;
}

// Init and OnOffsetKillFocus both format through here, so an untouched offset and a corrected one
// look alike.
std::wstring OffsetText(float inches) { return FormatValue(1, inches, 1); }

} // namespace

// A null scene leaves the selection empty, which gives a dialog with nothing checked and nothing
// enabled.
AdvObjectProps::AdvObjectProps(Scene* scene) : BaseDialog(330, 330, L"Advanced Object Properties")
{
    std::vector<Object*> selected;
    if (scene)
        scene->GetSelectedObjects(selected, false);
    // Objects on locked layers keep their options.
    selected.erase(std::remove_if(selected.begin(), selected.end(),
                                  [](const Object* o) { return o->HasState(Object::StateLocked); }),
                   selected.end());
    Init(selected);
}

// The list is taken as the caller gives it: Init drops nulls and groups, but objects on locked
// layers are not filtered out here.
AdvObjectProps::AdvObjectProps(const std::vector<Object*>& objects)
    : BaseDialog(330, 330, L"Advanced Object Properties")
{
    Init(objects);
}

void AdvObjectProps::Init(const std::vector<Object*>& objects)
{
    SetHelpTopic(kHelpTopic);
    values.fill(1);
    enabled.fill(false);
    std::vector<const Object*> kept;
    for (const Object* o : objects)
        if (o && !o->IsKindOf(Group::kClassId)) {
            // The pointers in kept serve only this call. What outlives it is the handle, which
            // MakeCommand resolves again later.
            kept.push_back(o);
            m_objects.push_back(o->Handle());
        }
    bool first = true;
    for (const Object* o : kept) {
        // Offsets are compared as formatted text, so two that differ by less than the format shows
        // count as equal.
        const std::wstring text = OffsetText(o->GetPlanShadowOffset());
        for (int box = 0; box < AdvObjectPropsCmd::kBoxCount; ++box) {
            const int v = BoxValue(*o, box);
            // The first object sets each value and later ones can only turn it into 2. For objects
            // giving 0, 1, 0 the value goes 0, 2, 2: no single object yields 2, so a mixed box
            // stays mixed.
            if (first)
                values[size_t(box)] = v;
            else if (values[size_t(box)] != v)
                values[size_t(box)] = 2;
        }
        // Offsets that differ leave the text empty, the edit's counterpart of a mixed box.
        if (first)
            offsetText = text;
        else if (!EqualNoCase(offsetText, text))
            offsetText.clear();
        first = false;
    }
    // False when no object was kept, so every box is then disabled.
    auto any = [&](uint32_t state) {
        return std::any_of(kept.begin(), kept.end(), [state](const Object* o) { return o->HasState(state); });
    };
    // Only boxes that depend on a single state are listed. The remaining four need more than one
    // condition or follow another box, and are set below.
    for (int box : {Box::MaterialList, Box::CastShadows, Box::ReceiveShadows, Box::PlanShadow, Box::Animate,
                    Box::BlockSnow, Box::AbsoluteElevation, Box::BlockGrass})
        enabled[size_t(box)] = any(kRules[size_t(box)].state);
    const bool allNeverSnow = !kept.empty() && std::all_of(kept.begin(), kept.end(), [](const Object* o) {
        return o->HasState(Object::StateNeverSnow);
    });
    // One object that can receive snow is enough, unless the whole selection is marked
    // StateNeverSnow.
    enabled[Box::ReceiveSnow] = any(Object::StateReceivesSnow) && !allNeverSnow;
    // Stricter than the other boxes: a single object with StateRenderOptionsOn disables both
    // render boxes for the whole selection.
    enabled[Box::RenderInPerspective] = any(Object::StatePerspective) && !any(Object::StateRenderOptionsOn);
    enabled[Box::RenderInPlan] = enabled[Box::RenderInPerspective];
    enabled[Box::CustomShadowOffset] = enabled[Box::PlanShadow];
}

bool AdvObjectProps::OnInitDialog()
{
    static const wchar_t* const kTexts[AdvObjectPropsCmd::kBoxCount] = {
        L"Render in Plan view",
        L"Absolute elevation (ignore underlying surfaces)",
        L"Allow object to be animated",
        L"Block snow",
        L"Receive snow",
        L"Block grass",
        L"Include in Project Material List",
        L"Render in Perspective view",
        L"Cast shadows in Perspective view",
        L"Receive shadows in Perspective view",
        L"Cast shadows in Plan view",
        L"Custom shadow offset in Plan view:",
    };
    // Top to bottom as the dialog shows them.
    static const int kOrder[AdvObjectPropsCmd::kBoxCount] = {
        Box::MaterialList, Box::RenderInPlan,   Box::RenderInPerspective, Box::CastShadows,
        Box::ReceiveShadows, Box::PlanShadow,   Box::CustomShadowOffset,  Box::BlockSnow,
        Box::ReceiveSnow,   Box::Animate,       Box::AbsoluteElevation,   Box::BlockGrass};
    int y = 12;
    // kOrder decides only the row. Texts, ids and the m_boxes slot all go by box number, so rows
    // can be reordered here without touching the tables.
    for (int box : kOrder) {
        const int indent = box == Box::CustomShadowOffset ? 32 : 12;
        m_boxes[size_t(box)].Create(this, {indent, y, 230, y + 18}, kBoxIds[size_t(box)], kTexts[box]);
        // The edit shares the row of its check box, so it has to be created before y moves on.
        if (box == Box::CustomShadowOffset)
            m_offset.Create(this, {232, y - 2, 300, y + 20}, kOffsetEditId);
        y += 24;
    }
    // 1 and 2 are the values of the platform's IDOK and IDCANCEL; kHelpId is answered in
    // BaseDialog::OnCommand.
    m_ok.Create(this, {12, y + 8, 92, y + 32}, 1, L"OK");
    m_cancel.Create(this, {100, y + 8, 180, y + 32}, 2, L"Cancel");
    m_help.Create(this, {188, y + 8, 268, y + 32}, kHelpId, L"Help");
    return BaseDialog::OnInitDialog();
}

void AdvObjectProps::DoDataExchange(DataExchange& dx)
{
    for (size_t box = 0; box < m_boxes.size(); ++box) {
        Checkbox& control = m_boxes[box];
        // Controls without a window are passed over, so values set by the caller are not
        // overwritten by a control that was never created.
        if (!control.HasWindow())
            continue;
        if (dx.saveAndValidate) {
            // Repainting only on a real change keeps the untouched boxes from being redrawn at
            // each click.
            values[box] = control.state;
        } else if (control.state != values[box]) {
            control.state = values[box];
            control.Invalidate();
        }
    }
    if (m_offset.HasWindow())
        ExchangeText(dx, kOffsetEditId, offsetText);
    // Runs in both directions, since a value just read can change which controls are usable.
    ApplyEnabled();
}

void AdvObjectProps::ApplyEnabled()
{
    // The custom offset box is left out because it depends on current values and not on enabled
    // alone.
    for (size_t box = 0; box < m_boxes.size(); ++box)
        if (box != Box::CustomShadowOffset && m_boxes[box].HasWindow())
            m_boxes[box].EnableWindow(enabled[box]);
    // Mixed counts as on: with some objects casting a plan shadow, the offset can still be edited.
    // The edit further down also needs the custom offset box to be checked or mixed.
    const bool planShadow = enabled[Box::PlanShadow] && values[Box::PlanShadow] != 1;
    if (m_boxes[Box::CustomShadowOffset].HasWindow())
        m_boxes[Box::CustomShadowOffset].EnableWindow(planShadow);
    if (m_offset.HasWindow())
        m_offset.EnableWindow(planShadow && values[Box::CustomShadowOffset] != 1);
}

// The click has to be read into values first, or the correction would work on the state before it.
void AdvObjectProps::OnRenderInPlan()
{
    UpdateData(true);
    if (enabled[Box::RenderInPerspective]) {
        // Clearing the plan box while perspective is clear gives 1 and 1, and perspective becomes
        // 0. A mixed 2 does not count as clear, so it is left alone.
        if (values[Box::RenderInPlan] == 1 && values[Box::RenderInPerspective] == 1)
            values[Box::RenderInPerspective] = 0;
    } else {
        // Without a usable perspective box there is nothing to switch to, so the plan box goes
        // back to checked.
        values[Box::RenderInPlan] = 0;
    }
    UpdateData(false);
}

void AdvObjectProps::OnRenderInPerspective()
{
    UpdateData(true);
    // The mirror case: clearing perspective while plan is clear checks the plan box.
    if (values[Box::RenderInPlan] == 1 && values[Box::RenderInPerspective] == 1)
        values[Box::RenderInPlan] = 0;
    UpdateData(false);
}

void AdvObjectProps::OnOffsetKillFocus()
{
    if (m_offset.HasWindow())
        UpdateData(true);
    // With bounds of 1 and 24, a typed 30 becomes 24 and 0.5 becomes 1. An infinite value counts
    // as no length and gets the lower bound.
    const float typed = ParseLength(offsetText);
    // A text that is no length shows the nearest bound rather than passing NaN on.
    const float inches = std::isfinite(typed) ? std::clamp(typed, AdvObjectPropsCmd::kMinOffset,
                                                            AdvObjectPropsCmd::kMaxOffset)
                                              : AdvObjectPropsCmd::kMinOffset;
    offsetText = OffsetText(inches);
    if (m_offset.HasWindow())
        UpdateData(false);
}

void AdvObjectProps::OffsetEdit::OnKillFocus(Wnd* newFocus)
{
    Edit::OnKillFocus(newFocus);
    m_owner.OnOffsetKillFocus();
}

bool AdvObjectProps::OnCommand(int id, int code)
{
    // Code 0 is the button click notification; other notifications from these ids go on to the
    // base.
    if (code == 0 && id == kBoxIds[Box::RenderInPlan]) {
        OnRenderInPlan();
        return true;
    }
    if (code == 0 && id == kBoxIds[Box::RenderInPerspective]) {
        OnRenderInPerspective();
        return true;
    }
    // These two boxes correct no other value; they only decide whether the offset controls can be
    // used.
    if (code == 0 && (id == kBoxIds[Box::PlanShadow] || id == kBoxIds[Box::CustomShadowOffset])) {
        UpdateData(true);
        ApplyEnabled();
        return true;
    }
    return BaseDialog::OnCommand(id, code);
}

std::unique_ptr<AdvObjectPropsCmd> AdvObjectProps::MakeCommand() const
{
    std::vector<Object*> objects;
    // An object whose handle no longer resolves is left out, so the command never gets a null
    // pointer.
    for (const ObjectHandle& handle : m_objects)
        if (Object* o = Object::FromHandle(handle))
            objects.push_back(o);
    // Values and text go over as they stand, a mixed 2 and an emptied offset text included.
    auto command = std::make_unique<AdvObjectPropsCmd>(TheDesignHost().OpenDesign(), objects, values, offsetText);
    if (!command->HasEntries())
        return nullptr;
    return command;
}

void AdvObjectProps::OnOK()
{
    // Taking the focus away from the offset edit holds its text to the bounds first.
    if (HasWindow())
        BaseDialog::OnOK();
    // Built after the base call, because losing the focus may still have rewritten offsetText. A
    // null command puts nothing on the undo stack.
    std::unique_ptr<AdvObjectPropsCmd> command = MakeCommand();
    if (!command)
        return;
    // The program's undo stack, as for the property panel's changes.
    TheDesignHost().DoCommand(std::move(command));
}
