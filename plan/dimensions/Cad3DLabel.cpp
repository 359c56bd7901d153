/*
 * Implements a plan label that shows a camera's view of the design in a frame, with a leader, an
 * arrow head and a caption. One curve holds the leader points, then the frame centre, then the
 * camera point, and that order is relied on throughout. Edits change the properties or the shape
 * and call MarkChanged; Rebuild then derives the picture, frame, leader, text position and bounds.
 * DrawPlan, Pick and GetViewRect work from what Rebuild left, so a value that affects the look
 * must mark the label changed.
 */
#include "plan/dimensions/Cad3DLabel.h"

#include "core/CurvePoints.h"
#include "core/GeomTests.h"
#include "core/Log.h"
#include "core/PickQuery.h"
#include "core/PolylineEdit.h"
#include "core/Polyline.h"
#include "core/ScreenRect.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/DesignHost.h"
#include "objects/OutlineHolder.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/ArrowShapes.h"
#include "plan/dimensions/Cad3DLabelPropDlg.h"
#include "plan/dimensions/DimensionRows.h"
#include "plan/dimensions/LineDrawing.h"
#include "plan/dimensions/WideLine.h"
#include "plan/objects/LabelLeader.h"
#include "plan/objects/PlanLabel.h"
#include "platform/gpu/GpuContext.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/PlanShadows.h"
#include "render/RText.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/RenderTarget.h"
#include "render/Texture.h"
#include "render/View.h"
#include "render/shaders/PlanShader.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapePickDistance.h"
#include "shape/ShapeViewState.h"
#include "shape/SubObjectId.h"
#include "shape/kernels/ConvexClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace dimension;

namespace {

constexpr int kTitleType = 0, kGroupType = 1, kCheckType = 12, kToggleType = 11, kListType = 13, kFontType = 15,
              kColorType = 16, kRichTextType = 18, kCurveType = 23, kLineStyleType = 28, kFontStyleType = 33;
constexpr int kLengthKind = 1, kAngleKind = 3, kPlainKind = 0;
constexpr uint32_t kNameId = 6726;
constexpr int kAlphaMeshSlot = 97;
constexpr float kDegrees = 0.017453292f;
constexpr float kRadiansToDegrees = 57.295776f;
constexpr int32_t kFrameFirstId = 1000;
constexpr uint32_t kBlack = 0xFF000000u, kPlaceholderGrey = 0xFF787878u;
constexpr wchar_t kBlankPicture[] = L"data\\default\\default_white.dds";
constexpr wchar_t kCameraModel[] = L"data\\ui\\camera.bfm";

// NaN and infinity become 0 rather than a limit; 0 lies inside every range used in this class.
// With limits 0 and 6000, 7500 gives 6000.
float Bounded(float v, float low, float high) { return std::isfinite(v) ? std::clamp(v, low, high) : 0.0f; }

// Halves move away from zero: 2.5 gives 3 and -2.5 gives -3.
int32_t RoundHalfAway(float v) { return v > 0.0f ? int32_t(v + 0.5f) : -int32_t(0.5f - v); }

// IsBlank compares against this very pointer, so the placeholder has to stay a single shared
// texture.
Texture* BlankPicture()
{
    // Loaded once and shared by every label.
    static ResourceRef blank;
    if (!blank)
        blank.Reset(TheDesignHost().LoadTexture(kBlankPicture, 0));
    return static_cast<Texture*>(blank.Get());
}

Prop Group(int id, uint32_t label, const wchar_t* open)
{
    return Prop(id, StringTable::Text(label), kGroupType, open, L"Cad3DLabel", {}, 0, 0);
}

Prop List(int id, int value, const std::wstring& params) { return Prop(id, std::to_wstring(value), kListType, params, {}, {}, 0, 0); }

std::wstring Choices(uint32_t label, uint32_t choices) { return StringTable::Text(label) + L"," + StringTable::Text(choices); }

std::vector<CurvePoint> FramePoints(int32_t type, const Box3& box)
{
    // The rectangles are the labels' outlines; the ellipse is inscribed in the box.
    if (type == 0 || type == 1)
        return PlanLabel::OutlinePoints(type == 0 ? PlanLabel::OutlineRectangle : PlanLabel::OutlineRoundedRectangle,
                                        box);
    std::vector<CurvePoint> points;
    if (type == 2)
        MakeRectCurvePoints(box, points);
    // An unknown type gives no points. Rebuild then makes neither frame outline nor picture mesh,
    // leaves the leader uncut and places the text by the plain Size.
    return points;
}

} // namespace

Cad3DLabel::Cad3DLabel(const ObjectHandle& handle)
    : CadObject(handle), Text(std::make_unique<RText>()), Placeholder(std::make_unique<RText>())
{
    // The smallest label is one leader point, the frame centre and the camera point.
    shape.minPoints = 3;
    Placeholder->SetText(StringTable::Text(7166), TheRenderHost().FindFontOrDefault(L"Arial"), RTextItalic,
                         RTextAlignCentre, kPlaceholderGrey, false);
    // Each label takes its own copy, because Rebuild writes the label's position and direction
    // into the model's root. m_camera holds the reference, and CameraModel is a plain pointer to
    // the same model.
    CameraModel = TheDesignHost().LoadModelCopy(kCameraModel);
    m_camera.Reset(CameraModel);
}

Cad3DLabel::~Cad3DLabel()
{
    // The mesh's material was given the picture as its texture, so the mesh goes before the
    // picture.
    FreeMesh();
    Picture.Reset();
    m_camera.Reset();
    CameraModel = nullptr;
}

// PictureMesh is an owned raw pointer; clearing it after deletion lets Rebuild and the destructor
// both call this.
void Cad3DLabel::FreeMesh()
{
    if (PictureMesh) {
        DeleteModelMesh(PictureMesh);
        PictureMesh = nullptr;
    }
}

bool Cad3DLabel::IsBlank() const { return !Picture || Picture.Get() == BlankPicture(); }

PropList& Cad3DLabel::DefaultProps()
{
    static PropList table;
    return table;
}

