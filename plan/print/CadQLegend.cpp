/*
 * Lists the design's products of one manufacturer as a table on the plan, and as a sheet for
 * export. GatherProducts filters and sorts the material list, BuildTable turns the rows into
 * boxes, lines, texts and pictures, and FillSheetFrom lays the same rows out as cells. Property
 * edits, loading and moves call MarkChanged, while design notices set PendingRebuild, a program
 * time that Update waits for. Rebuild then runs BuildTable and takes the new bounds. Position,
 * angle and size live in Drawing, so the placement methods pass through to it and cope with it
 * being null.
 */
#include "plan/print/CadQLegend.h"

#include "catalog/thumbnails/PreviewMgr.h"
#include "core/Measure.h"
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
#include "plan/print/CadPlantLegend.h"
#include "plan/print/CadQLegendPropDlg.h"
#include "plan/print/LegendParts.h"
#include "plan/print/MatList.h"
#include "plan/print/PlantLegendColumn.h"
#include "render/RText.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/SceneRenderer.h"
#include "ui/UiHost.h"
#include "shape/CurvePoint.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kQLegendNameId = 9303;
// The same limit bounds the property rows, typed values and loaded files, so the three must stay
// in agreement.
constexpr int kQLegendMaxGroups = 6;
constexpr float kQLegendMinScale = 30.0f, kQLegendMaxScale = 400.0f;
constexpr int kQLegendGroupType = 1, kQLegendButtonType = 10, kQLegendFontType = 15, kQLegendColorType = 16,
              kQLegendTextType = 17, kQLegendLineType = 28, kQLegendStyleType = 33;

// Table layout and text placement both measure through here with the same last two arguments, so a
// text is centred by the width its column was sized for.
Vec2 QLegendMeasure(const std::wstring& text, int32_t font, float height, uint32_t flags)
{
    return MeasureText(text, font, height, flags, 1.0f, false);
}

std::wstring QLegendQuantity(const MatListItem& item) { return FormatValue(item.quantityKind, item.quantity, 2); }

// Limits a picture scale to 30 to 400: 500 gives 400 and 10 gives 30. The finite test comes first
// because std::clamp would let a NaN through; such a value yields the fallback instead.
float QLegendScale(float value, float otherwise)
{
    return std::isfinite(value) ? std::clamp(value, kQLegendMinScale, kQLegendMaxScale) : otherwise;
}

Prop QLegendGroup(int id, uint32_t label)
{
    return Prop(id, StringTable::Text(label), kQLegendGroupType, L"1", L"CadQLegend", {}, 0, 0);
}

// Fills four consecutive ids from first: font, style, text colour and background. With first 21
// that is 21 to 24, and SetProperty and GetProperty rely on this order for the bands at 21, 26 and
// 31.
void QLegendBandRows(PropList& props, int first, const std::wstring& font, const std::wstring& style, uint32_t text,
                     uint32_t back)
{
    props.Set(Prop(first, font, kQLegendFontType, {}, {}, {}, 0, 0));
    props.Set(Prop(first + 1, style, kQLegendStyleType, StringTable::Text(6403) + L"," + StringTable::Text(10145), {}, {},
                   0, 0));
    props.Set(Prop(first + 2, std::to_wstring(text), kQLegendColorType, StringTable::Text(6398), {}, {}, 0, 0));
    props.Set(Prop(first + 3, std::to_wstring(back), kQLegendColorType, StringTable::Text(1938), {}, {}, 0, 0));
}

// The text up to its first line break.
std::wstring QLegendFirstLine(const std::wstring& text)
{
    const size_t cut = text.find_first_of(L"\r\n\b");
    return cut == std::wstring::npos ? text : text.substr(0, cut);
}

} // namespace

CadQLegend::CadQLegend(const ObjectHandle& handle) : CadObject(handle)
{
    // Creation can fail, which is why later methods test Drawing before using it.
    Drawing = static_cast<CadSymbol*>(ObjectTable::CreateControl(CadSymbol::kClassId));
    if (Drawing) {
        Drawing->MinSize = 48.0f;
        Drawing->MaxSize = 36000.0f;
    }
    // The current time makes the first build due at the next Update in the plan view.
    PendingRebuild = TheRenderHost().ProgramTime();
    Title = StringTable::Text(9302);
    TitleFont = HeaderFont = BodyFont = TheRenderHost().FindFontOrDefault(L"Arial");
}

CadQLegend::~CadQLegend()
{
    // The drawing belongs to the legend, so it goes with it, through the deletion queue rather
    // than an immediate delete.
    ObjectTable::QueueControlDeletion(Drawing);
    Drawing = nullptr;
}

// One table shared by every legend, created on first use.
PropList& CadQLegend::DefaultProps()
{
    static PropList table;
    return table;
}

