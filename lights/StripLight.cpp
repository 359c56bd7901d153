/*
 * Holds the settings of a strip light and moves them between the default table, the property panel
 * and the design's stream. A new strip fills its settings from the table, then takes its outline;
 * later edits arrive by row number through SetProperty. The row numbers tie the default table,
 * ListProperties, SetProperty and GetProperty together, so a number must mean the same setting in
 * all of them. Creation and loading end in MarkChanged, after the members and the shape are in
 * place.
 */
#include "lights/StripLight.h"

#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "lights/StripLightPropDlg.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "shape/Curve.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

// The first word is the row's label and the choices count from there: None is 0, Blink 1, Candle
// flicker 4. The number is what gets saved, so a new effect belongs at the end.
constexpr const wchar_t* kStripEffectChoices = L"Effect,None,Blink,Pulsate,Cycle colors,Candle flicker";

} // namespace

// The strip's own rows; the rest are the lit path's.
Prop StripLight::BeamRow(float v) { return Prop::MakeFloat(16, kValueAngle, v, 0, 10, 360, L"Beam angle", 10, 360); }
Prop StripLight::StartRow(float v) { return Prop::MakeFloat(21, kValueLength, v, 0, 0, 1200, L"Start range", 0, 480); }
Prop StripLight::EndRow(float v) { return Prop::MakeFloat(22, kValueLength, v, 0, 4, 1200, L"End range", 4, 480); }
Prop StripLight::TemperatureRow(float v)
{
    return Prop::MakeFloat(30, kValueKelvin, v, 0, 1000, 10000, L"Color temperature", 1000, 10000);
}
Prop StripLight::SpeedRow(float v) { return Prop::MakeFloat(33, kValuePercent, v, 0, 10, 1000, L"Effect speed", 10, 1000); }
Prop StripLight::OffsetRow(float v) { return Prop::MakeFloat(34, kValueTime, v, 2, 0, 120, L"Effect offset time", 0, 120); }

// The settings a new strip takes from a default table, with the values of a missing row.
void StripLight::TakeDefaults(const PropList& d)
{
    // The fallbacks repeat the values InitClassDefaults puts in the table, so change both
    // together. InitClassDefaults sets no row 20, so unless one is added later the fallback of 1
    // decides it for a new strip.
    brightness = RowFloat(d, 15, 300);
    startRange = RowFloat(d, 21, 0);
    endRange = RowFloat(d, 22, 48);
    beamAngle = RowFloat(d, 16, 90);
    onTime = int32_t(RowInt(d, 17, 3));
    showShapeRoamview = RowInt(d, 20, 1) > 0;
    const Prop* colour = d.Find(31);
    // The colour is unsigned decimal text. White is 4294967295, which a signed 32-bit number can't
    // hold, hence wcstoul.
    color = colour ? uint32_t(std::wcstoul(colour->value.c_str(), nullptr, 10)) : 0xFFFFFFFFu;
    temperature = RowFloat(d, 30, 6500);
    effect = int32_t(RowInt(d, 32, 0));
    fxOffset = RowFloat(d, 34, 0);
    fxSpeed = RowFloat(d, 33, 100);
    const Prop* line = d.Find(23);
    lineStyle.Parse(line ? line->value : std::wstring());
}

StripLight::StripLight(const ObjectHandle& handle) : LitPath(handle, L"StripLight") {}

StripLight::~StripLight() = default;

PropList& StripLight::DefaultProps()
{
    // One table for the class, made on the first call and handed out by reference, so a change to
    // it reaches strips created later.
    static PropList table;
    return table;
}

