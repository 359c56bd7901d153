/*
 * Keeps a plant's placement, look and texts together with the model built from its file, and
 * carries them between the panel rows, the design stream and the per-file defaults. A change of
 * file applies the stored defaults of the new one and builds its model; Load then lays the plant's
 * own values over those. GetProperty and SetProperty mirror each other by row number, and the
 * extra slots one fills are read back by the other. Many edits also write the file's entry in
 * PlantDefaultsStore, where ApplyStoredDefaults finds them for the next plant.
 */
#include "plants/Plant.h"

#include "catalog/CustomMaterials.h"
#include "core/Edition.h"
#include "core/Measure.h"
#include "core/PropertyValues.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SuperFileMgr.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plants/PlantDefaultsStore.h"
#include "plants/PlantInfo.h"
#include "plants/PlantInstance.h"
#include "plants/PlantModel.h"
#include "plants/PlantModelDb.h"
#include "plants/PlantPropDlg.h"
#include "plants/PlantSymbol.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {

// Save writes this at two places; Load reads past both without comparing.
constexpr int kPlantVersion = 101;
enum RowType { kTitleRowType = 0, kGroupRowType = 1, kStaticRowType = 2, kStringRowType = 3, kFloatRowType = 4, kModelPictureRowType = 7, kButtonRowType = 10,
               kCheckboxRowType = 12, kListBoxRowType = 13, kListBoxStringRowType = 14, kPlantNamesRowType = 19, kTabbarRowType = 21, kSymbolRowType = 26 };
enum Units { kPlainUnits = 0, kLengthUnits = 1, kAngleUnits = 3 };

// The rows' ranges, which loading holds stored values to as well.
constexpr float kMinStartingAge = 3.0f, kMaxStartingAge = 1200.0f;
// In percent of the plant's width: at 100 the symbol width row shows the same width as the plant.
constexpr float kMinSymbolScale = 10.0f, kMaxSymbolScale = 300.0f;
constexpr float kMaxPlantElevation = 3600.0f;
constexpr float kMaxPlantAngle = 359.0f;
constexpr float kMaxPlantTilt = 89.0f;

// The longest float in %f takes 47 characters (sign, 39 digits, point and six decimals), so 64
// leave room for the end mark.
std::wstring FormatPlantValue(const wchar_t* format, double value)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, format, value);
    return buffer;
}

std::wstring FlagText(bool on) { return on ? L"1" : L"0"; }

// Text without a leading number, infinity and NaN all give 0, and the clamp keeps the cast within
// float: "12 ft" gives 12, "1e20" gives 1e9.
float PlantNumber(const std::wstring& text)
{
    const double v = std::wcstod(text.c_str(), nullptr);
    return std::isfinite(v) ? static_cast<float>(std::clamp(v, -1e9, 1e9)) : 0.0f;
}

// "1" is on; "0", an empty text, a negative number and a word are all off.
bool IsPlantFlag(const std::wstring& text) { return std::wcstol(text.c_str(), nullptr, 10) > 0; }

// A finite value within the range, else the fallback (non-finite) or the nearest bound.
float BoundedValue(float value, float lo, float hi, float fallback)
{
    return std::isfinite(value) ? std::clamp(value, lo, hi) : fallback;
}

// A missing key leaves value alone, so the caller's preset is the default. Range and finiteness
// are not checked here; Load passes each result through BoundedValue.
bool ReadPlantFloat(PersistStream& s, const wchar_t* key, float& value)
{
    std::wstring text;
    if (!s.ReadValue(key, text))
        return false;
    value = static_cast<float>(std::wcstod(text.c_str(), nullptr));
    return true;
}

bool ReadPlantFlag(PersistStream& s, const wchar_t* key, bool& value)
{
    std::wstring text;
    if (!s.ReadValue(key, text))
        return false;
    value = IsPlantFlag(text);
    return true;
}

// Three floats "%f,%f,%f"; each that is missing or not finite takes the fallback.
void ReadPlantTriple(PersistStream& s, const wchar_t* key, float out[3], float limit)
{
    std::wstring text;
    // Reading stops at the first gap and leaves the rest at 0: "1,2" gives 1, 2, 0 and "1,,3"
    // gives 1, 0, 0.
    out[0] = out[1] = out[2] = 0.0f;
    if (!s.ReadValue(key, text))
        return;
    const wchar_t* p = text.c_str();
    for (int i = 0; i < 3; ++i) {
        wchar_t* end = nullptr;
        const double v = std::wcstod(p, &end);
        if (end == p)
            break;
        out[i] = std::isfinite(v) ? static_cast<float>(std::clamp(v, double(-limit), double(limit))) : 0.0f;
        p = end;
        while (*p == L' ')
            ++p;
        if (*p != L',')
            break;
        ++p;
    }
}

