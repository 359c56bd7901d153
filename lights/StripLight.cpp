#include "lights/StripLight.h"

#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "lights/StripLightPropDlg.h"
#include "lights/LitPathPick.h"
#include "objects/DesignHost.h"
#include "objects/OutlineHolder.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/WideLine.h"
#include "render/Model.h"
#include "render/RenderContext.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

enum StripRowType {
    kStripTitleRow = 0, kStripGroupRow = 1, kStripStaticRow = 2, kStripTextRow = 3, kStripToggleRow = 11,
    kStripListRow = 13, kStripCurveTypeRow = 23, kStripShapeOptionsRow = 25, kStripLineStyleRow = 28
};
constexpr const wchar_t* kStripOnTimeChoices = L"On time,Off,Night,Dusk to dawn,Always";
constexpr const wchar_t* kStripEffectChoices = L"Effect,None,Blink,Pulsate,Cycle colors,Candle flicker";

long StripParseInt(const std::wstring& text) { return std::wcstol(text.c_str(), nullptr, 10); }

// A typed number that is none (or no finite one) keeps the current value.
float StripParseFloat(const std::wstring& text, float current)
{
    wchar_t* end = nullptr;
    const float value = std::wcstof(text.c_str(), &end);
    return end != text.c_str() && std::isfinite(value) ? value : current;
}

uint32_t StripSwapRedBlue(uint32_t c) { return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu); }

Prop StripTitle(const std::wstring& text) { return Prop(11, text, kStripTitleRow, {}, {}, {}, 0, 0); }
Prop StripGroup(int id, const std::wstring& label)
{
    return Prop(id, label, kStripGroupRow, L"1", StripLight::kClassName, {}, 0, 0);
}
Prop StripList(int id, long value, const wchar_t* params)
{
    return Prop(id, std::to_wstring(value), kStripListRow, params, {}, L"0", 0, 0);
}
Prop StripLineStyleRow(const LineStyle& style) { return Prop(23, style.Format(), kStripLineStyleRow, L"0", {}, {}, 0, 0); }
Prop StripBrightnessRow(float v) { return Prop::MakeFloat(15, kValuePlain, v, 0, 0, 200000, L"Brightness", 0, 4000); }
Prop StripBeamRow(float v) { return Prop::MakeFloat(16, kValueAngle, v, 0, 10, 360, L"Beam angle", 10, 360); }
Prop StripStartRow(float v) { return Prop::MakeFloat(21, kValueLength, v, 0, 0, 1200, L"Start range", 0, 480); }
Prop StripEndRow(float v) { return Prop::MakeFloat(22, kValueLength, v, 0, 4, 1200, L"End range", 4, 480); }
Prop StripHeightRow(float v) { return Prop::MakeFloat(27, kValueLength, v, 0, -3600, 3600, L"Height", 0, 240); }
Prop StripTemperatureRow(float v)
{
    return Prop::MakeFloat(30, kValueKelvin, v, 0, 1000, 10000, L"Color temperature", 1000, 10000);
}
Prop StripSpeedRow(float v) { return Prop::MakeFloat(33, kValuePercent, v, 0, 10, 1000, L"Effect speed", 10, 1000); }
Prop StripOffsetRow(float v) { return Prop::MakeFloat(34, kValueTime, v, 2, 0, 120, L"Effect offset time", 0, 120); }
Prop StripToggle() { return Prop(24, StringTable::Text(6286), kStripToggleRow, {}, {}, {}, 0, 0); }
Prop StripShapeOptions() { return Prop(25, {}, kStripShapeOptionsRow, {}, {}, {}, 0, 0); }

float StripRowFloat(const PropList& rows, int id, float fallback)
{
    const Prop* row = rows.Find(id);
    return row ? StripParseFloat(row->value, fallback) : fallback;
}
long StripRowInt(const PropList& rows, int id, long fallback)
{
    const Prop* row = rows.Find(id);
    return row ? StripParseInt(row->value) : fallback;
}

// The settings a new strip takes from a default table, with the values of a missing row.
void StripTakeDefaults(StripLight& strip, const PropList& d)
{
    strip.brightness = StripRowFloat(d, 15, 300);
    strip.startRange = StripRowFloat(d, 21, 0);
    strip.endRange = StripRowFloat(d, 22, 48);
    strip.beamAngle = StripRowFloat(d, 16, 90);
    strip.onTime = int32_t(StripRowInt(d, 17, 3));
    strip.showShapeRoamview = StripRowInt(d, 20, 1) > 0;
    const Prop* colour = d.Find(31);
    strip.color = colour ? uint32_t(std::wcstoul(colour->value.c_str(), nullptr, 10)) : 0xFFFFFFFFu;
    strip.temperature = StripRowFloat(d, 30, 6500);
    strip.effect = int32_t(StripRowInt(d, 32, 0));
    strip.fxOffset = StripRowFloat(d, 34, 0);
    strip.fxSpeed = StripRowFloat(d, 33, 100);
}

