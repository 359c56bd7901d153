// A door's or window's record: fields, saved keys, size limits and the properties of its rows.
#include "hardscape/buildings/WallObject.h"

#include "core/StringTable.h"
#include "document/Scene.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "hardscape/buildings/Building.h"
#include "hardscape/buildings/RowText.h"
#include "objects/DesignHost.h"
#include "objects/ObjectListOwner.h"
#include "objects/ObjectTable.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/objects/CadSymbol.h"
#include "render/MirrorSurface.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

namespace {

enum WallObjectRowType { kRowTitle = 0, kRowGroup = 1, kRowModelPicture = 7, kRowList = 13, kRowSymbol = 26,
                         kRowModel = 6, kRowTexture = 5 };
// Passed to MakeFloat for rows that hold a length; the reflection and covering amount rows pass 0
// instead.
constexpr int kLengthUnits = 1;

// Labels of the rows (the wall objects' block of the string table).
enum WallObjectText : uint32_t {
    kTextOptions = 63770, kTextSymbol = 63771, kTextModel = 63772, kTextWidth = 63773, kTextHeight = 63774,
    kTextElevation = 63775, kTextScaleEvenly = 6320, kTextGlassCovering = 63776, kTextCoveringList = 63777,
    kTextLightingList = 63778, kTextReflections = 63779, kTextCoveringAmount = 63780, kTextCoveringColor = 63781,
    kTextInterior = 63782, kTextShowInterior = 63783, kTextDaytimeTint = 63784, kTextNighttimeTint = 63785,
    kTextAddFacade = 63786, kTextFacade = 63787, kTextFacadeDefaults = 63788, kTextRoomWidth = 63789,
    kTextHorizontalOffset = 63790, kTextVerticalOffset = 63791, kTextSymbols = 63792, kTextFacades = 63793,
};

const std::wstring& Text(uint32_t id) { return StringTable::Text(id); }

// Text that does not start with a number gives 0, and parsing stops at the first character that
// does not belong: "3abc" gives 3.
int TakeInt(const std::wstring& text) { return int(std::wcstol(text.c_str(), nullptr, 10)); }

// The tolerance is absolute, so a stored size of 0.000001 counts as no size at all, just like 0.
bool NearZero(float v) { return std::fabs(v) < 1e-5f; }

// Covering pictures are numbered 0..4; anything else would index past them.
int ClampCovering(int value) { return std::clamp(value, 0, 4); }
// A schedule outside the four choices never lights the room.
int ClampLightOnTime(int value) { return value >= 0 && value <= 3 ? value : 0; }
// The room width row's range: a width of nothing would divide the room scale by zero.
float ClampFacadeWidth(float value) { return std::isfinite(value) ? std::clamp(value, 72.0f, 576.0f) : 144.0f; }

// Stores width, height and depth as three raw floats in slot 0, the layout TakeSize expects. A
// null pointer means the caller only wants the row's text. The list is grown only when it is
// empty, so other slots already filled stay as they are.
void PutSize(PropUndoData* values, const WallObject& o)
{
    if (!values)
        return;
    if (values->empty())
        values->resize(1);
    const float size[3] = {o.Width, o.Height, o.Depth};
    std::vector<uint8_t>& slot = (*values)[0];
    slot.resize(sizeof size);
    std::memcpy(slot.data(), size, sizeof size);
}

// Counterpart of PutSize, and all or nothing: the three fields are written only once the slot
// exists, has exactly the length of three floats and holds finite numbers. On false the object is
// unchanged and the caller can go on with the row's text. The size rows use slot 0, the model row
// slot 1.
bool TakeSize(const PropUndoData* values, size_t slot, WallObject& o)
{
    if (!values || values->size() <= slot || (*values)[slot].size() != 3 * sizeof(float))
        return false;
    float size[3];
    std::memcpy(size, (*values)[slot].data(), sizeof size);
    if (!std::isfinite(size[0]) || !std::isfinite(size[1]) || !std::isfinite(size[2]))
        return false;
    o.Width = size[0];
    o.Height = size[1];
    o.Depth = size[2];
    return true;
}

// A version-101 window whose model was the lit variant ("Window3b") names the plain model.
bool DropLitVariant(std::wstring& path)
{
    // Only a "b" or "B" right after a digit counts, so a title such as "Thumb" is left alone. True
    // means the path was changed.
    const std::wstring title = GetFileTitle(path);
    const PathParts parts = SplitPath(path);
    if (title.size() < 2 || !EqualNoCase(parts.ext, L".bfm"))
        return false;
    const wchar_t last = title.back();
    const wchar_t before = title[title.size() - 2];
    if ((last != L'b' && last != L'B') || before < L'0' || before > L'9')
        return false;
    // Searched from the end, so that a folder carrying the same name earlier in the path is not
    // the one cut. For "Window3b" the title has 8 characters, so the character at offset 7, the
    // "b", goes and "Window3" stays.
    const size_t at = path.rfind(title);
    if (at == std::wstring::npos)
        return false;
    path.erase(at + title.size() - 1, 1);
    return true;
}

} // namespace

