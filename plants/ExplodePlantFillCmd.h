#pragma once

// Turns the selected plant fills (or plant rows) into the plants they placed: the owners leave
// the design and copies of their placed plants, free plants on the owner's layer, come in and
// are selected. One undoable step; redo brings back the very same plants.
#include "document/Cmd.h"
#include "document/CmdObjects.h"

#include <vector>

class Object;
class Scene;

class ExplodePlantFillCmd : public Cmd
{
public:
    static constexpr int kNameId = 7205; // "Explode"

    ExplodePlantFillCmd(Scene* scene, const std::vector<Object*>& selection);
    ~ExplodePlantFillCmd() override;
    void Do() override;
    void Undo() override;
    bool MergeWith(Cmd* /*next*/) override { return false; }
    bool ModifiesDesign() const override { return true; }

    const HandleList& Sources() const { return m_sources; }
    const HandleList& NewPlants() const { return m_newPlants; }

protected:
    ExplodePlantFillCmd(Scene* scene, const std::vector<Object*>& selection, int classId);

private:
    HandleList m_selection;
    HandleList m_sources;
    HandleList m_newPlants;
    bool m_done = false;
};

class ExplodePlantRowCmd : public ExplodePlantFillCmd
{
public:
    ExplodePlantRowCmd(Scene* scene, const std::vector<Object*>& selection);
};

// The design's selected objects in list order.
std::vector<Object*> SelectedDesignObjects();
// Explodes the selected objects of the class in one command; without one nothing is done, so
// no empty step reaches the undo list and the design stays unmodified.
void ExplodeSelected(int classId);
void ExplodeSelectedPlantFills();
