/*
 * Keeps a railing's outline, style and placement, and turns them into properties, saved keys and
 * drawable models. Creating, loading or editing changes the outline or the style block and then
 * marks the object changed; Rebuild lays the outline on the ground or at a fixed elevation and
 * hands the railing to RailingBuilder. The style block goes through WriteStyle and ReadStyle
 * wherever it travels: inside a saved railing, in a style file and in the undo record of the style
 * property. SetBalusterModel is where the baluster model is loaded, so a change to its path or its
 * materials ends there. The property numbers must agree between GetProps, GetProperty, SetProperty
 * and the class defaults.
 */
#include "hardscape/decks/Railing.h"

#include "core/Log.h"
#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/Rect2.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/FileStream.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SaveTempFile.h"
#include "document/SuperFileMgr.h"
#include "hardscape/decks/Deck.h"
#include "hardscape/decks/ModelListMgr.h"
#include "hardscape/decks/RailProfileCatalog.h"
#include "hardscape/decks/RailingBuilder.h"
#include "hardscape/decks/RailingPropDlg.h"
#include "hardscape/decks/StyleFiles.h"
#include "hardscape/walls/Fence.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "platform/window/MessageBox.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/Texture.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <system_error>

namespace {

// The row kinds passed to Prop; the values are explicit and have gaps, so a new kind must not
// renumber the others.
enum RowType { kTitle = 0, kGroup = 1, kStatic = 2, kNumber = 4, kTexture = 5, kModelRow = 6, kStyle = 9,
               kButton = 10, kToggle = 11, kCheckbox = 12, kList = 13, kCurveType = 23, kShapeOptions = 25 };
constexpr int kLengthUnits = 1;
constexpr int kDropOnSurfaces = 3;
constexpr int kDropFlat = 5;
constexpr const wchar_t* kDefaultCap = L"Pyramid1";
constexpr const wchar_t* kTextureFolders = L"#material,data\\deck_fence\\";

std::wstring Text(int id) { return StringTable::Text(uint32_t(id)); }
std::wstring Fill(int id, const std::wstring& argument) { return FormatWithText(Text(id), argument); }

// Six decimals, so 1.5 becomes "1.500000", a form TakeNumber parses back.
std::wstring FloatText(float v)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", double(v));
    return buffer;
}

// Text without a leading number gives 0, which the flag properties take as off. The clamp keeps
// the result within a 32-bit int, so the callers' casts to int lose nothing even where long is 64
// bits wide.
long Integer(const std::wstring& text)
{
    const long v = std::wcstol(text.c_str(), nullptr, 10);
    return std::clamp(v, -2147483647L, 2147483647L);
}

// A typed number that is not finite leaves the value as it was.
void TakeNumber(const std::wstring& text, float& field)
{
    // Text with no number in it parses as 0, which is finite and is therefore stored; "inf" and
    // "nan" are what the test turns away.
    const float v = std::wcstof(text.c_str(), nullptr);
    if (std::isfinite(v))
        field = v;
}

// Carries two ranges, lo to hi and softLo to softHi. The elevation row, for example, passes -3600
// to 3600 as the first and 0 to 360 as the second; rows that give no soft range get one too wide
// to matter.
Prop LengthRow(int id, float value, int decimals, float lo, float hi, int label, float softLo = -9999999.0f,
               float softHi = 9999999.0f)
{
    return Prop::MakeFloat(id, kLengthUnits, value, decimals, lo, hi, Text(label), softLo, softHi, 1, 0);
}

Prop FlagRow(int id, bool value, int label) { return Prop(id, value ? L"1" : L"0", kCheckbox, Text(label), {}, {}, 0, 0); }

// The label and the choices share one comma-separated text, label first; the value is the index of
// the chosen entry.
Prop ListRow(int id, int value, int label, const std::wstring& choices)
{
    return Prop(id, std::to_wstring(value), kList, Text(label) + L"," + choices, {}, {}, 0, 0);
}

// Two bytes for each character, low byte first, whatever the width of wchar_t: L"A" becomes 41 00
// in hexadecimal. SetProperty reads such a block back when a style change is undone.
std::vector<uint8_t> TextBlob(const std::wstring& text)
{
    std::vector<uint8_t> block(text.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
        block[2 * i] = uint8_t(text[i] & 0xFF);
        block[2 * i + 1] = uint8_t((text[i] >> 8) & 0xFF);
    }
    return block;
}

} // namespace

