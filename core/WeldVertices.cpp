// Welding of duplicate vertices, shared by every vertex layout through one template.
#include "core/WeldVertices.h"

#include "core/MathConst.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {
constexpr int kPairwiseLimit = 80;
constexpr int kCellsX = 64, kCellsY = 8, kCellsZ = 64;
constexpr int kCellCount = kCellsX * kCellsY * kCellsZ;
// Past twice as many vertices as that grid has cells, the plan sides grow with the count, so
// that the chains stay as short for a million vertices as for fifty thousand.
constexpr size_t kVerticesPerCell = 2;
constexpr size_t kMaxCells = size_t(1) << 22;

template <class Real, int N>
bool ComponentsClose(const float* a, const float* b, Real tolerance)
{
    for (int i = 0; i < N; ++i)
        if (!(std::fabs(static_cast<Real>(a[i]) - static_cast<Real>(b[i])) < tolerance))
            return false;
    return true;
}

// Per layout: the position that places a vertex in the grid, the equality test and the
// components it compares within the tolerance (and the one it compares exactly).
struct MeshVertexTraits
{
    using Real = float;
    static const float* Pos(const MeshVertex& v) { return &v.position.x; }
    static constexpr int kCompared = 8;
    static double Component(const MeshVertex& v, int a) { return (&v.position.x)[a]; }
    static uint64_t Exact(const MeshVertex&) { return 0; }
    static bool Same(const MeshVertex& a, const MeshVertex& b, float tol)
    {
        return ComponentsClose<float, 8>(&a.position.x, &b.position.x, tol);
    }
};
struct PointTraits
{
    using Real = float;
    static const float* Pos(const Vec3& v) { return &v.x; }
    static constexpr int kCompared = 3;
    static double Component(const Vec3& v, int a) { return (&v.x)[a]; }
    static uint64_t Exact(const Vec3&) { return 0; }
    static bool Same(const Vec3& a, const Vec3& b, float tol)
    {
        return ComponentsClose<float, 3>(&a.x, &b.x, tol);
    }
};
struct PointDoubleTraits
{
    using Real = double;
    static const double* Pos(const Vec3d& v) { return &v.x; }
    static constexpr int kCompared = 3;
    static double Component(const Vec3d& v, int a) { return (&v.x)[a]; }
    static uint64_t Exact(const Vec3d&) { return 0; }
    static bool Same(const Vec3d& a, const Vec3d& b, double tol)
    {
        return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol &&
               std::fabs(a.z - b.z) < tol;
    }
};
struct TerrainTraits
{
    using Real = float;
    static const float* Pos(const TerrainVertex& v) { return &v.position.x; }
    static constexpr int kCompared = 6;
    static double Component(const TerrainVertex& v, int a) { return (&v.position.x)[a]; }
    static uint64_t Exact(const TerrainVertex&) { return 0; }
    static bool Same(const TerrainVertex& a, const TerrainVertex& b, float tol)
    {
        return ComponentsClose<float, 6>(&a.position.x, &b.position.x, tol);
    }
};
struct ColorTraits
{
    using Real = float;
    static const float* Pos(const ColorVertex& v) { return &v.position.x; }
    static constexpr int kCompared = 8;
    static double Component(const ColorVertex& v, int a) { return a < 3 ? (&v.position.x)[a] : v.data[a - 3]; }
    static uint64_t Exact(const ColorVertex& v) { return v.color; }
    static bool Same(const ColorVertex& a, const ColorVertex& b, float tol)
    {
        return a.color == b.color && ComponentsClose<float, 3>(&a.position.x, &b.position.x, tol) &&
               ComponentsClose<float, 5>(a.data, b.data, tol);
    }
};

template <class Traits, class Vertex, class Real>
void PairwiseWeld(const std::vector<Vertex>& in, std::vector<Vertex>& out,
                  std::vector<uint32_t>& remap, Real tol)
{
    for (size_t i = 0; i < in.size(); ++i) {
        size_t k = 0;
        while (k < out.size() && !Traits::Same(out[k], in[i], tol))
            ++k;
        if (k == out.size())
            out.push_back(in[i]);
        remap[i] = static_cast<uint32_t>(k);
    }
}

// Scratch of the grid path, kept per thread so that welding many small meshes does not clear
// 32,768 cell heads each time: only the cells that received entries are reset afterwards.
struct GridScratch
{
    std::vector<int> heads = std::vector<int>(kCellCount, -1);
    struct Entry
    {
        int output; // index of the kept vertex in the output list
        int next;   // older entry of the same cell, -1 at the end
        int cell;
    };
    std::vector<Entry> entries;
};

