/*
 * Turns a grid of water vertices into a WaterSheet. BuildWaterSheet indexes the grid, recomputes
 * normals if asked and measures the bounds. With no outlines it hands the grid over as it is;
 * otherwise it cuts each triangle by every outline in turn, splits the remains into triangles and
 * welds the shared corners. SmoothSheetColours is a separate step on the same row by row grid, so
 * it has to run before the build to have an effect.
 */
#include "water/features/WaterSheetBuilder.h"

#include "core/BlurPixels.h"
#include "core/WeldVertices.h"
#include "shape/kernels/OutlineBsp.h"
#include "water/features/WaterSheet.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Welding copies raw bytes between these two types, so they must match in size and in field order.
static_assert(sizeof(ColorVertex) == sizeof(WaterVertex));

void WeldWaterVertices(std::vector<WaterVertex>& vertices, std::vector<uint32_t>& indices, float tolerance)
{
    WeldableList<ColorVertex> list;
    list.Items.resize(vertices.size());
    if (!vertices.empty())
        std::memcpy(list.Items.data(), vertices.data(), vertices.size() * sizeof(WaterVertex));
    WeldColorVertices(list, indices, tolerance);
    // Welding can merge vertices, so the size is taken back from the list before copying.
    vertices.resize(list.Items.size());
    if (!vertices.empty())
        std::memcpy(vertices.data(), list.Items.data(), vertices.size() * sizeof(WaterVertex));
}

int SheetColourPasses(SheetDims dims)
{
    // One pass per 8 cells of the shorter side, from 1 to 8: a 40 by 24 grid gets 3, and anything
    // under 16 gets 1.
    return std::clamp(std::min(dims.columns, dims.rows) / 8, 1, 8);
}

void SmoothSheetColours(std::vector<WaterVertex>& vertices, SheetDims dims)
{
    // A vector too short for its dimensions is left alone, since the loops below would run past
    // its end. Vertices beyond the grid keep their colour.
    if (dims.columns <= 0 || dims.rows <= 0 || vertices.size() < size_t(dims.columns) * size_t(dims.rows))
        return;
    const size_t n = size_t(dims.columns) * size_t(dims.rows);
    std::vector<uint32_t> colours(n);
    for (size_t i = 0; i < n; ++i)
        colours[i] = vertices[i].colour;
    BlurPixels(colours, dims.columns, dims.rows, SheetColourPasses(dims));
    for (size_t i = 0; i < n; ++i)
        vertices[i].colour = colours[i];
}

std::vector<uint32_t> SheetGridIndices(SheetDims dims, bool reverseWinding)
{
    std::vector<uint32_t> indices;
    if (dims.columns < 2 || dims.rows < 2)
        return indices;
    indices.reserve(size_t(dims.columns - 1) * size_t(dims.rows - 1) * 6);
    for (int c = 0; c + 1 < dims.columns; ++c)
        for (int r = 0; r + 1 < dims.rows; ++r) {
            // Vertices lie row by row. With 3 columns the first cell has n 0, right 1, below 3 and
            // diagonal 4, giving triangles 0, 1, 3 and 1, 4, 3.
            const uint32_t n = uint32_t(r * dims.columns + c), right = n + 1, below = n + uint32_t(dims.columns),
                           diagonal = below + 1;
            // The same two triangles with their corners in opposite order: 3, 1, 0 and 3, 4, 1.
            if (reverseWinding)
                indices.insert(indices.end(), {below, right, n, below, diagonal, right});
            else
                indices.insert(indices.end(), {n, right, below, right, diagonal, below});
        }
    return indices;
}

namespace {
// Replaces the normals with smooth ones by summing the face normals around each vertex. Their
// direction follows the winding, so reversed indices flip them.
void RecomputeNormals(std::vector<WaterVertex>& v, const std::vector<uint32_t>& indices)
{
    for (WaterVertex& w : v)
        w.nx = w.ny = w.nz = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        WaterVertex &a = v[indices[i]], &b = v[indices[i + 1]], &c = v[indices[i + 2]];
        // Left unnormalised on purpose: its length is twice the triangle's area, so larger
        // triangles weigh more in the sum.
        const Vec3 n = Cross(Vec3{b.x - a.x, b.y - a.y, b.z - a.z}, Vec3{c.x - a.x, c.y - a.y, c.z - a.z});
        for (WaterVertex* w : {&a, &b, &c}) {
            w->nx += n.x;
            w->ny += n.y;
            w->nz += n.z;
        }
    }
    for (WaterVertex& w : v) {
        Vec3 n = {w.nx, w.ny, w.nz};
        Vec3Normalize(n);
        w.nx = n.x, w.ny = n.y, w.nz = n.z;
    }
}

