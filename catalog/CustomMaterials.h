#pragma once

// An object's replacements for the materials of the library model it shows: pairs of a model
// material and what the object shows instead, kept with the object, applied to its private copy
// of the model whenever the copy is built, saved in designs and carried in property values.
#include "objects/MaterialSlots.h"
#include "render/Material.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Model;
class PersistStream;
struct ModelMesh;

class CustomMaterials
{
public:
    // Meshes of these shader slots take part; all others keep their materials.
    static bool IsEligible(const Material& material);
    // The model's meshes in visiting order (parts visible or detail levels, a part's own meshes
    // before its children's).
    static std::vector<ModelMesh*> VisitMeshes(const Model& model);

    // Brings the list and the model together (a list of another model is emptied first) and
    // shows the substitutions on the model's meshes. No name: the model's path.
    void ApplyToModel(Model& model, const std::wstring& modelName = {});
    // As the owners rebuild the list from their new model copy.
    void Build(Model& model, const std::wstring& modelName = {}) { ApplyToModel(model, modelName); }
    // The editor's slot list of the source model's materials as they appear in the shown model.
    static void Apply(const Model& source, const Model& shown, MaterialSlotList& list);
    int FindPair(const Material& material) const;
    void CopyFrom(const std::vector<MaterialPair>& pairs);
    void CopyFrom(const std::vector<MaterialSlot>& slots);
    int CountChanged() const;
    void Save(PersistStream& stream) const;
    // compactKeys: the older designs' "O"/"N" keys in place of "OrigTex"/"NewTex".
    void Load(PersistStream& stream, Model& model, bool compactKeys);
    // The binary form in the first blob of a property value's blob list.
    void WriteBlob(std::vector<std::vector<uint8_t>>& blobs) const;
    void ReadBlob(const std::vector<std::vector<uint8_t>>& blobs);
    // Changes with the substituted colour textures; 0 without any.
    uint64_t TextureHash() const;
    // The same number under the name the plant symbol's file name uses.
    uint64_t Hash() const { return TextureHash(); }
    void Clear() { pairs.clear(); }

    std::wstring modelName;
    std::vector<MaterialPair> pairs;

private:
    // Numbers the model's slots into its eligible meshes' materials; the slots' materials.
    static std::vector<Material> NumberSlots(const Model& model);
    void AddMissingPairs(const Model& model);
};

// The slot list of the editor from the shared model and the object's private copy.
void CollectMaterialSlots(const Model& shared, const Model& copy, MaterialSlotList& list);
// The editor's list of an object that shows its private copy of a library model (its shared
// model, when the copy keeps one, gives the slots); null without a copy.
std::unique_ptr<MaterialSlotList> ModelMaterialSlots(const void* owner, Model* copy);
