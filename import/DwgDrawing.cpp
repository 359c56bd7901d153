#include "import/DwgDrawing.h"

#include "platform/draw/DrawFont.h"
#include "render/Device.h"

#include "core/Log.h"
#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "core/Vec3d.h"
#include "core/WaitCursor.h"
#include "document/AnsiText.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "objects/DesignHost.h"
#include "platform/cad/CadDrawing.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/TextInk.h"
#include "platform/window/MessageBox.h"
#include "render/EmbeddedDocumentFile.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>

namespace {

// The class name a CAD user knows an entity by, for the log of entities left out.
std::string EntityClassName(const std::string& dxfType)
{
    static const std::map<std::string, std::string> kNames = {
        {"MTEXT", "AcDbMText"},          {"ATTRIB", "AcDbAttribute"}, {"ATTDEF", "AcDbAttributeDefinition"},
        {"TRACE", "AcDbTrace"},          {"3DSOLID", "AcDb3dSolid"},  {"BODY", "AcDbBody"},
        {"MLINE", "AcDbMline"},          {"SHAPE", "AcDbShape"},      {"OLEFRAME", "AcDbOleFrame"},
        {"OLE2FRAME", "AcDbOle2Frame"},  {"MESH", "AcDbSubDMesh"},    {"TOLERANCE", "AcDbFcf"},
        {"WIPEOUT", "AcDbWipeout"},      {"VIEWPORT", "AcDbViewport"}, {"LEADER", "AcDbLeader"},
        {"MULTILEADER", "AcDbMLeader"},  {"SURFACE", "AcDbSurface"},  {"XLINE", "AcDbXline"},
        {"RAY", "AcDbRay"},              {"REGION", "AcDbRegion"},
    };
    const auto it = kNames.find(dxfType);
    return it != kNames.end() ? it->second : dxfType;
}
constexpr int kUnsupportedVersion = 9714;
constexpr int kDwgNotRead = 9716;
// The widest DWG lineweight, 2.11 mm, in inches: the extents leave room for it.
constexpr float kLineweightPad = 0.08307085931301117f;
constexpr double kDwgPi = 3.14159265358979323846;
// Arcs become lines of this many segments per full turn.
constexpr double kArcSegmentsPerTurn = 64.0;

} // namespace

// An affine map of drawing points: p' = (row of p) * rows + offset, column-wise.
struct DwgXform
{
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    double t[3] = {0, 0, 0};

    Vec3d Apply(const CadPoint& p) const
    {
        return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + t[0],
                p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + t[1],
                p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + t[2]};
    }
    // This map after the inner one.
    DwgXform After(const DwgXform& inner) const
    {
        DwgXform out;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                out.m[r][c] = inner.m[r][0] * m[0][c] + inner.m[r][1] * m[1][c] + inner.m[r][2] * m[2][c];
        const Vec3d moved = Apply({inner.t[0], inner.t[1], inner.t[2]});
        out.t[0] = moved.x;
        out.t[1] = moved.y;
        out.t[2] = moved.z;
        return out;
    }
};

namespace {

// A block reference's map: the block's base to the origin, scaled, turned, moved to the
// insertion point.
DwgXform InsertXform(const CadEntity& e, const CadPoint& base)
{
    const double a = e.rotation * kDwgPi / 180.0, c = std::cos(a), s = std::sin(a);
    DwgXform x;
    x.m[0][0] = e.scale.x * c;
    x.m[0][1] = e.scale.x * s;
    x.m[1][0] = -e.scale.y * s;
    x.m[1][1] = e.scale.y * c;
    x.m[2][2] = e.scale.z;
    const CadPoint& ip = e.points[0];
    const Vec3d b = x.Apply({-base.x, -base.y, -base.z});
    x.t[0] = b.x + ip.x;
    x.t[1] = b.y + ip.y;
    x.t[2] = b.z + ip.z;
    return x;
}

// The object coordinate system of a planar entity with that normal (the arbitrary axis rule).
DwgXform OcsXform(const CadPoint& n)
{
    DwgXform x;
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (length < 1e-12 || (std::fabs(n.x) < 1e-12 && std::fabs(n.y) < 1e-12 && n.z > 0))
        return x;
    const Vec3d nz{n.x / length, n.y / length, n.z / length};
    Vec3d ax = std::fabs(nz.x) < 1.0 / 64 && std::fabs(nz.y) < 1.0 / 64 ? Vec3d{nz.z, 0, -nz.x}
                                                                         : Vec3d{-nz.y, nz.x, 0};
    const double al = std::sqrt(Dot(ax, ax));
    ax = ax * (1.0 / al);
    const Vec3d ay{nz.y * ax.z - nz.z * ax.y, nz.z * ax.x - nz.x * ax.z, nz.x * ax.y - nz.y * ax.x};
    const Vec3d rows[3] = {ax, ay, nz};
    for (int r = 0; r < 3; ++r) {
        x.m[r][0] = rows[r].x;
        x.m[r][1] = rows[r].y;
        x.m[r][2] = rows[r].z;
    }
    return x;
}

// Points along an arc about the centre from angle a0 through the sweep (radians,
// counter-clockwise positive), both ends included, at height z.
void AppendArcPoints(std::vector<CadPoint>& out, double cx, double cy, double z, double radius, double a0,
                     double sweep, bool skipFirst)
{
    const int n = std::clamp(int(std::ceil(std::fabs(sweep) / (2 * kDwgPi) * kArcSegmentsPerTurn)), 2, 256);
    for (int k = skipFirst ? 1 : 0; k <= n; ++k) {
        const double a = a0 + sweep * k / n;
        out.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a), z});
    }
}

// A polyline's vertices with its bulged segments turned into arc points, as long as the points
// stay within the budget; past it the segments stay straight.
std::vector<CadPoint> PolylinePoints(const CadEntity& e, size_t budget)
{
    std::vector<CadPoint> out;
    const size_t n = e.points.size();
    for (size_t i = 0; i < n; ++i) {
        out.push_back(e.points[i]);
        const bool last = i + 1 == n;
        if (last && !e.closed)
            break;
        const CadPoint& a = e.points[i];
        const CadPoint& b = e.points[last ? 0 : i + 1];
        const double bulge = i < e.bulges.size() ? e.bulges[i] : 0.0;
        const double dx = b.x - a.x, dy = b.y - a.y;
        if (std::fabs(bulge) < 1e-9 || dx * dx + dy * dy < 1e-18 || out.size() + n + 256 > budget)
            continue;
        // The centre lies off the chord's middle along its left normal.
        const double k = (1 - bulge * bulge) / (4 * bulge);
        const double cx = (a.x + b.x) / 2 - dy * k, cy = (a.y + b.y) / 2 + dx * k;
        const double radius = std::hypot(a.x - cx, a.y - cy);
        const double sweep = 4 * std::atan(bulge);
        AppendArcPoints(out, cx, cy, a.z, radius, std::atan2(a.y - cy, a.x - cx), sweep, true);
        out.pop_back(); // the next vertex follows
    }
    return out;
}

