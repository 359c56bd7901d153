/*
 * Lays out the plants of a design as a table of boxes, lines, texts and symbols, and can fill a
 * sheet with the same plants. The table parts become children of one inner drawing, which also
 * holds the position and angle, so moves and picks are passed on to it. Setters store a value and
 * call MarkChanged; Rebuild then runs BuildTable, which gathers plants, measures columns and
 * places the parts in that order. Plant changes arrive through Notify, which sets a delayed
 * refresh that Update carries out. Save and Load go through the same keys in the same order.
 */
#include "plan/print/CadPlantLegend.h"

#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "core/WaitCursor.h"
#include "document/ObjectList.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "import/LegendSheet.h"
#include "objects/DesignHost.h"
#include "objects/ObjectTable.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/DimensionRows.h"
#include "plan/dimensions/LineDrawing.h"
#include "plan/objects/CadShape.h"
#include "plan/objects/CadSymbol.h"
#include "plan/objects/CadText.h"
#include "plan/objects/LabelText.h"
#include "plan/print/CadPlantLegendPropDlg.h"
#include "plan/print/LegendParts.h"
#include "plants/BuildPlantList.h"
#include "plants/PlantListEntry.h"
#include "render/RText.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "shape/CurvePoint.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace {

constexpr uint32_t kPlantLegendNameId = 1930;
// The header row of 33.6 is the cell text height of 24 plus 9.6, and two side pads of 9.6 make the
// 19.2 that LayOutTable adds to widths as a literal. A change here has to be carried over there.
constexpr float kPlantLegendTitleHeight = 30.0f, kPlantLegendCellHeight = 24.0f, kPlantLegendHeaderRow = 33.6f,
                kPlantLegendPad = 9.6f, kPlantLegendGroupGap = 4.8f, kPlantLegendSymbolInches = 60.0f;
constexpr float kPlantLegendMinScale = 30.0f, kPlantLegendMaxScale = 400.0f;
constexpr int kPlantLegendMaxGroups = 6;
constexpr size_t kPlantLegendFontNameLimit = 32667;
constexpr int kPlantLegendGroupType = 1, kPlantLegendStringType = 3, kPlantLegendButtonType = 10,
              kPlantLegendCheckType = 12, kPlantLegendListType = 13, kPlantLegendFontType = 15,
              kPlantLegendColorType = 16, kPlantLegendTextType = 17, kPlantLegendLineType = 28,
              kPlantLegendStyleType = 33, kPlantLegendAlignType = 34;

// The program's text layout, in the measure form the table takes.
Vec2 PlantLegendMeasure(const std::wstring& text, int32_t font, float height, uint32_t flags)
{
    return MeasureText(text, font, height, flags, 1.0f, false);
}

// The swap undoes itself, so Save and Load use the same call. The title background FFC86400 in
// memory is written to the design as FF0064C8.
uint32_t PlantLegendSwap(uint32_t c) { return dimension::SwapRedBlue(c); }

// A font name as designs hold it: one line, bounded.
std::wstring PlantLegendStoredFont(int32_t font)
{
    std::wstring name = TheRenderHost().GetFontName(font);
    if (name.size() > kPlantLegendFontNameLimit)
        name.resize(kPlantLegendFontNameLimit);
    // The name is saved as the value of one key on one line, so a line break inside it would cut
    // the value short and start a stray line.
    if (const size_t cut = name.find_first_of(L"\r\n"); cut != std::wstring::npos)
        name.resize(cut);
    return name;
}

std::wstring PlantLegendTrim(const std::wstring& text)
{
    // A text of blanks alone ends with a equal to b and gives an empty string.
    size_t a = 0, b = text.size();
    while (a < b && std::iswspace(text[a]))
        ++a;
    while (b > a && std::iswspace(text[b - 1]))
        --b;
    return text.substr(a, b - a);
}

bool PlantLegendPositive(const std::wstring& text) { return dimension::ReadInt(text) > 0; }

float PlantLegendScale(float value, float otherwise)
{
    // The finite test comes first because clamp would let NaN through. Finite values go to the
    // nearest limit: 500 becomes 400 and 10 becomes 30.
    return std::isfinite(value) ? std::clamp(value, kPlantLegendMinScale, kPlantLegendMaxScale) : otherwise;
}

// A value out of range goes to 0, not to the nearest end: 6 gives 0, not 5. SetProperty and
// GetProperty index Columns with the result, so the limit 5 has to stay below kColumnCount.
int32_t PlantLegendIndex(int32_t value) { return value >= 0 && value <= 5 ? value : 0; }

Prop PlantLegendGroup(int id, uint32_t label, bool open = true)
{
    return Prop(id, StringTable::Text(label), kPlantLegendGroupType, open ? L"1" : L"", L"CadPlantLegend", {}, 0, 0);
}

std::wstring PlantLegendStyleParams() { return StringTable::Text(6403) + L"," + StringTable::Text(10145); }
std::wstring PlantLegendAlignParams() { return StringTable::Text(6399) + L"," + StringTable::Text(6400); }
std::wstring PlantLegendSortParams() { return StringTable::Text(7213) + L"," + StringTable::Text(7214); }

// Font, style, alignment, text and background rows of one band.
void PlantLegendBandRows(PropList& props, int first, const std::wstring& font, const std::wstring& style, int align,
                         uint32_t text, uint32_t back)
{
    // The five rows take consecutive ids from first, in the order of the field numbers in
    // SetStyleValue and GetStyleValue. With first = 33 the text colour is row 36, which those two
    // see as field 3. A row moved here has to move there as well.
    props.Set(Prop(first, font, kPlantLegendFontType, {}, {}, {}, 0, 0));
    props.Set(Prop(first + 1, style, kPlantLegendStyleType, PlantLegendStyleParams(), {}, {}, 0, 0));
    props.Set(Prop(first + 2, std::to_wstring(align), kPlantLegendAlignType, PlantLegendAlignParams(), {}, {}, 0, 0));
    props.Set(Prop(first + 3, std::to_wstring(text), kPlantLegendColorType, StringTable::Text(6398), {}, {}, 0, 0));
    props.Set(Prop(first + 4, std::to_wstring(back), kPlantLegendColorType, StringTable::Text(1938), {}, {}, 0, 0));
}

} // namespace

// ---- Construction ----

CadPlantLegend::CadPlantLegend(const ObjectHandle& handle) : CadObject(handle)
{
    // The result can be null, and the methods that use the drawing test for that.
    Drawing = static_cast<CadSymbol*>(ObjectTable::CreateControl(CadSymbol::kClassId));
    if (Drawing) {
        Drawing->MinSize = 1.0f;
        Drawing->MaxSize = 36000.0f;
    }
    // The band styles are set before the loop below because the columns copy their font, style,
    // alignment and colour from the body band.
    const int arial = TheRenderHost().FindFontOrDefault(L"Arial");
    TitleStyle = {arial, L"0000", 1, 0xFFFFFFFFu, 0xFFC86400u};
    HeaderStyle = {arial, L"0000", 1, 0xFF000000u, 0xFFFFEAD5u};
    BodyStyle = {arial, L"0000", 1, 0xFF000000u, 0xFFFFFFFFu};
    // Here a column's index is also its kind; SwapColumns and Load can separate the two later.
    // Columns 2 and 5 start switched off.
    const bool enabled[kColumnCount] = {true, true, false, true, true, false};
    for (int i = 0; i < kColumnCount; ++i) {
        PlantLegendColumn column(i, {}, enabled[i]);
        column.label = column.defaultLabel;
        column.font = BodyStyle.font;
        column.style = BodyStyle.style;
        column.alignment = BodyStyle.alignment;
        column.colour = BodyStyle.textColor;
        Columns[i] = column;
    }
    Title = StringTable::Text(1916);
}

