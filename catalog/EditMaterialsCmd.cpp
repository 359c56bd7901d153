/*
 * Turns confirmed material edits into per-object lists of source, old and new materials, then
 * replays one side of them. The constructor reads the dialog once and keeps handles and material
 * copies, so Do and Undo need neither the dialog nor the object pointers later. Both go through
 * Apply, whose flag picks the new materials or the previous ones.
 */
#include "catalog/EditMaterialsCmd.h"

#include "catalog/CustomMaterialDlg.h"
#include "objects/MaterialSlots.h"
#include "objects/Object.h"
#include "objects/ObjectTable.h"

namespace {
constexpr int kEditMaterialsName = 6048; // "Edit Materials"
} // namespace

EditMaterialsCmd::EditMaterialsCmd(Scene* scene, const std::vector<Object*>& selection,
                                   const CustomMaterialDlg& dialog)
    : Cmd(scene, kEditMaterialsName, 0)
{
    for (size_t i = 0; i < selection.size(); ++i) {
        Record record;
        if (selection[i])
            record.handle = selection[i]->Handle();
        const MaterialSlotList* list = i < dialog.lists.size() ? dialog.lists[i] : nullptr;
        if (list)
            for (size_t k = 0; k < list->slots.size() && k < dialog.edits.size(); ++k) {
                const MaterialSlot& slot = list->slots[k];
                Material made = slot.replacement;
                dialog.edits[k].ApplyTo(slot.source, made);
                // A slot counts if either side differs from the source. One that goes from a
                // replacement back to its source is kept, because Undo needs that replacement; one
                // at its source before and after is dropped.
                if (!made.Equals(slot.source) || !slot.replacement.Equals(slot.source)) {
                    record.sources.push_back(slot.source);
                    record.previous.push_back(slot.replacement);
                    record.replacements.push_back(made);
                }
            }
        records.push_back(std::move(record));
    }
}

void EditMaterialsCmd::Apply(bool redo)
{
    for (const Record& record : records) {
        // A handle that resolves to nothing, or to something other than an Object, gives null
        // here.
        auto* object = dynamic_cast<Object*>(ObjectTable::ResolveHandle(record.handle));
        if (!object)
            continue;
        std::vector<MaterialPair> pairs;
        const std::vector<Material>& shown = redo ? record.replacements : record.previous;
        for (size_t k = 0; k < record.sources.size(); ++k)
            pairs.push_back({record.sources[k], shown[k]});
        object->SetMaterialPairs(pairs);
        // The object's model copy was made again: the views draw it anew.
        object->MarkChanged(1);
    }
}

void EditMaterialsCmd::Do()
{
    BeginDo();
    Apply(true);
}

void EditMaterialsCmd::Undo()
{
    EndUndo();
    Apply(false);
}
