/*
 * Supplies the shared half of a plan dimension: panel rows, property access, saving and loading,
 * and the rebuild and draw steps a derived class puts together. Row ids come from a LabelRowIds
 * table, so one set of functions serves panels numbered differently. A rebuild starts with
 * BeginRebuild, because the later steps append to Lines and grow Bounds; the text box has to be
 * placed before lines are cut against it. Loading has two halves, and the strings LoadLabel
 * returns must reach FinishLoad.
 */
#include "plan/dimensions/PlanDimension.h"

#include "core/MathConst.h"
#include "core/PickQuery.h"
#include "core/ScreenRect.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/ArrowShapeSet.h"
#include "plan/dimensions/ArrowShapes.h"
#include "plan/dimensions/DimensionRows.h"
#include "plan/dimensions/WideLine.h"
#include "render/RText.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/View.h"
#include "shape/kernels/ConvexClip.h"

#include <algorithm>

namespace dimension {

namespace {

constexpr int kTitleType = 0, kGroupType = 1, kToggleType = 11, kListType = 13, kFontType = 15,
              kRichTextType = 18, kLineStyleType = 28, kFontStyleType = 33;
constexpr int kLengthUnits = 1, kPlainUnits = 0;

Prop Group(const LabelRowIds& ids, int id, uint32_t label)
{
    return Prop(id, StringTable::Text(label), kGroupType, L"1", ids.className, {}, 0, 0);
}

std::wstring Choices(uint32_t label, uint32_t items) { return StringTable::Text(label) + L"," + StringTable::Text(items); }

Prop List(const LabelRowIds& ids, int id, int value, std::wstring choices)
{
    // Both forms carry the same value and choices; the untyped one passes the value as decimal
    // text, so 2 becomes "2".
    if (ids.typedLists)
        return Prop::MakeTyped(id, value, kListType, std::move(choices), {});
    return Prop(id, std::to_wstring(value), kListType, std::move(choices), {}, {}, 0, 0);
}

} // namespace

Prop TitleRow(const LabelRowIds& ids, bool defaults)
{
    return Prop(11, LoadStringWithArg(defaults ? 6438 : 6445, ids.nameId), kTitleType, {}, {}, {}, 0, 0);
}

void AddArrowRows(PropList& props, const LabelRowIds& ids, const LabelRowValues& v)
{
    // The title and this group use the fixed ids 11 and 12; the rows below take theirs from the
    // table.
    props.Set(Group(ids, 12, 6229));
    props.Set(List(ids, ids.arrowStyle, v.arrowIndex, ArrowChoices()));
    props.Set(Prop::MakeFloat(ids.arrowSize, kLengthUnits, v.arrowSize, 0, 1, kMaxArrowSize, StringTable::Text(6584), 1,
                              kMaxArrowSize));
}

void AddLabelRows(PropList& props, const LabelRowIds& ids, const LabelRowValues& v)
{
    props.Set(Prop(ids.lineStyle, v.lineStyle, kLineStyleType, L"1", {}, {}, 0, 0));
    props.Set(Prop(ids.toggle, StringTable::Text(6286), kToggleType, {}, {}, {}, 0, 0));
    props.Set(Group(ids, ids.textGroup, 6676));
    // The default text is only a starting value: a rich text, when given, writes its packed form
    // over it. With neither, the row is empty.
    std::wstring packed = v.defaultText ? v.defaultText : L"";
    if (v.text)
        v.text->ToString(packed);
    props.Set(Prop(ids.text, packed, kRichTextType, StringTable::Text(6398), L"1", L"1", 0, 0));
    props.Set(List(ids, ids.align, v.align, Choices(6580, ids.alignChoices)));
    props.Set(List(ids, ids.units, v.units, Choices(9969, 9970)));
    // Face, style and colour are read out of the rich text, so a default table, which has none,
    // goes without these rows.
    if (v.text) {
        props.Set(Prop(ids.face, FaceName(*v.text), kFontType, {}, {}, {}, 0, 0));
        // A text without characters shows the fixed flags "1111" instead of being asked for its
        // own. GetLabelProperty has the same fallback, and the two must agree.
        const std::wstring flags = v.text->charCount > 0 ? v.text->GetStyleFlags() : L"1111";
        props.Set(Prop(ids.style, flags, kFontStyleType, Choices(6403, 10145), {}, {}, 0, 0));
    }
    props.Set(Prop::MakeFloat(ids.height, kLengthUnits, v.height, 0, 1, kMaxTextHeight, StringTable::Text(6372), 1,
                              kMaxTextHeight));
    if (ids.offset >= 0)
        props.Set(Prop::MakeFloat(ids.offset, kPlainUnits, v.offset, 0, -100, 100, StringTable::Text(6677), -100, 100));
    if (v.text)
        props.Set(Prop::MakeColor(ids.colour, v.text->GetColor(), StringTable::Text(6266)));
}

} // namespace dimension

