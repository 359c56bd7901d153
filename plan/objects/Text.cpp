/*
 * Keeps a rich text with its size, tilt, turn and elevation, and shows it through a model of solid
 * letters. Values arrive from the class default table, a stream, property rows or transforms.
 * Rebuild makes the letters lying flat at the origin and then calls UpdatePlacement, which writes
 * the root matrix from Pos, Angle, Tilt and Elevation and looks up the ground under the text.
 * Moves, turns and the angle, tilt and elevation rows go straight to UpdatePlacement, while
 * changes to the letters mark the object changed. Drawing and bounds read the model and give
 * nothing when there is none.
 */
#include "plan/objects/Text.h"

#include "core/MathConst.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/GroundProbes.h"
#include "document/PersistStream.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/DimensionRows.h"
#include "plan/dimensions/LineDrawing.h"
#include "plan/objects/TextModel.h"
#include "plan/objects/TextPropDlg.h"
#include "platform/textmesh/GlyphOutlines.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/RText.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

constexpr int kTextTitleType = 0, kTextColorType = 16, kTextCheckType = 12;
constexpr int kTextLengthUnits = 1, kTextAngleUnits = 3, kTextPlainUnits = 0;
constexpr uint32_t kTextNameId = 10143, kTextHoverId = 6482;
constexpr float kTextDegrees = 0.017453292f, kTextToDegrees = 57.295776f;
// With this bit in AdvFlags the elevation counts from height 0 and no ground is looked up.
constexpr uint32_t kTextAbsoluteElevation = 0x400;

// A height the model can be built and scaled at: zero would build nothing and scale to nothing.
float TextBoundHeight(float height) { return std::isfinite(height) && height > 0.0f ? height : 1.0f; }

float TextFinite(float value, float otherwise) { return std::isfinite(value) ? value : otherwise; }

struct TextRowValues
{
    const RText* text; // selections only
    std::wstring face, style;
    int alignment; // -1: no value
    float height, depth, angle, spacing, tilt, elevation;
    uint32_t colour;
    bool roamview;
};

// Shared by the class defaults and a live text, so both offer rows 17 to 24 with the same limits.
void TextAddRows(PropList& props, const TextRowValues& v)
{
    dimension::AddRichTextRows(props, v.text, L"Text", v.face, v.style, v.alignment);
    props.Set(Prop::MakeFloat(17, kTextLengthUnits, v.height, 0, Text::kMinHeight, Text::kMaxHeight,
                              StringTable::Text(6372)));
    props.Set(Prop::MakeFloat(18, kTextLengthUnits, v.depth, 0, 1, 48, StringTable::Text(6423)));
    props.Set(Prop::MakeFloat(19, kTextAngleUnits, v.angle, 0, 0, 360, StringTable::Text(6244)));
    props.Set(Prop::MakeFloat(20, kTextPlainUnits, v.spacing, 2, 1, 2, StringTable::Text(6679)));
    props.Set(Prop::MakeFloat(21, kTextAngleUnits, v.tilt, 0, 0, 90, StringTable::Text(6405)));
    props.Set(Prop::MakeFloat(22, kTextLengthUnits, v.elevation, 0, -Text::kMaxElevation, Text::kMaxElevation,
                              StringTable::Text(6289), 0, 360));
    props.Set(Prop(23, std::to_wstring(v.colour), kTextColorType, StringTable::Text(6266), {}, {}, 0, 0));
    props.Set(Prop(24, v.roamview ? L"1" : L"0", kTextCheckType, StringTable::Text(6371), {}, {}, 0, 0));
}

// A number key: the key table's value when absent, the class default when not a number.
float TextKey(PersistStream& stream, const wchar_t* key, float absent, float notANumber)
{
    float value = absent;
    // The early return gives absent even if a failed read has touched value.
    if (!stream.ReadFloat(key, value))
        return absent;
    return std::isfinite(value) ? value : notANumber;
}

Vec3 TextRowVector(const Mat4& m, int row) { return {m.m[row * 4], m.m[row * 4 + 1], m.m[row * 4 + 2]}; }

} // namespace

