/*
 * Draws and edits a plan label that shows a plant's picture at the end of a leader, with its names
 * beside it. SetPath turns the plant file into a picture, made once and cached when the file is a
 * model or tree, and looks up the plant's names. Setup, Load and SetProperty change the stored
 * values and mark the label changed; Rebuild derives from them the picture's placement, the
 * outline, the cut leader and the text block, which DrawPlan and Pick then use. The stored Text
 * keeps its name tags, and only DisplayText, remade on each Rebuild, holds the real names. The row
 * ids in AddRows, Setup, GetProperty and SetProperty are one shared numbering and must change
 * together.
 */
#include "plan/objects/CadPlantLabel.h"

#include "core/CurvePoints.h"
#include "core/GeomTests.h"
#include "core/ImageAdjust.h"
#include "core/ImageFiles.h"
#include "core/Log.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SuperFileMgr.h"
#include "objects/ObjectTable.h"
#include "objects/OutlineHolder.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/ArrowShapes.h"
#include "plan/dimensions/DimensionRows.h"
#include "plan/dimensions/LineDrawing.h"
#include "plan/objects/CadLabel.h"
#include "plan/objects/CadPlantLabelPropDlg.h"
#include "plan/objects/CadSymbol.h"
#include "plan/objects/LabelLeader.h"
#include "plan/objects/RenderModelPreviewImage.h"
#include "plants/PlantInfo.h"
#include "plants/PlantInstance.h"
#include "platform/texkit/TexOps.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/ModelMesh.h"
#include "render/PictureFilters.h"
#include "render/RText.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/shaders/PlanShader.h"
#include "shape/Curve.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace dimension;