void StripSetPointData(Shape& shape, float height, float direction)
{
    for (Curve* c : shape.curves)
        for (CurvePoint& p : c->points) {
            p.data[0] = height;
            p.data[3] = direction;
        }
}

// A number a design gives that is no finite one reads as 0, as a missing key does.
float StripReadFloat(PersistStream& stream, const wchar_t* key)
{
    float value = 0.0f;
    stream.ReadFloat(key, value);
    return std::isfinite(value) ? value : 0.0f;
}

} // namespace

StripLight::StripLight(const ObjectHandle& handle) : Object(handle)
{
    m_passMask = 0x23B;
    SetStateBits(StateReceivesShadows | StateCastsShadows | StatePlanShadow, false);
    SetStateBits(StateElevation, true);
    model.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(L"StripLight")));
    shape.heightChannel = 0;
    shape.heightsDown = false;
    shape.minHeight = -3600.0f;
    shape.maxHeight = 3600.0f;
}

StripLight::~StripLight() = default;

Model* StripLight::GetModel() const { return static_cast<Model*>(model.Get()); }

bool StripLight::IsClosed() const { return !shape.curves.empty() && shape.curves[0] && shape.curves[0]->closed; }

PropList& StripLight::DefaultProps()
{
    static PropList table;
    return table;
}

void StripLight::InitClassDefaults()
{
    PropList& t = DefaultProps();
    if (!t.empty())
        return;
    t.Set(StripTitle(LoadStringWithArg(6438, kNameId)));
    t.Set(StripGroup(12, StringTable::Text(6229)));
    t.Set(StripBrightnessRow(300));
    t.Set(StripBeamRow(90));
    t.Set(StripStartRow(0));
    t.Set(StripEndRow(48));
    t.Set(StripList(17, 3, kStripOnTimeChoices));
    LineStyle line;
    line.width = 2.0f;
    t.Set(StripLineStyleRow(line));
    t.Set(StripToggle());
    t.Set(StripShapeOptions());
    t.Set(Prop(26, L"1", kStripCurveTypeRow, StringTable::Text(6121), {}, L"0", 0, 0));
    t.Set(StripHeightRow(12));
    t.Set(StripGroup(29, L"Color"));
    t.Set(Prop::MakeColor(31, 0xFFFFFFFFu, L"Filter color"));
    t.Set(StripTemperatureRow(6500));
    t.Set(StripList(32, 0, kStripEffectChoices));
    t.Set(StripSpeedRow(100));
    t.Set(StripOffsetRow(0));
    RegisterDefaultProps(kClassId, t);
}

void StripLight::InitNew(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed, float height)
{
    InitClassDefaults();
    const PropList& d = DefaultProps();
    StripTakeDefaults(*this, d);
    shape.SetFromPoints(kIdentityMatrix, points, types, closed);
    StripSetPointData(shape, height, -90.0f);
    const Prop* line = d.Find(23);
    lineStyle.Parse(line ? line->value : std::wstring());
    MarkChanged(1);
}

void StripLight::SetShapeFrom(const Shape& source, int sourceClassId, const PropList* defaults)
{
    shape.CopyFrom(source, 0);
    shape.autoOrient = false;
    shape.RemoveHoles();
    shape.heightChannel = 0;
    shape.heightsDown = false;
    shape.minHeight = -3600.0f;
    shape.maxHeight = 3600.0f;
    shape.selection.clear();
    if (defaults) {
        StripTakeDefaults(*this, *defaults);
        const Prop* line = defaults->Find(23);
        lineStyle.Parse(line ? line->value : std::wstring());
        for (Curve* c : shape.curves)
            for (CurvePoint& p : c->points)
                p.data[3] = -90.0f;
    } else if (sourceClassId != kClassId) {
        StripSetPointData(shape, 12.0f, 0.0f);
    }
    MarkChanged(1);
}

void StripLight::SetTransform(const Mat4& matrix)
{
    shape.transform = matrix;
    MarkChanged(1);
}

void StripLight::RebuildTransformed(const Mat4& matrix)
{
    const Mat4 saved = shape.transform;
    Mat4Multiply(shape.transform, matrix);
    Rebuild();
    shape.transform = saved;
}

Vec3 StripLight::GetPivot() const
{
    if (Box3IsEmpty(bounds))
        return {0, elevation, 0};
    const Vec3 centre = Box3Center(bounds);
    return {centre.x, elevation, centre.z};
}