ClipVertex ToClip(const WaterVertex& w)
{
    // Order: position 0 to 2, colour 3 to 6 from the lowest byte up, normal 7 to 9, texture 10 and
    // 11. FromClip must read the same slots.
    return {w.x, w.y, w.z, float(w.colour & 0xffu) / 255.0f, float((w.colour >> 8) & 0xffu) / 255.0f,
            float((w.colour >> 16) & 0xffu) / 255.0f, float(w.colour >> 24) / 255.0f, w.nx, w.ny, w.nz, w.u, w.v};
}

uint32_t ColourByte(float f)
{
    const float scaled = f * 255.0f;
    // Zero, negative and NaN values all become 0. Above that the fraction is cut off: 0.5 gives
    // 127, and 1.2 gives 306, capped at 255.
    if (!(scaled > 0))
        return 0;
    return std::min(uint32_t(scaled), 255u);
}

WaterVertex FromClip(const ClipVertex& c)
{
    const uint32_t colour = ColourByte(c[3]) | ColourByte(c[4]) << 8 | ColourByte(c[5]) << 16 | ColourByte(c[6]) << 24;
    return {c[0], c[1], c[2], colour, c[7], c[8], c[9], c[10], c[11]};
}
} // namespace

// Returns null if the grid is under 2 by 2, the vector is too short, or clipping leaves no
// triangle, so callers must check. With withNormals set, the caller's own vertices are changed.
std::unique_ptr<WaterSheet> BuildWaterSheet(std::vector<WaterVertex>& vertices, SheetDims dims, int flowLevel,
                                            uint32_t colour, bool reverseWinding,
                                            const std::vector<const OutlineBsp*>& clipOutlines, bool withNormals)
{
    if (dims.columns < 2 || dims.rows < 2 || vertices.size() < size_t(dims.columns) * size_t(dims.rows))
        return nullptr;
    const std::vector<uint32_t> indices = SheetGridIndices(dims, reverseWinding);
    if (withNormals)
        RecomputeNormals(vertices, indices);
    Box3 bounds = {9999999.0f, 9999999.0f, 9999999.0f, -9999999.0f, -9999999.0f, -9999999.0f};
    // Measures the grid's vertices only, before any clipping.
    for (size_t i = 0; i < size_t(dims.columns) * size_t(dims.rows); ++i) {
        const WaterVertex& w = vertices[i];
        bounds = {std::min(bounds.minX, w.x), std::min(bounds.minY, w.y), std::min(bounds.minZ, w.z),
                  std::max(bounds.maxX, w.x), std::max(bounds.maxY, w.y), std::max(bounds.maxZ, w.z)};
    }
    if (clipOutlines.empty())
        return std::make_unique<WaterSheet>(vertices.data(), int(vertices.size()), indices.data(),
                                            int(indices.size()), bounds, flowLevel, colour);
    std::vector<std::vector<ClipVertex>> polygons;
    polygons.reserve(indices.size() / 3);
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        polygons.push_back({ToClip(vertices[indices[i]]), ToClip(vertices[indices[i + 1]]),
                            ToClip(vertices[indices[i + 2]])});
    // Each outline works on what the one before it left, and null entries are passed over.
    for (const OutlineBsp* outline : clipOutlines) {
        if (!outline)
            continue;
        std::vector<std::vector<ClipVertex>> kept;
        for (const auto& polygon : polygons)
            outline->ClipPolygons(polygon, kept);
        polygons = std::move(kept);
    }
    std::vector<WaterVertex> clipped;
    std::vector<uint32_t> clippedIndices;
    for (const auto& polygon : polygons) {
        if (polygon.size() < 3)
            continue;
        // Splits the polygon into a fan around its first corner: 5 corners give 0, 1, 2, then 0,
        // 2, 3, then 0, 3, 4. Each corner is pushed as a new vertex, so nothing is shared yet.
        for (size_t j = 2; j < polygon.size(); ++j)
            for (const ClipVertex* c : {&polygon[0], &polygon[j - 1], &polygon[j]}) {
                clippedIndices.push_back(uint32_t(clipped.size()));
                clipped.push_back(FromClip(*c));
            }
    }
    // Joins the duplicate corners made by the fans. The tolerance is tiny, so that only
    // practically equal vertices merge.
    WeldWaterVertices(clipped, clippedIndices, 1e-5f);
    if (clipped.size() < 3 || clippedIndices.size() < 3)
        return nullptr;
    // The bounds are still those of the whole grid, so they can be larger than the water that is
    // left.
    return std::make_unique<WaterSheet>(clipped.data(), int(clipped.size()), clippedIndices.data(),
                                        int(clippedIndices.size()), bounds, flowLevel, colour);
}