CadPlantLegend::~CadPlantLegend()
{
    // The drawing is handed to the deletion queue instead of being deleted on the spot, and the
    // pointer is cleared so that nothing reaches it afterwards.
    ObjectTable::QueueControlDeletion(Drawing);
    Drawing = nullptr;
}

PropList& CadPlantLegend::DefaultProps()
{
    // One table shared by all legends, made on first use. PlaceAt copies its values into a new
    // legend.
    static PropList table;
    return table;
}

void CadPlantLegend::InitDefaultProps()
{
    // A filled table is left alone, so values changed in it survive the call that PlaceAt makes
    // each time.
    PropList& t = DefaultProps();
    if (!t.empty())
        return;
    t.Set(Prop(11, LoadStringWithArg(6438, kPlantLegendNameId), 0, {}, {}, {}, 0, 0));
    t.Set(PlantLegendGroup(23, 6229));
    t.Set(Prop::MakeInt(26, 1, 1, kPlantLegendMaxGroups, StringTable::Text(1943)));
    t.Set(Prop(27, L"0", kPlantLegendListType, PlantLegendSortParams(), {}, {}, 0, 0));
    t.Set(Prop::MakeFloat(25, 0, 100.0f, 0, kPlantLegendMinScale, kPlantLegendMaxScale, StringTable::Text(1937)));
    LineStyle wide;
    wide.width = 2.0f;
    t.Set(Prop(28, wide.Format(), kPlantLegendLineType, L"1", {}, {}, 0, 0));
    t.Set(PlantLegendGroup(30, 1939));
    t.Set(Prop::MakeChoice(31, 1, StringTable::Text(9758)));
    t.Set(Prop(32, StringTable::Text(1916), kPlantLegendTextType, StringTable::Text(6398), {}, {}, 0, 0));
    PlantLegendBandRows(t, 33, L"Arial", L"0000", 1, 0xFFFFFFFFu, 0xFFC86400u);
    t.Set(PlantLegendGroup(38, 1940));
    PlantLegendBandRows(t, 39, L"Arial", L"0000", 1, 0xFF000000u, 0xFFFFEAD5u);
    t.Set(PlantLegendGroup(44, 1941));
    PlantLegendBandRows(t, 45, L"Arial", L"0000", 1, 0xFF000000u, 0xFFFFFFFFu);
}

// ---- Placing and columns ----

void CadPlantLegend::PlaceAt(const Vec3& point)
{
    InitDefaultProps();
    const PropList& t = DefaultProps();
    // A row missing from the table gives a null pointer, and the member keeps its present value.
    // The line style differs: it is then parsed from an empty text.
    auto row = [&](int id) -> const std::wstring* {
        const Prop* p = t.Find(id);
        return p ? &p->value : nullptr;
    };
    if (const auto* v = row(31))
        AddTitle = PlantLegendPositive(*v);
    if (const auto* v = row(25))
        SymbolScale = PlantLegendScale(dimension::ReadNumber(*v, SymbolScale), SymbolScale);
    if (const auto* v = row(26))
        NumColumns = std::clamp(dimension::ReadInt(*v), 1, kPlantLegendMaxGroups);
    if (const auto* v = row(27))
        SortBy = PlantLegendIndex(dimension::ReadInt(*v));
    lineStyle.Parse(row(28) ? *row(28) : std::wstring());
    if (const auto* v = row(32))
        Title = *v;
    PlantLegendTextStyle* bands[3] = {&TitleStyle, &HeaderStyle, &BodyStyle};
    const int firsts[3] = {33, 39, 45};
    // The row id is the band's first id plus the field number: the header text colour is 39 + 3 =
    // 42.
    for (int b = 0; b < 3; ++b)
        for (int field = 0; field < 5; ++field)
            if (const auto* v = row(firsts[b] + field))
                SetStyleValue(*bands[b], field, *v);
    if (Drawing) {
        Mat4 m = kIdentityMatrix;
        Mat4Translate(m, point.x, point.y, point.z);
        Drawing->SetTransform(m);
    }
    MarkChanged(1);
}

void CadPlantLegend::SwapColumns(int i, int j, int c)
{
    // One index out of range cancels the whole call, including the change of the current column.
    // Passing the old or the new place of a column as c decides which one stays selected after the
    // swap.
    auto inside = [](int v) { return v >= 0 && v < kColumnCount; };
    if (!inside(i) || !inside(j) || !inside(c))
        return;
    std::swap(Columns[i], Columns[j]);
    CurColumn = c;
    MarkChanged(1);
}

void CadPlantLegend::GetColumnListTexts(std::array<std::wstring, kColumnCount>& texts) const
{
    // The texts follow the present column order, so a position in this list is the number that
    // property 13 takes. They use the default label, so a renamed column can still be recognised.
    for (int i = 0; i < kColumnCount; ++i) {
        texts[i] = Columns[i].defaultLabel;
        if (!Columns[i].enabled)
            texts[i] += L" " + StringTable::Text(7091);
    }
}

int CadPlantLegend::ColumnOf(int32_t kind) const
{
    // Columns can be reordered, so a kind has to be looked up and not used as an index. If two
    // columns hold the same kind the first wins. A kind that is not found gives 0, which
    // LayOutTable guards against when it pads.
    for (int i = 0; i < kColumnCount; ++i)
        if (Columns[i].kind == kind)
            return i;
    return 0;
}

bool CadPlantLegend::ForceCommonColumn()
{
    // A table without columns would have no width, so the common-name column is switched on for
    // the length of one build. A true result obliges the caller to switch it off again at the end,
    // or the forced column would stay in the legend and be saved with it.
    for (const PlantLegendColumn& c : Columns)
        if (c.enabled)
            return false;
    Columns[ColumnOf(PlantLegendColumnKind::Common)].enabled = true;
    return true;
}

void CadPlantLegend::GatherPlants(std::vector<PlantListEntry>& list) const
{
    auto on = [this](int32_t kind) { return Columns[ColumnOf(kind)].enabled; };
    // The flags go by kind, wherever the columns stand. They are read at this moment, so
    // ForceCommonColumn has to run first for the common names to be gathered.
    BuildPlantList(list, SortBy, on(PlantLegendColumnKind::Key), on(PlantLegendColumnKind::Common),
                   on(PlantLegendColumnKind::Botanical), on(PlantLegendColumnKind::Qty), on(PlantLegendColumnKind::Size),
                   on(PlantLegendColumnKind::Symbol), true);
}

