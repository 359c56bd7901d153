/*
 * Turns a drawn curve into paint draped over the ground, and keeps the stripe's stored values,
 * property rows and picking. Loading, property edits and shape changes store their values and call
 * MarkChanged; Rebuild makes the mesh. It works on a copy of the first curve, cuts that into
 * dashes or leaves it whole, and BuildDash adds each piece to one shared mesh. Colours are held
 * with red in the lowest byte and swapped on the way to and from a stream. Row ids 13 to 17 must
 * mean the same value in the defaults, GetProps, SetProperty, GetProperty and InitFromPoints.
 */
#include "hardscape/roads/RoadStripe.h"

#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "hardscape/roads/RoadStripePropDlg.h"
#include "hardscape/roads/RoadValues.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeViewState.h"
#include "shape/kernels/PolyOffset.h"
#include "terrain/Terrain.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

using namespace RoadValues;

namespace {

enum StripeRowType { kStripeTitle = 0, kStripeGroup = 1, kStripeStatic = 2, kStripeChoice = 12 };
constexpr int kStripeTypeText = 8301; // "Road Stripe"
constexpr uint32_t kDrapePick = 0x10000;
constexpr uint32_t kPaintPick = 0x10002;
constexpr int kDrapeMode = 2;
constexpr int kPaintShader = 11;
// A design whose curve runs farther than this many cells in one dash is not painted cell by
// cell: the steps grow so that a dash never holds more stations than this.
constexpr float kMaxStations = 20000.0f;

// The swap is its own inverse, so Save and Load share it: 0xFF112233 becomes 0xFF332211 and back,
// with alpha and green left in place.
uint32_t SwapRedBlue(uint32_t c) { return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu); }