// ---- Class table ----

PropList& WallObject::DefaultProps()
{
    // Built on first use and shared by all callers. It starts out empty, which is how
    // InitDefaultProps knows that it still has to fill it.
    static PropList table;
    return table;
}

// Can be called any number of times: a table that already has rows is left alone. StartClassTable
// relies on this and calls it each time.
void WallObject::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    // The title has to be the first row, because StartClassTable drops whatever row comes first
    // and puts the class's own title there.
    table.Set(Prop(11, {}, kRowTitle, {}, {}, {}, 0, 0));
    // The base table must be filled before its rows are copied. Its title rows are skipped, since
    // this table already has one.
    Object::InitDefaultProps();
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kRowTitle)
            table.Set(row);
    table.Set(Prop(12, Text(kTextOptions), kRowGroup, L"1", kClassName, {}, 0, 0));
    table.Set(Prop(18, L"data\\symbol\\other\\Window1.sym", kRowSymbol, Text(kTextSymbol), L"data\\symbol\\other\\",
                   Text(kTextSymbols), kClassId, 0));
    table.Set(Prop(13, L"data\\default\\default.bfm", kRowModelPicture, Text(kTextModel), {}, {}, 0, 0));
    table.Set(Prop::MakeFloat(16, kLengthUnits, 0.0f, 0, -kLowestBelowBase, kMaxElevation, Text(kTextElevation), 0,
                              240));
    RegisterDefaultProps(kClassId, table);
}

// Builds a derived class's table from the shared one: its own title, the shared rows without
// theirs, then the model and symbol rows with the class's defaults, folder and category.
void WallObject::StartClassTable(PropList& table, int classId, const ClassRows& rows)
{
    InitDefaultProps();
    table.Set(Prop(36, FormatWithText(Text(6438), Text(rows.typeNameId)), kRowTitle, {}, {}, {}, 0, 0));
    bool first = true;
    for (const Prop& row : DefaultProps()) {
        // Skips just the first shared row, the title with id 11, which the row with id 36 stands
        // in for.
        if (!first)
            table.Set(row);
        first = false;
    }
    table.Set(Prop(13, rows.defaultModel, kRowModel, Text(kTextModel), rows.modelFolder, Text(rows.categoryId),
                   classId, 0));
    table.Set(Prop(18, rows.defaultSymbol, kRowSymbol, Text(kTextSymbol), L"data\\symbol\\other\\",
                   Text(kTextSymbols), classId, 0));
}

// The live counterpart of StartClassTable, filled from the object's present values instead of
// defaults.
void WallObject::AddClassRows(PropList& props, const ClassRows& rows) const
{
    // Set before the shared rows are added: WallObject::GetProps puts in its own title, id 11,
    // only when the list is still empty.
    if (props.empty())
        props.Set(Prop(36, FormatWithText(Text(6445), Text(rows.typeNameId)), kRowTitle, {}, {}, {}, 0, 0));
    // The qualified name bypasses virtual dispatch. A derived GetProps that calls this helper
    // would otherwise be entered again from here without end.
    WallObject::GetProps(props);
    props.Set(Prop(13, ModelPath(), kRowModel, Text(kTextModel), rows.modelFolder, Text(rows.categoryId), ClassId(),
                   17));
}

// Rebuilds the list in a copy, with the new rows straight after the row with id afterId. If no row
// has that id the new rows go to the end, so they are not lost.
void WallObject::InsertRowsAfter(PropList& props, int afterId, const std::vector<Prop>& rows)
{
    PropList out;
    bool placed = false;
    for (const Prop& row : props) {
        out.Set(row);
        if (row.id == afterId) {
            for (const Prop& r : rows)
                out.Set(r);
            placed = true;
        }
    }
    if (!placed)
        for (const Prop& r : rows)
            out.Set(r);
    props = out;
}

