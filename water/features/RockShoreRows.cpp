/*
 * Builds property rows, reads row text back into numbers, prepares a region and its outline, and
 * stores the rock settings. Most functions write into a list, shape or variable the caller owns,
 * and the file keeps no state of its own. Depth changes sign on the way: the panel shows it
 * positive while the region holds a negative topology height, so AddSelectionHead and SetDepth
 * each negate it.
 */
#include "water/features/RockShoreRows.h"

#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "core/ResourceRef.h"
#include "hardscape/regions/Region.h"
#include "objects/DesignHost.h"
#include "objects/ObjectMaterial.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "water/features/BuildRockBorderEdges.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {

// Named apart from the water objects' own, with which this file may share a unity batch.
enum ShoreRowType {
    // These numbers go straight into Prop as row types, and kShoreTitle is also compared with the
    // types of Region's own rows, so they have to agree with the numbering used there.
    kShoreTitle = 0,
    kShoreGroup = 1,
    kShoreStatic = 2,
    kShoreToggle = 11,
    kShoreCheckbox = 12,
    kShoreList = 13,
    kShoreCurveType = 23,
    kShoreDivider = 24,
    kShoreShapeOptions = 25
};
constexpr int kShorePlainUnits = 0, kShoreLengthUnits = 1;

std::wstring ShoreText(int id) { return StringTable::Text(uint32_t(id)); }

} // namespace

namespace rockshore {

float Number(const std::wstring& text)
{
    // Reads the leading number and ignores the rest, so "12abc" gives 12 and "abc" gives 0. Text
    // such as "inf" or "1e99" parses to infinity, which the finite test turns into 0.
    const float v = std::wcstof(text.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0f;
}

int Integer(const std::wstring& text)
{
    // Parsing stops at the first character that is no digit, so "12.7" gives 12.
    const long v = std::wcstol(text.c_str(), nullptr, 10);
    // Long is 32 or 64 bits wide depending on the platform; the clamp makes "3000000000" come out
    // as 2147483647 on both and keeps the cast to int in range.
    return int(std::clamp(v, -2147483647L, 2147483647L));
}

std::wstring FloatText(float value)
{
    // Large enough for any float: the longest "%f" text, the most negative finite value, has a
    // sign, 39 digits, a point and 6 decimals, 47 characters in all.
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", double(value));
    return buffer;
}

float DefaultNumber(const PropList& table, int id) { return table.Find(id) ? Number(table.ValueOf(id)) : 0.0f; }

int DefaultInteger(const PropList& table, int id) { return table.Find(id) ? Integer(table.ValueOf(id)) : 0; }

Prop TitleRow(int formatId, int nameId)
{
    return Prop(78, FormatWithText(ShoreText(formatId), ShoreText(nameId)), kShoreTitle, {}, {}, {}, 0, 0);
}

Prop DepthRow(float depth, float max, float softMax)
{
    return Prop::MakeFloat(36, kShoreLengthUnits, depth, 0, 12, max, ShoreText(6423), 12, softMax);
}

Prop TaperRow(float taper) { return Prop::MakeFloat(37, kShorePlainUnits, taper, 0, 0, 99, ShoreText(6558)); }

Prop LevelRow(int id, float level) { return Prop::MakeFloat(id, kShorePlainUnits, level, 0, 0, 100, ShoreText(6559)); }

Prop EdgeRow(int style)
{
    return Prop(38, std::to_wstring(style), kShoreList, ShoreText(10072) + L"," + ShoreText(10073), {}, {}, 0, 0);
}

Prop RockSizeRow(int id, float size) { return Prop::MakeFloat(id, kShoreLengthUnits, size, 1, 3, 60, ShoreText(6360)); }

void SetUpShore(Region& region, int classId, uint32_t updatePriority, ResourceRef& rockModel, ObjectMaterial& rocks,
                int rockBase, const wchar_t* rockTexture, uint32_t fillNameId)
{
    region.SetStateBits(0x2 | 0x4 | 0x1000 | 0x40000 | 0x100000, true);
    region.UpdatePriority = updatePriority;
    region.AddGrass = false;
    rockModel.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(L"RockBorder")));
    Region::SetUpMaterial(region.surfaceMaterial, Region::kSurfaceBase, kFillTexture, kFillFolders, 6321, fillNameId,
                          classId);
    SetUpRockMaterial(rocks, rockBase, classId, kRockFolders, rockTexture);
}

void AddDefaultsHead(PropList& table, int nameId, bool (*keepsRegionRow)(int id))
{
    table.Set(TitleRow(6438, nameId));
    // The region's table is built before DefaultProps is read from it.
    Region::BuildPropertyTable();
    for (const Prop& row : Region::DefaultProps())
        if (row.type != kShoreTitle && keepsRegionRow(row.id))
            table.Set(row);
}

void AddSelectionHead(PropList& props, const Region& region, int nameId, float maxDepth, float softMaxDepth,
                      int levelId, float level)
{
    if (props.empty())
        props.Set(TitleRow(6445, nameId));
    PropList rows;
    // The qualified call runs Region's own version even if a derived class overrides it. A virtual
    // call could come straight back here from an override that builds its list with this function.
    region.Region::ListProperties(rows);
    for (const Prop& row : rows)
        if (row.type != kShoreTitle && !(row.id >= 35 && row.id <= 77))
            props.Set(row);
    props.Set(OptionsGroup(region.ClassName()));
    // A topology height of -24 is shown as a depth of 24.
    props.Set(DepthRow(-region.TopologyHeight, maxDepth, softMaxDepth));
    props.Set(TaperRow(region.TopologyTaper));
    props.Set(LevelRow(levelId, level));
}