// ---- Class table ----

PropList& Railing::DefaultProps()
{
    // Built at the first call and then shared by all railings, so a reference to it stays valid
    // while the program runs.
    static PropList table;
    return table;
}

void Railing::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // Creation calls this each time; a filled table is left alone, so values changed in it since
    // are not reset.
    if (!table.empty())
        return;
    table.Set(Prop(11, Fill(6438, Text(9653)), kTitle, {}, {}, {}, 0, 0));
    table.Set(Prop(12, Text(6229), kGroup, L"1", kClassName, {}, 0, 0));
    table.Set(Prop(13, kDefaultStyle, kStyle, Text(8313), kStyleFolder, Text(5372), kClassId, 0));
    table.Set(LengthRow(18, 0.0f, 0, -kMaxElevation, kMaxElevation, 6289, 0, 360));
    table.Set(Prop(15, L"0", kCheckbox, Text(6393), {}, L"0", 0, 0));
    table.Set(Prop(19, Text(6286), kToggle, {}, {}, {}, 0, 0));
    table.Set(Prop(20, {}, kShapeOptions, {}, {}, {}, 0, 0));
    table.Set(Prop(21, L"1", kCurveType, Text(6121), {}, L"0", 0, 0));
    RegisterDefaultProps(kClassId, table);
}

// ---- Life ----

Railing::Railing(const ObjectHandle& handle) : OutlineHolder<Object>(handle)
{
    // Even a railing with no outline yet gets its two output models, the default textures and the
    // default baluster here, so later code normally finds them in place.
    SetStateBits(kStateBits, true);
    m_shape.autoOrient = false;
    m_railingModel.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(L"railing")));
    m_pickModel.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(L"selrailing")));
    LoadStyleTextures();
    SetBalusterModel(BalusterModelPath);
}

Railing::~Railing() = default;

Model* Railing::GetRailingModel() const { return static_cast<Model*>(m_railingModel.Get()); }
Model* Railing::GetPickSurfaceModel() const { return static_cast<Model*>(m_pickModel.Get()); }
Model* Railing::GetBalusterModel() const { return static_cast<Model*>(m_balusterModel.Get()); }

Texture* Railing::GetStyleTexture(int which) const
{
    // The index order is post, top rail, bottom rail, the same as in LoadStyleTextures; an index
    // outside 0 to 2 gives null.
    return which >= 0 && which < 3 ? static_cast<Texture*>(m_textures[which].Get()) : nullptr;
}

void Railing::LoadStyleTextures()
{
    // Must stay in the order GetStyleTexture promises. All three are loaded again even if one path
    // changed.
    const std::wstring* paths[3] = {&style.RailPostTexture, &style.TopRailTexture, &style.BottomRailTexture};
    for (int i = 0; i < 3; ++i)
        m_textures[i].Reset(static_cast<Resource*>(TheDesignHost().LoadTexture(*paths[i], 0)));
}

// The first curve alone decides; an outline with no curves counts as open.
bool Railing::IsClosed() const { return !m_shape.curves.empty() && m_shape.curves[0] && m_shape.curves[0]->closed; }

// ---- Creation ----

namespace {

// A missing row does not keep the caller's old value: the style becomes empty, stepped becomes
// false and the elevation 0.
void TakeClassDefaults(std::wstring& style, bool& stepped, float& elevation)
{
    Railing::InitDefaultProps();
    const PropList& defaults = Railing::DefaultProps();
    style = defaults.Find(13) ? defaults.ValueOf(13) : std::wstring();
    stepped = defaults.Find(15) && Integer(defaults.ValueOf(15)) > 0;
    elevation = 0.0f;
    if (defaults.Find(18))
        TakeNumber(defaults.ValueOf(18), elevation);
    elevation = std::clamp(elevation, -Railing::kMaxElevation, Railing::kMaxElevation);
}

} // namespace

void Railing::CreateFromPoints(const std::vector<Vec3>& points, const std::vector<int>& pointTypes, bool closed)
{
    // The defaults come first because LoadStyleFile below reads the file that Style names.
    TakeClassDefaults(Style, Stepped, Elevation);
    m_shape.SetFromPoints(kIdentityMatrix, points, pointTypes, closed);
    // Turned off again after the outline is filled, as after the copy and load below, so the flag
    // is off whatever the filling left in it.
    m_shape.autoOrient = false;
    LoadStyleFile();
    MarkChanged(1);
}