namespace {

// Row type codes are numbered apart from the row ids: 27 as a type is the plant file, while 27 as
// an id is the text alignment.
constexpr int kTitleType = 0, kGroupType = 1, kToggleType = 11, kListType = 13, kFontType = 15, kColorType = 16,
              kRichTextType = 18, kCurveType = 23, kLineStyleType = 28, kFontStyleType = 33, kModelType = 27;
constexpr int kLengthKind = 1, kAngleKind = 3, kPlainKind = 0;
constexpr uint32_t kPlantLabelNameId = 6702;
constexpr uint32_t kHoverNameId = 6489;
constexpr int kAlphaMeshSlot = 97;
// Colours hold red in the lowest byte, then green and blue, with alpha on top, as DrawPlan takes
// them apart.
constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;
constexpr float kMaxSize = 720.0f;
// The two kinds that are no pictures themselves; SetPath has a picture rendered for these and uses
// the file directly for the rest.
constexpr int kFileKindModel = 2, kFileKindTree = 14;
constexpr wchar_t kDefaultPicture[] = L"data\\plant_picture\\Bottle Palm.tga";
constexpr wchar_t kCacheFolder[] = L"plant_label\\cache\\";
constexpr wchar_t kPlantFolders[] =
    L"data\\plant\\,data\\plant2\\,data\\plant3\\,data\\tree\\,data\\tree2\\,data\\shrub\\,data\\shrub2\\";

// A NaN or infinite value becomes 0, because clamp alone would let a NaN through into the
// geometry. Callers here pass 0 as the low end, so the result stays in range: 900 with a high of
// 720 gives 720.
float Bounded(float v, float low, float high) { return std::isfinite(v) ? std::clamp(v, low, high) : 0.0f; }

Prop Group(int id, uint32_t label, const wchar_t* open)
{
    return Prop(id, StringTable::Text(label), kGroupType, open, L"CadPlantLabel", {}, 0, 0);
}

Prop List(int id, int value, const std::wstring& params) { return Prop(id, std::to_wstring(value), kListType, params, {}, {}, 0, 0); }

Prop Colour(int id, uint32_t value)
{
    return Prop(id, std::to_wstring(value), kColorType, StringTable::Text(6266), {}, {}, 0, 0);
}

// The values for one set of rows, from the class defaults or from a label. Both callers fill it by
// position, so a field added or moved here must be added or moved in InitDefaultProps and GetProps
// too.
struct RowValues
{
    std::wstring path;
    float size, angle;
    int outline, arrowIndex;
    float arrowSize;
    std::wstring lineStyle, curveType, face;
    int align;
    std::wstring style;
    float height, padding;
    uint32_t textColor, fillColor;
    float fillTransp;
    // Not owned, and read only during AddRows. Null for the class defaults, which then get no text
    // row.
    const RText* text;
};

// Builds the rows for both the tool's defaults and a selected label, so the two panels stay alike.
// The order of the calls differs from the order of the ids: padding has id 18 but is set after the
// text height, 29.
void AddRows(PropList& props, const RowValues& v, int classId)
{
    props.Set(Group(12, 6704, L"1"));
    props.Set(Prop(13, v.path, kModelType, StringTable::Text(6557), kPlantFolders, StringTable::Text(5328), classId, 0));
    props.Set(Prop::MakeFloat(14, kLengthKind, v.size, 0, 1, kMaxSize, StringTable::Text(6372), 1, kMaxSize));
    props.Set(Prop::MakeFloat(15, kAngleKind, v.angle, 0, 0, 360, StringTable::Text(6244)));
    props.Set(Group(16, 6229, L"1"));
    props.Set(List(17, v.outline, StringTable::Text(6585) + L"," + StringTable::Text(6586)));
    props.Set(List(CadPlantLabel::kArrowStyleRow, v.arrowIndex, ArrowChoices()));
    props.Set(Prop::MakeFloat(CadPlantLabel::kArrowSizeRow, kLengthKind, v.arrowSize, 1, 0.1f, PlanLabel::kMaxArrowSize,
                              StringTable::Text(6584)));
    props.Set(Prop(21, v.lineStyle, kLineStyleType, L"1", {}, {}, 0, 0));
    props.Set(Prop(CadPlantLabel::kToggleRow, StringTable::Text(6286), kToggleType, {}, {}, {}, 0, 0));
    props.Set(Prop(CadPlantLabel::kCurveTypeRow, v.curveType, kCurveType, StringTable::Text(6121), L"1", {}, 0, 0));
    props.Set(Group(24, 6676, L"1"));
    // Setup does not look for this row either: the tool hands it the text as a separate argument.
    if (v.text) {
        std::wstring packed;
        v.text->ToString(packed);
        props.Set(Prop(25, packed, kRichTextType, StringTable::Text(6398), L"0", L"1", 0, 0));
    }
    props.Set(Prop(26, v.face, kFontType, {}, {}, {}, 0, 0));
    props.Set(List(27, v.align, StringTable::Text(6705) + L"," + StringTable::Text(6706)));
    props.Set(Prop(28, v.style, kFontStyleType, StringTable::Text(6403) + L"," + StringTable::Text(10145), {}, {}, 0, 0));
    props.Set(Prop::MakeFloat(29, kLengthKind, v.height, 0, 1, kMaxSize, StringTable::Text(6372)));
    props.Set(Prop::MakeFloat(18, kPlainKind, v.padding, 0, 0, 100, StringTable::Text(10148)));
    props.Set(Colour(30, v.textColor));
    // The fill group is the one group passed "0" for its open state; the others here pass "1".
    props.Set(Group(31, 6223, L"0"));
    props.Set(Colour(32, v.fillColor));
    props.Set(Prop::MakeFloat(33, kPlainKind, v.fillTransp, 0, 0, 100, StringTable::Text(6409)));
}

// The title of a stored plant path: after the last "\" or "/", options and extension cut off.
// A title that could climb out of the cache folder is none.
std::wstring CacheTitle(const std::wstring& path)
{
    // Options go first, so that a dot or slash inside them cannot be taken for part of the file
    // name. For example, "data\plant\Fern.x" gives "Fern".
    const std::wstring plain = StripPathOptions(path);
    const size_t slash = plain.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? plain : plain.substr(slash + 1);
    // A dot in first place is kept, since cutting there would leave no name: ".tga" stays ".tga".
    // Only the last dot counts, so "Fern.v2.x" becomes "Fern.v2".
    if (const size_t dot = name.rfind(L'.'); dot != std::wstring::npos && dot > 0)
        name.resize(dot);
    if (name.empty() || name == L"." || name == L"..")
        return {};
    return name;
}

} // namespace