// A spline that the knots, degree and control points describe.
bool SplineValid(const CadEntity& e)
{
    const size_t n = e.points.size(), p = size_t(e.degree);
    if (p < 1 || n < p + 1 || e.knots.size() != n + p + 1)
        return false;
    for (size_t i = 1; i < e.knots.size(); ++i)
        if (e.knots[i] < e.knots[i - 1])
            return false;
    return e.knots[n] - e.knots[p] >= 1e-5;
}

// The parameter range of a smooth curve; false when it has none worth sampling.
bool CurveRange(const CadEntity& e, double& t0, double& t1)
{
    if (e.kind == CadEntity::Ellipse) {
        // The sweep from start to end, counter-clockwise, a full turn when they meet.
        double sweep = std::fmod(e.endAngle - e.startAngle, 2 * kDwgPi);
        if (!std::isfinite(sweep))
            return false;
        if (sweep <= 0)
            sweep += 2 * kDwgPi;
        t0 = e.startAngle;
        t1 = t0 + sweep;
    } else {
        if (!SplineValid(e))
            return false;
        t0 = e.knots[size_t(e.degree)];
        t1 = e.knots[e.points.size()];
    }
    return t1 - t0 >= 1e-5;
}

// The point of a smooth curve at a parameter of its range (de Boor's steps for splines).
CadPoint CurveAt(const CadEntity& e, double t)
{
    if (e.kind == CadEntity::Ellipse) {
        const CadPoint& c = e.points[0];
        const CadPoint& m = e.majorAxis;
        const CadPoint& n = e.normal;
        const CadPoint minor{(n.y * m.z - n.z * m.y) * e.ratio, (n.z * m.x - n.x * m.z) * e.ratio,
                             (n.x * m.y - n.y * m.x) * e.ratio};
        const double ct = std::cos(t), st = std::sin(t);
        return {c.x + m.x * ct + minor.x * st, c.y + m.y * ct + minor.y * st, c.z + m.z * ct + minor.z * st};
    }
    const size_t p = size_t(e.degree), n = e.points.size();
    size_t k = p;
    while (k + 1 < n && e.knots[k + 1] <= t)
        ++k;
    double d[33][4];
    for (size_t j = 0; j <= p; ++j) {
        const CadPoint& q = e.points[j + k - p];
        const double w = e.rational && j + k - p < e.weights.size() ? e.weights[j + k - p] : 1.0;
        d[j][0] = q.x * w;
        d[j][1] = q.y * w;
        d[j][2] = q.z * w;
        d[j][3] = w;
    }
    for (size_t r = 1; r <= p; ++r)
        for (size_t j = p; j >= r; --j) {
            const size_t i = j + k - p;
            const double span = e.knots[i + p - r + 1] - e.knots[i];
            const double a = span > 0 ? (t - e.knots[i]) / span : 0.0;
            for (int c = 0; c < 4; ++c)
                d[j][c] = (1 - a) * d[j - 1][c] + a * d[j][c];
        }
    const double w = std::fabs(d[p][3]) > 1e-300 ? d[p][3] : 1.0;
    return {d[p][0] / w, d[p][1] / w, d[p][2] / w};
}

// A smooth curve sampled at six points an inch along its length, at most 5000; a spline whose
// knots describe none follows its fit points or its control points.
std::vector<CadPoint> CurvePoints(const CadEntity& e, double scale, bool& sampled)
{
    double t0 = 0, t1 = 0;
    sampled = CurveRange(e, t0, t1);
    if (!sampled)
        return e.kind == CadEntity::Spline ? (e.fitPoints.size() >= 2 ? e.fitPoints : e.points)
                                           : std::vector<CadPoint>{};
    constexpr int kProbe = 256;
    double length = 0;
    CadPoint last = CurveAt(e, t0);
    for (int i = 1; i <= kProbe; ++i) {
        const CadPoint q = CurveAt(e, t0 + (t1 - t0) * i / kProbe);
        length += std::sqrt((q.x - last.x) * (q.x - last.x) + (q.y - last.y) * (q.y - last.y) +
                            (q.z - last.z) * (q.z - last.z));
        last = q;
    }
    if (!std::isfinite(length) || length < 1e-5)
        return {};
    constexpr int kMaxCurveSamples = 5000;
    const double wanted = std::round(length * scale * 6);
    const int n = wanted >= kMaxCurveSamples ? kMaxCurveSamples : wanted < 3 ? 2 : int(wanted);
    const double step = (t1 - t0) / (n - 1);
    std::vector<CadPoint> out;
    out.reserve(size_t(n));
    double t = t0;
    for (int k = 0; k < n; ++k, t += step)
        out.push_back(CurveAt(e, std::min(t, t1 - 1e-5)));
    return out;
}

// The block references of one walk of a drawing. Nested references meet the same references
// over and over: each finds its block by name once, and the blocks being walked are marked by
// their place, not kept in a set. A reference back into a block being walked, one deeper than
// kMaxDepth and anything past the visit budget add nothing.
class DwgBlockWalk
{
public:
    explicit DwgBlockWalk(const CadDrawing& db) : m_db(db), m_open(db.blocks.size(), 0) {}
    ~DwgBlockWalk()
    {
        if (m_visits > DwgDrawing::kMaxVisits)
            Log("Drawing: stopped following block references after %zu entities", DwgDrawing::kMaxVisits);
    }
    DwgBlockWalk(const DwgBlockWalk&) = delete;
    DwgBlockWalk& operator=(const DwgBlockWalk&) = delete;

    // Counts an entity met; false once the budget is spent.
    bool Visit() { return ++m_visits <= DwgDrawing::kMaxVisits; }

