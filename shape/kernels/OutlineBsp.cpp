#include "shape/kernels/OutlineBsp.h"
#include "core/MeshVertex.h"
#include "core/Polyline.h"
#include "core/PolylineEdit.h"
#include "shape/kernels/OutlineBspNode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr float kSplitEpsilon = 1e-5f;
// Outlines up to this many edges build their tree in outline order.
constexpr size_t kInOrderEdges = 16;
constexpr int kScratchSize = 40;
// Outlines up to this many edges keep their edges' boxes for the polygons that meet none.
constexpr size_t kBoxedEdges = 2048;

// Plan coordinates and interpolation of each vertex layout; every float is interpolated alike.
float VertexPlanX(const Vec2& v) { return v.x; }
float VertexPlanZ(const Vec2& v) { return v.y; }
float VertexPlanX(const Vec3& v) { return v.x; }
float VertexPlanZ(const Vec3& v) { return v.z; }
float VertexPlanX(const MeshVertex& v) { return v.position.x; }
float VertexPlanZ(const MeshVertex& v) { return v.position.z; }
float VertexPlanX(const ClipVertex& v) { return v[0]; }
float VertexPlanZ(const ClipVertex& v) { return v[2]; }

template <class V>
V LerpVertex(const V& from, const V& to, float t)
{
    constexpr size_t count = sizeof(V) / sizeof(float);
    static_assert(sizeof(V) == count * sizeof(float), "vertex layouts are plain floats");
    const float* a = reinterpret_cast<const float*>(&from);
    const float* b = reinterpret_cast<const float*>(&to);
    V out = from;
    float* o = reinterpret_cast<float*>(&out);
    for (size_t k = 0; k < count; ++k)
        o[k] = a[k] + (b[k] - a[k]) * t;
    return out;
}

// The crossing on the way from V back to P.
template <class V>
V SplitCrossing(const V& v, const V& p, float valueV, float valueP)
{
    float den = valueV - valueP;
    if (std::fabs(den) < kSplitEpsilon)
        den = 9999999.0f;
    return LerpVertex(v, p, valueV / den);
}

// Signed values and sides of one piece, in fixed storage for the usual short pieces.
class Classified
{
public:
    template <class V>
    Classified(const OutlineBspNode& node, const std::vector<V>& piece, float tolerance)
    {
        const size_t n = piece.size();
        if (n > kScratchSize) {
            m_heapValues.resize(n);
            m_heapSides.resize(n);
            m_values = m_heapValues.data();
            m_sides = m_heapSides.data();
        }
        for (size_t i = 0; i < n; ++i) {
            const float v = node.Value(VertexPlanX(piece[i]), VertexPlanZ(piece[i]));
            m_values[i] = v;
            m_sides[i] = v < -tolerance ? -1 : (v > tolerance ? 1 : 0);
            if (m_sides[i] != 0 && m_first < 0)
                m_first = static_cast<int>(i);
            if (m_first >= 0 && m_sides[i] == -m_sides[m_first])
                m_spans = true;
        }
    }
    float Value(size_t i) const { return m_values[i]; }
    int Side(size_t i) const { return m_sides[i]; }
    int First() const { return m_first; }  // -1 when every vertex lies on the line
    int FirstSide() const { return m_first >= 0 ? m_sides[m_first] : 0; }
    bool Spans() const { return m_spans; }

private:
    float m_fixedValues[kScratchSize];
    signed char m_fixedSides[kScratchSize];
    std::vector<float> m_heapValues;
    std::vector<signed char> m_heapSides;
    float* m_values = m_fixedValues;
    signed char* m_sides = m_fixedSides;
    int m_first = -1;
    bool m_spans = false;
};

template <class V>
using Pieces = std::vector<std::vector<V>>;

