#include "platform/cad/CadDrawing.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <sstream>
#include <string_view>

namespace {

std::string_view TrimCad(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool ParseCadInt(std::string_view s, long long& value)
{
    s = TrimCad(s);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

bool Finite(const CadPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// What the structure check learns on its way for the reader: each polyline of the file in
// order, with the elevation dxflib does not hand over for old-style polylines.
struct CadPolylineNote
{
    bool lightweight = false;
    double elevation = 0;
    // A polyface mesh's face records (its VERTEX entities flagged 128 without 64), which dxflib
    // does not hand over: their corner groups 71 to 74, 1-based vertex numbers, negative where
    // the edge from that corner is invisible, 0 where the corner is left out.
    std::vector<std::array<int32_t, 4>> faces;
};

// The fields of a hatch boundary edge that dxflib fills from the file. Its edge record leaves the
// rest unset, so only these may be read.
enum CadEdgeField : uint16_t
{
    kEdgeX1 = 1 << 0,
    kEdgeY1 = 1 << 1,
    kEdgeX2 = 1 << 2,
    kEdgeY2 = 1 << 3,
    kEdgeCx = 1 << 4,
    kEdgeCy = 1 << 5,
    kEdgeRadius = 1 << 6,
    kEdgeAngle1 = 1 << 7,
    kEdgeAngle2 = 1 << 8,
    kEdgeCcw = 1 << 9,
};

// One edge as dxflib hands it over: its kind (-1 where dxflib's record holds none the file set)
// and the fields the file set.
struct CadHatchEdgeNote
{
    int type = -1;
    uint16_t fields = 0;
};

// The loops one hatch hands over, edge by edge. Untrusted where the file made dxflib act on an
// edge kind it never set: what it then hands over cannot be told.
struct CadHatchNote
{
    bool trusted = true;
    std::vector<std::vector<CadHatchEdgeNote>> loops;
};

// dxflib's reading of a hatch's boundary groups, followed group by group, so that the reader
// knows which fields of each edge the file set. dxflib keeps its loops from one hatch to the next
// until a hatch starts a loop of its own, and ends an edge only once it holds its last group.
class CadHatchGroups
{
public:
    // A hatch starts: dxflib starts a fresh edge at every entity.
    void Start()
    {
        m_edge = {};
        m_firstLoop = true;
        m_loopFlags = 0;
    }

    void Group(long long code, std::string_view value)
    {
        if (code == 92 || code == 93) {
            if (m_firstLoop) {
                m_loops.clear();
                m_trusted = true;
                m_firstLoop = false;
            }
            if (code == 93 || (code == 92 && (DxflibInt(value) & 2) == 2)) {
                PushEdge();
                m_loops.emplace_back();
            }
            if (code == 92)
                m_loopFlags = DxflibInt(value);
            return;
        }
        const bool polyline = (m_loopFlags & 2) == 2;
        if (code == 72 || code == 78 || code == 98) {
            // A polyline loop's group 72 is its bulge flag, which dxflib still takes for a kind.
            if (code != 72 || !polyline)
                PushEdge();
            m_edge.type = DxflibInt(value);
            m_edge.typeSet = true;
            return;
        }
        if (polyline) {
            if (code == 10) {
                m_edge.type = 0;
                m_edge.typeSet = true;
                m_edge.vertices = true;
            } else if ((code == 20 || code == 42) && m_edge.vertices) {
                m_edge.defined = true;
            }
            return;
        }
        if (!m_edge.typeSet) {
            static constexpr int kEdgeCodes[] = {10, 11, 12, 13, 20, 21, 22, 23, 40,
                                                 42, 50, 51, 73, 74, 94, 95, 96, 97};
            if (std::find(std::begin(kEdgeCodes), std::end(kEdgeCodes), code) !=
                std::end(kEdgeCodes))
                m_trusted = false;
            return;
        }
        auto set = [&](uint16_t field, bool ends = false) {
            m_edge.note.fields |= field;
            m_edge.defined = m_edge.defined || ends;
        };
        switch (m_edge.type) {
        case 1:
            if (code == 10)
                set(kEdgeX1);
            else if (code == 20)
                set(kEdgeY1);
            else if (code == 11)
                set(kEdgeX2);
            else if (code == 21)
                set(kEdgeY2, true);
            break;
        case 2:
        case 3:
            if (code == 10)
                set(kEdgeCx);
            else if (code == 20)
                set(kEdgeCy);
            else if (code == 40 && m_edge.type == 2)
                set(kEdgeRadius);
            else if (code == 50)
                set(kEdgeAngle1);
            else if (code == 51)
                set(kEdgeAngle2);
            else if (code == 73)
                set(kEdgeCcw, true);
            break;
        case 4:
            if (code == 20 || code == 21)
                set(0, true);
            break;
        default:
            break;
        }
    }

    // The hatch ends at group 0, where dxflib hands over its loops.
    void HandOver(std::vector<CadHatchNote>& hatches)
    {
        PushEdge();
        hatches.push_back({m_trusted, m_loops});
    }

private:
    // dxflib reads integers with strtol: leading digits, the rest ignored.
    static int DxflibInt(std::string_view value)
    {
        const std::string text(value);
        return int(std::strtol(text.c_str(), nullptr, 10));
    }

    void PushEdge()
    {
        if (!m_edge.defined)
            return;
        if (!m_loops.empty()) {
            CadHatchEdgeNote note = m_edge.note;
            note.type = m_edge.type;
            m_loops.back().push_back(note);
        }
        m_edge = {};
    }

    struct Edge
    {
        bool defined = false, typeSet = false, vertices = false;
        int type = 0;
        CadHatchEdgeNote note;
    } m_edge;
    bool m_firstLoop = true, m_trusted = true;
    long long m_loopFlags = 0;
    std::vector<std::vector<CadHatchEdgeNote>> m_loops;
};

// Which corners a 3D face or a solid states: a missing fourth one is its third.
struct CadCornerNote
{
    bool x4 = false, y4 = false, z4 = false;
};

// What a spline states of what dxflib gives defaults of its own.
struct CadSplineNote
{
    bool flags = false, degree = false;
};

// What the structure check learns for the reader beyond dxflib's calls.
struct CadNotes
{
    std::vector<CadPolylineNote> polylines;
    // Each 3D face's invisible-edge flags (group 70), in file order.
    std::vector<uint8_t> faceEdges;
    // Each hatch's boundary edges as dxflib hands them over, in the order it hands the hatches
    // over.
    std::vector<CadHatchNote> hatches;
    std::vector<CadCornerNote> faceCorners, solidCorners;
    std::vector<CadSplineNote> splines;
};

// The counts of one entity that dxflib sizes arrays by, against the values that follow them.
struct CadCountCheck
{
    int countCode;  // the group that states the count
    int itemCode;   // the group each item starts with
    long long stated = 0;
    long long found = 0;
    bool seen = false;
};

// The group pairs of a text DXF, checked before dxflib sees them: it takes any line for a group
// code, and sizes its vertex, knot and control point arrays by the counts the file states.
// Sets end to just past the end of file group: dxflib reads on after it, so nothing past it may
// reach dxflib unchecked.
bool CheckCadGroups(std::string_view text, CadNotes& notes, size_t& end, std::string& error)
{
    std::vector<CadPolylineNote>& polylines = notes.polylines;
    size_t pos = 0, lineNo = 0, entities = 0, vertices = 0;
    auto nextLine = [&](std::string_view& line) {
        if (pos >= text.size())
            return false;
        size_t stop = text.find('\n', pos);
        if (stop == std::string_view::npos)
            stop = text.size();
        line = text.substr(pos, stop - pos);
        pos = stop + 1;
        ++lineNo;
        return true;
    };
    std::string entity;
    CadHatchGroups hatch;
    std::vector<CadCountCheck> counts;
    bool inPolyline = false, sawEof = false;
    // dxflib writes a lightweight polyline's bulge to the vertex before the first one when no
    // vertex follows the count yet, and keeps its count from the previous polyline when the
    // polyline states none.
    bool sawCount = false, vertexAfterCount = false;
    // dxflib hands over the boundaries of the last hatch that had some again for every hatch
    // without: their groups, replayed, are bounded, more tightly than the file's own vertices,
    // since a hatch of a few bytes replays thousands of groups.
    size_t hatchGroups = 0, lastBoundaryGroups = 0, replayed = 0;
    bool hatchHasBoundary = false;
    // The flags and corner numbers of the VERTEX or 3DFACE being read.
    long long entityFlags = 0;
    std::array<int32_t, 4> corners{};
    auto closeSurface = [&]() {
        if (entity == "VERTEX" && inPolyline && !polylines.empty() && (entityFlags & 128) &&
            !(entityFlags & 64))
            polylines.back().faces.push_back(corners);
        else if (entity == "3DFACE")
            notes.faceEdges.push_back(uint8_t(entityFlags & 15));
        entityFlags = 0;
        corners = {};
    };
    auto closeHatch = [&]() {
        if (entity != "HATCH")
            return true;
        if (hatchHasBoundary)
            lastBoundaryGroups = hatchGroups;
        else
            replayed += lastBoundaryGroups;
        return replayed <= CadDrawing::kMaxEntities;
    };
    auto closeEntity = [&]() {
        for (const CadCountCheck& c : counts)
            // Without a count of its own, dxflib hands over the previous entity's items again.
            if (!c.seen) {
                error = "a " + entity + " states no count " + std::to_string(c.countCode);
                return false;
            } else if (c.stated > c.found) {
                error = "a " + entity + " states " + std::to_string(c.stated) + " items and holds " +
                        std::to_string(c.found);
                return false;
            }
        counts.clear();
        return true;
    };
    std::string_view codeLine, value;
    while (nextLine(codeLine)) {
        if (TrimCad(codeLine).empty() && pos >= text.size())
            break;
        long long code = 0;
        if (!ParseCadInt(codeLine, code) || code < -5 || code > 1071) {
            error = "line " + std::to_string(lineNo) + " holds no group code";
            return false;
        }
        if (!nextLine(value)) {
            error = "the drawing ends inside a group";
            return false;
        }
        if (codeLine.size() > CadDrawing::kMaxLine || value.size() > CadDrawing::kMaxLine) {
            error = "line " + std::to_string(lineNo) + " is too long";
            return false;
        }
        value = TrimCad(value);
        // dxflib starts a new entity at a header variable's group 9 too, and takes its name for
        // an entity's unless it begins with "$".
        if (code == 0 || code == 9) {
            if (entity == "HATCH" && code == 0)
                hatch.HandOver(notes.hatches);
            if (!closeEntity())
                return false;
            if (!closeHatch()) {
                error = "the drawing's hatches repeat too many boundaries";
                return false;
            }
            hatchGroups = 0;
            hatchHasBoundary = false;
            closeSurface();
            entity.assign(value);
            if (code == 0 && entity == "EOF") {
                sawEof = true;
                end = std::min(pos, text.size());
                break;
            }
            if (++entities > CadDrawing::kMaxEntities) {
                error = "the drawing holds too many entities";
                return false;
            }
            sawCount = vertexAfterCount = false;
            if (entity == "HATCH")
                hatch.Start();
            else if (entity == "3DFACE")
                notes.faceCorners.emplace_back();
            else if (entity == "SOLID")
                notes.solidCorners.emplace_back();
            else if (entity == "SPLINE")
                notes.splines.emplace_back();
            if (entity == "LWPOLYLINE") {
                polylines.push_back({true, 0, {}});
                counts.push_back({90, 10});
            } else if (entity == "POLYLINE") {
                polylines.push_back({false, 0, {}});
                inPolyline = true;
            } else if (entity == "SPLINE") {
                counts.push_back({72, 40});
                counts.push_back({73, 10});
                counts.push_back({74, 11});
            } else if (entity == "LEADER") {
                counts.push_back({76, 10});
            }
            if (entity != "POLYLINE" && entity != "VERTEX")
                inPolyline = false;
            continue;
        }
        if (code == 10 && ++vertices > CadDrawing::kMaxVertices) {
            error = "the drawing holds too many vertices";
            return false;
        }
        if (entity == "HATCH" && code != 999)
            hatch.Group(code, value);
        if (entity == "3DFACE" || entity == "SOLID") {
            CadCornerNote& c = (entity == "SOLID" ? notes.solidCorners : notes.faceCorners).back();
            c.x4 = c.x4 || code == 13;
            c.y4 = c.y4 || code == 23;
            c.z4 = c.z4 || code == 33;
        }
        if (entity == "SPLINE") {
            notes.splines.back().flags = notes.splines.back().flags || code == 70;
            notes.splines.back().degree = notes.splines.back().degree || code == 71;
        }
        if (entity == "HATCH") {
            ++hatchGroups;
            hatchHasBoundary = hatchHasBoundary || code == 92 || code == 93;
        }
        if (entity == "LWPOLYLINE") {
            if (code == 90) {
                sawCount = true;
                vertexAfterCount = false;
            } else if ((code == 10 || code == 20 || code == 30) && !sawCount) {
                error = "a LWPOLYLINE has vertices before their count";
                return false;
            } else if (code == 42 && !vertexAfterCount) {
                error = "a LWPOLYLINE has a bulge before its first vertex";
                return false;
            }
            if (code == 10)
                vertexAfterCount = true;
        }
        if ((entity == "VERTEX" || entity == "3DFACE") && code >= 70 && code <= 74) {
            long long v = 0;
            if (ParseCadInt(value, v)) {
                if (code == 70)
                    entityFlags = v;
                else
                    corners[size_t(code - 71)] =
                        int32_t(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
            }
        }
        if (entity == "POLYLINE" && inPolyline && code == 30) {
            double z = 0;
            std::istringstream in{std::string(value)};
            if (in >> z && std::isfinite(z))
                polylines.back().elevation = z;
        }
        for (CadCountCheck& c : counts) {
            if (code == c.countCode) {
                long long n = 0;
                if (!ParseCadInt(value, n) || n > INT32_MAX || n < 0) {
                    error = "a " + entity + " states no count";
                    return false;
                }
                // dxflib sizes its array anew at every count the entity states.
                c.stated = std::max(c.stated, n);
                c.seen = true;
            }
            if (code == c.itemCode)
                ++c.found;
        }
    }
    if (!sawEof) {
        error = "the drawing ends early";
        return false;
    }
    return entities > 0;
}

// dxflib's calls, gathered into the drawing.
class CadReader : public DL_CreationAdapter
{
public:
    CadReader(CadDrawing& drawing, const CadNotes& notes)
        : m_drawing(drawing), m_polylines(notes.polylines), m_faceEdges(notes.faceEdges), m_notes(notes)
    {
    }

    void Finish()
    {
        EndPending();
        if (m_block)
            endBlock();
    }

    void setVariableInt(const std::string& key, int value, int /*code*/) override
    {
        if (key == "$INSUNITS")
            m_drawing.insUnits = value;
    }

    // A text keeps at most so many characters, a hatch so many boundary points.
    static constexpr size_t kMaxText = 4096;
    static constexpr size_t kMaxHatchPoints = 65536;

    void addLayer(const DL_LayerData& data) override
    {
        CadLayer layer;
        layer.name = data.name;
        const int color = getAttributes().getColor();
        layer.off = data.off || color < 0;
        // dxflib hands a layer without its colour over as BYLAYER (256), which a layer cannot be;
        // it keeps the layer's default (as it keeps one of BYBLOCK, 0).
        if (std::llabs(color) != 256 && color != 0)
            layer.color = int(std::clamp<long long>(std::llabs(color), 1, 255));
        const int color24 = getAttributes().getColor24();
        layer.trueColor = color24 >= 0 ? (color24 & 0xFFFFFF) : -1;
        layer.frozen = (data.flags & 1) != 0;
        layer.lineweight = std::clamp(getAttributes().getWidth(), -3, 211);
        m_drawing.layers.push_back(std::move(layer));
    }

    void addBlock(const DL_BlockData& data) override
    {
        EndPending();
        m_block = std::make_unique<CadBlock>();
        m_block->name = data.name;
        m_block->base = {data.bpx, data.bpy, data.bpz};
        if (!Finite(m_block->base))
            m_block->base = {};
    }

    void endBlock() override
    {
        EndPending();
        if (m_block)
            m_drawing.blocks.push_back(std::move(*m_block));
        m_block.reset();
    }

    void addPoint(const DL_PointData& d) override
    {
        CadEntity e = Begin(CadEntity::Point, "POINT");
        e.points = {{d.x, d.y, d.z}};
        Add(std::move(e));
    }

    void addLine(const DL_LineData& d) override
    {
        CadEntity e = Begin(CadEntity::Line, "LINE");
        e.points = {{d.x1, d.y1, d.z1}, {d.x2, d.y2, d.z2}};
        Add(std::move(e));
    }

    void addArc(const DL_ArcData& d) override
    {
        CadEntity e = Begin(CadEntity::Arc, "ARC");
        e.points = {{d.cx, d.cy, d.cz}};
        e.radius = d.radius;
        e.startAngle = d.angle1;
        e.endAngle = d.angle2;
        Add(std::move(e));
    }

    void addCircle(const DL_CircleData& d) override
    {
        CadEntity e = Begin(CadEntity::Circle, "CIRCLE");
        e.points = {{d.cx, d.cy, d.cz}};
        e.radius = d.radius;
        Add(std::move(e));
    }

    void addPolyline(const DL_PolylineData& d) override
    {
        EndPending();
        const CadPolylineNote note = m_next < m_polylines.size() ? m_polylines[m_next] : CadPolylineNote{};
        ++m_next;
        // Polygon meshes (16) and polyface meshes (64) are surfaces, not lines: their vertices
        // and faces come along for drawing them.
        const bool mesh = !note.lightweight && (d.flags & (16 | 64)) != 0;
        m_mesh = {};
        if (mesh) {
            m_mesh.active = true;
            m_mesh.polyface = (d.flags & 64) != 0;
            m_mesh.closedM = (d.flags & 1) != 0;
            m_mesh.closedN = (d.flags & 32) != 0;
            m_mesh.m = d.m;
            m_mesh.n = d.n;
            m_mesh.faces =
                m_next - 1 < m_polylines.size() ? &m_polylines[m_next - 1].faces : nullptr;
        }
        m_pending = std::make_unique<CadEntity>(Begin(mesh ? CadEntity::Other : CadEntity::Polyline,
                                                       note.lightweight ? "LWPOLYLINE" : "POLYLINE"));
        m_pending->closed = (d.flags & 1) != 0;
        m_pending->is3d = !note.lightweight && (d.flags & 8) != 0;
        m_pending->elevation = note.lightweight ? d.elevation : note.elevation;
        if (!std::isfinite(m_pending->elevation))
            m_pending->elevation = 0;
        m_endsAtEntity = note.lightweight;
    }

    void addVertex(const DL_VertexData& d) override
    {
        if (!m_pending)
            return;
        if (m_pending->kind == CadEntity::Polyline) {
            m_pending->points.push_back({d.x, d.y, m_pending->is3d ? d.z : m_pending->elevation});
            m_pending->bulges.push_back(std::isfinite(d.bulge) ? d.bulge : 0.0);
        } else if (m_mesh.active && m_pending->type == "POLYLINE") {
            m_pending->points.push_back({d.x, d.y, d.z});
        }
    }

    // A lightweight polyline and a spline hand over all their points before their end; an
    // old-style polyline ends with its SEQEND.
    void endEntity() override
    {
        if (m_endsAtEntity)
            EndPending();
    }

    void addSpline(const DL_SplineData& d) override
    {
        m_pending = std::make_unique<CadEntity>(Begin(CadEntity::Spline, "SPLINE"));
        const CadSplineNote stated =
            m_nextSpline < m_notes.splines.size() ? m_notes.splines[m_nextSpline] : CadSplineNote{};
        ++m_nextSpline;
        // dxflib makes a spline without flags rational (4); the flags are bits, none set.
        const int flags = stated.flags ? d.flags : 0;
        m_pending->degree = int(std::min(d.degree, 32u));
        m_splineDegreeStated = stated.degree;
        m_pending->closed = (flags & 1) != 0;
        m_pending->rational = (flags & 4) != 0;
        m_endsAtEntity = true;
    }
    void addControlPoint(const DL_ControlPointData& d) override
    {
        if (m_pending && m_pending->kind == CadEntity::Spline) {
            m_pending->points.push_back({d.x, d.y, d.z});
            m_pending->weights.push_back(std::isfinite(d.w) && d.w > 0 ? d.w : 1.0);
        }
    }
    void addFitPoint(const DL_FitPointData& d) override
    {
        if (m_pending && m_pending->kind == CadEntity::Spline)
            m_pending->fitPoints.push_back({d.x, d.y, d.z});
    }
    void addKnot(const DL_KnotData& d) override
    {
        if (m_pending && m_pending->kind == CadEntity::Spline)
            m_pending->knots.push_back(d.k);
    }

    void addEllipse(const DL_EllipseData& d) override
    {
        CadEntity e = Begin(CadEntity::Ellipse, "ELLIPSE");
        e.points = {{d.cx, d.cy, d.cz}};
        e.majorAxis = {d.mx, d.my, d.mz};
        e.ratio = d.ratio;
        e.startAngle = d.angle1;
        e.endAngle = d.angle2;
        if (!Finite(e.majorAxis) || !std::isfinite(e.ratio))
            return;
        Add(std::move(e));
    }
    void endSequence() override { EndPending(); }

    void addInsert(const DL_InsertData& d) override
    {
        CadEntity e = Begin(CadEntity::Insert, "INSERT");
        e.points = {{d.ipx, d.ipy, d.ipz}};
        e.block = d.name;
        e.scale = {d.sx, d.sy, d.sz};
        e.rotation = d.angle;
        if (!Finite(e.scale))
            e.scale = {1, 1, 1};
        if (!std::isfinite(e.rotation))
            e.rotation = 0;
        Add(std::move(e));
    }

    // Counted on their layers, drawn as nothing the import makes lines of.
    void addXLine(const DL_XLineData&) override { AddOther("XLINE"); }
    void addRay(const DL_RayData&) override { AddOther("RAY"); }
    void addMText(const DL_MTextData& d) override
    {
        CadEntity e = Begin(CadEntity::Other, "MTEXT");
        e.points = {{d.ipx, d.ipy, d.ipz}};
        e.text = d.text.substr(0, kMaxText);
        e.textHeight = std::isfinite(d.height) ? d.height : 0;
        e.textAngle = std::isfinite(d.angle) ? d.angle : 0;
        Add(std::move(e));
    }
    void addText(const DL_TextData& d) override
    {
        CadEntity e = Begin(CadEntity::Other, "TEXT");
        e.points = {{d.ipx, d.ipy, d.ipz}};
        e.text = d.text.substr(0, kMaxText);
        e.textHeight = std::isfinite(d.height) ? d.height : 0;
        e.textAngle = std::isfinite(d.angle) ? d.angle : 0;
        Add(std::move(e));
    }
    void addArcAlignedText(const DL_ArcAlignedTextData&) override { AddOther("ARCALIGNEDTEXT"); }
    void addDimAlign(const DL_DimensionData&, const DL_DimAlignedData&) override { AddOther("DIMENSION"); }
    void addDimLinear(const DL_DimensionData&, const DL_DimLinearData&) override { AddOther("DIMENSION"); }
    void addDimRadial(const DL_DimensionData&, const DL_DimRadialData&) override { AddOther("DIMENSION"); }
    void addDimDiametric(const DL_DimensionData&, const DL_DimDiametricData&) override { AddOther("DIMENSION"); }
    void addDimAngular(const DL_DimensionData&, const DL_DimAngular2LData&) override { AddOther("DIMENSION"); }
    void addDimAngular3P(const DL_DimensionData&, const DL_DimAngular3PData&) override { AddOther("DIMENSION"); }
    void addDimOrdinate(const DL_DimensionData&, const DL_DimOrdinateData&) override { AddOther("DIMENSION"); }
    void addLeader(const DL_LeaderData&) override { AddOther("LEADER"); }
    // A hatch hands over its loops and their edges after itself; it ends with the next entity.
    void addHatch(const DL_HatchData& d) override
    {
        m_pending = std::make_unique<CadEntity>(Begin(CadEntity::Other, "HATCH"));
        m_pending->solidFill = d.solid;
        m_endsAtEntity = false;
        m_hatch = m_nextHatch < m_notes.hatches.size() ? &m_notes.hatches[m_nextHatch] : nullptr;
        ++m_nextHatch;
        m_hatchLoop = 0;
        m_hatchEdge = 0;
    }
    void addHatchLoop(const DL_HatchLoopData& d) override
    {
        ++m_hatchLoop;
        m_hatchEdge = 0;
        // A loop that is not the one followed: none of its edges can be told.
        if (m_hatch && (m_hatchLoop > m_hatch->loops.size() ||
                        m_hatch->loops[m_hatchLoop - 1].size() != size_t(std::max(d.numEdges, 0))))
            m_hatch = nullptr;
        if (m_pending && m_pending->type == "HATCH" && m_pending->loopStarts.size() < kMaxHatchPoints)
            m_pending->loopStarts.push_back(uint32_t(m_pending->points.size()));
    }
    void addHatchEdge(const DL_HatchEdgeData& d) override
    {
        const CadHatchEdgeNote* note = nullptr;
        if (m_hatch && m_hatch->trusted && m_hatchLoop >= 1 && m_hatchEdge < m_hatch->loops[m_hatchLoop - 1].size())
            note = &m_hatch->loops[m_hatchLoop - 1][m_hatchEdge];
        ++m_hatchEdge;
        if (!note || !m_pending || m_pending->type != "HATCH" || m_pending->loopStarts.empty() ||
            m_pending->points.size() >= kMaxHatchPoints)
            return;
        // Only what the file set is read: an edge without a point, radius or angle it needs is
        // left out, and an arc without its direction flag runs counter-clockwise.
        auto has = [&](uint16_t fields) { return (note->fields & fields) == fields; };
        std::vector<CadPoint>& points = m_pending->points;
        const size_t loopStart = m_pending->loopStarts.back();
        auto put = [&](double x, double y) {
            if (!std::isfinite(x) || !std::isfinite(y))
                return;
            if (points.size() > loopStart && points.back().x == x && points.back().y == y)
                return;
            points.push_back({x, y, 0});
        };
        if (note->type == 1 && has(kEdgeX1 | kEdgeY1 | kEdgeX2 | kEdgeY2)) {
            put(d.x1, d.y1);
            put(d.x2, d.y2);
        } else if (note->type == 2 && has(kEdgeCx | kEdgeCy | kEdgeRadius | kEdgeAngle1 | kEdgeAngle2) &&
                   std::isfinite(d.radius) && d.radius > 0) {
            // Arcs of the boundary, in 16 steps.
            double a0 = d.angle1, a1 = d.angle2;
            if (!std::isfinite(a0) || !std::isfinite(a1))
                return;
            const bool ccw = has(kEdgeCcw) ? d.ccw : true;
            if (!ccw) {
                a0 = -a0;
                a1 = -a1;
            }
            if (a1 < a0)
                a1 += 2 * 3.14159265358979323846;
            for (int k = 0; k <= 16; ++k) {
                const double a = a0 + (a1 - a0) * k / 16;
                put(d.cx + d.radius * std::cos(a), d.cy + d.radius * std::sin(a));
            }
        }
    }
    void addTrace(const DL_TraceData&) override { AddOther("TRACE"); }
    void add3dFace(const DL_3dFaceData& d) override
    {
        CadEntity e = Begin(CadEntity::Other, "3DFACE");
        const CadCornerNote corners =
            m_nextFace < m_notes.faceCorners.size() ? m_notes.faceCorners[m_nextFace] : CadCornerNote{};
        e.points = {{d.x[0], d.y[0], d.z[0]},
                    {d.x[1], d.y[1], d.z[1]},
                    {d.x[2], d.y[2], d.z[2]},
                    FourthCorner(d.x, d.y, d.z, corners)};
        CadFace face;
        face.corners[0] = 0, face.corners[1] = 1, face.corners[2] = 2, face.corners[3] = 3;
        // Flags 1, 2, 4, 8 hide the edges from the first, second, third and fourth corner.
        const uint8_t hidden = m_nextFace < m_faceEdges.size() ? m_faceEdges[m_nextFace] : 0;
        ++m_nextFace;
        face.visibleEdges = uint8_t(~hidden & 15);
        e.faces.push_back(face);
        Add(std::move(e));
    }
    void addSolid(const DL_SolidData& d) override
    {
        CadEntity e = Begin(CadEntity::Other, "SOLID");
        const CadCornerNote corners =
            m_nextSolid < m_notes.solidCorners.size() ? m_notes.solidCorners[m_nextSolid] : CadCornerNote{};
        ++m_nextSolid;
        // Corners 1, 2, 4, 3: the file's third and fourth corners are crossed.
        e.points = {{d.x[0], d.y[0], d.z[0]}, {d.x[1], d.y[1], d.z[1]}, FourthCorner(d.x, d.y, d.z, corners),
                    {d.x[2], d.y[2], d.z[2]}};
        e.solidFill = true;
        Add(std::move(e));
    }
    void addImage(const DL_ImageData&) override { AddOther("IMAGE"); }

private:
    // dxflib gives a missing fourth corner 0; the format makes it the third.
    static CadPoint FourthCorner(const double* x, const double* y, const double* z, const CadCornerNote& stated)
    {
        return {stated.x4 ? x[3] : x[2], stated.y4 ? y[3] : y[2], stated.z4 ? z[3] : z[2]};
    }

    CadEntity Begin(CadEntity::Kind kind, const char* type)
    {
        EndPending();
        CadEntity e;
        e.kind = kind;
        e.type = type;
        const DL_Attributes& a = getAttributes();
        e.layer = a.getLayer();
        e.color = a.getColor();
        const int color24 = a.getColor24();
        e.trueColor = color24 >= 0 ? (color24 & 0xFFFFFF) : -1;
        e.lineweight = std::clamp(a.getWidth(), -3, 211);
        m_paperSpace = a.isInPaperSpace();
        if (DL_Extrusion* ex = getExtrusion()) {
            const double* dir = ex->getDirection();
            if (dir && std::isfinite(dir[0]) && std::isfinite(dir[1]) && std::isfinite(dir[2]))
                e.normal = {dir[0], dir[1], dir[2]};
        }
        return e;
    }

    void AddOther(const char* type)
    {
        Add(Begin(CadEntity::Other, type));
    }

    void Add(CadEntity e)
    {
        if (!m_block && m_paperSpace)
            return;
        for (const CadPoint& p : e.points)
            if (!Finite(p))
                return;
        if (!std::isfinite(e.radius) || !std::isfinite(e.startAngle) || !std::isfinite(e.endAngle))
            return;
        for (const CadPoint& p : e.fitPoints)
            if (!Finite(p))
                return;
        for (double k : e.knots)
            if (!std::isfinite(k))
                return;
        (m_block ? m_block->entities : m_drawing.entities).push_back(std::move(e));
    }

    void EndPending()
    {
        if (!m_pending)
            return;
        std::unique_ptr<CadEntity> done = std::move(m_pending);
        m_endsAtEntity = false;
        if (m_mesh.active && done->type == "POLYLINE")
            MakeMeshFaces(*done);
        // A spline without its degree has the one its knots and control points make: a spline
        // of degree p has p + 1 knots more than control points.
        if (done->kind == CadEntity::Spline && !m_splineDegreeStated &&
            done->knots.size() > done->points.size() + 1)
            done->degree = int(std::min<size_t>(done->knots.size() - done->points.size() - 1, 32));
        m_splineDegreeStated = true;
        m_mesh = {};
        Add(std::move(*done));
    }

    // The faces of a mesh whose vertices are all read: a polyface mesh's from its face records,
    // a polygon mesh's from its grid of m by n vertices. Faces naming vertices the mesh does not
    // have are left out.
    void MakeMeshFaces(CadEntity& e) const
    {
        const size_t count = e.points.size();
        if (m_mesh.polyface) {
            if (!m_mesh.faces)
                return;
            for (const std::array<int32_t, 4>& record : *m_mesh.faces) {
                uint32_t corners[4];
                bool shown[4];
                int n = 0;
                bool valid = true;
                for (int32_t number : record) {
                    if (number == 0)
                        continue;
                    const uint64_t index =
                        uint64_t(number < 0 ? -int64_t(number) : int64_t(number)) - 1;
                    if (index >= count) {
                        valid = false;
                        break;
                    }
                    corners[n] = uint32_t(index);
                    shown[n] = number > 0;
                    ++n;
                }
                if (!valid || n < 2)
                    continue;
                // Fewer corners repeat the last one, so that the edge back to the first stays
                // the last edge.
                CadFace face;
                face.visibleEdges = 0;
                for (int k = 0; k < 4; ++k)
                    face.corners[k] = corners[std::min(k, n - 1)];
                for (int k = 0; k < n; ++k)
                    if (shown[k])
                        face.visibleEdges |= uint8_t(1u << (k == n - 1 ? 3 : k));
                e.faces.push_back(face);
            }
            return;
        }
        const uint64_t m = m_mesh.m, n = m_mesh.n;
        if (m < 2 || n < 2 || m * n > count)
            return;
        const uint64_t rows = m_mesh.closedM ? m : m - 1, columns = m_mesh.closedN ? n : n - 1;
        for (uint64_t i = 0; i < rows; ++i)
            for (uint64_t j = 0; j < columns; ++j) {
                const uint64_t i1 = (i + 1) % m, j1 = (j + 1) % n;
                CadFace face;
                face.corners[0] = uint32_t(i * n + j);
                face.corners[1] = uint32_t(i * n + j1);
                face.corners[2] = uint32_t(i1 * n + j1);
                face.corners[3] = uint32_t(i1 * n + j);
                e.faces.push_back(face);
            }
    }

    CadDrawing& m_drawing;
    const std::vector<CadPolylineNote>& m_polylines;
    size_t m_next = 0;
    const std::vector<uint8_t>& m_faceEdges;
    size_t m_nextFace = 0;
    const CadNotes& m_notes;
    size_t m_nextSolid = 0, m_nextSpline = 0, m_nextHatch = 0;
    // The hatch being handed over as followed, with the loop (1-based) and edge it is at; none
    // when dxflib hands over other loops than those followed.
    const CadHatchNote* m_hatch = nullptr;
    size_t m_hatchLoop = 0, m_hatchEdge = 0;
    bool m_splineDegreeStated = true;
    // The mesh being read, when the pending polyline is one.
    struct MeshState
    {
        bool active = false, polyface = false, closedM = false, closedN = false;
        unsigned m = 0, n = 0;
        const std::vector<std::array<int32_t, 4>>* faces = nullptr;
    } m_mesh;
    std::unique_ptr<CadBlock> m_block;
    std::unique_ptr<CadEntity> m_pending;
    bool m_endsAtEntity = false;
    bool m_paperSpace = false;
};

} // namespace

CadDrawing::Format CadDrawing::Sniff(const void* data, size_t size)
{
    const std::string_view head(static_cast<const char*>(data), data ? std::min<size_t>(size, 32) : 0);
    if (head.size() >= 6 && head.substr(0, 4) == "AC10")
        return Dwg;
    if (head.starts_with("AutoCAD Binary DXF"))
        return BinaryDxf;
    if (head.empty())
        return Unknown;
    return Dxf;
}

namespace {

uint32_t ComputedIndexColor(int index)
{
    static constexpr uint32_t kFirst[10] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                            0x0000FF, 0xFF00FF, 0x000000, 0x808080, 0xC0C0C0};
    static constexpr uint32_t kGreys[6] = {0x333333, 0x505050, 0x696969, 0x828282, 0xBEBEBE, 0xFFFFFF};
    if (index < 10)
        return kFirst[index];
    if (index >= 250)
        return kGreys[index - 250];
    // Hues every 15 degrees, each in five shades, every second one paler.
    static constexpr double kValues[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
    const double hue = (index / 10 - 1) * 15.0 / 60.0;
    const double value = kValues[(index % 10) / 2];
    const double saturation = index % 2 ? 0.5 : 1.0;
    const int sector = int(hue) % 6;
    const double f = hue - std::floor(hue);
    const double p = value * (1 - saturation), q = value * (1 - saturation * f), t = value * (1 - saturation * (1 - f));
    const double rgb[6][3] = {{value, t, p}, {q, value, p}, {p, value, t}, {p, q, value}, {t, p, value}, {value, p, q}};
    auto channel = [](double c) { return uint32_t(std::lround(std::clamp(c, 0.0, 1.0) * 255)); };
    return channel(rgb[sector][0]) << 16 | channel(rgb[sector][1]) << 8 | channel(rgb[sector][2]);
}

} // namespace

uint32_t CadDrawing::IndexColor(int index)
{
    // Asked for every entity of every walk of a drawing: the 256 colours are worked out once.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> colours{};
        for (int i = 0; i < 256; ++i)
            colours[size_t(i)] = ComputedIndexColor(i);
        return colours;
    }();
    return index < 0 || index > 255 ? 0 : table[size_t(index)];
}

void CadDrawing::Clear()
{
    insUnits = 0;
    layers.clear();
    entities.clear();
    blocks.clear();
    m_layerIndex.clear();
    m_blockIndex.clear();
}

namespace {
std::string LowerCadName(const std::string& name)
{
    std::string out = name;
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

void CadDrawing::Index()
{
    m_layerIndex.clear();
    m_blockIndex.clear();
    for (size_t i = 0; i < layers.size(); ++i)
        m_layerIndex.emplace(layers[i].name, i);
    for (size_t i = 0; i < blocks.size(); ++i)
        m_blockIndex.emplace(LowerCadName(blocks[i].name), i);
}

const CadLayer* CadDrawing::FindLayer(const std::string& name) const
{
    const auto it = m_layerIndex.find(name);
    return it == m_layerIndex.end() || it->second >= layers.size() ? nullptr : &layers[it->second];
}

const CadBlock* CadDrawing::FindBlock(const std::string& name) const
{
    const auto it = m_blockIndex.find(LowerCadName(name));
    return it == m_blockIndex.end() || it->second >= blocks.size() ? nullptr : &blocks[it->second];
}

bool CadDrawing::Read(const void* data, size_t size)
{
    Clear();
    m_error.clear();
    switch (Sniff(data, size)) {
    case Unknown:
        m_error = "the file is empty";
        return false;
    case Dwg:
        m_error = "the file is a DWG drawing, which is not read";
        return false;
    case BinaryDxf:
        m_error = "the file is a binary DXF drawing, which is not read";
        return false;
    case Dxf:
        break;
    }
    std::string_view bytes(static_cast<const char*>(data), size);
    // Some writers start the text with a byte order mark.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    if (bytes.find('\0') != std::string_view::npos) {
        m_error = "the file is no text drawing";
        return false;
    }
    CadNotes notes;
    size_t end = 0;
    if (!CheckCadGroups(bytes, notes, end, m_error)) {
        if (m_error.empty())
            m_error = "the file holds no drawing";
        return false;
    }
    try {
        std::istringstream in{std::string(bytes.substr(0, end))};
        DL_Dxf dxf;
        CadReader reader(*this, notes);
        if (!dxf.in(in, &reader)) {
            Clear();
            m_error = "the drawing cannot be read";
            return false;
        }
        reader.Finish();
        Index();
    } catch (const std::exception& e) {
        Clear();
        m_error = std::string("the drawing cannot be read: ") + e.what();
        return false;
    }
    return true;
}
