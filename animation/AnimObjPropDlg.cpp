/*
 * Builds the animation panel for the class defaults or for a selection and keeps its path rows in
 * step with the selected objects. Refresh combines the settings of the selected animations, then
 * uses the scene's point selection to decide which rows show and which accept input.
 */
#include "animation/AnimObjPropDlg.h"

#include "animation/AnimObj.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"

std::unique_ptr<AnimObjPropDlg> AnimObjPropDlg::ForDefaults()
{
    // The defaults must be set up before the panel is given a pointer to them.
    AnimObj::InitDefaultProps();
    auto panel = std::make_unique<AnimObjPropDlg>();
    panel->InitForDefaults(&AnimObj::DefaultProps(), AnimObj::kClassId, -1, -1, kShapeEditRow, kCurveTypeRow, -1);
    return panel;
}

std::unique_ptr<AnimObjPropDlg> AnimObjPropDlg::ForSelection(const std::vector<Object*>& selection)
{
    auto panel = std::make_unique<AnimObjPropDlg>();
    panel->InitForSelection(selection, -1, -1, kShapeEditRow, kCurveTypeRow, -1);
    return panel;
}

bool AnimObjPropDlg::IsShapeEditActive(bool& supported) const
{
    supported = true;
    // One object of another class, or one without a path, makes the whole selection unsupported.
    // The class test comes first because it guards the cast.
    for (Object* object : Selection())
        if (!object->IsKindOf(AnimObj::kClassId) || !static_cast<AnimObj*>(object)->UsePath)
            supported = false;
    return supported && TheDesignHost().EditPointsMode();
}

void AnimObjPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    bool usePath = true;
    bool raised = true;
    for (Object* object : Selection()) {
        if (!object->IsKindOf(AnimObj::kClassId))
            continue;
        const auto* anim = static_cast<const AnimObj*>(object);
        usePath = usePath && anim->UsePath;
        raised = raised && anim->CanDragPointHeights();
    }
    const bool editing = TheDesignHost().EditPointsMode();
    Scene* scene = TheDesignHost().OpenDesign();
    // Point editing needs a path on every selected animation, so losing one ends the mode. The
    // local flag editing keeps its earlier value for the rest of this refresh.
    if (editing && !usePath && !IsDefaults() && scene)
        scene->SetEditPointsMode(false);
    int points = 0;
    if (usePath && editing && scene) {
        std::vector<std::pair<Object*, int>> selected;
        scene->GetObjectList().GetSelectedSubObjects(selected);
        points = int(selected.size());
    }
    // Row 27 needs draggable heights and, in point editing, a selected point: editing with none
    // selected disables it, while outside point editing no selection is needed.
    EnableControls(!(editing && points == 0) && raised, 27, 27);
    bool changed = ShowControls(usePath, 20, 25);
    // The |= form always makes this call; a short-circuiting || would skip it once the first range
    // had changed.
    changed |= ShowControls(usePath, 28, 31);
    if (usePath)
        EnableControls(points > 0, 28, 31);
    if (changed)
        Layout();
}