CadPlantLabel::CadPlantLabel(const ObjectHandle& handle)
    : PlanLabel(handle, kHoverNameId, OutlineCircle, 0.0f), DisplayText(std::make_unique<RText>())
{
    // The picture is a complete plan symbol that belongs to this label alone: it is placed in
    // Rebuild and drawn from DrawPlan. The other methods test it for null before use.
    PictureSymbol = static_cast<CadSymbol*>(ObjectTable::CreateControl(CadSymbol::kClassId));
}

CadPlantLabel::~CadPlantLabel()
{
    // The symbol came from the object table, so it goes back through the table's deletion queue
    // and must not be deleted directly.
    ObjectTable::QueueControlDeletion(PictureSymbol);
    PictureSymbol = nullptr;
}

PropList& CadPlantLabel::DefaultProps()
{
    static PropList table;
    return table;
}

void CadPlantLabel::InitDefaultProps()
{
    PropList& t = DefaultProps();
    // A filled table is left alone, so a second call neither resets the defaults nor registers
    // them again.
    if (!t.empty())
        return;
    label::AddTitleAndObjectRows(t, LoadStringWithArg(6438, kPlantLabelNameId));
    AddRows(t,
            {kDefaultPicture, 60.0f, 0.0f, 3, 1, 24.0f, label::DefaultLineStyleText(), L"0", L"Arial", AlignAuto, L"0000", 36.0f, 20.0f,
             kBlack, kWhite, 0.0f, nullptr},
            kClassId);
    RegisterDefaultProps(kClassId, t);
}

// Fills a new label from the tool's rows. Numbers are bounded just as in SetProperty, so a stored
// default out of range cannot get in this way. With no text given, the label starts with two
// standard lines joined by a line break.
void CadPlantLabel::Setup(const std::vector<Vec3>& points, const std::vector<int>& types, const std::wstring* text,
                          const PropList& rows)
{
    const std::wstring* plant = Row(rows, 13);
    Size = Bounded(RowNumber(rows, 14), 0.0f, kMaxSize);
    Angle = WrapDegrees(RowNumber(rows, 15));
    TextPadding = Bounded(RowNumber(rows, 18), 0.0f, 100.0f);
    ArrowSize = Bounded(RowNumber(rows, 20), 0.0f, PlanLabel::kMaxArrowSize);
    TextHeight = Bounded(RowNumber(rows, 29), 0.0f, kMaxSize);
    FillTransp = Bounded(RowNumber(rows, 33), 0.0f, 100.0f);
    TextOutline = RowInt(rows, 17);
    ArrowIndex = RowInt(rows, 19);
    TextAlign = RowInt(rows, 27);
    const std::wstring* fill = Row(rows, 32);
    FillColor = fill ? ReadColor(*fill) : kWhite;
    const std::wstring* face = Row(rows, 26);
    const uint32_t flags = StyleFlagsOfRow(rows, 28);
    const std::wstring* colour = Row(rows, 30);
    const uint32_t textColor = colour ? ReadColor(*colour) : kWhite;
    const std::wstring* line = Row(rows, 21);
    lineStyle.Parse(line ? *line : std::wstring());
    const std::wstring names = StringTable::Text(10176) + L"\n" + StringTable::Text(10177);
    Text->SetText(text ? *text : names, TheRenderHost().FindFontOrDefault(face ? *face : L""), flags, 0, textColor, true);
    shape.SetFromPoints(kIdentityMatrix, points, types, false);
    // Comes last because it also looks up the plant's names and marks the label changed, which
    // ends the whole setup with one mark.
    SetPath(plant ? *plant : std::wstring());
}

// Gives the picture file for the plant, rendering it on first use. A file that already exists is
// used as it is, so a later change to the renderer or the model shows only after the cached file
// is removed. A path without a usable title gives an empty result.
std::wstring CadPlantLabel::GetPictureCachePath()
{
    const std::wstring title = CacheTitle(Path);
    if (title.empty())
        return {};
    const std::wstring cache = CustomDataFolder() + kCacheFolder + title + L".dds";
    if (!SuperFileMgr::Get().Exists(cache))
        CreatePictureCache(cache);
    return cache;
}