Text::Text(const ObjectHandle& handle) : Object(handle), Rich(std::make_unique<RText>())
{
    // Without a design host there is no model, so users of GetModel have to allow for null.
    if (HostSlot<DesignHost>::IsSet())
        m_model.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(L"text")));
}

Text::~Text() = default;

Model* Text::GetModel() const { return static_cast<Model*>(m_model.Get()); }

PropList& Text::DefaultProps()
{
    static PropList table;
    return table;
}

void Text::InitDefaultProps()
{
    PropList& t = DefaultProps();
    // A filled table is left alone, so a second call does not undo defaults changed since the
    // first.
    if (!t.empty())
        return;
    t.Set(Prop(11, LoadStringWithArg(6438, kTextNameId), kTextTitleType, {}, {}, {}, 0, 0));
    TextAddRows(t, {nullptr, L"Arial", L"0000", -1, 48.0f, 12.0f, 0.0f, 1.0f, 90.0f, 0.0f, kDefaultColour, true});
    RegisterDefaultProps(kClassId, t);
}

void Text::SetupFromDefaults(const Vec3& position)
{
    using namespace dimension;
    const PropList& rows = DefaultProps();
    Pos = position;
    const std::wstring* face = Row(rows, 14);
    const int32_t font = TheRenderHost().FindFontOrDefault(face ? *face : std::wstring(L"Arial"));
    const uint32_t flags = StyleFlagsOfRow(rows, 16);
    // An alignment of -1, meaning no value, becomes 0 here, which leaves the lines at the left.
    const int32_t alignment = std::clamp(RowInt(rows, 15), 0, 2);
    const std::wstring* colourRow = Row(rows, 23);
    const uint32_t colour = colourRow ? ReadColor(*colourRow) : 0xFFFFFFFFu;
    Height = TextBoundHeight(RowNumber(rows, 17));
    Depth = TextFinite(RowNumber(rows, 18), 12.0f);
    Angle = TextFinite(RowNumber(rows, 19), 0.0f);
    LineSpacing = TextFinite(RowNumber(rows, 20), 1.0f);
    Tilt = TextFinite(RowNumber(rows, 21), 90.0f);
    Elevation = TextFinite(RowNumber(rows, 22), 0.0f);
    Rich->SetText(StringTable::Text(10143), font, flags, alignment,
                  colour, false);
    MarkChanged(1);
}

// ---- Rows ----

void Text::GetProps(PropList& props) const
{
    // A list that already has rows keeps its own title; only an empty one gets this.
    if (props.empty())
        props.Set(Prop(11, LoadStringWithArg(6445, kTextNameId), kTextTitleType, {}, {}, {}, 0, 0));
    std::wstring style;
    GetProperty(16, style);
    TextAddRows(props, {Rich.get(), dimension::FaceName(*Rich), style, Rich->alignment, Height, Depth, Angle,
                        LineSpacing, Tilt, Elevation, Rich->GetColor(), ShowRoamview});
}

void Text::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    using dimension::FloatText;
    switch (id) {
    case 13: Rich->ToString(value); return;
    case 14: value = dimension::FaceName(*Rich); break;
    case 15: value = std::to_wstring(Rich->alignment); break;
    case 16: value = Rich->charCount > 0 ? Rich->GetStyleFlags() : L"1111"; break;
    case 17: value = FloatText(Height); break;
    case 18: value = FloatText(Depth); break;
    case 19: value = FloatText(Angle); break;
    case 20: value = FloatText(LineSpacing); break;
    case 21: value = FloatText(Tilt); break;
    case 22: value = FloatText(Elevation); break;
    case 23: value = std::to_wstring(Rich->GetColor()); break;
    case 24: value = ShowRoamview ? L"1" : L"0"; return;
    default: return;
    }
    // These rows belong to the rich text, whose runs may differ from each other. One value string
    // could not bring them back, so the undo data takes the rich text as well.
    if (undo && (id == 14 || id == 15 || id == 16 || id == 23))
        dimension::PutText(*undo, *Rich);
}