std::wstring JoinPlantFloats(const float* v)
{
    std::wstring text;
    for (int i = 0; i < 3; ++i) {
        if (i)
            text += L',';
        text += FloatToText(v[i], 0);
    }
    return text;
}

// Keeps empty parts, as SetProperty counts on four: "Oak\n\n\n" splits into "Oak" and three empty
// texts. A text without a line break is one part.
std::vector<std::wstring> SplitPlantNames(const std::wstring& text)
{
    std::vector<std::wstring> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(L'\n', start);
        parts.push_back(text.substr(start, at == std::wstring::npos ? std::wstring::npos : at - start));
        if (at == std::wstring::npos)
            return parts;
        start = at + 1;
    }
}

const Settings* PlantDesignSettings() { return Settings::Current(); }

} // namespace

Plant::Plant(const ObjectHandle& handle) : Object(handle)
{
    SetStateBits(StateAnimatable | StateElevation, true);
}

Plant::~Plant() = default;

void Plant::SetCustomMaterials(const CustomMaterials& materials)
{
    if (CountConvertibleModels() == 0)
        return;
    // CustTexs can stay null until a list is first needed, which is why Save and GetProperty test
    // it.
    if (!CustTexs)
        CustTexs = std::make_unique<CustomMaterials>();
    CustTexs->CopyFrom(materials.pairs);
    RebuildWithMaterials();
}

void Plant::ApplyMaterials(const MaterialSlotList& record)
{
    if (CountConvertibleModels() == 0)
        return;
    if (!CustTexs)
        CustTexs = std::make_unique<CustomMaterials>();
    CustTexs->CopyFrom(record.slots);
    RebuildWithMaterials();
}

// Both callers create CustTexs first. The path is copied because it lives in the model that is
// dropped below.
void Plant::RebuildWithMaterials()
{
    const std::wstring path = Model ? Model->path : std::wstring();
    CustTexs->modelName = path;
    // A fresh model takes the list again as it is built.
    Model.reset();
    BuildModel(path);
}

// Null, not an empty list, says there is nothing to edit: no convertible model, no built model
// with its source, or no slots found.
std::unique_ptr<MaterialSlotList> Plant::GetMaterials() const
{
    const PlantModel* shown = Model ? Model->model.get() : nullptr;
    if (CountConvertibleModels() == 0 || !shown || !shown->source || !shown->GetModel())
        return nullptr;
    auto record = std::make_unique<MaterialSlotList>();
    record->owner = this;
    CollectMaterialSlots(*shown->source, *shown->GetModel(), *record);
    if (record->slots.empty())
        return nullptr;
    return record;
}

void Plant::Notify(int code)
{
    if (code == 4)
        Changed();
}

// Names the file shown now, so on a change of file it must be called after BuildModel. The
// reference leads into the shared store: writing to it changes what later plants of that file
// start with.
PlantDefaultsEntry& Plant::Entry() const
{
    return PlantDefaultsStore::Instance().Get(Model ? Model->path : std::wstring());
}

// -1 stands for no model and matches none of the kinds tested here, so a match also tells that
// Model is set.
int Plant::FileKind() const
{
    if (Model)
        return Model->Kind();
    return -1;
}

bool Plant::Is3D() const
{
    const int kind = FileKind();
    return kind == 2 || kind == 14;
}

// ---- Defaults ----

PropList& Plant::DefaultProps()
{
    // Lives for the whole program and starts empty; InitDefaultProps uses that as the sign that it
    // has not run.
    static PropList table;
    return table;
}

void Plant::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    // The base table must be filled first, since its rows are copied below; its title row is left
    // out because the plant has its own.
    Object::InitDefaultProps();
    table.Set(Prop(11, LoadStringWithArg(6438, 6469), kTitleRowType, {}, {}, {}, 0, 0));
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kTitleRowType)
            table.Set(row);
    table.Set(Prop(12, L"Options", kGroupRowType, L"1", kClassName, {}, 0, 0));
    table.Set(Prop(37, L"0", kTabbarRowType, L"5106,5107", {}, L"0", 0, 0));
    table.Set(Prop(42, L"1", kCheckboxRowType, L"Use default symbol", {}, L"0", 0, 0));
    table.Set(Prop(38, TheEdition().defaultPlantSymbol, kSymbolRowType, L"Symbol", L"data\\symbol\\plant\\", L"Symbols", kClassId, 0));
    table.Set(Prop::MakeFloat(40, kPlainUnits, 0, 0, 0, 100, L"Transparency"));
    table.Set(Prop(13, kDefaultPath, kModelPictureRowType, L"Plant", kFolderList, L"Plants", kClassId, 0));
    table.Set(Prop::MakeFloat(14, kLengthUnits, 0, 0, -kMaxPlantElevation, kMaxPlantElevation, L"Elevation", 0, 360));
    table.Set(Prop::MakeFloat(16, kAngleUnits, 0, 0, 0, kMaxPlantTilt, L"Tilt angle"));
    table.Set(Prop(18, L"0", kCheckboxRowType, L"Flip horizontal", L"0,2", L"0", 0, 0));
    table.Set(Prop(19, L"0", kCheckboxRowType, L"Flip vertical", L"1,2", L"0", 0, 0));
    table.Set(Prop(17, L"1", kCheckboxRowType, L"Rotate to face viewer", {}, L"0", 0, 0));
    table.Set(Prop(23, L"1", kCheckboxRowType, L"Rotate randomly", {}, L"0", 0, 0));
    RegisterDefaultProps(kClassId, table);
}

