/*
 * Holds the settings of a string of bulbs along a drawn path and moves them between the default
 * table, the property panel, undo data and the stream. New lights take their settings from a table
 * through TakeDefaults; later edits arrive by row id in SetProperty, which GetProperty mirrors.
 * Bulb type and effect are tied together, so each travels with the other as a companion value in
 * the undo data. Edits and loads end in MarkChanged, except where an edit is refused or changes
 * nothing.
 */
#include "lights/StringLight.h"

#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/DesignHost.h"
#include "lights/StringLightPropDlg.h"
#include "lights/StripLightBatch.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Geom.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

constexpr uint32_t kStringLightNameId = 10216;
// The first entry is the label and the choices count from 0, so 3 is C9. The order must match
// kBulbWidth and kBulbLength, and the code tests for 6 (dripping icicle) and 7 (meteor shower) by
// number.
constexpr const wchar_t* kBulbTypeChoices = L"Bulb type,Mini,C6,C7,C9,Globe,Icicle,Dripping icicle,Meteor shower";
constexpr const wchar_t* kColorCountChoices = L"Colors,1,2,3,4,5";
constexpr const wchar_t* kBulbLengthChoices = L"Bulb lengths,1,2,3,4";
// The choices run from 0 (None) to 8 (Twinkle). Effects 9 and 10 are not offered here: SetProperty
// sets them when bulb type 6 or 7 is picked.
constexpr const wchar_t* kEffectChoices =
    L"Effect,None,Blink,Chase,Glow,Alternate blink,Alternate glow,Marquee,Sparkle,Twinkle";
constexpr uint32_t kStringDefaultColors[5] = {0xFFFFFFFFu, 0xFF0D0DEAu, 0xFFDE530Au, 0xFF1AF2FBu, 0xFF24D024u};

// The bulb type indexes the per-type tables: whatever a design or a panel says, it stays one.
int32_t StringLightBulbIndex(long value) { return int32_t(std::clamp(value, 0L, long(StringLight::kBulbTypes - 1))); }

// The string's own rows; the rest are the lit path's.
Prop StringBeamRow(float v) { return Prop::MakeFloat(16, kValueAngle, v, 0, 10, 360, L"Beam angle"); }
Prop StringStartRow(float v) { return Prop::MakeFloat(22, kValueLength, v, 0, 4, 1200, L"Start range", 4, 480); }
Prop StringEndRow(float v) { return Prop::MakeFloat(23, kValueLength, v, 0, 4, 1200, L"End range", 4, 480); }
Prop StringSpacingRow(float v) { return Prop::MakeFloat(31, kValueLength, v, 1, 1, 60, L"Spacing"); }
Prop StringSpeedRow(float v) { return Prop::MakeFloat(45, kValuePercent, v, 0, 10, 1000, L"Effect speed"); }
Prop StringOffsetRow(float v) { return Prop::MakeFloat(46, kValueTime, v, 2, 0, 120, L"Effect offset time"); }
Prop StringColorRow(int index, uint32_t colour)
{
    // Ids 39 to 43 belong to colours 0 to 4, shown as "Color 1" to "Color 5"; SetProperty and
    // GetProperty subtract the same 39.
    return Prop::MakeColor(39 + index, colour, L"Color " + std::to_wstring(index + 1));
}

// A companion value travels as the undo data's first entry.
void StringPutCompanion(PropUndoData* undo, int32_t value)
{
    // A null pointer means the caller keeps no undo data, so nothing is written.
    if (!undo)
        return;
    std::vector<uint8_t> bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    // Replaces whatever the undo data held with a single entry of four bytes, the form
    // StringGetCompanion accepts.
    undo->assign(1, bytes);
}

bool StringGetCompanion(const PropUndoData* undo, int32_t& value)
{
    // On missing data or an entry of another size the value is left untouched, and the caller
    // falls back to its own rule for the pair.
    if (!undo || undo->empty() || (*undo)[0].size() != 4)
        return false;
    std::memcpy(&value, (*undo)[0].data(), 4);
    return true;
}

} // namespace

