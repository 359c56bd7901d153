#pragma once

// What the pond and the stream, the two regions of water with rocks along the flagged edges of
// their outline, build alike: the panel rows they share (by the ids each gives them, the depth's
// range and the rock size's id apart), the parsing of their row texts, their outline taken from
// the tool or from another object, and the keys of their rocks. What stays apart is the caller's:
// the stream's flow, the pond's water effect, fish and steam, and whether a missing
// "RockBorder" key turns the rocks on (the stream) or keeps them as they are (the pond).
#include <cstdint>
#include <string>
#include <vector>

class PersistStream;
class Prop;
class PropList;
class Region;
class ResourceRef;
class Shape;
struct ObjectMaterial;
struct Vec3;

namespace rockshore {

// The pictures and folders the fill and the rocks start with and are picked from.
inline constexpr const wchar_t* kFillTexture = L"data\\washes\\solid78.jpg";
inline constexpr const wchar_t* kFillFolders =
    L"#material,data\\region\\,data\\retwall\\,data\\washes\\,data\\hatch\\";
inline constexpr const wchar_t* kRockFolders = L"#material,data\\rock\\";

// Where the rocks' rows sit in a panel.
struct RockRowIds
{
    int group, border, divider, smooth, size;
};

// A number row text that is no number, or not finite, is 0.
float Number(const std::wstring& text);
int Integer(const std::wstring& text);
// "%f", the panels' number form.
std::wstring FloatText(float value);
// A row of a default table read as a number or an integer; 0 when the row is missing.
float DefaultNumber(const PropList& table, int id);
int DefaultInteger(const PropList& table, int id);

// Title row 78: "Add %s" (6438) for the defaults, "%s" (6445) for a selection.
Prop TitleRow(int formatId, int nameId);
// Row 36, the depth in inches, 12 up to the maximum, the slider up to the soft maximum.
Prop DepthRow(float depth, float max, float softMax);
Prop TaperRow(float taper);
Prop LevelRow(int id, float level);
Prop EdgeRow(int style);
Prop RockSizeRow(int id, float size);
// A new pond or stream of the class: drawn, picked and updated as the water is, in its update
// order, without grass, with the rock model and the fill and rock pictures it starts with (the
// fill's name in the material list is the caller's).
void SetUpShore(Region& region, int classId, uint32_t updatePriority, ResourceRef& rockModel, ObjectMaterial& rocks,
                int rockBase, const wchar_t* rockTexture, uint32_t fillNameId);
// The class defaults' first rows: the title and the region's rows that the water keeps.
void AddDefaultsHead(PropList& table, int nameId, bool (*keepsRegionRow)(int id));
// A selection's rows up to the water's own: the title when the list is empty, the region's rows
// but its options and measures, the open options group, the depth (a negative topology height),
// the taper and the water level in the level row given.
void AddSelectionHead(PropList& props, const Region& region, int nameId, float maxDepth, float softMaxDepth,
                      int levelId, float level);
// The options group (35), open.
Prop OptionsGroup(const wchar_t* className);
// The outline's rows: the edit toggle (39), the shape options (40) and the curve type (41).
void AddOutlineRows(PropList& props, int curveType);
// The closed group of the outline's measures: its area (76) and perimeter (77).
void AddMeasureRows(PropList& props, const wchar_t* className, float area, float perimeter);

// The rocks' group, open or closed, with the border check box; the rock material's rows follow.
void AddRockGroup(PropList& props, const RockRowIds& ids, const wchar_t* className, bool open, bool border);
// After the rock material's rows: the divider, the smoother-rocks check box and the rock size.
void AddRockShapeRows(PropList& props, const RockRowIds& ids, bool smooth, float size);

// A new depth (row 36) as a negative topology height; false when it is the one there.
bool SetDepth(float& topologyHeight, const std::wstring& value);

// The outline from the tool's points (splines where no type is given), closed, each edge with
// rocks.
void OutlineFromTool(Shape& outline, const std::vector<Vec3>& points, const std::vector<int>& types);
// The outline copied from another object's shape and closed.
void OutlineFromShape(Shape& outline, const Shape& from);

// The rock material, "RockSize", "RockSmooth", "WaterLevel" and "RockBorder".
void SaveRocks(PersistStream& stream, const ObjectMaterial& rocks, float size, bool smooth, float level, bool border);
// Stored numbers stay as they were (the panel shows them); the builds bound what they use. One
// that is no number keeps the value there.
void LoadRocks(PersistStream& stream, ObjectMaterial& rocks, float& size, bool& smooth, float& level, bool& border,
               bool missingBorderIsOn);

} // namespace rockshore
