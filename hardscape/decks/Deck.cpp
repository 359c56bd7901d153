/*
 * Keeps a deck as an outline, a style and a set of materials, and turns them into one model.
 * Setters and outline edits change fields and call MarkChanged; Rebuild then refreshes the shape,
 * the top outline, the attached stairs, the geometry, the bounds and the plan line in that order.
 * Property rows are known by number, and GetProps, GetProperty and SetProperty must agree on each
 * number. Stairs are held by handle and looked up at each use, and they stand on TopOutline by an
 * edge id and a fraction along that edge.
 */
#include "hardscape/decks/Deck.h"

#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/Rect2.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "hardscape/decks/DeckBuilder.h"
#include "hardscape/decks/DeckPropDlg.h"
#include "hardscape/decks/DeckStairs.h"
#include "hardscape/decks/ModelListMgr.h"
#include "hardscape/decks/RailProfileCatalog.h"
#include "hardscape/regions/Accent.h"
#include "hardscape/walls/Fence.h"
#include "objects/DesignHost.h"
#include "objects/OutlineDetailRefusal.h"
#include "objects/OutlineHolder.h"
#include "objects/PersistValues.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/WideLine.h"
#include "render/MaterialAreas.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/TextureDisplayName.h"
#include "render/ViewMaterialDraw.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "ui/PropDlg.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

namespace {

enum DeckRowType { kTitle = 0, kGroup = 1, kStatic = 2, kTexture = 5, kModelRow = 6, kStyle = 9, kButton = 10,
                   kToggle = 11, kCheckbox = 12, kList = 13, kPictureList = 14, kCurveType = 23, kDivider = 24,
                   kShapeOptions = 25 };
constexpr int kLengthUnits = 1;
constexpr int kAngleUnits = 3;
// The two ways Rebuild settles the outline: kDropFlat for an absolute elevation, kDropOnSurfaces
// otherwise.
constexpr int kDropOnSurfaces = 2;
constexpr int kDropFlat = 5;

// Labels of the deck's rows that the shared table had no text for.
constexpr int kBoardDirection = 62950, kFraming = 62951, kUseDefaultMaterial = 62952, kAddJoists = 62953,
              kAddPostsBeams = 62954, kAddFootings = 62955, kHideDecking = 62956, kRailPosts = 62957,
              kUseDefaultPosts = 62958, kDeckStyles = 62959, kPlacement = 62961, kInsideOutside = 62962,
              kBaseTrim = 62963, kPostSize = 62964, kMaxSpacing = 62965, kTopRailing = 62966, kDefaultTop = 62967,
              kBottomRailing = 62968, kDefaultBottom = 62969, kSupportBlocks = 62970, kBalusters = 62971,
              kDefaultBalusters = 62972, kFascia = 62973, kDefaultFascia = 62974, kSkirting = 62975,
              kAddSkirting = 62976, kAutoHeight = 62977, kAddTrim = 62978;
constexpr int kCapStyle = 6262, kType = 6504, kHeight = 6303, kModelLabel = 6228, kWidth = 6425, kSpacing = 7096,
              kTrimColor = 62765;

std::wstring Text(int id) { return StringTable::Text(uint32_t(id)); }
std::wstring Fill(int id, const std::wstring& argument) { return FormatWithText(Text(id), argument); }

std::wstring FloatText(float v)
{
    wchar_t buffer[64];
    // Six decimals are kept, so a third goes out as 0.333333 and comes back through TakeNumber
    // with that rounding.
    std::swprintf(buffer, 64, L"%f", double(v));
    return buffer;
}

// Text that does not start with a number gives 0, which the flag rows read as off.
long Integer(const std::wstring& text) { return std::wcstol(text.c_str(), nullptr, 10); }

// A typed number that is not finite leaves the value as it was.
void TakeNumber(const std::wstring& text, float& field)
{
    // Text without a number parses as 0, which is finite and therefore stored. Only infinity,
    // not-a-number or an overflowing value leaves the field alone.
    const float v = std::wcstof(text.c_str(), nullptr);
    if (std::isfinite(v))
        field = v;
}

void SetUpMaterial(ObjectMaterial& m, int base, const wchar_t* texture, const wchar_t* folders)
{
    m.baseId = base;
    m.texture = texture;
    m.folderList = folders;
    m.label = Text(6321);
    m.browserTitle = Text(5309);
    m.classId = Deck::kClassId;
    m.UpdateUVTransform();
}

Model* NewDeckModel() { return TheDesignHost().CreateModel(L"deck"); }

Prop FlagRow(int id, bool value, int label) { return Prop(id, value ? L"1" : L"0", kCheckbox, Text(label), {}, {}, 0, 0); }

Prop LengthRow(int id, float value, int decimals, float lo, float hi, int label, float softLo = -9999999.0f,
               float softHi = 9999999.0f)
{
    return Prop::MakeFloat(id, kLengthUnits, value, decimals, lo, hi, Text(label), softLo, softHi, 1, 0);
}

// The rows whose value is one flag or one number of the deck or of its style.
bool* FlagField(Deck& deck, int id)
{
    // Rows 47 to 50 are the deck's own flags, which Save writes under their own keys; the others
    // belong to the style. Null means the row is not a flag and the caller tries the next kind.
    // The pointer leads into the deck, so writing through it changes the deck at once.
    DeckStyle& s = deck.style;
    switch (id) {
    case 45: return &s.DefaultFrame;
    case 47: return &deck.AddJoists;
    case 48: return &deck.AddPostsBeams;
    case 49: return &deck.AddFootings;
    case 50: return &deck.HideDecking;
    case 52: return &s.DefaultRailPosts;
    case 60: return &s.DefaultTopRail;
    case 65: return &s.DefaultBottomRail;
    case 68: return &s.AddSupportBlocks;
    case 70: return &s.DefaultBalusters;
    case 76: return &s.DefaultFascia;
    case 88: return &s.AddSkirting;
    case 99: return &s.AutoSkirtingHeight;
    case 101: return &s.AddSkirtingTrim;
    default: return nullptr;
    }
}

float* NumberField(Deck& deck, int id)
{
    // The elevation, row 14, is not listed because SetProperty has to clamp it after reading. A
    // row added here also needs its entry in GetProps, while reading and writing then work through
    // this pointer.
    DeckStyle& s = deck.style;
    switch (id) {
    case 15: return &s.BoardDir;
    case 54: return &s.RailPostSize;
    case 55: return &s.RailPostSpacing;
    case 63: return &s.TopRailHeight;
    case 72: return &s.BalusterWidth;
    case 73: return &s.BalusterSpacing;
    case 86: return &s.FasciaHeight;
    case 100: return &s.SkirtingHeight;
    default: return nullptr;
    }
}

} // namespace

// ---- Class table ----

PropList& Deck::DefaultProps()
{
    static PropList table;
    return table;
}