// Both tables are indexed by bulb type, so a new type needs an entry in each, in the position of
// its choice.
const float StringLight::kBulbWidth[kBulbTypes] = {0.35f, 0.75f, 1.0f, 1.5f, 4.0f, 0.35f, 1.2f, 1.0f};
const float StringLight::kBulbLength[kBulbTypes] = {1.5f, 1.125f, 2.0f, 2.5f, 4.0f, 1.5f, 12.0f, 20.0f};

StringLight::StringLight(const ObjectHandle& handle) : LitPath(handle, L"StringLight")
{
    startRange = 12.0f;
    static const float kDripLengths[4] = {12, 8, 6, 4}, kMeteorLengths[4] = {20, 24, 36, 12};
    // Types 6 and 7 start with four different lengths, the others with their single length
    // repeated: type 3 gets 2.5 four times. Each type keeps its own set, so switching type and
    // back loses no edited length.
    for (int t = 0; t < kBulbTypes; ++t)
        for (int i = 0; i < 4; ++i)
            bulbLengths[t][i] = t == 6 ? kDripLengths[i] : t == 7 ? kMeteorLengths[i] : kBulbLength[t];
}

StringLight::~StringLight() = default;

// Load keeps the stored count as it is read, so code that indexes colors should go through this: a
// stored 0 gives 1 and a stored 9 gives 5.
int StringLight::ColourCount() const { return std::clamp(int(numColors), 1, 5); }
// Does the same for the four lengths of a bulb type: a stored 0 gives 1 and a stored 7 gives 4.
int StringLight::LengthCount() const { return std::clamp(int(numBulbLengths), 1, 4); }

PropList& StringLight::DefaultProps()
{
    static PropList table;
    return table;
}

void StringLight::InitClassDefaults()
{
    // A filled table is left alone, since InitNew calls this for every new light and must not undo
    // changed defaults.
    PropList& t = DefaultProps();
    if (!t.empty())
        return;
    t.Set(TitleRow(LoadStringWithArg(6438, kStringLightNameId)));
    const Prop options = GroupRow(12, StringTable::Text(6229), kClassName);
    t.Set(options);
    t.Set(BrightnessRow(300));
    t.Set(StringBeamRow(90));
    t.Set(StringStartRow(12));
    t.Set(StringEndRow(48));
    t.Set(ListRow(17, 3, kOnTimeChoices));
    t.Set(Prop::MakeColor(18, 0xFF000000u, L"Cord color"));
    t.Set(options);
    LineStyle line;
    line.width = 2.0f;
    t.Set(LineStyleRow(24, line));
    t.Set(ToggleRow(25));
    t.Set(ShapeOptionsRow(26));
    t.Set(CurveTypeDefaultRow(27));
    t.Set(HeightRow(28, 12));
    t.Set(GroupRow(30, L"Lights", kClassName));
    t.Set(StringSpacingRow(12));
    t.Set(ListRow(32, 3, kBulbTypeChoices));
    t.Set(ListRow(38, 5, kColorCountChoices));
    for (int i = 0; i < 5; ++i)
        t.Set(StringColorRow(i, kStringDefaultColors[i]));
    t.Set(ListRow(44, 0, kEffectChoices));
    t.Set(StringSpeedRow(100));
    t.Set(StringOffsetRow(0));
    RegisterDefaultProps(kClassId, t);
}

// The ten settings a new light takes from a default table, with the values of a missing row.
void StringLight::TakeDefaults(const PropList& d)
{
    brightness = RowFloat(d, 15, 300);
    startRange = RowFloat(d, 22, 12);
    endRange = RowFloat(d, 23, 48);
    beamAngle = RowFloat(d, 16, 90);
    onTime = int32_t(RowInt(d, 17, 3));
    // InitClassDefaults sets no row 21, so unless the table has gained one, the fallback of 1
    // shows the cord.
    showCord = RowInt(d, 21, 1) > 0;
    const Prop* cord = d.Find(18);
    // Colours travel as unsigned decimal text: 0xFF000000 is "4278190080". That is above the
    // largest signed 32-bit number, so a signed parse would not do on platforms with a 32-bit
    // long.
    cordColor = cord ? uint32_t(std::wcstoul(cord->value.c_str(), nullptr, 10)) : 0xFFFFFFFFu;
    fxType = int32_t(RowInt(d, 44, 0));
    fxOffset = RowFloat(d, 46, 0);
    fxSpeed = RowFloat(d, 45, 100);
    const Prop* line = d.Find(24);
    lineStyle.Parse(line ? line->value : std::wstring());
}

