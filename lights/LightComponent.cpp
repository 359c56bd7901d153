/*
 * Turns the settings of a light and the named parts of its model into emitters, and queues these
 * for the light shaders on each draw. ResetFromDefaults, Load and SetProperty only fill the
 * settings; PlaceModel then collects emitters, marker parts and glass meshes, and UpdateEmitters
 * hands the settings to the emitters. Draw works out the color of the moment, recolors the glass,
 * draws the model and queues the emitters in view. ResetFromDefaults empties the collected parts,
 * so PlaceModel has to follow it before anything is lit. The count of shadowed lights is shared by
 * all components and starts again with each new frame.
 */
#include "lights/LightComponent.h"

#include "animation/CollectEffectParts.h"
#include "core/MathConst.h"
#include "core/Measure.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "objects/ClassIds.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/LineDrawing.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "render/BufferMgr.h"
#include "render/Device.h"
#include "render/Frustum.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/SceneRenderer.h"
#include "render/TextureInfo.h"
#include "render/Texture.h"
#include "render/shaders/LineListShader.h"
#include "render/shaders/PointLightShader.h"
#include "render/shaders/SpotLightGeomShader.h"
#include "settings/TimeOfDay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {

enum RowType { kGroupRow = 1, kListRow = 13, kProfileRow = 27 };
// The solid angle of a full sphere. Brightness is spread evenly over it to get the intensity, so a
// brightness of 300 gives about 23.9.
constexpr float kFourPi = 12.566371f;
// The brightness row's own limit; the range that follows from it sizes the light volumes.
constexpr float kMaxBrightness = 200000.0f;
constexpr float kInchesPerMetre = 39.37007874015748f;
// A render whose purpose has none of these bits still draws the model and its glass, but queues no
// lights.
constexpr uint32_t kLightPurposes = 0x1 | 0x2 | 0x8 | 0x10 | 0x20 | 0x200;
constexpr uint32_t kLightShadowFeature = 0x100;
constexpr uint32_t kProfileTextureFlags = 140;
constexpr int kLineListSlot = 65;
// Spot lights without shadows use slots 32 and 34, which Draw names directly.
constexpr int kPointSlotG = 38, kPointSlotQ = 39, kSpotSlotGS = 33, kSpotSlotQS = 35;
constexpr int kEmissiveKind = 8;
constexpr const wchar_t* kOnTimeChoices = L"On time,Off,Night,Dusk to dawn,Always";
// The first word is the label of the row and the choices count from 0 after it: Blink is 1 and
// Candle flicker 4, as the cases in LightColorAtTime expect. The numbers are saved in designs, so
// the order must not change.
constexpr const wchar_t* kEffectChoices = L"Effect,None,Blink,Pulsate,Cycle colors,Candle flicker";

// In memory red is the lowest byte, in a design blue is. The swap undoes itself, so Save and Load
// both use it: 0xFF112233 becomes 0xFF332211 and back.
uint32_t SwapRedBlue(uint32_t c) { return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu); }

// Leaves out untouched on failure, so callers keep their earlier value. Trailing text is ignored,
// and the limit of 1e30 keeps the cast to float in range.
bool ParseFloat(const std::wstring& text, float& out)
{
    wchar_t* end = nullptr;
    const double v = std::wcstod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(v) || std::fabs(v) > 1e30)
        return false;
    out = float(v);
    return true;
}

// Text without a number gives 0, which switches a flag off.
long ParseInt(const std::wstring& text) { return std::wcstol(text.c_str(), nullptr, 10); }

std::wstring Printf(const wchar_t* format, double value)
{
    // Any finite float fits: printed with %f the largest takes 39 digits, a point, six decimals
    // and perhaps a sign.
    wchar_t buffer[64];
    std::swprintf(buffer, 64, format, value);
    return buffer;
}
std::wstring PrintInt(long value) { return std::to_wstring(value); }

// A number read from a design that is no finite number keeps what the light had.
void ReadFinite(PersistStream& stream, const wchar_t* key, float& value)
{
    float v = value;
    if (stream.ReadFloat(key, v) && std::isfinite(v))
        value = v;
}

// A missing key keeps the flag as it was; a stored value counts as set only above 0.
void ReadFlag(PersistStream& stream, const wchar_t* key, bool& value)
{
    int32_t v = 0;
    if (stream.ReadInt(key, v))
        value = v > 0;
}