// Renders the plant at 2048 by 2048, makes the alpha usable, crops to what is visible, centres
// that in a transparent square and shrinks it to 1024 by 1024. Each failure returns false before a
// file is written, except a failed save, which is also logged.
bool CadPlantLabel::CreatePictureCache(const std::wstring& cacheFile)
{
    // The plant as it stands grown in summer: a tree description is grown, a model loaded.
    std::unique_ptr<PlantInstance> plant;
    LoadPlantModel(plant, Path, 360.0f, 4);
    Model* model = plant->GetModel();
    std::unique_ptr<texkit::ScratchImage> image =
        model ? RenderModelPreviewImage(Path, model, 0.2f, 2048, 2048, 0, 0x400) : nullptr;
    if (!image || !image->GetImages()) {
        Log("The plant picture of %s was not made", WideToUtf8(ShownPath(Path)).c_str());
        return false;
    }
    const texkit::Image& rendered = image->GetImages()[0];
    const int w = int(rendered.width), h = int(rendered.height);
    // A render whose target keeps no coverage leaves every alpha 0 over a cleared (black)
    // ground: the plant is then where anything was drawn.
    bool coverage = false;
    // One pixel with a nonzero alpha is enough to trust the alpha channel, so both loops stop
    // there. Pixels are four bytes with alpha last, and rows are stepped by rowPitch because they
    // may be padded.
    for (int y = 0; y < h && !coverage; ++y) {
        const uint8_t* row = rendered.pixels + size_t(y) * rendered.rowPitch;
        for (int x = 0; x < w && !coverage; ++x)
            coverage = row[size_t(x) * 4 + 3] != 0;
    }
    if (!coverage)
        for (int y = 0; y < h; ++y) {
            uint8_t* row = rendered.pixels + size_t(y) * rendered.rowPitch;
            for (int x = 0; x < w; ++x) {
                uint8_t* p = row + size_t(x) * 4;
                p[3] = (p[0] | p[1] | p[2]) != 0 ? 255 : 0;
            }
        }
    // Alpha doubled: the plant's thin edges read as solid on paper.
    for (int y = 0; y < h; ++y) {
        uint8_t* row = rendered.pixels + size_t(y) * rendered.rowPitch;
        for (int x = 0; x < w; ++x) {
            uint8_t& a = row[size_t(x) * 4 + 3];
            // The sum is made as an int and capped before it goes back into a byte: 100 becomes
            // 200, while 200 becomes 255 instead of wrapping round to 144. Pixels at 0 stay
            // transparent, so the crop below is not widened.
            a = uint8_t(std::min(255, int(a) * 2));
        }
    }
    // The row length is passed in pixels, not bytes, hence the division by 4.
    const PixelRect crop = FindOpaqueRect(reinterpret_cast<const uint32_t*>(rendered.pixels), w, h,
                                          int(rendered.rowPitch / 4));
    // Nothing visible was drawn. Stopping here also keeps the square below from having a side of
    // 0.
    if (crop.Width() == 0 || crop.Height() == 0)
        return false;
    const int minX = crop.left, minY = crop.top;
    const int rw = crop.Width(), rh = crop.Height();
    const int side = std::max(rw, rh);
    texkit::ScratchImage square;
    if (!square.Initialize2D(rendered.format, uint32_t(side), uint32_t(side), 1, 1))
        return false;
    const texkit::Image& sq = square.GetImages()[0];
    // The margins round the plant must be transparent, and the copy below fills only the cropped
    // part.
    for (int y = 0; y < side; ++y)
        std::memset(sq.pixels + size_t(y) * sq.rowPitch, 0, size_t(side) * 4);
    // Centres the crop without stretching it: a plant 600 wide and 1000 high gives a side of 1000,
    // so ox is 500 - 300 = 200 and oy is 0. Since neither rw nor rh exceeds side, the copied rows
    // stay inside the square.
    const int ox = side / 2 - rw / 2, oy = side / 2 - rh / 2;
    for (int y = 0; y < rh; ++y)
        std::memcpy(sq.pixels + size_t(y + oy) * sq.rowPitch + size_t(ox) * 4,
                    rendered.pixels + size_t(y + minY) * rendered.rowPitch + size_t(minX) * 4, size_t(rw) * 4);
    texkit::ScratchImage picture;
    if (!texkit::Resize(sq, 1024, 1024, texkit::kFilterTriangle, picture))
        return false;
    const texkit::Image& out = picture.GetImages()[0];
    FilterImage3x3(reinterpret_cast<uint32_t*>(out.pixels), 1024, 1024, int(out.rowPitch / 4), 0.5f, 10.0f);
    // Written only below the cache folder, whatever the stored path held.
    const std::wstring folder = CustomDataFolder() + kCacheFolder;
    if (!IsPathInsideFolder(cacheFile, folder))
        return false;
    CreateFolderTree(folder);
    if (!SaveDdsFile(cacheFile, picture, 1024, 1024, false)) {
        Log("The plant picture %s could not be written", WideToUtf8(ShownPath(cacheFile)).c_str());
        return false;
    }
    return true;
}

