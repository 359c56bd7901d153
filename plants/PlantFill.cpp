/*
 * Fills the area inside an outline with plants picked at random from a set of enabled template
 * slots. Rebuild flattens the outline into m_shape.poly, makes its drawn line, and outside editing
 * has PlacePlants lay a grid over the area, choose points inside it and place one template copy on
 * each. Creation, loading and moving only store values and mark the object changed, so no plant
 * moves until Rebuild runs. The generator is seeded from the stored seed before each layout, which
 * makes a layout repeatable. Property rows go by id either to the fill's own values or to the
 * template in slot CurPlant.
 */
#include "plants/PlantFill.h"

#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/Random.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "objects/OutlineHolder.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/WideLine.h"
#include "plants/Plant.h"
#include "plants/PlantFillPropDlg.h"
#include "plants/PlantInstance.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapePickDistance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {

constexpr int kFillTypeText = 7084; // "Plant Fill"
enum RowType { kTitle = 0, kGroup = 1, kStatic = 2, kString = 3, kButton = 10, kToggle = 11, kCheck = 12,
               kListBox = 13, kTabbar = 21, kCurveType = 23, kShapeOptions = 25, kLineStyleRow = 28 };

// The fill's row ids and the template plant's ids they stand for.
const std::vector<std::pair<int, int>>& TemplateRowIds()
{
    // Each pair is the fill's id, then the plant's: row 29 of the fill stands for row 27 of the
    // template. The list both builds the template rows in ListProperties and routes reads and
    // writes through PlantIdOf, so a change here affects all three.
    static const std::vector<std::pair<int, int>> ids = {
        {42, 37}, {47, 42}, {43, 38}, {44, 39}, {45, 40}, {46, 41}, {28, 13}, {39, 20}, {40, 21},
        {30, 24}, {31, 25}, {41, 26}, {29, 27}, {37, 28}, {38, 29}, {36, 30}, {33, 31}, {35, 32},
        {34, 33}, {32, 34}, {48, 35}, {49, 36}};
    return ids;
}

int PlantIdOf(int id)
{
    for (const auto& [own, plant] : TemplateRowIds())
        if (own == id)
            return plant;
    // An id without a pair gives 0, so callers pass just ids they know to be in the table.
    return 0;
}

// Parsing stops at the first character that is not a digit: "12.7" gives 12, and text without a
// leading number gives 0.
int Int(const std::wstring& text) { return int(std::wcstol(text.c_str(), nullptr, 10)); }

float Number(const std::wstring& text, float fallback)
{
    // Text that holds no number parses as 0, not as the fallback. The fallback serves infinity,
    // NaN and numbers too large for a double; finite values are limited to 1e9 either way.
    const double v = std::wcstod(text.c_str(), nullptr);
    return std::isfinite(v) ? float(std::clamp(v, -1e9, 1e9)) : fallback;
}

std::wstring Text(const wchar_t* format, double value)
{
    // Callers pass floats, and the longest float in %f form takes 47 characters with its sign, so
    // 64 places are enough.
    wchar_t buffer[64];
    std::swprintf(buffer, 64, format, value);
    return buffer;
}

std::wstring IntText(int value) { return std::to_wstring(value); }

float RowNumber(const PropList& rows, int id)
{
    // A missing row counts as 0. For the plant count BoundValues later raises that to 1.
    return rows.Find(id) ? Number(rows.ValueOf(id), 0.0f) : 0.0f;
}

// The crossing rule of the layout, edge by edge from the last point to the first.
bool InsideXZ(const std::vector<Vec3>& poly, float x, float z)
{
    const size_t n = poly.size();
    if (n < 3)
        return false;
    // Counts the edges crossed by a ray from the point towards larger x; an odd count means
    // inside.
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec3& a = poly[j];
        const Vec3& b = poly[i];
        // An edge counts when one end is at or above z and the other below it. This skips edges
        // parallel to x, so the division below never has a zero divisor, and a corner shared by
        // two edges is not counted twice when the outline passes straight through.
        if ((a.z >= z) == (b.z >= z))
            continue;
        if (a.x >= x && b.x >= x)
            inside = !inside;
        else if ((a.x >= x) != (b.x >= x) && b.x - (a.x - b.x) * (b.z - z) / (a.z - b.z) >= x)
            inside = !inside;
    }
    return inside;
}