Prop GroupRow(int id, const wchar_t* label, const std::wstring& className)
{
    return Prop(id, label, kGroupRow, L"1", className, {}, 0, 0);
}
Prop ListRow(int id, int value, const wchar_t* choices)
{
    return Prop(id, std::to_wstring(value), kListRow, choices, {}, L"0", 0, 0);
}
// The limits in these rows repeat the clamps of SetProperty, ResetFromDefaults and Load; change
// them together, or the panel will offer values that are then cut.
Prop BrightnessRow(float v) { return Prop::MakeFloat(100, kValuePlain, v, 0, 0, 200000, L"Brightness", 0, 4000); }
Prop BeamRow(float v) { return Prop::MakeFloat(102, kValueAngle, v, 0, 10, 159.99998f, L"Beam angle"); }
Prop FalloffRow(float v) { return Prop::MakeFloat(103, kValuePercent, v, 0, 0, 100, L"Falloff rate"); }
Prop RangeRow(float v) { return Prop::MakeFloat(106, kValueLength, v, 0, 4, 1200, L"Light range", 4, 480); }
Prop ProfileRow(const std::wstring& path)
{
    return Prop(109, path, kProfileRow, L"Profile", LightComponent::kProfileFolder, L"Light Profiles", ClassIds::Light,
                0);
}
Prop TemperatureRow(float v)
{
    return Prop::MakeFloat(111, kValueKelvin, v, 0, 1000, 10000, L"Color temperature");
}
Prop SpeedRow(float v) { return Prop::MakeFloat(114, kValuePercent, v, 0, 10, 1000, L"Effect speed"); }
Prop OffsetRow(float v) { return Prop::MakeFloat(115, kValueTime, v, 2, 0, 120, L"Effect offset time"); }

// A missing row and an unreadable one both give the fallback. RowInt differs: it falls back only
// for a missing row and reads bad text as 0.
float RowFloat(const PropList& list, int id, float fallback)
{
    const Prop* row = list.Find(id);
    float v = fallback;
    return row && ParseFloat(row->value, v) ? v : fallback;
}
long RowInt(const PropList& list, int id, long fallback)
{
    const Prop* row = list.Find(id);
    return row ? ParseInt(row->value) : fallback;
}

// Takes one byte of the color to linear light with a gamma of 2.2: byte 128 gives about 0.22, not
// 0.5.
float Linear(uint32_t c, int shift) { return std::pow(float((c >> shift) & 0xFFu) / 255.0f, 2.2f); }

} // namespace

const Vec3* LightCycleColors()
{
    // These multiply the light's own color, so the first entry leaves it unchanged. The 0.1 keeps
    // a little of the other channels in each step.
    static const Vec3 colors[7] = {{1, 1, 1},       {1, 0.1f, 0.1f}, {0.1f, 1, 0.1f}, {0.1f, 0.1f, 1},
                                   {1, 1, 0.1f},    {1, 0.1f, 1},    {0.1f, 1, 1}};
    return colors;
}

// The fallback is returned without a clamp, so it has to be a valid angle itself; callers pass the
// current angle or 90.
float ClampBeamAngle(float degrees, float fallback)
{
    if (!std::isfinite(degrees))
        return fallback;
    return std::clamp(degrees, 10.0f, 159.99998f);
}

void LightColorAtTime(uint32_t color, float brightness, float temperature, int effect, float effectSpeed,
                      float effectOffset, float t, Vec3& intensity, Vec3& displayColor)
{
    // An unusable temperature is replaced by 6500, the same value that the default rows use.
    const std::array<float, 3>& tint = ColorOfTemperature(std::isfinite(temperature) ? temperature : 6500.0f);
    Vec3 c{Linear(color, 0) * tint[0], Linear(color, 8) * tint[1], Linear(color, 16) * tint[2]};
    // The phase shared by all effects: at speed 200, time 3 and offset 0.75 it is 6.75. The offset
    // is not scaled by the speed.
    const double v = double(t) * effectSpeed / 100.0 + effectOffset;
    switch (effect) {
    case 1:
        // Dark in the first half of each unit and lit in the second: 6.75 is lit, 6.25 is dark.
        if (!(std::fmod(v, 1.0) > 0.5))
            c = {0, 0, 0};
        break;
    // Swings smoothly between 0 and full, once every pi units of the phase.
    case 2: c *= float(std::sin(2 * v) * 0.5 + 0.5); break;
    case 3: {
        // Each color has eight units, seven held and one blending into the next. At phase 15.5, k
        // is 1 and a is 7.5, so the result is halfway between entries 1 and 2. After the seventh
        // color the modulo leads back to the first, a full round being 56 units.
        const double a = std::fmod(v, 8.0);
        const int k = std::clamp(int(std::fmod(v * 0.125, 7.0)), 0, 6);
        const Vec3* cycle = LightCycleColors();
        Vec3 m = cycle[k];
        if (a >= 7) {
            const float f = float(a - 7);
            const Vec3& n = cycle[(k + 1) % 7];
            m = {m.x + (n.x - m.x) * f, m.y + (n.y - m.y) * f, m.z + (n.z - m.z) * f};
        }
        c = {c.x * m.x, c.y * m.y, c.z * m.z};
        break;
    }
    case 4:
        // Three sines of different speeds are averaged and mapped to the range from 0.5 to 1, so
        // the flicker never takes more than half of the light.
        c *= float(((std::sin(16 * v) + std::sin(12 * v) + std::sin(24 * v)) / 3 * 0.5 + 0.5) * 0.5 + 0.5);
        break;
    default: break;
    }
    // The display color goes back to gamma space for use on materials and leaves the brightness
    // out; the intensity stays linear and includes it.
    displayColor = {std::pow(c.x, 0.45454544f), std::pow(c.y, 0.45454544f), std::pow(c.z, 0.45454544f)};
    intensity = c * (brightness / kFourPi);
}