void CadPlantLegend::GroupRows(int n, int columnGroups, int& rows, int& groups)
{
    // Rows per group is the count divided by the groups, rounded up. 7 plants in 3 groups: 7 / 3 =
    // 2, but 3 * 2 is less than 7, so 3 rows. 4 plants in 3 groups need 2 rows and then fill just
    // 2 groups, so fewer groups can come out than were asked for. No plants gives one row and one
    // group. 64 bits keep the product and the sum from overflowing.
    const int64_t count = std::max(n, 0);
    const int64_t g = std::max(columnGroups, 1);
    int64_t r = std::max<int64_t>(1, count / g);
    while (g * r < count)
        ++r;
    rows = int(r);
    groups = int(std::max<int64_t>(1, (count + r - 1) / r));
}

// ---- Refresh ----

void CadPlantLegend::Notify(int code)
{
    // Code 7 compares the frames of the last changes to plants, plant rows and plant fills with
    // RebuildFrame, and sets a time for the refresh. Each further call that finds a change moves
    // the time on, so a quick run of edits ends in one rebuild. Code 8 does not wait for the time
    // and marks the legend at once if a refresh is due.
    if (code == 7) {
        Scene* scene = TheDesignHost().OpenDesign();
        if (!scene)
            return;
        const std::vector<uint32_t>& frames = scene->classChangeFrames;
        auto frame = [&](int id) { return id >= 0 && size_t(id) < frames.size() ? frames[id] : 0u; };
        if (frame(ClassIds::Plant) > RebuildFrame || frame(ClassIds::PlantRow) >= RebuildFrame ||
            frame(ClassIds::PlantFill) >= RebuildFrame)
            PendingRebuild = TheRenderHost().ProgramTime() + kRefreshDelay;
    } else if (code == 8 && PendingRebuild > 0.0) {
        MarkChanged(1);
        PendingRebuild = 0.0;
    }
}

void CadPlantLegend::Update()
{
    // PendingRebuild is the time when the refresh falls due, with 0 for nothing waiting. Clearing
    // it here keeps the legend from being marked again on each later update.
    if (PendingRebuild > 0.0 && PendingRebuild <= TheRenderHost().ProgramTime()) {
        MarkChanged(1);
        PendingRebuild = 0.0;
    }
}

// ---- Table ----

CadPlantLegend::TableLayout CadPlantLegend::LayOutTable(const std::vector<PlantListEntry>& list, TextMeasure measure)
{
    // Works out the sizes without creating a part. Besides the returned layout it writes the width
    // of each column into Columns, and BuildTable places cells and lines by those, so the two have
    // to run on the same list with nothing changed between them.
    TableLayout l;
    l.entries = int(std::min<size_t>(list.size(), 2147483647u));
    NumColumns = std::max(NumColumns, 1);
    GroupRows(l.entries, NumColumns, l.rows, l.groups);
    for (const PlantLegendColumn& c : Columns)
        l.enabledColumns += c.enabled ? 1 : 0;
    if (AddTitle && !Title.empty()) {
        // The title is measured at height 1 and multiplied by 30; BuildTable does the same, so the
        // band and the text placed in it agree. The sums leave 19.2 free on the left and right and
        // 9.6 above and below.
        const Vec2 unit = measure(Title, TitleStyle.font, 1.0f, PlantLegendStyleBits(TitleStyle.style));
        l.titleWidth = unit.x * kPlantLegendTitleHeight + 38.4f;
        l.titleHeight = unit.y * kPlantLegendTitleHeight + 19.2f;
    }
    const uint32_t headerBits = PlantLegendStyleBits(HeaderStyle.style);
    const uint32_t bodyBits = PlantLegendStyleBits(BodyStyle.style);
    // Widths start afresh from the header labels, for disabled columns too. Without this the
    // padding and growth added further down would pile up from one rebuild to the next.
    for (PlantLegendColumn& c : Columns)
        c.width = measure(c.label, HeaderStyle.font, kPlantLegendCellHeight, headerBits).x + 19.2f;
    PlantLegendColumn& symbol = Columns[ColumnOf(PlantLegendColumnKind::Symbol)];
    if (symbol.enabled) {
        // At 100 percent a symbol is 60 across; the limits of 30 and 400 percent give 18 and 240.
        l.symbolSize = SymbolScale / 100.0f * kPlantLegendSymbolInches;
        symbol.width = std::max(symbol.width, l.symbolSize);
    }
    const int32_t textKinds[] = {PlantLegendColumnKind::Common, PlantLegendColumnKind::Botanical,
                                 PlantLegendColumnKind::Key, PlantLegendColumnKind::Size, PlantLegendColumnKind::Qty};
    for (const int32_t kind : textKinds) {
        PlantLegendColumn& c = Columns[ColumnOf(kind)];
        if (!c.enabled)
            continue;
        const int32_t font = c.useBodyStyle ? BodyStyle.font : c.font;
        const uint32_t bits = c.useBodyStyle ? bodyBits : PlantLegendStyleBits(c.style);
        // The widest cell text wins over the label with its padding, and the pad for the column is
        // added afterwards. A label of 80 and a widest text of 150 give max(99.2, 150) + 19.2 =
        // 169.2; if the widest text is 60, the result is 99.2 + 19.2 = 118.4.
        for (const PlantListEntry& e : list) {
            const std::wstring text = kind == PlantLegendColumnKind::Common      ? e.common
                                      : kind == PlantLegendColumnKind::Botanical ? e.botanical
                                      : kind == PlantLegendColumnKind::Key       ? e.key
                                      : kind == PlantLegendColumnKind::Size      ? e.size
                                                                                 : std::to_wstring(e.count);
            c.width = std::max(c.width, measure(text, font, kPlantLegendCellHeight, bits).x);
        }
    }
    for (int32_t kind = 0; kind < kColumnCount; ++kind) {
        PlantLegendColumn& c = Columns[ColumnOf(kind)];
        // For a kind that no column holds, ColumnOf returns 0. The comparison of the kinds then
        // keeps column 0 from being padded a second time.
        if (c.width > 0.0f && c.kind == kind)
            c.width += 19.2f;
    }
    float w = 0.0f;
    for (const PlantLegendColumn& c : Columns)
        w += c.enabled ? c.width : 0.0f;
    // A title wider than the table stretches the enabled columns by equal shares. Title 500, group
    // width 200, 2 groups and 4 columns: 500 exceeds 400, so each column grows by (250 - 200) / 4
    // = 12.5 and the group becomes 250. The test on enabledColumns prevents a division by zero.
    if (l.titleWidth > w * float(l.groups) && l.enabledColumns > 0) {
        const float grow = (l.titleWidth / float(l.groups) - w) / float(l.enabledColumns);
        for (PlantLegendColumn& c : Columns)
            if (c.enabled)
                c.width += grow;
        w = l.titleWidth / float(l.groups);
    }
    l.groupWidth = w;
    for (int i = 0; i < kColumnCount; ++i)
        l.widths[i] = Columns[i].width;
    // A symbol of 60 gives rows of 69.6. One of 18 is lower than the text, so the row falls back
    // to 24 + 9.6 = 33.6, the same as without symbols.
    l.rowHeight = symbol.enabled ? std::max(l.symbolSize, kPlantLegendCellHeight) + 9.6f : kPlantLegendHeaderRow;
    // Half sizes, because the table is built around the drawing's own origin: turning the legend
    // then turns it about its middle.
    l.halfWidth = w * float(l.groups) / 2.0f;
    l.halfHeight = (float(l.rows) * l.rowHeight + l.titleHeight + kPlantLegendHeaderRow) / 2.0f;
    return l;
}