// InsideXZ for the points of one grid row, left to right: the row's edge crossings are found
// once, so that a grid of a million points over an outline of hundreds of edges costs the row
// count times the edges and not their product. Each edge toggles a point exactly when its x is
// at most the crossing limited to the edge's x range (InsideXZ's two cases in one); the limit is
// computed as there, so the answers are InsideXZ's.
class FillRowCrossings
{
public:
    FillRowCrossings(const std::vector<Vec3>& poly, float z)
    {
        const size_t n = poly.size();
        if (n < 3)
            return;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vec3& a = poly[j];
            const Vec3& b = poly[i];
            if ((a.z >= z) == (b.z >= z))
                continue;
            // The x at which the edge meets the row. For an edge from (0, 0) to (4, 4) and z = 1
            // this is 4 - (-4) * 3 / (-4) = 1.
            const float crossing = b.x - (a.x - b.x) * (b.z - z) / (a.z - b.z);
            m_limits.push_back(std::fmin(std::fmax(crossing, std::fmin(a.x, b.x)), std::fmax(a.x, b.x)));
        }
        std::sort(m_limits.begin(), m_limits.end());
    }
    // For x at least the one asked before.
    bool Inside(float x)
    {
        // m_next only moves forward, which is why x must not decrease between calls. What remains
        // are the limits at or right of x: with limits 1 and 5, x = 3 leaves one and is inside,
        // while x = 0 leaves two and x = 6 leaves none, both outside.
        while (m_next < m_limits.size() && m_limits[m_next] < x)
            ++m_next;
        return (m_limits.size() - m_next) % 2 == 1;
    }

private:
    std::vector<float> m_limits;
    size_t m_next = 0;
};

// Offsets in grid steps, used both to shift the whole grid and to jitter single plants. The zero
// offset stands first so that the unshifted grid wins a tie in PlacePlants.
const float kJitter[9][2] = {{0, 0},      {-0.25f, -0.25f}, {-0.25f, 0.25f}, {0.25f, 0.25f}, {0.25f, -0.25f},
                             {-0.25f, 0}, {0.25f, 0},       {0, 0.25f},      {0, -0.25f}};

struct Cell
{
    // 0 is a free point inside the outline, 1 holds a plant, 0xFF lies outside.
    uint8_t state = 0;
    // Position in grid steps from the grid's origin, jitter included; it becomes a world position
    // only when the plant is added.
    float x = 0, z = 0;
};

unsigned Step()
{
    ::RandomSeed = ::RandomSeed * 214013u + 2531011u;
    // Takes 15 bits from the upper half of the state, so the result runs from 0 to 32767 and
    // Fraction covers 0 to 1 with both ends included.
    return (::RandomSeed >> 16) & 0x7FFFu;
}

float Fraction() { return float(Step()) / 32767.0f; }

} // namespace

// ---- Defaults ----

PropList& PlantFill::DefaultProps()
{
    static PropList table;
    return table;
}

void PlantFill::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // The table is filled once; later calls find it filled and leave it alone, so callers may ask
    // for it before each use.
    if (!table.empty())
        return;
    table.Set(Prop(11, LoadStringWithArg(6438, kFillTypeText), kTitle, {}, {}, {}, 0, 0));
    Object::InitDefaultProps();
    // The base class's title is skipped so that the one set above stays; its other rows are taken
    // over before the fill adds its own.
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kTitle)
            table.Set(row);
    table.Set(Prop(12, L"Options", kGroup, L"1", kClassName, {}, 0, 0));
    table.Set(Prop::MakeFloat(24, 1, 0, 0, -3600, 3600, L"Elevation", 0, 360));
    table.Set(Prop::MakeFloat(13, 0, 200, 0, 2, 500, L"Max plants"));
    table.Set(Prop::MakeFloat(14, 1, 0, 0, 0, 600, L"Min spacing"));
    table.Set(Prop::MakeFloat(15, 0, 1, 0, 0, 100, L"Random seed"));
    table.Set(Prop(19, LineStyle{0, 2.0f, 1, 0xFF285A28u}.Format(), kLineStyleRow, L"1", {}, {}, 0, 0));
    table.Set(Prop(21, L"Edit Points", kToggle, {}, {}, {}, 0, 0));
    table.Set(Prop(22, {}, kShapeOptions, {}, {}, {}, 0, 0));
    table.Set(Prop(23, L"1", kCurveType, L"Curve type,Line,Spline,Bezier,Bezier Corner", {}, L"0", 0, 0));
    RegisterDefaultProps(kClassId, table);
}

// ---- Life cycle ----