void LightColorAt(uint32_t color, float brightness, float temperature, int effect, float effectSpeed,
                  float effectOffset, bool frozen, Vec3& intensity, Vec3& displayColor)
{
    // A frozen light stands at time 0, though its offset still counts, so a blinking one can be
    // dark while frozen.
    const float t = frozen ? 0.0f : TheRenderHost().SimulationTime();
    LightColorAtTime(color, brightness, temperature, effect, effectSpeed, effectOffset, t, intensity, displayColor);
}

// ---- Component ----

LightComponent::~LightComponent()
{
    Profile.Reset();
    // Emitters that belong to someone else are let go without being deleted; clearing the list
    // directly would destroy them.
    if (!OwnsEmitters)
        for (std::unique_ptr<LightEmitter>& e : Emitters)
            (void)e.release();
    Emitters.clear();
}

int& LightComponent::ShadowedThisFrame()
{
    // One count for all lights, because the limit on shadows applies to the frame and not to the
    // single fixture.
    static int count = 0;
    return count;
}

bool LightComponent::IsEditingOwner() const { return Owner && Owner->IsEditing(); }

// Forgets what was collected from the model and takes the settings from a default table. With a
// null table the settings stay as they are and only the owner and the collected parts change.
void LightComponent::ResetFromDefaults(Object* owner, const PropList* defaults)
{
    Owner = owner;
    // Tells the panel that the lack of emitters means "not built yet" and not "a model without
    // lights".
    Placed = false;
    Emitters.clear();
    MarkerParts.clear();
    GlassMeshes.clear();
    if (!defaults)
        return;
    const PropList& d = *defaults;
    if (const Prop* row = d.Find(109))
        IesPath = row->value;
    else
        IesPath.clear();
    Color = d.Find(112) ? uint32_t(std::wcstoul(d.ValueOf(112).c_str(), nullptr, 10)) : 0xFFFFFFFFu;
    // The fallbacks match the values that AddDefaultRows writes. Falloff has no row there, so it
    // comes out as 100 unless the table was given row 103.
    Brightness = std::clamp(RowFloat(d, 100, 300), 0.0f, kMaxBrightness);
    Temperature = RowFloat(d, 111, 6500);
    Range = std::clamp(RowFloat(d, 106, 36), 4.0f, 1200.0f);
    Falloff = std::clamp(RowFloat(d, 103, 100), 0.0f, 100.0f);
    BeamAngle = ClampBeamAngle(RowFloat(d, 102, 90), 90);
    CastShadows = RowInt(d, 104, 0) > 0;
    SetRange = RowInt(d, 105, 0) > 0;
    OnTime = int32_t(RowInt(d, 101, 2));
    Effect = int32_t(RowInt(d, 113, 0));
    EffectOffset = RowFloat(d, 115, 0);
    EffectSpeed = RowFloat(d, 114, 100);
    UseIes = RowInt(d, 108, 0) > 0;
}

void LightComponent::AddDefaultRows(PropList& list, const std::wstring& className)
{
    list.Set(BrightnessRow(300));
    list.Set(BeamRow(90));
    list.Set(ListRow(101, 2, kOnTimeChoices));
    list.Set(Prop::MakeChoice(104, 0, L"Cast shadows (slower)"));
    list.Set(Prop::MakeChoice(105, 0, L"Set light range manually"));
    list.Set(RangeRow(36));
    list.Set(GroupRow(107, L"IES Light Profile", className));
    list.Set(Prop::MakeChoice(108, 0, L"Define light pattern using an IES profile"));
    list.Set(ProfileRow(kDefaultProfile));
    list.Set(GroupRow(110, L"Color", className));
    list.Set(Prop::MakeColor(112, 0xFFFFFFFFu, L"Filter color"));
    list.Set(TemperatureRow(6500));
    list.Set(ListRow(113, 0, kEffectChoices));
    list.Set(SpeedRow(100));
    list.Set(OffsetRow(0));
}