void StringLight::InitNew(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed, float height)
{
    // The table has to be filled before TakeDefaults reads it; on an empty one every setting would
    // get its fallback.
    InitClassDefaults();
    TakeDefaults(DefaultProps());
    shape.SetFromPoints(kIdentityMatrix, points, types, closed);
    // Comes after SetFromPoints, because the height and angle are meant for the points that call
    // creates.
    SetPointData(height, -90.0f);
    MarkChanged(1);
}

void StringLight::SetShapeFrom(const Shape& source, int sourceClassId, const PropList* defaults)
{
    // With a table, the settings come from it. Without one, an outline from another class gets
    // fixed point data, while one from another string light is left with what TakeOutline gave it.
    TakeOutline(source);
    if (defaults)
        TakeDefaults(*defaults);
    else if (sourceClassId != kClassId)
        SetPointData(12.0f, 0.0f);
    MarkChanged(1);
}

std::wstring StringLight::GetDisplayName(int& nameId) const
{
    nameId = int(kStringLightNameId);
    return {};
}

std::wstring StringLight::GetDescription(int& nameId) const { return GetDisplayName(nameId); }

void StringLight::AddMaterialListRows()
{
    // The listed quantity is the length of the outline, not the cordLength that ListProperties
    // passes on for the panel.
    TheDesignHost().AddMaterialListRow(6068, 10254, product, shape.poly.GetLength(), 1, 0);
}

// ---- Property rows ----

void StringLight::ListProperties(PropList& props) const
{
    ListHeadRows(props, kStringLightNameId, cordLength, 19);
    const bool editPoints = ShapeViewState::Current().editPoints;
    props.Set(BrightnessRow(brightness));
    props.Set(StringBeamRow(beamAngle));
    props.Set(StringStartRow(startRange));
    props.Set(StringEndRow(endRange));
    props.Set(Prop::MakeTyped(17, onTime, kListRowType, kOnTimeChoices, L""));
    props.Set(Prop::MakeColor(18, cordColor, L"Cord color"));
    props.Set(Prop::MakeChoice(20, IsClosed() ? 1 : 0, StringTable::Text(6265)));
    props.Set(Prop::MakeChoice(21, showCord ? 1 : 0, StringTable::Text(10219)));
    props.Set(LineStyleRow(24, lineStyle));
    props.Set(ToggleRow(25));
    props.Set(ShapeOptionsRow(26));
    ListPointRows(props, 27, 28);
    props.Set(Prop::MakeFloat(29, kValueAngle, shape.GetCommonPointData(3, editPoints), 0, -359, 359,
                              L"Beam direction"));
    props.Set(GroupRow(30, L"Lights", kClassName));
    props.Set(StringSpacingRow(spacing));
    props.Set(ListRow(32, bulbType, kBulbTypeChoices));
    // Counts are shown as choice indexes, one less than the count: two lengths give choice 1,
    // whose text is "2".
    props.Set(ListRow(33, numBulbLengths - 1, kBulbLengthChoices));
    // The four length rows show the set of the current bulb type only, so the same ids 34 to 37
    // stand for other values once the type changes.
    const int type = StringLightBulbIndex(bulbType);
    for (int i = 0; i < 4; ++i)
        props.Set(Prop::MakeFloat(34 + i, kValueLength, bulbLengths[type][i], 1, 6, 60,
                                  L"Length " + std::to_wstring(i + 1)));
    props.Set(ListRow(38, numColors - 1, kColorCountChoices));
    for (int i = 0; i < 5; ++i)
        props.Set(StringColorRow(i, colors[i]));
    props.Set(ListRow(44, fxType, kEffectChoices));
    props.Set(StringSpeedRow(fxSpeed));
    props.Set(StringOffsetRow(fxOffset));
}

