/*
 * Gives a placed model falling water and a light of its own. Changes to the model or to the design
 * around it only raise waterNeeded; UpdateFrameLate then builds the water, so several changes
 * between two frames cost one build. The light settings travel as property rows 28 to 34 and as
 * named values in the stream, and Draw turns them into one colour for splashes, emitters and
 * water. The panel and the placing tool at the end work from the same rows.
 */
#include "water/features/Waterfall.h"

#include "animation/Effect.h"
#include "core/MathConst.h"
#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "lights/BuildStripLightBatches.h"
#include "lights/LightComponent.h"
#include "objects/DesignHost.h"
#include "objects/ObjectListOwner.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "render/RenderContext.h"
#include "water/features/LitWaterRows.h"
#include "water/features/Water.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {
enum WaterfallRowType { kWaterfallTitleRow = 0, kWaterfallModelRow = 6 };

std::wstring WaterfallPrintf(const wchar_t* format, double value)
{
    // The callers pass floats, and the longest float under %f takes 47 characters with its sign,
    // which fits.
    wchar_t buffer[64];
    std::swprintf(buffer, 64, format, value);
    return buffer;
}

std::wstring WaterfallIntText(long long value) { return std::to_wstring(value); }

// Swapping twice gives the colour back, so saving and loading share this: 0xFF112233 becomes
// 0xFF332211 and the other way round.
uint32_t WaterfallSwapRedBlue(uint32_t c) { return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu); }

// Leaves out untouched when it fails, so callers can pass a live field and keep its old value on
// bad input. Text after the number is ignored, while infinities, NaN and overflowing numbers are
// refused.
bool WaterfallParseFloat(const std::wstring& text, float& out)
{
    wchar_t* end = nullptr;
    const float v = std::wcstof(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// Reads the leading whole number, so "12.7" gives 12, and falls back only when there is no number
// at all. Numbers too large for an int are held at the limit instead of wrapping.
int WaterfallParseInt(const std::wstring& text, int fallback)
{
    wchar_t* end = nullptr;
    const long long v = std::wcstoll(text.c_str(), &end, 10);
    if (end == text.c_str())
        return fallback;
    return int(std::clamp<long long>(v, -2147483647LL, 2147483647LL));
}

uint32_t WaterfallParseUnsigned(const std::wstring& text, uint32_t fallback)
{
    // Parsed as 64 bits so that both spellings of a colour fit: "-1" and "4294967295" both give
    // 0xFFFFFFFF.
    wchar_t* end = nullptr;
    const long long v = std::wcstoll(text.c_str(), &end, 10);
    if (end == text.c_str())
        return fallback;
    // A negative text is the colour's two's complement, as "%d" of the packed colour writes it.
    return uint32_t(std::clamp<long long>(v, -2147483648LL, 4294967295LL));
}

float WaterfallRowFloat(const PropList& table, int id, float fallback)
{
    float v = fallback;
    if (table.Find(id) && WaterfallParseFloat(table.ValueOf(id), v))
        return v;
    return fallback;
}

// Each construction moves this on by 7919 and takes the result as its seed, the prototype in
// InitDefaultProps included, so waterfalls made one after another get different seeds.
uint32_t WaterfallSeedCounter = 0x2F6B1u;
} // namespace

Waterfall::Waterfall(const ObjectHandle& handle) : Accessory(handle), seed(WaterfallSeedCounter += 7919u)
{
    minSize = 1.0f;
}

Waterfall::~Waterfall()
{
    water.Clear();
    splashes.Clear();
    partialSheets.clear();
    sheets.clear();
}

// ---- Defaults ----

PropList& Waterfall::DefaultProps()
{
    // Made on first use and empty until InitDefaultProps fills it, so GetDefaults calls that
    // before handing the table out.
    static PropList table;
    return table;
}

// int2 is 0 for the default table and kMaterialButtonId for the list of a placed object.
Prop Waterfall::ModelRow(const std::wstring& value, int int2) const
{
    return Prop(13, value, kWaterfallModelRow, StringTable::Text(6329), kModelFolder, StringTable::Text(kCatalogNameId),
                ClassId(), int2);
}

void Waterfall::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // Runs its body once. Later calls, one for each GetDefaults, must not put back rows that have
    // been changed since.
    if (!table.empty())
        return;
    Accessory::RegisterDefaults();
    table.Set(Prop(26, LoadStringWithArg(6438, kTypeNameId), kWaterfallTitleRow, {}, {}, {}, 0, 0));
    // ModelRow is a member function, so an object is needed to make the default model's row.
    const Waterfall prototype;
    for (const Prop& row : Accessory::DefaultProps()) {
        // The accessory's title is dropped because this class has set its own, row 15 is left out,
        // and the model row is replaced by one for the waterfall folder.
        if (row.type == kWaterfallTitleRow || row.id == 15)
            continue;
        table.Set(row.id == 13 ? prototype.ModelRow(kDefaultModel, 0) : row);
    }
    // The values stand in the order on time, colour, brightness, temperature, effect, effect
    // speed, effect offset, and equal those of a newly constructed waterfall. ListProperties
    // passes its fields in the same order.
    AddLitWaterRows(table, 27, kClassName, {0, 0xFFFFFFFFu, 100, 6500, 0, 100, 0});
    RegisterDefaultProps(kClassId, table);
}

