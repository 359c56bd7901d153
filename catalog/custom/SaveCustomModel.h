#pragma once

// The one step that saves a user model into its kind's folder and makes it usable at once: its
// textures gathered beside it, its thumbnail made again, the objects that use the file reloaded,
// the kind's type given it as its default model and that type's add tool selected.
#include "catalog/custom/CustomModelKind.h"

#include <string>
#include <utility>
#include <vector>

class Model;
class Object;
class Plant;
class Scene;
class PlantInfoWizPage;

// models: the models to write; empty takes the models of the selected objects. fromImport false
// combines them into one new model (creation, placed on the ground under its centre with
// placeOnGround); true writes the first one with its textures copied beside it (moved with
// moveTextures: a converter's temporary files). With the plant information page the information
// file is written too, and a given plant uses the new model. True when the model file was
// written; false, with the reason shown, when not, and then nothing but copied textures changed.
bool SaveCustomModel(CustomModelKind kind, const std::wstring& modelPath, std::vector<Model*> models, Plant* plant,
                     PlantInfoWizPage* infoPage, bool deleteSelected, bool fromImport, bool placeOnGround,
                     bool moveTextures);
// The same routine under the name the plant creation wizard gives it for a model plant.
inline bool CreateCustomModel(CustomModelKind kind, const std::wstring& modelPath, std::vector<Model*> models,
                              Plant* plant, PlantInfoWizPage* infoPage, bool deleteSelected, bool fromImport,
                              bool placeOnGround, bool moveTextures)
{
    return SaveCustomModel(kind, modelPath, std::move(models), plant, infoPage, deleteSelected, fromImport,
                           placeOnGround, moveTextures);
}

// The name a texture copied beside a model of that name takes: the model name, "_", the source's
// name without the converters' "temp<digits>_" prefix, and its extension ("Oak", "temp3_bark.png"
// gives "Oak_bark.png").
std::wstring CustomTextureFileName(const std::wstring& modelName, const std::wstring& sourceFileName);

// The selected objects of the design that a user model is made of, in list order (those with
// state flag 0x8 left out).
std::vector<Object*> CustomModelSelection(Scene* scene);