void Text::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    using dimension::ReadNumber;
    switch (id) {
    case 13: Rich->FromString(value); break;
    case 14: Rich->SetFont(TheRenderHost().FindFontOrDefault(value)); break;
    case 15: {
        const int32_t alignment = std::clamp(dimension::ReadInt(value), 0, 2);
        // The stored layout was made for the old alignment and has to go; an unchanged value keeps
        // it.
        if (alignment != Rich->alignment) {
            Rich->alignment = alignment;
            Rich->layout.reset();
        }
        break;
    }
    case 16: Rich->SetStyleFlags(value); break;
    // Unusable heights become 1 before the clamp: "0" gives 1 and "500" gives 240. The clamp alone
    // would let a NaN through.
    case 17: Height = std::clamp(TextBoundHeight(ReadNumber(value, Height)), kMinHeight, kMaxHeight); break;
    case 18: Depth = TextFinite(ReadNumber(value, Depth), Depth); break;
    case 20: LineSpacing = TextFinite(ReadNumber(value, LineSpacing), LineSpacing); break;
    // Angle, tilt and elevation only move the finished letters, so these cases place the model and
    // return; UpdatePlacement marks the object itself.
    case 19:
        Angle = TextFinite(ReadNumber(value, Angle), Angle);
        UpdatePlacement();
        return;
    case 21:
        Tilt = TextFinite(ReadNumber(value, Tilt), Tilt);
        UpdatePlacement();
        return;
    case 22:
        Elevation = std::clamp(TextFinite(ReadNumber(value, Elevation), Elevation), -kMaxElevation, kMaxElevation);
        UpdatePlacement();
        return;
    case 24: ShowRoamview = dimension::ReadInt(value) > 0; return;
    default: return;
    }
    MarkChanged(1);
    // On undo the single value set above is only a first step: the saved rich text then replaces
    // it, runs and all, and the object is marked once more for that.
    if (undo && (id == 14 || id == 15 || id == 16 || id == 23)) {
        dimension::TakeText(*undo, *Rich);
        MarkChanged(1);
    }
}

std::unique_ptr<PropDlg> Text::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<TextPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

std::wstring Text::GetDescription(int& nameId) const
{
    nameId = int(kTextHoverId);
    return {};
}

float Text::GetRotation() const { return Angle * kTextDegrees; }

// ---- Document ----

void Text::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteInt(L"FileVersion", kFileVersion);
    std::wstring pos;
    AppendFloatText(pos, Pos.x, L',');
    AppendFloatText(pos, Pos.y, L',');
    AppendFloatText(pos, Pos.z, 0);
    stream.WriteValue(L"Pos", pos);
    Rich->Save(stream);
    stream.WriteValue(L"Height", FloatToText(Height, 0));
    stream.WriteValue(L"Depth", FloatToText(Depth, 0));
    stream.WriteValue(L"Angle", FloatToText(Angle, 0));
    stream.WriteValue(L"Tilt", FloatToText(Tilt, 0));
    stream.WriteValue(L"Elevation", FloatToText(Elevation, 0));
    stream.WriteInt(L"ShowRoamview", ShowRoamview ? 1 : 0);
    stream.WriteValue(L"LineSpacing", FloatToText(LineSpacing, 0));
}