PlantFill::PlantFill(const ObjectHandle& handle) : Object(handle), m_shape(0), Templates(kTemplateModel)
{
    SetStateBits(0x800000, true);
    m_shape.mergeHoles = true;
}

PlantFill::~PlantFill() = default;

void PlantFill::Notify(int code)
{
    if (code == 4)
        MarkChanged(1);
}

void PlantFill::BoundValues()
{
    // A design may hold anything: the area is divided by MaxPlants and CurPlant indexes the slots.
    MaxPlants = std::clamp(MaxPlants, 1, kMaxPlants);
    CurPlant = std::clamp(CurPlant, 0, PlantSlots::kCount - 1);
    // FiniteOr has to come first, because clamp lets NaN through: its comparisons with NaN are all
    // false.
    MinSpacing = std::clamp(FiniteOr(MinSpacing, 0.0f), 0.0f, 1e6f);
    Elevation = std::clamp(FiniteOr(Elevation, 0.0f), -3600.0f, 3600.0f);
}

// ---- Keys ----

void PlantFill::Save(PersistStream& stream)
{
    // No plant positions are written here. A loaded fill lays its plants again from the seed,
    // outline and settings, so everything PlacePlants depends on has to be among these keys.
    Object::Save(stream);
    stream.WriteValue(L"Version", IntText(kVersion));
    stream.WriteString(L"LineStyle", Style.Format());
    stream.WriteValue(L"MaxPlants", IntText(MaxPlants));
    stream.WriteValue(L"MinSpacing", FloatToText(MinSpacing, 0));
    stream.WriteValue(L"RandomSeed", IntText(RandomSeed));
    stream.WriteValue(L"CurPlant", IntText(CurPlant));
    stream.WriteValue(L"SpaceEvenly", SpaceEvenly ? L"1" : L"0");
    stream.WriteValue(L"OffsetRows", OffsetRows ? L"1" : L"0");
    stream.WriteValue(L"Elevation", FloatToText(Elevation, 0));
    m_shape.Save(stream);
    Templates.Save(stream);
}

void PlantFill::Load(PersistStream& stream)
{
    Object::Load(stream);
    std::wstring text;
    stream.ReadValue(L"Version", text);
    std::wstring style;
    if (!stream.ReadValue(L"LineStyle", style))
        style.clear();
    // A missing key leaves this value and the ones down to SpaceEvenly as they were, whereas
    // OffsetRows and Elevation fall back to off and 0.
    if (stream.ReadValue(L"MaxPlants", text))
        MaxPlants = Int(text);
    if (stream.ReadValue(L"MinSpacing", text))
        MinSpacing = Number(text, MinSpacing);
    if (stream.ReadValue(L"RandomSeed", text))
        RandomSeed = Int(text);
    if (stream.ReadValue(L"CurPlant", text))
        CurPlant = Int(text);
    if (stream.ReadValue(L"SpaceEvenly", text))
        SpaceEvenly = Int(text) > 0;
    OffsetRows = stream.ReadValue(L"OffsetRows", text) && Int(text) > 0;
    Elevation = stream.ReadValue(L"Elevation", text) ? Number(text, 0.0f) : 0.0f;
    Style.Parse(style);
    m_shape.Load(stream);
    // Set again after loading, as after copying a shape, so that the flag holds whatever the
    // source carried.
    m_shape.mergeHoles = true;
    Templates.Load(stream);
    BoundValues();
    MarkChanged(1);
}

// ---- Creation ----

void PlantFill::InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& types)
{
    InitDefaultProps();
    const PropList& rows = DefaultProps();
    MaxPlants = int(RowNumber(rows, 13));
    MinSpacing = RowNumber(rows, 14);
    RandomSeed = int(RowNumber(rows, 15));
    Style.Parse(rows.Find(19) ? rows.ValueOf(19) : std::wstring());
    std::vector<int> pointTypes = types;
    // Points without a type become spline points, and surplus types are cut off, so both lists
    // have the same length.
    pointTypes.resize(points.size(), CurvePoint::Spline);
    m_shape.SetFromPoints(kIdentityMatrix, points, pointTypes, true);
    Elevation = RowNumber(rows, 24);
    BoundValues();
    MarkChanged(1);
}