void CadQLegend::InitDefaultProps()
{
    PropList& t = DefaultProps();
    // A filled table is left alone, so defaults changed since the first call are not reset by
    // placing another legend.
    if (!t.empty())
        return;
    t.Set(Prop(11, LoadStringWithArg(6438, kQLegendNameId), 0, {}, {}, {}, 0, 0));
    t.Set(QLegendGroup(12, 6229));
    t.Set(Prop::MakeChoice(13, 1, StringTable::Text(9309), {}));
    t.Set(Prop::MakeChoice(14, 1, StringTable::Text(1934), {}));
    t.Set(Prop::MakeInt(16, 1, 1, kQLegendMaxGroups, StringTable::Text(1943)));
    t.Set(Prop::MakeFloat(15, 0, 100.0f, 0, kQLegendMinScale, kQLegendMaxScale, StringTable::Text(9307),
                          kQLegendMinScale, kQLegendMaxScale));
    LineStyle wide;
    wide.width = 2.0f;
    t.Set(Prop(17, wide.Format(), kQLegendLineType, L"1", {}, {}, 0, 0));
    t.Set(QLegendGroup(19, 1939));
    t.Set(Prop(20, StringTable::Text(9302), kQLegendTextType, StringTable::Text(6398), {}, {}, 0, 0));
    // Ids 21, 26 and 31 start the title, header and body bands. The values match the field
    // initialisers in the class.
    QLegendBandRows(t, 21, L"Arial", L"0000", 0xFF3366FFu, 0xFF000000u);
    t.Set(QLegendGroup(25, 1940));
    QLegendBandRows(t, 26, L"Arial", L"0000", 0xFFFFFFFFu, 0xFF5F5F5Fu);
    t.Set(QLegendGroup(30, 1941));
    QLegendBandRows(t, 31, L"Arial", L"0000", 0xFF000000u, 0xFFFFFFFFu);
}

void CadQLegend::PlaceAt(const Vec3& point)
{
    InitDefaultProps();
    const PropList& t = DefaultProps();
    // Defaults go through SetProperty as typed values do, so they get the same parsing and limits.
    // Ids without a row are skipped, and the group headings in the range end in its default case
    // with no effect.
    for (int id = 13; id <= 34; ++id)
        if (const Prop* row = t.Find(id); row && id != kExportRow)
            SetProperty(id, row->value);
    PendingRebuild = TheRenderHost().ProgramTime();
    if (Drawing) {
        // The matrix holds a translation alone, so a new legend starts unturned and unscaled.
        Mat4 m = kIdentityMatrix;
        Mat4Translate(m, point.x, point.y, point.z);
        Drawing->SetTransform(m);
    }
    MarkChanged(1);
}

// ---- Rows ----

const std::wstring& CadQLegend::DisplayedDescription(const MatListItem& item)
{
    // The result refers into the item itself, so it must not outlive that item.
    return item.customDescription.empty() ? item.defaultDescription : item.customDescription;
}

void CadQLegend::ProductsOf(const MatList& list, std::vector<MatListItem>& rows)
{
    // Matching rows are appended without clearing the vector, so a caller that wants just this
    // list's products must pass an empty one, as GatherProducts does. The final sort covers
    // everything in the vector.
    for (const MatListGroup& group : list.groups)
        for (const MatListItem& item : group.items)
            if (StrStrNoCase(item.manufacturer.c_str(), L"Corvane"))
                rows.push_back(item);
    std::sort(rows.begin(), rows.end(), CompareMatListItems);
}

void CadQLegend::GatherProducts(std::vector<MatListItem>& rows) const
{
    // Cleared before the design is looked up, so with no open design the caller gets an empty list
    // and not its old rows.
    rows.clear();
    Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return;
    // The legend's own list counts hidden layers and names the products, whatever the user chose
    // for the material list: the options go to this build alone.
    MatList list;
    // The OR adds bits and removes none: options of 4 become 7, and the user's other choices still
    // apply.
    scene->BuildMaterialList(list, scene->MaterialListOptions() | kListOptions);
    ProductsOf(list, rows);
}

// ---- Table ----

void CadQLegend::AddGridLine(const Vec2& from, const Vec2& to, std::vector<Object*>& objects, bool half)
{
    AddLegendLine(objects, from, to, lineStyle, half);
}

// Callers pass the left edge as x, and for z the centre of the cell plus half the text height. A
// text that cannot be created is left out without stopping the table.
void CadQLegend::AddText(std::vector<Object*>& objects, float x, float z, float height, const std::wstring& text,
                         int32_t font, uint32_t flags, uint32_t colour)
{
    auto* cell = static_cast<CadText*>(ObjectTable::CreateControl(CadText::kClassId));
    if (!cell)
        return;
    cell->Setup({x, 0, z}, text, font, flags, colour, height, 0.0f, 0, 1.0f, 0.0f);
    cell->MarkChanged(1);
    objects.push_back(cell);
}