// ---- Set-up and the per-file defaults ----

void Plant::Setup(const std::wstring& path, const Vec3& point, float elevation, float heading)
{
    // Differences under 1e-5 count as none, so setting up the same placement again does not mark
    // the plant as changed.
    if (std::fabs(Pos.x - point.x) >= 1e-5f || std::fabs(Pos.y - point.y) >= 1e-5f ||
        std::fabs(Pos.z - point.z) >= 1e-5f) {
        Pos = point;
        Changed();
    }
    if (std::fabs(Elevation - elevation) >= 1e-5f) {
        Elevation = elevation;
        Changed();
    }
    if (std::fabs(Angles[1] - heading) >= 1e-5f) {
        Angles[1] = heading;
        Changed();
    }
    // The same file, without regard to case, keeps the model and the plant's own age, names and
    // key. A new one drops the old model before the defaults are applied.
    if (!Model || CompareNoCase(Model->path, path) != 0) {
        Model.reset();
        ApplyStoredDefaults(path);
        BuildModel(path);
    }
    InitDefaultProps();
    // The class default in row 42 wins over the flag ApplyStoredDefaults may just have set, and is
    // applied even when the file stayed the same. The table must be filled before this, and the
    // flag is set before GetSymbolPath is asked.
    UseDefSym = PlantNumber(DefaultProps().ValueOf(42)) > 0;
    Symbol = GetSymbolPath();
}

// Stored numbers are bounded as they come in: an age of 0 becomes 3 months, a non-finite one 120,
// ten years. Symbol is not set here; each caller settles it afterwards.
void Plant::ApplyStoredDefaults(const std::wstring& path)
{
    const PlantDefaultsEntry& e = PlantDefaultsStore::Instance().Get(path);
    StartingAge = BoundedValue(e.StartAge, kMinStartingAge, kMaxStartingAge, 120.0f);
    PlantKey = e.Key;
    PlantSize = e.Size;
    SymScale = BoundedValue(e.SymbolScale, kMinSymbolScale, kMaxSymbolScale, 100.0f);
    NoLimits = e.IgnoreLimits;
    CustCommon = e.Common;
    CustBot = e.Botanical;
    UseDefSym = e.UseDfltSym;
    Changed();
}

void Plant::StoreDefaults(const std::wstring& path)
{
    const PlantInfo info(MakeRelativePath(path));
    PlantDefaultsEntry& e = PlantDefaultsStore::Instance().Get(path);
    e.Key = PlantKey;
    e.Size = PlantSize;
    e.Symbol = Symbol;
    e.Common = info.CommonName;
    e.Botanical = info.BotanicalName;
    e.StartAge = StartingAge;
    e.UseDfltSym = UseDefSym;
    e.SymbolScale = SymScale;
    e.IgnoreLimits = NoLimits;
}

// ---- Persistence ----