void LightComponent::ListProperties(PropList& list, const std::wstring& className, int classId) const
{
    list.Set(BrightnessRow(Brightness));
    list.Set(BeamRow(BeamAngle));
    list.Set(FalloffRow(Falloff));
    list.Set(ListRow(101, OnTime, kOnTimeChoices));
    list.Set(Prop::MakeChoice(104, CastShadows ? 1 : 0, L"Cast shadows (slower)"));
    list.Set(Prop::MakeChoice(105, SetRange ? 1 : 0, L"Set light range manually"));
    list.Set(RangeRow(Range));
    list.Set(GroupRow(107, L"IES Light Profile", className));
    list.Set(Prop::MakeChoice(108, UseIes ? 1 : 0, L"Define light pattern using an IES profile"));
    Prop profile = ProfileRow(IesPath);
    // ProfileRow fills in the class id of the landscape light; the row has to carry the id of the
    // fixture that actually lists it.
    profile.int1 = classId;
    list.Set(profile);
    list.Set(GroupRow(110, L"Color", className));
    list.Set(Prop::MakeColor(112, Color, L"Filter color"));
    list.Set(TemperatureRow(Temperature));
    list.Set(ListRow(113, Effect, kEffectChoices));
    list.Set(SpeedRow(EffectSpeed));
    list.Set(OffsetRow(EffectOffset));
}

// True means that the id belongs to the light, not that the value changed: unreadable numbers keep
// the old setting and still return true. The temperature and the effect's speed and offset are
// taken without limits.
bool LightComponent::SetProperty(int id, const std::wstring& text, const PropUndoData* values)
{
    if (id < kFirstRow || id > kLastRow)
        return false;
    float f = 0;
    const bool number = ParseFloat(text, f);
    switch (id) {
    case 100: if (number) Brightness = std::clamp(f, 0.0f, kMaxBrightness); break;
    case 102: if (number) BeamAngle = ClampBeamAngle(f, BeamAngle); break;
    case 103: if (number) Falloff = std::clamp(f, 0.0f, 100.0f); break;
    case 106: if (number) Range = std::clamp(f, 4.0f, 1200.0f); break;
    case 111: if (number) Temperature = f; break;
    case 114: if (number) EffectSpeed = f; break;
    case 115: if (number) EffectOffset = f; break;
    case 101: OnTime = int32_t(ParseInt(text)); break;
    case 113: Effect = int32_t(ParseInt(text)); break;
    case 104: CastShadows = ParseInt(text) > 0; break;
    case 105: SetRange = ParseInt(text) > 0; break;
    case 108: UseIes = ParseInt(text) > 0; break;
    case 112: Color = uint32_t(std::wcstoul(text.c_str(), nullptr, 10)); break;
    case 109:
        IesPath = text;
        // Choosing a profile also switches its use on. On undo the first byte block, stored by
        // GetProperty, restores the earlier switch instead; an empty block leaves it alone.
        if (!values || values->empty())
            UseIes = true;
        else if (!(*values)[0].empty())
            UseIes = (*values)[0][0] != 0;
        break;
    default: break;
    }
    return true;
}

bool LightComponent::GetProperty(int id, std::wstring& text, PropUndoData* values) const
{
    switch (id) {
    case 100: text = Printf(L"%f", Brightness); break;
    case 102: text = Printf(L"%f", BeamAngle); break;
    case 103: text = Printf(L"%f", Falloff); break;
    case 106: text = Printf(L"%f", Range); break;
    case 111: text = Printf(L"%f", Temperature); break;
    case 114: text = Printf(L"%f", EffectSpeed); break;
    case 115: text = Printf(L"%f", EffectOffset); break;
    case 101: text = PrintInt(OnTime); break;
    case 113: text = PrintInt(Effect); break;
    case 104: text = PrintInt(CastShadows ? 1 : 0); break;
    case 105: text = PrintInt(SetRange ? 1 : 0); break;
    case 108: text = PrintInt(UseIes ? 1 : 0); break;
    case 112: text = std::to_wstring(Color); break;
    case 109:
        text = IesPath;
        // The path alone could not undo a choice, since setting it also changes UseIes, so that
        // switch travels along as one byte.
        if (values)
            values->push_back({uint8_t(UseIes ? 1 : 0)});
        break;
    // Ids in the range without a value, such as the group rows 107 and 110, still return true and
    // leave the text untouched.
    default: return id >= kFirstRow && id <= kLastRow;
    }
    return true;
}

void LightComponent::Save(PersistStream& stream) const
{
    stream.WriteUnsigned(L"Color", SwapRedBlue(Color));
    stream.WriteValue(L"Range", FloatToText(Range, 0));
    stream.WriteValue(L"BeamAngle", FloatToText(BeamAngle, 0));
    stream.WriteInt(L"CastShadows", CastShadows ? 1 : 0);
    stream.WriteValue(L"Brightness", FloatToText(Brightness, 0));
    stream.WriteValue(L"Temperature", FloatToText(Temperature, 0));
    stream.WriteInt(L"SetRange", SetRange ? 1 : 0);
    stream.WriteInt(L"OnTime", OnTime);
    stream.WriteInt(L"Effect", Effect);
    stream.WriteValue(L"EffectSpeed", FloatToText(EffectSpeed, 0));
    stream.WriteValue(L"EffectOffset", FloatToText(EffectOffset, 0));
    stream.WriteInt(L"UseIes", UseIes ? 1 : 0);
    stream.WritePath(L"IesPath", IesPath);
    // The falloff the panel offers would otherwise be lost on reopening; the usual 100 stays
    // unwritten, so designs of lights that keep it read as before.
    if (Falloff != 100)
        stream.WriteValue(L"Falloff", FloatToText(Falloff, 0));
}