// Works in the drawing's own coordinates, with the table centred on the origin and z falling from
// the top edge to the bottom. Widths are settled first, from the header texts, the rows and then
// the title, because every line and text position depends on them.
void CadQLegend::BuildTable()
{
    if (!Drawing)
        return;
    // Gathering walks the whole design's material list: the hint bar says what the wait is for,
    // and gives the bar back when the table is built.
    struct Hint
    {
        Hint() { TheUiHost().HelpText(L"Building Corvane Product Legend..."); }
        ~Hint() { TheUiHost().HelpText(L""); }
    } hint;
    WaitCursor wait;
    std::vector<MatListItem> rows;
    GatherProducts(rows);
    const int n = int(std::min<size_t>(rows.size(), 2147483647u));
    const uint32_t titleBits = PlantLegendStyleBits(TitleStyle), headerBits = PlantLegendStyleBits(HeaderStyle),
                   bodyBits = PlantLegendStyleBits(BodyStyle);
    // Raises the member itself, so GroupRows gets at least one column group. It sets r, the rows
    // in a group, and g, the groups side by side.
    NumColumns = std::max(NumColumns, 1);
    int r = 1, g = 1;
    CadPlantLegend::GroupRows(n, NumColumns, r, g);
    const std::wstring image = StringTable::Text(9300), product = StringTable::Text(9301),
                       quantity = StringTable::Text(7087);
    const float wI = QLegendMeasure(image, HeaderFont, 24, headerBits).x;
    const float wP = QLegendMeasure(product, HeaderFont, 24, headerBits).x;
    const float wQ = QLegendMeasure(quantity, HeaderFont, 24, headerBits).x;
    // Picture side length: a scale of 100 gives 60, 30 gives 18 and 400 gives 240. It is 0 when
    // pictures are off, which also makes the picture column 0 wide.
    const float s = Symbol ? SymbolScale / 100.0f * 60.0f : 0.0f;
    float P = wP + 19.2f, Q = wQ + 19.2f;
    // Finds the widest text in each column. Descriptions already carry 19.2 of padding here and
    // gain another 19.2 below, so a widest description of 200 ends as 238.4. Quantity texts are
    // compared bare and get their 19.2 afterwards.
    for (const MatListItem& item : rows) {
        P = std::max(P, QLegendMeasure(DisplayedDescription(item), BodyFont, 24, bodyBits).x + 19.2f);
        if (Quantity)
            Q = std::max(Q, QLegendMeasure(QLegendQuantity(item), BodyFont, 24, bodyBits).x);
    }
    P = std::max(P + 19.2f, wP + 19.2f);
    float I = s > 0.0f ? std::max(s + 19.2f, wI + 19.2f) : 0.0f;
    Q = std::max(Q + 19.2f, wQ + 19.2f);
    // Width of one group, counting just the columns switched on.
    float G = P + (Quantity ? Q : 0.0f) + (Symbol ? I : 0.0f);
    const int k = 1 + (Quantity ? 1 : 0) + (Symbol ? 1 : 0);
    const float titleWidth = QLegendMeasure(Title, TitleFont, 30, titleBits).x;
    const float T = titleWidth + 38.4f;
    // A title wider than the groups stretches the table, with the shortfall shared evenly by the
    // visible columns. For T 400, two groups of 140 and three columns, each group lacks 60, so
    // each column grows by 20 and G becomes 200.
    if (T > float(g) * G) {
        const float grow = (T / float(g) - G) / float(k);
        P += grow;
        if (Quantity)
            Q += grow;
        if (Symbol)
            I += grow;
        G = T / float(g);
    }
    const float B = Title.empty() ? 0.0f : 49.2f;
    // Row height follows the picture but does not go below a text row: a 60 picture gives 69.6,
    // while an 18 picture gives 33.6, the same as with no picture.
    const float H = Symbol ? std::max(s, 24.0f) + 9.6f : 33.6f;
    // Half the full width and height. With three rows of 69.6, a title band of 49.2 and the
    // header's 33.6, the height is 291.6 and H2 is 145.8; the header then runs from hT 96.6 down
    // to hB 63.
    const float W2 = float(g) * G / 2.0f, H2 = (float(r) * H + B + 33.6f) / 2.0f;
    const float hT = H2 - B, hB = hT - 33.6f;
    std::vector<Object*> objects;
    // The outer box also supplies the table's left, right and bottom edges, which the loops below
    // therefore do not draw.
    AddLegendBox(objects, -W2, H2, W2, -H2, BodyBackColor, lineStyle);
    if (!Title.empty()) {
        AddLegendBox(objects, -W2, H2, W2, H2 - 49.2f, TitleBackColor, lineStyle);
        AddText(objects, -titleWidth / 2.0f, H2 - 49.2f / 2.0f + 15.0f, 30.0f, Title, TitleFont, titleBits, TitleColor);
    }
    AddLegendBox(objects, -W2, hT, W2, hB, HeaderBackColor, lineStyle);
    AddGridLine({-W2, hT}, {W2, hT}, objects, false);
    // Draws the top edge of each row. The first coincides with the bottom of the header.
    for (int j = 0; j < r; ++j)
        AddGridLine({-W2, hB - float(j) * H}, {W2, hB - float(j) * H}, objects, false);
    // Distance from a group's left edge to its product column.
    const float I2 = Symbol ? I : 0.0f;
    for (int i = 0; i < g; ++i) {
        const float L = -W2 + float(i) * G;
        const bool last = i + 1 == g;
        if (Symbol)
            AddGridLine({L + I, hT}, {L + I, -H2}, objects, true);
        // This line is a divider inside the group when a quantity column follows, and a boundary
        // between groups when none does. In the last group without quantities it would fall on the
        // outer box, so it is left out.
        if (Quantity || !last)
            AddGridLine({L + I2 + P, hT}, {L + I2 + P, -H2}, objects, Quantity);
        // Boundary to the next group; the last group ends at the outer box.
        if (Quantity && !last)
            AddGridLine({L + I2 + P + Q, hT}, {L + I2 + P + Q, -H2}, objects, false);
        // Middle of the 33.6 high header, plus half the 24 text height.
        const float hz = hT - 16.8f + 12.0f;
        if (Symbol)
            AddText(objects, L + I / 2.0f - wI / 2.0f, hz, 24.0f, image, HeaderFont, headerBits, HeaderColor);
        AddText(objects, L + I2 + P / 2.0f - wP / 2.0f, hz, 24.0f, product, HeaderFont, headerBits, HeaderColor);
        if (Quantity)
            AddText(objects, L + I2 + P + Q / 2.0f - wQ / 2.0f, hz, 24.0f, quantity, HeaderFont, headerBits, HeaderColor);
        // Items run down one group before the next begins. With r 3 and n 7, group 0 takes items 0
        // to 2, group 1 takes 3 to 5 and group 2 holds item 6 alone; the test against n stops
        // before the empty places.
        for (int j = 0; j < r && i * r + j < n; ++j) {
            const MatListItem& item = rows[size_t(i * r + j)];
            // Vertical middle of the row, shared by the picture and the texts.
            const float m = hB - float(j) * H - H / 2.0f;
            if (Symbol) {
                if (auto* picture = static_cast<CadSymbol*>(ObjectTable::CreateControl(CadSymbol::kClassId))) {
                    if (Scene* scene = TheDesignHost().OpenDesign())
                        picture->SetRenderPriority(scene->GetObjectList().NextRenderPriority(kRenderClass));
                    // The preview is looked up by the item's description, not by the displayed
                    // text, so a custom description does not change the picture.
                    const std::wstring path = MakeRelativePath(GetPreviewImagePath(item.description));
                    // A missing path leaves the symbol's own one in place. The symbol is still
                    // sized and added.
                    if (!path.empty() && !EqualNoCase(path, picture->Path))
                        picture->SetPath(path);
                    picture->Pos = {L + I / 2.0f, 0.0f, m};
                    picture->Size[0] = picture->Size[1] = s;
                    picture->Aspect = true;
                    picture->Angle = 0.0f;
                    picture->Transp = 0.0f;
                    // The fields above are written directly, so the matrix has to be brought up to
                    // date after them.
                    picture->UpdateMatrix();
                    objects.push_back(picture);
                }
            }
            AddText(objects, L + I2 + 9.6f, m + 12.0f, 24.0f, DisplayedDescription(item), BodyFont, bodyBits, BodyColor);
            if (Quantity) {
                const std::wstring q = QLegendQuantity(item);
                const float w = QLegendMeasure(q, BodyFont, 24, bodyBits).x;
                // Centred by the width of this row's own text, unlike the description, which
                // starts 9.6 from the column's left edge.
                AddText(objects, L + I2 + P + Q / 2.0f - w / 2.0f, m + 12.0f, 24.0f, q, BodyFont, bodyBits, BodyColor);
            }
        }
    }
    // The note hangs below the table, outside the box, so it adds nothing to H2. It uses the body
    // font but fixed flags and colour, so the body style and colour settings do not alter it.
    const std::wstring note = StringTable::Text(9331);
    const float noteWidth = QLegendMeasure(note, BodyFont, 24, 2).x;
    AddText(objects, -noteWidth / 2.0f, -H2 - 12.0f, 24.0f, note, BodyFont, 2, 0xFF404040u);
    for (Object* o : objects)
        o->Rebuild();
    // The parts are put in order while still a plain list, then handed to the drawing in one step.
    OrderLegendParts(objects);
    Drawing->SetChildren(objects);
}

