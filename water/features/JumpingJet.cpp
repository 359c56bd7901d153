/*
 * Moves a jumping jet's settings between the class defaults, the property panel, the saved design
 * and the live fields. The row ids tie these together: the same id names a setting in the defaults
 * table, in the listed rows and in the get and set switches, so they must change together. A new
 * jet reads its fields from the text of the defaults table, which has to be filled first. Edits
 * that alter a jet end in MarkChanged, after the fields are set. Ids not handled here go on to the
 * accessory base class.
 */
#include "water/features/JumpingJet.h"

#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "water/features/LitWaterRows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {
enum JetRowType { kJetTitleRow = 0, kJetStaticRow = 2 };

// The longest finite float needs 39 digits, a point, six decimals and a sign, 47 characters in
// all, so the buffer holds it.
std::wstring JetPrintf(double value)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", value);
    return buffer;
}

// Swapping twice gives the first value back, so saving and loading share this function: 0xFF112233
// becomes 0xFF332211 and returns. Alpha and green stay in place.
uint32_t JetSwapRedBlue(uint32_t c) { return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu); }

// A text without a value (or without a finite one) reads as 0.
float JetParseFloat(const std::wstring& text)
{
    const float v = std::wcstof(text.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0f;
}
// Text beyond the range is held at its end, so 99999999999 reads as 2147483647, and text without a
// number reads as 0.
int32_t JetParseInt(const std::wstring& text)
{
    return int32_t(std::clamp<long long>(std::wcstoll(text.c_str(), nullptr, 10), -2147483647LL, 2147483647LL));
}
// Negative text is accepted and keeps its 32-bit pattern: "-1" and "4294967295" both give
// 0xFFFFFFFF.
uint32_t JetParseUnsigned(const std::wstring& text)
{
    return uint32_t(std::clamp<long long>(std::wcstoll(text.c_str(), nullptr, 10), -2147483648LL, 4294967295LL));
}

// The fallback serves only a missing row; a row that is present with unreadable text gives 0.
float JetRowFloat(const PropList& t, int id, float fallback)
{
    return t.Find(id) ? JetParseFloat(t.ValueOf(id)) : fallback;
}

// Rows 27 and 16 and 32, 29, 30, 31: the nozzle's tilt and height and the burst timing.
void JetTimingRows(PropList& list, float angle, float elevation, float flow, float delay, float on, float off)
{
    list.Set(Prop::MakeFloat(27, kValueAngle, angle, 1, -89, 90, StringTable::Text(6244)));
    list.Set(Prop::MakeFloat(16, kValueLength, elevation, 1, -3600, 3600, StringTable::Text(6289), 0, 360));
    list.Set(Prop::MakeFloat(32, kValuePlain, flow, 1, 25, 100, StringTable::Text(6293)));
    list.Set(Prop::MakeFloat(29, kValueTime, delay, 2, 0, 60, StringTable::Text(6391)));
    list.Set(Prop::MakeFloat(30, kValueTime, on, 2, 0, 60, StringTable::Text(6336)));
    list.Set(Prop::MakeFloat(31, kValueTime, off, 2, 0, 60, StringTable::Text(6334)));
}

// The value starts as absent and keeps it unless the read replaces it. A value that is not finite
// becomes 0, not absent.
float JetReadFloat(PersistStream& s, const wchar_t* key, float absent)
{
    float v = absent;
    s.ReadFloat(key, v);
    return std::isfinite(v) ? v : 0.0f;
}
} // namespace

JumpingJet::JumpingJet(const ObjectHandle& handle) : Accessory(handle)
{
    SetStateBits(StateCastsShadows | StatePlanShadow, false);
    SetStateBits(StateReceivesShadows, true);
}

// The water elements point into the jet's vertex array: they go first.
JumpingJet::~JumpingJet() { water.Clear(); }

PropList& JumpingJet::DefaultProps()
{
    static PropList table;
    return table;
}

void JumpingJet::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // Fills the table once. Later calls leave it alone, so defaults changed in the meantime are
    // kept.
    if (!table.empty())
        return;
    // The base defaults must be registered before their rows are copied below.
    Accessory::RegisterDefaults();
    table.Set(Prop(26, LoadStringWithArg(6438, kTypeNameId), kJetTitleRow, {}, {}, {}, 0, 0));
    for (const Prop& row : Accessory::DefaultProps()) {
        // The base title gives way to the jet's own. Row 16 is left out here because JetTimingRows
        // adds it with the jet's range.
        if (row.type == kJetTitleRow || row.id == 13 || row.id == 15 || row.id == 16)
            continue;
        table.Set(row);
    }
    JetTimingRows(table, 60, 0, 50, 0, 1, 1);
    AddLitWaterRows(table, 34, kClassName, {0, 0xFFFFFFFFu, 100, 6500, 0, 100, 0});
    RegisterDefaultProps(kClassId, table);
}