void CadPlantLegend::AddGridLine(const Vec2& start, const Vec2& end, std::vector<Object*>& list, bool halfWidth)
{
    AddLegendLine(list, start, end, lineStyle, halfWidth);
}

void CadPlantLegend::AddCellText(std::vector<Object*>& list, float x, float top, float width, const std::wstring& text,
                                 int32_t font, uint32_t flags, int32_t alignment, uint32_t colour)
{
    auto* cell = static_cast<CadText*>(ObjectTable::CreateControl(CadText::kClassId));
    if (!cell)
        return;
    // The alignment is turned into a left edge here, and Setup gets 0 in the place where
    // BuildTable passes the title's alignment. For a cell at x = 100, 200 wide, with a text of 80,
    // the left edge is 109.6, 160 or 210.4 for alignment 0, 1 or 2. Another value starts at the
    // cell's edge without a pad.
    const float w = PlantLegendMeasure(text, font, kPlantLegendCellHeight, flags).x;
    const float left = alignment == 0   ? x + kPlantLegendPad
                       : alignment == 1 ? x + width / 2.0f - w / 2.0f
                       : alignment == 2 ? x + width - w - kPlantLegendPad
                                        : x;
    cell->Setup({left, 0, top}, text, font, flags, colour, kPlantLegendCellHeight, 0.0f, 0, 1.0f, 0.0f);
    cell->MarkChanged(1);
    list.push_back(cell);
}

void CadPlantLegend::AddHeaderCell(std::vector<Object*>& list, const PlantLegendColumn& column, const Vec2& corner,
                                   const std::wstring& text)
{
    // The header band sets the look of the labels; a column's own font and colour apply to its
    // body cells, and then only when useBodyStyle is off.
    AddCellText(list, corner.x, corner.y, column.width, text, HeaderStyle.font, PlantLegendStyleBits(HeaderStyle.style),
                HeaderStyle.alignment, HeaderStyle.textColor);
}

void CadPlantLegend::AddBodyCell(std::vector<Object*>& list, const PlantLegendColumn& column, const Vec2& corner,
                                 const std::wstring& text)
{
    if (column.useBodyStyle)
        AddCellText(list, corner.x, corner.y, column.width, text, BodyStyle.font, PlantLegendStyleBits(BodyStyle.style),
                    BodyStyle.alignment, BodyStyle.textColor);
    else
        AddCellText(list, corner.x, corner.y, column.width, text, column.font, PlantLegendStyleBits(column.style),
                    column.alignment, column.colour);
}

// Builds the children from the outer box inwards: title band, header band, row lines, then for
// each group its column lines, labels and cells. The plants are gathered and measured first, since
// the positions depend on the widest texts. Heights run along z from H at the top down to -H.
void CadPlantLegend::BuildTable()
{
    if (!Drawing)
        return;
    const bool forced = ForceCommonColumn();
    std::vector<PlantListEntry> plants;
    GatherPlants(plants);
    const TableLayout l = LayOutTable(plants, PlantLegendMeasure);
    // yT is the lower edge of the title band. Without a title its height is 0, so yT equals H and
    // the header band moves up to the top edge.
    const float J = l.halfWidth, H = l.halfHeight, yT = H - l.titleHeight, R = l.rowHeight;
    std::vector<Object*> children;
    AddLegendBox(children, -J, H, J, -H, BodyStyle.backColor, lineStyle);
    if (l.titleWidth > 0.0f) {
        AddLegendBox(children, -J, H, J, yT, TitleStyle.backColor, lineStyle);
        const uint32_t bits = PlantLegendStyleBits(TitleStyle.style);
        const Vec2 unit = PlantLegendMeasure(Title, TitleStyle.font, 1.0f, bits);
        const float tw = kPlantLegendTitleHeight * unit.x;
        // The text is placed by its top edge, so half its measured height is added to the middle
        // of the band.
        const float top = H - l.titleHeight / 2.0f + kPlantLegendTitleHeight * unit.y / 2.0f;
        const float left = TitleStyle.alignment == 0   ? -J + kPlantLegendPad
                           : TitleStyle.alignment == 1 ? -tw / 2.0f
                           : TitleStyle.alignment == 2 ? J - tw - kPlantLegendPad
                                                       : 0.0f;
        if (auto* title = static_cast<CadText*>(ObjectTable::CreateControl(CadText::kClassId))) {
            title->Setup({left, 0, top}, Title, TitleStyle.font, bits, TitleStyle.textColor, kPlantLegendTitleHeight, 0.0f,
                         TitleStyle.alignment, 1.0f, 0.0f);
            children.push_back(title);
        }
    }
    AddLegendBox(children, -J, yT, J, yT - kPlantLegendHeaderRow, HeaderStyle.backColor, lineStyle);
    AddGridLine({-J, yT}, {J, yT}, children, false);
    for (int i = 0; i < l.rows; ++i) {
        // The line at i = 0 lies under the header and the others between the rows. The lower edge
        // comes from the outer box, so no line is added for it.
        const float z = yT - kPlantLegendHeaderRow - float(i) * R;
        AddGridLine({-J, z}, {J, z}, children, false);
    }
    // The rightmost enabled column has to be known before the loop: in the last group its right
    // edge is the outer box, and in the other groups it is the border to the next group.
    int lastEnabled = -1;
    for (int c = 0; c < kColumnCount; ++c)
        if (Columns[c].enabled)
            lastEnabled = c;
    for (int w = 0; w < l.groups; ++w) {
        const float xL = -J + float(w) * l.groupWidth;
        const bool lastGroup = w + 1 == l.groups;
        float x = xL;
        for (int c = 0; c < kColumnCount; ++c) {
            if (!Columns[c].enabled)
                continue;
            x += Columns[c].width;
            if (lastGroup && c == lastEnabled)
                continue;
            AddGridLine({x, yT}, {x, -H}, children, c != lastEnabled);
        }
        if (!lastGroup)
            AddGridLine({x + kPlantLegendGroupGap, yT}, {x + kPlantLegendGroupGap, -H}, children, false);
        x = xL;
        for (const PlantLegendColumn& column : Columns) {
            if (!column.enabled)
                continue;
            // The middle of the header band lies 16.8 below yT, and the text top is 12, half the
            // cell height of 24, above that middle. The body cells use the same 12 from the middle
            // of their row.
            AddHeaderCell(children, column, {x, yT - 16.8f + 12.0f}, column.label);
            x += column.width;
        }
        for (int i = 0; i < l.rows; ++i) {
            // Plants run down a group before going on to the next. With 3 rows, the first row of
            // the second group takes plant 3. The last group may run out early, and the break
            // leaves its remaining rows empty.
            const int m = w * l.rows + i;
            if (m >= l.entries)
                break;
            const PlantListEntry& e = plants[size_t(m)];
            const float top = yT - kPlantLegendHeaderRow - float(i) * R;
            const float zc = top - R / 2.0f;
            x = xL;
            for (const PlantLegendColumn& column : Columns) {
                if (!column.enabled)
                    continue;
                switch (column.kind) {
                case PlantLegendColumnKind::Symbol:
                    if (auto* symbol = static_cast<CadSymbol*>(ObjectTable::CreateControl(CadSymbol::kClassId))) {
                        // The priority comes from the open design's object list; with no design
                        // open the symbol keeps the one it was created with.
                        if (Scene* scene = TheDesignHost().OpenDesign())
                            symbol->SetRenderPriority(scene->GetObjectList().NextRenderPriority(kRenderClass));
                        symbol->Pos = {x + column.width / 2.0f, 0.0f, zc};
                        symbol->Size[0] = symbol->Size[1] = l.symbolSize;
                        symbol->Angle = 0.0f;
                        symbol->Transp = 0.0f;
                        symbol->Aspect = true;
                        const std::wstring path = MakeRelativePath(e.symbolPath);
                        // A plant without a symbol path leaves the new symbol's own path in place,
                        // and an equal path is not set again.
                        if (!path.empty() && !EqualNoCase(path, symbol->Path))
                            symbol->SetPath(path);
                        symbol->UpdateMatrix();
                        children.push_back(symbol);
                    }
                    break;
                case PlantLegendColumnKind::Qty: AddBodyCell(children, column, {x, zc + 12.0f}, std::to_wstring(e.count)); break;
                case PlantLegendColumnKind::Key: AddBodyCell(children, column, {x, zc + 12.0f}, e.key); break;
                case PlantLegendColumnKind::Botanical: AddBodyCell(children, column, {x, zc + 12.0f}, e.botanical); break;
                case PlantLegendColumnKind::Size: AddBodyCell(children, column, {x, zc + 12.0f}, e.size); break;
                default: AddBodyCell(children, column, {x, zc + 12.0f}, e.common); break;
                }
                x += column.width;
            }
        }
    }
    // The children are built before they are put in order and handed over, so the drawing receives
    // finished parts.
    for (Object* child : children)
        child->Rebuild();
    OrderLegendParts(children);
    Drawing->SetChildren(children);
    // The column was on for this build alone. This has to stay at the end, since the layout, the
    // lines and the cells all read the flag.
    if (forced)
        Columns[ColumnOf(PlantLegendColumnKind::Common)].enabled = false;
}