void PlantFill::InitFromShape(const Shape& shape, const PropList* rows)
{
    m_shape.CopyFrom(shape, m_shape.slot);
    m_shape.mergeHoles = true;
    // The first curve must be closed, since it bounds the area to be planted.
    if (!m_shape.curves.empty() && m_shape.curves[0])
        m_shape.curves[0]->SetClosed(true, false);
    // Without rows the fill keeps its current count, spacing, seed, elevation and line style, and
    // just the shape changes.
    if (rows) {
        InitDefaultProps();
        const PropList& table = DefaultProps();
        MaxPlants = int(RowNumber(table, 13));
        MinSpacing = RowNumber(table, 14);
        RandomSeed = int(RowNumber(table, 15));
        Elevation = RowNumber(table, 24);
        Style.Parse(rows->Find(19) ? rows->ValueOf(19) : std::wstring());
    }
    BoundValues();
    MarkChanged(1);
}

void PlantFill::TakeShape(const Shape& shape, int /*classId*/)
{
    InitDefaultProps();
    InitFromShape(shape, &DefaultProps());
}

void PlantFill::SetPlantKey(const Plant& plant, const std::wstring& key)
{
    Templates.SetKeyForModel(plant, key);
    MarkChanged(1);
}

// ---- Rebuild and placement ----

void PlantFill::Rebuild()
{
    // Has to run first: the outline line, the layout and the bounds all read the poly made here.
    m_shape.Rebuild(IsAbsoluteElevation() ? 5 : 3, Elevation, kNone, false, kNone, 0);
    const std::vector<std::vector<Vec3>> lines = m_shape.poly.GetCurvePolylines();
    OutlineLine.reset();
    // The line is left null when the style's type is 0 or there are no points. If the poly has no
    // separate curves, its whole point list is drawn as one line.
    if (Style.type != 0 && !m_shape.poly.points.empty())
        OutlineLine = std::make_unique<WideLine>(Style, lines.empty() ? std::vector<std::vector<Vec3>>{m_shape.poly.points}
                                                                        : lines,
                                                   true, kNone, 1.0f, false, false);
    // During editing the plants stay where they are instead of being laid out anew at each change;
    // bit 0x8 merely rebuilds the placed ones on the spot.
    if (!IsEditing()) {
        PlacePlants();
        PlantOwner::PanelFollows(*this);
    } else if (GetChangeMask() & 0x8) {
        Templates.RebuildPlacedInPlace(0x8);
    }
}

