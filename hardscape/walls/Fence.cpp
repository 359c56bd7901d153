#include "hardscape/walls/Fence.h"

#include "core/Box3.h"
#include "core/GeomTests.h"
#include "core/Rect2.h"
#include "core/Vec2.h"
#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "hardscape/decks/PostCapMgr.h"
#include "hardscape/walls/FenceBuilder.h"
#include "hardscape/walls/FencePropDlg.h"
#include "plan/dimensions/LineDrawing.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "core/PickQuery.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/TextureDisplayName.h"
#include "render/Texture.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/ShapeViewState.h"
#include "shape/SurfaceProbe.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <iterator>

namespace {

enum RowType { kTitle = 0, kGroup = 1, kStatic = 2, kNumber = 4, kTexture = 5, kStyle = 9, kButton = 10,
               kToggle = 11, kCheckbox = 12, kList = 13, kShapeOptions = 25, kCurveCommands = 29 };
constexpr int kLengthKind = 1;
constexpr int kGroundMode = 2;  // terrain and objects (pick mask 0x30000)

const wchar_t* const kBoardModels[] = {
    L"data\\deck_fence\\fence_model\\fence_board_square.bfm",
    L"data\\deck_fence\\fence_model\\fence_board_round.bfm",
    L"data\\deck_fence\\fence_model\\fence_board_dogear.bfm",
    L"data\\deck_fence\\fence_model\\fence_board_gothic.bfm",
    L"data\\deck_fence\\fence_model\\fence_board_frenchgothic.bfm",
    L"data\\deck_fence\\fence_model\\fence_board_contemporary.bfm",
    L"data\\deck_fence\\fence_model\\fence_board_mediterranean.bfm",
};
constexpr const wchar_t* kPostModel = L"data\\deck_fence\\fence_model\\fence_post.bfm";
constexpr const wchar_t* kRailModel = L"data\\deck_fence\\fence_model\\fence_rail.bfm";

// The string-table text with its "%s" filled.
std::wstring Fill(int id, const std::wstring& argument)
{
    return FormatWithText(StringTable::Text(uint32_t(id)), argument);
}

float Number(const std::wstring& text)
{
    const float v = std::wcstof(text.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0f;
}

int Integer(const std::wstring& text)
{
    const long v = std::wcstol(text.c_str(), nullptr, 10);
    return int(std::clamp(v, -2147483647L, 2147483647L));
}

std::wstring IntText(int v) { return std::to_wstring(v); }

// A list value that names none of the list's choices is its first choice, which is also what
// the build makes of it (Standard rails, square boards).
int ChoiceOf(int value, int choices) { return value >= 0 && value < choices ? value : 0; }
constexpr int kRailStyles = 2;
constexpr int kBoardStyles = 7;

std::wstring FloatText(float v)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", double(v));
    return buffer;
}

Prop ListRow(int id, int value, int labelId, const std::wstring& choices)
{
    return Prop(id, IntText(value), kList, StringTable::Text(uint32_t(labelId)) + L"," + choices, {}, {}, 0, 0);
}

Prop LengthRow(int id, float value, int decimals, float lo, float hi, int labelId, float softLo = -9999999.0f,
               float softHi = 9999999.0f)
{
    return Prop::MakeFloat(id, kLengthKind, value, decimals, lo, hi, StringTable::Text(uint32_t(labelId)), softLo,
                           softHi);
}

// The cap choices of a fence: the post-cap list's without "Flush with railing".
std::wstring FenceCapChoices()
{
    const std::wstring& all = PostCapMgr::Get().choices;
    const size_t comma = all.find(L',');
    return comma == std::wstring::npos ? std::wstring() : all.substr(comma + 1);
}

} // namespace