void Deck::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A table that holds rows is left as it is, so this can be called before each use without
    // losing values changed since the first call.
    if (!table.empty())
        return;
    table.Set(Prop(11, Fill(6438, Text(6439)), kTitle, {}, {}, {}, 0, 0));
    Object::InitDefaultProps();
    // The base class's title rows are left out, so that the deck's own title set above stays the
    // one shown.
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kTitle)
            table.Set(row);
    table.Set(Prop(12, Text(6229), kGroup, L"1", kClassName, {}, 0, 0));
    table.Set(Prop(13, kDefaultStyle, kStyle, Text(6292), kStyleFolder, Text(kDeckStyles), kClassId, 0));
    table.Set(LengthRow(14, 24.0f, 0, -kMaxElevation, kMaxElevation, 6289, 10, 360));
    table.Set(Prop(18, Text(6286), kToggle, {}, {}, {}, 0, 0));
    table.Set(Prop(19, {}, kShapeOptions, {}, {}, {}, 0, 0));
    RegisterDefaultProps(kClassId, table);
}

// ---- Life ----

Deck::Deck(const ObjectHandle& handle) : Object(handle)
{
    SetStateBits(kStateBits, true);
    m_shape.autoOrient = true;
    DeckModel.Reset(static_cast<Resource*>(NewDeckModel()));
    // Each material answers for its own range of row numbers counted from its base, so the bases
    // have to be set before the rows are first asked for. The 3D and the plan material share the
    // decking's range at offsets 2 and 11.
    deckingMaterial.SetBaseId(kDeckingBase);
    SetUpMaterial(deckingMaterial.material3D, kDeckingBase + 2, DeckStyle::kDeckTexture, kMaterialFolders);
    SetUpMaterial(deckingMaterial.planMaterial, kDeckingBase + 11, DeckStyle::kDeckTexture, kMaterialFolders);
    deckingMaterial.GetPlanTexture();
    SetUpMaterial(fasciaMaterial, kFasciaBase, DeckStyle::kDeckTexture, kMaterialFolders);
    SetUpMaterial(skirtingMaterial, kSkirtingBase, kSkirtingTexture, kSkirtingFolders);
    LoadMaterialPictures();
}

Deck::~Deck() = default;

Model* Deck::GetDeckModel() const { return static_cast<Model*>(DeckModel.Get()); }

// ---- Creation ----

namespace {

void TakeClassDefaults(std::wstring& style, float& elevation)
{
    // The table may not have been filled yet, so it is filled first. A missing style row gives an
    // empty style name, and a missing elevation row gives 0.
    Deck::InitDefaultProps();
    const PropList& defaults = Deck::DefaultProps();
    style = defaults.Find(13) ? defaults.ValueOf(13) : std::wstring();
    elevation = 0.0f;
    if (defaults.Find(14))
        TakeNumber(defaults.ValueOf(14), elevation);
    elevation = std::clamp(elevation, -Deck::kMaxElevation, Deck::kMaxElevation);
}

} // namespace

void Deck::CreateFromPoints(const std::vector<Vec3>& points, const std::vector<int>& pointTypes)
{
    TakeClassDefaults(Style, Elevation);
    m_shape.SetFromPoints(kIdentityMatrix, points, pointTypes, true);
    m_shape.autoOrient = true;
    for (Curve* curve : m_shape.curves)
        for (CurvePoint& p : curve->points)
            p.data[0] = 1.0f;
    // The style's name must be set before its file is loaded. With an empty name the deck keeps
    // the style values it already has.
    if (!Style.empty())
        LoadStyleFile();
    MarkChanged(1);
}

void Deck::InitFromShape(const Shape& shape, int sourceClassId, bool takeDefaults)
{
    m_shape.CopyFrom(shape, m_shape.slot);
    m_shape.autoOrient = true;
    // A source curve may be open, but a deck's outline is an area, so the first curve is closed.
    if (!m_shape.curves.empty())
        m_shape.curves[0]->SetClosed(true, true);
    // Shapes from another class start with 1 in channel 0 at each point, as freshly drawn decks
    // do. A copy of another deck keeps the values its points already carry.
    if (sourceClassId != kClassId)
        for (Curve* curve : m_shape.curves)
            for (CurvePoint& p : curve->points)
                p.data[0] = 1.0f;
    // Without defaults the style and elevation stay as the caller has set them, and only the
    // outline is replaced.
    if (takeDefaults) {
        TakeClassDefaults(Style, Elevation);
        if (!Style.empty())
            LoadStyleFile();
    }
    MarkChanged(1);
}

// ---- Keys ----

void Deck::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteInt(L"Version", kVersion);
    stream.WritePath(L"Style", Style);
    stream.WriteFloat(L"Elevation", Elevation);
    stream.WriteInt(L"AddJoists", AddJoists ? 1 : 0);
    stream.WriteInt(L"AddFootings", AddFootings ? 1 : 0);
    stream.WriteInt(L"AddPostsBeams", AddPostsBeams ? 1 : 0);
    stream.WriteInt(L"HideDecking", HideDecking ? 1 : 0);
    WriteStyle(stream);
    m_shape.Save(stream);
}

void Deck::Load(PersistStream& stream)
{
    using namespace std::string_view_literals;
    Object::Load(stream);
    // The version is read and dropped; nothing in this method depends on it.
    stream.ReadValue(L"Version"sv);
    // Only the style's path is taken here. The values come from ReadStyle below and not from the
    // style file, so a saved deck keeps its look when that file has changed or is gone.
    Style.clear();
    stream.ReadPath(L"Style"sv, Style, {});
    float elevation = 0.0f;
    // A missing or non-finite elevation becomes 0 and others are clamped to the limits, so the
    // builder does not get a height outside them from a file.
    Elevation = stream.ReadFloat(L"Elevation"sv, elevation) && std::isfinite(elevation)
                    ? std::clamp(elevation, -kMaxElevation, kMaxElevation)
                    : 0.0f;
    // A stored number above 0 means on. When the key is absent the second argument decides:
    // joists, footings and posts are then on, and the decking is shown.
    auto flag = [&](std::wstring_view key, bool missing) {
        int32_t v = 0;
        return stream.ReadInt(key, v) ? v > 0 : missing;
    };
    AddJoists = flag(L"AddJoists"sv, true);
    AddFootings = flag(L"AddFootings"sv, true);
    AddPostsBeams = flag(L"AddPostsBeams"sv, true);
    HideDecking = flag(L"HideDecking"sv, false);
    ReadStyle(stream);
    m_shape.Load(stream);
    // Set again after the shape was read, so a loaded outline is treated like a newly made one.
    m_shape.autoOrient = true;
    MarkChanged(1);
}

// ---- Properties ----