void Cad3DLabel::InitDefaultProps()
{
    PropList& t = DefaultProps();
    // The table is filled once. Filling it again would put back the built-in values over defaults
    // changed since.
    if (!t.empty())
        return;
    label::AddTitleAndObjectRows(t, LoadStringWithArg(6438, kNameId));
    t.Set(Group(12, 6229, L"1"));
    t.Set(List(13, 1, Choices(6508, 6509)));
    t.Set(List(21, 0, Choices(7163, 7164)));
    t.Set(List(14, 1, ArrowChoices()));
    t.Set(Prop::MakeFloat(15, kLengthKind, 24.0f, 1, 0.1f, 120.0f, StringTable::Text(6584)));
    t.Set(Prop::MakeFloat(16, kLengthKind, 240.0f, 0, 60, 6000, StringTable::Text(6425), 60, 3000));
    t.Set(Prop::MakeFloat(17, kLengthKind, 180.0045f, 0, 60, 6000, StringTable::Text(6303), 60, 3000));
    t.Set(Prop::MakeFloat(18, kLengthKind, 72.0f, 0, 12, 7200, StringTable::Text(6289), 1, 360));
    t.Set(Prop::MakeFloat(19, kAngleKind, 0.0f, 0, 0, 360, StringTable::Text(6280)));
    t.Set(Prop::MakeFloat(20, kAngleKind, 0.0f, 0, -45, 89, StringTable::Text(6244)));
    t.Set(Prop(26, label::DefaultLineStyleText(), kLineStyleType, L"1", {}, {}, 0, 0));
    t.Set(Prop(kToggleRow, StringTable::Text(6286), kToggleType, {}, {}, {}, 0, 0));
    t.Set(Prop(kCurveTypeRow, L"0", kCurveType, StringTable::Text(6121), L"1", {}, 0, 0));
    t.Set(Group(30, 6676, L"0"));
    t.Set(Prop(32, L"Arial", kFontType, {}, {}, {}, 0, 0));
    t.Set(Prop(34, L"0000", kFontStyleType, StringTable::Text(6403) + L"," + StringTable::Text(10145), {}, {}, 0, 0));
    t.Set(List(33, AlignAuto, Choices(6705, 6706)));
    t.Set(Prop::MakeFloat(35, kLengthKind, 36.0f, 0, 1, 720, StringTable::Text(6372)));
    t.Set(Prop::MakeFloat(36, kPlainKind, 20.0f, 0, 0, 100, StringTable::Text(10148)));
    t.Set(Prop(37, std::to_wstring(kBlack), kColorType, StringTable::Text(6266), {}, {}, 0, 0));
    RegisterDefaultProps(kClassId, t);
}

// Starts a new label from the shared defaults and the drawn points. The numbers are bounded here
// because the table may hold values outside the ranges the label works with.
void Cad3DLabel::Setup(const std::vector<Vec3>& points, const std::vector<int>& types)
{
    InitDefaultProps();
    const PropList& rows = DefaultProps();
    ShapeType = RowInt(rows, 13);
    ArrowIndex = RowInt(rows, 14);
    ArrowSize = Bounded(RowNumber(rows, 15), 0.0f, 120.0f);
    Size[0] = Bounded(RowNumber(rows, 16), 0.0f, 6000.0f);
    Size[1] = Bounded(RowNumber(rows, 17), 0.0f, 6000.0f);
    TextHeight = Bounded(RowNumber(rows, 35), 0.0f, 720.0f);
    Elevation = Bounded(RowNumber(rows, 18), -7200.0f, 7200.0f);
    Heading = Bounded(RowNumber(rows, 19), -360.0f, 360.0f);
    Pitch = Bounded(RowNumber(rows, 20), -90.0f, 90.0f);
    TextPadding = Bounded(RowNumber(rows, 36), 0.0f, 100.0f);
    PrintStyle = std::clamp(RowInt(rows, 21), 0, 3);
    const std::wstring* line = Row(rows, 26);
    lineStyle.Parse(line ? *line : std::wstring());
    shape.SetFromPoints(kIdentityMatrix, points, types, false);
    const std::wstring* caption = Row(rows, kTextRow);
    // The caption goes in first, so the font, style and colour rows below have the last word.
    // Without a caption row, or with an empty one, a standard text is used.
    Text->FromString(caption && !caption->empty() ? *caption : StringTable::Text(10142));
    if (const std::wstring* face = Row(rows, 32))
        Text->SetFont(TheRenderHost().FindFontOrDefault(*face));
    if (const std::wstring* style = Row(rows, 34))
        Text->SetStyleFlags(*style);
    if (const std::wstring* colour = Row(rows, 37))
        Text->SetColor(ReadColor(*colour));
    if (Row(rows, 33))
        TextAlign = RowInt(rows, 33);
    MarkChanged(1);
}

// Picks pixel dimensions with the frame's proportions: the longer side chooses a size class and
// the other side follows from the ratio. On screen 240 x 180 gives 512 x 384, and 600 x 1200 gives
// 1024 x 2048. Neither side falls below one pixel, even for a frame of zero width.
void Cad3DLabel::PictureSize(float width, float depth, bool printing, int32_t size[2])
{
    const int32_t classes[3] = {printing ? 4096 : 2048, printing ? 2048 : 1024, printing ? 2048 : 512};
    const float w = std::isfinite(width) ? std::max(width, 0.0f) : 0.0f;
    const float d = std::isfinite(depth) ? std::max(depth, 0.0f) : 0.0f;
    const float r = w / std::max(d, 1.0f);
    auto pick = [&](float side) { return side >= 1200.0f ? classes[0] : side >= 600.0f ? classes[1] : classes[2]; };
    if (r >= 1.0f) {
        const int32_t l = pick(w);
        size[0] = l;
        size[1] = std::max(1, RoundHalfAway(float(l) / r));
    } else {
        const int32_t l = pick(d);
        size[0] = std::max(1, RoundHalfAway(float(l) * r));
        size[1] = l;
    }
}

