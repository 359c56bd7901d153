/*
 * Keeps a lot's outline with its line style and text settings, draws it and reports its area and
 * length. New boundaries take their settings from a shared table of default rows; the same row ids
 * then serve GetProps, SetProperty and GetProperty. Changes end in MarkChanged, and Rebuild
 * samples the curve and derives the area and bounds that the property rows read. The direction of
 * the sides carries meaning, because bearings are read along it, so both drawing and loading take
 * care to preserve it. Save and Load must keep the same names and order.
 */
#include "plan/dimensions/LotBoundary.h"

#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/Measure.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/DesignHost.h"
#include "objects/OutlineHolder.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/LotBoundaryPropDlg.h"
#include "ui/UiHost.h"
#include "render/RText.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {

// Prop types of the rows.
constexpr int kBoundaryTitleType = 0, kBoundaryGroupType = 1, kBoundaryStaticType = 2, kBoundaryToggleType = 11,
              kBoundaryListType = 13, kBoundaryFontType = 15, kBoundaryColorType = 16, kBoundaryCurveType = 23,
              kBoundaryShapeOptionsType = 25, kBoundaryLineStyleType = 28, kBoundaryFontStyleType = 33;
constexpr int kBoundaryLengthUnits = 1;
constexpr uint32_t kBoundaryNameId = 6457;
// Shadows and the plan shadow mean nothing for a line on the ground.
constexpr uint32_t kBoundaryStateCleared = 0x2 | 0x4 | 0x40000;
constexpr const wchar_t* kBoundaryUnitChoices =
    L"Default,Decimal Feet,Decimal Inches,Feet & Inches,Meters,Millimeters,Millimeters (no units)";
// The mode of the vertical rays that drop draped outlines onto what lies below.
constexpr int kBoundaryDropPickMode = 2;
// The longest face name a design keeps.
constexpr size_t kBoundaryMaxFontName = 32667;

// Text that is no number reads as 0 and therefore as off.
bool BoundaryPositive(const std::wstring& text) { return std::wcstol(text.c_str(), nullptr, 10) > 0; }

// The seven entries of the units list; anything else is the default.
int32_t BoundaryUnits(long value) { return value >= 0 && value <= 6 ? int32_t(value) : 0; }

// A typed size that is no number keeps the current one.
float BoundaryReadHeight(const std::wstring& text, float current)
{
    // end stays at the start of the text when no number was read, which tells "abc" from a real 0.
    // Numbers are held to 0 .. 720.
    wchar_t* end = nullptr;
    const float value = std::wcstof(text.c_str(), &end);
    return end != text.c_str() && std::isfinite(value) ? std::clamp(value, 0.0f, 720.0f) : current;
}

// Old files and the stored form keep the colour with red and blue exchanged.
uint32_t BoundarySwapRedBlue(uint32_t c) { return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu); }

std::wstring BoundaryFaceName(int32_t font)
{
    // A negative font index stands for no font and gives an empty name.
    if (font < 0)
        return {};
    return TheRenderHost().GetFontName(font);
}

// The default table and GetProps build their rows through the same helpers, so a row's id, type
// and choices cannot differ between the two.
Prop BoundaryTitle(const std::wstring& text) { return Prop(11, text, kBoundaryTitleType, {}, {}, {}, 0, 0); }
Prop BoundaryGroup(int id, const std::wstring& label) { return Prop(id, label, kBoundaryGroupType, L"1", L"LotBoundary", {}, 0, 0); }
Prop BoundaryCheck(int id, bool on, const std::wstring& label) { return Prop::MakeChoice(id, on ? 1 : 0, label); }
Prop BoundaryLineStyleRow(const std::wstring& text) { return Prop(14, text, kBoundaryLineStyleType, L"0", {}, {}, 0, 0); }
Prop BoundarySizeRow(float value)
{
    return Prop::MakeFloat(27, kBoundaryLengthUnits, value, 0, 1, 720, StringTable::Text(6323), 1, 720);
}
Prop BoundaryUnitsRow(int value)
{
    return Prop(24, std::to_wstring(value), kBoundaryListType,
                StringTable::Text(9969) + L"," + kBoundaryUnitChoices, {}, {}, 0, 0);
}
Prop BoundaryStyleRow(const std::wstring& value)
{
    return Prop(26, value, kBoundaryFontStyleType, StringTable::Text(6403) + L"," + StringTable::Text(10145), {}, {}, 0, 0);
}

} // namespace