void WallObject::AddMaterialRow(const ClassRows& rows) const
{
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddMaterialListModelItem(6064, int(rows.materialItemId), GetModel(), 1.0f, 0);
}

// A row missing from the defaults counts as switched off.
bool WallObject::DefaultSwitch(const PropList& defaults, int id)
{
    const Prop* row = defaults.Find(id);
    return row && TakeRowSwitch(row->value);
}

// ---- Life ----

WallObject::WallObject(const ObjectHandle& handle) : Object(handle)
{
    // The symbol belongs to this object from here until the destructor. Other methods still test
    // the pointer before they use it.
    PlanSymbol = static_cast<CadSymbol*>(ObjectTable::CreateControl(CadSymbol::kClassId));
}

WallObject::~WallObject()
{
    // Must come before Host is cleared, since GetHostBuilding finds the house through that link.
    // The house is skipped if it no longer resolves.
    if (Building* building = GetHostBuilding())
        building->RemoveWallObject(this);
    Host = HostLink{};
    // Made through ObjectTable::CreateControl, so it is given back through the same table and not
    // deleted directly.
    if (PlanSymbol)
        ObjectTable::DestroyControl(PlanSymbol);
    PlanSymbol = nullptr;
    ClearClipMeshes();
}

// Looks the house up by index and magic each time instead of keeping a pointer. The class is
// checked before the cast, so a handle that now names another kind of object gives null. Callers
// have to expect null.
Building* ResolveBuilding(const HostLink& hostLink)
{
    Object* o = Object::FromHandle({hostLink.Index, hostLink.Magic});
    return o && o->IsKindOf(Building::kClassId) ? static_cast<Building*>(o) : nullptr;
}

Building* WallObject::GetHostBuilding() const { return ResolveBuilding(Host); }

Model* WallObject::GetModel() const { return static_cast<Model*>(PlacedModel.Get()); }

// The path without its options, which is what is saved, shown and compared. GetResourcePath
// returns the same path with the options left on.
std::wstring WallObject::ModelPath() const
{
    const Model* model = GetModel();
    return model ? StripPathOptions(model->GetPath()) : std::wstring{};
}

std::wstring WallObject::GetResourcePath() const
{
    const Model* model = GetModel();
    return model ? model->GetPath() : std::wstring{};
}

void WallObject::GetModels(std::vector<Model*>& models) const
{
    if (Model* model = GetModel())
        models.push_back(model);
}

// ---- Persistence ----

void WallObject::Save(PersistStream& stream)
{
    // Load asks for these keys in the order they are written here, so a new key should take the
    // same place in both. Depth is not written; Load takes it from the model's base size.
    Object::Save(stream);
    stream.WriteInt(L"Version", kVersion);
    stream.WritePath(L"Path", ModelPath());
    stream.WriteXform(GetTransform());
    stream.WriteFloat(L"Elevation", Elevation);
    stream.WriteFloat(L"Width", Width);
    stream.WriteFloat(L"Height", Height);
    stream.WriteInt(L"FlipHoriz", FlipHoriz ? 1 : 0);
    stream.WriteInt(L"FlipVert", FlipVert ? 1 : 0);
    stream.WriteInt(L"Mirrored", Mirrored ? 1 : 0);
    stream.WriteInt(L"ScaleEvenly", ScaleEvenly ? 1 : 0);
    stream.WriteInt(L"Covering", Covering);
    stream.WriteFloat(L"CoveringAmt", CoveringAmt);
    stream.WriteColor(L"CoveringColor", CoveringColor);
    stream.WriteColor(L"DayTint", DayTint);
    stream.WriteColor(L"NightTint", NightTint);
    stream.WriteFloat(L"Reflections", Reflections);
    stream.WriteInt(L"ShowInterior", ShowInterior ? 1 : 0);
    stream.WriteInt(L"AddFacade", AddFacade ? 1 : 0);
    // Both offsets share one value, split by a comma. Load accepts it only if both numbers can be
    // read.
    stream.WriteValue(L"FacadeOffset", std::wstring(FloatToText(FacadeOffset[0], 0)) + L"," +
                                           FloatToText(FacadeOffset[1], 0));
    stream.WriteFloat(L"FacadeWidth", FacadeWidth);
    stream.WriteInt(L"FacadeDefaults", FacadeDefaults ? 1 : 0);
    stream.WriteInt(L"LightOnTime", LightOnTime);
    stream.WritePath(L"Facade", FacadePath);
    stream.WritePath(L"Symbol", PlanSymbol ? PlanSymbol->Path : std::wstring{});
    Host.Save(stream);
    // Written only when some material differs from the model's own. Without the key, Load leaves
    // out the whole step that makes a private model copy.
    if (Materials.CountChanged() != 0) {
        stream.WriteInt(L"CustMats", 1);
        Materials.Save(stream);
    }
}