void StripLight::Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly,
                           bool snap)
{
    Mat4 matrix = reference;
    if (heightOnly) {
        elevation = std::clamp(offset.y + position.y, -3600.0f, 3600.0f);
        if (snap && std::fabs(elevation) < 6.0f)
            elevation = 0.0f;
    } else if (offset.x != 0.0f || offset.y != 0.0f || offset.z != 0.0f) {
        Mat4 move = kIdentityMatrix;
        Mat4Translate(move, offset.x, offset.y, offset.z);
        Mat4Multiply(matrix, move);
    }
    SetTransform(matrix);
}

Rect2 StripLight::GetViewRect() const
{
    Model* m = GetModel();
    const RenderContext* view = ShapeViewState::Current().view;
    if (!m || !view)
        return OutlineViewRect(shape.poly);
    return m->GetViewRect(*view, uint32_t(view->id), int(view->purpose));
}

std::wstring StripLight::GetDisplayName(int& nameId) const
{
    nameId = int(kNameId);
    return {};
}

void StripLight::GetModels(std::vector<Model*>& models) const
{
    if (Model* m = GetModel())
        models.push_back(m);
}

bool StripLight::IsPickable(const PickQuery& query) const { return query.Mode == 1; }

void StripLight::IntersectRay(PickQuery& query)
{
    PickLitPath(shape, IsClosed(), query, this);
    if (Model* m = GetModel())
        m->Pick(query, this, 0);
}

void StripLight::AddMaterialListRows()
{
    TheDesignHost().AddMaterialListRow(6068, 10255, product, shape.poly.GetLength(), 1, 0);
}

// ---- Property rows ----

void StripLight::ListProperties(PropList& props) const
{
    if (props.empty())
        props.Set(StripTitle(LoadStringWithArg(6445, kNameId)));
    const bool editPoints = ShapeViewState::Current().editPoints;
    props.Set(StripGroup(12, StringTable::Text(6229)));
    props.Set(Prop(13, FormatValue(kValueLength, length, 0), kStripStaticRow, L"Length", {}, {}, 0, 0));
    props.Set(Prop(14, product, kStripTextRow, L"Product", {}, {}, 0, 0));
    props.Set(Prop::MakeFloat(18, kValueLength, elevation, 0, -3600, 3600, L"Elevation", 0, 360));
    props.Set(StripBrightnessRow(brightness));
    props.Set(StripBeamRow(beamAngle));
    props.Set(StripStartRow(startRange));
    props.Set(StripEndRow(endRange));
    props.Set(Prop::MakeTyped(17, onTime, kStripListRow, kStripOnTimeChoices, L""));
    props.Set(Prop::MakeChoice(19, IsClosed() ? 1 : 0, StringTable::Text(6265)));
    props.Set(Prop::MakeChoice(20, showShapeRoamview ? 1 : 0, L"Show shape in Roamview Walkthrough"));
    props.Set(StripLineStyleRow(lineStyle));
    props.Set(StripToggle());
    props.Set(StripShapeOptions());
    props.Set(Prop::MakeTyped(26, shape.GetCommonPointType(editPoints), kStripCurveTypeRow, StringTable::Text(6121),
                              L"1"));
    props.Set(StripHeightRow(shape.GetCommonPointData(0, editPoints)));
    props.Set(Prop::MakeFloat(28, kValueAngle, shape.GetCommonPointData(3, editPoints), 0, -359, 359,
                              L"Beam direction", -359, 359));
    props.Set(StripGroup(29, L"Color"));
    props.Set(Prop::MakeColor(31, color, L"Filter color"));
    props.Set(StripTemperatureRow(temperature));
    props.Set(StripList(32, effect, kStripEffectChoices));
    props.Set(StripSpeedRow(fxSpeed));
    props.Set(StripOffsetRow(fxOffset));
}

void StripLight::SetProperty(int id, const std::wstring& value)
{
    const bool editPoints = ShapeViewState::Current().editPoints;
    switch (id) {
    case 14: product = std::wstring(TrimWide(value)); return;
    case 15: brightness = StripParseFloat(value, brightness); break;
    case 16: beamAngle = StripParseFloat(value, beamAngle); break;
    case 18: elevation = StripParseFloat(value, elevation); break;
    case 21: startRange = StripParseFloat(value, startRange); break;
    case 22: endRange = StripParseFloat(value, endRange); break;
    case 30: temperature = StripParseFloat(value, temperature); break;
    case 33: fxSpeed = StripParseFloat(value, fxSpeed); break;
    case 34: fxOffset = StripParseFloat(value, fxOffset); break;
    case 17: onTime = int32_t(StripParseInt(value)); break;
    case 32: effect = int32_t(StripParseInt(value)); break;
    case 19: {
        const bool closed = StripParseInt(value) > 0;
        if (!closed)
            shape.RemoveHoles();
        if (!shape.curves.empty() && shape.curves[0])
            shape.curves[0]->SetClosed(closed, false);
        break;
    }
    case 20: showShapeRoamview = StripParseInt(value) > 0; break;
    case 23: lineStyle.Parse(value); break;
    case 26:
        if (!shape.SetCurveTypeProperty(value, nullptr, editPoints))
            return;
        break;
    case 27:
    case 28: {
        const int channel = id == 27 ? 0 : 3;
        std::wstring oldText, newText;
        std::vector<float> oldRecords, newRecords;
        shape.GetDataProperty(channel, editPoints, oldText, oldRecords);
        shape.SetDataProperty(channel, value, nullptr, editPoints);
        shape.GetDataProperty(channel, editPoints, newText, newRecords);
        if (oldText == newText && oldRecords == newRecords)
            return;
        break;
    }
    case 31: color = uint32_t(std::wcstoul(value.c_str(), nullptr, 10)); break;
    default: return;
    }
    MarkChanged(1);
}