using namespace dimension;

// The row table is kept by reference, not copied, so it must outlive the dimension.
PlanDimension::PlanDimension(const ObjectHandle& handle, const LabelRowIds& rows)
    : CadObject(handle), Text(std::make_unique<RText>()), DisplayText(std::make_unique<RText>()), m_rows(rows)
{
}

// Defined here because the header only forward-declares RText and WideLine, and the unique_ptr
// members need the complete types to delete them.
PlanDimension::~PlanDimension() = default;

void PlanDimension::Notify(int code)
{
    if (code == 2)
        MarkChanged(1);
}

void PlanDimension::SetTransform(const Mat4& matrix)
{
    shape.transform = matrix;
    MarkChanged(1);
}

void PlanDimension::TransformBy(const Mat4& matrix)
{
    shape.Transform(matrix);
    MarkChanged(1);
}

int PlanDimension::InsertShapePoint(const Vec3& /*position*/, int /*edgeId*/, PointInsertRecord& /*record*/)
{
    return -1;
}

void PlanDimension::GetHoverInfo(std::wstring& name, int& nameId) const
{
    nameId = int(m_rows.nameId);
    name.clear();
}

Rect2 PlanDimension::GetViewRect() const { return PlanViewRect(Bounds); }

bool PlanDimension::AcceptsPick(const PickQuery& query) const
{
    const View* view = View::Current();
    // The select tool's rays are of kind 0, the band and hover picks of kind 1.
    return view && view->currentView == 0 && (query.Mode == 0 || query.Mode == 1);
}

void PlanDimension::Pick(PickQuery& query)
{
    // Bounds and TextBox are those of the last rebuild, so a pick tests the layout as it was then.
    PickDimension(query, this, IsSelected(), Bounds, shape.poly, TextBox.points);
}

// ---- Rows ----

LabelRowValues PlanDimension::LabelValues() const
{
    // The offset is 0 where the label does not slide; AddLabelRows then leaves its row out by the
    // id -1.
    const float* offset = LabelOffset();
    return {ArrowIndex, ArrowSize, lineStyle.Format(), TextAlign, Units, TextHeight, offset ? *offset : 0.0f,
            Text.get(), nullptr};
}

bool PlanDimension::GetLabelProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    const float* offset = LabelOffset();
    if (id == m_rows.arrowStyle)
        value = std::to_wstring(ArrowIndex);
    else if (id == m_rows.arrowSize)
        value = FloatText(ArrowSize);
    else if (id == m_rows.lineStyle)
        value = lineStyle.Format();
    else if (id == m_rows.text) {
        Text->ToString(value);
        // Returns before the undo step: the packed string is itself what SetLabelProperty feeds
        // back through FromString.
        return true;
    } else if (id == m_rows.units)
        value = std::to_wstring(Units);
    else if (id == m_rows.face)
        value = FaceName(*Text);
    else if (id == m_rows.style)
        value = Text->charCount > 0 ? Text->GetStyleFlags() : L"1111";
    else if (id == m_rows.align)
        value = std::to_wstring(TextAlign);
    else if (offset && id == m_rows.offset)
        value = FloatText(*offset);
    else if (id == m_rows.height)
        value = FloatText(TextHeight);
    else if (id == m_rows.colour)
        value = std::to_wstring(Text->GetColor());
    else
        return false;
    // These three rows restyle the rich text, so the undo record gets the text as well as the
    // row's value. SetLabelProperty tests the same three ids; a row added to one list belongs in
    // the other.
    if (undo && (id == m_rows.face || id == m_rows.style || id == m_rows.colour))
        PutText(*undo, *Text);
    return true;
}