// Uses the same gathering and grouping as BuildTable, so the sheet has the drawing's order and
// groups, but it works in cell numbers and needs no measuring. The groups stand side by side, each
// k columns wide, which makes k * g columns in all.
void CadPlantLegend::FillSheet(LegendSheet& sheet)
{
    WaitCursor wait;
    const bool forced = ForceCommonColumn();
    std::vector<PlantListEntry> plants;
    GatherPlants(plants);
    const int n = int(std::min<size_t>(plants.size(), 2147483647u));
    NumColumns = std::max(NumColumns, 1);
    int r = 1, g = 1;
    GroupRows(n, NumColumns, r, g);
    int k = 0;
    for (const PlantLegendColumn& c : Columns)
        k += c.enabled ? 1 : 0;
    sheet.columnCount = k * g;
    sheet.borderColour = lineStyle.color;
    sheet.borderStyle = lineStyle.type;
    // The cells refer to these formats by number: 0 title, 1 header, 2 left-aligned text, 3
    // centred text, 4 numbers, 5 symbols. A new format has to be counted here and set below before
    // a cell uses it.
    sheet.styles.assign(6, {});
    auto style = [&](int i, const PlantLegendTextStyle& band, int align, int size, bool numeric) {
        SetLegendFormat(sheet, i, band.font, PlantLegendStyleBits(band.style), align, size, band.textColor, band.backColor,
                        numeric);
    };
    style(0, TitleStyle, 1, 12, false);
    style(1, HeaderStyle, 1, 10, false);
    style(2, BodyStyle, 0, 10, false);
    style(3, BodyStyle, 1, 10, false);
    style(4, BodyStyle, 1, 10, true);
    style(5, BodyStyle, 1, 10, false);
    // The returned reference lets the caller fill in the title flag or the picture of the cell
    // just added; it is used at once, before another cell is added.
    auto add = [&](int format, int column, int row, const std::wstring& text) -> LegendSheet::Cell& {
        return AddLegendCell(sheet, format, column, row, text);
    };
    int headerRow = 0;
    if (AddTitle && !Title.empty()) {
        add(0, 0, 0, Title).title = true;
        headerRow = 1;
    }
    int column = 0;
    for (int w = 0; w < g; ++w)
        for (const PlantLegendColumn& c : Columns)
            if (c.enabled)
                add(1, column++, headerRow, c.defaultLabel);
    const int firstBody = headerRow + 1;
    int row = firstBody, groupColumn = 0, next = 0;
    for (int m = 0; m < n; ++m) {
        const PlantListEntry& e = plants[size_t(m)];
        // A multiple of r starts a new group: the row goes back to the first body row and the
        // columns go on after the last one used. With 3 rows and 4 enabled columns, plant 3 starts
        // at column 4.
        if (m % r == 0) {
            row = firstBody;
            groupColumn = next;
        } else {
            ++row;
        }
        int col = groupColumn;
        for (const PlantLegendColumn& c : Columns) {
            if (!c.enabled)
                continue;
            switch (c.kind) {
            case PlantLegendColumnKind::Symbol: {
                LegendSheet::Cell& cell = add(5, col, row, {});
                cell.picturePath = e.symbolPath;
                cell.pictureSize = SymbolScale / 100.0f;
                break;
            }
            case PlantLegendColumnKind::Qty: add(4, col, row, std::to_wstring(e.count)); break;
            case PlantLegendColumnKind::Key: add(3, col, row, e.key); break;
            case PlantLegendColumnKind::Botanical: add(2, col, row, e.botanical); break;
            case PlantLegendColumnKind::Size: add(2, col, row, e.size); break;
            default: add(2, col, row, e.common); break;
            }
            ++col;
        }
        next = col;
    }
    // Fills the rest of the last group with empty cells so that its formats reach the bottom: 7
    // plants in 3 groups of 3 leave 2 rows. With no plants, r and g are both 1, and starting one
    // row above the body gives a single empty row.
    const int64_t missing = int64_t(g) * r - n;
    if (missing > 0) {
        const int lastGroupColumn = (g - 1) * k;
        int padRow = n > 0 ? row : firstBody - 1;
        for (int64_t i = 0; i < missing; ++i) {
            ++padRow;
            int col = lastGroupColumn;
            for (const PlantLegendColumn& c : Columns) {
                if (!c.enabled)
                    continue;
                const int format = c.kind == PlantLegendColumnKind::Symbol ? 5 : c.kind == PlantLegendColumnKind::Key ? 3 : 2;
                add(format, col++, padRow, {});
            }
        }
    }
    if (forced)
        Columns[ColumnOf(PlantLegendColumnKind::Common)].enabled = false;
}