LotBoundary::LotBoundary(const ObjectHandle& handle) : Object(handle)
{
    shape.alwaysShowLengths = true;
    // The colour, like the cleared state bits, holds until defaults, a stored file or a property
    // row replace it.
    lineStyle.color = 0xFF004080u;
    SetStateBits(kBoundaryStateCleared, false);
}

LotBoundary::~LotBoundary() = default;

PropList& LotBoundary::DefaultProps()
{
    // One table is shared by all boundaries, so a change to a default reaches the boundaries drawn
    // later.
    static PropList table;
    return table;
}

void LotBoundary::InitDefaultProps()
{
    PropList& t = DefaultProps();
    // A filled table is left alone, which keeps defaults that were changed since the first call.
    if (!t.empty())
        return;
    t.Set(BoundaryTitle(LoadStringWithArg(6438, kBoundaryNameId)));
    t.Set(BoundaryGroup(12, StringTable::Text(6229)));
    // The default line goes through the same text form that SetProperty and Load parse: type 5 is
    // dash-dot-dot, 4 inches wide.
    LineStyle line;
    line.type = 5;
    line.width = 4.0f;
    line.corner = 1;
    line.color = 0xFF004080u;
    t.Set(BoundaryLineStyleRow(line.Format()));
    t.Set(Prop(15, StringTable::Text(6286), kBoundaryToggleType, {}, {}, {}, 0, 0));
    t.Set(Prop(16, {}, kBoundaryShapeOptionsType, {}, {}, {}, 0, 0));
    t.Set(Prop(17, L"0", kBoundaryCurveType, {}, {}, L"0", 0, 0));
    t.Set(BoundaryGroup(21, L"Plan View"));
    t.Set(BoundaryCheck(22, true, L"Show text in Plan view"));
    t.Set(BoundaryCheck(23, true, L"Show bearings"));
    t.Set(BoundaryUnitsRow(0));
    t.Set(Prop(25, L"Arial", kBoundaryFontType, {}, {}, {}, 0, 0));
    t.Set(BoundaryStyleRow(L"0000"));
    t.Set(BoundarySizeRow(12));
    t.Set(Prop(28, std::to_wstring(0xFF000000u), kBoundaryColorType, StringTable::Text(6266), {},
               {}, 0, 0));
    RegisterDefaultProps(kClassId, t);
}

void LotBoundary::InitFromDrawing(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed)
{
    // The curve must exist before the direction check at the end can turn it back.
    shape.SetFromPoints(kIdentityMatrix, points, types, closed);
    InitDefaultProps();
    const PropList& d = DefaultProps();
    auto row = [&](int id) { return d.Find(id); };
    if (const Prop* r = row(23))
        showBearings = BoundaryPositive(r->value);
    if (const Prop* r = row(22))
        showText = BoundaryPositive(r->value);
    if (const Prop* r = row(24))
        units = BoundaryUnits(std::wcstol(r->value.c_str(), nullptr, 10));
    // The font row holds a face name, while the object keeps the index the renderer gives for it.
    const Prop* face = row(25);
    font = TheRenderHost().FindFontOrDefault(face ? face->value : std::wstring(L"Arial"));
    if (const Prop* r = row(26))
        style = r->value;
    if (const Prop* r = row(27))
        textHeight = BoundaryReadHeight(r->value, textHeight);
    if (const Prop* r = row(28))
        textColor = uint32_t(std::wcstoul(r->value.c_str(), nullptr, 10));
    const Prop* line = row(14);
    lineStyle.Parse(line ? line->value : std::wstring());
    // SetFromPoints turned a closed outline to face up; the sides keep the drawn direction, so
    // that each bearing reads the way the user walked the line.
    if (closed && points.size() >= 3 && !shape.curves.empty()) {
        // The caller's points are tested, not the curve, because the curve may already have been
        // turned. Fewer than three points have no direction to restore.
        Vec3 normal{0, 0, 0};
        PolygonNormal(normal, points.data(), int(points.size()));
        if (!(normal.y > 0.0f))
            shape.curves[0]->Reverse(true);
    }
    MarkChanged(1);
}