// Renders the design from the label's camera into an offscreen target, reads the pixels back and
// makes them the new Picture. Rebuild must have set CameraPosition and FrameSize before. Each
// early return leaves the existing Picture in place.
void Cad3DLabel::RenderView()
{
    View* view = View::Current();
    const bool printing = g_Device && g_Device->printing;
    const uint32_t purpose = printing ? kPrintPurpose : kInteractivePurpose;
    int32_t size[2];
    PictureSize(FrameSize[0], FrameSize[1], printing, size);
    // Size and purpose are recorded before the device test, so they are up to date even when
    // nothing can be rendered.
    LastPictureSize[0] = size[0];
    LastPictureSize[1] = size[1];
    LastRenderPurpose = purpose;
    if (!g_Device || !g_D3DContext)
        return;
    if (view)
        view->UpdateRenderContext(2);
    const float r = FrameSize[0] / std::max(FrameSize[1], 1.0f);
    const float n = view ? view->nearPlane : 6.0f, f = view ? view->farPlane : 48000.0f;
    Camera camera;
    camera.SetView(CameraPosition, -Heading * kDegrees, Pitch * kDegrees);
    // Half of a 60 degree vertical field of view, the same angle as the 1.047198 radians given to
    // the context. Dividing by r widens the view to the frame: at 240 x 180, m[5] is about 1.732
    // and m[0] about 1.299. The depth terms map the near plane to 0 and the far plane to 1.
    const float t = std::tan(30.0f * kDegrees);
    Mat4 projection{};
    projection.m[0] = 1.0f / (t * r);
    projection.m[5] = 1.0f / t;
    projection.m[10] = f / (f - n);
    projection.m[11] = 1.0f;
    projection.m[14] = n * f / (n - f);

    RenderTarget target;
    target.Create(size, nullptr, true);
    target.outputView = target.ldrA.target;
    // The pixel buffer below is sized from the request, so a target of another size cannot be read
    // into it.
    if (target.size[0] != size[0] || target.size[1] != size[1]) {
        target.Release();
        return;
    }
    const RenderContext* own = view ? view->cameras[2].renderContext.get() : nullptr;
    // Works on a copy, so the flags and mode changed below do not reach the view's own lighting.
    LightingRecord lighting = own ? own->lighting : LightingRecord{};
    if (EnableDof)
        lighting.featureFlags |= 0x10u;
    else
        lighting.featureFlags &= ~0x10u;
    lighting.featureFlags &= ~0xEC4u;
    lighting.mode = printing ? 3 : 4;
    RenderContext context(2, purpose, &target, nullptr, camera, projection, 1.047198f, n, f, TheRenderHost().NextId(),
                          &lighting, false);
    // The active context is shared state. It is remembered here and put back before the target is
    // released, otherwise later drawing would go on with a context that ends with this method.
    RenderContext* previous = RenderContext::Current();
    RenderContext::Activate(&context);
    g_Device->Render(nullptr, 0xFFFFFFFFu, nullptr);
    std::vector<uint32_t> pixels(size_t(size[0]) * size_t(size[1]), 0u);
    // The commands have to be submitted and finished before the texture is read, or the pixels
    // could be incomplete. Each pixel takes 4 bytes, so a 512 wide picture has rows of 2048 bytes.
    g_D3DContext->Flush();
    g_Device->WaitForGpu();
    const bool read = g_D3DContext->ReadTexture(target.ldrA.texture, pixels.data(), uint32_t(size[0]) * 4) == gpu::kOk;
    RenderContext::Activate(previous);
    target.Release();
    if (!read)
        return;
    if (Texture* picture = TheDesignHost().CreatePixelTexture(pixels.data(), uint32_t(size[0]), uint32_t(size[1])))
        Picture.Reset(picture);
}

namespace {
// The leader points among the ids, highest index first: only they may go.
std::vector<int> LeaderPointIds(const Shape& shape, const std::vector<int>& ids)
{
    std::vector<int> leader;
    if (shape.curves.empty())
        return leader;
    const int count = int(shape.curves[0]->points.size());
    // Takes ids on slot 0, curve 0 and below the last two points, which are the frame centre and
    // camera. Ids are compared by their point part alone, so a point named twice is counted and
    // deleted once.
    for (int id : ids)
        if (SubObjectId::Slot(id) == 0 && SubObjectId::Curve(id) == 0 && SubObjectId::Point(id) < count - 2 &&
            std::find(leader.begin(), leader.end(), SubObjectId::PointOnly(id)) == leader.end())
            leader.push_back(SubObjectId::PointOnly(id));
    // Deleting from the highest index down keeps the lower ids valid: removing 1 before 3 would
    // shift point 3 to index 2.
    std::sort(leader.begin(), leader.end(),
              [](int a, int b) { return SubObjectId::Point(a) > SubObjectId::Point(b); });
    return leader;
}
} // namespace

bool Cad3DLabel::CanDeletePoints(const std::vector<int>& ids) const
{
    const std::vector<int> leader = LeaderPointIds(shape, ids);
    // With 5 points, 3 are leader points: two may go, leaving 3, but not all three. Ids of the
    // centre or camera are ignored rather than causing a refusal.
    return !leader.empty() && shape.curves[0]->points.size() - leader.size() >= 3;
}

void Cad3DLabel::DeletePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>* records)
{
    // A label keeps its frame centre, its camera point and at least one leader point.
    if (!CanDeletePoints(ids))
        return;
    // The request is carried out for every leader point named or, when CanDeletePoints refuses,
    // for none. Records are appended in the order of deletion, highest index first.
    for (int id : LeaderPointIds(shape, ids)) {
        PointDeleteRecord record;
        shape.DeletePoint(id, records ? &record : nullptr);
        if (records)
            records->push_back(record);
        if (shape.curves.empty())
            break;
    }
    MarkChanged(1);
}

void Cad3DLabel::DeleteShapePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records)
{
    DeletePoints(ids, &records);
}

void Cad3DLabel::Notify(int code)
{
    if (code == 8)
        MarkChanged(1);
}

void Cad3DLabel::Select(bool on)
{
    // Selection decides whether Rebuild renders the real view or shows the blank picture, so a
    // change of state needs a rebuild. The test must come before the base class stores the new
    // state.
    if (on != IsSelected())
        MarkChanged(1);
    Object::Select(on);
}

void Cad3DLabel::SetTransform(const Mat4& matrix)
{
    shape.transform = matrix;
    MarkChanged(1);
}