// A row that is missing or unreadable gives the same value as a new waterfall has, so a partial
// table still yields a usable light. Note that row 33 is the effect's speed and row 34 its offset.
void Waterfall::SetupFromDefaults(Waterfall& object, const std::wstring& path, const Vec3& point, float elevation,
                                  const PropList& lighting)
{
    object.Setup(path, point, {0, 0, 0}, {0, 0, 0}, elevation, false, false, true);
    object.Color = lighting.Find(29) ? WaterfallParseUnsigned(lighting.ValueOf(29), 0xFFFFFFFFu) : 0xFFFFFFFFu;
    object.Brightness = WaterfallRowFloat(lighting, 30, 100);
    object.Temperature = WaterfallRowFloat(lighting, 31, 6500);
    object.OnTime = lighting.Find(28) ? WaterfallParseInt(lighting.ValueOf(28), 0) : 0;
    object.Effect = lighting.Find(32) ? WaterfallParseInt(lighting.ValueOf(32), 0) : 0;
    object.EffectOffset = WaterfallRowFloat(lighting, 34, 0);
    object.EffectSpeed = WaterfallRowFloat(lighting, 33, 100);
}

// ---- Properties ----

void Waterfall::ListProperties(PropList& list) const
{
    // The title is added only to an empty list, so a caller that has already begun the list keeps
    // its own heading.
    if (list.empty())
        list.Set(Prop(26, LoadStringWithArg(6445, kTypeNameId), kWaterfallTitleRow, {}, {}, {}, 0, 0));
    PropList own;
    Accessory::ListProperties(own);
    for (const Prop& row : own) {
        if (row.type == kWaterfallTitleRow || row.id == 14 || row.id == 15)
            continue;
        list.Set(row.id == 13 ? ModelRow(ModelPath(), kMaterialButtonId) : row);
    }
    AddLitWaterRows(list, 27, kClassName, {OnTime, Color, Brightness, Temperature, Effect, EffectSpeed, EffectOffset});
}

// Unreadable text leaves the field as it was. Ids outside 28 to 34 go to the accessory and return
// before the MarkChanged below.
void Waterfall::SetProperty(int id, const std::wstring& text, const PropUndoData* values)
{
    switch (id) {
    case 28: OnTime = WaterfallParseInt(text, OnTime); break;
    case 29: Color = WaterfallParseUnsigned(text, Color); break;
    case 30: WaterfallParseFloat(text, Brightness); break;
    case 31: WaterfallParseFloat(text, Temperature); break;
    case 32: Effect = WaterfallParseInt(text, Effect); break;
    case 33: WaterfallParseFloat(text, EffectSpeed); break;
    case 34: WaterfallParseFloat(text, EffectOffset); break;
    default: Accessory::SetProperty(id, text, values); return;
    }
    MarkChanged(1);
}

void Waterfall::GetProperty(int id, std::wstring& text, PropUndoData* values) const
{
    switch (id) {
    case 28: text = WaterfallIntText(OnTime); break;
    case 29: text = WaterfallIntText(Color); break;
    case 30: text = WaterfallPrintf(L"%f", Brightness); break;
    case 31: text = WaterfallPrintf(L"%f", Temperature); break;
    case 32: text = WaterfallIntText(Effect); break;
    case 33: text = WaterfallPrintf(L"%f", EffectSpeed); break;
    case 34: text = WaterfallPrintf(L"%f", EffectOffset); break;
    default: Accessory::GetProperty(id, text, values); break;
    }
}

