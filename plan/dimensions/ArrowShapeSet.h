#pragma once

#include "plan/dimensions/ArrowGeomEntry.h"
#include "plan/dimensions/ArrowShape.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mat4;

// The named arrow heads of dimension lines and label leaders: the program's shape files and the
// user's, loaded once on first use, with the picker text of the property panels and a small
// cache of drawable arrows. Entry 0 is always "None".
class ArrowShapeSet
{
public:
    std::vector<std::unique_ptr<ArrowShape>> shapes;
    std::wstring pickerText;
    std::vector<std::unique_ptr<ArrowGeomEntry>> geomCache;
    // The user's custom-data folder (with its trailing separator); the program sets it.
    std::wstring customDataFolder;

    static constexpr size_t kCacheSize = 100;

    // The application's one set.
    static ArrowShapeSet& Get();

    // Lists "data\ui\arrow\" and the user's "Shape\Custom\Dimension Arrows\" and loads them,
    // once.
    void LoadArrowShapes();
    // Loads the set from these shape files: ordered by name ignoring case, a user's file
    // replacing a built-in one of the same name, files that fail skipped.
    void LoadFromPaths(std::vector<std::wstring> paths);
    // The first entry of that name ignoring case; 0 ("None") for none.
    int32_t FindArrowByName(const std::wstring& name);
    // Queues the arrow at the placement in the colour (red in the low byte) and line width.
    void DrawArrow(int32_t index, const Mat4& placement, uint32_t colour, float width);
    // The cached drawable of the arrow at the placement and width, made when missing.
    ArrowGeomEntry* GetArrowGeom(int32_t index, const Mat4& placement, float width);
    void FreeArrowGeomCache();
    void FreeArrowShapes();

private:
    bool LoadArrowShape(const std::wstring& path);
    void MakeArrowBitmap(ArrowShape& shape);
    void BuildPickerText();
};