// Splits a polygon at the node line into its negative part and its positive part.
template <class V>
void SplitPolygon(const std::vector<V>& piece, const Classified& c, std::vector<V>& negative,
                  std::vector<V>& positive)
{
    const size_t n = piece.size();
    const size_t start = static_cast<size_t>(c.First());
    int current = c.Side(start);
    bool previousOnLine = false;
    auto part = [&](int side) -> std::vector<V>& { return side < 0 ? negative : positive; };
    for (size_t k = 1; k <= n; ++k) {
        const size_t i = (start + k) % n;
        const size_t p = (i + n - 1) % n;
        const int side = c.Side(i);
        if (side == 0 || side == current) {
            part(current).push_back(piece[i]);
            previousOnLine = side == 0;
            continue;
        }
        V x = piece[p];
        if (!previousOnLine) {
            x = SplitCrossing(piece[i], piece[p], c.Value(i), c.Value(p));
            part(current).push_back(x);
        }
        current = side;
        part(current).push_back(x);
        part(current).push_back(piece[i]);
        previousOnLine = false;
    }
}

// Splits a polyline at the node line into pieces of each side.
template <class V>
void SplitPolyline(const std::vector<V>& piece, const Classified& c, Pieces<V>& negative,
                   Pieces<V>& positive)
{
    const size_t first = static_cast<size_t>(c.First());
    int current = c.Side(first);
    auto pieces = [&](int side) -> Pieces<V>& { return side < 0 ? negative : positive; };
    pieces(current).emplace_back(piece.begin(), piece.begin() + first + 1);
    std::vector<V>* open = &pieces(current).back();
    bool previousOnLine = false;
    for (size_t i = first + 1; i < piece.size(); ++i) {
        const int side = c.Side(i);
        if (side == 0 || side == current) {
            open->push_back(piece[i]);
            previousOnLine = side == 0;
            continue;
        }
        const V x = SplitCrossing(piece[i], piece[i - 1], c.Value(i), c.Value(i - 1));
        if (!previousOnLine)
            open->push_back(x);
        current = side;
        pieces(current).push_back({x, piece[i]});
        open = &pieces(current).back();
        previousOnLine = false;
    }
}

// Carries pieces down the tree and hands them to the kept or rest list where they leave it.
template <class V, bool Polygon>
class Descent
{
public:
    Descent(float tolerance, bool keepOutside, Pieces<V>& kept, Pieces<V>* rest)
        : m_tolerance(tolerance), m_keptSide(keepOutside ? 1 : -1), m_kept(kept), m_rest(rest)
    {
    }

    void Run(const OutlineBspNode& node, std::vector<V> piece)
    {
        if (piece.size() < (Polygon ? 3u : 2u))
            return;
        const Classified c(node, piece, m_tolerance);
        if (!c.Spans()) {
            // A piece lying on the line follows the kept side.
            const int side = c.FirstSide() != 0 ? c.FirstSide() : m_keptSide;
            Send(node, side, std::move(piece));
            return;
        }
        const int other = -m_keptSide;
        const bool otherReceived = Child(node, other) || m_rest;
        if (!otherReceived)
            m_lostAny = true;
        Pieces<V> negative, positive;
        if constexpr (Polygon) {
            negative.emplace_back();
            positive.emplace_back();
            SplitPolygon(piece, c, negative.back(), positive.back());
        } else {
            SplitPolyline(piece, c, negative, positive);
        }
        Pieces<V>& keptParts = m_keptSide < 0 ? negative : positive;
        Pieces<V>& otherParts = m_keptSide < 0 ? positive : negative;
        if (Child(node, m_keptSide)) {
            if (otherReceived)
                for (std::vector<V>& part : otherParts)
                    Send(node, other, std::move(part));
            for (std::vector<V>& part : keptParts)
                Send(node, m_keptSide, std::move(part));
        } else {
            for (std::vector<V>& part : keptParts)
                Send(node, m_keptSide, std::move(part));
            if (otherReceived)
                for (std::vector<V>& part : otherParts)
                    Send(node, other, std::move(part));
        }
    }

private:
    static const OutlineBspNode* Child(const OutlineBspNode& node, int side)
    {
        return side < 0 ? node.left.get() : node.right.get();
    }

