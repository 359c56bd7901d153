/*
 * Turns a callout label's settings into rows, stored keys, geometry and drawing. Class defaults
 * and selected objects list their rows through one shared builder; Setup, SetProperty and Load
 * bring values back into the fields and report the change with MarkChanged. Rebuild works out the
 * text position, outline, cut leader and fill from those fields, and DrawPlan and Pick use its
 * results. The text layout is cached: code that changes the alignment field directly must reset
 * it, since Rebuild lays the text out only when no layout is held.
 */
#include "plan/objects/CadLabel.h"

#include "core/GeomTests.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/OutlineHolder.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/ArrowShapeSet.h"
#include "plan/dimensions/ArrowShapes.h"
#include "plan/dimensions/DimensionRows.h"
#include "plan/objects/CadLabelPropDlg.h"
#include "plan/objects/LabelLeader.h"
#include "render/ModelMesh.h"
#include "render/RText.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/shaders/PlanShader.h"
#include "shape/Curve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

// Prop types of the rows.
constexpr int kLabelTitleType = 0, kLabelGroupType = 1, kLabelToggleType = 11, kLabelListType = 13,
              kLabelFontType = 15, kLabelColorType = 16, kLabelRichTextType = 18, kLabelCurveType = 23,
              kLabelLineStyleType = 28, kLabelFontStyleType = 33, kLabelAlignType = 34;
constexpr int kLabelLengthKind = 1, kLabelAngleKind = 3, kLabelPlainKind = 0;
constexpr uint32_t kLabelNameId = 6489;
constexpr uint32_t kLabelDefaultTextId = 10142;
constexpr int kLabelAlphaMeshSlot = 97;
constexpr float kLabelDegrees = 0.017453292f;
constexpr uint32_t kLabelBlack = 0xFF000000u, kLabelWhite = 0xFFFFFFFFu;
// The undo slot that carries the whole rich text for the rows that restyle every run.
constexpr size_t kLabelTextUndoSlot = 0;

// Six decimals, so 24 becomes "24.000000". The largest float needs 39 digits, a point, six
// decimals and perhaps a sign, 47 characters, which the buffer holds with the terminator.
std::wstring LabelFloat(float value)
{
    wchar_t text[64];
    std::swprintf(text, 64, L"%f", double(value));
    return text;
}

int32_t LabelReadInt(const std::wstring& text)
{
    // Text that starts with no number reads as 0. The clamp matters where long has 64 bits:
    // 3000000000 becomes 2147483647 rather than wrapping to a negative value.
    const long v = std::wcstol(text.c_str(), nullptr, 10);
    return int32_t(std::clamp<long>(v, -2147483647L - 1, 2147483647L));
}

// Colours travel as unsigned decimals, but some callers write them as signed 32-bit numbers.
uint32_t LabelReadColor(const std::wstring& text, uint32_t missing)
{
    if (text.empty())
        return missing;
    // Reading 64 bits first lets both spellings meet: "4294967295" and "-1" end as 0xFFFFFFFF.
    // Non-empty text without a number gives 0, not the missing colour.
    return uint32_t(std::wcstoll(text.c_str(), nullptr, 10));
}

// A number that is no number, or not finite, is 0; others are kept within the limits.
float LabelReadNumber(const std::wstring& text, float low, float high)
{
    // An overflow such as "1e50" reads as infinity and therefore becomes 0, not the upper limit.
    const float v = std::wcstof(text.c_str(), nullptr);
    return std::isfinite(v) ? std::clamp(v, low, high) : 0.0f;
}

// Copies the characters as raw bytes without a terminator; the blob's size gives the length. Other
// slots already in the undo data are kept.
void LabelPutText(PropUndoData& undo, const std::wstring& text)
{
    if (undo.size() <= kLabelTextUndoSlot)
        undo.resize(kLabelTextUndoSlot + 1);
    std::vector<uint8_t>& blob = undo[kLabelTextUndoSlot];
    blob.resize(text.size() * sizeof(wchar_t));
    if (!text.empty())
        std::memcpy(blob.data(), text.data(), blob.size());
}