void LotBoundary::SetupFromShape(const Shape& source, const PropList* rows)
{
    shape.CopyFrom(source, 0);
    // A boundary is a plain outline, so holes that came with the source shape are dropped.
    shape.mergeHoles = false;
    shape.RemoveHoles();
    // Without rows the current line style stays.
    if (rows) {
        const Prop* line = rows->Find(14);
        lineStyle.Parse(line ? line->value : std::wstring());
    }
    MarkChanged(1);
}

void LotBoundary::SetTransform(const Mat4& matrix)
{
    shape.transform = matrix;
    MarkChanged(1);
}

// The drop rays pass through boundaries, so a draped outline does not come to rest on a boundary's
// line; other queries can pick it.
bool LotBoundary::IsPickable(const PickQuery& query) const { return query.Mode != kBoundaryDropPickMode; }

void LotBoundary::IntersectRay(PickQuery& query) { shape.PickOutline(query, this); }

Rect2 LotBoundary::GetViewRect() const { return OutlineViewRect(shape.poly); }

std::wstring LotBoundary::GetDescription(int& nameId) const
{
    // The name is handed back as a string id, and the empty text adds nothing to it.
    nameId = int(kBoundaryNameId);
    return {};
}

// The first curve alone decides; a boundary without curves counts as open.
bool LotBoundary::IsClosed() const { return !shape.curves.empty() && shape.curves[0]->closed; }

uint32_t LotBoundary::StyleMask() const
{
    uint32_t mask = 0;
    // Each of the four characters is one flag, set by '2': "0202" gives bits 1 and 3, so 10. A
    // text of any other length gives 0.
    if (style.size() == 4)
        for (size_t i = 0; i < 4; ++i)
            if (style[i] == L'2')
                mask |= 1u << i;
    return mask;
}

void LotBoundary::Rebuild()
{
    // Every sample lies 1 inch above the ground under it.
    if (shape.curves.empty()) {
        // A stored boundary without a curve draws nothing and measures nothing.
        shape.poly.Clear();
        // The old area and bounds must go too, or they would still describe the outline that is
        // gone.
        area = 0.0f;
        bounds = kEmptyBox3;
        return;
    }
    shape.Rebuild(1, 1.0f, kNone, false, kNone, 0);
    // Measured after the shape is sampled, as it works on the new points. An open boundary has no
    // area.
    area = IsClosed() ? PolygonAreaXZ(shape.poly.points) : 0.0f;
    bounds = shape.poly.GetBounds();
}

void LotBoundary::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || (context->purpose != 1 && context->purpose != 2))
        return;
    const int kind = context->viewKind;
    if ((context->purpose == 2 && kind == 2) || TheUiHost().WalkthroughRunning())
        return;
    // The sampled outline keeps the ribbon it builds until the next rebuild samples it again.
    if (!shape.poly.points.empty() && lineStyle.type != 0)
        shape.poly.DrawPlanFill(lineStyle, kNone, false, 9999997.0f);
    // Remembers whether the lengths were drawn with the boundary's own text settings, so that the
    // selection code below does not draw them a second time.
    bool labelled = false;
    if (kind == 0 && showText) {
        // The outline call takes whole sizes, so a text height of 12.5 is passed as 13.
        shape.DrawPlanOutline(lineStyle.width, showBearings, int(textColor), font, int(std::lround(textHeight)),
                              int(StyleMask()), units);
        labelled = true;
    }
    // The highlight wins over the selection look when both apply, and control points appear for a
    // selected boundary only.
    const bool highlighted = HasState(0x40);
    if (context->purpose != 1 || !(IsSelected() || highlighted))
        return;
    shape.poly.DrawPlanEdges(highlighted ? 1 : 0, 0xFFFFFFFFu, 0.0f);
    if (!IsSelected())
        return;
    if (ShapeViewState::Current().editPoints)
        shape.DrawControlPoints();
    // With its own text not drawn, a selected boundary still shows its lengths when automatic
    // dimensions are on, using neutral text settings. Type 0 has no visible line, so its width
    // counts as 0.
    if (!labelled && DesignSettings().AutoDim)
        shape.DrawPlanOutline(lineStyle.type == 0 ? 0.0f : lineStyle.width, showBearings, 0, -1, 0, 0, 0);
}