float Bounded(float v, float lo, float hi, float fallback)
{
    // std::clamp would let a NaN through, so the finite test comes first; an infinite value also
    // takes the fallback, not the nearer limit.
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

// No design paints more dashes on one stripe than this (a stripe of 1-inch dashes over 800 ft).
constexpr int kMaxDashes = 10000;

// How many dashes of `length` with gaps of `spacing` the curve holds: one for each length and
// gap it runs, one for what remains, none when it runs nowhere.
int DashCount(const Curve& curve, float length, float spacing)
{
    std::vector<Vec3> samples;
    curve.Sample(samples, false, nullptr, kNone, 0, 80);
    double run = 0.0;
    for (size_t k = 1; k < samples.size(); ++k)
        run += Length(samples[k] - samples[k - 1]);
    // The negated test also catches a NaN length, which would otherwise reach the cast to int.
    if (!(run >= kEpsilon))
        return 0;
    // A run of 1000 with dashes of 120 and gaps of 360 gives floor(1000 / 480) + 1 = 3: dashes
    // start at 0, 480 and 960, the last only 40 long. The cap is compared as a double, before the
    // cast, so a huge count can't overflow the int.
    const double count = std::floor(run / (double(length) + double(spacing))) + 1.0;
    return count < double(kMaxDashes) ? int(count) : kMaxDashes;
}

// A cut that ends on a point drawn twice leaves the remainder starting with a span that runs
// nowhere; it holds no paint, and a cut inside it would only shorten it by its parameter. A span
// this short counts as none: its 80 samples lie closer than the cut's walk measures.
constexpr float kNowhere = 1e-3f;

void DropLeadingPointSpans(Curve& curve)
{
    // Both control points must lie at the start as well: a span that ends where it began can still
    // bulge out into a loop with real length.
    auto nowhere = [](const Vec3& a, const Vec3& b) { return Length(b - a) < kNowhere; };
    while (curve.points.size() > 1) {
        Vec3 c1, c2;
        curve.SpanControls(0, c1, c2);
        const Vec3& start = curve.points[0].position;
        if (!nowhere(start, c1) || !nowhere(start, c2) || !nowhere(start, curve.points[1].position))
            return;
        curve.points.erase(curve.points.begin());
    }
}

float PlanGap(const Vec3& a, const Vec3& b)
{
    const float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The ground under (x, z), cast from high above: its height and unit normal.
bool CastDown(float x, float z, uint32_t flags, Vec3& hit, Vec3& normal)
{
    Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return false;
    PickQuery query;
    // The ray runs straight down through 14400 units, so ground above 7200 or below -7200 is
    // missed.
    PickQuery::Init(query, {x, 7200.0f, z}, {x, -7200.0f, z}, flags, nullptr, nullptr, nullptr, kDrapeMode);
    scene->PickRay(query);
    if (!query.Hit || !std::isfinite(query.HitPoint.y))
        return false;
    hit = query.HitPoint;
    normal = query.HitNormal;
    // A normal that can't be normalised becomes straight up, so callers may add it to the hit as
    // an offset without checking.
    if (!(Vec3Normalize(normal) > 0.0f))
        normal = {0, 1, 0};
    return true;
}

float CellSize()
{
    // BuildDash divides by this size, so a cell that is not finite, or is 0.01 or less, is
    // replaced by 12.
    const float cell = std::min(Terrain::CellWidth, Terrain::CellDepth);
    return std::isfinite(cell) && cell > 0.01f ? cell : 12.0f;
}

} // namespace

PropList& RoadStripe::DefaultProps()
{
    static PropList table;
    return table;
}

float RoadStripe::AlphaOf(float transp)
{
    // The percentage is bounded and then cut down to a whole step of 255: 10 percent gives 229.5,
    // so 229 / 255, about 0.9. A value that is not finite counts as 0, fully opaque.
    const float t = std::isfinite(transp) ? std::clamp(transp, 0.0f, 100.0f) : 0.0f;
    return float(std::min(255, int((100.0f - t) * 2.55f))) / 255.0f;
}

namespace {
// Shared by the class defaults and by each stripe's own rows, so ids, labels and limits can't
// drift apart.
void AddStripeRows(PropList& rows, uint32_t color, float transp, float width, float length, float spacing)
{
    rows.Set(Prop(12, StringTable::Text(6229), kStripeGroup, L"1", RoadStripe::kClassName, {}, 0, 0));
    rows.Set(Prop::MakeColor(13, color, StringTable::Text(6266)));
    rows.Set(Prop::MakeFloat(14, 0, transp, 0, 0, 80, StringTable::Text(6409)));
    rows.Set(Prop::MakeFloat(15, 1, width, 1, RoadStripe::kMinWidth, RoadStripe::kMaxWidth, StringTable::Text(6425)));
    rows.Set(Prop::MakeFloat(16, 1, length, 0, RoadStripe::kMinLength, RoadStripe::kMaxLength,
                             StringTable::Text(6310)));
    rows.Set(Prop::MakeFloat(17, 1, spacing, 0, 0, 600, StringTable::Text(7096)));
}
} // namespace

void RoadStripe::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // The table is filled once; later calls leave it alone, along with whatever has been changed
    // in it since.
    if (!table.empty())
        return;
    table.Set(Prop(11, FormatWithText(StringTable::Text(6438), StringTable::Text(kStripeTypeText)), kStripeTitle, {},
                   {}, {}, 0, 0));
    Object::InitDefaultProps();
    // The title row set above already names this class, so the base's title is skipped while its
    // other rows are taken over.
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kStripeTitle)
            table.Set(row);
    AddStripeRows(table, 0xFFFFFFFF, 10, 4, 120, 360);
    table.Set(Prop(19, {}, 11, StringTable::Text(6286), {}, {}, 0, 0));
    table.Set(Prop(20, {}, 25, {}, {}, {}, 0, 0));
    table.Set(Prop::MakeTyped(21, 1, 23, StringTable::Text(6121), {}));
    RegisterDefaultProps(kClassId, table);
}

RoadStripe::RoadStripe(const ObjectHandle& handle) : OutlineHolder<Object>(handle)
{
    SetStateBits(0x40004, false);
    SetStateBits(0x2, true);
    m_model.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(L"RoadStripe")));
}