    // Hands each entity of the reference's block to each, placed by the reference after xf, one
    // level below the reference's depth.
    template <class Each>
    void Explode(const CadEntity& e, const DwgXform& xf, int depth, Each&& each)
    {
        if (depth >= DwgDrawing::kMaxDepth)
            return;
        const auto [found, added] = m_blockOf.try_emplace(&e, nullptr);
        if (added)
            found->second = m_db.FindBlock(e.block);
        const CadBlock* block = found->second;
        if (!block)
            return;
        char& walking = m_open[size_t(block - m_db.blocks.data())];
        if (walking)
            return;
        walking = 1;
        const DwgXform placed = xf.After(InsertXform(e, block->base));
        for (const CadEntity& part : block->entities) {
            if (!Visit())
                break;
            each(part, placed, depth + 1);
        }
        walking = 0;
    }

private:
    const CadDrawing& m_db;
    std::vector<char> m_open;
    std::unordered_map<const CadEntity*, const CadBlock*> m_blockOf;
    size_t m_visits = 0;
};

// Every entity of model space, block references followed into their blocks; visit answers
// whether to follow a reference.
template <class Visit>
void WalkDwgEntities(const CadDrawing& db, Visit&& visit)
{
    DwgBlockWalk blocks(db);
    auto each = [&](auto& self, const CadEntity& e, const DwgXform& xf, int depth) -> void {
        if (visit(e, xf, depth) && e.kind == CadEntity::Insert)
            blocks.Explode(e, xf, depth,
                           [&](const CadEntity& part, const DwgXform& at, int d) { self(self, part, at, d); });
    };
    for (const CadEntity& e : db.entities) {
        if (!blocks.Visit())
            break;
        each(each, e, DwgXform{}, 0);
    }
}

// How many entities a walk of model space would meet, block references followed, counted per
// block once (a reference back into a block being counted adds nothing); at most limit + 1. A
// few kilobytes of nested references can stand for billions of entities, which every walk would
// then take its whole budget over: such a drawing is refused before any walk.
size_t ExpandedEntityCount(const CadDrawing& db, size_t limit)
{
    const size_t cap = limit + 1;
    std::vector<size_t> counts(db.blocks.size(), 0);
    std::vector<char> state(db.blocks.size(), 0);  // 0 not counted, 1 being counted, 2 counted
    auto count = [&](auto& self, const std::vector<CadEntity>& entities, int depth) -> size_t {
        size_t total = 0;
        for (const CadEntity& e : entities) {
            total = std::min(cap, total + 1);
            if (e.kind != CadEntity::Insert || depth >= DwgDrawing::kMaxDepth)
                continue;
            const CadBlock* block = db.FindBlock(e.block);
            if (!block)
                continue;
            const size_t index = size_t(block - db.blocks.data());
            if (state[index] == 0) {
                state[index] = 1;
                counts[index] = self(self, block->entities, depth + 1);
                state[index] = 2;
            }
            if (state[index] == 2)
                total = std::min(cap, total + counts[index]);
            if (total >= cap)
                return cap;
        }
        return total;
    };
    return count(count, db.entities, 0);
}

// Drawings before AutoCAD 2007 hold their names in the Windows code page, later ones in UTF-8.
std::wstring DwgName(const std::string& name) { return IsValidUtf8(name) ? Utf8ToWide(name) : AnsiToWide(name); }

std::wstring FoldedName(std::wstring name)
{
    for (wchar_t& c : name)
        c = FoldCase(c);
    return name;
}

uint32_t ProgramColor(uint32_t rgb)
{
    return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

uint32_t LayerColor(const CadLayer& l)
{
    return ProgramColor(l.trueColor >= 0 ? uint32_t(l.trueColor) : CadDrawing::IndexColor(l.color));
}

// The part of the segment inside x in [lo, hiX], y in [lo, hiY], in doubles: a zoomed-in view
// of a long line puts its ends far outside the picture, where floats would move its crossing.
bool ClipDrawnSegment(double& x0, double& y0, double& x1, double& y1, double lo, double hiX, double hiY)
{
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - lo, hiX - x0, y0 - lo, hiY - y0};
    double t0 = 0, t1 = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 += t0 * dx;
    y0 += t0 * dy;
    return true;
}


// The default line weight, 0.25 mm, stands in for "by block" and "default".
constexpr int kDefaultLineweight = 25;

int EntityLineweight(const CadDrawing& db, const CadEntity& e)
{
    if (e.lineweight >= 0)
        return e.lineweight;
    if (e.lineweight == -1)
        if (const CadLayer* layer = db.FindLayer(e.layer); layer && layer->lineweight >= 0)
            return layer->lineweight;
    return kDefaultLineweight;
}

// An MTEXT's text without its formatting codes: paragraph breaks become spaces, braces and
// codes that end in a semicolon go.
std::wstring PlainText(const std::string& text, bool multiline)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (multiline && (c == '{' || c == '}'))
            continue;
        if (multiline && c == '\\' && i + 1 < text.size()) {
            const char code = text[i + 1];
            if (code == 'P' || code == 'p' || code == '~') {
                out.push_back(' ');
                ++i;
                continue;
            }
            if (code == '\\' || code == '{' || code == '}') {
                out.push_back(code);
                ++i;
                continue;
            }
            const size_t end = text.find(';', i);
            if (end == std::string::npos)
                break;
            i = end;
            continue;
        }
        out.push_back(c);
    }
    return DwgName(out);
}

// The entities of kind Other that the picture shows: solids, solid hatches and texts.
bool DrawnOtherEntity(const CadEntity& e)
{
    if (e.kind != CadEntity::Other || e.points.empty())
        return false;
    if (e.type == "SOLID" || (e.type == "HATCH" && e.solidFill))
        return e.points.size() >= 3;
    return (e.type == "TEXT" || e.type == "MTEXT") && !e.text.empty();
}

Color PageColor(uint32_t color)
{
    const Color rgb = color & 0xFFFFFFu;
    return rgb == 0xFFFFFFu ? Rgb(0, 0, 0) : rgb;
}

// A text of a drawing as the picture shows it: its plain text in a plain face whose capitals are
// as tall as the text's height (a drawing's text height is that of its capitals), on a baseline
// through its insertion point (drawing units, block references applied).
struct DwgLabel
{
    Vec3d at;
    double height = 0;
    std::wstring text;
};