void Deck::GetProps(PropList& props) const
{
    // A list that already holds rows keeps its own title.
    if (props.empty())
        props.Set(Prop(11, Fill(6445, Text(6439)), kTitle, {}, {}, {}, 0, 0));
    const DeckStyle& s = style;
    props.Set(Prop(12, Text(6229), kGroup, L"1", kClassName, {}, 0, 0));
    props.Set(Prop(13, Style, kStyle, Text(6292), kStyleFolder, Text(kDeckStyles), kClassId, 0));
    props.Set(LengthRow(14, Elevation, 0, -kMaxElevation, kMaxElevation, 6289, 10, 360));
    props.Set(Prop::MakeFloat(15, kAngleUnits, s.BoardDir, 0, 0, 359, Text(kBoardDirection), -9999999.0f,
                              9999999.0f, 1, 0));
    props.Set(Prop(16, Text(6514), kToggle, L"0,2", {}, {}, 0, 0));
    props.Set(Prop(17, Text(6368), kButton, L"1,2", {}, {}, 0, 0));
    props.Set(Prop(18, Text(6286), kToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(19, {}, kShapeOptions, {}, {}, {}, 0, 0));
    props.Set(Prop::MakeTyped(20, m_shape.GetCommonPointType(false), kCurveType, Text(6121), {}));
    props.Set(Prop(21, Text(6227), kGroup, L"0", kClassName, {}, 0, 0));
    deckingMaterial.GetProps(props);
    {
        // The board direction row stands in for the texture angle of the decking.
        std::vector<Prop> kept;
        // Row 26 comes from the decking material's rows just added. The rows to keep are copied
        // out before the list is cleared, and this has to come after deckingMaterial.GetProps to
        // catch it.
        for (const Prop& row : props)
            if (row.id != 26)
                kept.push_back(row);
        props.clear();
        for (const Prop& row : kept)
            props.Set(row);
    }
    props.Set(Prop(44, Text(kFraming), kGroup, L"0", kClassName, {}, 0, 0));
    props.Set(FlagRow(45, s.DefaultFrame, kUseDefaultMaterial));
    props.Set(Prop(46, s.FrameTexture, kTexture, Text(6321), L"#material,data\\deck_fence\\", Text(5309), kClassId, 1));
    props.Set(FlagRow(47, AddJoists, kAddJoists));
    props.Set(FlagRow(48, AddPostsBeams, kAddPostsBeams));
    props.Set(FlagRow(49, AddFootings, kAddFootings));
    props.Set(FlagRow(50, HideDecking, kHideDecking));
    props.Set(Prop(51, Text(kRailPosts), kGroup, L"0", kClassName, {}, 0, 0));
    const std::wstring textureFolders = L"#material,data\\deck_fence\\";
    auto texture = [&](int id, const std::wstring& path) {
        return Prop(id, path, kTexture, Text(6321), textureFolders, Text(5309), kClassId, 1);
    };
    // The choices follow the label in one comma separated text, and the row's value is the index
    // of the chosen one.
    auto list = [&](int id, int value, int type, int label, const std::wstring& choices) {
        return Prop(id, std::to_wstring(value), type, Text(label) + L"," + choices, {}, {}, 0, 0);
    };
    props.Set(FlagRow(52, s.DefaultRailPosts, kUseDefaultPosts));
    props.Set(texture(53, s.RailPostTexture));
    // The list offers inside first, so true is choice 0 and false is choice 1. GetProperty and
    // SetProperty use the same inverted reading.
    props.Set(list(58, s.RailPostInside ? 0 : 1, kList, kPlacement, Text(kInsideOutside)));
    props.Set(list(56, s.CapStyleIndex, kList, kCapStyle, GetPostCapList().choices));
    props.Set(list(57, s.PostTrimIndex, kList, kBaseTrim, GetPostTrimList().choices));
    props.Set(LengthRow(54, s.RailPostSize, 1, 1, 5.5f, kPostSize));
    props.Set(LengthRow(55, s.RailPostSpacing, 1, 24, 360, kMaxSpacing));
    RailProfileCatalog& tops = GetTopRailCatalog();
    RailProfileCatalog& bottoms = GetBottomRailCatalog();
    // The catalogs have to be loaded before their choices are asked for in rows 62 and 67.
    tops.Load();
    bottoms.Load();
    props.Set(Prop(59, Text(kTopRailing), kGroup, L"0", kClassName, {}, 0, 0));
    props.Set(FlagRow(60, s.DefaultTopRail, kDefaultTop));
    props.Set(texture(61, s.TopRailTexture));
    props.Set(list(62, s.TopRailIndex, kPictureList, kType, tops.Choices()));
    props.Set(LengthRow(63, s.TopRailHeight, 1, 8, 120, kHeight));
    props.Set(Prop(64, Text(kBottomRailing), kGroup, L"0", kClassName, {}, 0, 0));
    props.Set(FlagRow(65, s.DefaultBottomRail, kDefaultBottom));
    props.Set(texture(66, s.BottomRailTexture));
    props.Set(list(67, s.BottomRailIndex, kPictureList, kType, bottoms.Choices()));
    props.Set(FlagRow(68, s.AddSupportBlocks, kSupportBlocks));
    props.Set(Prop(69, Text(kBalusters), kGroup, L"0", kClassName, {}, 0, 0));
    props.Set(FlagRow(70, s.DefaultBalusters, kDefaultBalusters));
    props.Set(Prop(71, s.BalusterModel, kModelRow, Text(kModelLabel), L"data\\deck_fence\\baluster\\", Text(kBalusters),
                   kClassId, 74));
    props.Set(LengthRow(72, s.BalusterWidth, 2, 0.25f, 24, kWidth));
    props.Set(LengthRow(73, s.BalusterSpacing, 1, 1.5f, 24, kSpacing));
    props.Set(Prop(75, Text(kFascia), kGroup, L"0", kClassName, {}, 0, 0));
    props.Set(FlagRow(76, s.DefaultFascia, kDefaultFascia));
    fasciaMaterial.GetProps(props);
    props.Set(LengthRow(86, s.FasciaHeight, 1, 2, 120, kHeight));
    props.Set(Prop(87, Text(kSkirting), kGroup, L"0", kClassName, {}, 0, 0));
    props.Set(FlagRow(88, s.AddSkirting, kAddSkirting));
    skirtingMaterial.GetProps(props);
    props.Set(Prop(98, {}, kDivider, {}, {}, {}, 0, 0));
    props.Set(LengthRow(100, s.SkirtingHeight, 1, 6, 360, kHeight, 6, 120));
    props.Set(FlagRow(99, s.AutoSkirtingHeight, kAutoHeight));
    props.Set(FlagRow(101, s.AddSkirtingTrim, kAddTrim));
    props.Set(Prop::MakeColor(102, s.SkirtingTrimColor, Text(kTrimColor)));
    props.Set(Prop(103, Text(1928), kGroup, L"0", kClassName, {}, 0, 0));
    const std::vector<Vec3>& outline = m_shape.poly.points;
    // The sign of the area follows the direction the outline was drawn in, so the row shows the
    // absolute value. Fewer than three points show 0.
    const float area = outline.size() >= 3 ? PolygonAreaXZ(outline) : 0.0f;
    props.Set(Prop(104, FormatValue(kValueArea, std::fabs(area), 1), kStatic, Text(6248), {}, {}, 0, 0));
    props.Set(Prop(105, FormatValue(kValueLength, m_shape.poly.GetPlanLength(), 0), kStatic, Text(6358), {}, {}, 0, 0));
}

std::unique_ptr<PropDlg> Deck::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<DeckPropDlg>(selection);
}