// ---- Rebuild and drawing ----

void CadPlantLegend::Rebuild()
{
    if (!Drawing)
        return;
    // The table is built through a callback, so RebuildLegendDrawing can do its own work around
    // it. Bounds are read after that, when the new children are in place, and a waiting refresh is
    // dropped because the plants have just been gathered.
    RebuildLegendDrawing(*Drawing, GetEditDepth() > 0, [this] { BuildTable(); });
    Bounds = Drawing->GetBounds3D();
    PendingRebuild = 0.0;
}

void CadPlantLegend::DrawPlan()
{
    const RenderContext* context = RenderContext::Current();
    // The legend appears in views of kind 0 alone.
    if (!context || context->viewKind != 0 || !Drawing)
        return;
    Drawing->Draw();
    if (ShowsSelectionMarks())
        DrawRectOutline(Drawing->GetViewRect(), HasState(StateHighlighted));
}

// The placement is kept in the drawing and not in the legend, so these readers pass the question
// on. Without a drawing they answer with the base class or neutral values: identity, origin, scale
// 1 and angle 0.
Rect2 CadPlantLegend::GetViewRect() const { return Drawing ? Drawing->GetViewRect() : CadObject::GetViewRect(); }
Mat4 CadPlantLegend::GetTransform() const { return Drawing ? Drawing->GetTransform() : kIdentityMatrix; }
Vec3 CadPlantLegend::GetPosition() const { return Drawing ? Drawing->GetPosition() : Vec3{0, 0, 0}; }
Vec3 CadPlantLegend::GetScale() const { return Drawing ? Drawing->GetScale() : Vec3{1, 1, 1}; }
float CadPlantLegend::GetAngle() const { return Drawing ? Drawing->GetRotation() : 0.0f; }

void CadPlantLegend::SetTransform(const Mat4& matrix)
{
    if (!Drawing)
        return;
    // Like the moves below, this changes the drawing first and then marks the legend.
    Drawing->SetTransform(matrix);
    MarkChanged(1);
}

void CadPlantLegend::Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly, bool snap)
{
    if (!Drawing)
        return;
    Drawing->Translate(reference, position, offset, heightOnly, snap);
    MarkChanged(1);
}

void CadPlantLegend::Rotate(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, float angle, float change)
{
    if (!Drawing)
        return;
    Drawing->Rotate(saved, centre, ownPivot, angle, change);
    MarkChanged(1);
}

void CadPlantLegend::Scale(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, const Vec3& start,
                           const Vec3& change)
{
    if (!Drawing)
        return;
    Drawing->Scale(saved, centre, ownPivot, start, change);
    MarkChanged(1);
}

void CadPlantLegend::TransformShape(const Mat4& matrix)
{
    if (!Drawing)
        return;
    // Turn and place, without the scale: the table keeps its size.
    Mat4 m = kIdentityMatrix;
    // The starting matrix is made from position and angle and leaves the size out. The angle is
    // negated here and again when it is read back, as the matrix turns the other way from Angle;
    // both signs have to change together.
    Mat4Translate(m, Drawing->Pos.x, Drawing->Pos.y, Drawing->Pos.z);
    Mat4RotateY(m, -Drawing->Angle * 0.017453292f);
    Mat4Multiply(m, matrix);
    // The height is set to 0, so a matrix that lifts the shape still leaves the legend on the
    // plan.
    Drawing->Pos = {m.m[12], 0.0f, m.m[14]};
    // The new angle is the heading of the turned z axis plus a quarter turn, brought to between
    // -180 and 180. A sum of 270 degrees gives fmod(450, 360) = 90, then 90 - 180 = -90, and the
    // sign change makes it 90. fmod keeps the sign of its input, hence the step that adds 360. A
    // result that is not finite leaves the old angle.
    float degrees = (HeadingAngle(Vec3{m.m[8], m.m[9], m.m[10]}) + 1.5707964f) * 57.295776f;
    if (std::isfinite(degrees)) {
        degrees = std::fmod(degrees + 180.0f, 360.0f);
        if (degrees < 0.0f)
            degrees += 360.0f;
        Drawing->Angle = -(degrees - 180.0f);
    }
    Drawing->UpdateMatrix();
    MarkChanged(1);
}

bool CadPlantLegend::AcceptsPick(const PickQuery& query) const { return Drawing && Drawing->IsPickable(query); }

void CadPlantLegend::Pick(PickQuery& query)
{
    Vec3 hit;
    // The drawing's rectangle decides the hit, but the record names the legend, so a click selects
    // the whole legend and not the drawing inside it.
    if (Drawing && Drawing->HitsPlanRect(query, hit))
        PickQuery::RecordHit(query, this, hit, {0, 1, 0}, Length(hit - query.Start), -1, 0);
}

void CadPlantLegend::GetTypeName(std::wstring& name, int& nameId) const
{
    nameId = kPlantLegendNameId;
    name.clear();
}

// ---- Properties ----

void CadPlantLegend::SetStyleValue(PlantLegendTextStyle& style, int field, const std::wstring& value)
{
    // The field numbers match the row order of PlantLegendBandRows. The style text is merged into
    // the present one while the other fields are replaced. A number above 3 ends up as the
    // background colour, so callers pass 0 to 4.
    switch (field) {
    case 0: style.font = TheRenderHost().FindFontOrDefault(value); break;
    case 1: MergeStyleText(style.style, value); break;
    case 2: style.alignment = dimension::ReadInt(value); break;
    case 3: style.textColor = dimension::ReadColor(value); break;
    default: style.backColor = dimension::ReadColor(value); break;
    }
}

void CadPlantLegend::GetStyleValue(const PlantLegendTextStyle& style, int field, std::wstring& value) const
{
    switch (field) {
    case 0: value = TheRenderHost().GetFontName(style.font); break;
    case 1: value = style.style; break;
    case 2: value = std::to_wstring(style.alignment); break;
    case 3: value = std::to_wstring(style.textColor); break;
    default: value = std::to_wstring(style.backColor); break;
    }
}