// The label of a TEXT or MTEXT placed by the map; false for other entities and empty texts.
bool EntityLabel(const CadEntity& e, const DwgXform& xf, DwgLabel& out)
{
    if (e.kind != CadEntity::Other || (e.type != "TEXT" && e.type != "MTEXT") || e.text.empty() ||
        e.points.empty())
        return false;
    // The height follows the reference's scale along y.
    const double yScale = std::hypot(xf.m[1][0], xf.m[1][1]);
    out.at = xf.Apply(e.points[0]);
    out.height = e.textHeight * yScale;
    out.text = PlainText(e.text, e.type == "MTEXT");
    return true;
}

// The face's capitals and ascent in ems, from the ink of a capital H: it stands on the baseline,
// which lies an ascent below the top of its line.
struct DwgLabelFace
{
    double capitals = 1.0;
    double ascent = 1.0;

    DwgLabelFace()
    {
        const TextInk h = MeasureTextInk(TextInkStyle{}, L"H", 1.0f, 0);
        const double measured = double(h.top) + double(h.bottom);
        // Without a window system the measure is a guess of one em; any face has capitals of
        // more than a third of its em.
        if (std::isfinite(measured) && measured > 0.3 && measured <= 1.5 &&
            std::isfinite(h.bottom)) {
            capitals = measured;
            ascent = h.bottom;
        }
    }

    // The em of a label, drawing units.
    double Em(const DwgLabel& label) const { return label.height / capitals; }
};

// Measures the ink of texts in the face the picture draws them in, each distinct text once. A
// drawing of a great many texts has the rest boxed generously instead: a character an em wide.
class DwgLabelInk
{
public:
    static constexpr size_t kMeasured = 4096;

    // The ink's box in drawing units (x0, y0, x1, y1); false for a text drawn nowhere.
    bool Box(const DwgLabel& label, double box[4])
    {
        const double em = m_face.Em(label);
        if (!std::isfinite(em) || !(em > 0) || !std::isfinite(label.at.x) ||
            !std::isfinite(label.at.y) || !std::isfinite(label.at.z))
            return false;
        TextInk ink;
        const auto found = m_ink.find(label.text);
        if (found != m_ink.end()) {
            ink = found->second;
        } else if (m_ink.size() < kMeasured) {
            ink = MeasureTextInk(TextInkStyle{}, label.text, 1.0f, 0);
            m_ink.emplace(label.text, ink);
        } else {
            ink.right = float(label.text.size());
            ink.bottom = 1.25f;
        }
        // The ink hangs from the top of the text's line, an ascent above its baseline.
        const double top = label.at.y + m_face.ascent * em;
        box[0] = label.at.x - double(ink.left) * em;
        box[2] = label.at.x + double(ink.right) * em;
        box[1] = top - double(ink.bottom) * em;
        box[3] = top + double(ink.top) * em;
        return std::isfinite(box[0]) && std::isfinite(box[1]) && std::isfinite(box[2]) &&
               std::isfinite(box[3]);
    }

private:
    DwgLabelFace m_face;
    std::unordered_map<std::wstring, TextInk> m_ink;
};
} // namespace

std::wstring DwgSizeText(float width, float height, int decimals)
{
    // The width's text holds no "%s" of its own: the second one is the height's.
    return FormatWithText(FormatWithText(LoadStr(9696), FormatValue(kValueLength, width, decimals)),
                          FormatValue(kValueLength, height, decimals));
}

int DwgUnitIndexOfInsUnits(int insUnits)
{
    switch (insUnits) {
    case 2: return 6;
    case 3: return 8;
    case 4: return 2;
    case 5: return 3;
    case 6: return 1;
    case 7: return 5;
    case 10: return 7;
    default: return 0;
    }
}

DwgDrawing::DwgDrawing(const std::wstring& path) : folder(GetFolderOfPath(path))
{
    std::unique_ptr<MemStream> stream = SuperFileMgr::Get().OpenRead(path, TextEncoding::Raw);
    if (stream)
        Load(stream->Data(), size_t(stream->GetSize()), ShownPath(path));
}

DwgDrawing::DwgDrawing(const uint8_t* blob, size_t size, const EmbeddedDocumentTrailer& record,
                       const std::wstring& displayName)
    : folder(GetFolderOfPath(record.sourcePath))
{
    if (record.drawingSetting >= 0 && record.drawingSetting < kDwgUnitCount) {
        unitIndex = record.drawingSetting;
        const double stored = record.drawingScale;
        scale = std::isfinite(stored) && stored > 0 && stored < 1e12 ? stored : kDwgUnits[unitIndex].inches;
    }
    size_t at = 0;
    auto u32 = [&](uint32_t& value) {
        if (size - at < 4)
            return false;
        value = uint32_t(blob[at]) | uint32_t(blob[at + 1]) << 8 | uint32_t(blob[at + 2]) << 16 |
                uint32_t(blob[at + 3]) << 24;
        at += 4;
        return true;
    };
    uint32_t count = 0;
    // Every stored layer takes at least a flag, a length and a terminator.
    if (!blob || !u32(count) || count > (size - at) / 7)
        return;
    DwgLayerArray stored;
    for (uint32_t i = 0; i < count; ++i) {
        DwgLayer layer;
        uint32_t units = 0;
        if (size - at < 1)
            return;
        layer.visible = blob[at++] != 0;
        if (!u32(units) || units == 0 || units > (size - at) / 2)
            return;
        const size_t nameEnd = at + size_t(units) * 2;
        std::u16string name;
        for (size_t k = at; k < nameEnd; k += 2) {
            const char16_t u = char16_t(blob[k] | blob[k + 1] << 8);
            if (!u)
                break;
            name += u;
        }
        at = nameEnd;
        layer.name = Utf16ToWide(name);
        stored.push_back(std::move(layer));
    }
    if (!Load(blob + at, size - at, displayName))
        return;
    // A list the writer always fills; an empty one would switch every layer off for good.
    if (!stored.empty())
        SetLayers(stored, true);
}

DwgDrawing::~DwgDrawing() = default;