// Sets Angle to the starting angle plus the change, so repeated calls during one turn do not add
// up. Rebuild turns the frame and caption by it; the camera's Heading is not altered here.
void Cad3DLabel::Rotate(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, float angle, float change)
{
    float a = angle + change;
    if (!std::isfinite(a))
        a = 0.0f;
    // Brings the angle into the range from -pi up to but not including pi: 3.0 + 1.0 = 4.0 becomes
    // about -2.283. The fmod keeps the loops to a single pass even for huge angles.
    a = std::fmod(a, 2.0f * kPi);
    while (a >= kPi)
        a -= 2.0f * kPi;
    while (a < -kPi)
        a += 2.0f * kPi;
    Angle = a;
    Object::Rotate(saved, centre, ownPivot, angle, change);
}

// Besides moving the shape, carries the camera's heading through the matrix. A negative m[0]
// counts as a mirror and makes left and right alignment change places.
void Cad3DLabel::TransformBy(const Mat4& matrix)
{
    const bool mirror = matrix.m[0] < 0.0f;
    if (mirror && (TextAlign == AlignLeft || TextAlign == AlignRight))
        TextAlign = TextAlign == AlignLeft ? AlignRight : AlignLeft;
    shape.Transform(matrix);
    Vec3 forward{0, 0, 1};
    Mat4 turn = kIdentityMatrix;
    Mat4RotateY(turn, -Heading * kDegrees);
    Mat4TransformPoints(turn, &forward, 1);
    Mat4 linear = matrix;
    // A direction must not be shifted, so the translation is removed before the matrix is applied
    // to it.
    linear.m[12] = linear.m[13] = linear.m[14] = 0.0f;
    Mat4TransformPoints(linear, &forward, 1);
    float heading = -(HeadingAngle(forward) + kPi / 2) * kRadiansToDegrees;
    // A heading that is not finite is discarded and the old one kept. Otherwise it is brought into
    // 0 to 360: -30 becomes 330.
    if (std::isfinite(heading)) {
        while (heading < 0.0f)
            heading += 360.0f;
        while (heading >= 360.0f)
            heading -= 360.0f;
        Heading = heading;
    }
    if (mirror && (Text->alignment == RTextAlignLeft || Text->alignment == RTextAlignRight)) {
        Text->alignment = Text->alignment == RTextAlignLeft ? RTextAlignRight : RTextAlignLeft;
        // The layout was made for the old alignment; Rebuild makes a new one when there is none.
        Text->layout.reset();
    }
    MarkChanged(1);
}

void Cad3DLabel::GetHoverInfo(std::wstring& name, int& nameId) const
{
    nameId = int(kNameId);
    name.clear();
}

// ---- Rows ----

void Cad3DLabel::GetProps(PropList& props) const
{
    // The title row is added only to an empty list, so a list that already has rows keeps its own
    // heading.
    if (props.empty())
        props.Set(Prop(11, LoadStringWithArg(6445, kNameId), kTitleType, {}, {}, {}, 0, 0));
    props.Set(Group(12, 6229, L"1"));
    props.Set(List(13, ShapeType, Choices(6508, 6509)));
    props.Set(List(21, PrintStyle, Choices(7163, 7164)));
    props.Set(List(14, ArrowIndex, ArrowChoices()));
    props.Set(Prop::MakeFloat(15, kLengthKind, ArrowSize, 1, 0.1f, 120.0f, StringTable::Text(6584)));
    props.Set(Prop::MakeFloat(16, kLengthKind, Size[0], 0, 60, 6000, StringTable::Text(6425), 60, 3000));
    props.Set(Prop::MakeFloat(17, kLengthKind, Size[1], 0, 60, 6000, StringTable::Text(6303), 60, 3000));
    props.Set(Prop::MakeFloat(18, kLengthKind, Elevation, 0, 12, 7200, StringTable::Text(6289), 1, 360));
    props.Set(Prop::MakeFloat(19, kAngleKind, Heading, 0, 0, 360, StringTable::Text(6280)));
    props.Set(Prop::MakeFloat(20, kAngleKind, Pitch, 0, -45, 89, StringTable::Text(6244)));
    props.Set(Prop(22, EnableDof ? L"1" : L"0", kCheckType, StringTable::Text(10303), {}, L"0", 0, 0));
    props.Set(Prop::MakeFloat(23, kLengthKind, DofStart, 0, 0, 3600, StringTable::Text(10304)));
    props.Set(Prop::MakeFloat(24, kLengthKind, DofRange, 0, 96, 1200, StringTable::Text(10305)));
    props.Set(Prop::MakeFloat(25, kPlainKind, DofBlur, 0, 10, 100, StringTable::Text(10306)));
    props.Set(Prop(26, lineStyle.Format(), kLineStyleType, L"1,0,2", {}, {}, 0, 0));
    props.Set(Prop(kToggleRow, StringTable::Text(6286), kToggleType, L"0,2", {}, {}, 0, 0));
    props.Set(Prop(kEditViewRow, StringTable::Text(10298), kToggleType, L"1,2", {}, {}, 0, 0));
    std::wstring curveType;
    GetProperty(kCurveTypeRow, curveType);
    props.Set(Prop(kCurveTypeRow, curveType, kCurveType, StringTable::Text(6121), L"1", {}, 0, 0));
    props.Set(Group(30, 6676, L"0"));
    std::wstring packed;
    Text->ToString(packed);
    props.Set(Prop(kTextRow, packed, kRichTextType, StringTable::Text(6398), L"0", L"1", 0, 0));
    props.Set(Prop(32, FaceName(*Text), kFontType, {}, {}, {}, 0, 0));
    props.Set(List(33, TextAlign, Choices(6705, 6706)));
    props.Set(Prop(34, Text->GetStyleFlags(), kFontStyleType, StringTable::Text(6403) + L"," + StringTable::Text(10145), {},
                   {}, 0, 0));
    props.Set(Prop::MakeFloat(35, kLengthKind, TextHeight, 0, 1, 720, StringTable::Text(6372)));
    props.Set(Prop::MakeFloat(36, kPlainKind, TextPadding, 0, 0, 100, StringTable::Text(10148)));
    props.Set(Prop(37, std::to_wstring(Text->GetColor()), kColorType, StringTable::Text(6266), {}, {}, 0, 0));
}

