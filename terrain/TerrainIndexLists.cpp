#include "terrain/Terrain.h"

#include "render/Device.h"

#include <array>

namespace {


struct BlockPoint
{
    int x, z;
};

// Appends a triangle wound clockwise seen from above (x right, z up), whatever order it comes in.
void AddClockwise(std::vector<int32_t>& out, BlockPoint a, BlockPoint b, BlockPoint c)
{
    const long cross = static_cast<long>(b.x - a.x) * (c.z - a.z) - static_cast<long>(b.z - a.z) * (c.x - a.x);
    if (cross > 0)
        std::swap(b, c);
    out.push_back(a.x + Terrain::kTileBlock * a.z);
    out.push_back(b.x + Terrain::kTileBlock * b.z);
    out.push_back(c.x + Terrain::kTileBlock * c.z);
}

// A tile side as distance t along it and depth d into the tile.
BlockPoint SidePoint(int side, int t, int d)
{
    switch (side) {
    case 0: return {d, t};       // x = 0
    case 1: return {64 - d, t};  // x = 64
    case 2: return {t, 64 - d};  // z = 64
    default: return {t, d};      // z = 0
    }
}

// Edge flag of each side, and of the sides met at its t = 0 and t = 64 ends.
constexpr int kSideFlag[4] = {1, 2, 4, 8};
constexpr int kStartNeighbour[4] = {8, 8, 1, 1};
constexpr int kEndNeighbour[4] = {4, 4, 2, 2};

}  // namespace

void Terrain::BuildIndexList(int level, int flags, std::vector<int32_t>& out)
{
    out.clear();
    const int s = 1 << level;
    const int half = s / 2;
    for (int z = 0; z < 64; z += s) {
        for (int x = 0; x < 64; x += s) {
            if (((flags & 1) && x < s) || ((flags & 2) && x >= 64 - s) || ((flags & 8) && z < s) ||
                ((flags & 4) && z >= 64 - s))
                continue;
            const BlockPoint f{x, z}, h{x + s, z}, l{x, z + s}, m{x + s, z + s};
            if (((x / s + z / s) & 1) == 0) {
                AddClockwise(out, l, m, f);
                AddClockwise(out, m, h, f);
            } else {
                AddClockwise(out, l, m, h);
                AddClockwise(out, h, f, l);
            }
        }
    }
    if (level == 0)
        return;
    const int inner = 64 / s - 1;  // inner coarse vertices along a side
    for (int side = 0; side < 4; ++side) {
        if (!(flags & kSideFlag[side]))
            continue;
        auto edge = [&](int t) { return SidePoint(side, t, 0); };
        auto coarse = [&](int k) { return SidePoint(side, k * s, s); };
        for (int k = 1; k <= inner; ++k) {
            // The edge segments centred on this coarse vertex; the end ones reach the corners.
            const int from = k == 1 ? 0 : k * s - half;
            const int to = k == inner ? 64 : k * s + half;
            for (int t = from; t < to; ++t)
                AddClockwise(out, coarse(k), edge(t), edge(t + 1));
            if (k < inner)
                AddClockwise(out, coarse(k), coarse(k + 1), edge(k * s + half));
        }
        if (!(flags & kStartNeighbour[side]))
            AddClockwise(out, edge(0), coarse(1), SidePoint(side, 0, s));
        if (!(flags & kEndNeighbour[side]))
            AddClockwise(out, edge(64), coarse(inner), SidePoint(side, 64, s));
    }
}

void Terrain::BuildIndexSets()
{
    // Without a device only the lists are made, and they hang on no lot size or ground: they are
    // worked out once for the program and shared, as every open makes a ground and sizes it
    // twice (a copy of the 130 KB each time was a sixth of opening a small design).
    if (!g_D3DDevice) {
        static const std::array<std::vector<int32_t>, 5> shared = [] {
            std::array<std::vector<int32_t>, 5> lists;
            // A list holds the last flags of its level, as the device path leaves it.
            for (int level = 0; level <= 4; ++level)
                BuildIndexList(level, level == 0 ? 0 : 15, lists[level]);
            return lists;
        }();
        for (std::unique_ptr<TileRenderGeom>& set : indexSets)
            set.reset();
        for (std::vector<int32_t>& own : indexLists)
            own = std::vector<int32_t>();
        m_indexLists = shared.data();
        return;
    }
    m_indexLists = indexLists;
    for (int level = 0; level <= 4; ++level) {
        for (int flags = 0; flags < (level == 0 ? 1 : 16); ++flags)
            CreateIndexSet(level, flags);
    }
}
