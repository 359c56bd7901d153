/*
 * Keeps a water curtain's outline, flow and light settings and moves them between property rows, a
 * shared table of defaults and stored keys. Row ids tie this together: the number given to a row
 * in ListProperties or InitDefaultProps is the one that SetProperty, GetProperty and
 * CurtainTakeDefaults look for, so an id has to change in all of them at once. The outline is a
 * Shape whose points each carry their own height in data[0]. Changes that affect the curtain's
 * form end in MarkChanged.
 */
#include "water/features/WaterCurtain.h"

#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "animation/ObjectEffects.h"
#include "document/PersistStream.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/WideLine.h"
#include "render/Geom.h"
#include "render/Model.h"
#include "render/RenderContext.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeViewState.h"
#include "water/features/LitWaterRows.h"
#include "water/features/WaterCurtainPropDlg.h"
#include "water/features/WaterSheet.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

enum CurtainRowType {
    kCurtainTitleRow = 0, kCurtainGroupRow = 1, kCurtainStaticRow = 2, kCurtainTextRow = 3,
    kCurtainToggleRow = 11, kCurtainListRow = 13, kCurtainCurveTypeRow = 23, kCurtainShapeOptionsRow = 25,
    kCurtainLineStyleRow = 28
};

// A text without a value (or without a finite one) reads as 0.
float CurtainParseFloat(const std::wstring& text)
{
    // Reads the number at the start and ignores what follows it, so "2.5 in" gives 2.5.
    const float value = std::wcstof(text.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0f;
}
long CurtainParseInt(const std::wstring& text) { return std::wcstol(text.c_str(), nullptr, 10); }
uint32_t CurtainParseUnsigned(const std::wstring& text)
{
    return uint32_t(std::wcstoul(text.c_str(), nullptr, 10));
}

// Exchanges the lowest and third bytes: 0xFF112233 becomes 0xFF332211. Applying it twice restores
// the value, so Save and Load share it.
uint32_t CurtainSwapRedBlue(uint32_t c) { return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu); }

std::wstring CurtainListParams(int labelId, int choicesId)
{
    return StringTable::Text(labelId) + L"," + StringTable::Text(choicesId);
}
Prop CurtainGroup(int id, int labelId)
{
    return Prop(id, StringTable::Text(labelId), kCurtainGroupRow, L"1", WaterCurtain::kClassName, {}, 0, 0);
}
Prop CurtainList(int id, long value, int labelId, int choicesId)
{
    return Prop(id, std::to_wstring(value), kCurtainListRow, CurtainListParams(labelId, choicesId), {}, {}, 0, 0);
}
Prop CurtainSpacingRow(float v)
{
    return Prop::MakeFloat(17, kValueLength, v, 3, 1, 48, StringTable::Text(7096));
}
Prop CurtainFlowRow(float v) { return Prop::MakeFloat(18, kValuePlain, v, 1, 1, 100, StringTable::Text(6293)); }
Prop CurtainDirectionRow(float v)
{
    return Prop::MakeFloat(16, kValueAngle, v, 1, -359, 359, StringTable::Text(6280));
}
Prop CurtainLineStyleRow(const LineStyle& style)
{
    return Prop(21, style.Format(), kCurtainLineStyleRow, L"0", {}, {}, 0, 0);
}
Prop CurtainToggle() { return Prop(22, StringTable::Text(6286), kCurtainToggleRow, {}, {}, {}, 0, 0); }
Prop CurtainShapeOptions() { return Prop(23, {}, kCurtainShapeOptionsRow, {}, {}, {}, 0, 0); }
Prop CurtainHeightRow(float v)
{
    // The limits equal those CurtainShapeRange gives the shape; keep the two in step.
    return Prop::MakeFloat(25, kValueLength, v, 0, -3600, 3600, StringTable::Text(6303), 0, 240);
}

// The fallback serves only for a row that is not there. A row whose text holds no number gives 0.
float CurtainRowFloat(const PropList& rows, int id, float fallback)
{
    const Prop* row = rows.Find(id);
    if (!row)
        return fallback;
    const float value = CurtainParseFloat(row->value);
    return value;
}
long CurtainRowInt(const PropList& rows, int id, long fallback)
{
    const Prop* row = rows.Find(id);
    return row ? CurtainParseInt(row->value) : fallback;
}

