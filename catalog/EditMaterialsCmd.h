#pragma once

// "Edit Materials" as one undoable step: for each selected object, the slots whose replacement
// was or becomes other than the model's own material, with the replacement before and after.
// Do and Undo hand each object the whole list of pairs, so a slot back at its source simply
// carries no substitution. Objects deleted meanwhile are skipped.
#include "document/Cmd.h"
#include "objects/ObjectHandle.h"
#include "render/Material.h"

#include <vector>

class CustomMaterialDlg;
class Object;

class EditMaterialsCmd : public Cmd
{
public:
    struct Record
    {
        ObjectHandle handle; // {-1, 0} for an empty selection entry
        std::vector<Material> sources, previous, replacements;
    };

    // The selection and the dialog confirmed over it (its slot lists in the same order).
    EditMaterialsCmd(Scene* scene, const std::vector<Object*>& selection, const CustomMaterialDlg& dialog);

    void Do() override;
    void Undo() override;
    bool MergeWith(Cmd*) override { return false; }
    bool ModifiesDesign() const override { return true; }

    std::vector<Record> records;

private:
    void Apply(bool redo);
};