void Plant::Save(PersistStream& s)
{
    // Load reads the keys in this order, with the base object's block between PlantSize and Path,
    // so a key added here needs its place there too.
    s.WriteValue(L"Version", std::to_wstring(int(kPlantVersion)));
    s.WriteValue(L"StartingAge", FloatToText(StartingAge, 0));
    s.WriteValue(L"Facing", FlagText(Facing));
    s.WriteValue(L"Tilt", FloatToText(Tilt, 0));
    s.WriteValue(L"FlipHoriz", FlagText(FlipHoriz));
    s.WriteValue(L"FlipVert", FlagText(FlipVert));
    s.WriteValue(L"NoLimits", FlagText(NoLimits));
    s.WriteString(L"CustCommon", CustCommon);
    s.WriteString(L"CustBot", CustBot);
    s.WriteValue(L"AlignToTerrain", FlagText(AlignToTerrain));
    s.WritePath(L"Symbol", Symbol);
    s.WriteValue(L"UseDefSym", FlagText(UseDefSym));
    s.WriteValue(L"SymScale", FloatToText(SymScale, 0));
    s.WriteValue(L"SymTransp", FloatToText(SymTransp, 0));
    s.WriteString(L"PlantKey", PlantKey);
    s.WriteString(L"PlantSize", PlantSize);
    Object::Save(s);
    s.WritePath(L"Path", Model ? Model->path : std::wstring());
    s.WriteValue(L"Elevation", FloatToText(Elevation, 0));
    const float pos[3] = {Pos.x, Pos.y, Pos.z};
    s.WriteValue(L"Pos", JoinPlantFloats(pos));
    s.WriteValue(L"Angles", JoinPlantFloats(Angles));
    s.WriteValue(L"Mirror", FlagText(Mirror));
    s.WriteValue(L"Version", std::to_wstring(int(kPlantVersion)));
    s.WriteValue(L"Season", std::to_wstring(int(Season)));
    // The list follows its flag only when it holds a change; otherwise the key is left out and
    // Load keeps its 0.
    if (CustTexs && CustTexs->CountChanged() > 0) {
        s.WriteValue(L"CustTexs", L"1");
        CustTexs->Save(s);
    }
}

// The path arrives after many of the values, and its stored defaults overwrite age, limits, names,
// key, size and symbol settings. Those are therefore read into locals and put back after
// ApplyStoredDefaults; tilt, flips, position and angles are not touched by it and go straight to
// the members.
void Plant::Load(PersistStream& s)
{
    s.ReadValue(L"Version");
    float startingAge = StartingAge;
    ReadPlantFloat(s, L"StartingAge", startingAge);
    ReadPlantFlag(s, L"Facing", Facing);
    // Set to 0 so that a missing key clears it; Facing and the two flips keep their present value
    // instead.
    Tilt = 0;
    ReadPlantFloat(s, L"Tilt", Tilt);
    Tilt = BoundedValue(Tilt, 0, kMaxPlantTilt, 0);
    ReadPlantFlag(s, L"FlipHoriz", FlipHoriz);
    ReadPlantFlag(s, L"FlipVert", FlipVert);
    bool noLimits = false;
    ReadPlantFlag(s, L"NoLimits", noLimits);
    std::wstring common, botanical;
    s.ReadString(L"CustCommon", common);
    s.ReadString(L"CustBot", botanical);
    AlignToTerrain = false;
    ReadPlantFlag(s, L"AlignToTerrain", AlignToTerrain);
    std::wstring symbol;
    s.ReadPath(L"Symbol", symbol);
    bool useDefSym = true;
    ReadPlantFlag(s, L"UseDefSym", useDefSym);
    float symScale = 100, symTransp = 0;
    ReadPlantFloat(s, L"SymScale", symScale);
    ReadPlantFloat(s, L"SymTransp", symTransp);
    std::wstring key, size;
    s.ReadString(L"PlantKey", key);
    s.ReadString(L"PlantSize", size);
    Object::Load(s);
    std::wstring path;
    s.ReadPath(L"Path", path);
    Elevation = 0;
    ReadPlantFloat(s, L"Elevation", Elevation);
    Elevation = BoundedValue(Elevation, -kMaxPlantElevation, kMaxPlantElevation, 0);
    float pos[3];
    ReadPlantTriple(s, L"Pos", pos, 1e7f);
    Pos = {pos[0], pos[1], pos[2]};
    // This and the other reads without a target only step over keys; the AlignToTerrain value
    // taken earlier stands.
    s.ReadValue(L"Size");
    // Angles are clamped, not wrapped: a stored 400 becomes 359, not 40.
    ReadPlantTriple(s, L"Angles", Angles, kMaxPlantAngle);
    s.ReadValue(L"AlignToTerrain");
    s.ReadValue(L"Aspect");
    Mirror = false;
    ReadPlantFlag(s, L"Mirror", Mirror);
    s.ReadValue(L"Version");
    s.ReadValue(L"EnableBump");
    std::wstring season;
    // Text that is not a number gives 0, and 9 gives 4.
    Season = 0;
    if (s.ReadValue(L"Season", season))
        Season = std::clamp(static_cast<int>(std::wcstol(season.c_str(), nullptr, 10)), 0, 4);
    int32_t customMaterials = 0;
    s.ReadInt(L"CustTexs", customMaterials);

    Model.reset();
    // The defaults come first, then the plant's own age and limits, so that BuildModel meets the
    // plant's values and not those of the file.
    ApplyStoredDefaults(path);
    StartingAge = BoundedValue(startingAge, kMinStartingAge, kMaxStartingAge, 120.0f);
    NoLimits = noLimits;
    BuildModel(path);
    // FileKind returns 2 only with a model set, so Model needs no test of its own. Reading the
    // list takes the built model, so it has to wait for BuildModel.
    if (customMaterials > 0 && FileKind() == 2 && Model->GetModel()) {
        if (!CustTexs)
            CustTexs = std::make_unique<CustomMaterials>();
        CustTexs->Load(s, *Model->GetModel(), true);
        // The list belongs to the plant's file, not to the private copy it was read into, so
        // that the next variant of the same file keeps it.
        CustTexs->modelName = Model->path;
        if (SymbolModel && SymbolModel->GetModel())
            CustTexs->ApplyToModel(*SymbolModel->GetModel(), CustTexs->modelName);
    }
    // Empty names and an empty key leave the file's defaults in place; the size further down is
    // taken even when empty.
    if (!common.empty())
        CustCommon = common;
    if (!botanical.empty())
        CustBot = botanical;
    SymScale = BoundedValue(symScale, kMinSymbolScale, kMaxSymbolScale, 100.0f);
    PlantSize = size;
    UseDefSym = useDefSym;
    SymTransp = BoundedValue(symTransp, 0, 100, 0);
    if (!key.empty())
        PlantKey = key;
    // Options are stripped only for the test, and Symbol keeps them. A missing symbol file turns
    // the default symbol on, whatever the flag read above said.
    if (!symbol.empty() && SuperFileMgr::Get().Exists(StripPathOptions(symbol)))
        Symbol = symbol;
    else
        UseDefSym = true;
}