// Sets the plant and everything that follows from it: the picture and both names. Neither name is
// saved in the document, so Load relies on this call to find them again.
void CadPlantLabel::SetPath(const std::wstring& path)
{
    Path = MakeRelativePath(path);
    const int kind = GetFileKind(Path);
    std::wstring picture = Path;
    if (kind == kFileKindModel || kind == kFileKindTree)
        picture = GetPictureCachePath();
    if (PictureSymbol) {
        // The symbol is put in a neutral state here, one unit large at the origin; the next
        // Rebuild gives it the real position, size and angle.
        PictureSymbol->Pos = {0, 0, 0};
        PictureSymbol->Size[0] = PictureSymbol->Size[1] = 1.0f;
        PictureSymbol->Angle = 0.0f;
        PictureSymbol->Transp = 0.0f;
        PictureSymbol->Aspect = true;
        // The picture is loaded again only when its path differs, ignoring case, or when none is
        // held yet. Both sides are compared as relative paths.
        if (!EqualNoCase(PictureSymbol->Path, MakeRelativePath(picture)) || !PictureSymbol->Picture)
            PictureSymbol->SetPath(picture);
        PictureSymbol->UpdateMatrix();
    }
    PlantInfo info(Path);
    CommonName = info.CommonName;
    BotanicalName = info.BotanicalName;
    MarkChanged(1);
}

// Swaps left and right, as a mirrored plan needs. Automatic, top and bottom placement stay as they
// are.
void CadPlantLabel::MirrorText()
{
    if (TextAlign == AlignLeft || TextAlign == AlignRight)
        TextAlign = TextAlign == AlignLeft ? AlignRight : AlignLeft;
}

// ---- Rows ----

void CadPlantLabel::GetProps(PropList& props) const
{
    // A list that already holds rows keeps the title it has.
    if (props.empty())
        props.Set(Prop(11, LoadStringWithArg(6445, kPlantLabelNameId), kTitleType, {}, {}, {}, 0, 0));
    std::wstring curveType;
    GetProperty(kCurveTypeRow, curveType);
    AddRows(props,
            {Path, Size, Angle, TextOutline, ArrowIndex, ArrowSize, lineStyle.Format(), curveType, FaceName(*Text), TextAlign,
             Text->GetStyleFlags(), TextHeight, TextPadding, Text->GetColor(), FillColor, FillTransp, Text.get()},
            ClassId());
}

void CadPlantLabel::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    switch (id) {
    case 13: value = Path; break;
    case 14: value = FloatText(Size); break;
    case 15: value = FloatText(Angle); break;
    case 17: value = std::to_wstring(TextOutline); break;
    case 18: value = FloatText(TextPadding); break;
    case 19: value = std::to_wstring(ArrowIndex); break;
    case 20: value = FloatText(ArrowSize); break;
    case 21: value = lineStyle.Format(); break;
    // The outline code puts its own data into undo, so this case returns before the text is stored
    // below.
    case kCurveTypeRow: OutlineRows::Get(shape, OutlineRows::kCurveType, value, undo); return;
    case 25: Text->ToString(value); return;
    case 26: value = FaceName(*Text); break;
    case 27: value = std::to_wstring(TextAlign); break;
    case 28: value = Text->GetStyleFlags(); break;
    case 29: value = FloatText(TextHeight); break;
    case 30: value = std::to_wstring(Text->GetColor()); break;
    case 32: value = std::to_wstring(FillColor); break;
    case 33: value = FloatText(FillTransp); break;
    default: return;
    }
    // These rows show one font, style or colour for the text as a whole. The undo data therefore
    // also takes the text itself, which SetProperty puts back through TakeText.
    if (undo && (id == 26 || id == 28 || id == 30))
        PutText(*undo, *Text);
}