    void Send(const OutlineBspNode& node, int side, std::vector<V> piece)
    {
        if (const OutlineBspNode* child = Child(node, side))
            Run(*child, std::move(piece));
        else if (side == m_keptSide)
            m_kept.push_back(std::move(piece));
        else {
            m_lostAny = true;
            if (m_rest)
                m_rest->push_back(std::move(piece));
        }
    }

public:
    // Whether some of what was run down the tree left it on the side that is not kept.
    bool LostAny() const { return m_lostAny; }

private:
    bool m_lostAny = false;
    float m_tolerance;
    int m_keptSide;
    Pieces<V>& m_kept;
    Pieces<V>* m_rest;
};

template <class V>
bool OverlapsTreeBounds(const std::vector<V>& input, const Box3& bounds)
{
    float minX = kNone, maxX = -kNone, minZ = kNone, maxZ = -kNone;
    for (const V& v : input) {
        minX = std::min(minX, VertexPlanX(v));
        maxX = std::max(maxX, VertexPlanX(v));
        minZ = std::min(minZ, VertexPlanZ(v));
        maxZ = std::max(maxZ, VertexPlanZ(v));
    }
    return !(minX > bounds.maxX || maxX < bounds.minX || minZ > bounds.maxZ || maxZ < bounds.minZ);
}

bool SameClipPoint(const Vec2& a, const Vec2& b)
{
    return std::fabs(a.x - b.x) <= kSplitEpsilon && std::fabs(a.y - b.y) <= kSplitEpsilon;
}
bool SameClipPoint(const Vec3& a, const Vec3& b)
{
    return std::fabs(a.x - b.x) <= kSplitEpsilon && std::fabs(a.y - b.y) <= kSplitEpsilon &&
           std::fabs(a.z - b.z) <= kSplitEpsilon;
}

// Joins pieces (from index first on) whose end meets another's start.
template <class V>
void JoinClippedPieces(Pieces<V>& pieces, size_t first)
{
    for (size_t a = first; a < pieces.size(); ++a) {
        for (size_t b = a + 1; b < pieces.size();) {
            std::vector<V>& pa = pieces[a];
            std::vector<V>& pb = pieces[b];
            if (pa.empty() || pb.empty()) {
                ++b;
            } else if (SameClipPoint(pa.back(), pb.front())) {
                pa.insert(pa.end(), pb.begin() + 1, pb.end());
                pieces.erase(pieces.begin() + b);
                b = a + 1;
            } else if (SameClipPoint(pb.back(), pa.front())) {
                pb.insert(pb.end(), pa.begin() + 1, pa.end());
                pieces.erase(pieces.begin() + a);
                a = first;  // the list shifted under a
                b = a + 1;
                if (a >= pieces.size())
                    break;
            } else {
                ++b;
            }
        }
    }
}

template <class V>
void ClipPolylineIn(const OutlineBsp& tree, const OutlineBspNode* root, float tolerance,
                    const std::vector<V>& polyline, Pieces<V>& kept)
{
    if (!root || !OverlapsTreeBounds(polyline, tree.Bounds())) {
        if (tree.KeepOutside())
            kept.push_back(polyline);
        return;
    }
    const size_t first = kept.size();
    Descent<V, false>(tolerance, tree.KeepOutside(), kept, nullptr).Run(*root, polyline);
    if (kept.size() > 1)
        kept.erase(std::remove_if(kept.begin(), kept.end(),
                                  [](const std::vector<V>& p) { return p.size() < 2; }),
                   kept.end());
    JoinClippedPieces(kept, std::min(first, kept.size()));
}