bool DwgDrawing::Load(const uint8_t* bytes, size_t size, const std::wstring& displayName)
{
    WaitCursor wait;
    const std::string shown = WideToUtf8(displayName);
    Log("Loading %s", shown.c_str());
    database.reset();
    layers.clear();
    if (CadDrawing::Sniff(bytes, size) == CadDrawing::Dwg) {
        Log("DWG not available");
        TheDesignHost().MessageBoxRes(kDwgNotRead, displayName, MB_OK | MB_ICONWARNING);
        return false;
    }
    auto db = std::make_unique<CadDrawing>();
    if (!db->Read(bytes, size)) {
        Log("Drawing %s: %s", shown.c_str(), db->Error().c_str());
        TheDesignHost().MessageBoxRes(kUnsupportedVersion, displayName, MB_OK | MB_ICONWARNING);
        return false;
    }
    // Entities may name layers the table leaves out; the drawing has them all the same, and it
    // always has a layer "0", first in its table.
    std::set<std::string> known;
    for (const CadLayer& l : db->layers)
        known.insert(l.name);
    if (known.insert("0").second) {
        CadLayer zero;
        zero.name = "0";
        db->layers.insert(db->layers.begin(), std::move(zero));
    }
    auto addMissing = [&](const std::vector<CadEntity>& entities) {
        for (const CadEntity& e : entities)
            if (known.insert(e.layer).second) {
                CadLayer l;
                l.name = e.layer;
                db->layers.push_back(std::move(l));
            }
    };
    addMissing(db->entities);
    for (const CadBlock& b : db->blocks)
        addMissing(b.entities);
    db->Index();
    if (ExpandedEntityCount(*db, kMaxVisits) > kMaxVisits) {
        Log("Drawing %s: its block references stand for more than %zu entities", shown.c_str(), kMaxVisits);
        TheDesignHost().MessageBoxRes(kUnsupportedVersion, displayName, MB_OK | MB_ICONWARNING);
        return false;
    }
    database = std::move(db);
    if (unitIndex < 0) {
        unitIndex = DwgUnitIndexOfInsUnits(database->insUnits);
        scale = kDwgUnits[unitIndex].inches;
    }
    BuildLayerList();
    ComputeExtents(false);
    return true;
}

bool DwgDrawing::LayerShown(const std::string& name) const
{
    const CadLayer* l = database ? database->FindLayer(name) : nullptr;
    return !l || (!l->off && !l->frozen);
}

void DwgDrawing::BuildLayerList()
{
    layers.clear();
    if (!database)
        return;
    for (const CadLayer& l : database->layers) {
        DwgLayer layer;
        layer.name = DwgName(l.name);
        layer.visible = !l.off && !l.frozen;
        layer.color = LayerColor(l);
        layers.push_back(std::move(layer));
    }
    CountLayerEntities();
    // Empty layers go, but the list never ends empty: without entities the last layer stays.
    const bool anyUsed = std::any_of(layers.begin(), layers.end(), [](const DwgLayer& l) { return l.entityCount > 0; });
    if (anyUsed)
        layers.erase(std::remove_if(layers.begin(), layers.end(), [](const DwgLayer& l) { return l.entityCount == 0; }),
                     layers.end());
    else if (layers.size() > 1)
        layers.erase(layers.begin(), layers.end() - 1);
}

void DwgDrawing::SetLayers(const DwgLayerArray& list, bool refresh)
{
    if (&list != &layers)
        layers = list;
    if (database) {
        // The first entry of each name, letter case aside.
        std::unordered_map<std::wstring, size_t> listed;
        for (size_t i = 0; i < layers.size(); ++i)
            listed.emplace(FoldedName(layers[i].name), i);
        for (CadLayer& l : database->layers) {
            const auto found = listed.find(FoldedName(DwgName(l.name)));
            l.off = l.frozen = found == listed.end() || !layers[found->second].visible;
        }
    }
    CountLayerEntities();
    if (refresh)
        ComputeExtents(true);
}

void DwgDrawing::KeepVisibleLayers()
{
    layers.erase(std::remove_if(layers.begin(), layers.end(), [](const DwgLayer& l) { return !l.visible; }),
                 layers.end());
    SetLayers(layers, true);
}

void DwgDrawing::CountLayerEntities()
{
    totalEntities = visibleEntities = 0;
    if (!database)
        return;
    std::map<std::string, int> counted;
    WalkDwgEntities(*database, [&](const CadEntity& e, const DwgXform&, int) {
        ++counted[e.layer];
        return true;
    });
    std::map<std::wstring, int> counts;
    for (const auto& [name, count] : counted)
        counts[DwgName(name)] += count;
    for (DwgLayer& l : layers) {
        const auto it = counts.find(l.name);
        l.entityCount = it == counts.end() ? 0 : it->second;
        totalEntities += l.entityCount;
        if (l.visible)
            visibleEntities += l.entityCount;
    }
}

void DwgDrawing::CollectCurves(std::vector<DwgCurve>& out, bool logUnsupported) const
{
    WalkCurves([&](DwgCurve&& c) { out.push_back(std::move(c)); }, kMaxCurves, kMaxCurvePoints,
               logUnsupported ? unsigned(kWalkLogUnsupported) : 0u);
}

bool DwgDrawing::DrawsAnything(bool allLayers) const
{
    if (!database)
        return false;
    bool found = false;
    WalkCurves([&](DwgCurve&& c) { found = found || !c.points.empty(); }, kMaxCurves,
               kMaxCurvePoints, kWalkSurfaces | (allLayers ? unsigned(kWalkAllLayers) : 0u));
    if (found)
        return true;
    WalkDwgEntities(*database, [&](const CadEntity& e, const DwgXform&, int) {
        if (found || (!allLayers && !LayerShown(e.layer)))
            return false;
        found = DrawnOtherEntity(e);
        return e.kind == CadEntity::Insert;
    });
    return found;
}