// Turns the default rows into a placed jet. The tilt goes into the x angle, and the fallbacks
// apply only to rows missing from the table. The tool calls this again for each preview point, so
// every setting has to be assigned anew and none may carry over.
void JumpingJet::InitFromDefaults(const Vec3& point)
{
    InitDefaultProps();
    const PropList& d = DefaultProps();
    const float height = JetRowFloat(d, 16, 0);
    const float angle = JetRowFloat(d, 27, 0);
    Setup(kModel, point, {0, 0, 0}, {angle, 0, 0}, height, false, false, true);
    onTime = JetRowFloat(d, 30, 0);
    offTime = JetRowFloat(d, 31, 0);
    startDelay = JetRowFloat(d, 29, 0);
    flowRate = JetRowFloat(d, 32, 0);
    color = d.Find(36) ? JetParseUnsigned(d.ValueOf(36)) : 0xFFFFFFFFu;
    brightness = JetRowFloat(d, 37, 100);
    temperature = JetRowFloat(d, 38, 6500);
    lightOnTime = d.Find(35) ? JetParseInt(d.ValueOf(35)) : 0;
    effect = d.Find(39) ? JetParseInt(d.ValueOf(39)) : 0;
    effectOffset = JetRowFloat(d, 41, 0);
    effectSpeed = JetRowFloat(d, 40, 100);
    MarkChanged(1);
}

void JumpingJet::ListProperties(PropList& list) const
{
    // The title is added only to an empty list, so a title or rows already there stay as they are.
    if (list.empty())
        list.Set(Prop(26, LoadStringWithArg(6445, kTypeNameId), kJetTitleRow, {}, {}, {}, 0, 0));
    PropList own;
    Accessory::ListProperties(own);
    for (const Prop& row : own) {
        // Base rows 15 to 24 are dropped, and 16 comes back through JetTimingRows with the current
        // elevation.
        if (row.type == kJetTitleRow || row.id == 13 || (row.id >= 15 && row.id <= 24))
            continue;
        list.Set(row);
    }
    JetTimingRows(list, angles.x, elevation, flowRate, startDelay, onTime, offTime);
    // Travel time is a result of tracing the arc, so it is listed as a static row and SetProperty
    // has no case for it.
    list.Set(Prop(33, FormatValue(kValueTime, travelTime, 2), kJetStaticRow, StringTable::Text(6410), {}, {}, 0, 0));
    AddLitWaterRows(list, 34, kClassName,
                    {lightOnTime, color, brightness, temperature, effect, effectSpeed, effectOffset});
}

void JumpingJet::SetProperty(int id, const std::wstring& text, const PropUndoData* values)
{
    switch (id) {
    case 27: angles.x = JetParseFloat(text); break;
    case 28: elevation = JetParseFloat(text); break;
    case 29: startDelay = JetParseFloat(text); break;
    case 30: onTime = JetParseFloat(text); break;
    case 31: offTime = JetParseFloat(text); break;
    case 32: flowRate = JetParseFloat(text); break;
    case 35: lightOnTime = JetParseInt(text); break;
    case 36: color = JetParseUnsigned(text); break;
    case 37: brightness = JetParseFloat(text); break;
    case 38: temperature = JetParseFloat(text); break;
    case 39: effect = JetParseInt(text); break;
    case 40: effectSpeed = JetParseFloat(text); break;
    case 41: effectOffset = JetParseFloat(text); break;
    // The return skips MarkChanged here, leaving any change notice to the base class.
    default: Accessory::SetProperty(id, text, values); return;
    }
    MarkChanged(1);
}

// Writes each value in a form SetProperty can parse back: floats with six decimals, the colour as
// an unsigned decimal number.
void JumpingJet::GetProperty(int id, std::wstring& text, PropUndoData* values) const
{
    switch (id) {
    case 27: text = JetPrintf(angles.x); break;
    case 28: text = JetPrintf(elevation); break;
    case 29: text = JetPrintf(startDelay); break;
    case 30: text = JetPrintf(onTime); break;
    case 31: text = JetPrintf(offTime); break;
    case 32: text = JetPrintf(flowRate); break;
    case 33: text = JetPrintf(travelTime); break;
    case 35: text = std::to_wstring(lightOnTime); break;
    case 36: text = std::to_wstring(color); break;
    case 37: text = JetPrintf(brightness); break;
    case 38: text = JetPrintf(temperature); break;
    case 39: text = std::to_wstring(effect); break;
    case 40: text = JetPrintf(effectSpeed); break;
    case 41: text = JetPrintf(effectOffset); break;
    default: Accessory::GetProperty(id, text, values); break;
    }
}

