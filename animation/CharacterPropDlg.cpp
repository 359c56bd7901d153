/*
 * Opens the panel over the class defaults or over a selection and decides which rows can be used.
 * StatesFor folds the selected characters into flags that start true and can only be cleared.
 * Refresh turns those flags into enabled controls, and IsShapeEditActive reads the path flag from
 * the same function, so the two agree on what a selection supports.
 */
#include "animation/CharacterPropDlg.h"

#include "animation/Character.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"

std::unique_ptr<CharacterPropDlg> CharacterPropDlg::ForDefaults()
{
    Character::InitDefaultProps();
    auto panel = std::make_unique<CharacterPropDlg>();
    panel->InitForDefaults(&Character::DefaultProps(), Character::kClassId, -1, -1, kShapeEditRow, kCurveTypeRow, -1);
    return panel;
}

std::unique_ptr<CharacterPropDlg> CharacterPropDlg::ForSelection(const std::vector<Object*>& selection)
{
    auto panel = std::make_unique<CharacterPropDlg>();
    panel->InitForSelection(selection, -1, -1, kShapeEditRow, kCurveTypeRow, -1);
    return panel;
}

CharacterPropDlg::RowStates CharacterPropDlg::StatesFor(const std::vector<Object*>& selection)
{
    RowStates states;
    const std::wstring* list = nullptr;
    bool first = true;
    for (Object* object : selection) {
        // Other kinds of object have no say, so a selection without characters leaves each row
        // allowed.
        if (!object->IsKindOf(Character::kClassId))
            continue;
        const auto* character = static_cast<const Character*>(object);
        const std::wstring* own = character->ActionList();
        // The library keeps one list per model: one shared list is one text.
        if (!first && own != list)
            states.actionRow = false;
        list = own;
        first = false;
        if (!character->Walks())
            states.pathRows = false;
        if (!character->CanDragPointHeights())
            states.elevationRow = false;
    }
    return states;
}

bool CharacterPropDlg::IsShapeEditActive(bool& supported) const
{
    supported = StatesFor(Selection()).pathRows;
    return supported && TheDesignHost().EditPointsMode();
}

void CharacterPropDlg::Refresh()
{
    // The base class refreshes first, so the states set below have the last word on these rows.
    ShapePropDlg::Refresh();
    if (IsDefaults() || !HasSelection())
        return;
    const RowStates states = StatesFor(Selection());
    EnableControls(states.actionRow, 15, 15);
    EnableControls(states.pathRows, 19, 24);
    EnableControls(states.elevationRow, 25, 25);
    // Point editing needs a path: once a character that does not walk is selected, a mode still on
    // is switched off.
    if (!states.pathRows && TheDesignHost().EditPointsMode())
        if (Scene* scene = TheDesignHost().OpenDesign())
            scene->SetEditPointsMode(false);
}