void Railing::InitFromShape(const Shape& shape, int ignored, bool takeDefaults)
{
    (void)ignored;
    // Copies the curves but passes this shape's own slot, so the railing does not take over the
    // slot of the source.
    m_shape.CopyFrom(shape, m_shape.slot);
    m_shape.autoOrient = false;
    // A railing runs along one curve, so inner outlines of the source shape are dropped.
    m_shape.RemoveHoles();
    // Without the defaults the railing keeps its present style, steps and elevation and changes
    // only its outline.
    if (takeDefaults) {
        TakeClassDefaults(Style, Stepped, Elevation);
        LoadStyleFile();
    }
    MarkChanged(1);
}

// ---- Keys ----

void Railing::Save(PersistStream& stream)
{
    // Load asks for the keys in this same order, so a key added here belongs at the same place
    // there. "Version" appears twice, once for the railing and once at the head of the style
    // block, because that block also stands alone in style files.
    Object::Save(stream);
    stream.WriteInt(L"Version", kVersion);
    stream.WritePath(L"Style", Style);
    stream.WriteInt(L"Stepped", Stepped ? 1 : 0);
    stream.WriteFloat(L"Elevation", Elevation);
    stream.WriteInt(L"SwitchSides", SwitchSides ? 1 : 0);
    WriteStyle(stream);
    m_shape.Save(stream);
}

void Railing::Load(PersistStream& stream)
{
    using namespace std::string_view_literals;
    Object::Load(stream);
    stream.ReadValue(L"Version"sv);
    Style.clear();
    stream.ReadPath(L"Style"sv, Style, {});
    int32_t v = 0;
    Stepped = stream.ReadInt(L"Stepped"sv, v) && v > 0;
    float elevation = 0.0f;
    // The finite test has to come before the clamp, since clamp would pass a NaN through. A stored
    // 5000 becomes 3600; a missing or non-finite value becomes 0.
    Elevation = stream.ReadFloat(L"Elevation"sv, elevation) && std::isfinite(elevation)
                    ? std::clamp(elevation, -kMaxElevation, kMaxElevation)
                    : 0.0f;
    v = 0;
    SwitchSides = stream.ReadInt(L"SwitchSides"sv, v) && v > 0;
    ReadStyle(stream);
    m_shape.Load(stream);
    m_shape.autoOrient = false;
    MarkChanged(1);
}

void Railing::WriteStyle(PersistStream& stream) const
{
    const RailingStyle& s = style;
    stream.WriteInt(L"Version", kVersion);
    stream.WriteFloat(L"BalusterWidth", s.BalusterWidth);
    stream.WriteFloat(L"TopRailHeight", s.TopRailHeight);
    stream.WriteFloat(L"BalusterSpacing", s.BalusterSpacing);
    // Cap and trim are stored by name, and ReadStyle looks the index up again, so they do not
    // depend on the order of the lists. The rail profiles below are stored as plain indices and do
    // depend on it.
    stream.WriteValue(L"CapStyle", StyleListName(GetPostCapList(), s.CapStyleIndex));
    stream.WritePath(L"RailPostTexture", s.RailPostTexture);
    stream.WriteFloat(L"RailPostSize", s.RailPostSize);
    stream.WriteFloat(L"RailPostSpacing", s.RailPostSpacing);
    stream.WritePath(L"TopRailTexture", s.TopRailTexture);
    stream.WriteInt(L"TopRailIndex", s.TopRailIndex);
    stream.WritePath(L"BottomRailTexture", s.BottomRailTexture);
    stream.WriteInt(L"BottomRailIndex", s.BottomRailIndex);
    stream.WriteInt(L"DefaultBalusters", s.DefaultBalusters ? 1 : 0);
    stream.WritePath(L"BalusterModel", BalusterModelPath);
    stream.WriteFloat(L"BalusterWidth", s.BalusterWidth);
    stream.WriteFloat(L"BalusterSpacing", s.BalusterSpacing);
    stream.WriteValue(L"PostTrimStyle", StyleListName(GetPostTrimList(), s.PostTrimIndex));
    // Written only when some material was substituted; ReadStyle treats a missing key as no
    // substitutions to load.
    if (BalCustMats.CountChanged() > 0) {
        stream.WriteInt(L"BalCustMats", 1);
        BalCustMats.Save(stream);
    }
}