RoadStripe::~RoadStripe() = default;

Model* RoadStripe::GetModel() const { return static_cast<Model*>(m_model.Get()); }

// ---- Keys ----

void RoadStripe::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteUnsigned(L"Color", SwapRedBlue(Color));
    stream.WriteValue(L"Transp", FloatToText(Transp, 0));
    stream.WriteValue(L"Width", FloatToText(Width, 0));
    stream.WriteValue(L"Length", FloatToText(Length, 0));
    stream.WriteValue(L"Spacing", FloatToText(Spacing, 0));
    m_shape.Save(stream);
}

void RoadStripe::Load(PersistStream& stream)
{
    using namespace std::string_view_literals;
    Object::Load(stream);
    uint32_t color = 0xFFFFFFFF;
    // A missing colour key gives opaque white. The swap applies only to a value that was read,
    // since the stream holds red and blue the other way round.
    Color = stream.ReadUnsigned(L"Color"sv, color) ? SwapRedBlue(color) : 0xFFFFFFFF;
    const auto number = [&](const wchar_t* key, float fallback) {
        std::wstring text;
        return stream.ReadValue(key, text) ? ParseFloat(text, fallback) : fallback;
    };
    // These fallbacks serve streams without the key. A missing transparency reads as 0, not as the
    // 10 a new stripe starts with.
    Transp = number(L"Transp", 0.0f);
    Width = number(L"Width", 4.0f);
    Length = number(L"Length", 120.0f);
    Spacing = number(L"Spacing", 360.0f);
    m_shape.Load(stream);
    MarkChanged(1);
}

// ---- Properties ----

void RoadStripe::GetProps(PropList& props) const
{
    // The title is added only to an empty list, so rows a caller has already put in keep their own
    // title.
    if (props.empty())
        props.Set(Prop(11, FormatWithText(L"%s", StringTable::Text(kStripeTypeText)), kStripeTitle, {}, {}, {}, 0, 0));
    AddStripeRows(props, Color, Transp, Width, Length, Spacing);
    // Only the first curve decides whether the stripe counts as closed; no curve, or a null one,
    // shows as open.
    const bool closed = !m_shape.curves.empty() && m_shape.curves[0] && m_shape.curves[0]->closed;
    props.Set(Prop::MakeChoice(18, closed ? 1 : 0, StringTable::Text(6265)));
    props.Set(Prop(19, {}, 11, StringTable::Text(6286), {}, {}, 0, 0));
    props.Set(Prop(20, {}, 25, {}, {}, {}, 0, 0));
    std::wstring types;
    std::vector<PointTypeRecord> records;
    m_shape.GetCurveTypeProperty(false, types, records);
    props.Set(Prop(21, types, 23, StringTable::Text(6121), {}, {}, 0, 0));
    props.Set(Prop(22, StringTable::Text(1928), kStripeGroup, L"0", kClassName, {}, 0, 0));
    // The length is worked out from the outline for display; SetProperty has no case for this id,
    // so it can't be written back.
    props.Set(Prop(23, FormatValue(1, OutlineLength(), 0), kStripeStatic, StringTable::Text(6310), {}, {}, 0, 0));
}

void RoadStripe::SetProperty(int id, const std::wstring& value)
{
    // Unknown ids and refused changes return early, so MarkChanged runs only after a case has been
    // carried out.
    switch (id) {
    case 13: Color = uint32_t(std::wcstoul(value.c_str(), nullptr, 10)); break;
    // Only a number that is not finite keeps the old value here; text without digits reads as 0.
    // Values out of range are stored as given and bounded when the mesh is built.
    case 14: Transp = ParseFloat(value, Transp); break;
    case 15: Width = ParseFloat(value, Width); break;
    case 16: Length = ParseFloat(value, Length); break;
    case 17: Spacing = ParseFloat(value, Spacing); break;
    case 18:
        if (m_shape.curves.empty() || !m_shape.curves[0])
            return;
        // Opening the stripe keeps the first curve alone. The others are raw pointers, so they
        // must be deleted before resize drops them. Closing leaves any further curves in place.
        if (ParseInt(value) <= 0) {
            for (size_t i = 1; i < m_shape.curves.size(); ++i)
                delete m_shape.curves[i];
            m_shape.curves.resize(1);
            m_shape.curves[0]->SetClosed(false, false);
        } else {
            m_shape.curves[0]->SetClosed(true, false);
        }
        break;
    case 21:
        if (!m_shape.SetCurveTypeProperty(value, nullptr, false))
            return;
        break;
    default: return;
    }
    MarkChanged(1);
}