void StringLight::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    const bool editPoints = ShapeViewState::Current().editPoints;
    int32_t companion = 0;
    // Read ahead of the switch because rows 32 and 44 both need it; other rows ignore it.
    const bool hasCompanion = StringGetCompanion(undo, companion);
    switch (id) {
    case 14: product = std::wstring(TrimWide(value)); break;
    // The present value is passed along as the fallback, here and in the other float rows.
    case 15: brightness = ParseFloat(value, brightness); break;
    case 16: beamAngle = ParseFloat(value, beamAngle); break;
    case 19: elevation = ParseFloat(value, elevation); break;
    case 22: startRange = ParseFloat(value, startRange); break;
    case 23: endRange = ParseFloat(value, endRange); break;
    case 31: spacing = ParseFloat(value, spacing); break;
    case 45: fxSpeed = ParseFloat(value, fxSpeed); break;
    case 46: fxOffset = ParseFloat(value, fxOffset); break;
    case 17: onTime = int32_t(ParseInt(value)); break;
    case 18: cordColor = uint32_t(std::wcstoul(value.c_str(), nullptr, 10)); break;
    case 39: case 40: case 41: case 42: case 43:
        colors[id - 39] = uint32_t(std::wcstoul(value.c_str(), nullptr, 10));
        break;
    case 20: SetClosedText(value); break;
    case 21: showCord = ParseInt(value) > 0; break;
    case 24: lineStyle.Parse(value); break;
    case 27:
        // A false result returns before MarkChanged, so no rebuild is asked for.
        if (!shape.SetCurveTypeProperty(value, nullptr, editPoints))
            return;
        break;
    case 28:
    case 29: {
        // Row 28 edits the height in channel 0 and row 29 the beam direction in channel 3.
        const int channel = id == 28 ? 0 : 3;
        std::vector<float> records;
        // Separate values per point come back as raw floats, taken only when the text is empty and
        // the single entry is a non-empty multiple of four bytes. Eight bytes give two records;
        // ten bytes are ignored, and the text is used alone.
        if (undo && undo->size() == 1 && (*undo)[0].size() % 4 == 0 && !(*undo)[0].empty() && value.empty()) {
            records.resize((*undo)[0].size() / 4);
            std::memcpy(records.data(), (*undo)[0].data(), (*undo)[0].size());
        }
        // The common value, the text and the records are all taken before the edit and compared
        // afterwards. Comparing the records catches an edit that changes single points while the
        // common value stays the same.
        const float before = shape.GetCommonPointData(channel, editPoints);
        std::wstring oldText;
        std::vector<float> oldRecords;
        shape.GetDataProperty(channel, editPoints, oldText, oldRecords);
        shape.SetDataProperty(channel, value, records.empty() ? nullptr : &records, editPoints);
        std::wstring newText;
        std::vector<float> newRecords;
        shape.GetDataProperty(channel, editPoints, newText, newRecords);
        if (before == shape.GetCommonPointData(channel, editPoints) && oldText == newText && oldRecords == newRecords)
            return;
        break;
    }
    case 32:
        // Bulb type 6 brings effect 9 and type 7 brings effect 10, unless a companion says
        // otherwise. Take type 3 with effect 2: GetProperty saves 2 beside the type, picking 6
        // sets effect 9, and undo sends back 3 with companion 2, restoring both.
        bulbType = StringLightBulbIndex(ParseInt(value));
        if (hasCompanion)
            fxType = companion;
        else if (bulbType == 6)
            fxType = 9;
        else if (bulbType == 7)
            fxType = 10;
        break;
    // The choice index is one less than the count: index 2 stores 3. An index outside the list
    // ends at the nearest count.
    case 33: numBulbLengths = int32_t(std::clamp(ParseInt(value) + 1, 1L, 4L)); break;
    case 38: numColors = int32_t(std::clamp(ParseInt(value) + 1, 1L, 5L)); break;
    case 34: case 35: case 36: case 37: {
        // Writes into the set of the current bulb type: with type 6, id 36 changes
        // bulbLengths[6][2]. An undo therefore has to run while the same type is set.
        float& length = bulbLengths[StringLightBulbIndex(bulbType)][id - 34];
        length = ParseFloat(value, length);
        break;
    }
    case 44:
        // The mirror of row 32: effects 9 and 10 pull in their bulb types, and a companion,
        // clamped to a valid type, takes precedence.
        fxType = int32_t(ParseInt(value));
        if (hasCompanion)
            bulbType = StringLightBulbIndex(companion);
        else if (fxType == 9)
            bulbType = 6;
        else if (fxType == 10)
            bulbType = 7;
        break;
    // An unknown id returns here, so it marks nothing as changed.
    default: return;
    }
    MarkChanged(1);
}