void Deck::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    // Each material is offered the row in turn and the first to accept it ends the search. The
    // textures are then loaded before ApplyMaterials puts them on the existing meshes, and the
    // rebuild follows from MarkChanged.
    if (deckingMaterial.SetProp(id, value, undo) || fasciaMaterial.SetProp(id, value, undo) ||
        skirtingMaterial.SetProp(id, value, undo)) {
        LoadMaterialPictures();
        ApplyMaterials();
        MarkChanged(1);
        return;
    }
    DeckStyle& s = style;
    if (bool* field = FlagField(*this, id)) {
        *field = Integer(value) > 0;
        MarkChanged(1);
        return;
    }
    if (float* field = NumberField(*this, id)) {
        TakeNumber(value, *field);
        MarkChanged(1);
        return;
    }
    switch (id) {
    case 13: {
        // A path that differs only in case is the same style: loading it again would throw away
        // values edited since.
        if (EqualNoCase(value, Style))
            return;
        Style = value;
        // The record the panel handed out with the old value brings the old style back, whether
        // or not its file is still there.
        if (undo && !undo->empty() && !(*undo)[0].empty()) {
            const std::vector<uint8_t>& block = (*undo)[0];
            MemStream memory;
            // The block holds the text GetProperty wrote, two bytes per character, low byte first,
            // so it is attached as raw text and read like a saved design.
            memory.Attach(block.data(), block.size(), TextEncoding::Raw);
            PersistStream stream(memory);
            ReadStyle(stream);
        } else if (!Style.empty()) {
            LoadStyleFile();
        }
        break;
    }
    case 14:
        TakeNumber(value, Elevation);
        Elevation = std::clamp(Elevation, -kMaxElevation, kMaxElevation);
        break;
    case 20:
        // A refused curve type returns before MarkChanged, so no rebuild is started for it.
        if (!m_shape.SetCurveTypeProperty(value, nullptr, false))
            return;
        break;
    // The four texture rows store the path first, because LoadStyleTextures works from the style's
    // current paths.
    case 46: s.FrameTexture = value; LoadStyleTextures(); break;
    case 53: s.RailPostTexture = value; LoadStyleTextures(); break;
    case 61: s.TopRailTexture = value; LoadStyleTextures(); break;
    case 66: s.BottomRailTexture = value; LoadStyleTextures(); break;
    case 56: s.CapStyleIndex = int(Integer(value)); break;
    case 57: s.PostTrimIndex = int(Integer(value)); break;
    case 62: s.TopRailIndex = int(Integer(value)); break;
    case 67: s.BottomRailIndex = int(Integer(value)); break;
    case 58: s.RailPostInside = Integer(value) == 0; break;
    case 71:
        // Undo data that lacks the width keeps it.
        if (undo && undo->size() >= 2 && (*undo)[1].size() >= sizeof(float)) {
            float width = 0.0f;
            std::memcpy(&width, (*undo)[1].data(), sizeof(float));
            if (std::isfinite(width))
                s.BalusterWidth = width;
        } else if (!undo) {
            s.BalusterWidth = 0.0f;
        }
        SetBalusterModel(value);
        return;
    case 102: s.SkirtingTrimColor = uint32_t(std::wcstoul(value.c_str(), nullptr, 10)); break;
    default: return;
    }
    MarkChanged(1);
}

void Deck::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    if (deckingMaterial.GetProp(id, value, undo) || fasciaMaterial.GetProp(id, value, undo) ||
        skirtingMaterial.GetProp(id, value, undo))
        return;
    const DeckStyle& s = style;
    // The two lookup helpers take a deck they could change; here their pointers are only read, so
    // the method stays const in effect.
    Deck& self = const_cast<Deck&>(*this);
    if (const bool* field = FlagField(self, id)) {
        value = *field ? L"1" : L"0";
        return;
    }
    if (const float* field = NumberField(self, id)) {
        value = FloatText(*field);
        return;
    }
    switch (id) {
    case 13:
        value = Style;
        if (undo) {
            PersistStream stream;
            WriteStyle(stream);
            const std::wstring text = stream.Text();
            // Two bytes per character, low byte first, whatever the size of wchar_t: the letter A
            // becomes 41 00 in hex. SetProperty reads this block back when a change of style is
            // undone, which also brings back edits made after the style was loaded.
            std::vector<uint8_t> block(text.size() * 2);
            for (size_t i = 0; i < text.size(); ++i) {
                block[2 * i] = uint8_t(text[i] & 0xFF);
                block[2 * i + 1] = uint8_t((text[i] >> 8) & 0xFF);
            }
            undo->assign(1, std::move(block));
        }
        break;
    case 14: value = FloatText(Elevation); break;
    case 20: {
        std::vector<PointTypeRecord> records;
        m_shape.GetCurveTypeProperty(false, value, records);
        break;
    }
    case 46: value = s.FrameTexture; break;
    case 53: value = s.RailPostTexture; break;
    case 61: value = s.TopRailTexture; break;
    case 66: value = s.BottomRailTexture; break;
    case 56: value = std::to_wstring(s.CapStyleIndex); break;
    case 57: value = std::to_wstring(s.PostTrimIndex); break;
    case 62: value = std::to_wstring(s.TopRailIndex); break;
    case 67: value = std::to_wstring(s.BottomRailIndex); break;
    case 58: value = s.RailPostInside ? L"0" : L"1"; break;
    case 71:
        value = s.BalusterModel;
        if (undo) {
            // The first block stays empty and the width goes second, because SetProperty looks for
            // it at index 1.
            std::vector<uint8_t> width(sizeof(float));
            std::memcpy(width.data(), &s.BalusterWidth, sizeof(float));
            *undo = {std::vector<uint8_t>(), std::move(width)};
        }
        break;
    case 102: value = std::to_wstring(s.SkirtingTrimColor); break;
    default: break;
    }
}

// ---- Placement ----

void Deck::SetTransform(const Mat4& matrix)
{
    m_shape.transform = matrix;
    MarkChanged(1);
}

Box3 Deck::GetBounds3D() const
{
    Model* model = GetDeckModel();
    return model ? model->GetBounds() : kEmptyBox3;
}

Vec3 Deck::GetMovePivot() const
{
    const Box3 box = GetBounds3D();
    // Before anything is built the box is empty and has no centre, so the plan origin is used. In
    // both cases the pivot's height is the elevation and not the middle of the box.
    if (Box3IsEmpty(box))
        return {0, Elevation, 0};
    const Vec3 centre = Box3Center(box);
    return {centre.x, Elevation, centre.z};
}

