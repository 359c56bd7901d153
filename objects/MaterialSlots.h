#pragma once

// The materials of one object's model as the user may replace them: pairs of a model material
// and what the object shows instead, and the slots the material editor edits, one per distinct
// material of the model with the meshes of the object's own copy that show it.
#include "render/Material.h"

#include <vector>

struct ModelMesh;

struct MaterialPair
{
    Material source;
    Material replacement;
};

// One editable material of one object for the material editor.
struct MaterialSlot : MaterialPair
{
    std::vector<ModelMesh*> meshes; // of the private copy, not owned
    // Each listed mesh's own bump scale, in the same order: the editor's previews keep them.
    std::vector<float> bumpScales;
};

struct MaterialSlotList
{
    const void* owner = nullptr;
    std::vector<MaterialSlot> slots;
    // Set: the slots go with the list (an object's own list for the editor).
    bool ownsSlots = true;
};