std::unique_ptr<PropDlg> Waterfall::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<WaterfallPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

// ---- Persistence ----

void Waterfall::WriteLighting(PersistStream& s)
{
    s.WriteValue(L"OnTime", WaterfallIntText(OnTime));
    // Stored with red and blue exchanged; ReadLighting exchanges them back.
    s.WriteValue(L"Color", WaterfallIntText(WaterfallSwapRedBlue(Color)));
    s.WriteValue(L"Brightness", FloatToText(Brightness, 0));
    s.WriteValue(L"Temperature", FloatToText(Temperature, 0));
    s.WriteValue(L"Effect", WaterfallIntText(Effect));
    s.WriteValue(L"EffectSpeed", FloatToText(EffectSpeed, 0));
    s.WriteValue(L"EffectOffset", FloatToText(EffectOffset, 0));
}

bool Waterfall::ReadLighting(PersistStream& s)
{
    std::wstring text;
    if (s.ReadValue(L"OnTime", text))
        OnTime = WaterfallParseInt(text, OnTime);
    // Unlike the other values, which keep what the object holds when the stream lacks them, a
    // missing colour resets to opaque white.
    Color = s.ReadValue(L"Color", text) ? WaterfallSwapRedBlue(WaterfallParseUnsigned(text, 0xFFFFFFFFu)) : 0xFFFFFFFFu;
    if (s.ReadValue(L"Brightness", text))
        WaterfallParseFloat(text, Brightness);
    if (s.ReadValue(L"Temperature", text))
        WaterfallParseFloat(text, Temperature);
    if (s.ReadValue(L"Effect", text))
        Effect = WaterfallParseInt(text, Effect);
    if (s.ReadValue(L"EffectSpeed", text))
        WaterfallParseFloat(text, EffectSpeed);
    if (s.ReadValue(L"EffectOffset", text))
        WaterfallParseFloat(text, EffectOffset);
    return true;
}

void Waterfall::Save(PersistStream& s)
{
    Accessory::Save(s);
    WriteLighting(s);
}

void Waterfall::ApplyOldDesignSize(const wchar_t* modelPath)
{
    const ObjectListOwner* design = ListOwner();
    // Without a design the edition's own file version decides.
    int version = design ? design->fileVersion : int(TheEdition().fileVersion);
    if (version >= 1000)
        version -= 1000;
    // Only the last two digits count: 212 and 1012 both read as 12 and go on, while 215 reads as
    // 15 and is left alone.
    if (version % 100 > 14 || !EqualNoCase(StripPathOptions(ModelPath()), modelPath))
        return;
    // ApplyAspect needs the even scaling switched on. The object's own setting is put back
    // afterwards, so it outlives the resizing.
    const bool aspect = scaleEvenly;
    scaleEvenly = true;
    ApplyAspect();
    scaleEvenly = aspect;
}

void Waterfall::Load(PersistStream& s)
{
    Accessory::Load(s);
    ReadLighting(s);
    // A waterfall never follows the terrain.
    alignToTerrain = false;
    // Has to follow the accessory's load, since it compares the loaded model path. The two paths
    // differ, so an object is resized at most once.
    ApplyOldDesignSize(L"data\\waterfall\\flowing water.bfm");
    ApplyOldDesignSize(L"data\\waterfall\\spillway.bfm");
    MarkChanged(1);
}

// ---- Lighting and drawing ----

bool Waterfall::LightOnAt(int onTime, float hour) { return IsOnAtHour(onTime, hour); }

void Waterfall::EvaluateLight(float out[3]) const
{
    LitWaterColour({OnTime, Color, Brightness, Temperature, Effect, EffectSpeed, EffectOffset}, IsEditing(), out);
}

void Waterfall::Draw()
{
    Accessory::Draw();
    const RenderContext* context = RenderContext::Current();
    // The model is drawn in every view, the water only in these two kinds.
    if (!context || (context->viewKind != 2 && context->viewKind != -1))
        return;
    // Worked out anew for each draw, so an edited setting shows at once. It must reach the water
    // elements before water.Draw.
    float light[3];
    EvaluateLight(light);
    for (const std::unique_ptr<WaterSplash>& splash : splashes.splashes)
        splash->SetLights(light);
    LightModelEmitters(effects, light);
    for (const std::unique_ptr<Water>& element : water.elements)
        element->SetLights(light);
    water.Draw();
}

