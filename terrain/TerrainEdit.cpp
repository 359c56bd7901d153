#include "terrain/Terrain.h"

#include <algorithm>
#include <cmath>

namespace {

// The value of a rectangle array at (px, pz) of the cell whose low corner is (x, z), from its
// four corners; a corner beyond the last column or row reuses it.
float BilinearInRect(const float* values, const VertexRect& rect, int x, int z, float px, float pz)
{
    const int w = rect.Width();
    const int cx = x - rect.left, cz = z - rect.top;
    const int nx = std::min(cx + 1, w - 1), nz = std::min(cz + 1, rect.Height() - 1);
    const float v00 = values[cx + cz * w], v10 = values[nx + cz * w];
    const float v01 = values[cx + nz * w], v11 = values[nx + nz * w];
    const float fx = px - x, fz = pz - z;
    const float low = v00 + (v10 - v00) * fx, high = v01 + (v11 - v01) * fx;
    return low + (high - low) * fz;
}

}  // namespace

template <typename Rule>
void Terrain::EditHeights(const VertexRect& rect, const float* a, const float* b, Rule rule)
{
    const int w = rect.Width();
    // Callers' rectangles lie inside the grid; refuse anything else rather than write past it.
    if (rect.IsEmpty() || rect.left < 0 || rect.top < 0 || rect.right > vertexCountX ||
        rect.bottom > vertexCountZ)
        return;
    for (int z = rect.top; z < rect.bottom; ++z) {
        for (int x = rect.left; x < rect.right; ++x) {
            const int k = (x - rect.left) + (z - rect.top) * w;
            const int i = x + z * vertexCountX;
            // A value that is not a number (a damaged design) counts as missing: the ground
            // there stays as it was.
            const float edited = rule(heights[i], a ? a[k] : 0.0f, b ? b[k] : 0.0f);
            if (std::isfinite(edited))
                heights[i] = edited;
            if (CellPolygons* cell = cellPolygons[i].get()) {
                for (std::vector<Vec3>& poly : cell->polygons) {
                    for (Vec3& p : poly) {
                        const float va = a ? BilinearInRect(a, rect, x, z, p.x, p.z) : 0.0f;
                        const float vb = b ? BilinearInRect(b, rect, x, z, p.x, p.z) : 0.0f;
                        const float edited = rule(p.y, va, vb);
                        if (std::isfinite(edited))
                            p.y = edited;
                    }
                }
            }
        }
    }
}

void Terrain::AddHeights(const VertexRect& rect, const float* deltas)
{
    EditHeights(rect, deltas, nullptr, [](float h, float d, float) { return h + d; });
}

void Terrain::AddScaledHeights(const VertexRect& rect, const float* deltas, float scale)
{
    EditHeights(rect, deltas, nullptr, [scale](float h, float d, float) { return h + scale * d; });
}

void Terrain::BlendHeights(const VertexRect& rect, const float* targets, const float* weights)
{
    if (!targets || !weights)
        return;
    EditHeights(rect, targets, weights, [](float h, float t, float w) { return h + (t - h) * w; });
}

void Terrain::SetHeights(const VertexRect& rect, const float* values)
{
    EditHeights(rect, values, nullptr, [](float, float v, float) { return v; });
}