void CadQLegend::FillSheet(LegendSheet& sheet)
{
    WaitCursor wait;
    std::vector<MatListItem> rows;
    GatherProducts(rows);
    FillSheetFrom(rows, sheet);
}

// Mirrors the table's grouping in cells: k columns per group and g groups, so three visible
// columns in two groups make six sheet columns. Like BuildTable, it raises a NumColumns below 1 in
// the legend itself.
void CadQLegend::FillSheetFrom(const std::vector<MatListItem>& rows, LegendSheet& sheet)
{
    const int n = int(std::min<size_t>(rows.size(), 2147483647u));
    NumColumns = std::max(NumColumns, 1);
    int r = 1, g = 1;
    CadPlantLegend::GroupRows(n, NumColumns, r, g);
    const int k = 1 + (Quantity ? 1 : 0) + (Symbol ? 1 : 0);
    sheet.columnCount = k * g;
    sheet.borderColour = lineStyle.color;
    sheet.borderStyle = lineStyle.type;
    // The number a cell passes as its format is an index into these styles, so the list and the
    // calls to add must change together.
    sheet.styles.assign(7, {});
    auto style = [&](int i, int32_t font, uint32_t flags, int align, int size, uint32_t text, uint32_t back, bool numeric) {
        SetLegendFormat(sheet, i, font, flags, align, size, text, back, numeric);
    };
    const uint32_t bodyBits = PlantLegendStyleBits(BodyStyle);
    style(0, TitleFont, PlantLegendStyleBits(TitleStyle), 1, 12, TitleColor, TitleBackColor, false);
    style(1, HeaderFont, PlantLegendStyleBits(HeaderStyle), 1, 10, HeaderColor, HeaderBackColor, false);
    style(2, BodyFont, bodyBits, 0, 10, BodyColor, BodyBackColor, false);
    style(3, BodyFont, bodyBits, 1, 10, BodyColor, BodyBackColor, false);
    style(4, BodyFont, bodyBits, 1, 10, BodyColor, BodyBackColor, true);
    style(5, BodyFont, bodyBits, 1, 10, BodyColor, BodyBackColor, false);
    style(6, BodyFont, 2, 1, 10, 0xFF404040u, 0xFFFFFFFFu, false);
    // Returns the new cell for further settings; the callers finish with it before adding another.
    auto add = [&](int format, int column, int row, const std::wstring& text) -> LegendSheet::Cell& {
        return AddLegendCell(sheet, format, column, row, text);
    };
    // The title takes row 0 and pushes the header to row 1. Without a title the header is row 0,
    // and items start on the row after it in both cases.
    int headerRow = 0;
    if (!Title.empty()) {
        add(0, 0, 0, Title).title = true;
        headerRow = 1;
    }
    int column = 0;
    // The headings repeat for every group, and column runs on across groups.
    for (int i = 0; i < g; ++i) {
        if (Symbol)
            add(1, column++, headerRow, StringTable::Text(9300));
        add(1, column++, headerRow, StringTable::Text(9301));
        if (Quantity)
            add(1, column++, headerRow, StringTable::Text(7087));
    }
    const int d = headerRow + 1;
    int lastRow = headerRow;
    // Writes one item's cells, or blank but formatted ones for a null item. Group 1 with k 3
    // starts at column 3. The lowest row reached is kept for the note.
    auto cells = [&](int group, int row, const MatListItem* item) {
        int c = group * k;
        if (Symbol) {
            LegendSheet::Cell& cell = add(5, c++, row, {});
            if (item) {
                cell.picturePath = GetPreviewImagePath(item->description);
                // A factor, not a percentage: a scale of 150 gives 1.5.
                cell.pictureSize = SymbolScale / 100.0f;
            }
        }
        add(2, c++, row, item ? item->productName : std::wstring());
        if (Quantity)
            add(2, c++, row, item ? QLegendQuantity(*item) : std::wstring());
        lastRow = std::max(lastRow, row);
    };
    // Same downward order as the drawn table: with r 3, item 4 goes to group 1, second item row.
    for (int j = 0; j < n; ++j)
        cells(j / r, d + j % r, &rows[size_t(j)]);
    // Places the items leave empty at the end of the grid. With g 2, r 3 and n 5 one is missing,
    // and 5 - 3 + 0 puts it on the third item row of group 1. The product is taken in 64 bits so
    // that it cannot overflow an int.
    const int64_t missing = int64_t(g) * r - n;
    for (int64_t j = 0; j < missing; ++j)
        cells(g - 1, d + int((n - int64_t(g - 1) * r + j)), nullptr);
    // Goes under the lowest row, blank cells included.
    LegendSheet::Cell& note = add(6, 0, lastRow + 1, StringTable::Text(9331));
    note.footer = true;
}