bool PlanDimension::SetLabelProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    float* offset = LabelOffset();
    if (id == m_rows.arrowStyle)
        ArrowIndex = ReadInt(value);
    else if (id == m_rows.arrowSize)
        ArrowSize = ReadNumber(value, ArrowSize);
    else if (id == m_rows.lineStyle)
        lineStyle.Parse(value);
    else if (id == m_rows.text)
        Text->FromString(value);
    else if (id == m_rows.units)
        Units = ReadInt(value);
    else if (id == m_rows.face)
        Text->SetFont(TheRenderHost().FindFontOrDefault(value));
    else if (id == m_rows.style)
        Text->SetStyleFlags(value);
    else if (id == m_rows.align)
        TextAlign = ReadInt(value);
    else if (offset && id == m_rows.offset)
        *offset = ReadNumber(value, *offset);
    else if (id == m_rows.height)
        TextHeight = ReadNumber(value, TextHeight);
    else if (id == m_rows.colour)
        Text->SetColor(ReadColor(value));
    else
        return false;
    // Runs after the row's own value is applied, so the recorded text has the last word on an
    // undo.
    if (undo && (id == m_rows.face || id == m_rows.style || id == m_rows.colour))
        TakeText(*undo, *Text);
    return true;
}

void PlanDimension::TakeLabelDefaults(const PropList& rows)
{
    ArrowIndex = RowInt(rows, m_rows.arrowStyle);
    ArrowSize = RowNumber(rows, m_rows.arrowSize);
    TextAlign = RowInt(rows, m_rows.align);
    TextHeight = RowNumber(rows, m_rows.height);
    if (float* offset = LabelOffset())
        *offset = RowNumber(rows, m_rows.offset);
    Units = RowInt(rows, m_rows.units);
    const std::wstring* line = Row(rows, m_rows.lineStyle);
    // Without a line style row the style is parsed from an empty string, so Parse runs in either
    // case.
    lineStyle.Parse(line ? *line : std::wstring());
    const std::wstring* text = Row(rows, m_rows.text);
    // The default rows hold no face or colour, so the font and opaque black are given here. The
    // text's own trimToInk setting is passed back in and stays as it was.
    Text->SetText(text ? *text : std::wstring(), TheRenderHost().FindFontOrDefault(L"Arial"), 0, RTextAlignLeft,
                  0xFF000000u, Text->trimToInk);
}

// ---- Document ----

void PlanDimension::SaveLabel(PersistStream& stream)
{
    CadObject::Save(stream);
    stream.WriteInt(L"Version", kVersion);
    // The arrow is stored by name and looked up again in FinishLoad, so a document does not depend
    // on the order of the arrow list.
    stream.WriteValue(L"ArrowName", ArrowName(ArrowIndex));
    stream.WriteValue(L"ArrowSize", FloatToText(ArrowSize, 0));
    stream.WriteValue(L"LineStyle", lineStyle.Format());
    stream.WriteUnsigned(L"TextAlign", uint32_t(TextAlign));
    // The key exists only where LabelOffset gives a field. LoadLabel asks the same question, so a
    // class must answer alike when saving and loading.
    if (const float* offset = LabelOffset())
        stream.WriteValue(L"TextOffset", FloatToText(*offset, 0));
    stream.WriteValue(L"TextHeight", FloatToText(TextHeight, 0));
    Text->Save(stream);
}

PlanDimension::LoadedLabel PlanDimension::LoadLabel(PersistStream& stream)
{
    CadObject::Load(stream);
    LoadedLabel loaded;
    int32_t version = 0;
    stream.ReadInt(L"Version", version);
    stream.ReadValue(L"ArrowName", loaded.arrowName);
    // Sizes are held to their limits on loading: 500 becomes 120 and -5 becomes 0.
    ArrowSize = std::clamp(ReadFloatKey(stream, L"ArrowSize", 0.0f), 0.0f, kMaxArrowSize);
    stream.ReadValue(L"LineStyle", loaded.lineStyle);
    // The older layout has the plain text keys before the alignment and the colour after the
    // sizes, where the rich text follows.
    const bool rich = version >= kVersion;
    LegacyText legacy;
    if (rich) {
        uint32_t align = 0;
        stream.ReadUnsigned(L"TextAlign", align);
        // Capped before the cast so that a large unsigned value cannot turn negative: 4294967295
        // loads as 2147483647.
        TextAlign = int32_t(std::min<uint32_t>(align, 2147483647u));
    } else {
        ReadLegacyText(stream, legacy);
        int32_t align = 0;
        stream.ReadInt(L"TextAlign", align);
        TextAlign = align;
    }
    if (float* offset = LabelOffset())
        *offset = std::clamp(ReadFloatKey(stream, L"TextOffset", 0.0f), -100.0f, 100.0f);
    TextHeight = std::clamp(ReadFloatKey(stream, L"TextHeight", 0.0f), 0.0f, kMaxTextHeight);
    if (rich) {
        Text->Load(stream);
    } else {
        stream.ReadUnsigned(L"TextColor", legacy.colour);
        // Applied only now, when the colour, the last of the plain text keys, has been read.
        ApplyLegacyText(legacy, 0, RTextAlignLeft, *Text);
    }
    return loaded;
}