void WallObject::Load(PersistStream& stream)
{
    using namespace std::string_view_literals;
    Object::Load(stream);
    int version = 0;
    stream.ReadInt(L"Version"sv, version);
    std::wstring path;
    if (stream.ReadPath(L"Path"sv, path))
        stream.SetCustomDataPath(path);
    Mat4 xform = kIdentityMatrix;
    stream.ReadXform(xform);
    // Only the translation of the stored matrix is used. One bad coordinate discards all three,
    // and the object starts at the origin.
    Vec3 position{xform.m[12], xform.m[13], xform.m[14]};
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
        position = {0, 0, 0};
    // Sizes and heights that are no numbers keep their defaults.
    float elevation = 0.0f, width = 0.0f, height = 0.0f;
    stream.ReadFloat(L"Elevation"sv, elevation);
    stream.ReadFloat(L"Width"sv, width);
    stream.ReadFloat(L"Height"sv, height);
    if (!std::isfinite(elevation))
        elevation = 0.0f;
    if (!std::isfinite(width))
        width = 0.0f;
    if (!std::isfinite(height))
        height = 0.0f;
    // A missing key reads as false here. ShowInterior, AddFacade and FacadeDefaults are read
    // differently further down: without their key they keep the value they already had.
    auto flag = [&stream](std::wstring_view key) {
        int v = 0;
        return stream.ReadInt(key, v) && v > 0;
    };
    FlipHoriz = flag(L"FlipHoriz"sv);
    FlipVert = flag(L"FlipVert"sv);
    Mirrored = flag(L"Mirrored"sv);
    ScaleEvenly = flag(L"ScaleEvenly"sv);
    // Starts from the present value so that a missing key changes nothing. It is brought into
    // range after the model is placed.
    int covering = Covering;
    stream.ReadInt(L"Covering"sv, covering);
    // Changes the field only when the key is there and its number is finite.
    auto number = [&stream](std::wstring_view key, float& field) {
        float v = field;
        if (stream.ReadFloat(key, v) && std::isfinite(v))
            field = v;
    };
    number(L"CoveringAmt"sv, CoveringAmt);
    stream.ReadColor(L"CoveringColor"sv, CoveringColor);
    stream.ReadColor(L"DayTint"sv, DayTint);
    stream.ReadColor(L"NightTint"sv, NightTint);
    number(L"Reflections"sv, Reflections);
    // The value is read and dropped; no field takes it.
    stream.ReadValue(L"AdvReflections"sv);
    int v = 0;
    if (stream.ReadInt(L"ShowInterior"sv, v))
        ShowInterior = v > 0;
    if (stream.ReadInt(L"AddFacade"sv, v))
        AddFacade = v > 0;
    std::wstring text;
    if (stream.ReadValue(L"FacadeOffset"sv, text)) {
        float h = 0.0f, w = 0.0f;
        // Read into locals first, so that text with only one usable number changes neither offset.
        // "12,-30" gives 12 across and -30 up or down.
        if (std::swscanf(text.c_str(), L"%f,%f", &h, &w) == 2 && std::isfinite(h) && std::isfinite(w)) {
            FacadeOffset[0] = h;
            FacadeOffset[1] = w;
        }
    }
    number(L"FacadeWidth"sv, FacadeWidth);
    if (stream.ReadInt(L"FacadeDefaults"sv, v))
        FacadeDefaults = v > 0;
    int lightOnTime = LightOnTime;
    stream.ReadInt(L"LightOnTime"sv, lightOnTime);
    // Held in a local because LoadModel sets FacadePath back to the default; the loaded path is
    // put in place after that call.
    std::wstring facade = kDefaultFacade;
    if (stream.ReadPath(L"Facade"sv, facade))
        stream.SetCustomDataPath(facade);
    std::wstring symbol;
    if (stream.ReadPath(L"Symbol"sv, symbol))
        stream.SetCustomDataPath(symbol);
    HostLink::Load(Host, stream);
    // A record without a version has 0 here and is treated as an old one. The path has to be
    // corrected before LoadModel uses it.
    if (version < 102) {
        stream.ReadValue(L"EnableBump"sv);
        if (DropLitVariant(path)) {
            ShowInterior = false;
            AddFacade = false;
            Reflections = 15.0f;
        }
    }
    // Placing the model finds the wall nearest the stored position; the stored link is the
    // record's own word of where the object hangs, which the first rebuild places it by.
    const HostLink loaded = Host;
    LoadModel(path, position, elevation, symbol);
    Host = loaded;
    // The two limits act differently on a stored 7: the covering becomes 4, the nearest valid
    // picture, while the lighting schedule falls back to 0.
    Covering = ClampCovering(covering);
    LightOnTime = ClampLightOnTime(lightOnTime);
    FacadeWidth = ClampFacadeWidth(FacadeWidth);
    CoveringAmt = std::clamp(CoveringAmt, 0.0f, 100.0f);
    FacadePath = facade;
    FacadeTexture.Reset(reinterpret_cast<Resource*>(TheDesignHost().LoadTexture(facade, 0)));
    // A size of nothing or past the limits would stretch the symbol without end: the limits hold
    // on load as they do while sizing.
    Width = std::clamp(NearZero(width) ? BaseSize.x : width, MinSize, MaxSize);
    // These lines have to follow LoadModel, which sets all three sizes to zero. A stored height
    // near zero takes the model's base height, and either one is then held between MinSize and
    // MaxSize.
    Height = std::clamp(NearZero(height) ? BaseSize.y : height, MinSize, MaxSize);
    Depth = BaseSize.z;
    // Changed materials are loaded into a separate copy of the model. The copy's trim materials
    // are prepared before the stored ones are read. If no copy can be made, the stored materials
    // are not read, but SetModel below still runs.
    if (stream.ReadValue(L"CustMats"sv, text) && TakeInt(text) > 0) {
        Model* copy = TheDesignHost().LoadModelCopy(MakeRelativePath(path));
        if (copy) {
            PrepareTrimMaterials(*copy);
            Materials.Load(stream, *copy, false);
            PlacedModel.Reset(copy);
        }
        Mat4 at = kIdentityMatrix;
        Mat4Translate(at, position.x, position.y, position.z);
        // Runs with the sizes restored above, unlike the call inside LoadModel, which starts from
        // zero.
        SetModel(path, at);
    }
}