std::wstring LabelTakeText(const PropUndoData& undo)
{
    if (undo.size() <= kLabelTextUndoSlot)
        return {};
    const std::vector<uint8_t>& blob = undo[kLabelTextUndoSlot];
    // The division drops a trailing partial character. A missing slot and an empty blob both come
    // back as empty text, which SetProperty treats as nothing to restore.
    std::wstring text(blob.size() / sizeof(wchar_t), L'\0');
    if (!text.empty())
        std::memcpy(text.data(), blob.data(), text.size() * sizeof(wchar_t));
    return text;
}

// The face every run of the text uses: empty when they differ, the first of the font list for
// an empty text.
std::wstring LabelFaceName(const RText& text)
{
    if (text.charCount <= 0 || text.runs.empty())
        return TheRenderHost().GetFontName(0);
    const int32_t font = text.runs[0]->font;
    for (const auto& run : text.runs)
        if (run->font != font)
            return {};
    return TheRenderHost().GetFontName(font);
}

std::wstring LabelArrowChoices()
{
    ArrowShapeSet& arrows = ArrowShapeSet::Get();
    // The shapes are loaded before pickerText is read. Text 6582 goes in front as the first
    // choice, and the panel treats index 0 as no arrow.
    arrows.LoadArrowShapes();
    return StringTable::Text(6582) + L"," + arrows.pickerText;
}

Prop LabelGroup(int id, uint32_t label, const wchar_t* open)
{
    return Prop(id, StringTable::Text(label), kLabelGroupType, open, L"CadLabel", {}, 0, 0);
}

Prop LabelList(int id, int value, const std::wstring& params)
{
    return Prop(id, std::to_wstring(value), kLabelListType, params, {}, {}, 0, 0);
}

Prop LabelColor(int id, uint32_t value)
{
    return Prop(id, std::to_wstring(value), kLabelColorType, StringTable::Text(6266), {}, {}, 0, 0);
}

std::wstring LabelOutlineChoices() { return StringTable::Text(6585) + L"," + StringTable::Text(6586); }

// The rows both the class defaults and an object list, in their order, from the values.
struct LabelRowValues
{
    // Both users fill this struct by position, so a new or moved field must change in both brace
    // lists; neighbours of one type, such as outline and alignment, would swap without an error.
    int arrowIndex;
    float arrowSize;
    std::wstring lineStyle, curveType, face, style;
    int outline, alignment;
    float height, angle, padding, fillTransp;
    uint32_t textColor, fillColor;
    const RText* text; // the rich-text row: selections only
};