void Fence::InitDefaultProps()
{
    if (!BeginDefaultRows(6446))
        return;
    PropList& table = DefaultProps();
    table.Set(Prop(12, StringTable::Text(6229), kGroup, L"1", kClassName, {}, 0, 0));
    table.Set(Prop(13, kDefaultStyle, kStyle, StringTable::Text(6292), kStyleFolder, StringTable::Text(5313),
                   kClassId, 0));
    table.Set(Prop(14, L"0", kCheckbox, StringTable::Text(6393), {}, L"0", 0, 0));
    table.Set(Prop(15, L"0", kCheckbox, StringTable::Text(6597), {}, L"0", 0, 0));
    table.Set(Prop(16, L"0", kCheckbox, StringTable::Text(6395), {}, L"0", 0, 0));
    table.Set(Prop(17, StringTable::Text(6286), kToggle, {}, {}, {}, 0, 0));
    table.Set(Prop(18, {}, kShapeOptions, {}, {}, {}, 0, 0));
    RegisterDefaultProps(kClassId, table);
}

Fence::Fence(const ObjectHandle& handle) : GatedFence(handle)
{
    SetStateBits(StateElevation, true);
    // Made once: an opened design makes thousands of fences.
    static const std::wstring prefix = L"fence", texture = kDefaultTexture;
    FenceModel.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(prefix)));
    SetTexture(texture);
}

Fence::~Fence() = default;

Model* Fence::GetFenceModel() const { return static_cast<Model*>(FenceModel.Get()); }
Model* Fence::GetPickModel() const
{
    if (m_pickPending && !PickModel.Get())
        PickModel.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(L"selfence")));
    auto* model = static_cast<Model*>(PickModel.Get());
    if (m_pickPending && model) {
        m_pickPending = false;
        FenceBuilder().BuildPickModel(model, m_pickBases, m_pickHeights, &m_pickGaps);
        m_pickBases = {};
        m_pickHeights = {};
        m_pickGaps = {};
    }
    return model;
}
Texture* Fence::GetTexture() const { return static_cast<Texture*>(m_texture.Get()); }

void Fence::SetTexture(const std::wstring& path)
{
    TextureName = path;
    m_texture.Reset(TheDesignHost().LoadTexture(path, 0));
}

void Fence::ClampStyleValues()
{
    auto bound = [](float& v, float lo, float hi) { v = std::isfinite(v) ? std::clamp(v, lo, hi) : lo; };
    bound(PostHeight, 6, 240);
    bound(BoardWidth, 1, 48);
    bound(BoardHeight, 12, 240);
    bound(BoardSpacing, 0.2f, 72);
    bound(BoardOffset, -120, 120);
    bound(PostSpacing, 12, 240);
    bound(RailOffset, 0, 120);
    NumRails = std::clamp(NumRails, 0, 6);
    RailStyle = ChoiceOf(RailStyle, kRailStyles);
    BoardStyle = ChoiceOf(BoardStyle, kBoardStyles);
}

void Fence::InitFromPoints(const std::vector<Vec3>& points)
{
    const PropList& defaults = DefaultProps();
    Style = defaults.Find(13) ? defaults.ValueOf(13) : std::wstring();
    Elevation = defaults.Find(26) ? Number(defaults.ValueOf(26)) : 0.0f;
    Stepped = Integer(defaults.ValueOf(14)) > 0;
    SwitchSides = Integer(defaults.ValueOf(16)) > 0;
    ShadowBox = Integer(defaults.ValueOf(15)) > 0;
    m_shape.SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), CurvePoint::Line), false);
    LoadStyleFile(true);
    MarkChanged(1);
}

void Fence::InitFromShape(const Shape& shape, int value, const PropList* defaults)
{
    (void)value;
    TakeFenceLine(shape);
    if (defaults) {
        Style = defaults->Find(13) ? defaults->ValueOf(13) : std::wstring();
        Elevation = defaults->Find(26) ? Number(defaults->ValueOf(26)) : 0.0f;
        Stepped = Integer(defaults->ValueOf(14)) > 0;
        SwitchSides = Integer(defaults->ValueOf(16)) > 0;
        ShadowBox = Integer(defaults->ValueOf(15)) > 0;
        LoadStyleFile(true);
    }
    MarkChanged(1);
}