// Ties the loaded object to its house. A link that resolves only needs this object's handle in the
// house's list; otherwise the nearest wall is taken and the elevation is worked out again from the
// position.
void WallObject::ResolveLinks(const std::map<ObjectHandle, Control*>& created)
{
    Object::ResolveLinks(created);
    if (Building* building = GetHostBuilding()) {
        // Looked up first, so that a handle already in the list is not entered twice.
        if (std::find(building->WallObjects.begin(), building->WallObjects.end(), Handle()) ==
            building->WallObjects.end())
            building->WallObjects.push_back(Handle());
        return;
    }
    const Vec3 position = GetPosition();
    if (Building* building = AttachToNearestWall(position, nullptr, 9999999.0f, nullptr)) {
        // The house's base height is its loaded value: it is set on load, before any rebuild.
        const float wanted = position.y - building->BaseHeight;
        // Stored before the call because ClampElevation takes no argument and works on the object
        // itself. With a base height of 10 and a position at y = 50 the wanted elevation is 40; if
        // the clamp answers 36, then 36 is kept and the transform is applied again.
        Elevation = wanted;
        const float clamped = ClampElevation();
        if (clamped != wanted) {
            Elevation = clamped;
            SetTransform(GetTransform());
        }
    }
}

// ---- Sizes ----

void WallObject::ApplyScale(float sx, float sy, float sz)
{
    (void)sz;
    // Turns scale factors into sizes. The depth factor is not used, because depth follows the
    // other two. With ScaleEvenly the longer base side decides: a 40 by 80 model scaled by 2 and
    // 1.5 takes k = 120 / 80 = 1.5 and becomes 60 by 120.
    Width = BaseSize.x * sx;
    Height = BaseSize.y * sy;
    if (ScaleEvenly) {
        float k;
        if (BaseSize.x > BaseSize.y) {
            k = Width / BaseSize.x;
            Height = BaseSize.y * k;
        } else {
            k = Height / BaseSize.y;
            Width = BaseSize.x * k;
        }
        Depth = BaseSize.z * k;
    } else {
        // Without even scaling depth takes the smaller of the two factors: 2 across and 1.5 up
        // make the model 1.5 times as deep.
        Depth = BaseSize.z * std::min(Width / BaseSize.x, Height / BaseSize.y);
    }
    // A base size of zero can make the divisions above non-finite. This has to be caught before
    // the limits, since std::clamp hands a NaN straight back.
    if (!std::isfinite(Width))
        Width = BaseSize.x;
    if (!std::isfinite(Height))
        Height = BaseSize.y;
    if (!std::isfinite(Depth))
        Depth = BaseSize.z;
    Width = std::clamp(Width, MinSize, MaxSize);
    Height = std::clamp(Height, MinSize, MaxSize);
    // Depth has its own lower limit of 0.1 and does not use MinSize.
    Depth = std::min(std::max(Depth, 0.1f), MaxSize);
}