// Copies the flow and light settings from a list of rows. The fallbacks repeat the values
// InitDefaultProps puts in the table, so a missing row changes nothing. Line style and point
// heights are not covered and are left to the callers.
void CurtainTakeDefaults(WaterCurtain& c, const PropList& d)
{
    c.direction = CurtainRowFloat(d, 16, 0);
    c.spacing = CurtainRowFloat(d, 17, 2);
    c.flowRate = CurtainRowFloat(d, 18, 1);
    c.pattern = int32_t(CurtainRowInt(d, 15, 0));
    const Prop* colour = d.Find(28);
    // Read as unsigned because 0xFFFFFFFF is 4294967295 as text, more than a 32-bit long can hold;
    // CurtainRowInt would stop at 2147483647 there.
    c.color = colour ? CurtainParseUnsigned(colour->value) : 0xFFFFFFFFu;
    c.brightness = CurtainRowFloat(d, 29, 100);
    c.temperature = CurtainRowFloat(d, 30, 6500);
    c.onTime = int32_t(CurtainRowInt(d, 27, 0));
    c.effect = int32_t(CurtainRowInt(d, 31, 0));
    c.effectOffset = CurtainRowFloat(d, 33, 0);
    c.effectSpeed = CurtainRowFloat(d, 32, 100);
}

// Sets up channel 0 as the height, between -3600 and 3600. It is called again after the shape has
// been copied or loaded, so the curtain's own limits hold whatever came with it.
void CurtainShapeRange(Shape& shape)
{
    shape.heightChannel = 0;
    shape.heightsDown = false;
    shape.minHeight = -3600.0f;
    shape.maxHeight = 3600.0f;
}

// A stored value that is no finite number reads as 0, as a missing key does.
float CurtainReadFloat(PersistStream& stream, const wchar_t* key, float absent)
{
    // A number that is not finite ends as 0, not as absent.
    float value = absent;
    stream.ReadFloat(key, value);
    return std::isfinite(value) ? value : 0.0f;
}

} // namespace

WaterCurtain::WaterCurtain(const ObjectHandle& handle) : Object(handle)
{
    RenderPurposeMask = 11;
    SetStateBits(StateReceivesShadows | StateCastsShadows | StatePlanShadow, false);
    SetStateBits(StateElevation, true);
    // GetModel casts this resource to Model without a check, so nothing but a Model may be put
    // here.
    model.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(L"WaterCurtain")));
    CurtainShapeRange(shape);
}

WaterCurtain::~WaterCurtain() = default;

Model* WaterCurtain::GetModel() const { return static_cast<Model*>(model.Get()); }

// The first curve decides for the whole curtain; with no curve it counts as open.
bool WaterCurtain::IsClosed() const { return !shape.curves.empty() && shape.curves[0] && shape.curves[0]->closed; }

PropList& WaterCurtain::DefaultProps()
{
    // One table serves all curtains. It is made on the first call and stays empty until
    // InitDefaultProps fills it.
    static PropList table;
    return table;
}

void WaterCurtain::InitDefaultProps()
{
    PropList& t = DefaultProps();
    // A filled table is left alone, so this may be called before each use without undoing changed
    // defaults.
    if (!t.empty())
        return;
    t.Set(Prop(11, LoadStringWithArg(6438, kNameId), kCurtainTitleRow, {}, {}, {}, 0, 0));
    t.Set(CurtainGroup(12, 6229));
    t.Set(CurtainList(15, 0, 10480, 10481));
    t.Set(CurtainSpacingRow(2));
    t.Set(CurtainFlowRow(1));
    t.Set(CurtainDirectionRow(0));
    LineStyle line;
    line.width = 2.0f;
    t.Set(CurtainLineStyleRow(line));
    t.Set(CurtainToggle());
    t.Set(CurtainShapeOptions());
    t.Set(Prop(24, L"1", kCurtainCurveTypeRow, StringTable::Text(6121), {}, {}, 0, 0));
    t.Set(CurtainHeightRow(96));
    // The values go in the order on time, colour, brightness, temperature, effect, effect speed
    // and effect offset, the same as in ListProperties.
    AddLitWaterRows(t, 26, kClassName, {0, 0xFFFFFFFFu, 100, 6500, 0, 100, 0});
    RegisterDefaultProps(kClassId, t);
}