void Deck::Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly, bool snap)
{
    // One infinite or undefined number would spoil the whole transform, so the move is dropped
    // before any field changes.
    for (float v : {position.x, position.y, position.z, offset.x, offset.y, offset.z})
        if (!std::isfinite(v))
            return;
    Mat4 matrix = reference;
    // A height move changes the elevation and leaves the outline's transform at the reference.
    // With snap, anything less than 6 from zero lands on it: 3 + 2 gives 0, while 5 + 2 stays 7.
    if (heightOnly) {
        Elevation = std::clamp(position.y + offset.y, -kMaxElevation, kMaxElevation);
        if (snap && std::fabs(Elevation) < 6.0f)
            Elevation = 0.0f;
    } else if (offset.x != 0.0f || offset.y != 0.0f || offset.z != 0.0f) {
        Mat4 move = kIdentityMatrix;
        Mat4Translate(move, offset.x, offset.y, offset.z);
        Mat4Multiply(matrix, move);
    }
    SetTransform(matrix);
}

Rect2 Deck::GetViewRect() const { return OutlineViewRect(m_shape.poly); }

std::wstring Deck::GetDescription(int& nameId) const
{
    nameId = 6439;
    return {};
}

void Deck::GetModels(std::vector<Model*>& models) const
{
    if (Model* model = GetDeckModel())
        models.push_back(model);
}

// ---- Hosted objects ----

void Deck::AttachStairs(Object* stairs)
{
    if (!stairs)
        return;
    // Attaching the same stairs twice keeps one entry, so it is not counted twice in the material
    // list.
    if (std::find(AttachedStairs.begin(), AttachedStairs.end(), stairs->Handle()) != AttachedStairs.end())
        return;
    AttachedStairs.push_back(stairs->Handle());
    // While the deck or the stairs is being edited, the list changes without asking for a rebuild.
    if (!IsEditing() && !stairs->IsEditing())
        MarkChanged(1);
}

void Deck::DetachStairs(Object* stairs)
{
    if (!stairs)
        return;
    auto at = std::find(AttachedStairs.begin(), AttachedStairs.end(), stairs->Handle());
    if (at == AttachedStairs.end())
        return;
    AttachedStairs.erase(at);
    if (!IsEditing() && !stairs->IsEditing())
        MarkChanged(1);
}

void Deck::InvalidateStairsEdges()
{
    for (const ObjectHandle& handle : AttachedStairs) {
        Object* o = Object::FromHandle(handle);
        // BuildTopOutline numbers its points from 0 up, so -1 sends PositionOnEdge to its search
        // for the nearest edge from the stored position.
        if (o && o->IsKindOf(DeckStairs::kClassId))
            static_cast<DeckStairs*>(o)->hostPosition.edgeId = -1;
    }
}

// Point ids follow the points' places on the outline: an insert or a delete renumbers the
// edges, so the stairs find their place again from where they stand.
int Deck::InsertShapePoint(const Vec3& position, int edgeId, PointInsertRecord& record)
{
    // The base class changes the outline first; only then are the stairs' edge ids dropped and a
    // rebuild requested. The three methods below keep the same order.
    const int id = Object::InsertShapePoint(position, edgeId, record);
    InvalidateStairsEdges();
    MarkChanged(1);
    return id;
}

void Deck::UndoInsertShapePoint(const PointInsertRecord& record)
{
    Object::UndoInsertShapePoint(record);
    InvalidateStairsEdges();
    MarkChanged(1);
}

void Deck::DeleteShapePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records)
{
    Object::DeleteShapePoints(ids, records);
    InvalidateStairsEdges();
    MarkChanged(1);
}

void Deck::ReinsertShapePoints(const std::vector<PointDeleteRecord>& records)
{
    Object::ReinsertShapePoints(records);
    InvalidateStairsEdges();
    MarkChanged(1);
}

void Deck::TransformShape(const Mat4& matrix)
{
    Object::TransformShape(matrix);
    // The edges run the other way after a mirror: the stairs keep their side.
    if (Mat4IsMirrored(matrix))
        for (const ObjectHandle& handle : std::vector<ObjectHandle>(AttachedStairs)) {
            // The loop walks a copy of the handles, so stairs that attach or detach in their
            // callback do not upset it.
            Object* o = Object::FromHandle(handle);
            if (o && o->IsKindOf(DeckStairs::kClassId))
                o->OnHostMirrored();
        }
}

void Deck::BuildTopOutline()
{
    // Cleared before the checks, so a deck without a curve ends with an empty outline and not the
    // previous one.
    TopOutline.Clear();
    if (m_shape.curves.empty() || !m_shape.curves[0])
        return;
    // A copy is transformed, renumbered and closed, so the drawn shape keeps its own ids and
    // state.
    Curve curve = *m_shape.curves[0];
    curve.Transform(m_shape.transform);
    // The two lowest bits of the slot go above the point index. Point 2 in slot 1 becomes
    // 134217728 + 2 = 134217730, so equal indices in different slots give different ids.
    const int32_t slotBits = int32_t(uint32_t(m_shape.slot & 3) << 27);
    for (size_t i = 0; i < curve.points.size(); ++i)
        curve.points[i].id = slotBits | int32_t(i);
    std::vector<Vec3> points;
    std::vector<PolyVertexInfo> records;
    curve.SetClosed(true, false);
    curve.Sample(points, true, &records);
    // The later code indexes both lists together. If the sampler's records do not match,
    // placeholders without a source point keep the lengths equal, and each point then counts as an
    // edge start.
    if (records.size() != points.size())
        records.assign(points.size(), PolyVertexInfo{-1, 0.0f, 0});
    auto onControl = [&](size_t i) { return records[i].t == 0.0f; };
    for (size_t i = 0; i + 1 < points.size();) {
        const Vec3 d = points[i + 1] - points[i];
        // Points closer than 1 unit are merged. The control point of the pair is kept, because
        // edges are found by their control points; if both or neither are controls, the second
        // goes. The index stays put after a removal, so the next neighbour is compared with the
        // same point.
        if (LengthSq(d) < 1.0f) {
            const size_t drop = onControl(i + 1) && !onControl(i) ? i : i + 1;
            points.erase(points.begin() + long(drop));
            records.erase(records.begin() + long(drop));
            continue;
        }
        ++i;
    }
    // The loop above does not compare the last point with the first. A sampled point that closes
    // the ring within 1 unit is dropped here, but a control point stays so that its edge is not
    // lost.
    if (points.size() > 1 && LengthSq(points.back() - points.front()) < 1.0f && !onControl(points.size() - 1)) {
        points.pop_back();
        records.pop_back();
    }
    for (Vec3& p : points)
        p.y = TopHeight;
    TopOutline.points = std::move(points);
    TopOutline.records = std::move(records);
    TopOutline.closed = true;
}