// Keys that are missing keep the current settings, so the caller resets them to defaults first.
// Numbers are clamped again after reading, because a design may hold values outside the limits of
// the panel.
void LightComponent::Load(PersistStream& stream, int format)
{
    uint32_t color = 0;
    if (stream.ReadUnsigned(L"Color", color))
        Color = SwapRedBlue(color);
    // Read after "Color", so this key wins where a design has both.
    if (stream.ReadUnsigned(L"LightColor", color))
        Color = SwapRedBlue(color);
    ReadFinite(stream, L"Range", Range);
    Range = std::clamp(Range, 4.0f, 1200.0f);
    // Read into a copy, so that the present angle is still there as the fallback.
    float beam = BeamAngle;
    ReadFinite(stream, L"BeamAngle", beam);
    BeamAngle = ClampBeamAngle(beam, BeamAngle);
    ReadFlag(stream, L"CastShadows", CastShadows);
    if (format >= 15) {
        ReadFinite(stream, L"Brightness", Brightness);
        Brightness = std::clamp(Brightness, 0.0f, kMaxBrightness);
        ReadFinite(stream, L"Temperature", Temperature);
        ReadFlag(stream, L"SetRange", SetRange);
        stream.ReadInt(L"OnTime", OnTime);
        stream.ReadInt(L"Effect", Effect);
        ReadFinite(stream, L"EffectSpeed", EffectSpeed);
        ReadFinite(stream, L"EffectOffset", EffectOffset);
        ReadFlag(stream, L"UseIes", UseIes);
        std::wstring path;
        if (stream.ReadPath(L"IesPath", path))
            IesPath = path;
        // Starts at 100 and not at the current value, because Save leaves out a falloff of 100 and
        // a missing key therefore means exactly that.
        float falloff = 100;
        ReadFinite(stream, L"Falloff", falloff);
        Falloff = std::clamp(falloff, 0.0f, 100.0f);
    } else {
        stream.ReadValue(L"ShowCone");
        stream.ReadValue(L"AddCorona");
        // The older format has a range but no switch for it; with the switch off, the range would
        // be worked out from the brightness and the stored one ignored.
        SetRange = true;
    }
}

// Lets a model bring its own light settings. If an attribute occurs more than once, its last
// usable value wins; empty or unreadable ones change nothing.
void LightComponent::ApplyModelAttributes(const std::wstring& modelPath)
{
    for (const std::wstring& value : GetResourceAttributeValues(modelPath, L"_Color")) {
        if (value.empty())
            continue;
        std::vector<std::wstring> fields;
        size_t start = 0;
        for (;;) {
            const size_t comma = value.find(L',', start);
            fields.push_back(value.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start));
            if (comma == std::wstring::npos)
                break;
            start = comma + 1;
        }
        // Only values with exactly three parts count as a color: "255,128,0" becomes 0xFF0080FF,
        // with red in the lowest byte.
        if (fields.size() != 3)
            continue;
        uint32_t c[3];
        for (int i = 0; i < 3; ++i)
            c[i] = uint32_t(std::clamp(ParseInt(fields[size_t(i)]), 0L, 255L));
        Color = 0xFF000000u | c[2] << 16 | c[1] << 8 | c[0];
    }
    for (const std::wstring& value : GetResourceAttributeValues(modelPath, L"_Range")) {
        float f = 0;
        if (!value.empty() && ParseFloat(value, f))
            Range = std::clamp(f, 4.0f, 1200.0f);
    }
    for (const std::wstring& value : GetResourceAttributeValues(modelPath, L"_Angle")) {
        float f = 0;
        if (!value.empty() && ParseFloat(value, f))
            BeamAngle = ClampBeamAngle(f, BeamAngle);
    }
    for (const std::wstring& value : GetResourceAttributeValues(modelPath, L"_FixtureShadows"))
        if (!value.empty())
            FixtureShadows = ParseInt(value) > 0;
}