template <class V>
void SplitPolygonIn(const OutlineBsp& tree, const OutlineBspNode* root, float tolerance,
                    bool keepOutside, const std::vector<V>& polygon, Pieces<V>& kept,
                    Pieces<V>* rest)
{
    if (!root) {
        kept.push_back(polygon);
        return;
    }
    if (!OverlapsTreeBounds(polygon, tree.Bounds())) {
        if (keepOutside)
            kept.push_back(polygon);
        else if (rest)
            rest->push_back(polygon);
        return;
    }
    // A polygon that comes near none of the outline's edges lies wholly on one side of it: it goes
    // where one of its points goes. Its descent would cut it along every line of the tree it spans
    // and carry each piece on down; for an outline that bends one way the tree is a chain as long
    // as the outline (every edge lies inside every other), so that cost the length of the outline
    // times the pieces for every polygon near it, as each step of a flight is cut by all above it.
    if (polygon.size() >= 3) {
        float minX = kNone, maxX = -kNone, minZ = kNone, maxZ = -kNone;
        for (const V& v : polygon) {
            minX = std::min(minX, VertexPlanX(v));
            maxX = std::max(maxX, VertexPlanX(v));
            minZ = std::min(minZ, VertexPlanZ(v));
            maxZ = std::max(maxZ, VertexPlanZ(v));
        }
        if (std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minZ) && std::isfinite(maxZ) &&
            !tree.NearEdges(minX, maxX, minZ, maxZ)) {
            const int side = tree.LeafSide(VertexPlanX(polygon[0]), VertexPlanZ(polygon[0]));
            if (side == (keepOutside ? 1 : -1))
                kept.push_back(polygon);
            else if (rest)
                rest->push_back(polygon);
            return;
        }
    }
    // A polygon that the tree keeps whole (or sends whole to the rest) stays one polygon: the lines
    // of an outline reach past it, and pieces cut along lines that never meet the outline only
    // multiply under the next outline of a list (a flight of stairs clips each step by every
    // step above it).
    const size_t keptBefore = kept.size();
    const size_t restBefore = rest ? rest->size() : 0;
    Descent<V, true> descent(tolerance, keepOutside, kept, rest);
    descent.Run(*root, polygon);
    if (!descent.LostAny()) {
        kept.resize(keptBefore);
        kept.push_back(polygon);
    } else if (rest && kept.size() == keptBefore) {
        rest->resize(restBefore);
        rest->push_back(polygon);
    }
}

} // namespace

OutlineBsp::OutlineBsp() = default;
OutlineBsp::~OutlineBsp() = default;

void OutlineBsp::Build(std::vector<Vec2>& outline, float lowest, float highest, bool keepOutside,
                       float simplifyTolerance)
{
    std::vector<std::vector<Vec2>> loops(1);
    loops[0].swap(outline);
    BuildLoops(loops, lowest, highest, keepOutside, simplifyTolerance);
    outline.swap(loops[0]);
}