void Fence::SetProperty(int id, const std::wstring& value, const std::vector<std::wstring>* blobs)
{
    const float number = Number(value);
    const int integer = Integer(value);
    switch (id) {
    case 13:
        if (EqualNoCase(value, Style))
            return;
        Style = value;
        LoadStyleFile(true);
        if (blobs && !blobs->empty()) {
            PersistStream block((*blobs)[0]);
            ReadStyleProps(block, true);
        }
        break;
    case 14: Stepped = integer > 0; break;
    case 15: ShadowBox = integer > 0; break;
    case 16: SwitchSides = integer > 0; break;
    case 21: SetTexture(value); break;
    case 22: RailStyle = ChoiceOf(integer, kRailStyles); break;
    case 27: NumRails = std::clamp(integer, 0, 6); break;
    case 28: CapStyle = std::max(integer, 0); break;
    case 29: BoardStyle = ChoiceOf(integer, kBoardStyles); break;
    case 23: PostHeight = std::clamp(number, 6.0f, 240.0f); break;
    case 24: PostSpacing = std::clamp(number, 12.0f, 240.0f); break;
    case 30: BoardWidth = std::clamp(number, 1.0f, 48.0f); break;
    case 32: BoardSpacing = std::clamp(number, 0.2f, 72.0f); break;
    case 25: RailOffset = std::max(0.0f, std::min(number, (PostHeight - float(NumRails) * 3.5f) * 0.5f)); break;
    case 26:
        Elevation = std::clamp(number, -kMaxElevation, kMaxElevation);
        if (!IsAbsoluteElevation())
            Elevation = std::max(Elevation, 0.0f);
        break;
    case 31: BoardHeight = std::max(number, BoardOffset); break;
    case 33: BoardOffset = std::min(number, BoardHeight); break;
    default: return;
    }
    MarkChanged(1);
}

void Fence::GetProperty(int id, std::wstring& value) const
{
    std::vector<std::wstring> blobs;
    GetProperty(id, value, blobs);
}

void Fence::GetProperty(int id, std::wstring& value, std::vector<std::wstring>& blobs) const
{
    switch (id) {
    case 13: {
        value = Style;
        PersistStream block;
        WriteStyleProps(block);
        blobs.assign(1, block.Text());
        return;
    }
    case 14: value = IntText(Stepped); return;
    case 15: value = IntText(ShadowBox); return;
    case 16: value = IntText(SwitchSides); return;
    case 22: value = IntText(RailStyle); return;
    case 27: value = IntText(NumRails); return;
    case 28: value = IntText(CapStyle); return;
    case 29: value = IntText(BoardStyle); return;
    case 21: value = TextureName; return;
    case 23: value = FloatText(PostHeight); return;
    case 24: value = FloatText(PostSpacing); return;
    case 25: value = FloatText(RailOffset); return;
    case 26: value = FloatText(Elevation); return;
    case 30: value = FloatText(BoardWidth); return;
    case 31: value = FloatText(BoardHeight); return;
    case 32: value = FloatText(BoardSpacing); return;
    case 33: value = FloatText(BoardOffset); return;
    default: return;
    }
}