void CadPlantLegend::SetProperty(int id, const std::wstring& value)
{
    PlantLegendColumn& c = Columns[size_t(PlantLegendIndex(CurColumn))];
    switch (id) {
    // Rows 14 to 20 act on the column chosen here. The choice changes nothing in the table, so it
    // returns without marking the legend.
    case 13: CurColumn = std::clamp(dimension::ReadInt(value), 0, kColumnCount - 1); return;
    case 14: c.enabled = PlantLegendPositive(value); break;
    case 15: c.useBodyStyle = PlantLegendPositive(value); break;
    case 16: c.label = PlantLegendTrim(value); break;
    case 17: c.font = TheRenderHost().FindFontOrDefault(value); break;
    case 18: MergeStyleText(c.style, value); break;
    case 19: c.alignment = dimension::ReadInt(value); break;
    case 20: c.colour = dimension::ReadColor(value); break;
    case 24:
        if (!Drawing)
            return;
        Drawing->Angle = dimension::ReadNumber(value, Drawing->Angle);
        Drawing->UpdateMatrix();
        break;
    case 25: SymbolScale = PlantLegendScale(dimension::ReadNumber(value, SymbolScale), SymbolScale); break;
    case 26: NumColumns = std::clamp(dimension::ReadInt(value), 1, kPlantLegendMaxGroups); break;
    case 27: SortBy = PlantLegendIndex(dimension::ReadInt(value)); break;
    case 28: lineStyle.Parse(value); break;
    case 31: AddTitle = PlantLegendPositive(value); break;
    case 32: Title = value; break;
    // The gaps between the ranges, 38 and 44, are group headings and carry no value. Row 42
    // becomes field 3 of the header band, its text colour. An unknown id returns before
    // MarkChanged and so causes no rebuild.
    default:
        if (id >= 33 && id <= 37)
            SetStyleValue(TitleStyle, id - 33, value);
        else if (id >= 39 && id <= 43)
            SetStyleValue(HeaderStyle, id - 39, value);
        else if (id >= 45 && id <= 49)
            SetStyleValue(BodyStyle, id - 45, value);
        else
            return;
    }
    MarkChanged(1);
}

void CadPlantLegend::GetProperty(int id, std::wstring& value) const
{
    const PlantLegendColumn& c = Columns[size_t(PlantLegendIndex(CurColumn))];
    switch (id) {
    case 13: value = std::to_wstring(CurColumn); break;
    case 14: value = std::to_wstring(int(c.enabled)); break;
    case 15: value = std::to_wstring(int(c.useBodyStyle)); break;
    case 16: value = c.label; break;
    case 17: value = TheRenderHost().GetFontName(c.font); break;
    case 18: value = c.style; break;
    case 19: value = std::to_wstring(c.alignment); break;
    case 20: value = std::to_wstring(c.colour); break;
    case 24: value = dimension::FloatText(Drawing ? Drawing->Angle : 0.0f); break;
    case 25: value = dimension::FloatText(SymbolScale); break;
    case 26: value = std::to_wstring(NumColumns); break;
    case 27: value = std::to_wstring(SortBy); break;
    case 28: value = lineStyle.Format(); break;
    case 31: value = std::to_wstring(int(AddTitle)); break;
    case 32: value = Title; break;
    // An id that is not known here leaves the caller's string as it was.
    default:
        if (id >= 33 && id <= 37)
            GetStyleValue(TitleStyle, id - 33, value);
        else if (id >= 39 && id <= 43)
            GetStyleValue(HeaderStyle, id - 39, value);
        else if (id >= 45 && id <= 49)
            GetStyleValue(BodyStyle, id - 45, value);
    }
}

void CadPlantLegend::GetProps(PropList& props) const
{
    // The heading goes in only when the list is still empty; a list that already has rows keeps
    // what it starts with.
    if (props.empty())
        props.Set(Prop(11, LoadStringWithArg(6445, kPlantLegendNameId), 0, {}, {}, {}, 0, 0));
    auto value = [this](int id) {
        std::wstring v;
        GetProperty(id, v);
        return v;
    };
    props.Set(PlantLegendGroup(12, 9755));
    std::array<std::wstring, kColumnCount> entries;
    GetColumnListTexts(entries);
    // The choices are one comma-separated text that starts with string 9756, followed by the
    // columns in their present order.
    std::wstring choices = StringTable::Text(9756);
    for (const std::wstring& e : entries)
        choices += L"," + e;
    props.Set(Prop(13, value(13), kPlantLegendListType, choices, {}, {}, 0, 0));
    props.Set(Prop(14, value(14), kPlantLegendCheckType, StringTable::Text(7090), {}, {}, 0, 0));
    props.Set(Prop(15, value(15), kPlantLegendCheckType, StringTable::Text(10149), {}, {}, 0, 0));
    props.Set(Prop(16, value(16), kPlantLegendStringType, StringTable::Text(9757), {}, {}, 0, 0));
    props.Set(Prop(17, value(17), kPlantLegendFontType, {}, {}, {}, 0, 0));
    props.Set(Prop(18, value(18), kPlantLegendStyleType, PlantLegendStyleParams(), {}, {}, 0, 0));
    props.Set(Prop(19, value(19), kPlantLegendAlignType, PlantLegendAlignParams(), {}, {}, 0, 0));
    props.Set(Prop(20, value(20), kPlantLegendColorType, StringTable::Text(6398), {}, {}, 0, 0));
    props.Set(Prop(kMoveUpRow, StringTable::Text(9474), kPlantLegendButtonType, L"0,2", {}, {}, 0, 0));
    props.Set(Prop(kMoveDownRow, StringTable::Text(9475), kPlantLegendButtonType, L"1,2", {}, {}, 0, 0));
    props.Set(PlantLegendGroup(23, 6229));
    props.Set(Prop::MakeInt(26, NumColumns, 1, kPlantLegendMaxGroups, StringTable::Text(1943)));
    props.Set(Prop::MakeFloat(24, 3, Drawing ? Drawing->Angle : 0.0f, 0, 0, 360, StringTable::Text(6244)));
    props.Set(Prop::MakeFloat(25, 0, SymbolScale, 0, kPlantLegendMinScale, kPlantLegendMaxScale, StringTable::Text(1937)));
    props.Set(Prop(27, value(27), kPlantLegendListType, PlantLegendSortParams(), {}, {}, 0, 0));
    props.Set(Prop(28, value(28), kPlantLegendLineType, L"1", {}, {}, 0, 0));
    props.Set(Prop(kExportRow, StringTable::Text(8436), kPlantLegendButtonType, L"1,2", {}, {}, 0, 0));
    props.Set(PlantLegendGroup(30, 1939));
    props.Set(Prop(31, value(31), kPlantLegendCheckType, StringTable::Text(9758), {}, {}, 0, 0));
    props.Set(Prop(32, value(32), kPlantLegendTextType, StringTable::Text(6398), {}, {}, 0, 0));
    const PlantLegendTextStyle* bands[3] = {&TitleStyle, &HeaderStyle, &BodyStyle};
    const int firsts[3] = {33, 39, 45};
    // The headings of the header and body bands go in just before their rows, because the list
    // shows rows in the order they are set. The title band's heading is already in, ahead of rows
    // 31 and 32.
    for (int b = 0; b < 3; ++b) {
        if (b == 1)
            props.Set(PlantLegendGroup(38, 1940));
        if (b == 2)
            props.Set(PlantLegendGroup(44, 1941));
        PlantLegendBandRows(props, firsts[b], TheRenderHost().GetFontName(bands[b]->font), bands[b]->style,
                            bands[b]->alignment, bands[b]->textColor, bands[b]->backColor);
    }
}

std::unique_ptr<PropDlg> CadPlantLegend::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<CadPlantLegendPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

// ---- Document ----