// The row ids are the contract with Setup, GetProperty and SetProperty, which use the same
// numbers. The upper limits passed for arrow size, text height, padding and fill transparency are
// those that both writers clamp to.
void AddLabelRows(PropList& props, const LabelRowValues& v)
{
    props.Set(LabelGroup(12, 6229, L"1"));
    props.Set(LabelList(13, v.arrowIndex, LabelArrowChoices()));
    const std::wstring& arrowSize = StringTable::Text(6584);
    props.Set(Prop::MakeFloat(14, kLabelLengthKind, v.arrowSize, 1, 0.1f, PlanLabel::kMaxArrowSize, arrowSize));
    props.Set(Prop(15, v.lineStyle, kLabelLineStyleType, L"1", {}, {}, 0, 0));
    props.Set(Prop(CadLabel::kToggleRow, StringTable::Text(6286), kLabelToggleType, {}, {}, {}, 0, 0));
    props.Set(Prop(CadLabel::kCurveTypeRow, v.curveType, kLabelCurveType, StringTable::Text(6121), L"1", {}, 0, 0));
    props.Set(LabelGroup(18, 6676, L"1"));
    // The class defaults have no text object, so their null pointer leaves row 19 out. For a
    // selection the rich text is packed into one string.
    if (v.text) {
        std::wstring packed;
        v.text->ToString(packed);
        props.Set(Prop(19, packed, kLabelRichTextType, StringTable::Text(6398), L"1", L"1", 0, 0));
    }
    props.Set(LabelList(27, v.outline, LabelOutlineChoices()));
    props.Set(Prop(20, v.face, kLabelFontType, {}, {}, {}, 0, 0));
    const std::wstring styles = StringTable::Text(6403) + L"," + StringTable::Text(10145);
    props.Set(Prop(22, v.style, kLabelFontStyleType, styles, {}, {}, 0, 0));
    const std::wstring alignments = StringTable::Text(6399) + L"," + StringTable::Text(6400);
    props.Set(Prop(21, std::to_wstring(v.alignment), kLabelAlignType, alignments, {}, {}, 0, 0));
    const std::wstring& size = StringTable::Text(6372);
    props.Set(Prop::MakeFloat(23, kLabelLengthKind, v.height, 0, 1, PlanLabel::kMaxTextHeight, size));
    props.Set(Prop::MakeFloat(25, kLabelAngleKind, v.angle, 0, 0, 360, StringTable::Text(6244)));
    props.Set(Prop::MakeFloat(26, kLabelPlainKind, v.padding, 0, 0, 100, StringTable::Text(10148)));
    props.Set(LabelColor(24, v.textColor));
    props.Set(LabelGroup(28, 6223, L"0"));
    props.Set(LabelColor(29, v.fillColor));
    props.Set(Prop::MakeFloat(30, kLabelPlainKind, v.fillTransp, 0, 0, 100, StringTable::Text(6409)));
}

} // namespace

CadLabel::CadLabel(const ObjectHandle& handle) : PlanLabel(handle, kLabelNameId, OutlineNone, 100.0f) {}

CadLabel::~CadLabel() = default;

PropList& CadLabel::DefaultProps()
{
    static PropList table;
    return table;
}

void CadLabel::InitDefaultProps()
{
    PropList& t = DefaultProps();
    if (!t.empty())
        return;
    label::AddTitleAndObjectRows(t, LoadStringWithArg(6438, kLabelNameId));
    // In field order: arrow 1 at size 24, no outline, left-aligned text of height 36, no turn,
    // padding 20, fill transparency 100, black text and white fill.
    AddLabelRows(t, {1, 24.0f, label::DefaultLineStyleText(), L"0", L"Arial", L"0000", OutlineNone, RTextAlignLeft, 36.0f, 0.0f, 20.0f,
                     100.0f, kLabelBlack, kLabelWhite, nullptr});
    RegisterDefaultProps(kClassId, t);
}

void CadLabel::Setup(const std::vector<Vec3>& points, const std::vector<int>& types, const std::wstring* text,
                     const PropList& rows)
{
    // Points into the caller's rows without copying, so the result is for use inside this call;
    // null means the row is absent.
    auto row = [&](int id) -> const std::wstring* {
        const Prop* r = rows.Find(id);
        return r ? &r->value : nullptr;
    };
    // An absent row counts as 0 here and in the integer reader, and as white in the colour reader.
    auto number = [&](int id, float low, float high) {
        const std::wstring* v = row(id);
        return v ? LabelReadNumber(*v, low, high) : 0.0f;
    };
    auto integer = [&](int id) {
        const std::wstring* v = row(id);
        return v ? LabelReadInt(*v) : 0;
    };
    auto colour = [&](int id) {
        const std::wstring* v = row(id);
        return v ? LabelReadColor(*v, kLabelWhite) : kLabelWhite;
    };
    ArrowIndex = integer(13);
    ArrowSize = number(14, 0.0f, PlanLabel::kMaxArrowSize);
    const std::wstring* face = row(20);
    const uint32_t flags = dimension::StyleFlagsOfRow(rows, 22);
    const int32_t alignment = std::clamp(integer(21), 0, 2);
    const uint32_t textColor = colour(24);
    // The huge limits leave ordinary angles for WrapDegrees to fold, while infinities and NaN have
    // already become 0.
    TextAngle = WrapDegrees(number(25, -3.4e38f, 3.4e38f));
    TextPadding = number(26, 0.0f, 100.0f);
    TextHeight = number(23, 0.0f, PlanLabel::kMaxTextHeight);
    FillTransp = number(30, 0.0f, 100.0f);
    TextOutline = integer(27);
    FillColor = colour(29);
    const std::wstring* line = row(15);
    lineStyle.Parse(line ? *line : std::wstring());
    Text->SetText(text ? *text : StringTable::Text(kLabelDefaultTextId), TheRenderHost().FindFontOrDefault(face ? *face : L""),
                  flags, alignment, textColor, true);
    shape.SetFromPoints(kIdentityMatrix, points, types, false);
    MarkChanged(1);
}