// Builds a new curtain from drawn points, with one height for all of them and the remaining
// settings from the defaults table.
void WaterCurtain::InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& pointTypes, bool closed,
                                  float height)
{
    InitDefaultProps();
    const PropList& d = DefaultProps();
    CurtainTakeDefaults(*this, d);
    shape.SetFromPoints(kIdentityMatrix, points, pointTypes, closed);
    // The heights can be written only now, as SetFromPoints has just made the curves.
    for (Curve* c : shape.curves)
        for (CurvePoint& p : c->points)
            p.data[0] = height;
    const Prop* line = d.Find(21);
    lineStyle.Parse(line ? line->value : std::wstring());
    MarkChanged(1);
}

// Takes over another object's outline, reduced to its first curve. The sourceClassId matters only
// when no defaults are passed.
void WaterCurtain::InitFromShape(const Shape& source, int sourceClassId, const PropList* defaults)
{
    shape.CopyFrom(source, 0);
    // The copied selection is dropped, since it could refer to curves removed just below.
    shape.selection.clear();
    while (shape.curves.size() > 1) {
        // The shape holds plain pointers, so a curve is deleted before its entry goes.
        delete shape.curves.back();
        shape.curves.pop_back();
    }
    CurtainShapeRange(shape);
    if (defaults) {
        InitDefaultProps();
        CurtainTakeDefaults(*this, DefaultProps());
        const Prop* line = defaults->Find(21);
        lineStyle.Parse(line ? line->value : std::wstring());
    } else if (sourceClassId != kClassId) {
        // In another class data[0] need not be a curtain height, so each point gets 96, the
        // default row's value. A curtain copied from a curtain keeps its own heights.
        for (Curve* c : shape.curves)
            for (CurvePoint& p : c->points)
                p.data[0] = 96.0f;
    }
    MarkChanged(1);
}

void WaterCurtain::SetTransform(const Mat4& matrix)
{
    shape.transform = matrix;
    MarkChanged(1);
}

// Moves either the elevation or the plan position, never both in one call. The matrix starts from
// reference rather than from the present transform, so repeated calls with growing offsets do not
// add up.
void WaterCurtain::Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly,
                             bool snap)
{
    Mat4 matrix = reference;
    if (heightOnly) {
        elevation = std::clamp(position.y + offset.y, -3600.0f, 3600.0f);
        // Heights within 6 of zero settle on it: position 4 plus offset 1 gives 5 and becomes 0,
        // while exactly 6 stays.
        if (snap && std::fabs(elevation) < 6.0f)
            elevation = 0.0f;
    } else if (offset.x != 0.0f || offset.y != 0.0f || offset.z != 0.0f) {
        Mat4 move = kIdentityMatrix;
        Mat4Translate(move, offset.x, offset.y, offset.z);
        Mat4Multiply(matrix, move);
    }
    // Reached in both cases; with heightOnly it restores the reference matrix and marks the
    // changed elevation.
    SetTransform(matrix);
}

std::wstring WaterCurtain::GetDescription(int& nameId) const
{
    nameId = kNameId;
    return {};
}

void WaterCurtain::GetModels(std::vector<Model*>& models) const
{
    if (Model* m = GetModel())
        models.push_back(m);
}

void WaterCurtain::AddMaterialListRows()
{
    TheDesignHost().AddMaterialListRow(6069, 5509, product, shape.poly.GetLength(), 1, 0);
}

void WaterCurtain::ReleaseEffects()
{
    SetStateBits(0x8000, false);
    ReleaseObjectEffects(nullptr, this);
    splashes.Clear();
}

// ---- Property rows ----