// Makes the emitters for one part of the model. Names without the "lt_" or "light_" prefix give
// none, the four listed names give four emitters, and other prefixed names give one along the
// part's own direction.
void LightComponent::AddEmittersForPart(const std::wstring& name, const Vec3& position, const Vec3& direction,
                                        const Mat4& rootMatrix)
{
    if (!PartNameStartsWith(name, L"lt_") && !PartNameStartsWith(name, L"light_"))
        return;
    const Vec3 up{0, 1, 0};
    static const wchar_t* const kFourWay[] = {L"lt_sp", L"light_sp", L"lt_point", L"light_point"};
    for (const wchar_t* whole : kFourWay) {
        // The whole name has to match, in any case: "lt_sp" shines four ways, while "lt_spot" goes
        // on to the single emitter below.
        if (CompareNoCase(name, whole) != 0)
            continue;
        // Only the rotation of the root is rebuilt from its angles, so its scale and position
        // cannot distort the four directions. An unturned root gives the two ways along z and the
        // two along x.
        Vec3 angles{0, 0, 0};
        Mat4Decompose(rootMatrix, angles);
        Mat4 turn = kIdentityMatrix;
        Mat4RotateZ(turn, angles.z);
        Mat4RotateX(turn, angles.x);
        Mat4RotateY(turn, angles.y);
        for (const Vec3& d : {Vec3{0, 0, 1}, Vec3{0, 0, -1}, Vec3{1, 0, 0}, Vec3{-1, 0, 0}}) {
            Vec3 t{d.x * turn.m[0] + d.y * turn.m[4] + d.z * turn.m[8],
                   d.x * turn.m[1] + d.y * turn.m[5] + d.z * turn.m[9],
                   d.x * turn.m[2] + d.y * turn.m[6] + d.z * turn.m[10]};
            Vec3Normalize(t);
            Emitters.push_back(std::make_unique<LightEmitter>(1, position, t, up));
        }
        return;
    }
    Emitters.push_back(std::make_unique<LightEmitter>(1, position, direction, up));
}

// Rebuilds all that is derived from the model, and can be called again whenever size, angles or
// settings change. The old emitters are deleted here, so pointers to them must not be kept across
// the call.
void LightComponent::PlaceModel(Model* model, const Vec3& size, const Vec3& angles)
{
    Scale = size;
    Rotation = angles;
    // The model's attributes are applied only when its path changes; applied at each placement,
    // they would overwrite what the user has set since.
    if (model && CompareNoCase(model->GetPath(), ModelPath) != 0) {
        ModelPath = model->GetPath();
        ApplyModelAttributes(StripPathOptions(ModelPath));
    }
    Emitters.clear();
    MarkerParts.clear();
    GlassMeshes.clear();
    // No glow has this value, so the next Draw is sure to write the glass materials.
    LastGlow = {-1, -1, -1};
    // Set even when there is no model: the light then counts as built, without emitters, and the
    // panel treats it as dark.
    Placed = true;
    if (!model || !model->Root()) {
        Bounds = kEmptyBox3;
        return;
    }
    std::vector<ModelPartEffect> parts;
    CollectEffectParts(*model, parts);
    for (const ModelPartEffect& p : parts)
        AddEmittersForPart(p.name, p.position, p.normal, model->Root()->local);
    std::vector<PartPlacement> found;
    model->Root()->FindByPrefix(L"placement", found, kIdentityMatrix, true);
    model->Root()->FindByPrefix(L"preview", found, kIdentityMatrix, true);
    for (const PartPlacement& p : found)
        MarkerParts.push_back({p.part, p.matrix});
    std::vector<PartPlacement> glass;
    model->Root()->FindByPrefix(L"glass", glass, kIdentityMatrix, true);
    for (const PartPlacement& g : glass)
        for (ModelMesh* mesh : g.part->meshes) {
            // Keeps the material as it is at this moment; Draw changes it while the light is on
            // and puts these values back when it is off.
            GlassMeshState s;
            s.mesh = mesh;
            const float* c = mesh->material.GetColor();
            std::copy(c, c + 4, s.color);
            s.kind = mesh->material.GetShader();
            s.type = mesh->material.type;
            s.value = mesh->material.ShaderParm;
            GlassMeshes.push_back(s);
        }
    // The markers are only drawn as aids in some views, so they must not leave shadows.
    for (const MarkerPart& m : MarkerParts)
        m.part->flags &= ~uint32_t(Part::CastsShadow);
    // Has to run before the loop below, which adds the volume of each emitter to the bounds of the
    // model.
    UpdateEmitters();
    Bounds = model->GetBounds();
    for (const std::unique_ptr<LightEmitter>& e : Emitters)
        if (!Box3IsEmpty(e->VolumeBounds)) {
            Box3Extend(Bounds, {e->VolumeBounds.minX, e->VolumeBounds.minY, e->VolumeBounds.minZ});
            Box3Extend(Bounds, {e->VolumeBounds.maxX, e->VolumeBounds.maxY, e->VolumeBounds.maxZ});
        }
}

float LightComponent::EffectiveRange() const
{
    // Without a manual range the light ends where intensity divided by squared distance falls to
    // 1/4. Brightness 300 gives an intensity of 23.87, a distance of about 9.77 metres and so a
    // range of about 385 inches. Even a brightness of 0 keeps a range of 4.
    const float r = SetRange ? Range : std::sqrt((Brightness / kFourPi) * 4) * kInchesPerMetre;
    return std::isfinite(r) ? std::max(r, 4.0f) : 4.0f;
}