// The grid of the search: its box and scales, and the cells a vertex is searched in (x, y, z
// ascending), the first of them the cell its entry is registered in.
template <class Traits, class Vertex, class Real> struct WeldGrid
{
    int cells[3] = {kCellsX, kCellsY, kCellsZ};
    Real lo[3] = {kNone, kNone, kNone};
    Real scale[3] = {};
    Real reach[3] = {};

    WeldGrid(const std::vector<Vertex>& in, Real tol)
    {
        const size_t wanted = std::min(in.size() / kVerticesPerCell, kMaxCells);
        if (wanted > size_t(kCellCount)) {
            const double grow = std::sqrt(double(wanted) / kCellCount);
            cells[0] = static_cast<int>(kCellsX * grow);
            cells[2] = static_cast<int>(kCellsZ * grow);
        }
        Real hi[3] = {-kNone, -kNone, -kNone};
        for (const Vertex& v : in) {
            const auto* p = Traits::Pos(v);
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min<Real>(lo[a], p[a]);
                hi[a] = std::max<Real>(hi[a], p[a]);
            }
        }
        for (int a = 0; a < 3; ++a) {
            const Real extent = std::max<Real>(hi[a] - lo[a], 1);
            scale[a] = static_cast<Real>(cells[a]) / extent;
            reach[a] = 2 * tol * scale[a];
        }
    }
    void Range(const Vertex& v, int from[3], int to[3]) const
    {
        const auto* p = Traits::Pos(v);
        for (int a = 0; a < 3; ++a) {
            Real f = (p[a] - lo[a]) * scale[a];
            // Not a number (positions beyond what the box could measure): the first cell, never
            // an integer conversion of it.
            if (!(f >= 0 && f < static_cast<Real>(1e9)))
                f = 0;
            const int c = static_cast<int>(f);
            from[a] = reach[a] >= f - c ? c - 1 : c;
            to[a] = reach[a] >= c + 1 - f ? c + 1 : c;
            from[a] = std::clamp(from[a], 0, cells[a] - 1);
            to[a] = std::clamp(to[a], 0, cells[a] - 1);
        }
    }
    int Cell(int x, int y, int z) const { return (x * cells[1] + y) * cells[2] + z; }
    int CellCount() const { return cells[0] * cells[1] * cells[2]; }
};

// The grid path as the cells' chains hold it. Gives up (false) once the comparisons pass the
// budget; the scratch is left clean either way.
template <class Traits, class Vertex, class Real>
bool GridWeld(const std::vector<Vertex>& in, const WeldGrid<Traits, Vertex, Real>& grid,
              std::vector<Vertex>& out, std::vector<uint32_t>& remap, Real tol)
{
    thread_local GridScratch scratch;
    auto& heads = scratch.heads;
    if (heads.size() < size_t(grid.CellCount()))
        heads.resize(size_t(grid.CellCount()), -1);
    auto& entries = scratch.entries;
    entries.clear();
    entries.reserve(in.size());
    const size_t perVertex = size_t(std::max(WeldComparisonBudget(), 0));
    const size_t budget = perVertex * in.size() + 4096;
    // Crowded cells show from the first vertices on: past the budget of the vertices seen so far
    // (with room for a crowded start) the chains would cost more than the buckets, which keep
    // the same vertices. Walking them to the whole budget took most of the weld of a million-
    // point outline.
    const size_t early = 65536;
    size_t comparisons = 0;
    bool finished = true;

    for (size_t i = 0; i < in.size() && finished; ++i) {
        int from[3], to[3];
        grid.Range(in[i], from, to);
        int match = -1;
        for (int x = from[0]; x <= to[0] && match < 0; ++x)
            for (int y = from[1]; y <= to[1] && match < 0; ++y)
                for (int z = from[2]; z <= to[2] && match < 0; ++z)
                    for (int e = heads[grid.Cell(x, y, z)]; e >= 0; e = entries[e].next) {
                        ++comparisons;
                        if (Traits::Same(out[entries[e].output], in[i], tol)) {
                            match = entries[e].output;
                            break;
                        }
                    }
        if (comparisons > budget || comparisons > perVertex * (i + 1) + early) {
            finished = false;
            break;
        }
        if (match < 0) {
            match = static_cast<int>(out.size());
            out.push_back(in[i]);
            // A vertex that is not the same as itself (a component not finite) matches nothing:
            // registered, it would only lengthen the chain of the cell that all such share.
            if (Traits::Same(in[i], in[i], tol)) {
                const int cell = grid.Cell(from[0], from[1], from[2]);
                entries.push_back({match, heads[cell], cell});
                heads[cell] = static_cast<int>(entries.size()) - 1;
            }
        }
        remap[i] = static_cast<uint32_t>(match);
    }
    for (const auto& e : entries)
        heads[e.cell] = -1;
    return finished;
}