// ---- Properties ----

float Plant::MatureAge() const { return Model ? Model->MatureAge() : 240.0f; }

void Plant::ListProperties(PropList& list) const
{
    const float age = CurrentAge();
    // The size of the age the plant has now, which its model takes on only at the next rebuild:
    // a panel listed after an undo shows the plant as it will be drawn.
    const Vec3 size = Model ? Model->SizeAt(age) : Vec3{0, 0, 0};
    // The wider of the two ground extents stands for the width in both width rows.
    const float width = std::max(size.x, size.z);
    const float height = size.y;
    const float matureHeight = Model && Model->model ? Model->model->matureHeight : 0.0f;
    const PlantInfo* info = Model && Model->Entry() ? &Model->Entry()->info : nullptr;
    const int growth = PlantDesignSettings() ? PlantDesignSettings()->PlantGrowth : 0;
    // A list that already has rows gets no plant title.
    if (list.empty())
        list.Set(Prop(11, LoadStringWithArg(6445, 6469), kTitleRowType, {}, {}, {}, 0, 0));
    list.Set(Prop(12, L"Options", kGroupRowType, L"1", kClassName, {}, 0, 0));
    list.Set(Prop(37, L"0", kTabbarRowType, L"5106,5107", {}, L"0", 0, 0));
    list.Set(Prop(42, FlagText(UseDefSym), kCheckboxRowType, L"Use default symbol", {}, L"0", 0, 0));
    list.Set(Prop(38, Symbol, kSymbolRowType, L"Symbol", L"data\\symbol\\plant\\", L"Symbols", kClassId, 0));
    list.Set(Prop::MakeFloat(39, kPlainUnits, SymScale, 0, kMinSymbolScale, kMaxSymbolScale, L"Scale"));
    list.Set(Prop::MakeFloat(40, kPlainUnits, SymTransp, 0, 0, 100, L"Transparency"));
    // A scale of 150 on a plant 40 wide shows 60.
    list.Set(Prop(41, FormatValue(kLengthUnits, SymScale / 100.0f * width, 0), kStaticRowType, L"Symbol width", {}, {}, 0, 0));
    list.Set(Prop(13, Model ? Model->path : std::wstring(), kModelPictureRowType, L"Plant", kFolderList, L"Plants", kClassId, 22));
    list.Set(Prop::MakeFloat(14, kLengthUnits, Elevation, 0, -kMaxPlantElevation, kMaxPlantElevation, L"Elevation", 0, 360));
    // Rows 15 and 46 are two views of Angles[1], and SetProperty treats them alike.
    list.Set(Prop::MakeFloat(15, kAngleUnits, Angles[1], 0, -kMaxPlantAngle, kMaxPlantAngle, L"Angle"));
    list.Set(Prop::MakeFloat(16, kAngleUnits, Tilt, 0, 0, kMaxPlantTilt, L"Tilt angle"));
    list.Set(Prop(18, FlagText(FlipHoriz), kCheckboxRowType, L"Flip horizontal", L"0,2", L"0", 0, 0));
    list.Set(Prop(19, FlagText(FlipVert), kCheckboxRowType, L"Flip vertical", L"1,2", L"0", 0, 0));
    list.Set(Prop(17, FlagText(Facing), kCheckboxRowType, L"Rotate to face viewer", {}, L"0", 0, 0));
    list.Set(Prop(20, FlagText(AlignToTerrain), kCheckboxRowType, L"Align to terrain", {}, L"0", 0, 0));
    list.Set(Prop(21, FlagText(NoLimits), kCheckboxRowType, L"Ignore growth limits", {}, L"0", 0, 0));
    list.Set(Prop(24, L"Plant Details", kGroupRowType, L"1", kClassName, {}, 0, 0));
    std::wstring names;
    // Taken from GetProperty so that the four-part text has one source and SetProperty can split
    // it.
    GetProperty(25, names, nullptr);
    list.Set(Prop(25, names, kPlantNamesRowType, {}, {}, {}, 0, 0));
    const bool metric = Settings::Current() && Settings::Current()->Metric;
    list.Set(Prop(26, std::to_wstring(int(Season)), kListBoxRowType,
                  StringTable::Text(9439) + L"," + StringTable::Text(9790) + L"," + StringTable::Text(metric ? 9441 : 9440),
                  {}, {}, 0, 0));
    // Shown in years, held in months: 0.25 to 100 here is the 3 to 1200 of the bounds above.
    list.Set(Prop::MakeFloat(27, kPlainUnits, StartingAge / 12.0f, 1, 0.25f, 100, L"Starting age"));
    const float mature = MatureAge();
    list.Set(Prop(28, FormatAge(float(growth), 9999999.0f, false), kStaticRowType, L"Plant growth", {}, {}, 0, 0));
    list.Set(Prop(29, FormatAge(age, mature, false), kStaticRowType, L"Current age", {}, {}, 0, 0));
    list.Set(Prop(30, FormatAge(mature, 9999999.0f, false), kStaticRowType, L"Mature age", {}, {}, 0, 0));
    list.Set(Prop(31, FormatValue(kLengthUnits, width, 0), kStaticRowType, L"Current width", {}, {}, 0, 0));
    list.Set(Prop(32, FormatValue(kLengthUnits, height, 0), kStaticRowType, L"Current height", {}, {}, 0, 0));
    list.Set(Prop(33, FormatValue(kLengthUnits, matureHeight, 0), kStaticRowType, L"Mature height", {}, {}, 0, 0));
    // Only this exact list of eleven zones is shortened; another order or spacing stays as
    // written.
    std::wstring zones = info ? info->Zones : std::wstring();
    if (CompareNoCase(zones, L"1,2,3,4,5,6,7,8,9,10,11") == 0)
        zones = L"all";
    list.Set(Prop(34, zones, kStaticRowType, L"Planting zones", {}, {}, 0, 0));
    list.Set(Prop(35, PlantKey, kStringRowType, L"Key", {}, {}, 0, 0));
    list.Set(Prop(36, PlantSize, kListBoxStringRowType, StringTable::Text(6379), L"Custom Size...", {}, 0, 0));
    list.Set(Prop(43, L"Create Custom Plant...", kButtonRowType, L"-60,0", {}, {}, 0, 0));
    list.Set(Prop(44, L"Advanced", kGroupRowType, L"1", kClassName, {}, 0, 0));
    list.Set(Prop::MakeFloat(45, kAngleUnits, Angles[0], 0, -kMaxPlantAngle, kMaxPlantAngle, L"Rotate about X"));
    list.Set(Prop::MakeFloat(46, kAngleUnits, Angles[1], 0, -kMaxPlantAngle, kMaxPlantAngle, L"Rotate about Y"));
    list.Set(Prop::MakeFloat(47, kAngleUnits, Angles[2], 0, -kMaxPlantAngle, kMaxPlantAngle, L"Rotate about Z"));
}

