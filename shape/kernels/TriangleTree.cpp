/*
 * Sorts triangles into a uniform grid over the x-z plan, so a query looks only at those whose
 * bounding rectangles touch its cells. Build lays the cells out in one flat list: m_cellItems
 * holds triangle numbers cell by cell, row after row, and m_cellStart gives where each cell's run
 * begins and, in the next entry, ends. Triangles added later stay out of HighestAt and Near until
 * Build runs again over the whole list. While m_cols is 0, both queries find nothing.
 */
#include "shape/kernels/TriangleTree.h"

#include <algorithm>
#include <cmath>

// Clamped as floats first: a far coordinate must not overflow the cell numbers, and one that is
// no number takes the first cell.
int TriangleTree::CellOf(float v, float origin, int count) const
{
    // With origin 0, cell 2 and count 5, 7.9 gives cell 3, 100 gives 4 and -1 gives 0.
    const float f = std::floor((v - origin) / m_cell);
    return f > 0.0f ? int(std::min(f, float(count - 1))) : 0;
}

void TriangleTree::Add(const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices)
{
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        // A skipped triple takes no number, so the numbers At expects can differ from places in
        // the index list.
        if (indices[t] >= vertices.size() || indices[t + 1] >= vertices.size() || indices[t + 2] >= vertices.size())
            continue;
        m_triangles.push_back(
            {vertices[indices[t]].position, vertices[indices[t + 1]].position, vertices[indices[t + 2]].position});
    }
}

