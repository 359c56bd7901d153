/*
 * Keeps a rich text on the plan through a few saved fields: position, angle in degrees, height,
 * spacing and transparency. Edits from the panel, a stream or a drag write those fields, bring
 * most of them into range and call MarkChanged. Rebuild then derives the matrix, the box and the
 * pick outline from them, so these hold old values until it has run. The text is measured at size
 * 1 and multiplied by Height, which lets one layout serve different heights. Drawing works from
 * the saved fields, while picking and the selection frame use the derived ones.
 */
#include "plan/objects/CadText.h"

#include "core/MathConst.h"
#include "core/GeomTests.h"
#include "core/Polyline.h"
#include "core/PickQuery.h"
#include "core/ScreenRect.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/DimensionRows.h"
#include "plan/dimensions/LineDrawing.h"
#include "plan/objects/CadTextPropDlg.h"
#include "render/RText.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/View.h"
#include "render/shaders/PlanShader.h"

#include <algorithm>
#include <cmath>

using namespace dimension;

namespace {

constexpr int kTitleType = 0, kColorType = 16;
constexpr int kLengthUnits = 1, kAngleUnits = 3, kPlainUnits = 0;
constexpr uint32_t kNameId = 6486;
constexpr float kDegrees = 0.017453292f, kRadiansToDegrees = 57.295776f;



// Brings an angle into one positive turn. fmod keeps the sign of its input, so -450 gives -90 and
// then 270; a NaN or infinite angle becomes 0.
float Wrap360(float degrees)
{
    if (!std::isfinite(degrees))
        return 0.0f;
    float a = std::fmod(degrees, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

// A height the text can be scaled by: a zero one would leave its matrix without an axis. Within
// the panel's range, as a design or a drag may give any number.
float BoundHeight(float height)
{
    // Zero, negative and non-finite heights become 1, while positive ones are clamped: 0.5 gives 1
    // and 5000 gives 2400.
    return std::isfinite(height) && height > 0.0f ? std::clamp(height, CadText::kMinHeight, CadText::kMaxHeight) : 1.0f;
}

// Carries one set of row values, so that the defaults table and a selected text build their rows
// through the same code.
struct RowValues
{
    const RText* text; // selections only
    std::wstring face, style;
    int alignment; // -1: no value
    float height, angle, spacing, transparency;
    uint32_t colour;
};

// The ids used here are the ones GetProperty and SetProperty switch on, so a row that is
// renumbered must change in all three places.
void AddRows(PropList& props, const RowValues& v)
{
    AddRichTextRows(props, v.text, L"CadText", v.face, v.style, v.alignment);
    props.Set(Prop::MakeFloat(17, kLengthUnits, v.height, 0, CadText::kMinHeight, CadText::kMaxHeight,
                              StringTable::Text(6372), 1, 960));
    props.Set(Prop::MakeFloat(18, kAngleUnits, v.angle, 0, 0, 360, StringTable::Text(6244)));
    props.Set(Prop::MakeFloat(19, kPlainUnits, v.spacing, 2, 1, 2, StringTable::Text(6679)));
    props.Set(Prop::MakeFloat(20, kPlainUnits, v.transparency, 0, 0, 80, StringTable::Text(6409)));
    props.Set(Prop(21, std::to_wstring(v.colour), kColorType, StringTable::Text(6266), {}, {}, 0, 0));
}

// Scales first, then turns, then moves, so the position itself is neither scaled nor turned. The
// angle is negated here, and SetTransform and Rotate reverse that sign when they work an angle out
// again.
Mat4 Placement(float sx, float sz, float angleDegrees, const Vec3& at)
{
    Mat4 m = kIdentityMatrix;
    Mat4Scale(m, sx, 1.0f, sz);
    Mat4RotateY(m, -angleDegrees * kDegrees);
    Mat4TranslateVec(m, at);
    return m;
}

} // namespace

CadText::CadText(const ObjectHandle& handle) : CadObject(handle), Text(std::make_unique<RText>()) {}

// Defined here because the header only forward-declares RText, and unique_ptr needs the complete
// type to delete it.
CadText::~CadText() = default;

PropList& CadText::DefaultProps()
{
    static PropList table;
    return table;
}

void CadText::InitDefaultProps()
{
    PropList& t = DefaultProps();
    // A filled table is left alone, so a repeated call neither overwrites changed defaults nor
    // registers them twice.
    if (!t.empty())
        return;
    t.Set(Prop(11, LoadStringWithArg(6438, kNameId), kTitleType, {}, {}, {}, 0, 0));
    AddRows(t, {nullptr, L"Arial", L"0000", -1, 48.0f, 0.0f, 1.0f, 0.0f, 0xFF000000u});
    RegisterDefaultProps(kClassId, t);
}

void CadText::Setup(const Vec3& position, const std::wstring& text, int32_t font, uint32_t styleFlags,
                    uint32_t colour, float height, float angle, int32_t alignment, float lineSpacing,
                    float transparency)
{
    AssignRenderPriority();
    Pos = position;
    Height = BoundHeight(height);
    // Numbers are made finite before they are stored, since they feed the matrix and the drawing
    // directly.
    Angle = Wrap360(angle);
    LineSpacing = std::isfinite(lineSpacing) ? lineSpacing : 1.0f;
    Transparency = std::isfinite(transparency) ? transparency : 0.0f;
    Text->SetText(text, font, styleFlags, std::clamp(alignment, 0, 2), colour, false);
    MarkChanged(1);
}

void CadText::GetHoverInfo(std::wstring& name, int& nameId) const
{
    nameId = int(kNameId);
    name.clear();
}

float CadText::GetAngle() const { return Angle * kDegrees; }

// Measures the text only when its layout has been dropped. Code that changes the alignment resets
// the layout for this reason; otherwise the old box would stay in use.
void CadText::LayOut()
{
    if (!Text->layout)
        Text->Layout(MeasureContext(), LineSpacing, 1.0f, false);
}

// ---- Rows ----

void CadText::ListProperties(PropList& props) const
{
    // The title goes only into an empty list, so a list that already has rows keeps its own
    // heading.
    if (props.empty())
        props.Set(Prop(11, LoadStringWithArg(6445, kNameId), kTitleType, {}, {}, {}, 0, 0));
    std::wstring style;
    // Read through GetProperty so that an empty text gets the same substitute style here as in a
    // single query.
    GetProperty(16, style);
    AddRows(props, {Text.get(), FaceName(*Text), style, Text->alignment, Height, Angle, LineSpacing, Transparency,
                    Text->GetColor()});
}

void CadText::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    switch (id) {
    // Returns before the undo step: the value is already the whole text in the form FromString
    // reads back.
    case 13: Text->ToString(value); return;
    case 14: value = FaceName(*Text); break;
    case 15: value = std::to_wstring(Text->alignment); break;
    case 16: value = Text->charCount > 0 ? Text->GetStyleFlags() : L"1111"; break;
    case 17: value = FloatText(Height); break;
    case 18: value = FloatText(Angle); break;
    case 19: value = FloatText(LineSpacing); break;
    case 20: value = FloatText(Transparency); break;
    case 21: value = std::to_wstring(Text->GetColor()); break;
    default: return;
    }
    // These four change the rich text itself, and one value may not describe mixed formatting, so
    // undo keeps the text as a whole. The numeric rows need only their value.
    if (undo && (id == 14 || id == 15 || id == 16 || id == 21))
        PutText(*undo, *Text);
}

void CadText::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    switch (id) {
    case 13: Text->FromString(value); break;
    case 14: Text->SetFont(TheRenderHost().FindFontOrDefault(value)); break;
    case 15: {
        const int32_t alignment = std::clamp(ReadInt(value), 0, 2);
        // An unchanged alignment keeps the layout and spares a new measurement.
        if (alignment != Text->alignment) {
            Text->alignment = alignment;
            Text->layout.reset();
        }
        break;
    }
    case 16: Text->SetStyleFlags(value); break;
    case 17: Height = BoundHeight(ReadNumber(value, Height)); break;
    case 18: Angle = ReadNumber(value, Angle); break;
    case 19: LineSpacing = ReadNumber(value, LineSpacing); break;
    case 20: Transparency = ReadNumber(value, Transparency); break;
    case 21: Text->SetColor(ReadColor(value)); break;
    default: return;
    }
    // Runs after the switch so that the stored text replaces whatever the plain value has just
    // applied. The ids must match those for which GetProperty stores a text.
    if (undo && (id == 14 || id == 15 || id == 16 || id == 21))
        TakeText(*undo, *Text);
    MarkChanged(1);
}