// The reverse of ApplyScale: a model 40 wide at its base and now 60 wide gives 1.5.
Vec3 WallObject::GetScale() const { return {Width / BaseSize.x, Height / BaseSize.y, Depth / BaseSize.z}; }

// ---- Properties ----

void WallObject::GetProps(PropList& props) const
{
    // A derived class may have put in its title already; the general one is only for an empty
    // list. The ids below are the ones GetProperty and SetProperty switch on.
    if (props.empty())
        props.Set(Prop(11, {}, kRowTitle, {}, {}, {}, 0, 0));
    props.Set(Prop(12, Text(kTextOptions), kRowGroup, L"1", ClassName(), {}, 0, 0));
    props.Set(Prop(18, PlanSymbol ? PlanSymbol->Path : std::wstring{}, kRowSymbol, Text(kTextSymbol),
                   L"data\\symbol\\other\\", Text(kTextSymbols), ClassId(), 0));
    props.Set(Prop(13, ModelPath(), kRowModel, Text(kTextModel), {}, {}, 0, 17));
    props.Set(Prop::MakeFloat(14, kLengthUnits, Width, 0, MinSize, MaxSize, Text(kTextWidth)));
    props.Set(Prop::MakeFloat(15, kLengthUnits, Height, 0, MinSize, MaxSize, Text(kTextHeight)));
    // Shows the clamped height and not the field, because SetProperty stores a typed elevation as
    // it is.
    props.Set(Prop::MakeFloat(16, kLengthUnits, ClampElevation(), 0, -kLowestBelowBase, kMaxElevation,
                              Text(kTextElevation), 0, 240));
    props.Set(Prop::MakeChoice(19, ScaleEvenly ? 1 : 0, Text(kTextScaleEvenly)));
    props.Set(Prop(20, Text(kTextGlassCovering), kRowGroup, L"1", ClassName(), {}, 0, 0));
    props.Set(Prop(21, std::to_wstring(Covering), kRowList, Text(kTextCoveringList), {}, {}, 0, 0));
    props.Set(Prop(22, std::to_wstring(LightOnTime), kRowList, Text(kTextLightingList), {}, {}, 0, 0));
    props.Set(Prop::MakeFloat(23, 0, Reflections, 0, 0, 100, Text(kTextReflections)));
    props.Set(Prop::MakeFloat(24, 0, CoveringAmt, 0, 0, 100, Text(kTextCoveringAmount)));
    props.Set(Prop::MakeColor(25, CoveringColor, Text(kTextCoveringColor)));
    props.Set(Prop(26, Text(kTextInterior), kRowGroup, L"1", ClassName(), {}, 0, 0));
    props.Set(Prop::MakeChoice(27, ShowInterior ? 1 : 0, Text(kTextShowInterior)));
    props.Set(Prop::MakeColor(28, DayTint, Text(kTextDaytimeTint)));
    props.Set(Prop::MakeColor(29, NightTint, Text(kTextNighttimeTint)));
    props.Set(Prop::MakeChoice(30, AddFacade ? 1 : 0, Text(kTextAddFacade)));
    props.Set(Prop(31, FacadePath, kRowTexture, Text(kTextFacade), L"data\\building\\window\\facade\\",
                   Text(kTextFacades), ClassId(), 8));
    props.Set(Prop::MakeChoice(32, FacadeDefaults ? 1 : 0, Text(kTextFacadeDefaults)));
    props.Set(Prop::MakeFloat(33, kLengthUnits, FacadeWidth, 0, 72, 576, Text(kTextRoomWidth)));
    props.Set(Prop::MakeFloat(34, kLengthUnits, FacadeOffset[0], 0, -576, 576, Text(kTextHorizontalOffset)));
    props.Set(Prop::MakeFloat(35, kLengthUnits, FacadeOffset[1], 0, -576, 576, Text(kTextVerticalOffset)));
}