void PlantFill::PlacePlants()
{
    // The layout seeds the program's one generator; the rest of the program keeps its sequence.
    SavedRandomSeed saved;
    BoundValues();
    ClearPlacedPlants();
    const std::vector<int> enabled = Templates.PrepareEnabled(Layer);
    // Becomes the smallest width among the enabled templates, a template's width being the larger
    // of its x and z sizes: 3 by 5 and 2 by 1.5 give min(5, 2) = 2. A template without a model
    // counts as 0.
    float w = 9999999.0f;
    for (int slot : enabled) {
        const Plant* templ = Templates.Template(slot);
        const Vec3 size = templ->Model ? templ->Model->SizeAt(templ->CurrentAge()) : Vec3{0, 0, 0};
        w = std::min(w, std::max(size.x, size.z));
    }
    GridStep = 0.0f;
    const std::vector<Vec3>& poly = m_shape.poly.points;
    Bounds = m_shape.poly.GetBounds();
    // With no enabled slot the fill stays empty, with a grid step of 0 and the outline's own
    // bounds.
    if (enabled.empty())
        return;
    const bool polygon = poly.size() >= 3;
    const float area = polygon ? std::fabs(PolygonAreaXZ(poly)) : 0.0f;
    // Side of the square each plant gets if the area is shared out evenly: an area of 800 for 200
    // plants gives 2. Half the smallest plant width and MinSpacing can only raise it, so a width
    // of 6 makes it 3.
    float s = std::sqrt(area / float(MaxPlants));
    if (!(s > w / 2.0f))
        s = w / 2.0f;
    if (MinSpacing > 0.0f)
        s = std::max(s, MinSpacing);
    // Reached with a zero step when there is no area, no plant size and no spacing; the divisions
    // by s below need a positive, finite value.
    if (!(s > 0.0f) || !std::isfinite(s))
        s = 1.0f;
    const float extentX = Box3IsEmpty(Bounds) ? 0.0f : Bounds.maxX - Bounds.minX;
    const float extentZ = Box3IsEmpty(Bounds) ? 0.0f : Bounds.maxZ - Bounds.minZ;
    // The margin of two steps leaves room for the shifted grids tried below. A width of 20 with s
    // = 2 gives W = 24 and 13 columns.
    const float W = std::max(extentX, 1.0f) + 2.0f * s;
    const float D = std::max(extentZ, 1.0f) + 2.0f * s;
    // The quotient is limited before the cast, since converting a float beyond the int range is
    // undefined.
    int columns = int(std::min(W / s, 1e7f)) + 1;
    int rows = int(std::min(D / s, 1e7f)) + 1;
    if (columns > kMaxGrid) {
        columns = kMaxGrid;
        // Fewer points need a wider step to span the same width. The other direction keeps its
        // count, and the points that then fall beyond the outline are simply marked outside.
        s = std::max(s, W / float(kMaxGrid));
    }
    if (rows > kMaxGrid) {
        rows = kMaxGrid;
        s = std::max(s, D / float(kMaxGrid));
    }
    GridStep = s;
    const float minX = Box3IsEmpty(Bounds) ? 0.0f : Bounds.minX;
    const float minZ = Box3IsEmpty(Bounds) ? 0.0f : Bounds.minZ;
    float originX = minX, originZ = minZ;
    long best = -1;
    // Tries nine grid origins, shifted by up to half a step (2 * s * 0.25), and keeps the one with
    // the fewest points outside, which is the one with the most places for plants.
    for (const auto& offset : kJitter) {
        const float ox = minX + 2.0f * s * offset[0], oz = minZ + 2.0f * s * offset[1];
        long outside = 0;
        for (int r = 0; r < rows; ++r) {
            FillRowCrossings row(poly, oz + float(r) * s);
            for (int c = 0; c < columns; ++c)
                if (!polygon || !row.Inside(ox + float(c) * s))
                    ++outside;
        }
        if (best < 0 || outside < best) {
            best = outside;
            originX = ox;
            originZ = oz;
        }
    }
    std::vector<Cell> cells(size_t(rows) * size_t(columns));
    const auto at = [&](int r, int c) -> Cell& { return cells[size_t(r) * size_t(columns) + size_t(c)]; };
    // Marks the points with the same coordinate formula as the search, so the number outside
    // matches the best count found.
    for (int r = 0; r < rows; ++r) {
        FillRowCrossings row(poly, originZ + float(r) * s);
        for (int c = 0; c < columns; ++c)
            if (!polygon || !row.Inside(originX + float(c) * s))
                at(r, c).state = 0xFF;
    }
    ::RandomSeed = uint32_t(RandomSeed);
    // Grid places that get a plant, in the order chosen. From here on the number and order of
    // random draws decide the layout, so an added or dropped draw changes the plants of existing
    // designs.
    std::vector<std::pair<int, int>> accepted;
    const auto outsideAt = [&](int r, int c) { return at(r, c).state == 0xFF; };
    // Without a minimum spacing, or with even spacing, each free point is visited once in row
    // order. Otherwise points are drawn at random and checked against their neighbours.
    if (std::fabs(MinSpacing) < 0.00001f || SpaceEvenly) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                Cell& cell = at(r, c);
                if (cell.state != 0)
                    continue;
                float x = 0, z = 0;
                if (SpaceEvenly) {
                    // Alternate rows move a quarter step in opposite directions, which staggers
                    // them by half a step.
                    if (OffsetRows)
                        x = (r % 2) ? 0.25f : -0.25f;
                } else {
                    const unsigned k = Step() % 9u;
                    x = kJitter[k][0];
                    z = kJitter[k][1];
                }
                // Drops the part of an offset that points at a neighbour outside the outline or
                // off the grid, so border plants are not pushed out. With s = 2 this applies for a
                // spacing of 0 but not for 1.5.
                if (s / 2.0f > MinSpacing) {
                    if ((c == 0 || outsideAt(r, c - 1)) && x <= 0.0f)
                        x = 0.0f;
                    if ((c == columns - 1 || outsideAt(r, c + 1)) && x >= 0.0f)
                        x = 0.0f;
                    if ((r == 0 || outsideAt(r - 1, c)) && z <= 0.0f)
                        z = 0.0f;
                    if ((r == rows - 1 || outsideAt(r + 1, c)) && z >= 0.0f)
                        z = 0.0f;
                }
                const float px = originX + (float(c) + x) * s, pz = originZ + (float(r) + z) * s;
                // The grid point is inside, but its shifted position may not be, so it is tested
                // again. A point that fails gets no plant and is not retried.
                if (polygon && InsideXZ(poly, px, pz)) {
                    cell.state = 1;
                    cell.x = float(c) + x;
                    cell.z = float(r) + z;
                    accepted.push_back({r, c});
                }
            }
        }
    } else if (MaxPlants > 0) {
        std::vector<std::pair<int, int>> candidates;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (at(r, c).state == 0)
                    candidates.push_back({r, c});
        // Counts failures in a row, as each accepted plant resets it. A rejected candidate stays
        // in the list because another jitter may fit; after 10000 straight failures the area is
        // taken as full.
        int attempts = 0;
        while (!candidates.empty()) {
            const size_t index = size_t(RandomInt(int(candidates.size()) - 1));
            const auto [r, c] = candidates[index];
            // Jitter between -0.25 and 0.25 steps; the limits below then remove any part that
            // leads towards an outside neighbour.
            float x = Fraction() * 0.5f - 0.25f;
            float z = Fraction() * 0.5f - 0.25f;
            if (c == 0 || outsideAt(r, c - 1))
                x = std::max(x, 0.0f);
            if (c == columns - 1 || outsideAt(r, c + 1))
                x = std::min(x, 0.0f);
            if (r == 0 || outsideAt(r - 1, c))
                z = std::max(z, 0.0f);
            if (r == rows - 1 || outsideAt(r + 1, c))
                z = std::min(z, 0.0f);
            const float px = float(c) + x, pz = float(r) + z;
            bool conflict = false;
            // Looking one cell around is enough: plants two columns or rows apart are at least 2 -
            // 0.5 = 1.5 steps from each other.
            for (int rr = std::max(r - 1, 0); rr <= std::min(r + 1, rows - 1) && !conflict; ++rr)
                for (int cc = std::max(c - 1, 0); cc <= std::min(c + 1, columns - 1) && !conflict; ++cc) {
                    const Cell& other = at(rr, cc);
                    const float dx = other.x - px, dz = other.z - pz;
                    // Distances are in grid steps, so 1 means s, which is never below MinSpacing.
                    // A plant at 2.25 and a candidate at 2.75 in the same row are 0.5 apart and
                    // conflict.
                    conflict = other.state == 1 && dx * dx + dz * dz < 1.0f;
                }
            if (conflict) {
                if (++attempts >= 10000)
                    break;
                continue;
            }
            Cell& cell = at(r, c);
            cell.state = 1;
            cell.x = px;
            cell.z = pz;
            accepted.push_back({r, c});
            candidates.erase(candidates.begin() + std::ptrdiff_t(index));
            attempts = 0;
        }
    }
    // The surplus is removed at random places, which thins the whole area; cutting the end of the
    // list would leave the last rows bare after a row-by-row layout.
    while (accepted.size() > size_t(MaxPlants))
        accepted.erase(accepted.begin() + std::ptrdiff_t(RandomInt(int(accepted.size()) - 1)));
    for (const auto& [r, c] : accepted) {
        const Cell& cell = at(r, c);
        // From steps to world units: origin 10, s = 2 and cell.x = 3.25 give 16.5.
        AddPlantAt({originX + s * cell.x, 0.0f, originZ + s * cell.z}, enabled);
    }
    // An outline too small or narrow to catch a grid point still gets one plant, at the middle of
    // its bounds.
    if (Templates.Placed().empty() && !Box3IsEmpty(Bounds))
        AddPlantAt({(Bounds.minX + Bounds.maxX) / 2.0f, 0.0f, (Bounds.minZ + Bounds.maxZ) / 2.0f}, enabled);
    Bounds = m_shape.poly.GetBounds();
    // The plants extend the box last, because the grid and the middle point above need the
    // outline's box alone.
    Templates.ExtendBounds(Bounds);
}

