/*
 * Swaps plant fills or rows for copies of the plants they placed, as a command that can be undone
 * and redone. The constructor makes the copies once and keeps handles to the sources and the
 * copies; Do and Undo only move these two sets in and out of the scene. ExplodeSelected gathers
 * the selection, picks the command for the class and passes it to the design host.
 */
#include "plants/ExplodePlantFillCmd.h"

#include "core/WaitCursor.h"
#include "document/DocumentHost.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/CloneObject.h"
#include "objects/DesignHost.h"
#include "plants/Plant.h"
#include "plants/PlantFill.h"
#include "plants/PlantRow.h"

#include <algorithm>

namespace {

const std::vector<PlacedPlant>* PlacedOf(Object* object)
{
    if (object->IsKindOf(PlantFill::kClassId))
        return &static_cast<PlantFill*>(object)->PlacedPlants();
    if (object->IsKindOf(PlantRow::kClassId))
        return &static_cast<PlantRow*>(object)->PlacedPlants();
    return nullptr;
}

} // namespace

ExplodePlantFillCmd::ExplodePlantFillCmd(Scene* scene, const std::vector<Object*>& selection)
    : ExplodePlantFillCmd(scene, selection, PlantFill::kClassId)
{
}

// Keeps the whole selection, objects of other classes included, so that Undo can select exactly
// what was selected before.
ExplodePlantFillCmd::ExplodePlantFillCmd(Scene* scene, const std::vector<Object*>& selection, int classId)
    : Cmd(scene, kNameId, 0), m_selection(ToHandles(selection))
{
    WaitCursor wait;
    for (Object* object : selection) {
        if (!object || !object->IsKindOf(classId))
            continue;
        const std::vector<PlacedPlant>* placed = PlacedOf(object);
        if (!placed)
            continue;
        // Recorded before the copying, so an owner that placed no plants, or whose copies failed,
        // still leaves the design.
        m_sources.push_back(object->Handle());
        for (const PlacedPlant& entry : *placed) {
            // The copy keeps what the plant saves; the template link is not saved, so the
            // plant stands on its own.
            Object* copy = CloneObject(entry.plant);
            if (!copy)
                continue;
            copy->SetLayer(object->Layer);
            m_newPlants.push_back(copy->Handle());
        }
    }
}

// Deletes the set that is outside the scene: the sources after Do, the copies after Undo or if Do
// never ran. Swapping the two would delete objects the design still uses.
ExplodePlantFillCmd::~ExplodePlantFillCmd() { DeleteObjects(m_done ? m_sources : m_newPlants); }

void ExplodePlantFillCmd::Do()
{
    WaitCursor wait;
    BeginDo();
    Scene* scene = CmdScene();
    // Returning here leaves m_done false, which matches the copies still being outside the scene.
    if (!scene)
        return;
    RemoveObjects(*scene, m_sources);
    const std::vector<Object*> plants = ResolveObjects(m_newPlants);
    for (Object* plant : plants)
        scene->AddObject(plant);
    TheDocumentHost().SetTool(DocumentHost::kSelectTool, 0);
    scene->SetSelection(plants);
    m_done = true;
}

void ExplodePlantFillCmd::Undo()
{
    WaitCursor wait;
    EndUndo();
    Scene* scene = CmdScene();
    if (!scene)
        return;
    AddObjects(*scene, m_sources);
    RemoveObjects(*scene, m_newPlants);
    TheDocumentHost().SetTool(DocumentHost::kSelectTool, 0);
    // Selected last, because the sources are part of the old selection and must be back in the
    // scene first.
    scene->SetSelection(ResolveObjects(m_selection));
    m_done = false;
}

ExplodePlantRowCmd::ExplodePlantRowCmd(Scene* scene, const std::vector<Object*>& selection)
    : ExplodePlantFillCmd(scene, selection, PlantRow::kClassId)
{
}

std::vector<Object*> SelectedDesignObjects()
{
    std::vector<Object*> selected;
    Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return selected;
    ObjectList& list = scene->GetObjectList();
    ObjectListLock lock(&list);
    for (Object* object : list.UpdateOrder()) {
        if (!object)
            break;
        if (object->IsSelected())
            selected.push_back(object);
    }
    return selected;
}

void ExplodeSelected(int classId)
{
    const std::vector<Object*> selected = SelectedDesignObjects();
    // An empty selection also ends here, since none_of is true for an empty range; this covers the
    // case of no open design as well. One object of the class is enough to go on, and the
    // command's constructor skips the others.
    if (std::none_of(selected.begin(), selected.end(), [classId](Object* o) { return o->IsKindOf(classId); }))
        return;
    Scene* scene = TheDesignHost().OpenDesign();
    if (classId == PlantRow::kClassId)
        TheDesignHost().DoCommand(std::make_unique<ExplodePlantRowCmd>(scene, selected));
    else
        TheDesignHost().DoCommand(std::make_unique<ExplodePlantFillCmd>(scene, selected));
}

void ExplodeSelectedPlantFills() { ExplodeSelected(PlantFill::kClassId); }