void CadLabel::MirrorText()
{
    // Any other alignment is left as it is. A swap drops the layout, because Rebuild would
    // otherwise reuse lines placed for the other side.
    if (Text->alignment == RTextAlignLeft || Text->alignment == RTextAlignRight) {
        Text->alignment = Text->alignment == RTextAlignLeft ? RTextAlignRight : RTextAlignLeft;
        Text->layout.reset();
    }
}

// ---- Rows ----

void CadLabel::GetProps(PropList& props) const
{
    // A list that already has rows gets no title from here.
    if (props.empty())
        props.Set(Prop(11, LoadStringWithArg(6445, kLabelNameId), kLabelTitleType, {}, {}, {}, 0, 0));
    // The curve type has no field of its own: GetProperty reads it from the shape.
    std::wstring curveType;
    GetProperty(kCurveTypeRow, curveType);
    AddLabelRows(props, {ArrowIndex, ArrowSize, lineStyle.Format(), curveType, LabelFaceName(*Text),
                         Text->GetStyleFlags(), TextOutline, Text->alignment, TextHeight, TextAngle, TextPadding,
                         FillTransp, Text->GetColor(), FillColor, Text.get()});
}

void CadLabel::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    // Rows 17 and 19 return early: the first hands its undo data to OutlineRows, and the second
    // already gives the packed text as its value. An unknown id leaves value untouched.
    switch (id) {
    case 13: value = std::to_wstring(ArrowIndex); break;
    case 14: value = LabelFloat(ArrowSize); break;
    case 15: value = lineStyle.Format(); break;
    case kCurveTypeRow: OutlineRows::Get(shape, OutlineRows::kCurveType, value, undo); return;
    case 19: Text->ToString(value); return;
    case 20: value = LabelFaceName(*Text); break;
    case 21: value = std::to_wstring(Text->alignment); break;
    case 22: value = Text->GetStyleFlags(); break;
    case 23: value = LabelFloat(TextHeight); break;
    case 24: value = std::to_wstring(Text->GetColor()); break;
    case 25: value = LabelFloat(TextAngle); break;
    case 26: value = LabelFloat(TextPadding); break;
    case 27: value = std::to_wstring(TextOutline); break;
    case 29: value = std::to_wstring(FillColor); break;
    case 30: value = LabelFloat(FillTransp); break;
    default: return;
    }
    // The rows that restyle every run hand out the whole text, so that an undo gives back each
    // run as it was. The alignment row too: its undo puts the text back from this slot.
    if (undo && (id == 20 || id == 21 || id == 22 || id == 24)) {
        std::wstring packed;
        Text->ToString(packed);
        LabelPutText(*undo, packed);
    }
}