void PlanDimension::FinishLoad(const LoadedLabel& label)
{
    ArrowIndex = ArrowShapes::FindByName(label.arrowName);
    lineStyle.Parse(label.lineStyle);
    // Marked last, once the arrow index and line style are in place.
    MarkChanged(1);
}

// ---- Geometry ----

void PlanDimension::ClearLines() { Lines.clear(); }

void PlanDimension::BeginRebuild()
{
    ClearLines();
    TextBox.Clear();
    Bounds = kEmptyBox3;
    // The shape is sampled after the old results are emptied, so nothing from the previous build
    // remains in the bounds.
    shape.Rebuild(0, 0.0f);
}

bool PlanDimension::LayOutLabel()
{
    // Reset even when there is no text, so an emptied label does not keep its former place.
    TextAnchor = {0, 0, 0};
    TextAngle = 0.0f;
    if (DisplayText->charCount <= 0)
        return false;
    // An existing layout is reused; only a text without one is measured.
    if (!DisplayText->layout)
        DisplayText->Layout(MeasureContext(), 1.0f, 1.0f, false);
    return true;
}

void PlanDimension::PlaceTextBox(float width, float height, float dx, float dz)
{
    Mat4 box = kIdentityMatrix;
    if (width != 1.0f || height != 1.0f)
        Mat4Scale(box, width, 1.0f, height);
    // The margins are applied before the turn, so they follow the label's own axes. With a 40 by
    // 10 box, margins 2 and 3, angle 0 and anchor (100, 0, 50), the first corner lands at (102, 0,
    // 53) and the opposite one at (142, 0, 43).
    Mat4Translate(box, dx, 0.0f, dz);
    Mat4RotateY(box, TextAngle);
    Mat4TranslateVec(box, TextAnchor);
    TextBox.points = {Through(box, {0, 0, 0}), Through(box, {1, 0, 0}), Through(box, {1, 0, -1}),
                      Through(box, {0, 0, -1})};
    TextBox.closed = true;
    ExtendBoundsByPoints(Bounds, TextBox.points);
}

const ArrowShape* PlanDimension::LoadedArrow() const
{
    ArrowShapeSet& arrows = ArrowShapeSet::Get();
    // Loading comes before the range check, which needs the filled list. The set keeps ownership
    // of the entry returned.
    arrows.LoadArrowShapes();
    return ArrowIndex >= 0 && size_t(ArrowIndex) < arrows.shapes.size() ? arrows.shapes[size_t(ArrowIndex)].get()
                                                                         : nullptr;
}

void PlanDimension::CutAtTextBox(std::vector<Vec3>& line) const
{
    ClipPolylineAtOutline(line, TextBox.points, line);
    // Only the first remaining segment is measured. With an arrow size of 24 the limit is 26.4, so
    // a first segment of 20 empties the line, and the later steps then skip it.
    if (line.size() < 2 || Length(line[1] - line[0]) < 1.1f * ArrowSize)
        line.clear();
}

void PlanDimension::CutAtArrowHead(std::vector<Vec3>& line, const ArrowShape* arrow, const std::vector<Vec3>& head)
{
    // An open arrow head leaves the line whole and in its original direction.
    if (line.empty() || !arrow || arrow->points.empty() || !arrow->closed)
        return;
    // The line stays reversed afterwards. CutAtTextBox measures from the first point, so it
    // belongs before this step.
    ReversePoints(line);
    ClipPolylineAtOutline(line, head, line);
}

void PlanDimension::AddLines(const std::vector<std::vector<Vec3>>& pieces)
{
    for (const std::vector<Vec3>& piece : pieces) {
        // Drops the lines that the cuts emptied, along with single points.
        if (piece.size() < 2)
            continue;
        auto line = std::make_unique<WideLine>(lineStyle, piece, false, kNone, 0.0f, false);
        line->Build();
        line->ExtendBounds(Bounds);
        Lines.push_back(std::move(line));
    }
}

const RenderContext* PlanDimension::DrawLines()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || context->viewKind != 0)
        return nullptr;
    // The low 24 bits, at most 16777215, are the widest mask whose values a float holds exactly,
    // so different priorities give different keys.
    const float key = float(GetRenderPriority() & 0xFFFFFFu);
    for (const auto& line : Lines)
        line->Draw(lineStyle, key);
    return context;
}