void PlantFill::AddPlantAt(const Vec3& point, const std::vector<int>& enabled)
{
    if (enabled.empty())
        return;
    // One draw per plant, giving a random choice among the enabled slots. The caller's y is 0, as
    // the height is passed separately as Elevation.
    const int slot = enabled[size_t(RandomInt(int(enabled.size()) - 1))];
    Templates.Place(slot, point, Elevation, IsAbsoluteElevation());
}

// ---- Drawing and picking ----

void PlantFill::Draw()
{
    Templates.DrawPlaced();
    PlantOwner::DrawOutline(*this, m_shape, OutlineLine.get(), Style, Bounds);
}

Rect2 PlantFill::GetViewRect() const { return OutlineViewRect(m_shape.poly); }

bool PlantFill::IsPickable(const PickQuery& query) const { return query.Mode == 1; }

void PlantFill::IntersectRay(PickQuery& query)
{
    Vec3 hit;
    int index = -1;
    // A distance below kNone is a hit on the outline. The interior is tested as well, so one ray
    // can record both.
    const float d = PickOutlineDistance(m_shape.poly, query, hit, index);
    if (d < kNone)
        PickQuery::RecordHit(query, this, hit, {0, 1, 0}, Length(hit - query.Start), 0, 0);
    const Poly& poly = m_shape.poly;
    // The interior can be hit only if the outline is closed and has an area; Bounds is what the
    // ground point is sought in.
    if (!poly.closed || poly.points.size() < 3 || Box3IsEmpty(Bounds))
        return;
    Vec3 ground;
    if (!PlantOwner::GroundUnderRay(query, Bounds, ground))
        return;
    if (PointInPolygonXZ(poly.points, Vec2{ground.x, ground.z}))
        PickQuery::RecordHit(query, this, ground, {0, 1, 0}, Length(ground - query.Start), -1, 0);
}