void LotBoundary::AddToMaterialList()
{
    // The rows below measure sampled points, and without a curve there is nothing to count.
    if (shape.curves.empty())
        return;
    DesignHost& design = TheDesignHost();
    // A closed boundary adds two rows, area and length; an open one adds the length alone.
    if (IsClosed())
        design.AddMaterialListRow(6067, 6088, {}, PolygonAreaXZ(shape.poly.points), 9, 6072);
    design.AddMaterialListRow(6067, 6088, {}, shape.poly.GetPlanLength(), 1, 6093);
}

void LotBoundary::GetProps(PropList& props) const
{
    // A list that already has rows keeps its title, and the boundary's rows are added to it.
    if (props.empty())
        props.Set(BoundaryTitle(LoadStringWithArg(6445, kBoundaryNameId)));
    props.Set(BoundaryGroup(12, StringTable::Text(6229)));
    const bool closed = IsClosed();
    // An open boundary keeps the row but leaves it blank, so the set of rows is the same for both
    // kinds.
    props.Set(Prop(18, closed ? FormatValue(9, area, 1) : std::wstring(), kBoundaryStaticType, StringTable::Text(6072), {},
                   {}, 0, 0));
    // The area is in square inches: 6,272,640 / 144 = 43,560 square feet, which times
    // 2.2956841e-05 is 1 acre.
    props.Set(Prop(19, closed ? FormatValue(0, area / 144.0f * 2.2956841e-05f, 3) : std::wstring(), kBoundaryStaticType, L"Acres", {},
                   {}, 0, 0));
    props.Set(Prop(20, FormatValue(1, shape.poly.GetPlanLength(), 0), kBoundaryStaticType, StringTable::Text(6093), {}, {},
                   0, 0));
    props.Set(Prop::MakeChoice(13, closed ? 1 : 0, StringTable::Text(6265)));
    props.Set(BoundaryLineStyleRow(lineStyle.Format()));
    props.Set(Prop(15, StringTable::Text(6286), kBoundaryToggleType, {}, {}, {}, 0, 0));
    props.Set(Prop(16, {}, kBoundaryShapeOptionsType, {}, {}, {}, 0, 0));
    std::wstring types;
    // Fetched through GetProperty, so the row and a single query for id 17 give the same text.
    GetProperty(17, types);
    props.Set(Prop(17, types, kBoundaryCurveType, StringTable::Text(6121), L"1", {}, 0, 0));
    props.Set(BoundaryGroup(21, L"Plan View"));
    props.Set(BoundaryCheck(22, showText, L"Show text in Plan view"));
    props.Set(BoundaryCheck(23, showBearings, L"Show bearings"));
    props.Set(BoundaryUnitsRow(units));
    props.Set(Prop(25, BoundaryFaceName(font), kBoundaryFontType, {}, {}, {}, 0, 0));
    props.Set(BoundaryStyleRow(style));
    props.Set(BoundarySizeRow(textHeight));
    props.Set(Prop(28, std::to_wstring(textColor), kBoundaryColorType, StringTable::Text(6266), {},
                   {}, 0, 0));
}

void LotBoundary::SetProperty(int id, const std::wstring& value)
{
    // Leaving the switch with break marks the object changed; an early return skips that.
    switch (id) {
    case 13:
        // A boundary read without a curve has nothing to open or close.
        if (shape.curves.empty())
            return;
        // Holes go before the outline is opened, since only a closed outline can have any. The
        // curve list is tested again because that call works on it.
        if (!BoundaryPositive(value))
            shape.RemoveHoles();
        if (!shape.curves.empty())
            shape.curves[0]->SetClosed(BoundaryPositive(value), false);
        break;
    case 14: lineStyle.Parse(value); break;
    case 17:
        // Text the shape does not accept ends here, without marking a change.
        if (!shape.SetCurveTypeProperty(value, nullptr, false))
            return;
        break;
    case 22: showText = BoundaryPositive(value); break;
    case 23: showBearings = BoundaryPositive(value); break;
    case 24: units = BoundaryUnits(std::wcstol(value.c_str(), nullptr, 10)); break;
    case 25: font = TheRenderHost().FindFontOrDefault(value); break;
    case 26: style = value; return;
    case 27: textHeight = BoundaryReadHeight(value, textHeight); break;
    case 28: textColor = uint32_t(std::wcstoul(value.c_str(), nullptr, 10)); break;
    default: return;
    }
    MarkChanged(1);
}