void DwgDrawing::Draw(DrawContext& dc, const float rect[4], const float fullSize[2],
                      const int32_t pixelSize[2]) const
{
    if (!database || !(fullSize[0] > 0) || !(fullSize[1] > 0) || pixelSize[0] <= 0 || pixelSize[1] <= 0)
        return;
    const double w = extentsMax[0] - extentsMin[0], h = extentsMax[1] - extentsMin[1];
    const double left = extentsMin[0] + w * rect[0] / fullSize[0];
    const double right = extentsMin[0] + w * rect[2] / fullSize[0];
    const double top = extentsMin[1] + h * (1 - rect[1] / fullSize[1]);
    const double bottom = extentsMin[1] + h * (1 - rect[3] / fullSize[1]);
    const double mappedWidth = right - left, mappedHeight = top - bottom;
    // Non-finite values fail these too.
    if (!(mappedWidth > 1e-5) || !(mappedHeight > 1e-5) || !std::isfinite(mappedWidth * mappedHeight) ||
        !std::isfinite(left) || !std::isfinite(top))
        return;
    const double sx = pixelSize[0] / mappedWidth, sy = pixelSize[1] / mappedHeight;
    const int fixedDpi = g_Device && (g_Device->offlineRender || g_Device->printing) ? g_Device->offlineDpi : 0;
    const double weightScale = LineweightScale(mappedWidth, mappedHeight, pixelSize[0], pixelSize[1], fixedDpi);
    // Lines are clipped a little outside the picture so that their ends there still reach its edge.
    const double lo = -2, hiX = pixelSize[0] + 2.0, hiY = pixelSize[1] + 2.0;
    auto segment = [&](const Vec3d& a, const Vec3d& b, Color color, int width) {
        double x0 = (a.x - left) * sx, y0 = (top - a.y) * sy;
        double x1 = (b.x - left) * sx, y1 = (top - b.y) * sy;
        if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) ||
            !ClipDrawnSegment(x0, y0, x1, y1, lo, hiX, hiY))
            return;
        const int ix0 = int(std::floor(x0)), iy0 = int(std::floor(y0));
        const int ix1 = int(std::floor(x1)), iy1 = int(std::floor(y1));
        if (ix0 == ix1 && iy0 == iy1)
            dc.FillRect({ix0, iy0, ix0 + width, iy0 + width}, color);
        else
            dc.Line(ix0, iy0, ix1, iy1, color, width);
    };
    // Weights below a pixel still show as one; a damaged weight never floods the picture.
    auto penWidth = [&](int lineweight) {
        const double w = std::round(lineweight * weightScale);
        return int(std::clamp(std::isfinite(w) ? w : 1.0, 1.0, 64.0));
    };
    // Solids and solid hatches first, so that lines and texts show over them.
    auto toPixels = [&](const Vec3d& p) {
        return PointF{float(std::clamp((p.x - left) * sx, -1e6, 1e6)), float(std::clamp((top - p.y) * sy, -1e6, 1e6))};
    };
    struct Label
    {
        DwgLabel label;
        Color color;
    };
    std::vector<Label> labels;
    WalkDwgEntities(*database, [&](const CadEntity& e, const DwgXform& xf, int depth) {
        if (!LayerShown(e.layer))
            return false;
        if (e.kind == CadEntity::Insert)
            return true;
        if (e.kind != CadEntity::Other || e.points.empty())
            return false;
        const Color color = PageColor(EntityColor(e, depth));
        if (e.type == "SOLID" || (e.type == "HATCH" && e.solidFill)) {
            std::vector<size_t> starts(e.loopStarts.begin(), e.loopStarts.end());
            if (starts.empty())
                starts.push_back(0);
            for (size_t k = 0; k < starts.size(); ++k) {
                const size_t from = starts[k], to = k + 1 < starts.size() ? size_t(starts[k + 1]) : e.points.size();
                if (to <= from || to - from < 3 || to > e.points.size())
                    continue;
                std::vector<PointF> polygon;
                polygon.reserve(to - from);
                for (size_t i = from; i < to; ++i)
                    polygon.push_back(toPixels(xf.Apply(e.points[i])));
                dc.FillPolygon(polygon.data(), int(polygon.size()), color, false);
            }
        } else if (DwgLabel label; EntityLabel(e, xf, label)) {
            labels.push_back({std::move(label), color});
        }
        return false;
    });
    WalkCurves(
        [&](DwgCurve&& c) {
            if (c.points.empty())
                return;
            const Color color = PageColor(c.color);
            const int width = penWidth(c.lineweight);
            if (c.points.size() == 1) {
                segment(c.points[0], c.points[0], color, width);
                return;
            }
            for (size_t i = 1; i < c.points.size(); ++i)
                segment(c.points[i - 1], c.points[i], color, width);
            if (c.closed)
                segment(c.points.back(), c.points.front(), color, width);
        },
        kMaxCurves, kMaxCurvePoints, kWalkSurfaces);
    // Texts in a plain face, their capitals as tall as their height, on their baselines.
    const DwgLabelFace face;
    std::map<int, int> ascents;
    for (const Label& shown : labels) {
        const DwgLabel& label = shown.label;
        const double capitals = label.height * sy, pixels = face.Em(label) * sy;
        if (!std::isfinite(pixels) || capitals < 1 || pixels > 4096)
            continue;
        const PointF at = toPixels(label.at);
        DrawFont font;
        font.family = TextInkStyle{}.family;
        font.pixelHeight = int(std::lround(pixels));
        auto ascent = ascents.find(font.pixelHeight);
        if (ascent == ascents.end())
            ascent = ascents.emplace(font.pixelHeight, MeasureFont(font).ascent).first;
        dc.SetFont(font);
        dc.SetTextColor(shown.color);
        dc.TextOut(int(std::lround(at.x)), int(std::lround(at.y)) - ascent->second, label.text);
    }
}

DrawBitmap DrawDwgPicture(const DwgDrawing& drawing, int width, int height, int margin)
{
    if (width <= 0 || height <= 0 || width > DrawBitmap::kMaxSide || height > DrawBitmap::kMaxSide)
        return {};
    DrawBitmap picture(width, height);
    picture.Fill(Rgb(255, 255, 255));
    margin = std::clamp(margin, 0, std::min(width, height) / 4);
    // The source rectangle reaches past the drawing by the margin on each side.
    const float inner[2] = {float(width - 2 * margin), float(height - 2 * margin)};
    const float rect[4] = {-float(margin), -float(margin), inner[0] + float(margin),
                           inner[1] + float(margin)};
    const int32_t pixels[2] = {width, height};
    {
        DrawContext dc(picture);
        drawing.Draw(dc, rect, inner, pixels);
    }
    return picture;
}

double DwgDrawing::LineweightScale(double mappedWidth, double mappedHeight, int32_t pixelWidth, int32_t pixelHeight,
                                   int fixedDpi)
{
    double perUnit = fixedDpi > 0 ? double(fixedDpi) : 0.0;
    if (perUnit <= 0 && mappedWidth > 0 && mappedHeight > 0)
        perUnit = std::max(pixelWidth / mappedWidth, pixelHeight / mappedHeight);
    return perUnit / 25.4 * 0.01;
}

// The state of one walk of the lines: where they go, the budgets and what was counted and logged
// so far, and the entity being converted (its map into drawing units, its colour and weight).
struct DwgCurveWalk
{
    DwgCurveWalk(const CadDrawing& db, const std::function<void(DwgCurve&&)>& take,
                 size_t maxCurves, size_t maxPoints, bool logUnsupported, bool surfaces,
                 bool allLayers)
        : blocks(db), take(take), maxCurves(maxCurves), maxPoints(maxPoints),
          logUnsupported(logUnsupported), surfaces(surfaces), allLayers(allLayers)
    {
    }