void CadLabel::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    switch (id) {
    case 13: ArrowIndex = LabelReadInt(value); break;
    case 14: ArrowSize = LabelReadNumber(value, 0.0f, PlanLabel::kMaxArrowSize); break;
    case 15: lineStyle.Parse(value); break;
    case kCurveTypeRow:
        // A value that OutlineRows does not take ends the call before MarkChanged.
        if (!OutlineRows::Set(shape, OutlineRows::kCurveType, value, undo))
            return;
        break;
    case 19: Text->FromString(value); break;
    case 20: Text->SetFont(TheRenderHost().FindFontOrDefault(value)); break;
    case 21: {
        // Limits the number to the three alignments: "7" becomes 2 and "-1" becomes 0. The layout
        // is dropped only on a real change, so setting the same value again costs no new layout.
        const int32_t alignment = std::clamp(LabelReadInt(value), 0, 2);
        if (alignment != Text->alignment) {
            Text->alignment = alignment;
            Text->layout.reset();
        }
        break;
    }
    case 22: Text->SetStyleFlags(value); break;
    case 23: TextHeight = LabelReadNumber(value, 0.0f, PlanLabel::kMaxTextHeight); break;
    case 24: Text->SetColor(LabelReadColor(value, kLabelBlack)); break;
    case 25: TextAngle = WrapDegrees(LabelReadNumber(value, -3.4e38f, 3.4e38f)); break;
    case 26: TextPadding = LabelReadNumber(value, 0.0f, 100.0f); break;
    case 27: TextOutline = LabelReadInt(value); break;
    case 29: FillColor = LabelReadColor(value, kLabelWhite); break;
    case 30: FillTransp = LabelReadNumber(value, 0.0f, 100.0f); break;
    default: return;
    }
    // This has to follow the switch, which would otherwise restyle the runs just restored. With
    // mixed fonts, for example, row 20 saved an empty name, and the packed text is what knows the
    // font of each run.
    if (undo && (id == 20 || id == 21 || id == 22 || id == 24)) {
        // An undo data slot without a text (a caller that kept none) leaves the runs alone
        // rather than emptying the label.
        const std::wstring packed = LabelTakeText(*undo);
        if (!packed.empty())
            Text->FromString(packed);
    }
    MarkChanged(1);
}

std::unique_ptr<PropDlg> CadLabel::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<CadLabelPropDlg>();
    panel->InitForSelection(selection, -1, -1, kToggleRow, kCurveTypeRow, -1);
    return panel;
}

// ---- Document ----

void CadLabel::Save(PersistStream& stream)
{
    CadObject::Save(stream);
    // Load uses this number to tell rich text, from 100 up, from the older plain text.
    stream.WriteInt(L"Version", kVersion);
    SaveArrowAndLine(stream);
    stream.WriteValue(L"TextHeight", FloatToText(TextHeight, 0));
    Text->Save(stream);
    stream.WriteValue(L"TextAngle", FloatToText(TextAngle, 0));
    SaveOutlineAndFill(stream);
    stream.WriteValue(L"TextPadding", FloatToText(TextPadding, 0));
    shape.Save(stream);
}

void CadLabel::Load(PersistStream& stream)
{
    CadObject::Load(stream);
    // Starts at 0, below kVersion, so a design without the key takes the older-text branch.
    int32_t version = 0;
    stream.ReadInt(L"Version", version);
    std::wstring arrowName, line;
    LoadArrowAndLine(stream, arrowName, line);
    if (version >= kVersion) {
        TextHeight = ReadBounded(stream, L"TextHeight", 0.0f, kMaxTextHeight, 0.0f);
        Text->Load(stream);
    } else {
        // Designs before rich text kept one plain text and its style.
        dimension::LegacyText legacy;
        dimension::ReadLegacyText(stream, legacy);
        int32_t style = 0, align = 0;
        stream.ReadInt(L"TextStyle", style);
        stream.ReadInt(L"TextAlign", align);
        LoadLegacyText(stream, legacy.text, legacy.face, style, std::clamp(align, 0, 2));
    }
    float angle = 0.0f;
    TextAngle = stream.ReadFloat(L"TextAngle", angle) ? WrapDegrees(angle) : 0.0f;
    LoadOutlineAndFill(stream);
    TextPadding = ReadBounded(stream, L"TextPadding", 0.0f, 100.0f, 20.0f);
    shape.Load(stream);
    lineStyle.Parse(line);
    // The arrow is read as a name and turned into its index here, so the stored design need not
    // know the order of the shape set.
    ArrowIndex = ArrowShapes::FindByName(arrowName);
    MarkChanged(1);
}