void WaterCurtain::ListProperties(PropList& rows) const
{
    // The title goes only into an empty list, so rows collected before this call keep theirs.
    if (rows.empty())
        rows.Set(Prop(11, LoadStringWithArg(6445, kNameId), kCurtainTitleRow, {}, {}, {}, 0, 0));
    const bool editPoints = ShapeViewState::Current().editPoints;
    rows.Set(CurtainGroup(12, 6229));
    // Display only: SetProperty and GetProperty have no case for id 13.
    rows.Set(Prop(13, FormatValue(kValueLength, length, 0), kCurtainStaticRow, StringTable::Text(6310), {}, {}, 0,
                  0));
    rows.Set(Prop(14, product, kCurtainTextRow, StringTable::Text(9301), {}, {}, 0, 0));
    rows.Set(CurtainList(15, pattern, 10480, 10481));
    rows.Set(Prop::MakeFloat(19, kValueLength, elevation, 0, -3600, 3600, StringTable::Text(6289), 0, 360));
    rows.Set(CurtainSpacingRow(spacing));
    rows.Set(CurtainFlowRow(flowRate));
    rows.Set(CurtainDirectionRow(direction));
    rows.Set(Prop::MakeChoice(20, IsClosed() ? 1 : 0, StringTable::Text(6265)));
    rows.Set(CurtainLineStyleRow(lineStyle));
    rows.Set(CurtainToggle());
    rows.Set(CurtainShapeOptions());
    // For this row and the height row, editPoints goes to the shape along with the query, as it
    // does in SetProperty and GetProperty.
    rows.Set(Prop::MakeTyped(24, shape.GetCommonPointType(editPoints), kCurtainCurveTypeRow,
                             StringTable::Text(6121), L"1"));
    rows.Set(CurtainHeightRow(shape.GetCommonPointData(0, editPoints)));
    AddLitWaterRows(rows, 26, kClassName, {onTime, color, brightness, temperature, effect, effectSpeed, effectOffset});
}

// A case that breaks ends in MarkChanged; one that returns does not. The product text and edits
// that altered nothing take the second way, as do unknown ids.
void WaterCurtain::SetProperty(int id, const std::wstring& value)
{
    const bool editPoints = ShapeViewState::Current().editPoints;
    switch (id) {
    case 14: product = std::wstring(TrimWide(value)); return;
    case 15: pattern = int32_t(CurtainParseInt(value)); break;
    case 16: direction = CurtainParseFloat(value); break;
    case 17: spacing = CurtainParseFloat(value); break;
    case 18: flowRate = CurtainParseFloat(value); break;
    case 19: elevation = CurtainParseFloat(value); break;
    case 20: {
        const long closed = CurtainParseInt(value);
        // An open curtain has a single curve, so opening deletes all but the first. Closing leaves
        // the number of curves alone.
        if (closed <= 0)
            while (shape.curves.size() > 1) {
                delete shape.curves.back();
                shape.curves.pop_back();
            }
        if (!shape.curves.empty() && shape.curves[0])
            shape.curves[0]->SetClosed(closed > 0, false);
        break;
    }
    case 21: lineStyle.Parse(value); break;
    case 24:
        // A false result means nothing was changed, so the curtain is not marked.
        if (!shape.SetCurveTypeProperty(value, nullptr, editPoints))
            return;
        break;
    case 25: {
        std::wstring oldText, newText;
        std::vector<float> oldRecords, newRecords;
        // The state is read before and after the write, and both the text and the records must
        // match for it to count as unchanged.
        shape.GetDataProperty(0, editPoints, oldText, oldRecords);
        shape.SetDataProperty(0, value, nullptr, editPoints);
        shape.GetDataProperty(0, editPoints, newText, newRecords);
        if (oldText == newText && oldRecords == newRecords)
            return;
        break;
    }
    case 27: onTime = int32_t(CurtainParseInt(value)); break;
    case 28: color = CurtainParseUnsigned(value); break;
    case 29: brightness = CurtainParseFloat(value); break;
    case 30: temperature = CurtainParseFloat(value); break;
    case 31: effect = int32_t(CurtainParseInt(value)); break;
    case 32: effectSpeed = CurtainParseFloat(value); break;
    case 33: effectOffset = CurtainParseFloat(value); break;
    default: return;
    }
    MarkChanged(1);
}