// Gives one row's value as text. An id the label does not know leaves the value untouched.
void Cad3DLabel::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    switch (id) {
    case 13: value = std::to_wstring(ShapeType); break;
    case 14: value = std::to_wstring(ArrowIndex); break;
    case 21: value = std::to_wstring(PrintStyle); break;
    case 22: value = EnableDof ? L"1" : L"0"; break;
    case 33: value = std::to_wstring(TextAlign); break;
    case 15: value = FloatText(ArrowSize); break;
    case 16: value = FloatText(Size[0]); break;
    case 17: value = FloatText(Size[1]); break;
    case 18: value = FloatText(Elevation); break;
    case 19: value = FloatText(Heading); break;
    case 20: value = FloatText(Pitch); break;
    case 23: value = FloatText(DofStart); break;
    case 24: value = FloatText(DofRange); break;
    case 25: value = FloatText(DofBlur); break;
    case 35: value = FloatText(TextHeight); break;
    case 36: value = FloatText(TextPadding); break;
    case 26: value = lineStyle.Format(); break;
    // This row and the caption return early: the outline code fills the undo data itself, and the
    // caption's packed string needs nothing further.
    case kCurveTypeRow: OutlineRows::Get(shape, OutlineRows::kCurveType, value, undo); return;
    case kTextRow: Text->ToString(value); return;
    case 32: value = FaceName(*Text); break;
    case 34: value = Text->GetStyleFlags(); break;
    case 37: value = std::to_wstring(Text->GetColor()); break;
    default: return;
    }
    // Face, style and colour act on the text object as a whole, so the undo data also carries the
    // text itself. SetProperty takes it back from there.
    if (undo && (id == 32 || id == 34 || id == 37))
        PutText(*undo, *Text);
}

// Applies one row's text to the label, with numbers limited as in Setup. An unknown id, or a curve
// type the outline refuses, returns before MarkChanged and causes no rebuild.
void Cad3DLabel::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    const float number = ReadNumber(value, 0.0f);
    switch (id) {
    case 13: ShapeType = ReadInt(value); break;
    case 14: ArrowIndex = ReadInt(value); break;
    case 21: PrintStyle = std::clamp(ReadInt(value), 0, 3); break;
    case 33: TextAlign = ReadInt(value); break;
    case 15: ArrowSize = Bounded(number, 0.0f, 120.0f); break;
    case 16: Size[0] = Bounded(number, 0.0f, 6000.0f); break;
    case 17: Size[1] = Bounded(number, 0.0f, 6000.0f); break;
    case 18: Elevation = Bounded(number, -7200.0f, 7200.0f); break;
    case 19: Heading = Bounded(number, -360.0f, 360.0f); break;
    case 20: Pitch = Bounded(number, -90.0f, 90.0f); break;
    case 23: DofStart = Bounded(number, 0.0f, 36000.0f); break;
    case 24: DofRange = Bounded(number, 0.0f, 36000.0f); break;
    case 25: DofBlur = Bounded(number, 0.0f, 100.0f); break;
    case 35: TextHeight = Bounded(number, 0.0f, 720.0f); break;
    case 36: TextPadding = Bounded(number, 0.0f, 100.0f); break;
    case 22: EnableDof = ReadInt(value) > 0; break;
    case 26: lineStyle.Parse(value); break;
    case kTextRow: Text->FromString(value); break;
    case kCurveTypeRow:
        if (!OutlineRows::Set(shape, OutlineRows::kCurveType, value, undo))
            return;
        break;
    case 32: Text->SetFont(TheRenderHost().FindFontOrDefault(value)); break;
    case 34: Text->SetStyleFlags(value); break;
    case 37: Text->SetColor(ReadColor(value)); break;
    default: return;
    }
    // Must follow the switch: the saved text then replaces the result of setting a single face,
    // style or colour.
    if (undo && (id == 32 || id == 34 || id == 37))
        TakeText(*undo, *Text);
    MarkChanged(1);
}

std::unique_ptr<PropDlg> Cad3DLabel::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<Cad3DLabelPropDlg>();
    panel->InitForSelection(selection, -1, -1, kToggleRow, kCurveTypeRow, -1);
    return panel;
}

// ---- Document ----

void Cad3DLabel::Save(PersistStream& stream)
{
    CadObject::Save(stream);
    stream.WriteInt(L"Version", kVersion);
    stream.WriteUnsigned(L"ShapeType", uint32_t(ShapeType));
    // The name is stored because the index depends on which arrow files are present; Load looks
    // the index up again.
    stream.WriteValue(L"ArrowName", ArrowName(ArrowIndex));
    stream.WriteValue(L"ArrowSize", FloatToText(ArrowSize, 0));
    stream.WriteValue(L"LineStyle", lineStyle.Format());
    stream.WriteValue(L"Size", FloatsToText(Size, 2, 0));
    stream.WriteValue(L"Angle", FloatToText(Angle, 0));
    stream.WriteUnsigned(L"TextAlign", uint32_t(TextAlign));
    stream.WriteValue(L"TextHeight", FloatToText(TextHeight, 0));
    Text->Save(stream);
    stream.WriteInt(L"EnableDof", EnableDof ? 1 : 0);
    stream.WriteValue(L"DofStart", FloatToText(DofStart, 0));
    stream.WriteValue(L"DofRange", FloatToText(DofRange, 0));
    stream.WriteValue(L"DofBlur", FloatToText(DofBlur, 0));
    stream.WriteValue(L"Elevation", FloatToText(Elevation, 0));
    stream.WriteValue(L"Heading", FloatToText(Heading, 0));
    stream.WriteValue(L"Pitch", FloatToText(Pitch, 0));
    stream.WriteUnsigned(L"PrintStyle", uint32_t(PrintStyle));
    stream.WriteValue(L"TextPadding", FloatToText(TextPadding, 0));
    shape.Save(stream);
}

