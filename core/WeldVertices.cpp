// Welding of duplicate vertices, shared by every vertex layout through one template.
#include "core/WeldVertices.h"

#include "core/MathConst.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kPairwiseLimit = 80;
constexpr int kCellsX = 64, kCellsY = 8, kCellsZ = 64;
constexpr int kCellCount = kCellsX * kCellsY * kCellsZ;

template <class Real, int N>
bool ComponentsClose(const float* a, const float* b, Real tolerance)
{
    for (int i = 0; i < N; ++i)
        if (!(std::fabs(static_cast<Real>(a[i]) - static_cast<Real>(b[i])) < tolerance))
            return false;
    return true;
}

// Per layout: the position that places a vertex in the grid and the equality test.
struct MeshVertexTraits
{
    using Real = float;
    static const float* Pos(const MeshVertex& v) { return &v.position.x; }
    static bool Same(const MeshVertex& a, const MeshVertex& b, float tol)
    {
        return ComponentsClose<float, 8>(&a.position.x, &b.position.x, tol);
    }
};
struct PointTraits
{
    using Real = float;
    static const float* Pos(const Vec3& v) { return &v.x; }
    static bool Same(const Vec3& a, const Vec3& b, float tol)
    {
        return ComponentsClose<float, 3>(&a.x, &b.x, tol);
    }
};
struct PointDoubleTraits
{
    using Real = double;
    static const double* Pos(const Vec3d& v) { return &v.x; }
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
    static bool Same(const TerrainVertex& a, const TerrainVertex& b, float tol)
    {
        return ComponentsClose<float, 6>(&a.position.x, &b.position.x, tol);
    }
};
struct ColorTraits
{
    using Real = float;
    static const float* Pos(const ColorVertex& v) { return &v.position.x; }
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

template <class Traits, class Vertex, class Real>
void GridWeld(const std::vector<Vertex>& in, std::vector<Vertex>& out,
              std::vector<uint32_t>& remap, Real tol)
{
    Real lo[3] = {kNone, kNone, kNone}, hi[3] = {-kNone, -kNone, -kNone};
    for (const Vertex& v : in) {
        const auto* p = Traits::Pos(v);
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min<Real>(lo[a], p[a]);
            hi[a] = std::max<Real>(hi[a], p[a]);
        }
    }
    constexpr int cells[3] = {kCellsX, kCellsY, kCellsZ};
    Real scale[3], reach[3];
    for (int a = 0; a < 3; ++a) {
        const Real extent = std::max<Real>(hi[a] - lo[a], 1);
        scale[a] = static_cast<Real>(cells[a]) / extent;
        reach[a] = 2 * tol * scale[a];
    }

    thread_local GridScratch scratch;
    auto& heads = scratch.heads;
    auto& entries = scratch.entries;
    entries.clear();
    entries.reserve(in.size());

    for (size_t i = 0; i < in.size(); ++i) {
        const auto* p = Traits::Pos(in[i]);
        int from[3], to[3];
        for (int a = 0; a < 3; ++a) {
            const Real f = (p[a] - lo[a]) * scale[a];
            const int c = static_cast<int>(f);
            from[a] = reach[a] >= f - c ? c - 1 : c;
            to[a] = reach[a] >= c + 1 - f ? c + 1 : c;
            from[a] = std::clamp(from[a], 0, cells[a] - 1);
            to[a] = std::clamp(to[a], 0, cells[a] - 1);
        }
        int match = -1;
        for (int x = from[0]; x <= to[0] && match < 0; ++x)
            for (int y = from[1]; y <= to[1] && match < 0; ++y)
                for (int z = from[2]; z <= to[2] && match < 0; ++z)
                    for (int e = heads[x * 512 + y * 64 + z]; e >= 0; e = entries[e].next)
                        if (Traits::Same(out[entries[e].output], in[i], tol)) {
                            match = entries[e].output;
                            break;
                        }
        if (match < 0) {
            match = static_cast<int>(out.size());
            out.push_back(in[i]);
            const int cell = from[0] * 512 + from[1] * 64 + from[2];
            entries.push_back({match, heads[cell], cell});
            heads[cell] = static_cast<int>(entries.size()) - 1;
        }
        remap[i] = static_cast<uint32_t>(match);
    }
    for (const auto& e : entries)
        heads[e.cell] = -1;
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
    if (list.Items.size() < kPairwiseLimit)
        PairwiseWeld<Traits>(list.Items, out, remap, tol);
    else
        GridWeld<Traits>(list.Items, out, remap, tol);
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