// ---- Refresh ----

void CadQLegend::Notify(int code)
{
    if (code == 2) {
        PendingRebuild = TheRenderHost().ProgramTime();
    } else if (code == 7) {
        Scene* scene = TheDesignHost().OpenDesign();
        // Every code 7 restarts the wait: notices at 10 and 12 seconds give a rebuild at 17, not
        // 15. One that arrives when the scene's last rebuild frame equals the legend's own is
        // ignored, so that the legend's rebuild does not schedule another.
        if (scene && scene->LastRebuildFrame() != RebuildFrame)
            PendingRebuild = TheRenderHost().ProgramTime() + kRefreshDelay;
    } else if (code == 8 && PendingRebuild > 0.0) {
        MarkChanged(1);
        PendingRebuild = 0.0;
    }
}

void CadQLegend::Update()
{
    // The time stays pending while another kind of view is shown, and the rebuild follows once the
    // plan view is back.
    if (PendingRebuild > 0.0 && PendingRebuild <= TheRenderHost().ProgramTime() && GetSceneRenderer().viewKind == 0) {
        MarkChanged(1);
        PendingRebuild = 0.0;
    }
}

// ---- Properties ----

void CadQLegend::SetProperty(int id, const std::wstring& value)
{
    // Shared by the six colour rows; it writes straight into the field passed.
    auto colour = [&](uint32_t& c) { c = dimension::ReadColor(value); };
    switch (id) {
    case 13: Symbol = dimension::ReadInt(value) > 0; break;
    case 14: Quantity = dimension::ReadInt(value) > 0; break;
    // The current scale is the fallback twice, for the reading and for a value that is not finite.
    case 15: SymbolScale = QLegendScale(dimension::ReadNumber(value, SymbolScale), SymbolScale); break;
    // Typed values are brought into 1 to 6: 0 becomes 1 and 9 becomes 6.
    case 16: NumColumns = std::clamp(dimension::ReadInt(value), 1, kQLegendMaxGroups); break;
    case 17: lineStyle.Parse(value); break;
    case 20: Title = value; break;
    // Fonts are held as numbers found by name; GetProperty, GetProps and Save turn them back into
    // names.
    case 21: TitleFont = TheRenderHost().FindFontOrDefault(value); break;
    case 22: TitleStyle = value; break;
    case 23: colour(TitleColor); break;
    case 24: colour(TitleBackColor); break;
    case 26: HeaderFont = TheRenderHost().FindFontOrDefault(value); break;
    case 27: HeaderStyle = value; break;
    case 28: colour(HeaderColor); break;
    case 29: colour(HeaderBackColor); break;
    case 31: BodyFont = TheRenderHost().FindFontOrDefault(value); break;
    case 32: BodyStyle = value; break;
    case 33: colour(BodyColor); break;
    case 34: colour(BodyBackColor); break;
    // Headings, the export button and unknown ids leave before MarkChanged and so cause no
    // rebuild.
    default: return;
    }
    MarkChanged(1);
}