void Railing::ReadStyle(PersistStream& stream)
{
    using namespace std::string_view_literals;
    RailingStyle& s = style;
    stream.ReadValue(L"Version"sv);
    // A missing key, or one whose number is not finite, takes the value a missing key has.
    auto number = [&](std::wstring_view key, float& field, float missing) {
        float v = 0.0f;
        field = stream.ReadFloat(key, v) && std::isfinite(v) ? v : missing;
    };
    auto integer = [&](std::wstring_view key, int& field, int missing) {
        int32_t v = 0;
        field = stream.ReadInt(key, v) ? v : missing;
    };
    // The field gets the default before the read, so it never keeps the path of the previous
    // style.
    auto path = [&](std::wstring_view key, std::wstring& field, const wchar_t* missing) {
        field = missing;
        stream.ReadPath(key, field, missing);
    };
    number(L"BalusterWidth"sv, s.BalusterWidth, 1.5f);
    number(L"TopRailHeight"sv, s.TopRailHeight, 36.0f);
    number(L"BalusterSpacing"sv, s.BalusterSpacing, 4.0f);
    std::wstring cap = kDefaultCap;
    stream.ReadValue(L"CapStyle"sv, cap);
    path(L"RailPostTexture"sv, s.RailPostTexture, RailingStyle::kTexture);
    // A block without these two keys gives 0, not the 3.5 and 96 that a new RailingStyle starts
    // with.
    number(L"RailPostSize"sv, s.RailPostSize, 0.0f);
    number(L"RailPostSpacing"sv, s.RailPostSpacing, 0.0f);
    path(L"TopRailTexture"sv, s.TopRailTexture, RailingStyle::kTexture);
    integer(L"TopRailIndex"sv, s.TopRailIndex, 0);
    path(L"BottomRailTexture"sv, s.BottomRailTexture, RailingStyle::kTexture);
    integer(L"BottomRailIndex"sv, s.BottomRailIndex, 0);
    int32_t v = 0;
    s.DefaultBalusters = stream.ReadInt(L"DefaultBalusters"sv, v) && v > 0;
    std::wstring baluster;
    path(L"BalusterModel"sv, baluster, RailingStyle::kBalusterModel);
    // WriteStyle puts width and spacing in the block twice. The helper assigns on every call, so
    // this second read settles both fields.
    number(L"BalusterWidth"sv, s.BalusterWidth, 1.5f);
    number(L"BalusterSpacing"sv, s.BalusterSpacing, 4.0f);
    std::wstring trim = kDefaultCap;
    stream.ReadValue(L"PostTrimStyle"sv, trim);
    // Needs the three texture paths, which have all been read by now.
    LoadStyleTextures();
    s.CapStyleIndex = GetPostCapList().IndexOf(cap);
    s.PostTrimIndex = GetPostTrimList().IndexOf(trim);
    // Comes after the width, because a width of 0 is replaced by the model's own, and before the
    // substitutions, which need the loaded model.
    SetBalusterModel(baluster);
    int32_t substituted = 0;
    if (stream.ReadInt(L"BalCustMats"sv, substituted) && substituted > 0) {
        if (Model* model = GetBalusterModel()) {
            BalCustMats.Load(stream, *model, false);
            // The substitutions were read against the model just loaded; loading it once more runs
            // BalCustMats.Build on a fresh copy with them in place.
            SetBalusterModel(BalusterModelPath);
        }
    }
}

bool Railing::LoadStyleFile()
{
    // An empty Style is no error: nothing is read and the present look stays.
    if (Style.empty())
        return false;
    return ReadStyleFile(Style, [this](PersistStream& stream) { ReadStyle(stream); });
}

bool Railing::WriteStyleFile(const std::wstring& path) const
{
    return ::WriteStyleFile(path, [this](PersistStream& stream) { WriteStyle(stream); });
}

void Railing::SaveCustomStyle()
{
    SaveCustomStyleFile(kCustomStyleFolder, [this](PersistStream& stream) { WriteStyle(stream); });
}