void StripLight::InitClassDefaults()
{
    PropList& t = DefaultProps();
    // A filled table stays as it is. InitNew calls this for every strip, and without the check
    // changed defaults would go back to these values.
    if (!t.empty())
        return;
    t.Set(TitleRow(LoadStringWithArg(6438, kNameId)));
    t.Set(GroupRow(12, StringTable::Text(6229), kClassName));
    t.Set(BrightnessRow(300));
    t.Set(BeamRow(90));
    t.Set(StartRow(0));
    t.Set(EndRow(48));
    t.Set(ListRow(17, 3, kOnTimeChoices));
    LineStyle line;
    line.width = 2.0f;
    t.Set(LineStyleRow(23, line));
    t.Set(ToggleRow(24));
    t.Set(ShapeOptionsRow(25));
    t.Set(CurveTypeDefaultRow(26));
    t.Set(HeightRow(27, 12));
    t.Set(GroupRow(29, L"Color", kClassName));
    t.Set(Prop::MakeColor(31, 0xFFFFFFFFu, L"Filter color"));
    t.Set(TemperatureRow(6500));
    t.Set(ListRow(32, 0, kStripEffectChoices));
    t.Set(SpeedRow(100));
    t.Set(OffsetRow(0));
    RegisterDefaultProps(kClassId, t);
}

void StripLight::InitNew(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed, float height)
{
    // The order matters: the table must be filled before it is read, and the points must exist
    // before SetPointData gives them the height and a beam of -90, straight down.
    InitClassDefaults();
    TakeDefaults(DefaultProps());
    shape.SetFromPoints(kIdentityMatrix, points, types, closed);
    SetPointData(height, -90.0f);
    MarkChanged(1);
}

void StripLight::SetShapeFrom(const Shape& source, int sourceClassId, const PropList* defaults)
{
    TakeOutline(source);
    // Without defaults the strip's settings stay untouched. An outline from another class then
    // gets height 12 and beam direction 0 on its points, while one from another strip keeps the
    // point data it came with.
    if (defaults) {
        TakeDefaults(*defaults);
        // A strip drawn over an outline keeps the outline's heights and beams straight down.
        for (Curve* c : shape.curves)
            for (CurvePoint& p : c->points)
                p.data[3] = -90.0f;
    } else if (sourceClassId != kClassId) {
        SetPointData(12.0f, 0.0f);
    }
    MarkChanged(1);
}

std::wstring StripLight::GetDisplayName(int& nameId) const
{
    nameId = int(kNameId);
    return {};
}

void StripLight::AddMaterialListRows()
{
    TheDesignHost().AddMaterialListRow(6068, 10255, product, shape.poly.GetLength(), 1, 0);
}

// ---- Property rows ----

void StripLight::ListProperties(PropList& props) const
{
    ListHeadRows(props, kNameId, length, 18);
    const bool editPoints = ShapeViewState::Current().editPoints;
    props.Set(BrightnessRow(brightness));
    props.Set(BeamRow(beamAngle));
    props.Set(StartRow(startRange));
    props.Set(EndRow(endRange));
    props.Set(Prop::MakeTyped(17, onTime, kListRowType, kOnTimeChoices, L""));
    props.Set(Prop::MakeChoice(19, IsClosed() ? 1 : 0, StringTable::Text(6265)));
    props.Set(Prop::MakeChoice(20, showShapeRoamview ? 1 : 0, L"Show shape in Roamview Walkthrough"));
    props.Set(LineStyleRow(23, lineStyle));
    props.Set(ToggleRow(24));
    props.Set(ShapeOptionsRow(25));
    ListPointRows(props, 26, 27);
    props.Set(Prop::MakeFloat(28, kValueAngle, shape.GetCommonPointData(3, editPoints), 0, -359, 359,
                              L"Beam direction", -359, 359));
    props.Set(GroupRow(29, L"Color", kClassName));
    props.Set(Prop::MakeColor(31, color, L"Filter color"));
    props.Set(TemperatureRow(temperature));
    props.Set(ListRow(32, effect, kStripEffectChoices));
    props.Set(SpeedRow(fxSpeed));
    props.Set(OffsetRow(fxOffset));
}