void CadQLegend::GetProperty(int id, std::wstring& value) const
{
    switch (id) {
    case 13: value = std::to_wstring(int(Symbol)); break;
    case 14: value = std::to_wstring(int(Quantity)); break;
    case 15: value = dimension::FloatText(SymbolScale); break;
    case 16: value = std::to_wstring(NumColumns); break;
    case 17: value = lineStyle.Format(); break;
    case 20: value = Title; break;
    case 21: value = TheRenderHost().GetFontName(TitleFont); break;
    case 22: value = TitleStyle; break;
    case 23: value = std::to_wstring(TitleColor); break;
    case 24: value = std::to_wstring(TitleBackColor); break;
    case 26: value = TheRenderHost().GetFontName(HeaderFont); break;
    case 27: value = HeaderStyle; break;
    case 28: value = std::to_wstring(HeaderColor); break;
    case 29: value = std::to_wstring(HeaderBackColor); break;
    case 31: value = TheRenderHost().GetFontName(BodyFont); break;
    case 32: value = BodyStyle; break;
    case 33: value = std::to_wstring(BodyColor); break;
    case 34: value = std::to_wstring(BodyBackColor); break;
    // An unknown id leaves the caller's text as it was.
    default: break;
    }
}

void CadQLegend::GetProps(PropList& props) const
{
    // The heading row is added to an empty list only, so rows already gathered keep the heading
    // they have.
    if (props.empty())
        props.Set(Prop(11, LoadStringWithArg(6445, kQLegendNameId), 0, {}, {}, {}, 0, 0));
    props.Set(QLegendGroup(12, 6229));
    props.Set(Prop::MakeChoice(13, Symbol ? 1 : 0, StringTable::Text(9309), {}));
    props.Set(Prop::MakeChoice(14, Quantity ? 1 : 0, StringTable::Text(1934), {}));
    props.Set(Prop::MakeInt(16, NumColumns, 1, kQLegendMaxGroups, StringTable::Text(1943)));
    props.Set(Prop::MakeFloat(15, 0, SymbolScale, 0, kQLegendMinScale, kQLegendMaxScale, StringTable::Text(9307),
                              kQLegendMinScale, kQLegendMaxScale));
    props.Set(Prop(17, lineStyle.Format(), kQLegendLineType, L"1", {}, {}, 0, 0));
    // The export button appears for placed legends and has no counterpart in the defaults.
    props.Set(Prop(kExportRow, StringTable::Text(8436), kQLegendButtonType, {}, {}, {}, 0, 0));
    props.Set(QLegendGroup(19, 1939));
    props.Set(Prop(20, Title, kQLegendTextType, StringTable::Text(6398), {}, {}, 0, 0));
    QLegendBandRows(props, 21, TheRenderHost().GetFontName(TitleFont), TitleStyle, TitleColor, TitleBackColor);
    props.Set(QLegendGroup(25, 1940));
    QLegendBandRows(props, 26, TheRenderHost().GetFontName(HeaderFont), HeaderStyle, HeaderColor, HeaderBackColor);
    props.Set(QLegendGroup(30, 1941));
    QLegendBandRows(props, 31, TheRenderHost().GetFontName(BodyFont), BodyStyle, BodyColor, BodyBackColor);
}

std::unique_ptr<PropDlg> CadQLegend::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<CadQLegendPropDlg>();
    // The panel needs its selection before it is handed out, because its rows are worked out from
    // the selected objects.
    panel->InitForSelection(selection);
    return panel;
}

// ---- Document ----