// Takes one row's value, bounded as in Setup, and marks the label changed. An unknown id changes
// nothing and leaves no mark.
void CadPlantLabel::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    switch (id) {
    // Returns at once because SetPath marks the change itself.
    case 13: SetPath(value); return;
    case 14: Size = Bounded(ReadNumber(value, 0.0f), 0.0f, kMaxSize); break;
    case 15: Angle = WrapDegrees(ReadNumber(value, 0.0f)); break;
    case 17: TextOutline = ReadInt(value); break;
    case 18: TextPadding = Bounded(ReadNumber(value, 0.0f), 0.0f, 100.0f); break;
    case 19: ArrowIndex = ReadInt(value); break;
    case 20: ArrowSize = Bounded(ReadNumber(value, 0.0f), 0.0f, PlanLabel::kMaxArrowSize); break;
    case 21: lineStyle.Parse(value); break;
    case kCurveTypeRow:
        // When the outline does not take the value, the label is not marked as changed.
        if (!OutlineRows::Set(shape, OutlineRows::kCurveType, value, undo))
            return;
        break;
    case 25: Text->FromString(value); break;
    case 26: Text->SetFont(TheRenderHost().FindFontOrDefault(value)); break;
    case 27: TextAlign = ReadInt(value); break;
    case 28: Text->SetStyleFlags(value); break;
    case 29: TextHeight = Bounded(ReadNumber(value, 0.0f), 0.0f, kMaxSize); break;
    case 30: Text->SetColor(ReadColor(value)); break;
    case 32: FillColor = ReadColor(value); break;
    case 33: FillTransp = Bounded(ReadNumber(value, 0.0f), 0.0f, 100.0f); break;
    default: return;
    }
    // Must follow the switch: the restored text replaces what the single value has just done to
    // it.
    if (undo && (id == 26 || id == 28 || id == 30))
        TakeText(*undo, *Text);
    MarkChanged(1);
}

std::unique_ptr<PropDlg> CadPlantLabel::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<CadPlantLabelPropDlg>();
    panel->InitForSelection(selection, -1, -1, kToggleRow, kCurveTypeRow, -1);
    return panel;
}

// ---- Document ----

void CadPlantLabel::Save(PersistStream& stream)
{
    CadObject::Save(stream);
    stream.WriteInt(L"Version", kVersion);
    stream.WritePath(L"Path", Path);
    SaveArrowAndLine(stream);
    stream.WriteUnsigned(L"TextAlign", uint32_t(TextAlign));
    stream.WriteValue(L"TextHeight", FloatToText(TextHeight, 0));
    Text->Save(stream);
    SaveOutlineAndFill(stream);
    stream.WriteValue(L"Size", FloatToText(Size, 0));
    stream.WriteValue(L"Angle", FloatToText(Angle, 0));
    stream.WriteValue(L"TextPadding", FloatToText(TextPadding, 0));
    shape.Save(stream);
}

// Reads the keys in the order Save writes them. Documents older than kVersion hold plain text with
// a face and style, which is turned into rich text here. Arrow and line are first read as names
// and resolved further down.
void CadPlantLabel::Load(PersistStream& stream)
{
    CadObject::Load(stream);
    int32_t version = 0;
    stream.ReadInt(L"Version", version);
    std::wstring path;
    stream.ReadPath(L"Path", path);
    std::wstring arrowName, line;
    LoadArrowAndLine(stream, arrowName, line);
    uint32_t align = 0;
    if (version >= kVersion) {
        stream.ReadUnsigned(L"TextAlign", align);
        TextHeight = ReadBounded(stream, L"TextHeight", 0.0f, kMaxSize, 0.0f);
        Text->Load(stream);
    } else {
        LegacyText legacy;
        ReadLegacyText(stream, legacy);
        int32_t style = 0;
        stream.ReadInt(L"TextStyle", style);
        stream.ReadUnsigned(L"TextAlign", align);
        LoadLegacyText(stream, legacy.text, legacy.face, style, RTextAlignCentre);
    }
    LoadOutlineAndFill(stream);
    Size = ReadBounded(stream, L"Size", 0.0f, kMaxSize, 0.0f);
    Angle = WrapDegrees(ReadFloatKey(stream, L"Angle", 0.0f));
    TextPadding = ReadBounded(stream, L"TextPadding", 0.0f, 100.0f, 20.0f);
    shape.Load(stream);
    lineStyle.Parse(line);
    // The value is stored unsigned, so it is capped to the largest int before the cast: 4294967295
    // becomes 2147483647, not -1. Rebuild places the text below the picture for a value it does
    // not know.
    TextAlign = int32_t(std::min<uint32_t>(align, 2147483647u));
    ArrowIndex = ArrowShapes::FindByName(arrowName);
    SetPath(path);
    MarkChanged(1);
}