void RoadStripe::GetProperty(int id, std::wstring& value) const
{
    wchar_t buffer[64];
    // The texts are in the form SetProperty parses: the colour as an unsigned decimal, the closed
    // flag as 1 or 0. An unknown id leaves the caller's string untouched.
    switch (id) {
    case 13: std::swprintf(buffer, 64, L"%u", unsigned(Color)); break;
    case 14: value = FloatText(Transp); return;
    case 15: value = FloatText(Width); return;
    case 16: value = FloatText(Length); return;
    case 17: value = FloatText(Spacing); return;
    case 18:
        std::swprintf(buffer, 64, L"%d",
                      !m_shape.curves.empty() && m_shape.curves[0] && m_shape.curves[0]->closed ? 1 : 0);
        break;
    case 21: {
        std::vector<PointTypeRecord> records;
        m_shape.GetCurveTypeProperty(false, value, records);
        return;
    }
    default: return;
    }
    value = buffer;
}

std::unique_ptr<PropDlg> RoadStripe::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<RoadStripePropDlg>(selection);
}

std::wstring RoadStripe::GetDescription(int& nameId) const
{
    // The class name goes out as a string table id, while the returned text is the colour in
    // decimal: white, 0xFFFFFFFF, gives 4294967295.
    nameId = kStripeTypeText;
    wchar_t buffer[32];
    std::swprintf(buffer, 32, L"%u", unsigned(Color));
    return buffer;
}

void RoadStripe::InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed,
                                const PropList& defaults)
{
    std::vector<int> pointTypes = types;
    // The type list is made to match the points: missing entries become spline points and surplus
    // ones are dropped.
    pointTypes.resize(points.size(), CurvePoint::Spline);
    m_shape.SetFromPoints(kIdentityMatrix, points, pointTypes, closed);
    const auto value = [&](int id, float fallback) {
        return defaults.Find(id) ? ParseFloat(defaults.ValueOf(id), fallback) : fallback;
    };
    Color = defaults.Find(13) ? uint32_t(std::wcstoul(defaults.ValueOf(13).c_str(), nullptr, 10)) : 0xFFFFFFFF;
    Transp = value(14, Transp);
    Width = value(15, Width);
    Length = value(16, Length);
    // Without a spacing row the gap is 0, which Rebuild paints as one unbroken band; the other
    // sizes keep their current values instead.
    Spacing = value(17, 0.0f);
    MarkChanged(1);
}

void RoadStripe::TakeShape(const Shape& shape, int /*classId*/)
{
    m_shape.CopyFrom(shape, m_shape.slot);
    // Rebuild paints only the first curve, so the rest of the copied shape is deleted here before
    // the list is shortened.
    for (size_t i = 1; i < m_shape.curves.size(); ++i)
        delete m_shape.curves[i];
    if (m_shape.curves.size() > 1)
        m_shape.curves.resize(1);
    MarkChanged(1);
}

float RoadStripe::OutlineLength() const
{
    Poly& poly = m_shape.poly;
    return poly.points.size() >= 2 ? poly.GetLength() : 0.0f;
}

void RoadStripe::AddToMaterialList()
{
    // The row carries the length of the whole outline, so the gaps between dashes are counted too.
    TheDesignHost().AddMaterialListRow(7238, 8201, L"", OutlineLength(), 1, 0);
}

// ---- Building ----