void CadQLegend::Save(PersistStream& stream)
{
    // Base data comes first, then the version and the fields; Load reads in the same order.
    CadObject::Save(stream);
    stream.WriteInt(L"Version", kVersion);
    // Identity stands in for a missing drawing, so the transform entry is present either way.
    stream.WriteXform(Drawing ? Drawing->Placement : kIdentityMatrix);
    stream.WriteInt(L"Quantity", Quantity ? 1 : 0);
    stream.WriteInt(L"Symbol", Symbol ? 1 : 0);
    stream.WriteInt(L"NumColumns", NumColumns);
    stream.WriteValue(L"SymbolScale", FloatToText(SymbolScale, 0));
    stream.WriteValue(L"LineStyle", lineStyle.Format());
    // Multi-line, as the plant legend keeps its title: a line break no longer cuts it off.
    stream.WriteMultiline(L"Title", Title);
    // Each band name is joined with a suffix to form the stored names, such as TitleFont or
    // HeaderBackColor. Changing one here means changing it in Load, or existing designs lose the
    // value.
    const wchar_t* names[3] = {L"Title", L"Header", L"Body"};
    const int32_t fonts[3] = {TitleFont, HeaderFont, BodyFont};
    const std::wstring* styles[3] = {&TitleStyle, &HeaderStyle, &BodyStyle};
    const uint32_t colours[3][2] = {{TitleColor, TitleBackColor}, {HeaderColor, HeaderBackColor}, {BodyColor, BodyBackColor}};
    for (int b = 0; b < 3; ++b) {
        const std::wstring n = names[b];
        stream.WriteValue(n + L"Font", QLegendFirstLine(TheRenderHost().GetFontName(fonts[b])));
        stream.WriteUnsigned(n + L"Style", PlantLegendStyleBits(*styles[b]));
        // Colours are stored with red and blue exchanged: 0xFF3366FF is written as the number
        // 0xFFFF6633. Load exchanges them back.
        stream.WriteUnsigned(n + L"Color", dimension::SwapRedBlue(colours[b][0]));
        stream.WriteUnsigned(n + L"BackColor", dimension::SwapRedBlue(colours[b][1]));
    }
}

void CadQLegend::Load(PersistStream& stream)
{
    CadObject::Load(stream);
    // Stays 0 when no version is stored, so such a design is treated as older than 101 below.
    int32_t version = 0;
    stream.ReadInt(L"Version", version);
    Mat4 placement = kIdentityMatrix;
    if (!stream.ReadXform(placement))
        placement = kIdentityMatrix;
    // Starting from the current value means a field absent from the file keeps its setting.
    int32_t v = Quantity ? 1 : 0;
    stream.ReadInt(L"Quantity", v);
    Quantity = v > 0;
    v = Symbol ? 1 : 0;
    stream.ReadInt(L"Symbol", v);
    Symbol = v > 0;
    // Read and discarded: the legend keeps no such setting and Save does not write it.
    stream.ReadValue(L"ShortFormat");
    // Unlike the fields above, a missing count gives 1 and not the current value. Stored counts
    // are held to 1 to 6.
    int32_t groups = 1;
    stream.ReadInt(L"NumColumns", groups);
    NumColumns = std::clamp(groups, 1, kQLegendMaxGroups);
    float scale = SymbolScale;
    if (stream.ReadFloat(L"SymbolScale", scale))
        SymbolScale = QLegendScale(scale, SymbolScale);
    std::wstring line;
    stream.ReadValue(L"LineStyle", line);
    // Older designs hold the first line only; both forms read.
    stream.ReadMultiline(L"Title", Title, Title);
    const wchar_t* names[3] = {L"Title", L"Header", L"Body"};
    int32_t* fonts[3] = {&TitleFont, &HeaderFont, &BodyFont};
    std::wstring* styles[3] = {&TitleStyle, &HeaderStyle, &BodyStyle};
    uint32_t* colours[3][2] = {{&TitleColor, &TitleBackColor}, {&HeaderColor, &HeaderBackColor}, {&BodyColor, &BodyBackColor}};
    for (int b = 0; b < 3; ++b) {
        const std::wstring n = names[b];
        // A band without a stored font gets Arial, whatever font it had.
        std::wstring font = L"Arial";
        stream.ReadValue(n + L"Font", font);
        uint32_t bits = 0;
        stream.ReadUnsigned(n + L"Style", bits);
        // Designs before version 101 have the two lowest style flags the other way round: 1
        // becomes 2, 2 becomes 1, 3 stays, and anything else becomes 0. Newer values are taken as
        // stored. Either way just the low four bits reach the style text.
        if (version < 101)
            bits = bits == 1 ? 2u : bits == 2 ? 1u : bits == 3 ? 3u : 0u;
        for (int c = 0; c < 2; ++c) {
            // The current colour is exchanged before reading and again after it, so a colour
            // missing from the file comes out unchanged.
            uint32_t stored = dimension::SwapRedBlue(*colours[b][c]);
            stream.ReadUnsigned(n + (c == 0 ? L"Color" : L"BackColor"), stored);
            *colours[b][c] = dimension::SwapRedBlue(stored);
        }
        *fonts[b] = TheRenderHost().FindFontOrDefault(font);
        *styles[b] = FormatStyleFlags(bits & 0xFu);
    }
    lineStyle.Parse(line);
    // The placement read at the start is applied once the other fields are in.
    if (Drawing)
        Drawing->SetTransform(placement);
    MarkChanged(1);
}

// ---- Placement and drawing, through the drawing ----

void CadQLegend::Rebuild()
{
    if (!Drawing)
        return;
    // BuildTable is passed as a callback, so the helper decides when it runs, and it is told
    // whether an edit is in progress.
    RebuildLegendDrawing(*Drawing, GetEditDepth() > 0, [this] { BuildTable(); });
    // Taken after the build, since the new parts decide the extent. GetBounds3D returns this
    // stored copy until the next rebuild.
    Bounds = Drawing->GetBounds3D();
    // The table is now current, so a refresh still waiting is dropped.
    PendingRebuild = 0.0;
}