std::unique_ptr<PropDlg> CadText::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<CadTextPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

// ---- Document ----

void CadText::Save(PersistStream& stream)
{
    CadObject::Save(stream);
    // Load chooses between the two text formats by this number.
    stream.WriteInt(L"Version", kVersion);
    std::wstring pos;
    AppendFloatText(pos, Pos.x, L',');
    AppendFloatText(pos, Pos.y, L',');
    AppendFloatText(pos, Pos.z, 0);
    stream.WriteValue(L"Pos", pos);
    stream.WriteValue(L"Height", FloatToText(Height, 0));
    Text->Save(stream);
    stream.WriteValue(L"Angle", FloatToText(Angle, 0));
    stream.WriteValue(L"Transparency", FloatToText(Transparency, 0));
    stream.WriteValue(L"LineSpacing", FloatToText(LineSpacing, 0));
}

void CadText::Load(PersistStream& stream)
{
    CadObject::Load(stream);
    int32_t version = 0;
    stream.ReadInt(L"Version", version);
    Pos = ReadPositionKey(stream, L"Pos");
    // Versions below 100 keep the font, style, alignment and colour under separate keys, which are
    // gathered and converted into a rich text. Position, angle, transparency and spacing are read
    // alike for both.
    if (version >= kVersion) {
        Height = BoundHeight(ReadFloatKey(stream, L"Height", 0.0f));
        Text->Load(stream);
    } else {
        LegacyText legacy;
        ReadLegacyText(stream, legacy);
        int32_t align = 0, style = 0;
        stream.ReadInt(L"Align", align);
        stream.ReadInt(L"Style", style);
        Height = BoundHeight(ReadFloatKey(stream, L"Height", 0.0f));
        stream.ReadUnsigned(L"Color", legacy.colour);
        // Older designs counted italic as 1 and bold as 2.
        const uint32_t flags = style == 1 ? RTextItalic : style == 2 ? RTextBold : style == 3 ? RTextBold | RTextItalic : 0u;
        ApplyLegacyText(legacy, flags, align, *Text);
    }
    Angle = Wrap360(ReadFloatKey(stream, L"Angle", 0.0f));
    Transparency = ReadFloatKey(stream, L"Transparency", 0.0f);
    LineSpacing = ReadFloatKey(stream, L"LineSpacing", 1.0f);
    MarkChanged(1);
}