void RoadStripe::Rebuild()
{
    m_shape.Rebuild(1, 0.0f);
    Model* model = GetModel();
    if (!model)
        return;
    // Each rebuild starts from a new root, so meshes of an earlier build don't pile up. When
    // nothing can be painted the root stays empty and the old paint is gone.
    auto* root = new Part(L"", model);
    model->SetRoot(root);
    const float alpha = AlphaOf(Transp);
    const float rgba[4] = {float(Color & 0xFF) / 255.0f, float((Color >> 8) & 0xFF) / 255.0f,
                           float((Color >> 16) & 0xFF) / 255.0f, alpha};
    Material material(rgba, nullptr, 0, kPaintShader, true);
    Mesh mesh;
    if (!m_shape.curves.empty() && m_shape.curves[0] && m_shape.curves[0]->points.size() >= 2) {
        // Cutting shortens the curve it works on, so a copy is used and the drawn shape stays
        // whole. It is transformed before any cut, so dash lengths are measured at the final
        // scale.
        Curve rest = *m_shape.curves[0];
        const bool closedStripe = rest.closed;
        rest.Transform(m_shape.transform);
        const float cell = CellSize();
        const float length = Bounded(Length, kMinLength, kMaxLength, 120.0f);
        const float spacing = std::isfinite(Spacing) ? Spacing : 0.0f;
        // A gap that is zero, negative or not finite takes the other branch, one continuous band.
        if (spacing > 1e-5f) {
            // A closed curve is opened by repeating its first point at the end; the span that
            // closes the ring is then still there to be cut into dashes.
            if (rest.closed && !rest.points.empty()) {
                rest.points.push_back(rest.points.front());
                rest.closed = false;
            }
            // A cut that lands on a span of no length leaves a span of no length behind, which
            // the next cut only shortens in its parameter: the dashes are counted out from the
            // curve's length instead, and a curve of no length has none.
            DropLeadingPointSpans(rest);
            const int pieces = DashCount(rest, length, spacing);
            // Each pass takes one dash and one gap off the front of the curve: with 120 and 360,
            // the second dash starts at 480. The count bounds the loop even if a cut fails to
            // shorten the curve.
            for (int piece = 0; piece < pieces && rest.points.size() > 1; ++piece) {
                std::unique_ptr<Curve> dash(rest.SplitAtLength(length));
                if (dash)
                    BuildDash(*dash, false, cell, mesh);
                // The gap is cut off the same way and deleted at once; only its effect on the
                // remainder matters.
                if (rest.points.size() > 1)
                    std::unique_ptr<Curve>(rest.SplitAtLength(spacing)).reset();
                DropLeadingPointSpans(rest);
            }
        } else {
            // Here the curve still has its own closed flag, and BuildDash is told to join the
            // band's end to its start.
            BuildDash(rest, closedStripe, cell, mesh);
        }
    }
    if (mesh.indices.size() >= 3) {
        std::vector<ModelMesh*> made;
        mesh.Finish(made, material);
        root->AddMeshes(made);
        model->MarkChanged();
    }
    // The bounds are taken after the meshes are in; GetBounds3D relies on them until the next
    // rebuild.
    bounds = model->GetBounds();
}