void Plant::SetProperty(int id, const std::wstring& text, const PropertyValues* values)
{
    const float number = PlantNumber(text);
    const bool flag = IsPlantFlag(text);
    switch (id) {
    case 13:
        // With values, the row goes back to an earlier file and takes everything from the slots
        // GetProperty filled, not from the store.
        if (values) {
            // The substitutions the plant had with the file it goes back to.
            std::vector<std::vector<uint8_t>> blobs(1);
            if (const uint8_t* bytes = values->Data(0))
                blobs[0].assign(bytes, bytes + values->Size(0));
            if (!CustTexs)
                CustTexs = std::make_unique<CustomMaterials>();
            CustTexs->ReadBlob(blobs);
            Model.reset();
            StartingAge = BoundedValue(PlantNumber(values->GetText(1)), kMinStartingAge, kMaxStartingAge, 120.0f);
            CustCommon = values->GetText(2);
            CustBot = values->GetText(3);
            NoLimits = IsPlantFlag(values->GetText(4));
            Symbol = values->GetText(5);
            PlantKey = values->GetText(6);
            PlantSize = values->GetText(7);
            SymScale = BoundedValue(PlantNumber(values->GetText(8)), kMinSymbolScale, kMaxSymbolScale, 100.0f);
            UseDefSym = IsPlantFlag(values->GetText(9));
            BuildModel(text);
            StartingAge = std::max(StartingAge, kMinStartingAge);
            // Entry follows the new model, so this writes to the file just restored; while
            // IsEditing holds, the store is left alone.
            if (!IsEditing())
                Entry().StartAge = StartingAge;
        } else {
            const std::wstring current = Model ? Model->path : std::wstring();
            // Only file names are compared, so the same file name in another folder keeps the
            // plant's own settings.
            const bool other = CompareNoCase(GetFileNameOfStrippedPath(text), GetFileNameOfStrippedPath(current)) != 0;
            if (other)
                ApplyStoredDefaults(text);
            BuildModel(text);
            if (other)
                Symbol = GetSymbolPath();
        }
        Changed();
        break;
    case 14: SetElevation(BoundedValue(number, -kMaxPlantElevation, kMaxPlantElevation, Elevation)); break;
    case 15:
    case 46:
        Angles[1] = BoundedValue(number, -kMaxPlantAngle, kMaxPlantAngle, 0);
        Changed();
        break;
    case 16:
        Tilt = BoundedValue(number, 0, kMaxPlantTilt, 0);
        Changed();
        break;
    case 17: Facing = flag; Changed(); break;
    case 18: FlipHoriz = flag; Changed(); break;
    case 19: FlipVert = flag; Changed(); break;
    case 20:
        AlignToTerrain = flag;
        // With values, the three angles saved by GetProperty come back. Without them, the turns
        // about X and Z go to 0 and the heading in Angles[1] stays.
        if (values) {
            float a[3] = {0, 0, 0};
            const std::wstring saved = values->GetText(0);
            const wchar_t* p = saved.c_str();
            for (float& v : a) {
                wchar_t* end = nullptr;
                v = BoundedValue(static_cast<float>(std::wcstod(p, &end)), -kMaxPlantAngle, kMaxPlantAngle, 0);
                // A gap counts as 0 and the next number still lands in its place: "10,,5" gives
                // 10, 0, 5, where ReadPlantTriple would stop.
                p = *end == L',' ? end + 1 : end;
            }
            std::copy(a, a + 3, Angles);
        } else {
            Angles[0] = Angles[2] = 0;
        }
        Changed();
        break;
    case 21:
        NoLimits = flag;
        Entry().IgnoreLimits = NoLimits;
        Changed();
        break;
    case 25: {
        const std::vector<std::wstring> parts = SplitPlantNames(text);
        // Only the first two parts are used, the plant's own names; the other two are the file's.
        // "Oak\n\n\n" sets the common name and leaves the botanical one, since an empty part
        // changes nothing.
        if (parts.size() == 4) {
            if (!parts[0].empty()) {
                CustCommon = parts[0];
                Entry().Common = parts[0];
            }
            if (!parts[1].empty()) {
                CustBot = parts[1];
                Entry().Botanical = parts[1];
            }
        }
        Changed();
        break;
    }
    case 26:
        Season = std::clamp(static_cast<int>(number), 0, 4);
        Changed();
        break;
    case 27:
        // Years to months, then bounded: 0.1 gives 1.2 and ends at 3.
        StartingAge = std::max(BoundedValue(number * 12.0f, kMinStartingAge, kMaxStartingAge, StartingAge), kMinStartingAge);
        // While IsEditing holds, the age changes on the plant only, not in the store.
        if (!IsEditing())
            Entry().StartAge = StartingAge;
        Changed();
        break;
    case 35:
        // A lone line break stands for an emptied field, here and in the size row.
        PlantKey = text == L"\n" ? std::wstring() : text;
        Entry().Key = PlantKey;
        Changed();
        break;
    case 36:
        PlantSize = text == L"\n" ? std::wstring() : text;
        Entry().Size = PlantSize;
        Changed();
        break;
    case 38: {
        Symbol = text;
        PlantDefaultsEntry& e = Entry();
        e.Symbol = MakeRelativePath(Symbol);
        e.UseDfltSym = false;
        Changed();
        break;
    }
    case 39:
        SymScale = BoundedValue(number, kMinSymbolScale, kMaxSymbolScale, SymScale);
        Entry().SymbolScale = SymScale;
        Changed();
        break;
    case 40:
        SymTransp = BoundedValue(number, 0, 100, SymTransp);
        if (PlanSymbol) {
            // Transparency in percent becomes alpha: 25 gives 0.75. Without a plan symbol the
            // number is kept but Changed is not called.
            PlanSymbol->colour[3] = 1.0f - SymTransp / 100.0f;
            Changed();
        }
        break;
    case 42:
        UseDefSym = flag;
        Entry().UseDfltSym = UseDefSym;
        // Switching the box replaces the symbol, so going back needs the one GetProperty saved in
        // slot 0.
        Symbol = values ? values->GetText(0) : GetSymbolPath();
        Changed();
        break;
    case 45:
        Angles[0] = BoundedValue(number, -kMaxPlantAngle, kMaxPlantAngle, 0);
        Changed();
        break;
    case 47:
        Angles[2] = BoundedValue(number, -kMaxPlantAngle, kMaxPlantAngle, 0);
        Changed();
        break;
    default: break;
    }
}