void TriangleTree::Build()
{
    // Cleared before the early returns, which must leave no old grid behind.
    m_cellStart.clear();
    m_cellItems.clear();
    m_cols = m_rows = 0;
    if (m_triangles.empty())
        return;
    float maxX = -1e30f, maxZ = -1e30f;
    m_minX = m_minZ = 1e30f;
    double sizeSum = 0;
    for (const Triangle& t : m_triangles) {
        const float lx = std::min({t.a.x, t.b.x, t.c.x}), hx = std::max({t.a.x, t.b.x, t.c.x});
        const float lz = std::min({t.a.z, t.b.z, t.c.z}), hz = std::max({t.a.z, t.b.z, t.c.z});
        m_minX = std::min(m_minX, lx), maxX = std::max(maxX, hx);
        m_minZ = std::min(m_minZ, lz), maxZ = std::max(maxZ, hz);
        // A triangle with a corner that is no number has no size to average.
        const float size = std::max(hx - lx, hz - lz);
        if (std::isfinite(size))
            sizeSum += double(size);
    }
    // An infinite corner drops every triangle. A NaN never gets into the bounds, because std::min
    // and std::max keep their first argument when the comparison fails.
    if (!std::isfinite(m_minX) || !std::isfinite(maxX) || !std::isfinite(m_minZ) || !std::isfinite(maxZ)) {
        m_triangles.clear();
        return;
    }
    const float extent = std::max({maxX - m_minX, maxZ - m_minZ, 1e-3f});
    // The 512th part limits the grid when small triangles lie far apart: mean size 0.5 over an
    // extent of 1024 gives cells of 2. The 1e-3 keeps the divisor above zero.
    m_cell = std::max({float(sizeSum / double(m_triangles.size())), extent / 512.0f, 1e-3f});
    // A plan past what floats span makes the float extent infinite; its 512th part still fits.
    if (!std::isfinite(m_cell))
        m_cell = float(std::max(double(maxX) - double(m_minX), double(maxZ) - double(m_minZ)) / 512.0);
    // The far edge itself can fall in cell 512, hence up to 513 columns.
    m_cols = CellOf(maxX, m_minX, 513) + 1;
    m_rows = CellOf(maxZ, m_minZ, 513) + 1;
    const auto cellRange = [&](const Triangle& t, int& c0, int& c1, int& r0, int& r1) {
        c0 = CellOf(std::min({t.a.x, t.b.x, t.c.x}), m_minX, m_cols);
        c1 = CellOf(std::max({t.a.x, t.b.x, t.c.x}), m_minX, m_cols);
        r0 = CellOf(std::min({t.a.z, t.b.z, t.c.z}), m_minZ, m_rows);
        r1 = CellOf(std::max({t.a.z, t.b.z, t.c.z}), m_minZ, m_rows);
    };
    // Counts sit one entry late, so the running sum turns them into starts: cells of 2 and 3 items
    // give 0, 2, 5.
    std::vector<uint32_t> counts(size_t(m_cols) * size_t(m_rows) + 1, 0);
    for (const Triangle& t : m_triangles) {
        int c0, c1, r0, r1;
        cellRange(t, c0, c1, r0, r1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                ++counts[size_t(r) * size_t(m_cols) + size_t(c) + 1];
    }
    for (size_t i = 1; i < counts.size(); ++i)
        counts[i] += counts[i - 1];
    // Copied before the next loop uses counts as write positions and moves them on.
    m_cellStart = counts;
    m_cellItems.resize(counts.back());
    for (uint32_t i = 0; i < m_triangles.size(); ++i) {
        int c0, c1, r0, r1;
        cellRange(m_triangles[i], c0, c1, r0, r1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                m_cellItems[counts[size_t(r) * size_t(m_cols) + size_t(c)]++] = i;
    }
}

bool TriangleTree::HighestAt(float x, float z, float low, float high, float& height) const
{
    if (m_cols == 0)
        return false;
    // Compared as floats: a point far off (or no number) has no cell number.
    const float fc = std::floor((x - m_minX) / m_cell), fr = std::floor((z - m_minZ) / m_cell);
    if (!(fc >= 0.0f && fr >= 0.0f && fc < float(m_cols) && fr < float(m_rows)))
        return false;
    const int c = int(fc), r = int(fr);
    const size_t cell = size_t(r) * size_t(m_cols) + size_t(c);
    bool found = false;
    for (uint32_t k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k) {
        // For plan corners (0, 0), (10, 0), (0, 10) and the point (2, 3), d is 100 and the weights
        // are 0.5, 0.2 and 0.3. Either winding works, as the sign of d cancels.
        const Triangle& t = m_triangles[m_cellItems[k]];
        // Barycentric weights in plan; a triangle standing on edge in plan is never hit.
        const float d = (t.b.z - t.c.z) * (t.a.x - t.c.x) + (t.c.x - t.b.x) * (t.a.z - t.c.z);
        if (std::fabs(d) < 1e-9f)
            continue;
        const float wa = ((t.b.z - t.c.z) * (x - t.c.x) + (t.c.x - t.b.x) * (z - t.c.z)) / d;
        const float wb = ((t.c.z - t.a.z) * (x - t.c.x) + (t.a.x - t.c.x) * (z - t.c.z)) / d;
        const float wc = 1.0f - wa - wb;
        if (wa < -1e-6f || wb < -1e-6f || wc < -1e-6f)
            continue;
        const float y = wa * t.a.y + wb * t.b.y + wc * t.c.y;
        // A triangle with a corner that is no number has no height here.
        if (!(y >= low && y <= high) || (found && y <= height))
            continue;
        // Only heights within the limits get here, so a surface above high does not hide a lower
        // one. Without a hit, height keeps the caller's value.
        height = y;
        found = true;
    }
    return found;
}

void TriangleTree::Near(float minX, float minZ, float maxX, float maxZ, std::vector<uint32_t>& out) const
{
    out.clear();
    if (m_cols == 0 || !(minX <= maxX) || !(minZ <= maxZ))
        return;
    const float lastX = m_minX + float(m_cols) * m_cell, lastZ = m_minZ + float(m_rows) * m_cell;
    // CellOf would clamp a rectangle outside the grid onto its border cells and return their
    // triangles.
    if (maxX < m_minX || maxZ < m_minZ || minX > lastX || minZ > lastZ)
        return;
    const int c0 = CellOf(minX, m_minX, m_cols), c1 = CellOf(maxX, m_minX, m_cols);
    const int r0 = CellOf(minZ, m_minZ, m_rows), r1 = CellOf(maxZ, m_minZ, m_rows);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const size_t cell = size_t(r) * size_t(m_cols) + size_t(c);
            out.insert(out.end(), m_cellItems.begin() + m_cellStart[cell], m_cellItems.begin() + m_cellStart[cell + 1]);
        }
    // A triangle spanning several cells was collected once for each, and std::unique removes only
    // adjacent repeats.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}