void Railing::SetBalusterModel(const std::wstring& path)
{
    // The path may be a reference to BalusterModelPath itself, as in the constructor. The new text
    // is complete before it is assigned, and the lines below use the member, not the argument.
    BalusterModelPath = path.empty() ? std::wstring() : MakeRelativePath(path);
    m_balusterModel.Reset(static_cast<Resource*>(TheDesignHost().LoadModelCopy(BalusterModelPath)));
    if (Model* model = GetBalusterModel()) {
        BalCustMats.Build(*model, BalusterModelPath);
        model->UpdateMatrices();
        // A width of 0 asks for the model's own extent along x: bounds from -0.75 to 0.75 give
        // 1.5. Any other width is kept, so callers that want a new measurement set 0 first. Empty
        // bounds leave it at 0.
        if (style.BalusterWidth == 0.0f) {
            const Box3& box = model->GetBounds();
            if (!Box3IsEmpty(box))
                style.BalusterWidth = box.maxX - box.minX;
        }
    }
    // Marks the railing even when no model came back, so that it is rebuilt without the old
    // balusters.
    MarkChanged(1);
}

std::unique_ptr<MaterialSlotList> Railing::NewCustomMaterialList() const
{
    // The baluster model's materials as the railing model shows them.
    Model* baluster = GetBalusterModel();
    Model* shown = GetRailingModel();
    if (!baluster || !shown)
        return nullptr;
    // Prefers the base model that the copy refers to and falls back to the copy itself when it has
    // none.
    const auto* shared = static_cast<const Model*>(baluster->baseModel.Get());
    auto list = std::make_unique<MaterialSlotList>();
    list->owner = this;
    list->ownsSlots = true;
    CustomMaterials::Apply(shared ? *shared : *baluster, *shown, *list);
    return list;
}

void Railing::ApplyCustomMaterialList(const std::vector<MaterialPair>& pairs)
{
    // The pairs must be in place before the reload, which builds the materials of the fresh copy
    // from them.
    BalCustMats.CopyFrom(pairs);
    SetBalusterModel(BalusterModelPath);
}

void Railing::ReplaceModel(const std::wstring& path)
{
    // Only a railing that uses this very model reacts; the comparison ignores case.
    if (!EqualNoCase(path, BalusterModelPath))
        return;
    // Lets go of the old copy before loading, and clears the width so that it is measured from the
    // replaced model.
    m_balusterModel.Reset(nullptr);
    style.BalusterWidth = 0.0f;
    SetBalusterModel(path);
}

// ---- Properties ----