// Hands the settings to the emitters; repeats the range formula of EffectiveRange. While the owner
// is being edited the color is that of time 0.
void LightComponent::UpdateEmitters()
{
    const float range = SetRange ? Range : std::sqrt((Brightness / kFourPi) * 4) * kInchesPerMetre;
    Vec3 intensity, display;
    LightColorAt(Color, Brightness, Temperature, Effect, EffectSpeed, EffectOffset, IsEditingOwner(), intensity,
                 display);
    if (UseIes)
        Profile.Reset(TheDesignHost().LoadTexture(IesPath, kProfileTextureFlags));
    const float beam = ClampBeamAngle(BeamAngle, 90) * kPi / 180;
    const float reach = std::isfinite(range) ? std::max(range, 4.0f) : 4.0f;
    for (std::unique_ptr<LightEmitter>& e : Emitters) {
        int kind = e->Kind;
        float falloff = Falloff / 100;
        ResourceRef profile;
        if (UseIes) {
            // With a profile the texture shapes the light, so a beam turns into kind 0 and loses
            // its falloff. PlaceModel starts from new emitters of kind 1, which brings the beams
            // back once the profile is switched off.
            if (kind == 1) {
                kind = 0;
                falloff = 0;
            }
            profile = Profile;
        }
        e->Setup(kind, e->Position, e->Direction, {0, 1, 0}, intensity, beam, reach, SetRange, falloff, CastShadows,
                 profile);
    }
}

// Gives the linear intensity for the emitters, scaled for the current render, and a glow for the
// glass that does not depend on the brightness setting or that scale.
void LightComponent::CurrentColor(float t, float lightScale, Vec3& intensity, Vec3& glow) const
{
    Vec3 display;
    LightColorAtTime(Color, Brightness, Temperature, Effect, EffectSpeed, EffectOffset, t, intensity, display);
    intensity *= lightScale;
    const double v = double(t) * EffectSpeed / 100.0 + EffectOffset;
    // The dark phase of a blink has to return black, by which Draw knows that the light is off.
    // The formula below would turn black into a middle grey.
    if (Effect == 1 && !(std::fmod(v, 1.0) > 0.5)) {
        glow = display;
        return;
    }
    // The weaker the strongest channel, the closer the glow moves to grey: a display color of
    // (0.5, 0, 0) has m of about 0.22 and gives (0.5, 0.39, 0.39). At full strength the color is
    // unchanged.
    const float m = std::max({std::pow(display.x, 2.2f), std::pow(display.y, 2.2f), std::pow(display.z, 2.2f)});
    glow = {(display.x - 0.5f) * m + 0.5f, (display.y - 0.5f) * m + 0.5f, (display.z - 0.5f) * m + 0.5f};
}