// Gives a row's value as text and, where text is not enough to restore it, extra data in values.
// Such data exists for the model and for the rows that affect size. An unknown id leaves value
// untouched.
void WallObject::GetProperty(int id, std::wstring& value, PropUndoData* values) const
{
    switch (id) {
    case 13:
        value = ModelPath();
        if (values) {
            // Slot 0 holds the changed materials and stays empty if there are none, slot 1 the
            // three sizes, slot 2 the symbol path as plain characters without a terminator.
            // SetProperty reads them back by these positions.
            values->assign(3, {});
            PropUndoData blobs;
            Materials.WriteBlob(blobs);
            if (!blobs.empty())
                (*values)[0] = blobs[0];
            const float size[3] = {Width, Height, Depth};
            (*values)[1].resize(sizeof size);
            std::memcpy((*values)[1].data(), size, sizeof size);
            const std::wstring symbol = PlanSymbol ? PlanSymbol->Path : std::wstring{};
            (*values)[2].resize(symbol.size() * sizeof(wchar_t));
            if (!symbol.empty())
                std::memcpy((*values)[2].data(), symbol.data(), symbol.size() * sizeof(wchar_t));
        }
        break;
    // All three sizes go along with the one shown, because changing the width can move height and
    // depth too.
    case 14: value = RowFloatText(Width); PutSize(values, *this); break;
    case 15: value = RowFloatText(Height); PutSize(values, *this); break;
    case 16: value = RowFloatText(ClampElevation()); break;
    case 18: value = PlanSymbol ? PlanSymbol->Path : std::wstring{}; break;
    case 31: value = FacadePath; break;
    case 19: value = std::to_wstring(ScaleEvenly ? 1 : 0); PutSize(values, *this); break;
    case 21: value = std::to_wstring(Covering); break;
    case 22: value = std::to_wstring(LightOnTime); break;
    case 27: value = std::to_wstring(ShowInterior ? 1 : 0); break;
    case 30: value = std::to_wstring(AddFacade ? 1 : 0); break;
    case 32: value = std::to_wstring(FacadeDefaults ? 1 : 0); break;
    case 25: value = std::to_wstring(CoveringColor); break;
    case 28: value = std::to_wstring(DayTint); break;
    case 29: value = std::to_wstring(NightTint); break;
    case 23: value = RowFloatText(Reflections); break;
    case 24: value = RowFloatText(CoveringAmt); break;
    case 33: value = RowFloatText(FacadeWidth); break;
    case 34: value = RowFloatText(FacadeOffset[0]); break;
    case 35: value = RowFloatText(FacadeOffset[1]); break;
    default: break;
    }
}