void StripLight::GetProperty(int id, std::wstring& value) const
{
    const bool editPoints = ShapeViewState::Current().editPoints;
    switch (id) {
    case 14: value = product; return;
    case 15: value = std::to_wstring(brightness); return;
    case 16: value = std::to_wstring(beamAngle); return;
    case 18: value = std::to_wstring(elevation); return;
    case 21: value = std::to_wstring(startRange); return;
    case 22: value = std::to_wstring(endRange); return;
    case 30: value = std::to_wstring(temperature); return;
    case 33: value = std::to_wstring(fxSpeed); return;
    case 34: value = std::to_wstring(fxOffset); return;
    case 17: value = std::to_wstring(onTime); return;
    case 32: value = std::to_wstring(effect); return;
    case 19: value = std::to_wstring(IsClosed() ? 1 : 0); return;
    case 20: value = std::to_wstring(showShapeRoamview ? 1 : 0); return;
    case 23: value = lineStyle.Format(); return;
    case 26: {
        std::vector<PointTypeRecord> records;
        shape.GetCurveTypeProperty(editPoints, value, records);
        return;
    }
    case 27:
    case 28: {
        std::vector<float> records;
        shape.GetDataProperty(id == 27 ? 0 : 3, editPoints, value, records);
        return;
    }
    case 31: value = std::to_wstring(color); return;
    default: return;
    }
}

// ---- Keys ----

void StripLight::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteString(L"Product", product);
    stream.WriteFloat(L"Elevation", elevation);
    stream.WriteFloat(L"Brightness", brightness);
    stream.WriteFloat(L"StartRange", startRange);
    stream.WriteFloat(L"EndRange", endRange);
    stream.WriteFloat(L"BeamAngle", beamAngle);
    stream.WriteInt(L"OnTime", onTime);
    stream.WriteInt(L"ShowShapeRoamview", showShapeRoamview ? 1 : 0);
    stream.WriteUnsigned(L"Color", StripSwapRedBlue(color));
    stream.WriteFloat(L"Temperature", temperature);
    stream.WriteInt(L"Effect", effect);
    stream.WriteFloat(L"FxSpeed", fxSpeed);
    stream.WriteFloat(L"FxOffset", fxOffset);
    stream.WriteValue(L"LineStyle", lineStyle.Format());
    shape.Save(stream);
}

void StripLight::Load(PersistStream& stream)
{
    Object::Load(stream);
    product.clear();
    stream.ReadString(L"Product", product);
    elevation = std::clamp(StripReadFloat(stream, L"Elevation"), -3600.0f, 3600.0f);
    brightness = StripReadFloat(stream, L"Brightness");
    startRange = StripReadFloat(stream, L"StartRange");
    endRange = StripReadFloat(stream, L"EndRange");
    beamAngle = StripReadFloat(stream, L"BeamAngle");
    stream.ReadValue(L"Falloff");
    onTime = 0;
    stream.ReadInt(L"OnTime", onTime);
    int32_t flag = 0;
    stream.ReadInt(L"ShowShapeRoamview", flag);
    showShapeRoamview = flag > 0;
    uint32_t c = 0;
    stream.ReadUnsigned(L"Color", c);
    color = StripSwapRedBlue(c);
    temperature = StripReadFloat(stream, L"Temperature");
    effect = 0;
    stream.ReadInt(L"Effect", effect);
    fxSpeed = StripReadFloat(stream, L"FxSpeed");
    fxOffset = StripReadFloat(stream, L"FxOffset");
    std::wstring line;
    stream.ReadValue(L"LineStyle", line);
    lineStyle.Parse(line);
    shape.Load(stream);
    shape.heightChannel = 0;
    shape.heightsDown = false;
    shape.minHeight = -3600.0f;
    shape.maxHeight = 3600.0f;
    MarkChanged(1);
}

std::unique_ptr<PropDlg> StripLight::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<StripLightPropDlg>();
    panel->InitForSelection(selection, -1, -1, kToggleRow, kCurveTypeRow, -1);
    return panel;
}