void Deck::PositionOnEdge(HostPosition& where) const
{
    const std::vector<Vec3>& pts = TopOutline.points;
    const std::vector<PolyVertexInfo>& rec = TopOutline.records;
    // Samples of one edge share the source id of its control point, so the first match is where
    // the edge begins.
    size_t first = rec.size();
    for (size_t i = 0; i < rec.size(); ++i)
        if (rec[i].source == where.edgeId) {
            first = i;
            break;
        }
    if (first == rec.size() || pts.size() != rec.size()) {
        // The search clears the record it fills: it starts from a copy of the stored point.
        const Vec3 stored = where.position;
        AttachToNearestEdge(*this, stored, &where, nullptr, nullptr);
        return;
    }
    // Gathers the edge's samples up to and including the first point of the next edge, wrapping
    // past the end of the list. The last edge therefore ends at point 0.
    std::vector<Vec3> edge{pts[first]};
    for (size_t k = 1; k <= pts.size(); ++k) {
        const size_t i = (first + k) % pts.size();
        edge.push_back(pts[i]);
        if (rec[i].source != where.edgeId)
            break;
    }
    // Segments shorter than 1e-5 count as 1 here and in the walk below. Both must measure alike,
    // or the target would be missed.
    float total = 0.0f;
    for (size_t i = 0; i + 1 < edge.size(); ++i) {
        const float l = Length(edge[i + 1] - edge[i]);
        total += l < 1e-5f ? 1.0f : l;
    }
    const float target = where.distance * total;
    if (edge.size() == 1) {
        where.position = edge[0];
        return;
    }
    // Walks until the target falls within a segment. With segments of 30 and 70 and a fraction of
    // 0.5 the target is 50: the first segment ends at 30, and the point lies 20/70, about 0.29,
    // along the second.
    float walked = 0.0f;
    for (size_t i = 0; i + 1 < edge.size(); ++i) {
        float l = Length(edge[i + 1] - edge[i]);
        if (l < 1e-5f)
            l = 1.0f;
        if (walked + l >= target) {
            const float t = std::clamp((target - walked) / l, 0.0f, 1.0f);
            where.position = edge[i] + (edge[i + 1] - edge[i]) * t;
            return;
        }
        walked += l;
    }
    where.position = target < 1e-5f ? edge.front() : edge.back();
}

float Deck::AttachToNearestEdge(const Deck& deck, const Vec3& point, HostPosition* out, const void* snapEngine,
                                Vec3* outPoint)
{
    (void)snapEngine;
    if (out)
        *out = HostPosition{kNoHandle, {0, 0, 0}, 0, 0.0f};
    const std::vector<Vec3>& pts = deck.TopOutline.points;
    const std::vector<PolyVertexInfo>& rec = deck.TopOutline.records;
    // Without a segment to stand on, the result is a very large distance, so a caller comparing
    // decks prefers another. The record, if given, is left without a host.
    if (pts.size() < 2)
        return 9999999.0f;
    float distance = 0.0f;
    int segment = 0;
    Vec3 nearest{0, 0, 0};
    ClosestPointOnPolyline(nearest, point, pts, true, &distance, &segment, nullptr, false);
    // The distance is measured again in space, so a height difference between the point and the
    // deck's top counts as well.
    distance = Length(point - nearest);
    const size_t n = pts.size();
    size_t start = size_t(std::max(segment, 0)) % n;
    // On a curved edge the nearest segment may begin at a sampled point. Stepping back to t = 0
    // finds the control point that names the edge: with t values 0, 0.3, 0.6 a hit on segment 2
    // goes back to 0.
    if (rec.size() == n)
        while (start > 0 && rec[start].t != 0.0f)
            --start;
    std::vector<Vec3> edge{pts[start]};
    for (size_t k = 1; k <= n; ++k) {
        const size_t i = (start + k) % n;
        edge.push_back(pts[i]);
        if (rec.size() != n || rec[i].t == 0.0f)
            break;
    }
    if (out) {
        out->host = deck.Handle();
        out->position = nearest;
        out->edgeId = rec.size() == n ? rec[start].source : int(start);
        // The fraction runs from the edge's control point to the next one. The outline lies flat
        // at TopHeight, so a plan measure agrees with the lengths PositionOnEdge adds up.
        out->distance = FractionAlongPolylineXZ(nearest, edge, false);
    }
    if (outPoint)
        *outPoint = nearest;
    return distance;
}

void Deck::ReadHostPosition(HostPosition& where, PersistStream& stream)
{
    using namespace std::string_view_literals;
    ObjectHandle stored;
    ReadObjectHandle(stored, stream);
    int32_t id = 0;
    where.edgeId = stream.ReadInt(L"ID"sv, id) ? id : 0;
    float dist = 0.0f;
    where.distance = stream.ReadFloat(L"Dist"sv, dist) && std::isfinite(dist) ? dist : 0.0f;
    std::wstring text;
    // A coordinate that is no number keeps its value; the others are still where the file says.
    float read[3] = {where.position.x, where.position.y, where.position.z};
    // The scan stops at the first part that is no number, and the count says how many were read.
    // An empty text can give a negative count, in which case the loop below does nothing.
    const int count = stream.ReadValue(L"Pos"sv, text)
                          ? std::swscanf(text.c_str(), L"%f,%f,%f", &read[0], &read[1], &read[2])
                          : 0;
    float* kept[3] = {&where.position.x, &where.position.y, &where.position.z};
    for (int i = 0; i < std::min(count, 3); ++i)
        if (std::isfinite(read[i]))
            *kept[i] = read[i];
    // The stored handle is the one the host had when saved. The stream's map leads to the object
    // loaded for it, whose present handle is taken; an unknown host leaves none.
    const auto& map = stream.ObjectMap();
    const auto found = map.find(stored);
    where.host = found != map.end() && found->second ? found->second->Handle() : kNoHandle;
}

void Deck::WriteHostPosition(const HostPosition& where, PersistStream& stream)
{
    // The handle goes out as it is now; ReadHostPosition translates it when the design is loaded
    // again.
    WriteIntValue(stream, L"Index", where.host.Index);
    WriteUnsignedValue(stream, L"Magic", where.host.Magic);
    wchar_t buffer[128];
    std::swprintf(buffer, 128, L"%f,%f,%f", double(where.position.x), double(where.position.y),
                  double(where.position.z));
    stream.WriteValue(L"Pos", buffer);
    stream.WriteInt(L"ID", where.edgeId);
    stream.WriteFloat(L"Dist", where.distance);
}

// ---- Building ----