// Works in four steps: offset the piece to two edges, walk both in equal numbers of stations,
// drape a row of vertices at each station, then drop needless rows and join the others. It only
// adds to the mesh, so many dashes can share one.
void RoadStripe::BuildDash(const Curve& piece, bool closedStripe, float cell, Mesh& mesh) const
{
    std::vector<Vec3> samples;
    piece.Sample(samples, false, nullptr, kNone, 0, 0, cell);
    if (samples.size() < 2)
        return;
    const float width = Bounded(Width, kMinWidth, kMaxWidth, 4.0f);
    std::vector<Vec3> left, right;
    {
        // The edges lie half a width to either side of the line: a width of 4 gives offsets of -2
        // and 2.
        PolyOffset offset(32.0);
        offset.Compute(samples, -width / 2.0f, piece.closed);
        offset.GetResult(left);
    }
    {
        PolyOffset offset(32.0);
        offset.Compute(samples, width / 2.0f, piece.closed);
        offset.GetResult(right);
    }
    // From here on the edges are paired point by point, so a piece whose two offsets differ in
    // point count, or have fewer than two, gets no paint.
    if (left.size() != right.size() || left.size() < 2)
        return;
    // Repeating the first point gives the ring its last stretch, from the final point back to the
    // start.
    if (closedStripe) {
        left.push_back(left.front());
        right.push_back(right.front());
    }
    for (std::vector<Vec3>* edge : {&left, &right})
        for (Vec3& p : *edge) {
            Vec3 hit, normal;
            p.y = CastDown(p.x, p.z, kDrapePick, hit, normal) ? hit.y : 0.0f;
        }
    // Stations along the edges, one a cell apart; a dash longer than the station cap takes
    // longer steps.
    float planTotal = 0.0f;
    for (size_t i = 0; i + 1 < left.size(); ++i)
        planTotal += std::max(PlanGap(left[i], left[i + 1]), PlanGap(right[i], right[i + 1]));
    // With cells of 12, an edge total of 600000 would need 50000 stations; the step becomes 600000
    // / 20000 = 30 instead.
    const float step = std::max(cell, planTotal / kMaxStations);
    std::vector<Vec3> ls, rs;
    std::vector<float> ld, rd;
    float lAt = 0.0f, rAt = 0.0f;
    for (size_t i = 0; i + 1 < left.size(); ++i) {
        const float lg = PlanGap(left[i], left[i + 1]), rg = PlanGap(right[i], right[i + 1]);
        // The longer edge sets the number of steps for both, so the stations stay paired. With a
        // step of 12 and gaps of 30 and 40, n is 3, at t = 0, 1/3 and 2/3. Including step in the
        // maximum keeps n at 1 or more.
        const int n = std::max(1, int(std::max({step, lg, rg}) / step));
        for (int k = 0; k < n; ++k) {
            const float t = float(k) / float(n);
            ls.push_back(left[i] + (left[i + 1] - left[i]) * t);
            rs.push_back(right[i] + (right[i + 1] - right[i]) * t);
            // Distance is summed for each edge on its own, as the outer edge of a bend is longer
            // than the inner one.
            ld.push_back(lAt + lg * t);
            rd.push_back(rAt + rg * t);
        }
        lAt += lg;
        rAt += rg;
    }
    // The loop stops short of each stretch's end, which the next stretch adds as its start; the
    // very last point has to be added here.
    ls.push_back(left.back());
    rs.push_back(right.back());
    ld.push_back(lAt);
    rd.push_back(rAt);

    // This counts vertices, not strips: width 60 over cells of 12 gives 5 vertices and 4 strips,
    // while width 4 gives 0 and is raised to 2. With at least 2, m is never 0 in the division
    // below.
    int across = int(std::lround(width / cell));
    if (across < 3)
        across = 2;
    const int m = across - 1;
    std::vector<std::vector<MeshVertex>> stations;
    stations.reserve(ls.size());
    for (size_t i = 0; i < ls.size(); ++i) {
        std::vector<MeshVertex> row(static_cast<size_t>(across));
        for (int l = 0; l < across; ++l) {
            const float s = float(l) / float(m);
            const float x = ls[i].x + (rs[i].x - ls[i].x) * s;
            const float z = ls[i].z + (rs[i].z - ls[i].z) * s;
            Vec3 hit, normal;
            MeshVertex& v = row[size_t(l)];
            // Where the cast finds no ground, the vertex is put at height 1.
            v.position = CastDown(x, z, kPaintPick, hit, normal) ? hit + normal : Vec3{x, 1.0f, z};
            v.normal = {0, 1, 0};
            // u grows by 1 for every 36 units along the stripe, blended between the two edges'
            // distances; v runs from 0 to 1 across it.
            v.u = (ld[i] + (rd[i] - ld[i]) * s) / 36.0f;
            v.v = s;
        }
        stations.push_back(std::move(row));
    }
    // Stations that lie on the straight line between their neighbours add nothing.
    const auto onSegment = [](const Vec3& p, const Vec3& a, const Vec3& b) {
        const Vec3 ab = b - a;
        const float len = LengthSq(ab);
        const float t = len > 0.0f ? std::clamp(Dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
        // The limit is a squared distance, so a point may lie about 0.03 units off the line and
        // still count as on it.
        return LengthSq(p - (a + ab * t)) <= 0.001f;
    };
    std::vector<std::vector<MeshVertex>> kept;
    kept.push_back(stations.front());
    for (size_t i = 1; i + 1 < stations.size(); ++i) {
        bool redundant = true;
        // Each row is tested against the last row kept, not the one just before it, and is dropped
        // only when all its vertices pass. The first and last rows stay, so the dash keeps its
        // full length.
        for (int l = 0; l < across && redundant; ++l)
            redundant = onSegment(stations[i][size_t(l)].position, kept.back()[size_t(l)].position,
                                  stations[i + 1][size_t(l)].position);
        if (!redundant)
            kept.push_back(stations[i]);
    }
    if (stations.size() > 1)
        kept.push_back(stations.back());
    for (size_t i = 0; i + 1 < kept.size(); ++i) {
        const std::vector<MeshVertex>& a = kept[i];
        const std::vector<MeshVertex>& b = kept[i + 1];
        // When both rows lie within 0.01 of one height, a single quad between the outer vertices
        // does. Otherwise each strip gets two triangles to follow the ground: 8 triangles for 5
        // vertices across.
        bool flat = true;
        const float y0 = a[0].position.y;
        for (int l = 0; l < across && flat; ++l)
            flat = std::fabs(a[size_t(l)].position.y - y0) <= 0.01f && std::fabs(b[size_t(l)].position.y - y0) <= 0.01f;
        if (flat) {
            mesh.AddQuad(a[0], a[size_t(m)], b[size_t(m)], b[0]);
            continue;
        }
        for (int l = 0; l < m; ++l) {
            // The corners go round in the same order as in the quad above, so both cases face the
            // same way.
            mesh.AddTriangle(a[size_t(l)], a[size_t(l + 1)], b[size_t(l + 1)]);
            mesh.AddTriangle(a[size_t(l)], b[size_t(l + 1)], b[size_t(l)]);
        }
    }
}

// ---- Drawing and picking ----

void RoadStripe::Draw()
{
    const RenderContext* context = RenderContext::Current();
    // Only the outline, control points and lengths depend on the context and the marker setting;
    // the model is drawn regardless.
    if (context && ShowsEditMarkers()) {
        const bool editPoints = ShapeViewState::Current().editPoints;
        m_shape.poly.DrawPlanEdges(HasState(StateHighlighted) ? 1 : 0, 0xFFFFFFFFu, 0.0f);
        if (IsSelected() && editPoints)
            m_shape.DrawControlPoints();
        if (DesignSettings().AutoDim && (m_shape.alwaysShowLengths || editPoints))
            m_shape.DrawPlanOutline();
    }
    // The paint is seen in every view, the plan too.
    if (Model* model = GetModel())
        model->Draw(this);
}

Box3 RoadStripe::GetBounds3D() const
{
    // Before the first build, or when nothing was painted, the box is empty and the base class
    // answers instead.
    if (!Box3IsEmpty(bounds))
        return bounds;
    return OutlineHolder<Object>::GetBounds3D();
}

bool RoadStripe::IsPickable(const PickQuery& query) const { return query.Mode == 1; }

void RoadStripe::IntersectRay(PickQuery& query)
{
    // The outline is tested as well as the mesh, so the stripe can also be found by its line where
    // a gap has no paint.
    m_shape.PickOutline(query, this);
    if (Model* model = GetModel())
        model->Pick(query, this, 0);
}

void RoadStripe::GetModels(std::vector<Model*>& models) const
{
    if (Model* model = GetModel())
        models.push_back(model);
}