void JumpingJet::Scale(const Mat4&, const Vec3&, const Vec3&, const Vec3& startFactors, const Vec3& delta)
{
    // The largest axis factor wins, so the flow shrinks only when all three axes shrink. From a
    // start of 50, a delta of (0.2, 0, -0.5) gives 60, and (1.5, 0, 0) gives 125, held at 100.
    // Working from the start value keeps repeated calls during one drag from compounding.
    const float grow = std::max({1 + delta.x, 1 + delta.y, 1 + delta.z});
    const float scaled = startFactors.x * grow;
    flowRate = std::isfinite(scaled) ? std::clamp(scaled, kMinFlowRate, kMaxFlowRate) : flowRate;
    MarkChanged(1);
}

std::wstring JumpingJet::GetDescription(int& nameId) const
{
    nameId = kTypeNameId;
    return {};
}

void JumpingJet::AddMaterialListRows() { TheDesignHost().AddMaterialListRow(6069, 6085, L"", 1, 0, 0); }

std::unique_ptr<PropDlg> JumpingJet::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<JumpingJetPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

// The keys must match those in Load. Travel time is not written here, as BuildJet works it out
// again.
void JumpingJet::Save(PersistStream& s)
{
    Accessory::Save(s);
    s.WriteFloat(L"OnTime", onTime);
    s.WriteFloat(L"OffTime", offTime);
    s.WriteFloat(L"StartDelay", startDelay);
    s.WriteFloat(L"FlowRate", flowRate);
    s.WriteUnsigned(L"Color", JetSwapRedBlue(color));
    s.WriteInt(L"LightOnTime", lightOnTime);
    s.WriteFloat(L"Brightness", brightness);
    s.WriteFloat(L"Temperature", temperature);
    s.WriteInt(L"Effect", effect);
    s.WriteFloat(L"EffectSpeed", effectSpeed);
    s.WriteFloat(L"EffectOffset", effectOffset);
}

void JumpingJet::Load(PersistStream& s)
{
    Accessory::Load(s);
    // Missing timing or flow keys read as 0, while the light settings further down keep the values
    // the object already has.
    onTime = JetReadFloat(s, L"OnTime", 0);
    offTime = JetReadFloat(s, L"OffTime", 0);
    startDelay = JetReadFloat(s, L"StartDelay", 0);
    flowRate = JetReadFloat(s, L"FlowRate", 0);
    // The current colour is swapped into stored order first, so that if the key is absent the swap
    // back leaves it unchanged.
    uint32_t stored = JetSwapRedBlue(color);
    s.ReadUnsigned(L"Color", stored);
    color = JetSwapRedBlue(stored);
    s.ReadInt(L"LightOnTime", lightOnTime);
    brightness = JetReadFloat(s, L"Brightness", brightness);
    temperature = JetReadFloat(s, L"Temperature", temperature);
    s.ReadInt(L"Effect", effect);
    effectSpeed = JetReadFloat(s, L"EffectSpeed", effectSpeed);
    effectOffset = JetReadFloat(s, L"EffectOffset", effectOffset);
    MarkChanged(1);
}

// Rows 36 to 41 are enabled only while every selected jet is lit; one jet with a light time of 0
// disables them. Other objects do not count, and the defaults panel keeps the rows enabled. Row 35
// lies outside the range, so the light can still be switched on.
void JumpingJetPropDlg::Refresh()
{
    AccessoryPropDlg::Refresh();
    bool lit = true;
    if (!IsDefaults())
        for (Object* o : Selection())
            if (o && o->IsKindOf(JumpingJet::kClassId))
                lit = lit && static_cast<JumpingJet*>(o)->lightOnTime != 0;
    EnableControls(lit, 36, 41);
}

int AddJumpingJetTool::GetClassId() const { return JumpingJet::kClassId; }

const PropList* AddJumpingJetTool::GetDefaults() const
{
    // The tool may ask before any jet exists, so the table is filled first. It is static, so the
    // returned pointer stays valid.
    JumpingJet::InitDefaultProps();
    return &JumpingJet::DefaultProps();
}

std::unique_ptr<PropDlg> AddJumpingJetTool::NewDefaultsPanel() const { return std::make_unique<JumpingJetPropDlg>(); }

void AddJumpingJetTool::PlacePreview(const Vec3& point)
{
    // Without a preview, or with one of another class, the cast gives null and nothing happens.
    if (auto* jet = dynamic_cast<JumpingJet*>(preview))
        jet->InitFromDefaults(point);
}