void Railing::GetProps(PropList& props) const
{
    // A list that already has rows keeps its title.
    if (props.empty())
        props.Set(Prop(11, Fill(6445, Text(9653)), kTitle, {}, {}, {}, 0, 0));
    const RailingStyle& s = style;
    props.Set(Prop(12, Text(6229), kGroup, L"1", kClassName, {}, 0, 0));
    props.Set(Prop(13, Style, kStyle, Text(8313), kStyleFolder, Text(5372), kClassId, 0));
    props.Set(LengthRow(18, Elevation, 0, -kMaxElevation, kMaxElevation, 6289, 0, 360));
    props.Set(FlagRow(14, IsClosed(), 6265));
    props.Set(FlagRow(15, Stepped, 6393));
    props.Set(FlagRow(16, SwitchSides, 6395));
    props.Set(Prop(17, Text(6368), kButton, {}, {}, {}, 0, 0));
    props.Set(Prop(19, Text(6286), kToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(20, {}, kShapeOptions, {}, {}, {}, 0, 0));
    {
        std::wstring common;
        std::vector<PointTypeRecord> records;
        m_shape.GetCurveTypeProperty(false, common, records);
        // Only the common text goes into the row; the records for single points are not used here.
        props.Set(Prop(21, common, kCurveType, Text(6121), L"1", {}, 0, 0));
    }
    auto texture = [&](int id, const std::wstring& path) {
        return Prop(id, path, kTexture, Text(6321), kTextureFolders, Text(9656), kClassId, 1);
    };
    props.Set(Prop(22, Text(8365), kGroup, L"0", L"Railing", {}, 0, 0));
    props.Set(texture(23, s.RailPostTexture));
    props.Set(ListRow(26, s.CapStyleIndex, 6262, GetPostCapList().choices));
    props.Set(ListRow(27, s.PostTrimIndex, 8388, GetPostTrimList().choices));
    props.Set(LengthRow(24, s.RailPostSize, 1, 1, 5.5f, 8405));
    props.Set(LengthRow(25, s.RailPostSpacing, 1, 24, 360, 8392));
    // The catalogues fill on first use, so both must be loaded before their choices are read or
    // the lists would be empty.
    RailProfileCatalog& tops = GetTopRailCatalog();
    RailProfileCatalog& bottoms = GetBottomRailCatalog();
    tops.Load();
    bottoms.Load();
    props.Set(Prop(28, Text(8361), kGroup, L"0", L"Railing", {}, 0, 0));
    props.Set(texture(29, s.TopRailTexture));
    props.Set(ListRow(30, s.TopRailIndex, 6504, tops.Choices()));
    props.Set(LengthRow(31, s.TopRailHeight, 1, 8, 120, 6303));
    props.Set(Prop(32, Text(8362), kGroup, L"0", L"Railing", {}, 0, 0));
    props.Set(texture(33, s.BottomRailTexture));
    props.Set(ListRow(34, s.BottomRailIndex, 6504, bottoms.Choices()));
    props.Set(Prop(35, Text(8360), kGroup, L"0", L"Railing", {}, 0, 0));
    props.Set(FlagRow(36, s.DefaultBalusters, 8375));
    props.Set(Prop(37, BalusterModelPath, kModelRow, Text(6329), kBalusterFolder, Text(8376), kClassId, 40));
    props.Set(LengthRow(38, s.BalusterWidth, 2, 0.25f, 24, 6425));
    props.Set(LengthRow(39, s.BalusterSpacing, 1, 1.5f, 24, 7096));
    props.Set(Prop(41, Text(1928), kGroup, L"0", kClassName, {}, 0, 0));
    // A static row with the length measured in plan; SetProperty has no case for it.
    props.Set(Prop(42, FormatValue(kValueLength, m_shape.poly.GetPlanLength(), 0), kStatic, Text(6310), {}, {}, 0, 0));
}

std::unique_ptr<PropDlg> Railing::NewPropDlg(const std::vector<Object*>& selection) const
{
    return RailingPropDlg::ForSelection(selection);
}

// A case that ends in break goes on to MarkChanged; one that returns has either changed nothing or
// marked the railing already.
void Railing::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    RailingStyle& s = style;
    switch (id) {
    case 13: {
        // Choosing the style already in use, in any letter case, does not read its file again and
        // so keeps edits made since.
        if (EqualNoCase(value, Style))
            return;
        Style = value;
        // The record handed out with the old value brings the old parameters back, whether or
        // not its file is still there.
        if (undo && !undo->empty() && !(*undo)[0].empty()) {
            // The stream reads straight from the undo record, which therefore has to outlive it;
            // GetProperty wrote the block with TextBlob.
            const std::vector<uint8_t>& block = (*undo)[0];
            MemStream memory;
            memory.Attach(block.data(), block.size(), TextEncoding::Raw);
            PersistStream stream(memory);
            ReadStyle(stream);
        } else if (!Style.empty()) {
            LoadStyleFile();
        }
        break;
    }
    case 18:
        TakeNumber(value, Elevation);
        Elevation = std::clamp(Elevation, -kMaxElevation, kMaxElevation);
        // Over surfaces a railing may not sink below them: -20 becomes 0 there but stays -20 with
        // an absolute elevation.
        if (!IsAbsoluteElevation())
            Elevation = std::max(Elevation, 0.0f);
        break;
    case 14: {
        // Holes make sense only inside a closed curve, so they go before the curve is opened.
        const bool close = Integer(value) > 0;
        if (!close)
            m_shape.RemoveHoles();
        if (!m_shape.curves.empty() && m_shape.curves[0])
            m_shape.curves[0]->SetClosed(close, true);
        break;
    }
    case 15: Stepped = Integer(value) > 0; break;
    case 16: SwitchSides = Integer(value) > 0; break;
    case 21:
        // A value the shape does not accept leaves the railing unmarked.
        if (!m_shape.SetCurveTypeProperty(value, nullptr, false))
            return;
        break;
    case 23: s.RailPostTexture = value; LoadStyleTextures(); break;
    case 29: s.TopRailTexture = value; LoadStyleTextures(); break;
    case 33: s.BottomRailTexture = value; LoadStyleTextures(); break;
    case 26: s.CapStyleIndex = int(Integer(value)); break;
    case 27: s.PostTrimIndex = int(Integer(value)); break;
    case 30: s.TopRailIndex = int(Integer(value)); break;
    case 34: s.BottomRailIndex = int(Integer(value)); break;
    case 24: TakeNumber(value, s.RailPostSize); break;
    case 25: TakeNumber(value, s.RailPostSpacing); break;
    case 31: TakeNumber(value, s.TopRailHeight); break;
    case 36: s.DefaultBalusters = Integer(value) > 0; break;
    case 38: TakeNumber(value, s.BalusterWidth); break;
    case 39: TakeNumber(value, s.BalusterSpacing); break;
    case 37:
        if (undo && !undo->empty()) {
            // Undo brings the materials back in the first block and the width as the raw bytes of
            // a float in the second. A missing, short or non-finite width becomes 0, which makes
            // SetBalusterModel measure the model.
            BalCustMats.ReadBlob(*undo);
            float width = 0.0f;
            if (undo->size() >= 2 && (*undo)[1].size() >= sizeof(float))
                std::memcpy(&width, (*undo)[1].data(), sizeof(float));
            s.BalusterWidth = std::isfinite(width) ? width : 0.0f;
        } else {
            // A newly chosen model brings its own width.
            s.BalusterWidth = 0.0f;
        }
        SetBalusterModel(value);
        // SetBalusterModel has already marked the railing as changed.
        return;
    default: return;
    }
    MarkChanged(1);
}