void LotBoundary::GetProperty(int id, std::wstring& value) const
{
    // An id that is not listed leaves the caller's value as it was.
    switch (id) {
    case 13:
        value = std::to_wstring(IsClosed());
        return;
    case 14: value = lineStyle.Format(); return;
    case 17: {
        std::vector<PointTypeRecord> records;
        shape.GetCurveTypeProperty(false, value, records);
        return;
    }
    case 22:
        value = std::to_wstring(showText);
        return;
    case 23:
        value = std::to_wstring(showBearings);
        return;
    case 24:
        value = std::to_wstring(units);
        return;
    case 25: value = BoundaryFaceName(font); return;
    case 26: value = style; return;
    case 27: {
        wchar_t text[64];
        // Written with six decimals, so 12 becomes "12.000000", a form BoundaryReadHeight reads
        // back.
        std::swprintf(text, 64, L"%f", double(textHeight));
        value = text;
        return;
    }
    case 28:
        value = std::to_wstring(textColor);
        return;
    default: return;
    }
}

void LotBoundary::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteInt(L"Version", kVersion);
    // The line style comes before the shape's own data, and Load reads it in that place.
    stream.WriteValue(L"LineStyle", lineStyle.Format());
    shape.Save(stream);
    // Cut to the longest name kept, then at the first line break, so the value stays on one line.
    // Without a break the whole name remains.
    std::wstring face = BoundaryFaceName(font).substr(0, kBoundaryMaxFontName);
    face = face.substr(0, face.find_first_of(L"\r\n"));
    stream.WriteValue(L"Font", face);
    // The four-character style is stored as a bit mask, and Load rebuilds the text from it.
    stream.WriteUnsigned(L"Style", StyleMask());
    // The swap is its own inverse: 0xFF004080 is stored as 0xFF804000, and the same call restores
    // it on loading.
    stream.WriteUnsigned(L"Color", BoundarySwapRedBlue(textColor));
    stream.WriteValue(L"Height", FloatToText(textHeight, 0));
    stream.WriteInt(L"Units", units);
    stream.WriteInt(L"Bearings", showBearings);
    stream.WriteInt(L"ShowPlan", showText);
}

void LotBoundary::Load(PersistStream& stream)
{
    Object::Load(stream);
    int32_t version = 0;
    stream.ReadInt(L"Version", version);
    std::wstring line;
    // Read here but applied at the end; a file without this value keeps the constructor's line
    // style.
    const bool hasLine = stream.ReadValue(L"LineStyle", line);
    // The sides keep the order they were saved in: turning a clockwise boundary round here
    // would turn every bearing by 180 degrees.
    shape.autoOrient = false;
    shape.Load(stream);
    // Switched back on at once, so that only the stored sides escape the turning.
    shape.autoOrient = true;
    std::wstring face = L"Arial";
    stream.ReadValue(L"Font", face);
    uint32_t mask = 0;
    stream.ReadUnsigned(L"Style", mask);
    uint32_t color = BoundarySwapRedBlue(textColor);
    if (stream.ReadUnsigned(L"Color", color))
        textColor = BoundarySwapRedBlue(color);
    float height = textHeight;
    // A damaged number keeps the current size.
    if (stream.ReadFloat(L"Height", height) && std::isfinite(height))
        textHeight = std::clamp(height, 0.0f, 720.0f);
    stream.ReadInt(L"Units", units);
    // A stored number outside 0 .. 6 falls back to 0, the default units.
    units = BoundaryUnits(units);
    // The starting values differ on purpose of each read: 1 for bearings and 0 for the plan text.
    // Any number above 0 means on.
    int32_t flag = 1;
    stream.ReadInt(L"Bearings", flag);
    showBearings = flag > 0;
    flag = 0;
    stream.ReadInt(L"ShowPlan", flag);
    showText = flag > 0;
    if (hasLine)
        lineStyle.Parse(line);
    // Files store the face by name because the index belongs to the running renderer; it is looked
    // up again here.
    font = TheRenderHost().FindFontOrDefault(face);
    style = FormatStyleFlags(mask);
    MarkChanged(1);
}

std::unique_ptr<PropDlg> LotBoundary::NewPropDlg(const std::vector<Object*>& selection) const
{
    // The caller owns the panel, which is already set up for the whole selection and not just this
    // boundary.
    auto panel = std::make_unique<LotBoundaryPropDlg>();
    panel->InitForSelection(selection, -1, -1, kToggleRow, kCurveTypeRow, -1);
    return panel;
}