void StringLight::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    const bool editPoints = ShapeViewState::Current().editPoints;
    switch (id) {
    case 14: value = product; return;
    case 15:
        value = std::to_wstring(brightness);
        return;
    case 16:
        value = std::to_wstring(beamAngle);
        return;
    case 19:
        value = std::to_wstring(elevation);
        return;
    case 22:
        value = std::to_wstring(startRange);
        return;
    case 23:
        value = std::to_wstring(endRange);
        return;
    case 31:
        value = std::to_wstring(spacing);
        return;
    case 45:
        value = std::to_wstring(fxSpeed);
        return;
    case 46:
        value = std::to_wstring(fxOffset);
        return;
    case 17:
        value = std::to_wstring(onTime);
        return;
    case 18:
        value = std::to_wstring(cordColor);
        return;
    case 39:
    case 40:
    case 41:
    case 42:
    case 43:
        value = std::to_wstring(colors[id - 39]);
        return;
    case 20:
        value = std::to_wstring(IsClosed() ? 1 : 0);
        return;
    case 21:
        value = std::to_wstring(showCord);
        return;
    case 24: value = lineStyle.Format(); return;
    case 27: GetCurveTypeText(value); return;
    case 28:
    case 29: {
        std::vector<float> records;
        // Fills both the text and the per-point records. The records go to the undo data as raw
        // bytes, four for each float, which is what SetProperty checks for.
        shape.GetDataProperty(id == 28 ? 0 : 3, editPoints, value, records);
        if (undo && !records.empty()) {
            std::vector<uint8_t> bytes(records.size() * 4);
            std::memcpy(bytes.data(), records.data(), bytes.size());
            undo->assign(1, bytes);
        }
        return;
    }
    case 32:
        value = std::to_wstring(bulbType);
        // The effect is saved with the bulb type because setting the type may overwrite it.
        StringPutCompanion(undo, fxType);
        return;
    case 33:
        value = std::to_wstring(numBulbLengths - 1);
        return;
    case 38:
        value = std::to_wstring(numColors - 1);
        return;
    case 34: case 35: case 36: case 37:
        // Subtracts the same 34 as SetProperty, and the clamped type keeps the first index within
        // the table.
        value = std::to_wstring(bulbLengths[StringLightBulbIndex(bulbType)][id - 34]);
        return;
    case 44:
        value = std::to_wstring(fxType);
        StringPutCompanion(undo, bulbType);
        return;
    default: return;
    }
}

// ---- Keys ----

void StringLight::Save(PersistStream& stream)
{
    // Object's own keys come first and the shape last; Load goes through the stream in the same
    // order.
    Object::Save(stream);
    stream.WriteInt(L"Version", kVersion);
    stream.WriteString(L"Product", product);
    stream.WriteFloat(L"Elevation", elevation);
    stream.WriteFloat(L"Brightness", brightness);
    stream.WriteFloat(L"BeamAngle", beamAngle);
    stream.WriteFloat(L"StartRange", startRange);
    stream.WriteFloat(L"EndRange", endRange);
    stream.WriteInt(L"OnTime", onTime);
    // Colours pass through SwapRedBlue here and again in Load, so a change to one side needs the
    // same change to the other.
    stream.WriteUnsigned(L"CordColor", SwapRedBlue(cordColor));
    stream.WriteInt(L"ShowCordRoamview", showCord ? 1 : 0);
    stream.WriteFloat(L"Spacing", spacing);
    stream.WriteInt(L"BulbType", bulbType);
    stream.WriteInt(L"FxType", fxType);
    stream.WriteFloat(L"FxSpeed", fxSpeed);
    stream.WriteFloat(L"FxOffset", fxOffset);
    stream.WriteInt(L"NumColors", numColors);
    stream.WriteInt(L"NumBulbLen", numBulbLengths);
    stream.WriteValue(L"LineStyle", lineStyle.Format());
    for (int i = 0; i < 5; ++i)
        stream.WriteUnsigned(L"C" + std::to_wstring(i), SwapRedBlue(colors[i]));
    for (int t = 0; t < kBulbTypes; ++t)
        for (int i = 0; i < 5; ++i) {
            // Five values are written per type although only four lengths exist. The fifth repeats
            // the next type's first length, so L04 holds bulbLengths[1][0], 1.125 by default; the
            // last type has no successor and writes 0.
            const float v = i < 4 ? bulbLengths[t][i] : t + 1 < kBulbTypes ? bulbLengths[t + 1][0] : 0.0f;
            stream.WriteFloat(L"L" + std::to_wstring(t) + std::to_wstring(i), v);
        }
    shape.Save(stream);
}