Prop OptionsGroup(const wchar_t* className)
{
    return Prop(35, ShoreText(6229), kShoreGroup, L"1", className, {}, 0, 0);
}

void AddOutlineRows(PropList& props, int curveType)
{
    props.Set(Prop(39, ShoreText(6286), kShoreToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(40, {}, kShoreShapeOptions, {}, {}, {}, 0, 0));
    props.Set(Prop::MakeTyped(41, curveType, kShoreCurveType, ShoreText(6121), {}));
}

void AddMeasureRows(PropList& props, const wchar_t* className, float area, float perimeter)
{
    props.Set(Prop(75, ShoreText(1928), kShoreGroup, L"0", className, {}, 0, 0));
    // Both measures become finished text here, so the rows show the values of the moment and have
    // to be set again after the outline changes.
    props.Set(Prop(76, FormatValue(kValueArea, area, 1), kShoreStatic, ShoreText(6248), {}, {}, 0, 0));
    props.Set(Prop(77, FormatValue(kValueLength, perimeter, 0), kShoreStatic, ShoreText(6358), {}, {}, 0, 0));
}

void AddRockGroup(PropList& props, const RockRowIds& ids, const wchar_t* className, bool open, bool border)
{
    props.Set(Prop(ids.group, ShoreText(6561), kShoreGroup, open ? L"1" : L"0", className, {}, 0, 0));
    props.Set(Prop(ids.border, std::to_wstring(border ? 1 : 0), kShoreCheckbox, ShoreText(6568), {}, {}, 0, 0));
}

void AddRockShapeRows(PropList& props, const RockRowIds& ids, bool smooth, float size)
{
    props.Set(Prop(ids.divider, {}, kShoreDivider, {}, {}, {}, 0, 0));
    props.Set(Prop(ids.smooth, std::to_wstring(smooth ? 1 : 0), kShoreCheckbox, ShoreText(6361), {}, {}, 0, 0));
    props.Set(RockSizeRow(ids.size, size));
}

bool SetDepth(float& topologyHeight, const std::wstring& value)
{
    const float depth = Number(value);
    // The stored height is the negated depth, so the sum is the change. With -24 stored, "24"
    // gives 0 and returns false, while "30" gives 6, stores -30 and returns true. The tolerance
    // absorbs rounding from the trip through text.
    if (std::fabs(topologyHeight + depth) < 1e-5f)
        return false;
    topologyHeight = -depth;
    return true;
}

void OutlineFromTool(Shape& outline, const std::vector<Vec3>& points, const std::vector<int>& types)
{
    std::vector<int> kinds = types;
    // Brings the types to one per point: 5 points with 3 types get Spline for the last two, and
    // surplus types are cut off.
    kinds.resize(points.size(), CurvePoint::Spline);
    // The identity matrix leaves the tool's points where they are.
    outline.SetFromPoints(kIdentityMatrix, points, kinds, true);
    outline.edgeData = true;
    outline.mergeHoles = true;
    outline.SetPointData(0, 1.0f, true, false);
}

void OutlineFromShape(Shape& outline, const Shape& from)
{
    // Passes the outline's own slot, not that of the shape copied from.
    outline.CopyFrom(from, outline.slot);
    // Set after the copy, so that the source's values for these flags cannot remain.
    outline.edgeData = true;
    outline.mergeHoles = true;
    // Only the first curve is closed. A source without curves is accepted and leaves nothing to
    // close.
    if (!outline.curves.empty() && outline.curves[0])
        outline.curves[0]->SetClosed(true, false);
}

void SaveRocks(PersistStream& stream, const ObjectMaterial& rocks, float size, bool smooth, float level, bool border)
{
    // The material comes first here and in LoadRocks, and the keys after it follow the same order
    // in both. The flags are written as 1 or 0 and read back as on when above 0.
    rocks.Save(stream);
    stream.WriteValue(L"RockSize", FloatToText(size, 0));
    stream.WriteInt(L"RockSmooth", smooth ? 1 : 0);
    stream.WriteValue(L"WaterLevel", FloatToText(level, 0));
    stream.WriteInt(L"RockBorder", border ? 1 : 0);
}

void LoadRocks(PersistStream& stream, ObjectMaterial& rocks, float& size, bool& smooth, float& level, bool& border,
               bool missingBorderIsOn)
{
    // The references are in and out: a key that is missing or holds no number leaves its variable
    // alone, so the caller has to fill in the defaults before the call.
    rocks.Load(stream);
    // Shared by both float reads, so it may still hold the rock size when the water level is read;
    // it is used only after a read that succeeded.
    float number = 0;
    if (stream.ReadFloat(L"RockSize", number) && !std::isnan(number))
        size = number;
    int32_t flag = 0;
    if (stream.ReadInt(L"RockSmooth", flag))
        smooth = flag > 0;
    if (stream.ReadFloat(L"WaterLevel", number) && !std::isnan(number))
        level = number;
    // A stored 1 turns the border on and a stored 0 turns it off, whatever missingBorderIsOn says.
    // Only without the key does that flag count, and when it is false the border keeps the
    // caller's value.
    if (stream.ReadInt(L"RockBorder", flag))
        border = flag > 0;
    else if (missingBorderIsOn)
        border = true;
}

} // namespace rockshore