// ---- Geometry ----

void CadText::Rebuild()
{
    // Must come first, as the box below is built from the measured width and height.
    LayOut();
    World = Placement(Height, Height, Angle, Pos);
    // Maps a unit square onto the text's rectangle, which extends from Pos along x and towards
    // negative z. With height 48, a measured box of 5 by 1, angle 0 and Pos at the origin, it
    // covers x 0 to 240 and z -48 to 0.
    const Mat4 box = Placement(Height * Text->boxWidth, Height * Text->boxHeight, Angle, Pos);
    Bounds = kEmptyBox3;
    for (const Vec3& corner : {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{1, 0, -1}, Vec3{0, 0, -1}})
        Box3Extend(Bounds, Through(box, corner));
    if (!Box3IsEmpty(Bounds)) {
        // A margin of one hundredth of the height, 0.48 for a height of 48, keeps the frame off
        // the letters.
        const float grow = Height * 0.01f;
        Bounds.minX -= grow;
        Bounds.maxX += grow;
        Bounds.minZ -= grow;
        Bounds.maxZ += grow;
    }
    Outline.Clear();
    // Taken from the axis-aligned bounds, so a turned text is also picked in the corners around
    // it.
    Outline.points = {{Bounds.minX, 0, Bounds.maxZ}, {Bounds.maxX, 0, Bounds.maxZ}, {Bounds.maxX, 0, Bounds.minZ},
                      {Bounds.minX, 0, Bounds.minZ}};
    Outline.closed = true;
}

// Splits a matrix back into the saved fields. Height comes from the length of the z axis alone, so
// a different scale along x is dropped.
void CadText::SetTransform(const Mat4& matrix)
{
    Pos = {matrix.m[12], matrix.m[13], matrix.m[14]};
    Vec3 x{matrix.m[0], matrix.m[1], matrix.m[2]};
    Vec3 z{matrix.m[8], matrix.m[9], matrix.m[10]};
    Vec3Normalize(x);
    const float length = Length(z);
    Height = BoundHeight(length);
    // A zero axis is left as it is to avoid dividing by zero.
    if (length > 0.0f)
        z = z * (1.0f / length);
    // The mirror cases below move Pos by the measured box, so the layout must exist by now.
    LayOut();
    // Positive when the axes have changed handedness: unturned axes give -1, and flipping either x
    // or z gives 1.
    if (z.x * x.z - z.z * x.x > 0.0f) {
        // Mirrored: the text stays readable.
        if (z.z < 0.0f) {
            // The flipped text covers the other side of Pos along z; moving the origin to the far
            // edge and reversing z keeps it on the same ground.
            Pos = Pos - z * (Height * Text->boxHeight);
            z = z * -1.0f;
        } else {
            // The line now runs backwards from Pos, so the origin moves to its far end. Left and
            // right alignment swap so that the lines stay flush with the same mirrored edge;
            // centred text needs no change.
            Pos = Pos + x * (Height * Text->boxWidth);
            if (Text->alignment != RTextAlignCentre) {
                Text->alignment = Text->alignment == RTextAlignLeft ? RTextAlignRight : RTextAlignLeft;
                Text->layout.reset();
            }
        }
    }
    // Taken from z because x still points backwards after the second mirror case.
    Angle = Wrap360(-(HeadingAngle(z) + kPi / 2.0f) * kRadiansToDegrees);
    MarkChanged(1);
}