void StringLight::Load(PersistStream& stream)
{
    Object::Load(stream);
    int32_t version = 0;
    stream.ReadInt(L"Version", version);
    product.clear();
    stream.ReadString(L"Product", product);
    // Keeps the height within 3600 either side of zero, whatever the design holds: 5000 loads as
    // 3600.
    elevation = std::clamp(ReadFloat(stream, L"Elevation"), -3600.0f, 3600.0f);
    brightness = ReadFloat(stream, L"Brightness");
    beamAngle = ReadFloat(stream, L"BeamAngle");
    // The value is read and dropped; Save writes no such key.
    stream.ReadValue(L"Falloff");
    startRange = ReadFloat(stream, L"StartRange");
    endRange = ReadFloat(stream, L"EndRange");
    // Set to 0 before reading, so a read that finds nothing cannot leave the old value; the other
    // integers below are treated alike.
    onTime = 0;
    stream.ReadInt(L"OnTime", onTime);
    uint32_t cord = 0;
    stream.ReadUnsigned(L"CordColor", cord);
    cordColor = SwapRedBlue(cord);
    int32_t flag = 0;
    stream.ReadInt(L"ShowCordRoamview", flag);
    showCord = flag > 0;
    spacing = ReadFloat(stream, L"Spacing");
    int32_t type = 0;
    stream.ReadInt(L"BulbType", type);
    // The type must be clamped before use, since it picks a row of the per-type tables: 12 becomes
    // 7 and -1 becomes 0.
    bulbType = StringLightBulbIndex(type);
    fxType = 0;
    // Designs below version 101 keep effect 0. This is why the version has to be read before the
    // settings.
    if (version >= 101)
        stream.ReadInt(L"FxType", fxType);
    fxSpeed = ReadFloat(stream, L"FxSpeed");
    fxOffset = ReadFloat(stream, L"FxOffset");
    numColors = 0;
    stream.ReadInt(L"NumColors", numColors);
    numBulbLengths = 0;
    stream.ReadInt(L"NumBulbLen", numBulbLengths);
    std::wstring line;
    stream.ReadValue(L"LineStyle", line);
    lineStyle.Parse(line);
    for (int i = 0; i < 5; ++i) {
        uint32_t c = 0;
        stream.ReadUnsigned(L"C" + std::to_wstring(i), c);
        colors[i] = SwapRedBlue(c);
    }
    for (int t = 0; t < kBulbTypes; ++t)
        for (int i = 0; i < 5; ++i) {
            const float v = ReadFloat(stream, (L"L" + std::to_wstring(t) + std::to_wstring(i)).c_str());
            // The fifth value only repeats a neighbour's, so it is read and left out; storing it
            // would run past the four lengths of the type.
            if (i < 4)
                bulbLengths[t][i] = v;
        }
    shape.Load(stream);
    SetUpHeights();
    MarkChanged(1);
}

std::unique_ptr<PropDlg> StringLight::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<StringLightPropDlg>();
    // The panel finds its toggle and curve type rows by these ids, so they must agree with the
    // ones ListProperties uses.
    panel->InitForSelection(selection, -1, -1, kToggleRow, kCurveTypeRow, -1);
    return panel;
}