// Where a cell's chain is long: its kept vertices also sorted into buckets, so that
// only the buckets a match could lie in are compared with. The grid path takes the first cell (x, y, z ascending) of the vertex's range
// that holds a match, and in it the newest match, as walking the cell's chain from its head finds
// it first; the buckets pick the same one from the entries of every cell, so the same vertices
// are kept and remapped alike. A slot of the buckets' table holds a bucket's fingerprint and its
// newest entry (a chain runs through the older ones): eight bytes a vertex, and a look-up that
// finds nothing reads no more than the table.
template <class Traits, class Vertex, class Real>
void BucketWeld(const std::vector<Vertex>& in, const WeldGrid<Traits, Vertex, Real>& grid,
                std::vector<Vertex>& out, std::vector<uint32_t>& remap, Real tol)
{
    struct Entry
    {
        int output; // index of the kept vertex in the output list
        int cell;   // the grid cell it is registered in
        int next;   // older entry of the same bucket, -1 at the end
    };
    struct Slot
    {
        uint32_t print;
        int head; // -1: empty
    };
    // Wide buckets: a match lies within the tolerance, so most vertices look in one bucket
    // only, and vertices that near one another are nearly always copies of one vertex.
    const double width = std::max(32.0 * double(tol), 1e-30);
    const double reach = double(tol) / width;
    // A bucket spans every compared component, not the position alone: a crowd at one place
    // (every point of a wall 1e30 wide rounds to the same few) then still splits by its normals
    // and texture coordinates. Its edges lie half a width off the whole numbers of widths, so
    // the round values of normals and coordinates (0, 1) look in one bucket, not two. A bucket
    // is named by its number of widths as a double, never clamped: past what an integer holds
    // each distinct value is still a bucket of its own, where a clamp put every such vertex in
    // one bucket and compared each with all before it.
    constexpr int kDims = Traits::kCompared;
    using Key = std::array<uint64_t, kDims + 1>;
    auto keyOf = [](double b) {
        b = std::floor(b + 0.5) + 0.0; // -0 and 0 are one bucket
        return std::bit_cast<uint64_t>(b);
    };
    auto bucketOf = [&](const Vertex& v) {
        Key k;
        for (int a = 0; a < kDims; ++a)
            k[size_t(a)] = keyOf(Traits::Component(v, a) / width);
        k[kDims] = Traits::Exact(v);
        return k;
    };
    auto hash = [](const Key& q) {
        uint64_t h = 0x243F6A8885A308D3ull;
        for (uint64_t part : q)
            h = (h ^ part) * 0x9E3779B97F4A7C15ull;
        return h ^ (h >> 29);
    };
    size_t capacity = 64;
    while (capacity < 2 * in.size())
        capacity *= 2;
    const size_t mask = capacity - 1;
    std::vector<Slot> slots(capacity, Slot{0, -1});
    std::vector<Entry> entries;
    entries.reserve(in.size() / 2);
    // The slot of a bucket: the one holding it, or the empty one where it would go.
    auto slotOf = [&](const Key& q) {
        const uint64_t h = hash(q);
        const uint32_t print = uint32_t(h >> 32);
        size_t slot = size_t(h) & mask;
        for (;; slot = (slot + 1) & mask) {
            const Slot& s = slots[slot];
            if (s.head < 0)
                return slot;
            if (s.print == print && bucketOf(out[size_t(entries[size_t(s.head)].output)]) == q)
                return slot;
        }
    };
    const int planeCells = grid.cells[1] * grid.cells[2];
    for (size_t i = 0; i < in.size(); ++i) {
        int from[3], to[3];
        grid.Range(in[i], from, to);
        int match = -1, matchCell = 0;
        // A tolerance of 0 or less matches nothing, nor does a vertex that is not the same as
        // itself (a component not finite); such a vertex is kept and never searched for.
        const bool matchable = tol > 0 && Traits::Same(in[i], in[i], tol);
        if (matchable) {
            // The buckets a match could lie in: on each component the vertex's own and at most
            // one neighbour, as the reach is a small part of a width. A little more than the
            // tolerance covers the rounding.
            Key low, high;
            int split[kDims], splits = 0;
            for (int a = 0; a < kDims; ++a) {
                const double f = Traits::Component(in[i], a) / width;
                low[size_t(a)] = keyOf(f - reach - 1e-3);
                high[size_t(a)] = keyOf(f + reach + 1e-3);
                if (high[size_t(a)] != low[size_t(a)])
                    split[splits++] = a;
            }
            low[kDims] = high[kDims] = Traits::Exact(in[i]);
            for (uint32_t pick = 0; pick < (1u << splits); ++pick) {
                Key bucket = low;
                for (int k = 0; k < splits; ++k)
                    if (pick >> k & 1)
                        bucket[size_t(split[k])] = high[size_t(split[k])];
                for (int e = slots[slotOf(bucket)].head; e >= 0; e = entries[size_t(e)].next) {
                    const Entry& entry = entries[size_t(e)];
                    if (match >= 0 && (entry.cell > matchCell || (entry.cell == matchCell && entry.output < match)))
                        continue;
                    const int cx = entry.cell / planeCells, cy = entry.cell / grid.cells[2] % grid.cells[1],
                              cz = entry.cell % grid.cells[2];
                    if (cx < from[0] || cx > to[0] || cy < from[1] || cy > to[1] || cz < from[2] || cz > to[2])
                        continue;
                    if (Traits::Same(out[size_t(entry.output)], in[i], tol)) {
                        match = entry.output;
                        matchCell = entry.cell;
                    }
                }
            }
        }
        if (match < 0) {
            match = static_cast<int>(out.size());
            out.push_back(in[i]);
            if (matchable) {
                const Key own = bucketOf(in[i]);
                const size_t slot = slotOf(own);
                entries.push_back({match, grid.Cell(from[0], from[1], from[2]), slots[slot].head});
                slots[slot] = {uint32_t(hash(own) >> 32), static_cast<int>(entries.size()) - 1};
            }
        }
        remap[i] = static_cast<uint32_t>(match);
    }
}