void CadText::TransformBy(const Mat4& matrix)
{
    // Starts from the matrix of the last Rebuild, and goes through SetTransform so that mirroring
    // is handled there.
    Mat4 m = World;
    Mat4Multiply(m, matrix);
    SetTransform(m);
}

void CadText::Translate(const Mat4& reference, const Vec3& /*position*/, const Vec3& offset, bool /*heightOnly*/,
                        bool /*snap*/)
{
    // Counts from the reference matrix rather than the current Pos, so repeated calls during a
    // drag do not add up. The height above the plan is set to 0.
    Pos = {reference.m[12] + offset.x, 0.0f, reference.m[14] + offset.z};
    MarkChanged(1);
}

void CadText::Rotate(const Mat4& saved, const Vec3& centre, const Vec3& /*ownPivot*/, float angle, float change)
{
    // Moves the centre to the origin, turns, and moves back, starting from the saved position.
    Mat4 turn = kIdentityMatrix;
    Mat4TranslateVec(turn, Vec3{-centre.x, -centre.y, -centre.z});
    Mat4RotateY(turn, change);
    Mat4TranslateVec(turn, centre);
    Pos = Through(turn, {saved.m[12], saved.m[13], saved.m[14]});
    // Subtracted because Placement negates the angle. Starting at 0 with a change of a quarter
    // turn gives -90 degrees, stored as 270.
    float a = angle - change;
    if (!std::isfinite(a))
        a = 0.0f;
    a = std::fmod(a, kTwoPi);
    if (a < 0.0f)
        a += kTwoPi;
    Angle = Wrap360(a * kRadiansToDegrees);
    MarkChanged(1);
}

void CadText::Scale(const Mat4& saved, const Vec3& centre, const Vec3& /*ownPivot*/, const Vec3& start,
                    const Vec3& change)
{
    const float a = BoundHeight(start.x);
    float f = 1.0f + std::max(change.x, change.z);
    // The factor is limited, not just the height, so that position and size stop together. A
    // height of 2000 asked to double gets 1.2 and ends at 2400; a point 100 from the centre moves
    // to 120.
    f = std::clamp(f, kMinHeight / a, kMaxHeight / a);
    const Vec3 saved0{saved.m[12], saved.m[13], saved.m[14]};
    Pos = {centre.x + (saved0.x - centre.x) * f, saved0.y, centre.z + (saved0.z - centre.z) * f};
    Height = std::clamp(a * f, kMinHeight, kMaxHeight);
    MarkChanged(1);
}

// ---- Drawing ----

void CadText::DrawPlan()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || context->viewKind != 0)
        return;
    const float pixel = context->unitsPerPixel;
    if (Text->charCount > 0 && pixel > 0.0f) {
        Vec2 at;
        if (!(ProjectPoint(Pos, at, context->Viewport, context->ViewProjection) & OutBehind)) {
            const float pixels = Height / pixel;
            // Text of two pixels or less is skipped: a height of 48 at 24 units per pixel is not
            // drawn.
            if (pixels > 2.0f)
                Text->Draw(at, pixels, -Angle * kDegrees, LineSpacing,
                           (1.0f - Transparency / 100.0f) * DrawOpacity, -9999999.0f);
        }
    }
    // Outside the text test, so an empty or tiny text still shows that it is selected.
    if (ShowsSelectionMarks())
        DrawRectOutline(GetViewRect(), HasState(StateHighlighted));
}

Rect2 CadText::GetViewRect() const { return PlanViewRect(Bounds); }

// ---- Picking ----

bool CadText::AcceptsPick(const PickQuery& query) const
{
    const View* view = View::Current();
    return view && view->currentView == 0 && (query.Mode == 0 || query.Mode == 1);
}

void CadText::Pick(PickQuery& query)
{
    if (Outline.closed)
        PickInsideOnPlan(query, this, Outline.points);
}