void Text::Load(PersistStream& stream)
{
    Object::Load(stream);
    int32_t version = 0;
    stream.ReadInt(L"FileVersion", version);
    Pos = dimension::ReadPositionKey(stream, L"Pos");
    // A stream without the version key leaves 0 here and is read in the older form.
    if (version > 100) {
        Rich->Load(stream);
        // A missing height reads as 0 and is raised to 1, while one that is not a number becomes
        // 48. The two cases differ on purpose in the arguments of TextKey.
        Height = TextBoundHeight(TextKey(stream, L"Height", 0.0f, 48.0f));
        Depth = TextKey(stream, L"Depth", 0.0f, 12.0f);
    } else {
        dimension::LegacyText legacy;
        dimension::ReadLegacyText(stream, legacy);
        int32_t align = 0, style = 0;
        stream.ReadInt(L"Align", align);
        stream.ReadInt(L"Style", style);
        Height = TextBoundHeight(TextKey(stream, L"Height", 0.0f, 48.0f));
        Depth = TextKey(stream, L"Depth", 0.0f, 12.0f);
        // A missing colour reads as 0, which the legacy rule draws opaque black.
        stream.ReadUnsigned(L"Color", legacy.colour);
        const uint32_t flags = style == 1   ? RTextItalic
                               : style == 2 ? RTextBold
                               : style == 3 ? RTextBold | RTextItalic
                                            : 0u;
        dimension::ApplyLegacyText(legacy, flags, align, *Rich);
        // The older form placed the text by the top of its font cell, above the letters by the
        // font's internal leading.
        GlyphOutlines font;
        // The leading is a fraction of the cell height: 0.2 at height 48 moves the text by 9.6
        // towards -z. If the font cannot be opened the position stays as read.
        if (font.Open(legacy.face.empty() ? std::wstring(L"Arial") : legacy.face, (flags & RTextBold) != 0,
                      (flags & RTextItalic) != 0))
            Pos.z -= font.InternalLeading() * Height;
    }
    Angle = TextKey(stream, L"Angle", 0.0f, 0.0f);
    // A missing tilt means upright (0), not the flat 90 that a new text starts with.
    Tilt = TextKey(stream, L"Tilt", 0.0f, 90.0f);
    Elevation = std::clamp(TextKey(stream, L"Elevation", 0.0f, 0.0f), -kMaxElevation, kMaxElevation);
    int32_t roam = 0;
    // A missing key turns the flag off, although the member starts as true.
    ShowRoamview = stream.ReadInt(L"ShowRoamview", roam) && roam > 0;
    LineSpacing = TextKey(stream, L"LineSpacing", 1.0f, 1.0f);
    MarkChanged(1);
}

// ---- Geometry ----

void Text::Rebuild()
{
    // The build leaves the root at identity, so the placement has to follow it, never come before.
    if (Model* model = GetModel())
        BuildTextModel(*model, *Rich, Height, LineSpacing, Depth);
    UpdatePlacement();
}

namespace {

// Objects being edited do not count as ground, so a text does not come to rest on something still
// in motion.
bool TextGroundFilter(const PickQuery& /*query*/, Object* object) { return object && !object->IsEditing(); }

// Measures the letters as built, free of tilt and turn. It leaves the root at identity, so the
// placement has to be written again afterwards, as UpdatePlacement does.
Box3 TextModelBoundsAtIdentity(Model& model)
{
    Part* root = model.Root();
    if (!root)
        return kEmptyBox3;
    if (!Mat4NearlyEqual(root->local, kIdentityMatrix, 1e-5f)) {
        root->local = kIdentityMatrix;
        model.MarkChanged();
    }
    return model.GetBounds();
}

} // namespace

void Text::UpdatePlacement()
{
    Model* model = GetModel();
    Part* root = model ? model->Root() : nullptr;
    // Taken before the measuring below, which resets the root matrix.
    const Mat4 old = root ? root->local : kIdentityMatrix;
    Box3 bounds = model ? TextModelBoundsAtIdentity(*model) : kEmptyBox3;
    // The extent from the top of the first line to the bottom of the last, as the letters lie flat
    // along z.
    const float e = Box3IsEmpty(bounds) ? 0.0f : bounds.maxZ - bounds.minZ;
    float g = 0.0f;
    if (!(AdvFlags & kTextAbsoluteElevation) && HostSlot<DesignHost>::IsSet()) {
        g = GetGroundHeightAt(Pos, this, &TextGroundFilter);
        // While editing, Pos.y acts as a floor: with ground at 0 and the point picked at 30, the
        // text stays at 30.
        if (IsEditing())
            g = std::max(g, Pos.y);
    }
    // Outside an edit Pos.y is derived, not kept: it follows the ground, or becomes 0 when no
    // ground is looked up.
    if (!IsEditing())
        Pos.y = g;
    // The letters hang from their top edge, which lies at the origin, so standing them up needs a
    // lift by their extent. With e = 48 the lift is 48 at tilt 0, 24 at tilt 60 and practically 0
    // at tilt 90, which keeps the bottom edge at ground plus elevation.
    const float y = g + Elevation + std::cos(Tilt * kTextDegrees) * e;
    Mat4 m = kIdentityMatrix;
    // The order matters: the tilt must come while the top edge still lies on the x axis, then the
    // turn about y, then the move. Tilt 90 gives no rotation here, because the model is built
    // flat.
    Mat4RotateX(m, (Tilt - 90.0f) * kTextDegrees);
    Mat4RotateY(m, -Angle * kTextDegrees);
    Mat4Translate(m, Pos.x, y, Pos.z);
    if (root) {
        root->local = m;
        // The measuring put the root at identity, so the model is marked even when the placement
        // is the same as before. Only when old and new are both identity has nothing happened.
        if (!Mat4NearlyEqual(m, old, 1e-5f) || !Mat4NearlyEqual(m, kIdentityMatrix, 1e-5f))
            model->MarkChanged();
    }
    MarkChanged(1);
}