void OutlineBsp::BuildLoops(std::vector<std::vector<Vec2>>& loops, float lowest, float highest,
                            bool keepOutside, float simplifyTolerance)
{
    m_root.reset();
    m_edgeBoxes.clear();
    m_bounds = kEmptyBox3;
    m_keepOutside = keepOutside;
    struct Edge
    {
        Vec2 a, b;
        float nx, ny, d;
    };
    std::vector<Edge> edges;
    for (size_t k = 0; k < loops.size(); ++k) {
        std::vector<Vec2>& outline = loops[k];
        if (simplifyTolerance > 0.0f)
            SimplifyPolyline2D(outline, true, nullptr, simplifyTolerance, 9999999.0f);
        const size_t n = outline.size();
        if (n < 3)
            continue;
        if (PolygonIsClockwise(outline) != (k == 0))
            std::reverse(outline.begin(), outline.end());
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = outline[i], b = outline[(i + 1) % n];
            Vec2 dir = b - a;
            const float h = Length(dir);
            if (h > kSplitEpsilon)
                dir *= 1.0f / h;
            if (h <= m_tolerance)
                continue;
            const float nx = -dir.y, ny = dir.x;
            edges.push_back({a, b, nx, ny, -(nx * a.x + ny * a.y)});
            Box3Extend(m_bounds, {a.x, m_bounds.minY, a.y});
        }
    }
    // Edges taken in outline order make a chain as deep as the outline is long wherever it bends
    // one way (every later edge lies on the same side of every earlier one), so a long outline
    // cost the square of its length to build and to query: a million points never finished. Past
    // a few edges they go in a shuffled order (fixed, so a design builds the same tree every
    // time), which keeps the depth near the logarithm of the count where the outline bends both
    // ways; where it bends one way the tree stays a chain in any order, but a piece outside
    // meets an edge facing it after a few nodes instead of after every edge before it in outline
    // order. The tree still cuts along the same outline.
    if (edges.size() > kInOrderEdges) {
        uint64_t state = 0x9E3779B97F4A7C15ull ^ edges.size();
        for (size_t i = edges.size() - 1; i > 0; --i) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            std::swap(edges[i], edges[size_t((state >> 33) % (i + 1))]);
        }
    }
    // Within the tolerance of an edge a point counts as on its line, so the boxes reach that far
    // and a little more.
    if (edges.size() <= kBoxedEdges) {
        const float grow = 2.0f * m_tolerance + kSplitEpsilon;
        for (const Edge& e : edges)
            m_edgeBoxes.push_back({std::min(e.a.x, e.b.x) - grow, std::max(e.a.x, e.b.x) + grow,
                                   std::min(e.a.y, e.b.y) - grow, std::max(e.a.y, e.b.y) + grow});
    }
    for (const Edge& e : edges) {
        if (!m_root) {
            m_root = std::make_unique<OutlineBspNode>();
            m_root->nx = e.nx;
            m_root->ny = e.ny;
            m_root->d = e.d;
        } else {
            Insert(*m_root, e.a, e.b, e.nx, e.ny, e.d);
        }
    }
    // Only the plan ranges were grown above.
    m_bounds.minY = lowest;
    m_bounds.maxY = highest;
}

void OutlineBsp::BuildFrom3D(const std::vector<Vec3>& outline, float lowest, float highest,
                             bool keepOutside, float simplifyTolerance)
{
    std::vector<Vec2> plan = ToPlanPoints(outline);
    Build(plan, lowest, highest, keepOutside, simplifyTolerance);
}

void OutlineBsp::Insert(OutlineBspNode& node, Vec2 a, Vec2 b, float nx, float ny, float d)
{
    OutlineBspNode* at = &node;
    for (;;) {
        const float va = at->Value(a.x, a.y), vb = at->Value(b.x, b.y);
        const int sa = va < -m_tolerance ? -1 : (va > m_tolerance ? 1 : 0);
        const int sb = vb < -m_tolerance ? -1 : (vb > m_tolerance ? 1 : 0);
        if (sa == 0 && sb == 0)
            return;  // on this node's line already
        auto descend = [&](int side) -> OutlineBspNode* {
            std::unique_ptr<OutlineBspNode>& child = side < 0 ? at->left : at->right;
            if (child)
                return child.get();
            child = std::make_unique<OutlineBspNode>();
            child->nx = nx;
            child->ny = ny;
            child->d = d;
            return nullptr;
        };
        if (sa * sb >= 0) {
            at = descend(sa != 0 ? sa : sb);
            if (!at)
                return;
            continue;
        }
        const Vec2 x = b + (a - b) * (vb / (vb - va));
        const Vec2 negativeEnd = sa < 0 ? a : b;
        const Vec2 positiveEnd = sa < 0 ? b : a;
        if (OutlineBspNode* left = descend(-1))
            Insert(*left, negativeEnd, x, nx, ny, d);
        if (OutlineBspNode* right = descend(1))
            Insert(*right, x, positiveEnd, nx, ny, d);
        return;
    }
}