    // Logged once per kind.
    void LogUnsupported(const CadEntity& e)
    {
        if (logUnsupported && logged.insert(e.type).second)
            Log("Ignoring unsupported dwg entity: %s", EntityClassName(e.type).c_str());
    }

    DwgBlockWalk blocks;
    const std::function<void(DwgCurve&&)>& take;
    size_t maxCurves;
    size_t maxPoints;
    bool logUnsupported;
    bool surfaces, allLayers;
    std::set<std::string> logged;
    size_t points = 0, curves = 0;
    bool full = false;
    DwgXform at;
    DwgCurve entity;
};

uint32_t DwgDrawing::EntityColor(const CadEntity& e, int depth) const
{
    const uint32_t own = e.trueColor >= 0                 ? ProgramColor(uint32_t(e.trueColor))
                         : e.color > 0 && e.color < 256 ? ProgramColor(CadDrawing::IndexColor(e.color))
                                                          : 0xFF000000u;
    // Deep inside nested blocks the entity's own colour stands.
    if (depth + 1 > 10 || e.color != 256 || e.trueColor >= 0)
        return own;
    const CadLayer* layer = database ? database->FindLayer(e.layer) : nullptr;
    return layer ? LayerColor(*layer) : 0xFF000000u;
}

void DwgDrawing::AddCurvePoints(DwgCurveWalk& walk, const std::vector<CadPoint>& local, bool closed) const
{
    if (local.empty())
        return;
    walk.points += local.size();
    // Scales and positions of block references can carry a point past the double range.
    auto finite = [](const Vec3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); };
    auto out = [&](DwgCurve&& c) {
        ++walk.curves;
        walk.take(std::move(c));
    };
    // Marked vertices are one marker each.
    if (walk.entity.marker && local.size() > 1) {
        for (const CadPoint& p : local) {
            DwgCurve one = walk.entity;
            one.points = {walk.at.Apply(p)};
            if (finite(one.points[0]))
                out(std::move(one));
        }
        return;
    }
    DwgCurve c = walk.entity;
    c.closed = closed;
    c.points.reserve(local.size());
    for (const CadPoint& p : local)
        c.points.push_back(walk.at.Apply(p));
    if (std::all_of(c.points.begin(), c.points.end(), finite))
        out(std::move(c));
}

void DwgDrawing::ConvertLine(const CadEntity& e, DwgCurveWalk& walk) const
{
    AddCurvePoints(walk, e.points, false);
}

void DwgDrawing::Convert3dPolyline(const CadEntity& e, DwgCurveWalk& walk) const
{
    walk.entity.marker = pointMarkers && !keepPolylines;
    AddCurvePoints(walk, e.points, e.closed);
}

void DwgDrawing::ConvertPolyline(const CadEntity& e, DwgCurveWalk& walk) const
{
    const std::vector<CadPoint> local = PolylinePoints(e, walk.maxPoints > walk.points ? walk.maxPoints - walk.points : 0);
    // A lightweight polyline lies in the plane of its normal.
    const DwgXform reference = walk.at;
    walk.at = reference.After(OcsXform(e.normal));
    AddCurvePoints(walk, local, e.closed);
    walk.at = reference;
}

namespace {
// Only arcs and circles lying flat in the plan.
bool IsPlanArc(const CadEntity& e)
{
    return e.thickness < 1e-5 && std::fabs(e.normal.z - 1) < 0.01 && e.radius > 0;
}
} // namespace

void DwgDrawing::ConvertArc(const CadEntity& e, DwgCurveWalk& walk) const
{
    if (!IsPlanArc(e))
        return;
    const CadPoint& m = e.points[0];
    double sweep = std::fmod(e.endAngle - e.startAngle, 360.0);
    if (sweep <= 0)
        sweep += 360.0;
    std::vector<CadPoint> local;
    AppendArcPoints(local, m.x, m.y, m.z, e.radius, e.startAngle * kDwgPi / 180, sweep * kDwgPi / 180, false);
    AddCurvePoints(walk, local, false);
}

void DwgDrawing::ConvertCircle(const CadEntity& e, DwgCurveWalk& walk) const
{
    if (!IsPlanArc(e))
        return;
    const CadPoint& m = e.points[0];
    std::vector<CadPoint> local;
    AppendArcPoints(local, m.x, m.y, m.z, e.radius, 0, 2 * kDwgPi, false);
    local.pop_back();
    AddCurvePoints(walk, local, true);
}

void DwgDrawing::ConvertCurve(const CadEntity& e, DwgCurveWalk& walk) const
{
    std::vector<CadPoint> local = CurvePoints(e, scale, walk.entity.sampled);
    const bool closed = e.kind == CadEntity::Spline
                            ? e.closed
                            : std::fabs(std::remainder(e.endAngle - e.startAngle, 2 * kDwgPi)) < 1e-6;
    if (closed && walk.entity.sampled && local.size() > 2)
        local.pop_back();
    AddCurvePoints(walk, local, closed);
}

void DwgDrawing::ConvertExploded(const CadEntity& e, const DwgXform& xf, DwgCurveWalk& walk, int depth) const
{
    walk.blocks.Explode(e, xf, depth, [&](const CadEntity& part, const DwgXform& at, int partDepth) {
        if (!ConvertEntity(part, at, walk, partDepth))
            walk.LogUnsupported(part);
    });
}

bool DwgDrawing::ConvertEntity(const CadEntity& e, const DwgXform& xf, DwgCurveWalk& walk, int depth) const
{
    // Entities of switched-off layers are how a layer selection takes effect.
    if (walk.full || (!walk.allLayers && !LayerShown(e.layer)))
        return true;
    if (walk.curves >= walk.maxCurves || walk.points >= walk.maxPoints) {
        walk.full = true;
        Log("Drawing: only the first %zu lines are taken", walk.curves);
        return true;
    }
    walk.at = xf;
    walk.entity = DwgCurve{};
    walk.entity.color = EntityColor(e, depth);
    walk.entity.lineweight = EntityLineweight(*database, e);
    switch (e.kind) {
    case CadEntity::Point:
        walk.entity.marker = true;
        AddCurvePoints(walk, e.points, false);
        return true;
    case CadEntity::Line:
        ConvertLine(e, walk);
        return true;
    case CadEntity::Polyline:
        if (e.is3d)
            Convert3dPolyline(e, walk);
        else
            ConvertPolyline(e, walk);
        return true;
    case CadEntity::Arc:
        ConvertArc(e, walk);
        return true;
    case CadEntity::Circle:
        ConvertCircle(e, walk);
        return true;
    case CadEntity::Ellipse:
    case CadEntity::Spline:
        ConvertCurve(e, walk);
        return true;
    case CadEntity::Insert:
        ConvertExploded(e, xf, walk, depth);
        return true;
    case CadEntity::Other:
        if (walk.surfaces && !e.faces.empty()) {
            ConvertFaces(e, walk);
            return true;
        }
        break;
    }
    // Texts, hatches, faces, solids, dimensions and pictures make no lines; the rest is beyond
    // this reader.
    static const std::set<std::string> kSkipped = {"TEXT", "HATCH", "3DFACE", "SOLID", "DIMENSION", "IMAGE",
                                                   "POLYLINE"};
    return kSkipped.count(e.type) != 0;
}