void CadQLegend::DrawPlan()
{
    // Draws nothing outside a plan view, the same kind of view that Update waits for.
    const RenderContext* context = RenderContext::Current();
    if (!context || context->viewKind != 0 || !Drawing)
        return;
    Drawing->Draw();
    // The outline comes after the drawing, so the table's background does not cover it.
    if (ShowsSelectionMarks())
        DrawRectOutline(Drawing->GetViewRect(), HasState(StateHighlighted));
}

// This and the four getters below answer for the drawing, with a neutral value when there is none:
// identity, the origin, unit scale or no turn.
Rect2 CadQLegend::GetViewRect() const { return Drawing ? Drawing->GetViewRect() : CadObject::GetViewRect(); }
Mat4 CadQLegend::GetTransform() const { return Drawing ? Drawing->GetTransform() : kIdentityMatrix; }
Vec3 CadQLegend::GetPosition() const { return Drawing ? Drawing->GetPosition() : Vec3{0, 0, 0}; }
Vec3 CadQLegend::GetScale() const { return Drawing ? Drawing->GetScale() : Vec3{1, 1, 1}; }
float CadQLegend::GetAngle() const { return Drawing ? Drawing->GetRotation() : 0.0f; }

void CadQLegend::SetTransform(const Mat4& matrix)
{
    if (Drawing)
        Drawing->SetTransform(matrix);
    // Marked as changed even without a drawing, as in the three methods that follow.
    MarkChanged(1);
}

void CadQLegend::Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly, bool snap)
{
    if (Drawing)
        Drawing->Translate(reference, position, offset, heightOnly, snap);
    MarkChanged(1);
}

void CadQLegend::Rotate(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, float angle, float change)
{
    if (Drawing)
        Drawing->Rotate(saved, centre, ownPivot, angle, change);
    MarkChanged(1);
}

void CadQLegend::Scale(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, const Vec3& start, const Vec3& change)
{
    if (Drawing)
        Drawing->Scale(saved, centre, ownPivot, start, change);
    MarkChanged(1);
}

// Applies a general matrix, which may mirror or skew, but keeps just a new position and a new
// angle. The legend's size and its text are not mirrored or sheared.
void CadQLegend::TransformShape(const Mat4& matrix)
{
    if (!Drawing)
        return;
    // The angle is held in degrees, hence the factor to radians. d becomes the direction of the
    // legend's own x axis on the plan.
    Mat4 turn = kIdentityMatrix;
    Mat4RotateY(turn, Drawing->Angle * 0.017453292f);
    Vec3 d{1, 0, 0};
    Mat4TransformPoints(turn, &d, 1);
    Vec3 pos = Drawing->Pos;
    Mat4TransformPoints(matrix, &pos, 1);
    // A direction takes the turning and scaling part of the matrix without its translation, while
    // the position above takes the whole matrix. Height is dropped to stay in the plan.
    Vec3 nd{d.x * matrix.m[0] + d.y * matrix.m[4] + d.z * matrix.m[8], 0.0f,
            d.x * matrix.m[2] + d.y * matrix.m[6] + d.z * matrix.m[10]};
    // A result pointing against the old direction is reversed, so the legend does not end upside
    // down. At angle 0 a half turn gives (-1, 0), which is reversed to (1, 0), and the angle stays
    // 0 while the position still moves.
    if (nd.x * d.x + nd.z * d.z < 0.0f)
        nd.x = -nd.x, nd.z = -nd.z;
    const float len = std::sqrt(nd.x * nd.x + nd.z * nd.z);
    float a = 0.0f;
    // A direction squashed to almost nothing has no usable angle, so 0 is kept and the division is
    // avoided. The clamp guards acos against a ratio that rounding pushes just past 1, which would
    // give NaN.
    if (len >= 1e-5f) {
        a = std::acos(std::clamp(nd.x / len, -1.0f, 1.0f));
        if (nd.z > 0.0f)
            a = -a;
    }
    // Height is set to 0, keeping the legend on the plan plane. The fields are written directly,
    // so UpdateMatrix must follow.
    Drawing->Pos = {pos.x, 0.0f, pos.z};
    Drawing->Angle = -a * 57.295776f;
    Drawing->UpdateMatrix();
    MarkChanged(1);
}

// Without a drawing there is nothing to pick.
bool CadQLegend::AcceptsPick(const PickQuery& query) const { return Drawing && Drawing->IsPickable(query); }

// The hit is tested on the drawing's rectangle but recorded for the legend, so a click anywhere in
// the table selects the legend and not its inner symbol. The distance runs from the query's start
// to the hit.
void CadQLegend::Pick(PickQuery& query)
{
    Vec3 hit;
    if (Drawing && Drawing->HitsPlanRect(query, hit))
        PickQuery::RecordHit(query, this, hit, {0, 1, 0}, Length(hit - query.Start), -1, 0);
}

void CadQLegend::GetTypeName(std::wstring& name, int& nameId) const
{
    nameId = kQLegendNameId;
    // Clears whatever the caller passed in, so that the type text alone is shown.
    name.clear();
}