// Reads both the current form and older ones. Text that cannot be read as a number and values out
// of range are brought into the ranges SetProperty uses, and a missing version counts as 0, thus
// as old.
void Cad3DLabel::Load(PersistStream& stream)
{
    CadObject::Load(stream);
    int32_t version = 0;
    stream.ReadInt(L"Version", version);
    uint32_t type = 0;
    stream.ReadUnsigned(L"ShapeType", type);
    std::wstring arrowName;
    stream.ReadValue(L"ArrowName", arrowName);
    ArrowSize = Bounded(ReadFloatKey(stream, L"ArrowSize", 0.0f), 0.0f, 120.0f);
    std::wstring line;
    stream.ReadValue(L"LineStyle", line);
    Size[0] = Size[1] = 0.0f;
    std::wstring size;
    if (stream.ReadValue(L"Size", size)) {
        float w = 0, d = 0;
        // Both numbers are required: "240,180" sets width and depth, while "240" alone leaves both
        // at 0.
        if (std::swscanf(size.c_str(), L"%f,%f", &w, &d) == 2) {
            Size[0] = Bounded(w, 0.0f, 6000.0f);
            Size[1] = Bounded(d, 0.0f, 6000.0f);
        }
    }
    Angle = Bounded(ReadFloatKey(stream, L"Angle", 0.0f), -2.0f * kPi, 2.0f * kPi);
    uint32_t align = 0;
    if (version >= kVersion) {
        stream.ReadUnsigned(L"TextAlign", align);
        TextHeight = Bounded(ReadFloatKey(stream, L"TextHeight", 0.0f), 0.0f, 720.0f);
        Text->Load(stream);
        int32_t dof = 0;
        EnableDof = stream.ReadInt(L"EnableDof", dof) && dof > 0;
        DofStart = Bounded(ReadFloatKey(stream, L"DofStart", 0.0f), 0.0f, 36000.0f);
        DofRange = Bounded(ReadFloatKey(stream, L"DofRange", 0.0f), 0.0f, 36000.0f);
        DofBlur = Bounded(ReadFloatKey(stream, L"DofBlur", 0.0f), 0.0f, 100.0f);
    } else {
        LegacyText legacy;
        ReadLegacyText(stream, legacy);
        int32_t style = 0;
        stream.ReadInt(L"TextStyle", style);
        stream.ReadUnsigned(L"TextAlign", align);
        TextHeight = Bounded(ReadFloatKey(stream, L"TextHeight", 0.0f), 0.0f, 720.0f);
        // Older labels without a colour were black: read as 0 they would not show at all.
        uint32_t colour = SwapRedBlue(kBlack);
        stream.ReadUnsigned(L"TextColor", colour);
        // Older labels kept a single style number: 1 is italic, 2 bold, 3 both, and anything else
        // plain.
        const uint32_t flags = style == 1 ? RTextItalic : style == 2 ? RTextBold : style == 3 ? RTextBold | RTextItalic : 0u;
        Text->SetText(legacy.text, TheRenderHost().FindFontOrDefault(legacy.face), flags, RTextAlignCentre,
                      SwapRedBlue(colour), Text->trimToInk);
    }
    Elevation = Bounded(ReadFloatKey(stream, L"Elevation", 0.0f), -7200.0f, 7200.0f);
    Heading = Bounded(ReadFloatKey(stream, L"Heading", 0.0f), -360.0f, 360.0f);
    Pitch = Bounded(ReadFloatKey(stream, L"Pitch", 0.0f), -90.0f, 90.0f);
    uint32_t style = 0;
    stream.ReadUnsigned(L"PrintStyle", style);
    TextPadding = Bounded(ReadFloatKey(stream, L"TextPadding", 20.0f), 0.0f, 100.0f);
    shape.Load(stream);
    // Set again after the shape is read, so the three-point minimum holds whatever the load leaves
    // there.
    shape.minPoints = 3;
    lineStyle.Parse(line);
    // Capped at the largest signed value so that the conversion cannot turn negative.
    TextAlign = int32_t(std::min<uint32_t>(align, 2147483647u));
    // A frame kind this program does not know is drawn as a rectangle.
    ShapeType = type <= 2 ? int32_t(type) : 0;
    // Older labels numbered the print styles differently: 5, 6 and 7 become 1, 2 and 3, and others
    // become 0. Current values above 3 also become 0.
    if (version < kVersion)
        PrintStyle = style == 5 ? 1 : style == 6 ? 2 : style == 7 ? 3 : 0;
    else
        PrintStyle = style <= 3 ? int32_t(style) : 0;
    ArrowIndex = ArrowShapes::FindByName(arrowName);
    MarkChanged(1);
}

// ---- Geometry ----