// Gives a value as plain text that SetProperty can read back. An id without a case leaves value
// untouched.
void WaterCurtain::GetProperty(int id, std::wstring& value) const
{
    const bool editPoints = ShapeViewState::Current().editPoints;
    switch (id) {
    case 14: value = product; return;
    case 15: value = std::to_wstring(pattern); return;
    // std::to_wstring writes six decimals, so 45 becomes "45.000000"; ListProperties formats its
    // rows for display instead.
    case 16: value = std::to_wstring(direction); return;
    case 17: value = std::to_wstring(spacing); return;
    case 18: value = std::to_wstring(flowRate); return;
    case 19: value = std::to_wstring(elevation); return;
    case 20: value = std::to_wstring(IsClosed() ? 1 : 0); return;
    case 21: value = lineStyle.Format(); return;
    case 24: {
        std::vector<PointTypeRecord> records;
        shape.GetCurveTypeProperty(editPoints, value, records);
        return;
    }
    case 25: {
        std::vector<float> records;
        shape.GetDataProperty(0, editPoints, value, records);
        return;
    }
    case 27: value = std::to_wstring(onTime); return;
    // Written as an unsigned decimal, the form CurtainParseUnsigned expects.
    case 28: value = std::to_wstring(color); return;
    case 29: value = std::to_wstring(brightness); return;
    case 30: value = std::to_wstring(temperature); return;
    case 31: value = std::to_wstring(effect); return;
    case 32: value = std::to_wstring(effectSpeed); return;
    case 33: value = std::to_wstring(effectOffset); return;
    default: return;
    }
}

// ---- Keys ----

void WaterCurtain::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteString(L"Product", product);
    stream.WriteFloat(L"Elevation", elevation);
    // Stored with red and blue exchanged; Load exchanges them back.
    stream.WriteUnsigned(L"Color", CurtainSwapRedBlue(color));
    stream.WriteFloat(L"Dir", direction);
    stream.WriteFloat(L"Spacing", spacing);
    stream.WriteFloat(L"FlowRate", flowRate);
    stream.WriteInt(L"Pattern", pattern);
    stream.WriteInt(L"OnTime", onTime);
    stream.WriteFloat(L"Brightness", brightness);
    stream.WriteFloat(L"Temperature", temperature);
    stream.WriteInt(L"Effect", effect);
    stream.WriteFloat(L"EffectSpeed", effectSpeed);
    stream.WriteFloat(L"EffectOffset", effectOffset);
    stream.WriteValue(L"LineStyle", lineStyle.Format());
    shape.Save(stream);
}

// Reads the keys Save writes. Elevation, direction, spacing and flow rate pass 0 for a missing
// key, while brightness, temperature and the effect's speed and offset pass their present value.
void WaterCurtain::Load(PersistStream& stream)
{
    Object::Load(stream);
    product.clear();
    stream.ReadString(L"Product", product);
    // The only number limited on loading, to the same range the elevation row and Translate use.
    elevation = std::clamp(CurtainReadFloat(stream, L"Elevation", 0), -3600.0f, 3600.0f);
    uint32_t c = 0;
    stream.ReadUnsigned(L"Color", c);
    color = CurtainSwapRedBlue(c);
    direction = CurtainReadFloat(stream, L"Dir", 0);
    spacing = CurtainReadFloat(stream, L"Spacing", 0);
    flowRate = CurtainReadFloat(stream, L"FlowRate", 0);
    // Reset first, so that a pattern from before the load is not carried over.
    pattern = 0;
    stream.ReadInt(L"Pattern", pattern);
    stream.ReadInt(L"OnTime", onTime);
    brightness = CurtainReadFloat(stream, L"Brightness", brightness);
    temperature = CurtainReadFloat(stream, L"Temperature", temperature);
    stream.ReadInt(L"Effect", effect);
    effectSpeed = CurtainReadFloat(stream, L"EffectSpeed", effectSpeed);
    effectOffset = CurtainReadFloat(stream, L"EffectOffset", effectOffset);
    std::wstring line;
    stream.ReadValue(L"LineStyle", line);
    lineStyle.Parse(line);
    shape.Load(stream);
    // Has to come after shape.Load, so that the curtain's height range has the last word.
    CurtainShapeRange(shape);
    MarkChanged(1);
}

std::unique_ptr<PropDlg> WaterCurtain::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<WaterCurtainPropDlg>();
    // The panel works on the passed selection; none of this object's own values are used.
    panel->InitForSelection(selection, -1, -1, kToggleRow, kCurveTypeRow, -1);
    return panel;
}