// With values it restores a state taken by GetProperty; without them it applies a newly entered
// value. Rows that go through SetModel, SetSymbol or SetTransform return directly, while those
// that only store a value go on to MarkChanged at the end.
void WallObject::SetProperty(int id, const std::wstring& value, const PropUndoData* values)
{
    switch (id) {
    case 13: {
        if (values) {
            if (!values->empty() && !(*values)[0].empty()) {
                // Materials and sizes are put back before SetModel runs, so it already finds the
                // restored ones.
                PropUndoData blobs{(*values)[0]};
                Materials.ReadBlob(blobs);
            }
            TakeSize(values, 1, *this);
            SetModel(value, GetTransform());
            std::wstring symbol;
            if (values->size() > 2) {
                const std::vector<uint8_t>& s = (*values)[2];
                // The slot's length is in bytes, so it is divided by the character size to get the
                // length of the path.
                symbol.resize(s.size() / sizeof(wchar_t));
                if (!symbol.empty())
                    std::memcpy(symbol.data(), s.data(), symbol.size() * sizeof(wchar_t));
            }
            SetSymbol(symbol);
        } else {
            // As in LoadModel, the sizes are zeroed first so that those of the previous model are
            // not carried over to the new one.
            Width = Height = Depth = 0.0f;
            SetModel(value, GetTransform());
            SetSymbol(GetDefaultSymbol(PlanSymbol ? PlanSymbol->Path : std::wstring{}));
        }
        return;
    }
    case 14:
    case 15:
    case 19:
        // Restoring takes the three stored sizes as they are and skips ApplyScale, which would
        // work out height and depth afresh. Only the ScaleEvenly row has something more to take
        // from its text.
        if (values && TakeSize(values, 0, *this)) {
            if (id == 19)
                ScaleEvenly = TakeRowSwitch(value);
            SetTransform(GetTransform());
            return;
        }
        if (id == 19) {
            ScaleEvenly = TakeRowSwitch(value);
        } else if (id == 14) {
            // With ScaleEvenly the height must be worked out first. ApplyScale goes by the longer
            // base side, so on a tall model the old height would override the width just typed.
            // For a 40 by 80 base, a width of 60 gives 60 / 40 * 80 = 120, and both factors are
            // 1.5.
            TakeRowNumber(value, Width);
            if (ScaleEvenly)
                Height = Width / BaseSize.x * BaseSize.y;
            ApplyScale(Width / BaseSize.x, Height / BaseSize.y, Depth / BaseSize.z);
        } else {
            // The same the other way round, needed when the base is wider than it is high: for 80
            // by 40, a height of 60 gives a width of 120.
            TakeRowNumber(value, Height);
            if (ScaleEvenly)
                Width = Height / BaseSize.y * BaseSize.x;
            ApplyScale(Width / BaseSize.x, Height / BaseSize.y, Depth / BaseSize.z);
        }
        SetTransform(GetTransform());
        return;
    case 16:
        TakeRowNumber(value, Elevation);
        SetTransform(GetTransform());
        return;
    case 18:
        SetSymbol(value);
        return;
    case 21: Covering = ClampCovering(TakeInt(value)); break;
    case 22: LightOnTime = ClampLightOnTime(TakeInt(value)); break;
    case 23: TakeRowNumber(value, Reflections); break;
    case 24:
        TakeRowNumber(value, CoveringAmt);
        CoveringAmt = std::clamp(CoveringAmt, 0.0f, 100.0f);
        break;
    case 33:
        TakeRowNumber(value, FacadeWidth);
        FacadeWidth = ClampFacadeWidth(FacadeWidth);
        break;
    case 34: TakeRowNumber(value, FacadeOffset[0]); break;
    case 35: TakeRowNumber(value, FacadeOffset[1]); break;
    case 25: CoveringColor = TakeRowUnsigned(value); break;
    case 28: DayTint = TakeRowUnsigned(value); break;
    case 29: NightTint = TakeRowUnsigned(value); break;
    case 30: AddFacade = TakeRowSwitch(value); break;
    case 32: FacadeDefaults = TakeRowSwitch(value); break;
    case 31:
        FacadePath = value;
        FacadeTexture.Reset(reinterpret_cast<Resource*>(TheDesignHost().LoadTexture(value, 0)));
        break;
    case 27:
        // Only switching the interior off invalidates the house's walls, and it does so while the
        // flag still has its old value.
        if (TakeInt(value) <= 0)
            InvalidateHostWalls();
        ShowInterior = TakeRowSwitch(value);
        break;
    default:
        // An id not handled here leaves the object unmarked.
        return;
    }
    MarkChanged(1);
}

void WallObject::OnModelChanged(const std::wstring& path)
{
    // Compared without options and without regard to case, so a change of options alone also
    // reloads the model. SetModel then gets the path with its options.
    if (EqualNoCase(StripPathOptions(path), ModelPath()))
        SetModel(path, GetTransform());
}

void WallObject::InitFromDefaults(const Vec3& position, const PropList& defaults)
{
    // Any of the rows may be missing: the elevation is then 0 and the paths are empty. An
    // elevation that is no number also gives 0.
    const Prop* model = defaults.Find(13);
    const Prop* elevation = defaults.Find(16);
    const Prop* symbol = defaults.Find(18);
    float e = 0.0f;
    if (elevation)
        TakeRowNumber(elevation->value, e);
    LoadModel(model ? model->value : std::wstring{}, position, e,
              GetDefaultSymbol(symbol ? symbol->value : std::wstring{}));
}

void WallObject::LoadModel(const std::wstring& path, const Vec3& position, float elevation,
                           const std::wstring& symbol)
{
    // Sets the object back to a freshly placed state. A caller with its own sizes, facade or host
    // link has to apply them after this call, as Load does.
    Elevation = elevation;
    Width = Height = Depth = 0.0f;
    Mat4 placement = kIdentityMatrix;
    if (!(position.x == 0.0f && position.y == 0.0f && position.z == 0.0f))
        Mat4Translate(placement, position.x, position.y, position.z);
    SetModel(path, placement);
    // Read only after SetModel, as the bounds come from the placed model. Without a model both
    // bounds keep their former values.
    if (Model* model = GetModel())
        ModelBounds = Bounds = model->GetBounds();
    FacadePath = kDefaultFacade;
    SetSymbol(symbol);
}