// ---- Geometry ----

void CadLabel::Rebuild()
{
    // Cleared first because an empty text skips PlaceOutline below; DrawPlan and Pick would
    // otherwise still use the former outline.
    TextBox.Clear();
    // The flag is true if a line style is set or the text is empty. The leader must hold at least
    // one point, since its last one becomes the text centre.
    const std::vector<Vec3> leader = BeginRebuild(lineStyle.type != 0 || Text->charCount <= 0);

    // The layout is made at unit size and scaled by TextHeight, so a height change needs no new
    // layout. With height 36 and a layout box of 5 by 1, w is 180 and h is 36.
    if (!Text->layout)
        Text->Layout(dimension::MeasureContext(), 1.0f, 1.0f, false);
    const float w = TextHeight * Text->boxWidth, h = TextHeight * Text->boxHeight;
    const Vec3 c = leader.back();
    Mat4 turn = kIdentityMatrix;
    Mat4RotateY(turn, -TextAngle * kLabelDegrees);
    // This corner, at least x and greatest z, is taken relative to the centre, turned about the
    // origin and then moved to c. Adding c before the turn would swing the text round the plan's
    // origin.
    Vec3 anchor{-w / 2, 0, h / 2};
    Mat4TransformPoints(turn, &anchor, 1);
    TextAnchor = anchor + c;

    // Padding is a percentage of the text height: 36 at 20 gives 7.2 on each side, so a text of
    // 180 by 36 gets a box of 194.4 by 50.4. The box itself is unturned; TurnAbout supplies the
    // turn.
    const float pad = TextHeight * TextPadding / 100.0f;
    const Box3 box{c.x - w / 2 - pad, 0.0f, c.z - h / 2 - pad, c.x + w / 2 + pad, 0.0f, c.z + h / 2 + pad};
    std::vector<Vec3> outline;
    if (Text->charCount > 0) {
        outline = SampleOutline(box, nullptr);
        PlaceOutline(outline, TurnAbout(box), TextBox);
    }

    // The leader stops at the text box.
    std::vector<Vec3> cut = CutAtOutline(leader, outline);
    PlaceLeader(leader, cut);
    // The colour's lowest byte is passed first and the top byte is not used: 0xFF0080FF gives 1.0,
    // about 0.5 and 0.
    MakeFill(outline, float(FillColor & 0xFFu) / 255.0f, float((FillColor >> 8) & 0xFFu) / 255.0f,
             float((FillColor >> 16) & 0xFFu) / 255.0f);
}

// ---- Drawing ----

void CadLabel::DrawPlan()
{
    const RenderContext* context = PlanRender();
    if (!context)
        return;
    // The fill is submitted ahead of the outline, leader, arrow and text that belong over it; the
    // selection marks come last.
    if (FillMesh)
        FillMesh->Draw(this, nullptr, nullptr, kIdentityMatrix, PlanShader::kTopKey);
    DrawOutline(TextBox, lineStyle.color);
    DrawLeader();
    const float width = dimension::ArrowWidth(lineStyle.type, lineStyle.width, *context);
    ArrowShapes::Draw(ArrowIndex, ArrowTransform, lineStyle.color, width);
    DrawText(*context, *Text, 1.0f);
    DrawSelectionMarks(shape);
}

// ---- Picking ----

void CadLabel::Pick(PickQuery& query)
{
    // The shape's path and the text outline are both handed over, so the label can be tested on
    // either; with an empty text TextBox is clear.
    label::Pick(query, this, IsSelected(), Bounds, shape.poly, {&TextBox});
}