// Sets one row from its text. A case that breaks goes on to MarkChanged; one that returns leaves
// the strip unmarked, as the product text, an unknown number and a point edit without effect do.
void StripLight::SetProperty(int id, const std::wstring& value)
{
    const bool editPoints = ShapeViewState::Current().editPoints;
    switch (id) {
    case 14: product = std::wstring(TrimWide(value)); return;
    case 15: brightness = ParseFloat(value, brightness); break;
    case 16: beamAngle = ParseFloat(value, beamAngle); break;
    case 18: elevation = ParseFloat(value, elevation); break;
    case 21: startRange = ParseFloat(value, startRange); break;
    case 22: endRange = ParseFloat(value, endRange); break;
    case 30: temperature = ParseFloat(value, temperature); break;
    case 33: fxSpeed = ParseFloat(value, fxSpeed); break;
    case 34: fxOffset = ParseFloat(value, fxOffset); break;
    case 17: onTime = int32_t(ParseInt(value)); break;
    case 32: effect = int32_t(ParseInt(value)); break;
    case 19: SetClosedText(value); break;
    case 20: showShapeRoamview = ParseInt(value) > 0; break;
    case 23: lineStyle.Parse(value); break;
    case 26:
        if (!shape.SetCurveTypeProperty(value, nullptr, editPoints))
            return;
        break;
    case 27:
    case 28: {
        // Row 27 is channel 0, the height; row 28 is channel 3, the beam direction. The shape's
        // data is read before and after the edit, and when both text and records match, nothing is
        // marked. Typing 12 over points already at 12 is such a case.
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

// The text has the form SetProperty reads back: a brightness of 300 gives 300.000000, a switch 0
// or 1, white 4294967295. An unknown number leaves value as the caller passed it.
void StripLight::GetProperty(int id, std::wstring& value) const
{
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
    case 26: GetCurveTypeText(value); return;
    case 27:
    case 28: {
        std::vector<float> records;
        shape.GetDataProperty(id == 27 ? 0 : 3, ShapeViewState::Current().editPoints, value, records);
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
    // Stored with red and blue exchanged; Load applies the same swap, so the two must stay paired.
    stream.WriteUnsigned(L"Color", SwapRedBlue(color));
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
    // Cleared before the read so that a reused object can't keep its former product if the read
    // sets nothing. The integers below start from 0 for the same reason.
    product.clear();
    stream.ReadString(L"Product", product);
    elevation = std::clamp(ReadFloat(stream, L"Elevation"), -3600.0f, 3600.0f);
    brightness = ReadFloat(stream, L"Brightness");
    startRange = ReadFloat(stream, L"StartRange");
    endRange = ReadFloat(stream, L"EndRange");
    beamAngle = ReadFloat(stream, L"BeamAngle");
    stream.ReadValue(L"Falloff");
    onTime = 0;
    stream.ReadInt(L"OnTime", onTime);
    int32_t flag = 0;
    stream.ReadInt(L"ShowShapeRoamview", flag);
    showShapeRoamview = flag > 0;
    uint32_t c = 0;
    stream.ReadUnsigned(L"Color", c);
    color = SwapRedBlue(c);
    temperature = ReadFloat(stream, L"Temperature");
    effect = 0;
    stream.ReadInt(L"Effect", effect);
    fxSpeed = ReadFloat(stream, L"FxSpeed");
    fxOffset = ReadFloat(stream, L"FxOffset");
    std::wstring line;
    stream.ReadValue(L"LineStyle", line);
    lineStyle.Parse(line);
    shape.Load(stream);
    // Heights are set up only once the outline is loaded, and the change is marked last, when the
    // members have their values.
    SetUpHeights();
    MarkChanged(1);
}

std::unique_ptr<PropDlg> StripLight::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<StripLightPropDlg>();
    panel->InitForSelection(selection, -1, -1, kToggleRow, kCurveTypeRow, -1);
    return panel;
}
