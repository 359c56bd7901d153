#pragma once

// The twenty kinds of user models: the object type a saved model is for, the folder below the
// custom-data folder it is saved in, the type whose new objects take it and the tool that places
// them. Every lookup takes an index outside the kinds as the 3D Accessory.
#include <cstdint>
#include <string>

using CustomModelKind = int32_t;

namespace CustomModelKinds {
constexpr CustomModelKind kCount = 20;
constexpr CustomModelKind kAccessory = 0, kBaluster = 1, kDoor = 3, kFountain = 5, kHouseLight = 6, kPlant = 11,
                          kWaterfall = 18, kWindow = 19;
// The kinds the running program offers: the twenty, or the photo program's Accessory and Light.
// A photo kind outside 0..1 is the 3D Accessory.
CustomModelKind Count();
// Doors, house lights and windows hang on a wall: an imported one is moved behind the wall plane.
bool IsWallMounted(CustomModelKind kind);
// The Plant kind, which adds the plant information page and record; the photo program has none.
bool IsPlant(CustomModelKind kind);
// The string id of the kind's name.
int NameId(CustomModelKind kind);
// The class id whose new objects take the saved model; 0 when none does (Baluster).
int DefaultModelClassId(CustomModelKind kind);
// The tool index of the type's add tool; -1 when there is none (Baluster).
int ToolIndex(CustomModelKind kind);
// The kind's folder as it follows the custom-data folder ("plant\Custom\").
const wchar_t* FolderText(CustomModelKind kind);
} // namespace CustomModelKinds

// The kind's name from the string table.
std::wstring GetKindName(CustomModelKind kind);
// The custom-data folder followed by the kind's folder text, ending in a backslash.
std::wstring GetKindFolder(CustomModelKind kind);
// The class id of the type whose toolbar icon the kind pickers show.
int GetKindClassId(CustomModelKind kind);
// The model path row (id 13) of the default-model type's class defaults takes the model in
// relative form; new objects of that type are made with it from then on. Baluster changes nothing.
void SetKindDefaultModel(CustomModelKind kind, const std::wstring& modelPath);