void Cad3DLabel::Rebuild()
{
    FreeMesh();
    LeaderLine.Clear();
    FrameOutline.Clear();
    TextBox.Clear();
    m_frameLine.reset();
    m_leaderLine.reset();
    Bounds = kEmptyBox3;
    if (shape.curves.empty() || shape.curves[0]->points.size() < 3)
        return;
    Curve& outline = *shape.curves[0];
    const size_t count = outline.points.size();
    // The frame centre and camera are plain positions, so the segments belonging to them are kept
    // straight.
    outline.points[count - 2].type = CurvePoint::Line;
    outline.points[count - 1].type = CurvePoint::Line;
    shape.Rebuild(0, 0.0f);

    // Works on a copy, so moving it to world space and removing its camera point leave the stored
    // outline alone.
    Curve world = outline;
    world.Transform(shape.transform);
    const Vec3 camera = world.points.back().position;
    // Elevation counts from the ground below the camera: ground at 12 and an elevation of 72 put
    // it at 84.
    CameraPosition = {camera.x, TheDesignHost().GroundHeight(camera.x, camera.z) + Elevation, camera.z};
    FrameCentre = world.points[count - 2].position;
    // Without the camera point the leader ends at the frame centre, and is later cut back to the
    // frame's edge.
    world.points.pop_back();
    std::vector<Vec3> leader;
    world.closed = false;
    world.Sample(leader, false, nullptr);
    SimplifyPolyline(leader, false, nullptr, 0.05f);
    if (leader.empty())
        leader.push_back(FrameCentre);
    // Repeats a lone point so that the later steps always get a line of at least two points.
    while (leader.size() < 2)
        leader.push_back(leader.front());

    if (CameraModel && CameraModel->Root()) {
        Mat4 m = kIdentityMatrix;
        Mat4RotateX(m, Pitch * kDegrees);
        Mat4RotateY(m, -Heading * kDegrees);
        if (!(CameraPosition.x == 0 && CameraPosition.y == 0 && CameraPosition.z == 0))
            Mat4TranslateVec(m, CameraPosition);
        // The model's matrices are only updated when the camera has really moved or turned.
        if (!Mat4NearlyEqual(m, CameraModel->Root()->local, 1e-5f)) {
            CameraModel->Root()->local = m;
            CameraModel->MarkChanged();
            CameraModel->UpdateMatrices();
        }
    }

    const float cx = FrameCentre.x, cz = FrameCentre.z, W = Size[0], D = Size[1];
    // A 240 x 180 frame centred on (100, 50) runs from x = -20 to 220 and z = -40 to 140.
    const Box3 rect{cx - W / 2, 0.0f, cz - D / 2, cx + W / 2, 0.0f, cz + D / 2};
    FrameSize[0] = W;
    FrameSize[1] = D;
    std::vector<Vec3> frame;
    float mx = cx, mz = cz;
    {
        Curve curve;
        curve.points = FramePoints(ShapeType, rect);
        if (!curve.points.empty()) {
            // The generated points get ids from 1000 upwards, and nextId is set past the highest
            // of them.
            for (size_t i = 0; i < curve.points.size(); ++i)
                curve.points[i].id = kFrameFirstId + int32_t(i);
            curve.nextId = curve.MaxPointId() + 1;
            curve.closed = true;
            curve.SetOrientation(1);
            curve.Sample(frame, false, nullptr);
            const Box3 b = curve.GetBounds();
            // The size and middle are taken from the finished curve, not from Size, so that
            // picture, mesh and caption fit the outline actually drawn.
            FrameSize[0] = b.maxX - b.minX;
            FrameSize[1] = b.maxZ - b.minZ;
            mx = (b.minX + b.maxX) / 2;
            mz = (b.minZ + b.maxZ) / 2;
        }
    }

    // Rendering the design is costly, so only selected labels and printed plans get a real
    // picture. It has to happen here, after the frame size is known and before the mesh below
    // takes the picture as its texture.
    if (IsSelected() || (g_Device && g_Device->printing))
        RenderView();
    else
        Picture.Reset(BlankPicture());

    Mat4 turn = kIdentityMatrix;
    // Moves the frame's middle to the origin, turns and moves back, so the frame turns about its
    // own centre. A middle at the origin needs neither move.
    const bool moved = !(mx == 0.0f && mz == 0.0f);
    if (moved)
        Mat4Translate(turn, -mx, 0.0f, -mz);
    Mat4RotateY(turn, Angle);
    if (moved)
        Mat4Translate(turn, mx, 0.0f, mz);
    if (!frame.empty())
        Mat4TransformPoints(turn, frame.data(), int(frame.size()));

    PlaceholderHeight = 24.0f;
    if (!Placeholder->layout)
        Placeholder->Layout(MeasureContext(), 1.0f, 1.0f, false);
    const float a = Placeholder->boxWidth;
    // The placeholder is 24 high and needs its width plus a margin of 24. With a = 5 that is 144;
    // a frame 72 wide gives 72 / 144 * 24 = 12.
    if (W < 24.0f * a + 24.0f)
        PlaceholderHeight = std::min(W / (24.0f * a + 24.0f) * 24.0f, 24.0f);
    {
        const float h = PlaceholderHeight;
        // The text's top left corner, half its width and height from the frame's middle, then
        // turned with the frame.
        Vec3 anchor{mx - h * a / 2, 0.0f, mz + h / 2};
        Mat4TransformPoints(turn, &anchor, 1);
        PlaceholderAnchor = anchor;
    }

    if (!frame.empty() && FrameSize[0] > 0.0f && FrameSize[1] > 0.0f) {
        // Picture coordinates: the frame's box before the turn, the top row on the +z side.
        Mat4 map = turn;
        // Undoing the turn first makes the picture turn with the frame. Across a 240 wide frame,
        // the left edge gives -120 / 240 + 0.5 = 0 and the right edge 1.
        Mat4Invert(map);
        if (moved)
            Mat4Translate(map, -mx, 0.0f, -mz);
        Mat4RotateX(map, -kPi / 2);
        Mat4Scale(map, 1.0f / FrameSize[0], -1.0f / FrameSize[1], 1.0f);
        Mat4Translate(map, 0.5f, 0.5f, 0.0f);
        Mesh mesh;
        mesh.AddPolygon(&frame, 1, {0, 1, 0}, map);
        Material material;
        material.type = 0;
        material.SetColor(1, 1, 1, 1);
        material.SetColorTexture(static_cast<Texture*>(Picture.Get()));
        material.SetShader(kAlphaMeshSlot);
        std::vector<ModelMesh*> made;
        mesh.Finish(made, material);
        // The label keeps one mesh, so further meshes are deleted here, as nothing else would hold
        // them.
        if (!made.empty()) {
            PictureMesh = made.front();
            for (size_t i = 1; i < made.size(); ++i)
                DeleteModelMesh(made[i]);
        }
    }

    // Bounds gathers the shape, frame, camera model, arrow and caption. Picking and the view
    // rectangle rest on it, so anything newly drawn has to be added as well.
    const Box3 polyBox = shape.poly.GetBounds();
    if (!Box3IsEmpty(polyBox)) {
        Box3Extend(Bounds, Box3Min(polyBox));
        Box3Extend(Bounds, Box3Max(polyBox));
    }
    ExtendBoundsByPoints(Bounds, frame);
    if (CameraModel && CameraModel->Root()) {
        const Box3 cameraBox = CameraModel->GetBounds();
        if (!Box3IsEmpty(cameraBox)) {
            Box3Extend(Bounds, Box3Min(cameraBox));
            Box3Extend(Bounds, Box3Max(cameraBox));
        }
    }
    if (!frame.empty()) {
        FrameOutline.points = frame;
        FrameOutline.closed = true;
    }

    // Starts as the whole leader, which is what remains when there is no frame to clip against.
    std::vector<Vec3> cut = leader;
    if (!frame.empty())
        ClipPolylineAtOutline(leader, frame, cut);
    int p = TextAlign;
    if (p == AlignAuto && !cut.empty())
        p = cut.back().z - 1.0f > cz ? AlignBottom : AlignTop;

    label::PlaceArrow(leader, ArrowIndex, ArrowSize, ArrowTransform, Bounds, cut);
    // A leader that lies wholly inside the frame can leave fewer than two points; LeaderLine then
    // stays empty and no line is drawn.
    if (cut.size() > 1) {
        LeaderLine.points = cut;
        LeaderLine.closed = false;
    }

    const float h = TextHeight, pad = h * TextPadding / 100.0f;
    if (!Text->layout)
        Text->Layout(MeasureContext(), 1.0f, 1.0f, false);
    // The layout is measured for a height of 1, so multiplying by TextHeight gives plan units. The
    // padding is a percentage: a height of 36 at 20 gives 7.2.
    const float w = h * Text->boxWidth, t = h * Text->boxHeight;
    float x = 0.0f, z = 0.0f;
    int32_t alignment = RTextAlignCentre;
    // x and z are the caption's top left corner before the turn. Above a 180 deep frame centred on
    // z = 50, a text 36 high with padding 7.2 starts at 183.2 and ends at 147.2, just 7.2 clear of
    // the edge at 140. Beside the frame, the lines are aligned towards it.
    switch (p) {
    case AlignLeft: x = cx - FrameSize[0] / 2 - w - pad, z = cz + t / 2, alignment = RTextAlignRight; break;
    case AlignRight: x = cx + FrameSize[0] / 2 + pad, z = cz + t / 2, alignment = RTextAlignLeft; break;
    case AlignTop: x = cx - w / 2, z = cz + FrameSize[1] / 2 + t + pad; break;
    default: x = cx - w / 2, z = cz - FrameSize[1] / 2 - pad; break;
    }
    if (Text->alignment != alignment) {
        Text->alignment = alignment;
        // Width and height were already read above, so the layout can be dropped here.
        Text->layout.reset();
    }
    std::vector<Vec3> corners = {{x, 0, z}, {x + w, 0, z}, {x + w, 0, z - t}, {x, 0, z - t}};
    // The turn is the frame's own, about the frame's middle, so the caption keeps its place beside
    // the turned frame.
    Mat4TransformPoints(turn, corners.data(), int(corners.size()));
    ExtendBoundsByPoints(Bounds, corners);
    {
        Curve box;
        box.SetPoints(corners, nullptr, true);
        // The closed box serves Pick, so a click on the caption finds the label.
        box.Sample(TextBox.points, false, nullptr);
        TextBox.closed = true;
    }
    Vec3 anchor{x, FrameCentre.y, z};
    Mat4TransformPoints(turn, &anchor, 1);
    TextAnchor = anchor;
}