template <class Traits, class Vertex, class Real>
void Weld(WeldableList<Vertex>& list, std::vector<uint32_t>& indices, Real tol)
{
    if (list.Welded)
        return;
    list.Welded = true;
    if (list.Items.empty() || indices.empty())
        return;
    // Room for every vertex up front: growing the kept list step by step was most of the
    // weld's time on small meshes. Kept meshes give back what welding freed.
    std::vector<Vertex> out;
    out.reserve(list.Items.size());
    std::vector<uint32_t> remap(list.Items.size());
    if (list.Items.size() < kPairwiseLimit) {
        PairwiseWeld<Traits>(list.Items, out, remap, tol);
    } else {
        const WeldGrid<Traits, Vertex, Real> grid(list.Items, tol);
        if (!GridWeld<Traits>(list.Items, grid, out, remap, tol)) {
            out.clear();
            BucketWeld<Traits>(list.Items, grid, out, remap, tol);
        }
    }
    for (uint32_t& index : indices)
        index = remap[index];
    if (out.size() < out.capacity() - out.capacity() / 4)
        out.shrink_to_fit();
    list.Items = std::move(out);
}
} // namespace

void WeldVertices(WeldableList<MeshVertex>& vertices, std::vector<uint32_t>& indices,
                  float tolerance)
{
    Weld<MeshVertexTraits>(vertices, indices, tolerance);
}

void WeldPoints(WeldableList<Vec3>& points, std::vector<uint32_t>& indices, float tolerance)
{
    Weld<PointTraits>(points, indices, tolerance);
}

void WeldPointsDouble(WeldableList<Vec3d>& points, std::vector<uint32_t>& indices,
                      double tolerance)
{
    Weld<PointDoubleTraits>(points, indices, tolerance);
}

void WeldTerrainVertices(WeldableList<TerrainVertex>& vertices, std::vector<uint32_t>& indices,
                         float tolerance)
{
    Weld<TerrainTraits>(vertices, indices, tolerance);
}

void WeldColorVertices(WeldableList<ColorVertex>& vertices, std::vector<uint32_t>& indices,
                       float tolerance)
{
    Weld<ColorTraits>(vertices, indices, tolerance);
}

uint32_t AddColorVertex(WeldableList<ColorVertex>& vertices, const ColorVertex& vertex)
{
    vertices.Items.push_back(vertex);
    return static_cast<uint32_t>(vertices.Items.size() - 1);
}