void Fence::GetProps(PropList& props) const
{
    if (props.empty())
        props.Set(Prop(11, Fill(6445, StringTable::Text(6446)), kTitle, {}, {}, {}, 0, 0));
    props.Set(Prop(12, StringTable::Text(6229), kGroup, L"1", kClassName, {}, 0, 0));
    props.Set(Prop(13, Style, kStyle, StringTable::Text(6292), kStyleFolder, StringTable::Text(5313), kClassId, 0));
    props.Set(Prop(21, TextureName, kTexture, StringTable::Text(6321), L"#material,data\\deck_fence\\",
                   StringTable::Text(5314), kClassId, 1));
    props.Set(Prop(14, IntText(Stepped), kCheckbox, StringTable::Text(6393), {}, {}, 0, 0));
    props.Set(Prop(15, IntText(ShadowBox), kCheckbox, StringTable::Text(6597), {}, {}, 0, 0));
    props.Set(Prop(16, IntText(SwitchSides), kCheckbox, StringTable::Text(6395), {}, {}, 0, 0));
    props.Set(Prop(17, StringTable::Text(6286), kToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(18, {}, kShapeOptions, {}, {}, {}, 0, 0));
    props.Set(Prop(19, L"1", kCurveCommands, {}, {}, {}, 0, 0));
    props.Set(Prop(20, StringTable::Text(6214), kGroup, L"0", kClassName, {}, 0, 0));
    props.Set(LengthRow(26, Elevation, 0, -kMaxElevation, kMaxElevation, 6289, 0, 600));
    props.Set(ListRow(22, RailStyle, 6351, StringTable::Text(6352)));
    props.Set(LengthRow(23, PostHeight, 0, 6, 240, 6344));
    props.Set(LengthRow(24, PostSpacing, 0, 12, 240, 6345));
    props.Set(LengthRow(25, RailOffset, 0, 0, 120, 6349));
    props.Set(Prop::MakeInt(27, NumRails, 0, 6, StringTable::Text(6331)));
    props.Set(ListRow(28, CapStyle, 6262, FenceCapChoices()));
    props.Set(ListRow(29, BoardStyle, 6255, StringTable::Text(6256)));
    props.Set(LengthRow(30, BoardWidth, 0, 1, 48, 6257));
    props.Set(LengthRow(31, BoardHeight, 0, 12, 240, 6252));
    props.Set(LengthRow(32, BoardSpacing, 1, 0.2f, 72, 6254));
    props.Set(LengthRow(33, BoardOffset, 0, -120, 120, 6253));
    props.Set(Prop(34, StringTable::Text(6368), kButton, {}, {}, {}, 0, 0));
    props.Set(Prop(35, StringTable::Text(1928), kGroup, L"0", kClassName, {}, 0, 0));
    props.Set(Prop(36, FormatValue(kLengthKind, m_shape.poly.GetPlanLength(), 0), kStatic, StringTable::Text(6310),
                   {}, {}, 0, 0));
}

void Fence::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WritePath(L"Style", Style);
    stream.WritePath(L"Texture", TextureName);
    stream.WriteFloat(L"Elevation", Elevation);
    stream.WriteInt(L"Stepped", Stepped);
    stream.WriteInt(L"SwitchSides", SwitchSides);
    m_shape.Save(stream);
    stream.WriteValue(L"StylePropsPresent", L"1");
    WriteStyleProps(stream);
}

void Fence::Load(PersistStream& stream)
{
    using namespace std::string_view_literals;  // names whose length is known without a call
    Object::Load(stream);
    stream.ReadPath(L"Style"sv, Style);
    // Kept for the thread: a design reads thousands of fences.
    thread_local std::wstring texture;
    texture = TextureName;
    stream.ReadPath(L"Texture"sv, texture);
    float elevation = 0.0f;
    stream.ReadFloat(L"Elevation"sv, elevation);
    Elevation = std::isfinite(elevation) ? std::clamp(elevation, -kMaxElevation, kMaxElevation) : 0.0f;
    int flag = 0;
    if (stream.ReadInt(L"Stepped"sv, flag))
        Stepped = flag > 0;
    flag = 0;
    if (stream.ReadInt(L"SwitchSides"sv, flag))
        SwitchSides = flag > 0;
    SetTexture(texture);
    m_shape.Load(stream);
    int present = 0;
    stream.ReadInt(L"StylePropsPresent"sv, present);
    if (present > 0)
        ReadStyleProps(stream, false);
    else
        LoadStyleFile(false);
    MarkChanged(1);
}