// ---- Drawing ----

void Cad3DLabel::DrawPlan()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || context->viewKind != 0)
        return;
    // A float holds every whole number of 24 bits exactly, so the masked priority keeps its order
    // without rounding.
    const float key = float(GetRenderPriority() & 0xFFFFFFu);
    if (lineStyle.type != 0 && LeaderLine.points.size() >= 2) {
        if (!m_leaderLine)
            m_leaderLine = std::make_unique<WideLine>(lineStyle, LeaderLine.points, false, kNone, 0.0f, false);
        m_leaderLine->Draw(lineStyle, key);
    }
    const float pixel = context->unitsPerPixel > 0.0f ? context->unitsPerPixel : 0.0f;
    // Keeps the arrow's line at least one pixel wide: a width of 0.5 at 2 units per pixel becomes
    // 2. The arrow cache uses this width as part of its key, so zooming can create new entries.
    const float width = lineStyle.type == 0 ? 0.0f : std::max(lineStyle.width, pixel);
    ArrowShapes::Draw(ArrowIndex, ArrowTransform, lineStyle.color, width);
    const bool blank = IsBlank();
    if (PictureMesh) {
        // Tints the blank picture. The colour need not be reset, since Rebuild makes a new mesh
        // with a white material whenever it changes the picture.
        if (blank)
            PictureMesh->material.SetColor(0.7960785f, 0.8352942f, 0.882353f, 1.0f);
        PictureMesh->Draw(this, nullptr, nullptr, kIdentityMatrix, PlanShader::kTopKey);
    }
    if (FrameOutline.points.size() >= 2) {
        LineStyle solid = lineStyle;
        // The frame is drawn solid whatever the label's line type, even for type 0, which hides
        // the leader.
        solid.type = 1;
        if (!m_frameLine)
            m_frameLine = std::make_unique<WideLine>(solid, FrameOutline.points, true, kNone, 0.0f, false);
        m_frameLine->Draw(solid, key);
    }
    // The text sizes below are divided by the units per pixel, so that has to be above zero.
    if (pixel > 0.0f) {
        Vec2 at;
        if (blank && PlaceholderHeight > 0.0f &&
            !(ProjectPoint(PlaceholderAnchor, at, context->Viewport, context->ViewProjection) & OutBehind)) {
            const float s = PlaceholderHeight / pixel;
            if (s > 2.0f)
                Placeholder->Draw(at, s, Angle, 1.0f, 1.0f, PlanShader::kTopKey);
        }
        if (Text->charCount > 0 && !(ProjectPoint(TextAnchor, at, context->Viewport, context->ViewProjection) & OutBehind)) {
            const float s = TextHeight / pixel;
            // Text of 2 pixels or less is left out: a height of 36 at 20 units per pixel is only
            // 1.8.
            if (s > 2.0f)
                Text->Draw(at, s, Angle, 1.0f, 1.0f, PlanShader::kTopKey);
        }
    }
    if (IsSelected() && context->purpose == 1 && CameraModel)
        CameraModel->Draw(this);
    DrawSelectionMarks(shape);
}

void Cad3DLabel::AddPlanShadows(PlanShadows& shadows)
{
    const RenderContext* context = RenderContext::Current();
    // Only the picture mesh is handed over for shadows, so a label without a frame adds none.
    if (!PictureMesh || !context)
        return;
    shadows.AddMesh(label::ShadowLift(), *PictureMesh);
}

Rect2 Cad3DLabel::GetViewRect() const
{
    return PlanViewRect(Bounds);
}

// ---- Picking ----

bool Cad3DLabel::AcceptsPick(const PickQuery& query) const
{
    const View* view = View::Current();
    // Picks are accepted only in view 0 and in modes 0 and 1.
    return view && view->currentView == 0 && (query.Mode == 0 || query.Mode == 1);
}

void Cad3DLabel::Pick(PickQuery& query)
{
    // Tests the shape together with the frame and caption outlines from the last Rebuild; these
    // are empty when the shape had too few points.
    label::Pick(query, this, IsSelected(), Bounds, shape.poly, {&FrameOutline, &TextBox});
}