// A null values asks for the text alone; otherwise rows whose change alters other fields save
// those too, for SetProperty to restore. Numbers are plain %f text that PlantNumber reads, not the
// formatted lengths of ListProperties.
void Plant::GetProperty(int id, std::wstring& text, PropertyValues* values) const
{
    switch (id) {
    case 13:
        text = Model ? Model->path : std::wstring();
        if (values) {
            // A plant without a list writes the blob of a fresh one. Only the first blob travels,
            // in slot 0, and SetProperty reads just that one.
            std::vector<std::vector<uint8_t>> blobs;
            (CustTexs ? *CustTexs : CustomMaterials()).WriteBlob(blobs);
            if (!blobs.empty() && !blobs[0].empty())
                if (uint8_t* bytes = values->AllocBytes(int(blobs[0].size())))
                    std::copy(blobs[0].begin(), blobs[0].end(), bytes);
            // Months here, as SetProperty reads this slot without the factor 12 of row 27.
            values->SetText(FormatPlantValue(L"%f", StartingAge).c_str(), 1);
            values->SetText(CustCommon.c_str(), 2);
            values->SetText(CustBot.c_str(), 3);
            values->SetText(FlagText(NoLimits).c_str(), 4);
            values->SetText(Symbol.c_str(), 5);
            values->SetText(PlantKey.c_str(), 6);
            values->SetText(PlantSize.c_str(), 7);
            values->SetText(FormatPlantValue(L"%f", SymScale).c_str(), 8);
            values->SetText(FlagText(UseDefSym).c_str(), 9);
        }
        break;
    case 14: text = FormatPlantValue(L"%f", Elevation); break;
    case 15:
    case 46: text = FormatPlantValue(L"%f", Angles[1]); break;
    case 16: text = FormatPlantValue(L"%f", Tilt); break;
    case 17: text = std::to_wstring(int(Facing)); break;
    case 18: text = std::to_wstring(int(FlipHoriz)); break;
    case 19: text = std::to_wstring(int(FlipVert)); break;
    case 20:
        text = std::to_wstring(int(AlignToTerrain));
        // The angles are saved because switching alignment on or off resets two of them.
        if (values)
            values->SetText((FormatPlantValue(L"%f", Angles[0]) + L"," + FormatPlantValue(L"%f", Angles[1]) + L"," + FormatPlantValue(L"%f", Angles[2])).c_str(), 0);
        break;
    case 21: text = std::to_wstring(int(NoLimits)); break;
    case 25: {
        const PlantInfo* info = Model && Model->Entry() ? &Model->Entry()->info : nullptr;
        // The order SetProperty relies on: own common name, own botanical name, then the file's
        // two, empty without an entry.
        text = CustCommon + L"\n" + CustBot + L"\n" + (info ? info->CommonName : std::wstring()) + L"\n" +
               (info ? info->BotanicalName : std::wstring());
        break;
    }
    case 26: text = std::to_wstring(int(Season)); break;
    case 27: text = FormatPlantValue(L"%f", StartingAge / 12.0f); break;
    case 35: text = PlantKey; break;
    case 36: text = PlantSize; break;
    case 38: text = Symbol; break;
    case 39: text = FormatPlantValue(L"%f", SymScale); break;
    case 40: text = FormatPlantValue(L"%f", SymTransp); break;
    case 42:
        text = std::to_wstring(int(UseDefSym));
        if (values)
            values->SetText(Symbol.c_str(), 0);
        break;
    case 45: text = FormatPlantValue(L"%f", Angles[0]); break;
    case 47: text = FormatPlantValue(L"%f", Angles[2]); break;
    // Rows that only display, such as 28 to 34, leave text as it came in.
    default: break;
    }
}

std::unique_ptr<PropDlg> Plant::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<PlantPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}