void DwgDrawing::ConvertFaces(const CadEntity& e, DwgCurveWalk& walk) const
{
    const size_t count = e.points.size();
    for (const CadFace& face : e.faces) {
        if (walk.curves >= walk.maxCurves || walk.points >= walk.maxPoints) {
            walk.full = true;
            Log("Drawing: only the first %zu lines are taken", walk.curves);
            return;
        }
        const uint32_t* c = face.corners;
        if (c[0] >= count || c[1] >= count || c[2] >= count || c[3] >= count)
            continue;
        auto same = [&](uint32_t a, uint32_t b) {
            const CadPoint &p = e.points[a], &q = e.points[b];
            return p.x == q.x && p.y == q.y && p.z == q.z;
        };
        // A triangle repeats a corner: its edge of no length is no edge.
        std::vector<uint32_t> ring;
        std::vector<bool> shown;
        for (int k = 0; k < 4; ++k) {
            const uint32_t from = c[k], to = c[(k + 1) % 4];
            if (same(from, to))
                continue;
            ring.push_back(from);
            shown.push_back((face.visibleEdges >> k & 1) != 0);
        }
        if (ring.size() < 2)
            continue;
        if (std::all_of(shown.begin(), shown.end(), [](bool b) { return b; })) {
            std::vector<CadPoint> local;
            for (uint32_t i : ring)
                local.push_back(e.points[i]);
            AddCurvePoints(walk, local, ring.size() > 2);
            continue;
        }
        for (size_t k = 0; k < ring.size(); ++k)
            if (shown[k])
                AddCurvePoints(walk, {e.points[ring[k]], e.points[ring[(k + 1) % ring.size()]]},
                               false);
    }
}

void DwgDrawing::WalkCurves(const std::function<void(DwgCurve&&)>& take, size_t maxCurves,
                            size_t maxPoints, unsigned extras) const
{
    if (!database)
        return;
    DwgCurveWalk walk(*database, take, maxCurves, maxPoints, (extras & kWalkLogUnsupported) != 0,
                      (extras & kWalkSurfaces) != 0, (extras & kWalkAllLayers) != 0);
    for (const CadEntity& e : database->entities) {
        if (!walk.blocks.Visit())
            break;
        if (!ConvertEntity(e, DwgXform{}, walk, 0))
            walk.LogUnsupported(e);
    }
}

void DwgDrawing::ComputeExtents(bool regenerate)
{
    if (regenerate)
        Regenerate();
    // Every line counts, not only those an import takes; site coordinates may lie far out.
    constexpr double kFar = std::numeric_limits<double>::max();
    double lo[3] = {kFar, kFar, kFar}, hi[3] = {-kFar, -kFar, -kFar};
    bool any = false;
    WalkCurves(
        [&](DwgCurve&& c) {
            for (const Vec3d& p : c.points) {
                const double v[3] = {p.x, p.y, p.z};
                for (int i = 0; i < 3; ++i) {
                    lo[i] = std::min(lo[i], v[i]);
                    hi[i] = std::max(hi[i], v[i]);
                }
                any = true;
            }
        },
        kMaxVisits, kMaxExtentPoints, kWalkSurfaces);
    // Texts count with the ink the picture gives them.
    if (database) {
        DwgLabelInk ink;
        WalkDwgEntities(*database, [&](const CadEntity& e, const DwgXform& xf, int) {
            if (!LayerShown(e.layer))
                return false;
            DwgLabel label;
            double box[4];
            if (EntityLabel(e, xf, label) && ink.Box(label, box)) {
                lo[0] = std::min(lo[0], box[0]);
                lo[1] = std::min(lo[1], box[1]);
                hi[0] = std::max(hi[0], box[2]);
                hi[1] = std::max(hi[1], box[3]);
                lo[2] = std::min(lo[2], label.at.z);
                hi[2] = std::max(hi[2], label.at.z);
                any = true;
            }
            return e.kind == CadEntity::Insert;
        });
    }
    if (!any) {
        widthInches = heightInches = 12.0f;
        for (int i = 0; i < 3; ++i) {
            extentsMin[i] = 0;
            extentsMax[i] = 12;
            centre[i] = 0;
        }
        centreWorld = {0, 0, 0};
        return;
    }
    lo[0] -= kLineweightPad;
    lo[1] -= kLineweightPad;
    hi[0] += kLineweightPad;
    hi[1] += kLineweightPad;
    std::copy(lo, lo + 3, extentsMin);
    std::copy(hi, hi + 3, extentsMax);
    centre[0] = (lo[0] + hi[0]) / 2;
    centre[1] = (lo[1] + hi[1]) / 2;
    centre[2] = lo[2];
    // Coordinates near the double range measure no site: such a drawing is simply too large.
    auto inches = [&](double units) {
        const double v = units * scale;
        return std::isfinite(v) ? float(std::min(v, double(std::numeric_limits<float>::max())))
                                : std::numeric_limits<float>::max();
    };
    widthInches = inches(hi[0] - lo[0]);
    heightInches = std::max(inches(hi[1] - lo[1]), 1e-5f);
    centreWorld = {float(centre[0] * scale), 0, float(centre[1] * scale)};
}

void DwgDrawing::Recompute(int units, double inchesPerUnit)
{
    if (units == unitIndex && std::fabs(inchesPerUnit - scale) < 1e-5)
        return;
    unitIndex = std::clamp(units, 0, kDwgUnitCount - 1);
    scale = inchesPerUnit;
    ComputeExtents(true);
}
