#pragma once

// The plant label wizard's one undoable step: the new labels go onto the layer "Auto Plant
// Labels" (made, shown and unlocked as needed, and made current) in place of the callout and
// plant labels that were there; both label classes become visible and editable in Show/Hide;
// generated plant keys go into the plants. Undo puts all of it back.
#include "document/Cmd.h"
#include "plants/PlantListEntry.h"

#include <cstdint>
#include <string>
#include <vector>

class Object;

class PlantLabelWizardCmd : public Cmd
{
public:
    // Tells the user once when the layer or the label classes were hidden or locked.
    PlantLabelWizardCmd(Scene* scene, const std::vector<Object*>& labels, const std::vector<PlantListEntry>& plants,
                        const std::vector<std::wstring>& oldKeys, const std::vector<std::wstring>& newKeys);
    ~PlantLabelWizardCmd() override;

    void Do() override;
    void Undo() override;
    // One key per plant entry, or nothing at all; rows and fills take the key for every kind
    // of the plant's model.
    void ApplyKeys(const std::vector<std::wstring>& keys);

    bool done = false;
    std::vector<ObjectHandle> selection;
    std::vector<ObjectHandle> newLabels;
    std::vector<ObjectHandle> oldLabels;
    std::vector<uint32_t> newFilter;
    std::vector<uint32_t> oldFilter;
    bool createLayer = false;
    bool unlockLayer = false;
    bool unhideLayer = false;
    int32_t previousCurrentLayer = 0;
    std::vector<PlantListEntry> plantEntries;
    std::vector<std::wstring> oldKeys;
    std::vector<std::wstring> newKeys;

private:
    int LabelLayer(Scene& scene) const;
};