void CadPlantLegend::Save(PersistStream& stream)
{
    // The keys of the column blocks repeat for each column, so Load can tell them apart by their
    // order alone. A key added or moved here has to be added or moved in Load at the same place.
    CadObject::Save(stream);
    stream.WriteInt(L"Version", kVersion);
    stream.WriteXform(Drawing ? Drawing->Placement : kIdentityMatrix);
    stream.WriteInt(L"NumColumns", NumColumns);
    stream.WriteInt(L"SortBy", SortBy);
    stream.WriteValue(L"SymbolScale", FloatToText(SymbolScale, 0));
    stream.WriteValue(L"LineStyle", lineStyle.Format());
    stream.WriteMultiline(L"Title", Title);
    stream.WriteInt(L"AddTitle", AddTitle ? 1 : 0);
    const wchar_t* names[3] = {L"Title", L"Header", L"Body"};
    const PlantLegendTextStyle* bands[3] = {&TitleStyle, &HeaderStyle, &BodyStyle};
    for (int b = 0; b < 3; ++b) {
        const std::wstring n = names[b];
        // Fonts go out by name, since an index means something only in the present font list; Load
        // looks the name up again.
        stream.WriteValue(n + L"Font", PlantLegendStoredFont(bands[b]->font));
        stream.WriteUnsigned(n + L"Style", PlantLegendStyleBits(bands[b]->style));
        stream.WriteUnsigned(n + L"Align", uint32_t(bands[b]->alignment));
        stream.WriteUnsigned(n + L"Color", PlantLegendSwap(bands[b]->textColor));
        stream.WriteUnsigned(n + L"BackColor", PlantLegendSwap(bands[b]->backColor));
    }
    stream.WriteInt(L"CurColumn", CurColumn);
    for (const PlantLegendColumn& c : Columns) {
        stream.WriteInt(L"ID", c.kind);
        stream.WriteInt(L"Enabled", c.enabled ? 1 : 0);
        stream.WriteString(L"Label", c.label);
        stream.WriteInt(L"UseBodyStyle", c.useBodyStyle ? 1 : 0);
        stream.WriteValue(L"Font", PlantLegendStoredFont(c.font));
        stream.WriteUnsigned(L"Style", PlantLegendStyleBits(c.style));
        stream.WriteUnsigned(L"Align", uint32_t(c.alignment));
        stream.WriteUnsigned(L"Color", PlantLegendSwap(c.colour));
    }
}

void CadPlantLegend::Load(PersistStream& stream)
{
    CadObject::Load(stream);
    // A record without a version stays at 0 and is treated like the oldest designs below.
    int32_t version = 0;
    stream.ReadInt(L"Version", version);
    Mat4 placement = kIdentityMatrix;
    // A failed read may have changed part of the matrix, so it is set to identity again.
    if (!stream.ReadXform(placement))
        placement = kIdentityMatrix;
    int32_t groups = 1;
    stream.ReadInt(L"NumColumns", groups);
    NumColumns = std::clamp(groups, 1, kPlantLegendMaxGroups);
    int32_t sort = 0;
    stream.ReadInt(L"SortBy", sort);
    SortBy = PlantLegendIndex(sort);
    float scale = SymbolScale;
    if (stream.ReadFloat(L"SymbolScale", scale))
        SymbolScale = PlantLegendScale(scale, SymbolScale);
    std::wstring line;
    // The text is put aside and parsed after the columns are read. If the key is missing, the
    // style is parsed from an empty text.
    stream.ReadValue(L"LineStyle", line);
    stream.ReadMultiline(L"Title", Title, Title);
    int32_t addTitle = AddTitle ? 1 : 0;
    stream.ReadInt(L"AddTitle", addTitle);
    AddTitle = addTitle > 0;
    const wchar_t* names[3] = {L"Title", L"Header", L"Body"};
    PlantLegendTextStyle* bands[3] = {&TitleStyle, &HeaderStyle, &BodyStyle};
    for (int b = 0; b < 3; ++b) {
        const std::wstring n = names[b];
        std::wstring font = L"Arial";
        stream.ReadValue(n + L"Font", font);
        uint32_t bits = 0;
        stream.ReadUnsigned(n + L"Style", bits);
        uint32_t align = uint32_t(bands[b]->alignment);
        stream.ReadUnsigned(n + L"Align", align);
        // The present colours are swapped before reading because the result is swapped again
        // below. A missing key therefore gives back the same colour, not one with red and blue
        // exchanged.
        uint32_t text = PlantLegendSwap(bands[b]->textColor), back = PlantLegendSwap(bands[b]->backColor);
        stream.ReadUnsigned(n + L"Color", text);
        stream.ReadUnsigned(n + L"BackColor", back);
        // The first designs numbered the styles with bold and italic the other way round.
        if (version <= 100)
            bits = bits == 1 ? 2u : bits == 2 ? 1u : bits == 3 ? 3u : 0u;
        bands[b]->font = TheRenderHost().FindFontOrDefault(font);
        bands[b]->style = FormatStyleFlags(bits & 0xFu);
        // The value is read unsigned and limited before the cast, so it cannot turn negative:
        // 4294967295 becomes 2147483647, which AddCellText treats as neither left, centred nor
        // right.
        bands[b]->alignment = int32_t(std::min<uint32_t>(align, 2147483647u));
        bands[b]->textColor = PlantLegendSwap(text);
        bands[b]->backColor = PlantLegendSwap(back);
    }
    int32_t current = 0;
    stream.ReadInt(L"CurColumn", current);
    CurColumn = PlantLegendIndex(current);
    for (int i = 0; i < kColumnCount; ++i) {
        PlantLegendColumn& c = Columns[size_t(i)];
        // A column whose keys are missing comes out as kind 0, switched off and using the body
        // style. The blocks are read in saved order, which restores the user's arrangement of the
        // columns.
        int32_t kind = 0, enabled = 0, body = 1;
        stream.ReadInt(L"ID", kind);
        stream.ReadInt(L"Enabled", enabled);
        std::wstring label;
        stream.ReadString(L"Label", label);
        stream.ReadInt(L"UseBodyStyle", body);
        std::wstring font = L"Arial";
        stream.ReadValue(L"Font", font);
        uint32_t bits = 0;
        stream.ReadUnsigned(L"Style", bits);
        uint32_t align = uint32_t(c.alignment);
        stream.ReadUnsigned(L"Align", align);
        uint32_t colour = PlantLegendSwap(c.colour);
        stream.ReadUnsigned(L"Color", colour);
        c.kind = kind;
        c.enabled = enabled != 0;
        c.label = label;
        c.useBodyStyle = body != 0;
        c.font = TheRenderHost().FindFontOrDefault(font);
        c.style = FormatStyleFlags(bits & 0xFu);
        c.alignment = int32_t(std::min<uint32_t>(align, 2147483647u));
        c.colour = PlantLegendSwap(colour);
        // The default label follows from the kind, so this has to come after the kind is set.
        c.SetDefaultLabel();
        // In these designs the columns at positions 3 and 4 were aligned left whatever the body
        // band says, so they are taken off the body style.
        if (version <= 100 && (i == 3 || i == 4)) {
            c.useBodyStyle = false;
            c.alignment = 0;
        }
    }
    lineStyle.Parse(line);
    // The drawing gets its place once the settings are in, and the mark then has the table built
    // from the loaded values.
    if (Drawing)
        Drawing->SetTransform(placement);
    MarkChanged(1);
}