// Whether sampling the outline again at its base would give, to the bit, what the sampling at
// its elevation gave. Over ground level at 0 everywhere, with the heights taken from no channel,
// both samplings put every point and sample at one height each: at the elevation the first
// time, at the base (not below the ground) the second. Where those heights are the same, so is
// everything else, and a design of many fences on level ground no longer samples each twice.
static bool FenceBaseSamplingRepeats(const Shape& shape, float elevation, float base)
{
    if (!SurfaceHeightIsZero(kGroundMode))
        return false;
    if (shape.heightChannel >= 0 && shape.heightChannel + 2 < 16)
        return false;
    if (shape.mergeHoles && shape.curves.size() >= 2)
        return false;
    // The heights set in the world come back to the same plan positions only when a local
    // height moves no world plan coordinate.
    if (shape.transform.m[4] != 0.0f || shape.transform.m[6] != 0.0f)
        return false;
    if (!std::isfinite(elevation) || !std::isfinite(base) || base == kNone)
        return false;
    // The outline's points, as each sampling elevates them over a surface that answers 0.
    const float surface = 0.0f;
    const float pointsFirst = Curve::ElevatedPointHeight(surface, elevation, kNone);
    const float pointsSecond = Curve::ElevatedPointHeight(surface, 0.0f, base);
    if (std::memcmp(&pointsFirst, &pointsSecond, sizeof pointsFirst) != 0)
        return false;
    // A point not finite as drawn leaves NaNs in the first sampling's elevated points, which the
    // second would elevate from again.
    const auto finite = [](const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    for (const Curve* c : shape.curves)
        for (const CurvePoint& p : c->points)
            if (!finite(p.position) || !finite(p.inHandle) || !finite(p.outHandle))
                return false;
    // The second sampling's samples stand at the base, raised to the ground.
    const float samplesSecond = Curve::SampleHeightOver(0.0f, surface, base);
    for (const Vec3& p : shape.poly.points)
        if (std::memcmp(&p.y, &samplesSecond, sizeof samplesSecond) != 0)
            return false;
    return true;
}

void Fence::Rebuild()
{
    if (!RebuildLineAtElevation(kMaxElevation)) {
        const float elevation = std::max(Elevation, 0.0f);
        m_shape.Rebuild(kGroundMode, elevation);
        BaseHeight = LowestLinePoint();
        if (!FenceBaseSamplingRepeats(m_shape, elevation, BaseHeight))
            m_shape.Rebuild(kGroundMode, 0.0f, kNone, false, BaseHeight);
    }
    KeepLiveGates();
    if (!IsEditing())
        Build();
}

Model* Fence::CapModel() const
{
    if (CapStyle < 1)
        return nullptr;
    PostCapMgr& caps = PostCapMgr::Get();
    return caps.GetModel(CapStyle + 1 < caps.Count() ? CapStyle + 1 : 0);
}

void Fence::Build()
{
    // The names made once: every fence of a design asks for them in each build.
    static const std::vector<std::wstring> boardNames(std::begin(kBoardModels), std::end(kBoardModels));
    static const std::wstring postName = kPostModel, railName = kRailModel;
    const int board = ChoiceOf(BoardStyle, kBoardStyles);
    m_boardModel.Reset(static_cast<Resource*>(TheDesignHost().LoadModel(boardNames[size_t(board)])));
    m_postModel.Reset(static_cast<Resource*>(TheDesignHost().LoadModel(postName)));
    m_railModel.Reset(static_cast<Resource*>(TheDesignHost().LoadModel(railName)));
    m_capModel.Reset(static_cast<Resource*>(CapModel()));
    // Values may come from a style file or an old design: each stays within its row's range,
    // so that no board count divides by zero and no rail loop runs away.
    ClampStyleValues();
    PostSpacing = std::max(PostSpacing, 12.0f);
    // A builder kept for the thread (taken out while in use) keeps the room of its lists: a
    // design of many fences grew them anew, board by board, for every one.
    thread_local FenceBuilder spare;
    FenceBuilder builder = std::move(spare);
    builder.boardCounter = 0;
    builder.Build(GetFenceModel(), static_cast<Model*>(m_boardModel.Get()), static_cast<Model*>(m_capModel.Get()),
                  static_cast<Model*>(m_postModel.Get()), static_cast<Model*>(m_railModel.Get()), m_shape, PostHeight,
                  BaseHeight, IsAbsoluteElevation(), GetTexture(), BoardWidth, BoardHeight, BoardSpacing,
                  BoardOffset, PostSpacing, RailOffset, RailStyle, Stepped, SwitchSides, ShadowBox, NumRails, Gates,
                  nullptr, FenceLength);
    m_pickBases.assign(builder.postBases.begin(), builder.postBases.end());
    m_pickHeights.assign(builder.postHeights.begin(), builder.postHeights.end());
    m_pickGaps.assign(builder.postGaps.begin(), builder.postGaps.end());
    spare = std::move(builder);
    m_pickPending = true;
}

void DrawLineObject(Object& object, Model* model, const Shape& shape)
{
    if (model)
        model->Draw(&object);
    // The line itself shows only in the plan, and there only while the object is selected,
    // highlighted or edited; its points only in the edit-points mode.
    const RenderContext* context = RenderContext::Current();
    if (!context || context->viewKind != 0 || !object.IsMarkedInPlan(int(context->purpose)))
        return;
    const bool points = object.IsSelected() && ShapeViewState::Current().editPoints;
    shape.DrawPlan(points, object.IsSelected(), object.HasState(Object::StateHighlighted) ? 1 : 0, 0xFFFFFFFFu, 0.0f);
}

void Fence::Draw()
{
    // From above, a board fence's boards and rails are thinner than a pixel at most plan scales
    // and only its posts would show: its line stands for it in the plan, selected or not. While
    // the selection outline's white dashes lie on it, the line is a solid band its own width
    // wider than them on each side (the soft-edged line would keep its full colour only under
    // the dashes), so that the fence just picked shows its wood beside them and between them:
    // never less than it did.
    const RenderContext* context = RenderContext::Current();
    if (context && context->viewKind == 0) {
        const std::vector<Vec3>& line = m_shape.poly.points;
        if (IsMarkedInPlan(int(context->purpose)) && line.size() > 1)
            DrawClippedBand(line.data(), int(line.size()), false, kPlanBandPicture, kPlanLineColour,
                            kSelectionDashWidth + 2 * kPlanLineWidth);
        else
            m_shape.poly.DrawPlanEdges(1, kPlanLineColour, kPlanLineWidth);
    }
    DrawLineObject(*this, GetFenceModel(), m_shape);
}

std::unique_ptr<PropDlg> Fence::NewPropDlg(const std::vector<Object*>& selection) const
{
    return FencePropDlg::ForSelection(selection);
}

std::wstring Fence::GetDescription(int& nameId) const
{
    nameId = 6446;
    return TextureName;
}

bool Fence::IsBuilt() const
{
    Model* model = GetFenceModel();
    return model && model->Root() && (!model->Root()->meshes.Empty() || !model->Root()->children.Empty()) &&
           !Box3IsEmpty(model->GetBounds());
}

Box3 Fence::GetBounds3D() const
{
    return IsBuilt() ? GetFenceModel()->GetBounds() : OutlineHolder<Object>::GetBounds3D();
}

Rect2 Fence::GetViewRect() const
{
    // The render being drawn or, between frames, the view the tools work in.
    const RenderContext* context = ShapeViewState::Current().view;
    if (!context || !IsBuilt())
        return OutlineHolder<Object>::GetViewRect();
    return GetFenceModel()->GetViewRect(*context, uint32_t(context->id), int(context->purpose));
}

Vec3 FenceMovePivot(const Box3& box, float elevation)
{
    if (Box3IsEmpty(box))
        return {0, elevation, 0};
    return {(box.minX + box.maxX) * 0.5f, elevation, (box.minZ + box.maxZ) * 0.5f};
}

void TranslateFenceLine(Object& fence, float& elevation, const Mat4& reference, const Vec3& pivot, const Vec3& offset,
                        bool heightOnly, bool snap)
{
    if (heightOnly) {
        elevation = std::clamp(pivot.y + offset.y, -Fence::kMaxElevation, Fence::kMaxElevation);
        if (snap && std::fabs(elevation) < 6.0f)
            elevation = 0.0f;
        if (!fence.IsAbsoluteElevation())
            elevation = std::max(elevation, 0.0f);
        fence.SetTransform(reference);
        return;
    }
    Mat4 m = reference;
    if (offset.x != 0.0f || offset.y != 0.0f || offset.z != 0.0f)
        Mat4TranslateVec(m, offset);
    fence.SetTransform(m);
}

void Fence::TransformShape(const Mat4& matrix)
{
    // Boards stand on the side the fence was drawn to face; a mirror turns the line over, so the
    // side goes with it. A move or turn keeps the side.
    if (Mat4IsMirrored(matrix))
        SwitchSides = !SwitchSides;
    OutlineHolder<Object>::TransformShape(matrix);
    TurnGatesOver(matrix);
}

void PickFenceOutlineBesideGates(Object& fence, const Shape& outline, PickQuery& query)
{
    std::vector<Object*> gates;
    fence.CollectAttached(gates, -1);
    PickOutlineBesideHosted(fence, outline, query, gates);
}

void PickOutlineBesideHosted(Object& owner, const Shape& outline, PickQuery& query,
                             const std::vector<Object*>& hosted)
{
    // In a gate's opening the gate takes the click, so the line is tried on a copy first.
    PickQuery probe = query;
    probe.OnHit = nullptr;
    const float best = probe.HitDist;
    outline.PickOutline(probe, &owner);
    if (!probe.Hit || probe.HitObject != &owner || !(probe.HitDist < best))
        return;
    for (Object* object : hosted) {
        PickQuery taken = query;
        taken.OnHit = nullptr;
        object->IntersectRay(taken);
        if (taken.Hit && taken.HitObject == object)
            return;
    }
    PickQuery::RecordHit(query, &owner, probe.HitPoint, probe.HitNormal, probe.HitDist, probe.HitItem, probe.HitSub);
}

void PickHostedGate(Object& gate, Model* model, PickQuery& query)
{
    if (!model)
        return;
    const bool point = query.Mode == 1 && !gate.HasState(Object::StateLocked);
    const RenderContext* view = ShapeViewState::Current().view;
    if (!view)
        view = RenderContext::Current();
    const Box3& box = model->GetBounds();
    if (point && view && view->viewKind == 0 && !Box3IsEmpty(box)) {
        // From above a gate is a sliver a pixel or two across: a point pick near its rectangle
        // on the screen takes it, as a line is taken near its outline.
        const Vec3 centre = Box3Center(box);
        Vec3 dir = query.End - query.Start;
        const float length = Vec3Normalize(dir);
        const Vec3 onRay = query.Start + dir * std::clamp(Dot(centre - query.Start, dir), 0.0f, length);
        Vec2 cursor;
        const Rect2& rect = model->GetViewRect(*view, uint32_t(view->id), int(view->purpose));
        const float r = 14.0f * ShapeViewState::DisplayScale();
        if (!(ProjectPoint(onRay, cursor, view->Viewport, view->ViewProjection) & OutBehind) && !Rect2IsEmpty(rect) &&
            cursor.x >= rect.minX - r && cursor.x <= rect.maxX + r && cursor.y >= rect.minY - r &&
            cursor.y <= rect.maxY + r) {
            PickQuery::RecordHit(query, &gate, centre, {0.0f, 1.0f, 0.0f}, Length(centre - query.Start), -1, 0);
            return;
        }
    }
    model->Pick(query, &gate, point ? 1 : 0);
}

void Fence::AddToMaterialList()
{
    TheDesignHost().AddMaterialListRow(6064, 6080, GetTextureDisplayName(TextureName), FenceLength, 1, 0);
}