void Deck::Rebuild()
{
    // The boards are turned by the style's board direction, so the texture's own angle is held at
    // 0 and cannot add to it. GetProps leaves out row 26 for the same reason.
    deckingMaterial.material3D.angle = 0.0f;
    deckingMaterial.material3D.UpdateUVTransform();
    m_shape.Rebuild(IsAbsoluteElevation() ? kDropFlat : kDropOnSurfaces, 0.0f);
    LoadMaterialPictures();
    // An outline of more teeth than a deck is built along keeps its drawn shape and builds
    // nothing else.
    if (RefuseOutlineDetail(m_shape.poly.points, m_detailTold)) {
        // Everything derived from the earlier outline is dropped together. The part pointers lead
        // into the model whose parts have just been reset, so they must be cleared as well.
        TopOutline.Clear();
        RemoveAccent(nullptr);
        if (Model* model = GetDeckModel())
            model->ResetParts();
        topPart = bodyPart = framePart = nullptr;
        deckBounds = kEmptyBox3;
        planRibbon.reset();
        return;
    }
    // The top outline has to be current before the stairs are marked, because they find their
    // place on it.
    BuildTopOutline();
    // The stairs follow their deck; stairs gone from the design leave the list.
    for (size_t i = 0; i < AttachedStairs.size();) {
        Object* o = Object::FromHandle(AttachedStairs[i]);
        if (!o || !o->IsKindOf(DeckStairs::kClassId)) {
            AttachedStairs.erase(AttachedStairs.begin() + long(i));
            continue;
        }
        o->MarkChanged(2);
        ++i;
    }
    // During editing only the drawn outline follows, raised to the deck's height. The model,
    // bounds and plan line stay from the last full build until editing ends.
    if (IsEditing()) {
        m_shape.Rebuild(0, OutlineRise + Elevation);
        return;
    }
    BuildGeometry();
    Model* model = GetDeckModel();
    // The deck's own box is taken first and then widened by each attached stairs with a non-empty
    // box. The model's own bounds are not changed by this.
    deckBounds = model ? model->GetBounds() : kEmptyBox3;
    for (const ObjectHandle& handle : AttachedStairs)
        if (Object* o = Object::FromHandle(handle); o && o->IsKindOf(DeckStairs::kClassId)) {
            const Box3 box = o->GetBounds3D();
            if (!Box3IsEmpty(box)) {
                Box3Extend(deckBounds, Box3Min(box));
                Box3Extend(deckBounds, Box3Max(box));
            }
        }
    planRibbon.reset();
    if (deckingMaterial.CustomView && deckingMaterial.PlanLineStyle.type != 0 && m_shape.poly.points.size() > 1) {
        std::vector<Vec3> ring = m_shape.poly.points;
        Vec3 n{0, 0, 0};
        PolygonNormal(n, ring.data(), int(ring.size()));
        // The ring is turned so that its normal points up, whichever way it was drawn. The negated
        // test also reverses a ring whose normal is exactly level.
        if (!(n.y > 0.0f))
            std::reverse(ring.begin(), ring.end());
        planRibbon = std::make_unique<WideLine>(deckingMaterial.PlanLineStyle, std::vector<std::vector<Vec3>>{ring},
                                                true, TopHeight + 1.0f, 0.0f, false, false);
    }
}

void Deck::BuildGeometry()
{
    // Empties the cached accent surface too. It was collected from the old meshes, and
    // GetAccentSurface fills it again from the new ones when next asked.
    RemoveAccent(nullptr);
    {
        DeckBuilder builder;
        builder.Build(*this);
    }
    // The build replaces the parts, so the old pointers are dropped before new ones are looked up
    // by name. A part that was not built stays null, and users of the pointers test for that.
    topPart = bodyPart = framePart = nullptr;
    if (Model* model = GetDeckModel(); model && model->Root()) {
        topPart = model->Root()->FindByName(L"top");
        bodyPart = model->Root()->FindByName(L"body");
        framePart = model->Root()->FindByName(L"Frame");
        if (HideDecking && topPart) {
            // The top is made invisible but stays in the model, so its meshes still exist for
            // accents and areas.
            topPart->flags &= ~uint32_t(Part::Visible);
            model->MarkChanged();
        }
    }
    ApplyMaterials();
}

void Deck::ApplyMaterials()
{
    ObjectMaterial& source = deckingMaterial.material3D;
    // The boards take size, offsets and angle from the decking material but keep their own
    // texture. The transform is worked out again after those values are copied.
    BoardMaterial.size = source.size;
    BoardMaterial.angle = source.angle;
    BoardMaterial.offsetX = source.offsetX;
    BoardMaterial.offsetY = source.offsetY;
    BoardMaterial.defaultRender = source.defaultRender;
    BoardMaterial.UpdateUVTransform();
    Model* model = GetDeckModel();
    if (!model || !model->Root())
        return;
    std::vector<ModelMesh*> meshes;
    model->Root()->CollectMeshes(meshes, true, 0);
    for (ModelMesh* mesh : meshes) {
        if (!mesh)
            continue;
        // The mesh's type number chooses its material. Types 10, 27 and -1 get the boards, 11, 28
        // and 29 the plain decking material, 24 the skirting, and 25 the fascia or, with the
        // default fascia on, the decking. Other types keep what the builder gave them.
        const int32_t kind = int32_t(mesh->material.type);
        if (kind == 10 || kind == 27 || kind == -1)
            mesh->material.SetTexture(BoardMaterial, -1);
        else if (kind == 11 || kind == 28 || kind == 29)
            mesh->material.SetTexture(source, -1);
        else if (kind == 24)
            mesh->material.SetTexture(skirtingMaterial, -1);
        else if (kind == 25)
            mesh->material.SetTexture(style.DefaultFascia ? source : fasciaMaterial, -1);
    }
}

// ---- Drawing ----

void Deck::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    Model* model = GetDeckModel();
    // Any view kind but 0 draws the whole model. Kind 0 is the plan, where the decking meshes are
    // queued singly with the plan material and the rest is drawn as a part.
    if (context->viewKind != 0) {
        if (model)
            model->Draw(this);
    } else if (model && model->Root()) {
        std::vector<ModelMesh*> meshes;
        model->Root()->CollectMeshes(meshes, true, 0);
        const Box3& bounds = model->GetBounds();
        const float depth = context->eye.y - TopHeight;
        const bool custom = deckingMaterial.CustomView && !HideDecking;
        for (ModelMesh* mesh : meshes)
            if (mesh && mesh->material.type == 10 && !HideDecking)
                QueueViewMaterialDraw(this, mesh, deckingMaterial, bounds, depth, nullptr, nullptr);
        // The frame, fascia and skirting show as they are unless the decking has a plan look
        // of its own.
        if (!custom && framePart)
            framePart->Draw(this);
        if (planRibbon && !HideDecking)
            planRibbon->Draw(deckingMaterial.PlanLineStyle, context->eye.y - (TopHeight + 1.0f));
    }
    // Accents are drawn after the decking in both kinds of view; what follows is the plan's
    // outline alone.
    accents.Draw(&deckingMaterial, SurfaceHeight);
    if (context->viewKind != 0 || !IsMarkedInPlan(int(context->purpose)))
        return;
    // In this plan mode a selected deck shows thin grey edges and its point markers in place of
    // the usual outline.
    if (IsSelected() && PlanMode == 2) {
        m_shape.poly.DrawPlanEdges(0, 0xFF7F7F7F, 1.0f);
        m_shape.DrawPointMarkers();
        return;
    }
    m_shape.DrawPlan(IsSelected() && ShapeViewState::Current().editPoints, IsSelected(),
                     HasState(StateHighlighted) ? 1 : 0, 0xFFFFFFFFu, &deckingMaterial);
}

void Deck::DrawShadow()
{
    if (Model* model = GetDeckModel())
        model->DrawShadow(this);
}

void Deck::DrawPlanShadow(PlanShadows& shadows)
{
    if (Model* model = GetDeckModel())
        model->DrawPlanShadow(shadows);
}

void Deck::DrawGrassBlocker()
{
    if (Model* model = GetDeckModel())
        model->DrawGrassBlocker(false);
}

// ---- Picking ----