// ---- Geometry ----

void CadPlantLabel::Rebuild()
{
    TextBlock.Clear();
    PictureOutline.Clear();

    // The tags are replaced in a copy, so the stored text keeps them and follows a later change of
    // plant.
    DisplayText->Assign(*Text);
    // The text is measured with centred lines. A layout made for another alignment is dropped, so
    // that it is made again below.
    if (DisplayText->alignment != RTextAlignCentre) {
        DisplayText->alignment = RTextAlignCentre;
        DisplayText->layout.reset();
    }
    DisplayText->Replace(L"<COM>", CommonName);
    DisplayText->Replace(L"<BOT>", BotanicalName);

    const std::vector<Vec3> leader = BeginRebuild(lineStyle.type != 0);

    // The leader's last point is the centre of the picture, so the leader must hold at least one
    // point here.
    const Vec3 c = leader.back();
    float nw = 1.0f, nl = 1.0f;
    if (PictureSymbol) {
        nw = PictureSymbol->NaturalSize[0];
        nl = PictureSymbol->NaturalSize[1];
    }
    // Narrows the width for a tall picture: 512 by 1024 gives 0.5, so with a Size of 60 it is
    // drawn 30 wide and 60 long. The lower limit of 1 keeps a length of 0 from dividing by zero.
    const float a = nw / std::max(nl, 1.0f);
    const float pw = a < 1.0f ? Size * a : Size;
    if (PictureSymbol) {
        PictureSymbol->Pos = c;
        PictureSymbol->Size[0] = pw;
        PictureSymbol->Size[1] = Size;
        PictureSymbol->Angle = Angle;
        PictureSymbol->UpdateMatrix();
        PictureSymbol->Rebuild();
    }
    // Padding is a percentage of the text height: 36 with 20 percent leaves a gap of 7.2.
    const float pad = TextHeight * TextPadding / 100.0f;
    Box3 box{c.x - pw / 2, 0.0f, c.z - Size / 2, c.x + pw / 2, 0.0f, c.z + Size / 2};
    if (TextOutline != CadLabel::OutlineCircle) {
        // Outlines other than the circle get a margin of 5 percent of the larger side on all four
        // sides: a picture of 30 by 60 grows by 3 each way, to 36 by 66.
        const float grow = std::max(0.05f * pw, 0.05f * Size);
        box.minX -= grow, box.maxX += grow, box.minZ -= grow, box.maxZ += grow;
    }
    Box3 extent = kEmptyBox3;
    std::vector<Vec3> outline = SampleOutline(box, &extent);
    // Width and length are measured before the turn. The text is placed beside the upright outline
    // with them and only then turned, so it keeps its side of the picture at any angle.
    const float D = Box3IsEmpty(extent) ? 0.0f : extent.maxX - extent.minX;
    const float C = Box3IsEmpty(extent) ? 0.0f : extent.maxZ - extent.minZ;
    const Mat4 turn = TurnAbout(box);
    PlaceOutline(outline, turn, PictureOutline);

    std::vector<Vec3> cut = CutAtOutline(leader, outline);

    int p = TextAlign;
    // Automatic placement keeps the text clear of the leader: one that meets the outline more than
    // 1 unit above the centre sends the text below, otherwise it goes above. With the centre at
    // 100, an end at 130 means below and one at 100.5 above. If no leader is left after the cut,
    // the text goes below through the default case.
    if (p == AlignAuto && !cut.empty())
        p = cut.back().z - 1.0f > c.z ? AlignBottom : AlignTop;

    PlaceLeader(leader, cut);

    if (!DisplayText->layout)
        DisplayText->Layout(MeasureContext(), 1.0f, 1.0f, false);
    const float lt = TextHeight * DisplayText->boxWidth, ht = TextHeight * DisplayText->boxHeight;
    float x = 0.0f, z = 0.0f;
    int32_t alignment = RTextAlignCentre;
    // x and z are the upper left corner of the text block. On the left, with the centre at 0, an
    // outline 60 wide, text 100 wide and a gap of 7.2, x is -30 - 100 - 7.2 = -137.2, so the block
    // ends 7.2 short of the outline. Side texts are aligned towards the picture.
    switch (p) {
    case AlignLeft:
        x = c.x - D / 2 - lt - pad, z = c.z + ht / 2, alignment = RTextAlignRight;
        break;
    case AlignRight:
        x = c.x + D / 2 + pad, z = c.z + ht / 2, alignment = RTextAlignLeft;
        break;
    case AlignTop:
        x = c.x - lt / 2, z = c.z + C / 2 + ht + pad;
        break;
    default:
        x = c.x - lt / 2, z = c.z - C / 2 - pad;
        break;
    }
    // The width and height above are already taken from the centred layout; for a side text that
    // layout no longer fits the line positions and is dropped.
    if (DisplayText->alignment != alignment) {
        DisplayText->alignment = alignment;
        DisplayText->layout.reset();
    }
    std::vector<Vec3> corners = {{x, c.y, z}, {x + lt, 0, z}, {x + lt, 0, z - ht}, {x, 0, z - ht}};
    Mat4TransformPoints(turn, corners.data(), int(corners.size()));
    ExtendBoundsByPoints(Bounds, corners);
    {
        // The block is turned into a closed outline so that Pick can test the text like the
        // picture's outline.
        Curve block;
        block.SetPoints(corners, nullptr, true);
        block.Sample(TextBlock.points, false, nullptr);
        TextBlock.closed = true;
    }
    // The anchor is the block's upper left corner, turned with the same matrix as the corners so
    // that text and block stay together.
    Vec3 anchor{x, c.y, z};
    Mat4TransformPoints(turn, &anchor, 1);
    TextAnchor = anchor;

    MakeFill(outline, 1.0f, 1.0f, 1.0f);
}