void LightComponent::Draw(Model* model, bool isOn, bool showMarkers)
{
    // Shared by all lights: the first one drawn in a frame resets the shadow count. The start
    // value differs from frame 0, so that frame resets it too.
    static uint32_t lastFrame = ~0u;
    const uint32_t frame = g_Device ? g_Device->frameNumber : 0;
    if (frame != lastFrame) {
        lastFrame = frame;
        ShadowedThisFrame() = 0;
    }
    QueuedEmitters = 0;
    ShadowedEmitters = 0;
    bool markersChanged = false;
    for (const MarkerPart& m : MarkerParts) {
        // Parts that are already right are skipped, so the model is marked as changed only when a
        // marker really appears or disappears.
        if (m.part->IsVisible() == showMarkers)
            continue;
        m.part->flags = showMarkers ? (m.part->flags | Part::Visible) : (m.part->flags & ~uint32_t(Part::Visible));
        markersChanged = true;
    }
    if (markersChanged && model)
        model->MarkChanged();

    const RenderContext* context = RenderContext::Current();
    const float t = IsEditingOwner() ? 0.0f : TheRenderHost().SimulationTime();
    Vec3 intensity, glow;
    CurrentColor(t, context ? context->LightScale : 1.0f, intensity, glow);
    // A black glow counts as off, so in the dark phase of a blink the glass gets its own material
    // back and nothing is queued.
    bool on = isOn && !(glow.x < 1e-5f && glow.y < 1e-5f && glow.z < 1e-5f);
    if (!on) {
        glow = {0, 0, 0};
        intensity = {0, 0, 0};
    }
    // Materials are written only when the glow has moved noticeably. LastGlow keeps the last
    // written value, so small steps add up until they pass the threshold.
    if (std::fabs(glow.x - LastGlow.x) >= 1e-5f || std::fabs(glow.y - LastGlow.y) >= 1e-5f ||
        std::fabs(glow.z - LastGlow.z) >= 1e-5f) {
        for (GlassMeshState& g : GlassMeshes) {
            Material& m = g.mesh->material;
            if (on) {
                m.SetColor(glow.x, glow.y, glow.z, 1);
                m.SetShader(kEmissiveKind);
                m.ShaderParm = 1;
            } else {
                m.SetColor(g.color[0], g.color[1], g.color[2], g.color[3]);
                // A stored kind of -1 cannot be set back, so the emissive kind stands in for it.
                m.SetShader(g.kind == -1 ? kEmissiveKind : g.kind);
                m.ShaderParm = g.value;
            }
            m.type = g.type;
        }
        LastGlow = glow;
        if (model && !GlassMeshes.empty())
            model->MarkChanged();
    }
    // Drawn after the markers and the glass have been updated, so their new state shows in this
    // same frame. Without a context the work ends here.
    if (model)
        model->Draw(Owner);
    if (!context)
        return;

    // A fixture linked to a host shows no selection of its own. A highlight brings just the
    // outline; the lines of the light need a real selection.
    const bool showsSelection = Owner && context->purpose == 1 && Owner->GetHostLink() == kNoHandle &&
                                (Owner->HasState(Object::StateHighlighted) || Owner->IsSelected());
    if (showsSelection && model) {
        DrawRectOutline(model->GetViewRect(*context, uint32_t(context->id), int(context->purpose)),
                        Owner->HasState(Object::StateHighlighted));
        if (Owner->IsSelected() && g_Device && g_Device->vertexPool) {
            std::vector<LineVertex> lines;
            for (const std::unique_ptr<LightEmitter>& e : Emitters) {
                // Beams show their cone. Emitters of another kind or with a profile show their
                // range, and only if it is set by hand.
                if (e->Kind == 1 && !e->Profile.Get())
                    e->AddConeLines(lines);
                else if (SetRange)
                    e->AddRangeLines(lines);
            }
            auto* shader = dynamic_cast<LineListShader*>(g_Device->GetShader(kLineListSlot));
            if (shader && !lines.empty()) {
                BufferRef slice =
                    g_Device->vertexPool->Append(lines.data(), uint32_t(lines.size() * sizeof(LineVertex)));
                if (slice.buffer)
                    shader->AddLines(slice.buffer, slice.offset, uint32_t(lines.size()));
                // AddLines has been given the buffer by now, so the reference that came with the
                // slice is dropped here.
                gpu::SafeRelease(slice.buffer);
            }
        }
    }

    if (!(context->purpose & kLightPurposes) || !on || !(Brightness > 1e-5f))
        return;
    const float range = EffectiveRange();
    for (std::unique_ptr<LightEmitter>& e : Emitters) {
        // Refreshed on each draw, so effects run without a new placement; position, direction and
        // beam stay as UpdateEmitters left them.
        e->Intensity = intensity;
        e->Range = range;
        if (!Frustum::IntersectsBox(context->frustum, e->VolumeBounds))
            continue;
        const float dx = context->eye.x - e->Position.x, dy = context->eye.y - e->Position.y,
                    dz = context->eye.z - e->Position.z;
        // Shadows go to the lights in the order they are drawn, until the frame's limit is
        // reached. The distance is compared as squares, which needs no root.
        bool shadow = CastShadows && e->CastShadows && (context->lighting.featureFlags & kLightShadowFeature) &&
                      dx * dx + dy * dy + dz * dz <= e->ShadowDistance * e->ShadowDistance &&
                      ShadowedThisFrame() < kMaxShadowedLights;
        if (shadow)
            ++ShadowedThisFrame();
        // Lights with a profile are queued without a shadow, since QueueLight of the point shader
        // takes no such flag.
        if (UseIes)
            shadow = false;
        const bool volume = Frustum::BoxInsidePlane4(context->frustum, e->VolumeBounds);
        // Counts the emitters in view, including those that no shader takes below.
        ++QueuedEmitters;
        if (shadow)
            ++ShadowedEmitters;
        if (!g_Device)
            continue;
        // The slot depends on three things: profile or beam, the side of plane 4 on which the
        // volume lies, and the shadow. A beam with its box inside the plane uses 33 with a shadow
        // and 32 without; otherwise it uses 35 or 34.
        const int slot = UseIes ? (volume ? kPointSlotG : kPointSlotQ)
                                : (volume ? (shadow ? kSpotSlotGS : 32) : (shadow ? kSpotSlotQS : 34));
        Shader* shader = g_Device->GetShader(slot);
        // Renders that draw no light volumes would keep them queued for the next frame.
        if (!shader || RenderContext::MapShaderSlot(slot) != slot || !shader->IsInPass())
            continue;
        if (UseIes) {
            // The queue gets a plain pointer; the emitter still belongs to this component.
            if (auto* point = dynamic_cast<PointLightShader*>(shader))
                point->QueueLight(e.get());
        } else if (auto* spot = dynamic_cast<SpotLightGeomShader*>(shader)) {
            spot->QueueLight(e.get(), shadow);
        }
    }
}