Box3 Text::GetBounds3D() const
{
    Model* model = GetModel();
    return model && model->Root() ? model->GetBounds() : kEmptyBox3;
}

Mat4 Text::GetTransform() const
{
    Model* model = GetModel();
    return model && model->Root() ? model->Root()->local : kIdentityMatrix;
}

void Text::Translate(const Mat4& /*reference*/, const Vec3& position, const Vec3& offset, bool heightOnly, bool snap)
{
    if (heightOnly) {
        // The elevation is what remains above the ground: a position at 40 with offset 5 over
        // ground at 10 gives 35. With snap, less than 6 either way drops to 0.
        Elevation = std::clamp(position.y - Pos.y + offset.y, -kMaxElevation, kMaxElevation);
        if (snap && std::fabs(Elevation) < 6.0f)
            Elevation = 0.0f;
    } else {
        Pos = position + offset;
        // The position includes the elevation, which is taken off again to leave the ground level.
        // The height part of offset is dropped in a plan move.
        Pos.y = position.y - Elevation;
    }
    UpdatePlacement();
}

void Text::Rotate(const Mat4& /*saved*/, const Vec3& centre, const Vec3& ownPivot, float angle, float change)
{
    // Works from the pivot and angle handed in, not from the current Pos and Angle, so repeated
    // calls during one drag with a growing change do not add up.
    const float c = std::cos(change), s = std::sin(change);
    const float dx = ownPivot.x - centre.x, dz = ownPivot.z - centre.z;
    // Row vectors: a turn about y by the change, as the rotation matrix carries a point.
    Pos.x = centre.x + dx * c - dz * s;
    Pos.z = centre.z + dx * s + dz * c;
    float a = angle - change;
    // A NaN would pass through fmod and stay in Angle. Finite angles end in one positive turn: 0.5
    // with a change of 1 gives -0.5, wrapped to 5.783, about 331.4 degrees.
    if (!std::isfinite(a))
        a = 0.0f;
    a = std::fmod(a, kTwoPi);
    if (a < 0.0f)
        a += kTwoPi;
    Angle = a * kTextToDegrees;
    UpdatePlacement();
}

void Text::Scale(const Mat4& /*saved*/, const Vec3& centre, const Vec3& ownPivot, const Vec3& start,
                 const Vec3& change)
{
    // The changes are relative, so 0.5 means one and a half times the distance from the centre.
    Pos.x = centre.x + (ownPivot.x - centre.x) * (1.0f + change.x);
    Pos.z = centre.z + (ownPivot.z - centre.z) * (1.0f + change.z);
    // Letters keep their proportions, so the height follows the x change alone: 48 with 0.5
    // becomes 72. The limits hold the height but not the position.
    Height = std::clamp(TextFinite((1.0f + change.x) * start.x, kMinHeight), kMinHeight, kMaxHeight);
    MarkChanged(1);
}