namespace {

// The ray's crossing of the deck's top plane, when it lies inside the outline in the plan.
void PickTop(PickQuery& query, Deck& deck, const Poly& outline, float top)
{
    const float dy = query.End.y - query.Start.y;
    // A level ray never crosses the top plane, and dividing by its zero height difference would
    // fail.
    if (dy == 0.0f || outline.points.size() < 3)
        return;
    // The fraction of the ray at which it reaches the top. From height 100 down to 0 with the top
    // at 24 it is 76/100 = 0.76; outside 0 to 1 the crossing lies beyond the ray's ends.
    const float t = (top - query.Start.y) / dy;
    if (t < 0.0f || t > 1.0f)
        return;
    const Vec3 p = query.Start + (query.End - query.Start) * t;
    if (PointInPolygonXZ(outline.points, {p.x, p.z}))
        PickQuery::RecordHit(query, &deck, p, {0, 1, 0}, Length(p - query.Start), -1, 0);
}

} // namespace

void Deck::IntersectRay(PickQuery& query)
{
    const Poly& outline = m_shape.poly;
    if (query.Mode == 1) {
        // Where its stairs stand by the outline, they take the click.
        std::vector<Object*> stairs;
        for (const ObjectHandle& handle : AttachedStairs)
            if (Object* o = Object::FromHandle(handle))
                stairs.push_back(o);
        PickOutlineBesideHosted(*this, m_shape, query, stairs);
        // A click anywhere on the deck as it is drawn picks it, not only one near its outline:
        // its top from above and in perspective, its frame, fascia and railings in perspective
        // (as a patio answers the same pick).
        PickTop(query, *this, outline, TopHeight);
        if (Model* model = GetDeckModel())
            model->Pick(query, this, 0);
        return;
    }
    // These modes need just the top plane inside the outline, so they answer without the model and
    // also when the decking is hidden.
    if (query.Mode == 2 || query.Mode == 6 || query.Mode == 7) {
        PickTop(query, *this, outline, TopHeight);
        return;
    }
    if (Model* model = GetDeckModel())
        model->Pick(query, this, 0);
}


// ---- Accents ----

SurfaceTriangleList* Deck::GetAccentSurface()
{
    // Collected on first use from the meshes of type 10, the decking, and kept until RemoveAccent
    // empties it. The list remains the deck's own; callers get a pointer to it.
    if (accentSurface.Empty())
        accentSurface.AddModelMeshes(GetDeckModel(), 10);
    return &accentSurface;
}

// False for a null link, or when the sorted list does not take it.
bool Deck::AddAccentLink(AccentLink* link) { return link && accents.InsertSorted(link); }

void Deck::FindAccentLinks(Object* accent, std::vector<AccentLink*>& out) const
{
    accents.FindAccent(accent && accent->IsKindOf(ClassIds::Accent) ? accent : nullptr, out);
}

void Deck::RemoveAccent(Object* accent)
{
    accents.RemoveAccent(accent);
    // Removing one accent also empties the cached surface, so the next accent starts from the
    // model's current meshes.
    accentSurface.DeleteAll();
}

// ---- Material list ----

void Deck::AddToMaterialList()
{
    MaterialAreaTable table;
    // Three types are collected: 10 is the decking, and the areas of 33 and 42 lie within it and
    // are taken off below.
    for (uint32_t type : {10u, 33u, 42u})
        table.entries.push_back({type, 0, {}});
    if (Model* model = GetDeckModel(); model && model->Root()) {
        // Areas are measured through the parts' matrices, so stale ones are brought up to date
        // first.
        if (model->flags & Model::MatricesStale)
            model->UpdateMatrices();
        model->Root()->AddToMaterialList(table, kIdentityMatrix);
    }
    ListObjectCustomMaterials(accents, table);
    double deckArea = 0;
    for (const MaterialAreaTable::Entry& e : table.entries)
        if (e.materialId == 10)
            for (const MaterialAreaTable::Row& row : e.rows)
                deckArea += row.area;
    for (const MaterialAreaTable::Entry& e : table.entries)
        if (e.materialId == 33 || e.materialId == 42)
            for (const MaterialAreaTable::Row& row : e.rows)
                deckArea = std::max(0.0, deckArea - row.area);
    DesignHost& design = TheDesignHost();
    bool deckRow = false;
    for (const MaterialAreaTable::Entry& e : table.entries)
        for (const MaterialAreaTable::Row& row : e.rows) {
            if (row.area == 0)
                continue;
            if (e.materialId == 10) {
                // The first decking row with an area stands for the whole remaining deck area, so
                // later ones of the same type are skipped to avoid listing it twice.
                if (deckRow)
                    continue;
                deckRow = true;
                if (deckArea > 0) {
                    // A row without a texture name falls back on the board material's. The board
                    // texture is then traced to the base texture, whose display name is listed.
                    const std::wstring board = row.textureName.empty() ? BoardMaterial.texture : row.textureName;
                    const std::wstring base = board.empty() ? std::wstring() : GetBaseTextureOfBoard(board);
                    design.AddMaterialListRow(6064, 6076, base.empty() ? std::wstring() : GetTextureDisplayName(base),
                                              float(deckArea), 9, 0);
                }
            } else {
                design.AddMaterialListRow(6064, 9185, GetTextureDisplayName(row.textureName), float(row.area), 9, 0);
            }
        }
    // Stairs listed in the material list add their railings and skirting to the deck's rows.
    float railing = RailingLength, skirting = SkirtingArea;
    for (const ObjectHandle& handle : AttachedStairs)
        if (Object* o = Object::FromHandle(handle); o && o->IsKindOf(DeckStairs::kClassId) && (o->AdvFlags & 0x1)) {
            railing += static_cast<DeckStairs*>(o)->RailingLength;
            skirting += static_cast<DeckStairs*>(o)->SkirtingArea;
        }
    // The stairs' skirting is summed under the deck's own skirting texture, as one row.
    if (skirting > 0)
        design.AddMaterialListRow(6064, 8404, GetTextureDisplayName(skirtingMaterial.texture), skirting, 9, 0);
    if (railing > 0) {
        RailProfileCatalog& tops = GetTopRailCatalog();
        RailProfileCatalog& bottoms = GetBottomRailCatalog();
        tops.Load();
        bottoms.Load();
        const RailProfile* top = tops.At(style.TopRailIndex);
        const RailProfile* bottom = bottoms.At(style.BottomRailIndex);
        // The railing row names both profiles, so it is left out when either index finds no
        // catalog entry.
        if (top && bottom) {
            std::wstring text = Text(9246);
            // Each name replaces the next %s in turn: top rail, bottom rail, then the baluster
            // model's file name. A text with fewer marks ends the loop early.
            for (const std::wstring& piece : {top->name, bottom->name, SplitPath(style.BalusterModel).name}) {
                const size_t at = text.find(L"%s");
                if (at == std::wstring::npos)
                    break;
                text.replace(at, 2, piece);
            }
            design.AddMaterialListRow(6064, 9245, text, railing, 1, 0);
        }
    }
}