void Waterfall::Notify(int code)
{
    if (code != 7)
        return;
    const Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return;
    const Box3& changed = scene->GetDesignBounds();
    // The water can reach beyond the model, so its extent is added before the comparison.
    Box3 own = GetBounds3D();
    water.ExtendBounds(own);
    // Compares the ground plan only, because a change at any height below may alter where the
    // water lands. Touching edges count as overlap: 0..10 meets 10..20.
    if (own.minX <= changed.maxX && changed.minX <= own.maxX && own.minZ <= changed.maxZ && changed.minZ <= own.maxZ)
        waterNeeded = true;
}

void Waterfall::Rebuild()
{
    // Everything gathered from the old model goes before the accessory rebuilds. Clearing
    // afterwards would also wipe corners reported during that rebuild.
    partialSheets.clear();
    sheets.clear();
    splashes.Clear();
    water.owner = Handle();
    water.Clear();
    waterNeeded = true;
    Accessory::Rebuild();
}

void Waterfall::UpdateFrameLate()
{
    if (waterNeeded)
        BuildWater();
}

void Waterfall::OnRemoved()
{
    Accessory::OnRemoved();
    splashes.Clear();
}

std::wstring Waterfall::GetDescription(int& nameId) const
{
    nameId = kTypeNameId;
    return GetResourceName();
}

void Waterfall::IntersectRay(PickQuery& query)
{
    // The model goes first, so the water is tested against the best hit the model has left in the
    // query.
    Accessory::IntersectRay(query);
    water.RayTest(query, this);
}

void Waterfall::StartWalkthroughEffects()
{
    const Box3& b = modelBounds;
    // Limits the wrong way round mean there are no model bounds yet, and so no centre to place the
    // sound at.
    if (b.minX > b.maxX)
        return;
    Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return;
    const Vec3 centre{(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2, (b.minZ + b.maxZ) / 2};
    // The effect is remembered by its handle, not its pointer, and a null answer adds nothing to
    // the list.
    if (::Effect* sound = scene->AddSoundEffectAt(L"sound_waterfall_slow", centre, {0, 1, 0}, this))
        walkthroughEffects.push_back(sound->Handle());
}

void Waterfall::AddToMaterialList()
{
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddMaterialListModelItem(6069, 6065, GetModel(), 1.0f, 0);
}

bool Waterfall::AttachPartObject(const std::wstring& name, const Vec3& position, const Mat4& matrix)
{
    // There is no part to pass on here. The call is virtual, so a derived class's handler sees
    // these markers too.
    return HandleModelPart(name, position, nullptr, matrix);
}

// ---- Panel and tool ----

void WaterfallPropDlg::Refresh()
{
    AccessoryPropDlg::Refresh();
    // One selected waterfall with an on time of 0 disables the light's rows for the whole
    // selection. Row 28 lies outside the range and stays usable, so the light can be switched on
    // again. The defaults panel always has the rows enabled.
    bool enable = true;
    if (!IsDefaults())
        for (Object* o : Selection())
            if (o && o->IsKindOf(Waterfall::kClassId) && static_cast<Waterfall*>(o)->OnTime == 0)
                enable = false;
    EnableControls(enable, 29, 34);
}

int AddWaterfallTool::GetClassId() const { return Waterfall::kClassId; }

const PropList* AddWaterfallTool::GetDefaults() const
{
    Waterfall::InitDefaultProps();
    return &Waterfall::DefaultProps();
}

std::unique_ptr<PropDlg> AddWaterfallTool::NewDefaultsPanel() const { return std::make_unique<WaterfallPropDlg>(); }

void AddWaterfallTool::PlacePreview(const Vec3& point)
{
    // Null when there is no preview or it is of another class; then nothing is placed.
    auto* object = dynamic_cast<Waterfall*>(preview);
    if (!object)
        return;
    // Goes through the virtual GetDefaults, so a derived tool that overrides it places from its
    // own table.
    const PropList& table = *GetDefaults();
    const std::wstring path = table.Find(13) ? table.ValueOf(13) : std::wstring();
    float elevation = WaterfallRowFloat(table, 16, 0);
    Waterfall::SetupFromDefaults(*object, path, point, elevation, table);
}
