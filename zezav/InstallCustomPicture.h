#pragma once

// The one routine that copies a user's picture into its type's custom folder below the user's
// custom-data folder and makes every open object, information record and class default follow
// it; and the table of the eighteen picture types the import wizard offers.
#include <string>

class PlantModelDb;
class PlantInfoWizPage;

inline constexpr int kPictureTypeCount = 18;
// The type the wizard shows first, and in place of a stored type outside 0..17.
inline constexpr int kDefaultPictureType = 11;
// The photo program's five types (background, picture, plant, region, edging); it shows type 0
// first and in place of a stored type outside them.
inline constexpr int kZezavPictureTypeCount = 5;

bool InstallCustomPicture(int type, const std::wstring& source, const std::wstring& destination, PlantModelDb* plants,
                          const PlantInfoWizPage* plantInfo, bool deleteSelection, bool switchTool,
                          bool plainCopy);
// The same routine under the name the plant creation wizard gives it for a picture plant.
inline bool CreateCustomPictureItem(int type, const std::wstring& source, const std::wstring& destination,
                                    PlantModelDb* plants, const PlantInfoWizPage* plantInfo, bool deleteSelection,
                                    bool switchTool, bool plainCopy)
{
    return InstallCustomPicture(type, source, destination, plants, plantInfo, deleteSelection, switchTool,
                                plainCopy);
}
void SetDefaultPictureForType(int type, const std::wstring& path);
// The custom-data folder followed by the type's folder (the custom-data folder alone outside
// 0..17).
std::wstring GetCustomPictureFolder(int type);
std::wstring GetPictureTypeName(int type);
int GetPictureTypeClass(int type);
// The table's tool index after an import of the type; -1 for none.
int GetPictureTypeTool(int type);
// A stored "PicWizardType" as the wizard uses it.
int BoundPictureType(long stored);