void Railing::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    const RailingStyle& s = style;
    switch (id) {
    case 13:
        value = Style;
        // Takes the whole style block, not just the path, because choosing another style
        // overwrites all these parameters.
        if (undo) {
            PersistStream stream;
            WriteStyle(stream);
            undo->assign(1, TextBlob(stream.Text()));
        }
        break;
    case 18: value = FloatText(Elevation); break;
    case 14: value = IsClosed() ? L"1" : L"0"; break;
    case 15: value = Stepped ? L"1" : L"0"; break;
    case 16: value = SwitchSides ? L"1" : L"0"; break;
    case 21: {
        std::vector<PointTypeRecord> records;
        m_shape.GetCurveTypeProperty(false, value, records);
        break;
    }
    case 23: value = s.RailPostTexture; break;
    case 29: value = s.TopRailTexture; break;
    case 33: value = s.BottomRailTexture; break;
    case 26: value = std::to_wstring(s.CapStyleIndex); break;
    case 27: value = std::to_wstring(s.PostTrimIndex); break;
    case 30: value = std::to_wstring(s.TopRailIndex); break;
    case 34: value = std::to_wstring(s.BottomRailIndex); break;
    case 24: value = FloatText(s.RailPostSize); break;
    case 25: value = FloatText(s.RailPostSpacing); break;
    case 31: value = FloatText(s.TopRailHeight); break;
    case 36: value = s.DefaultBalusters ? L"1" : L"0"; break;
    case 38: value = FloatText(s.BalusterWidth); break;
    case 39: value = FloatText(s.BalusterSpacing); break;
    case 37:
        value = BalusterModelPath;
        if (undo) {
            undo->clear();
            BalCustMats.WriteBlob(*undo);
            // The width has to be block 1, where SetProperty looks for it. An empty block stands
            // in when there are no materials, and the resize drops anything past the first block.
            if (undo->empty())
                undo->emplace_back();
            std::vector<uint8_t> width(sizeof(float));
            std::memcpy(width.data(), &s.BalusterWidth, sizeof(float));
            undo->resize(1);
            undo->push_back(std::move(width));
        }
        break;
    default: break;
    }
}

// ---- Building ----

void Railing::Rebuild()
{
    // With an absolute elevation one pass lays the outline flat at that height.
    if (IsAbsoluteElevation()) {
        m_shape.Rebuild(kDropFlat, Elevation, kNone, false, 9999999.0f);
    } else {
        // Two passes over surfaces: the first lays the outline with the elevation added, and the
        // lowest y it reaches becomes the last argument of the second, which adds none. An outline
        // without points passes the same 9999999 as the first pass.
        m_shape.Rebuild(kDropOnSurfaces, std::max(Elevation, 0.0f), kNone, false, 9999999.0f);
        const Box3 box = m_shape.poly.points.empty() ? kEmptyBox3 : m_shape.poly.GetBounds();
        const float floor = Box3IsEmpty(box) ? 9999999.0f : box.minY;
        m_shape.Rebuild(kDropOnSurfaces, 0.0f, kNone, false, floor);
    }
    // During editing the outline follows but the posts, rails and balusters stay as last built,
    // which spares building them at each step.
    if (IsEditing())
        return;
    BuildGeometry();
}