bool OutlineBsp::NearEdges(float minX, float maxX, float minZ, float maxZ) const
{
    if (m_edgeBoxes.empty())
        return m_root != nullptr;
    for (const std::array<float, 4>& box : m_edgeBoxes)
        if (!(minX > box[1] || maxX < box[0] || minZ > box[3] || maxZ < box[2]))
            return true;
    return false;
}

int OutlineBsp::LeafSide(float x, float z) const
{
    const OutlineBspNode* node = m_root.get();
    if (!node)
        return 1;
    for (;;) {
        const int side = node->Value(x, z) < 0.0f ? -1 : 1;
        const OutlineBspNode* child = side < 0 ? node->left.get() : node->right.get();
        if (!child)
            return side;
        node = child;
    }
}

bool OutlineBsp::ContainsPoint(const Vec2& point) const
{
    const OutlineBspNode* node = m_root.get();
    if (!node)
        return false;
    for (;;) {
        if (node->Value(point.x, point.y) < m_tolerance) {
            if (!node->left)
                return true;
            node = node->left.get();
        } else {
            if (!node->right)
                return false;
            node = node->right.get();
        }
    }
}

void OutlineBsp::ClipPolygon(const std::vector<Vec3>& polygon, std::vector<std::vector<Vec3>>& inside,
                             std::vector<std::vector<Vec3>>* outside) const
{
    if (!m_root) {
        if (outside)
            outside->push_back(polygon);
        return;
    }
    SplitPolygonIn(*this, m_root.get(), m_tolerance, false, polygon, inside, outside);
}

void OutlineBsp::SplitPolygons(const std::vector<Vec3>& polygon,
                               std::vector<std::vector<Vec3>>& kept,
                               std::vector<std::vector<Vec3>>* rest) const
{
    SplitPolygonIn(*this, m_root.get(), m_tolerance, m_keepOutside, polygon, kept, rest);
}

void OutlineBsp::SplitTriangles(const std::vector<MeshVertex>& polygon,
                                std::vector<std::vector<MeshVertex>>& kept,
                                std::vector<std::vector<MeshVertex>>* rest, int mode) const
{
    const bool keepOutside = mode == 0 ? true : (mode == 1 ? false : m_keepOutside);
    SplitPolygonIn(*this, m_root.get(), m_tolerance, keepOutside, polygon, kept, rest);
}

void OutlineBsp::ClipPolygons(const std::vector<ClipVertex>& polygon,
                              std::vector<std::vector<ClipVertex>>& kept) const
{
    SplitPolygonIn<ClipVertex>(*this, m_root.get(), m_tolerance, m_keepOutside, polygon, kept,
                                 nullptr);
}

void OutlineBsp::ClipPolyline2D(const std::vector<Vec2>& polyline,
                                std::vector<std::vector<Vec2>>& kept) const
{
    ClipPolylineIn(*this, m_root.get(), m_tolerance, polyline, kept);
}

void OutlineBsp::ClipPolyline(const std::vector<Vec3>& polyline,
                              std::vector<std::vector<Vec3>>& kept) const
{
    ClipPolylineIn(*this, m_root.get(), m_tolerance, polyline, kept);
}

bool ClipPolylinesByOutlines(std::vector<std::vector<Vec3>>& polylines,
                             const std::vector<const OutlineBsp*>& trees)
{
    for (std::vector<Vec3>& p : polylines)
        if (!p.empty())
            p.push_back(p.front());
    for (const OutlineBsp* tree : trees) {
        std::vector<std::vector<Vec3>> next;
        for (const std::vector<Vec3>& p : polylines)
            tree->ClipPolyline(p, next);
        polylines = std::move(next);
    }
    if (polylines.size() != 1 || polylines[0].size() <= 2 ||
        !SameClipPoint(polylines[0].front(), polylines[0].back()))
        return false;
    polylines[0].pop_back();
    return true;
}