void Text::TransformShape(const Mat4& matrix)
{
    // Rebuilds the placement without the tilt, so the rows of the product show where the text's x
    // and z axes go on the ground. Tilt and Height are not changed by the matrix.
    Mat4 a = kIdentityMatrix;
    Mat4RotateY(a, -Angle * kTextDegrees);
    Mat4TranslateVec(a, Pos);
    Mat4Multiply(a, matrix);
    Pos = {a.m[12], a.m[13], a.m[14]};
    Vec3 x = TextRowVector(a, 0), z = TextRowVector(a, 2);
    Vec3Normalize(x);
    Vec3Normalize(z);
    float w = 0.0f, e = 0.0f;
    if (Model* model = GetModel()) {
        const Box3 b = TextModelBoundsAtIdentity(*model);
        if (!Box3IsEmpty(b)) {
            w = b.maxX - b.minX;
            e = b.maxZ - b.minZ;
        }
    }
    // The sign tells a mirroring from a turn. Unturned axes x (1,0,0) and z (0,0,1) give -1; with
    // x mirrored to (-1,0,0) the result is +1. Solid letters cannot be shown mirrored by an angle,
    // so the anchor has to move instead.
    if (z.x * x.z - z.z * x.x > 0.0f) {
        bool swapAlignment = true;
        // The mirrored letters reach from Pos to Pos - z * e, so that far end becomes the new top.
        // With e = 48 and z (0,0,-1) the anchor moves by +48 in z, and the reversed axis lets the
        // text fill the same strip.
        if (z.z < 0.0f && !(Tilt < 89.99999f)) {
            // Flat text mirrored top to bottom: turned round instead, so it still reads.
            Pos = Pos - z * e;
            z = z * -1.0f;
            swapAlignment = false;
        }
        if (swapAlignment) {
            // The text now runs the other way, so its far end becomes the anchor: a width of 100
            // moves Pos by 100 along x. Left and right alignment change places to keep the same
            // edge even; centred lines stay as they are.
            Pos = Pos + x * w;
            if (Rich->alignment != RTextAlignCentre) {
                Rich->alignment = Rich->alignment == RTextAlignLeft ? RTextAlignRight : RTextAlignLeft;
                Rich->layout.reset();
            }
        }
    }
    float angle = -(HeadingAngle(z) + kPi / 2.0f) * kTextToDegrees;
    // Brings the angle into -180 up to but not including 180, so 270 becomes -90. Rotate stores 0
    // to 360 instead; both mean the same turn.
    angle = std::fmod(angle, 360.0f);
    if (angle >= 180.0f)
        angle -= 360.0f;
    if (angle < -180.0f)
        angle += 360.0f;
    Angle = angle;
    MarkChanged(1);
}

// ---- Drawing ----

bool Text::ShownInCurrentRender(bool shadow) const
{
    if (ShowRoamview)
        return true;
    // A shadow pass has its own context, so the view it is made for decides: otherwise text and
    // shadow could disagree. Without a context a text with the flag off is not shown.
    const RenderContext* context = RenderContext::Current();
    if (shadow && context && context->parent)
        context = context->parent;
    return context && DrawnWithoutRoamview(context->purpose, TheRenderHost().WalkthroughRunning());
}

void Text::Draw()
{
    if (!ShownInCurrentRender(false))
        return;
    if (Model* model = GetModel(); model && model->Root())
        model->Draw(this);
    // The outline belongs to purpose 1 alone, and a text with a host does not draw its own.
    const RenderContext* context = RenderContext::Current();
    if (context && context->purpose == 1 && !HasHost() && (IsSelected() || HasState(StateHighlighted)))
        DrawRectOutline(GetViewRect(), HasState(StateHighlighted));
}

void Text::DrawShadow()
{
    if (!ShownInCurrentRender(true))
        return;
    if (Model* model = GetModel(); model && model->Root())
        model->DrawShadow(this);
}

Rect2 Text::GetViewRect() const
{
    // Takes the view from the shape view state, not from the current render context, so it can
    // differ from the one Draw checks.
    const RenderContext* context = ShapeViewState::Current().view;
    Model* model = GetModel();
    if (!context || !model || !model->Root())
        return kEmptyRect2;
    return model->GetViewRect(*context, uint32_t(context->id), int(context->purpose));
}