// ---- Drawing ----

void CadPlantLabel::DrawPlan()
{
    const RenderContext* context = PlanRender();
    if (!context)
        return;
    const float width = ArrowWidth(lineStyle.type, lineStyle.width, *context);
    // Opacity is limited to 0 to 255 before it is shifted into the top byte: 0.5 gives 127. It
    // replaces whatever alpha the line colour carries.
    const uint32_t alpha = uint32_t(std::min(255.0f, std::max(0.0f, DrawOpacity * 255.0f)));
    ArrowShapes::Draw(ArrowIndex, ArrowTransform, (lineStyle.color & 0x00FFFFFFu) | (alpha << 24), width);
    // The leader keeps its own opacity, also inside a translucent symbol.
    DrawLeader();
    if (FillMesh) {
        // The fill's own transparency is multiplied by the label's opacity: 25 percent transparent
        // at an opacity of 0.5 gives 0.375.
        FillMesh->material.SetColor(float(FillColor & 0xFFu) / 255.0f, float((FillColor >> 8) & 0xFFu) / 255.0f,
                                    float((FillColor >> 16) & 0xFFu) / 255.0f,
                                    (1.0f - FillTransp / 100.0f) * DrawOpacity);
        FillMesh->Draw(this, nullptr, nullptr, kIdentityMatrix, PlanShader::kTopKey);
    }
    if (PictureSymbol) {
        // The symbol is not drawn as an object of its own, so it gets the label's opacity anew
        // before each draw, and its elevation is set to the none value.
        PictureSymbol->DrawOpacity = DrawOpacity;
        PictureSymbol->DrawElevation = CadSymbol::kNoElevation;
        PictureSymbol->Draw();
    }
    DrawOutline(PictureOutline, (lineStyle.color & 0x00FFFFFFu) | (alpha << 24));
    DrawText(*context, *DisplayText, DrawOpacity);
    DrawSelectionMarks(shape);
}

// ---- Picking ----

void CadPlantLabel::Pick(PickQuery& query)
{
    // The label can be picked by its leader, the picture's outline or the text block, as last made
    // by Rebuild.
    label::Pick(query, this, IsSelected(), Bounds, shape.poly, {&PictureOutline, &TextBlock});
}