// ---- Placement of the whole ----

void PlantFill::SetLayer(int layer)
{
    Layer = layer;
    // The templates take the layer at once, without a new layout.
    Templates.SetLayer(layer);
}

void PlantFill::SetTransform(const Mat4& matrix)
{
    m_shape.transform = matrix;
    MarkChanged(1);
}

Vec3 PlantFill::GetMovePivot() const { return PlantOwner::MovePivot(Bounds, Elevation); }

void PlantFill::Translate(const Mat4& reference, const Vec3& start, const Vec3& offset, bool vertical, bool snap)
{
    // Elevation is set before SetTransform, which marks the change for both. The new matrix is
    // built from the reference passed in, not from the current one, so repeated calls with the
    // same reference do not add up.
    if (vertical)
        Elevation = MovedElevation(start.y, offset.y, snap, IsAbsoluteElevation());
    SetTransform(PlantOwner::Moved(reference, offset, vertical));
}

std::wstring PlantFill::GetDescription(int& nameId) const
{
    nameId = kFillTypeText;
    return PlantOwner::Description(Templates);
}

// ---- Properties ----

void PlantFill::ListProperties(PropList& props) const
{
    // A list that already has rows keeps its title.
    if (props.empty())
        props.Set(Prop(11, LoadStringWithArg(6445, kFillTypeText), kTitle, {}, {}, {}, 0, 0));
    props.Set(Prop(12, L"Options", kGroup, L"1", kClassName, {}, 0, 0));
    props.Set(Prop::MakeFloat(24, 1, Elevation, 0, -3600, 3600, L"Elevation", 0, 360));
    props.Set(Prop::MakeFloat(13, 0, float(MaxPlants), 0, 2, float(kMaxPlants), L"Max plants"));
    props.Set(Prop::MakeFloat(14, 1, MinSpacing, 0, 0, 600, L"Min spacing"));
    props.Set(Prop::MakeFloat(15, 0, float(RandomSeed), 0, 0, 100, L"Random seed"));
    props.Set(Prop(18, IntText(int(Templates.Placed().size())), kStatic, L"Total plants", {}, {}, 0, 0));
    props.Set(Prop::MakeChoice(16, SpaceEvenly ? 1 : 0, L"Space evenly"));
    props.Set(Prop::MakeChoice(17, OffsetRows ? 1 : 0, L"Offset alternate rows"));
    props.Set(Prop(19, Style.Format(), kLineStyleRow, L"1,0,2", {}, {}, 0, 0));
    props.Set(Prop(20, L"Explode", kButton, L"1,2", {}, {}, 0, 0));
    props.Set(Prop(21, L"Edit Points", kToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(22, {}, kShapeOptions, {}, {}, {}, 0, 0));
    std::wstring types;
    std::vector<PointTypeRecord> records;
    m_shape.GetCurveTypeProperty(false, types, records);
    props.Set(Prop(23, types, kCurveType, L"Curve type,Line,Spline,Bezier,Bezier Corner", {}, {}, 0, 0));
    props.Set(Prop(25, L"Plants", kGroup, L"1", kClassName, {}, 0, 0));
    // The first entry is the row's label; the slot names follow, and CurPlant is the index among
    // them.
    std::wstring slots = L"Current plant";
    for (const std::wstring& name : Templates.SlotNames())
        slots += L"," + name;
    props.Set(Prop(26, IntText(CurPlant), kListBox, slots, {}, L"0", 0, 0));
    props.Set(Prop::MakeChoice(27, Templates.Enabled(CurPlant) ? 1 : 0, L"Enabled"));
    // Shows the rows of the current slot's template under the fill's ids, so they change with
    // CurPlant.
    Templates.AddTemplateRows(props, CurPlant, TemplateRowIds(), kClassId, kClassName, 29);
    props.Set(Prop(50, L"Information", kGroup, L"0", kClassName, {}, 0, 0));
    // An area needs three points and a length two; with fewer, 0 is shown.
    const bool closed = m_shape.poly.points.size() >= 3;
    props.Set(Prop(51, FormatValue(9, closed ? std::fabs(PolygonAreaXZ(m_shape.poly.points)) : 0.0f, 1), kStatic,
                   L"Area", {}, {}, 0, 0));
    props.Set(Prop(52, FormatValue(1, m_shape.poly.points.size() >= 2 ? m_shape.poly.GetLength() : 0.0f, 0),
                   kStatic, L"Perimeter", {}, {}, 0, 0));
}

void PlantFill::SetProperty(int id, const std::wstring& value)
{
    // Template rows apply to the slot selected by row 26, so that row must be set before them.
    Plant* templ = CurrentTemplate();
    switch (id) {
    case 13: MaxPlants = std::clamp(Int(value), 1, kMaxPlants); break;
    case 15: RandomSeed = Int(value); break;
    case 14: MinSpacing = std::clamp(Number(value, MinSpacing), 0.0f, 600.0f); break;
    case 24: Elevation = std::clamp(Number(value, Elevation), -3600.0f, 3600.0f); break;
    case 16: SpaceEvenly = Int(value) > 0; break;
    case 17: OffsetRows = Int(value) > 0; break;
    case 19: Style.Parse(value); break;
    case 23:
        if (!m_shape.SetCurveTypeProperty(value, nullptr, false))
            return;
        break;
    // Selects which template the rows show and edit; no plant changes, hence no change mark.
    case 26: CurPlant = std::clamp(Int(value), 0, PlantSlots::kCount - 1); return;
    case 27: Templates.SetEnabled(CurPlant, Int(value) > 0); break;
    case 29:
        if (IsEditing()) {
            // The row holds StartingAge divided by 12, so 3 becomes 36. During editing the placed
            // plants grow where they stand; otherwise the change leads to a new layout, since
            // plant size affects the grid step.
            Templates.GrowInPlace(CurPlant, Number(value, templ->StartingAge / 12.0f) * 12.0f);
            return;
        }
        templ->SetProperty(27, value, nullptr);
        break;
    case 45: Templates.SetSymbolTransparency(CurPlant, Number(value, 0.0f)); return;
    case 28: case 31: case 39: case 40: case 41: case 43: case 44: case 47: case 48: case 49:
        templ->SetProperty(PlantIdOf(id), value, nullptr);
        break;
    // Other ids, including mapped template rows not listed above, are ignored without marking a
    // change.
    default: return;
    }
    MarkChanged(1);
}

void PlantFill::GetProperty(int id, std::wstring& value) const
{
    switch (id) {
    case 13: value = IntText(MaxPlants); return;
    case 15: value = IntText(RandomSeed); return;
    case 16: value = IntText(SpaceEvenly ? 1 : 0); return;
    case 17: value = IntText(OffsetRows ? 1 : 0); return;
    case 26: value = IntText(CurPlant); return;
    case 27: value = IntText(Templates.Enabled(CurPlant) ? 1 : 0); return;
    case 14: value = Text(L"%f", MinSpacing); return;
    case 24: value = Text(L"%f", Elevation); return;
    case 19: value = Style.Format(); return;
    case 23: {
        std::vector<PointTypeRecord> records;
        m_shape.GetCurveTypeProperty(false, value, records);
        return;
    }
    // Not one of the fill's own rows, so the current template is asked. An id unknown to both
    // leaves the value as it was.
    default: break;
    }
    switch (id) {
    case 28: case 29: case 31: case 39: case 40: case 41: case 43: case 44: case 45: case 47: case 48: case 49:
        CurrentTemplate()->GetProperty(PlantIdOf(id), value, nullptr);
        break;
    default: break;
    }
}

std::unique_ptr<PropDlg> PlantFill::NewPropDlg(const std::vector<Object*>& selection) const
{
    // The dialog serves the whole selection, not just this object, and belongs to the caller.
    return std::make_unique<PlantFillPropDlg>(selection);
}