void Railing::BuildGeometry()
{
    RailingBuilder builder;
    builder.Build(*this);
}

// ---- Drawing ----

void Railing::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    if (Model* model = GetRailingModel())
        model->Draw(this);
    // The outline is added over the model only in views of kind 0, and only where the railing is
    // marked for the purpose being drawn.
    if (context->viewKind != 0 || !IsMarkedInPlan(int(context->purpose)))
        return;
    // Edit points need both a selected railing and point editing switched on.
    m_shape.DrawPlan(IsSelected() && ShapeViewState::Current().editPoints, IsSelected(),
                     HasState(StateHighlighted) ? 1 : 0, 0xFFFFFFFFu, 0.0f);
}

void Railing::DrawShadow()
{
    if (Model* model = GetRailingModel())
        model->DrawShadow(this);
}

void Railing::DrawPlanShadow(PlanShadows& shadows)
{
    if (Model* model = GetRailingModel())
        model->DrawPlanShadow(shadows);
}

Rect2 Railing::GetViewRect() const
{
    Model* model = GetRailingModel();
    // The render being drawn or, between frames (a rubber band), the view the tools work in.
    const RenderContext* context = ShapeViewState::Current().view;
    // A railing not built yet has no model root, and without a view the model cannot be projected;
    // the outline's own rectangle serves in both cases.
    if (!model || !model->Root() || !context)
        return OutlineViewRect(m_shape.poly);
    return model->GetViewRect(*context, uint32_t(context->id), int(context->purpose));
}

std::wstring Railing::GetTypeText(int& nameId) const
{
    nameId = 9653;
    return {};
}

Box3 Railing::GetBounds3D() const
{
    Model* model = GetRailingModel();
    const Box3 box = model ? model->GetBounds() : kEmptyBox3;
    // Until the model has geometry, the bounds come from the base class.
    return Box3IsEmpty(box) ? OutlineHolder<Object>::GetBounds3D() : box;
}

Vec3 Railing::GetMovePivot() const { return FenceMovePivot(GetBounds3D(), Elevation); }

void Railing::Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly, bool snap)
{
    // One non-finite component cancels the whole move; otherwise it would spread into the outline
    // and every bound computed from it.
    for (float v : {position.x, position.y, position.z, offset.x, offset.y, offset.z})
        if (!std::isfinite(v))
            return;
    TranslateFenceLine(*this, Elevation, reference, position, offset, heightOnly, snap);
}

void Railing::IntersectRay(PickQuery& query)
{
    // Mode 1 tests the outline as well as the pick model, mode 3 the pick model alone, and other
    // modes the visible railing.
    if (query.Mode == 1)
        m_shape.PickOutline(query, this);
    Model* model = (query.Mode == 1 || query.Mode == 3) ? GetPickSurfaceModel() : GetRailingModel();
    if (model)
        model->RayTest(query, this, 0);
}

void Railing::GetModels(std::vector<Model*>& models) const
{
    if (Model* model = GetRailingModel())
        models.push_back(model);
}

void Railing::AddToMaterialList()
{
    RailProfileCatalog& tops = GetTopRailCatalog();
    RailProfileCatalog& bottoms = GetBottomRailCatalog();
    // At gives null on an empty catalogue, so without these loads the row would be dropped
    // whenever no property list had been shown before.
    tops.Load();
    bottoms.Load();
    const RailProfile* top = tops.At(style.TopRailIndex);
    const RailProfile* bottom = bottoms.At(style.BottomRailIndex);
    // Written as a negated comparison so that a NaN length is rejected along with zero and
    // negative ones.
    if (!(RailingLength > 0.0f) || !top || !bottom)
        return;
    const PathParts parts = SplitPath(BalusterModelPath);
    std::wstring text = Text(9246);
    // The order matters, as each round fills the first "%s" still left: top rail, bottom rail,
    // then baluster. "%s / %s / %s" would become "A / B / C"; a text with fewer marks ends the
    // loop early.
    const std::wstring pieces[3] = {top->name, bottom->name, parts.name};
    for (const std::wstring& piece : pieces) {
        const size_t at = text.find(L"%s");
        if (at == std::wstring::npos)
            break;
        text.replace(at, 2, piece);
    }
    // One row stands for the whole railing, with its length as the quantity.
    TheDesignHost().AddMaterialListRow(6064, 6098, text, RailingLength, 1, 0);
}
