/*
 * Rasterises a closed polygon with integer corners into 8-bit coverage, then softens or searches
 * the result. FillPolygon collects fill and stroke in a float buffer and merges it into the bytes
 * only at the end, by maximum, so repeated calls add shapes and never darken a byte. Blur works on
 * the finished bytes, so it has to follow the fills it is to soften. Contains reads the bytes as
 * they stand at the call.
 */
#include "tools/ByteMask.h"

#include <algorithm>
#include <cmath>

namespace {
// Samples per byte along each axis: 16 samples of 1/16 each add up to full coverage.
constexpr int kSamples = 4;
} // namespace

// Negative sizes become 0 before the product is taken, since a negative int cast to size_t would
// ask for a huge buffer.
ByteMask::ByteMask(int width, int height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_bytes(size_t(m_width) * size_t(m_height), 0)
{
}

void ByteMask::FillPolygon(const std::vector<Point>& points, float strokeWidth)
{
    const size_t n = points.size();
    // Two points enclose nothing but still get a stroke; the fill below asks for three.
    if (n < 2 || m_width == 0 || m_height == 0)
        return;
    std::vector<float> coverage(m_bytes.size(), 0.0f);

    // Fill: per sample row, the winding crossings sorted along x.
    if (n >= 3) {
        std::vector<std::pair<float, int>> crossings;
        const float step = 1.0f / kSamples;
        for (int y = 0; y < m_height; ++y) {
            for (int sy = 0; sy < kSamples; ++sy) {
                // The sample rows of a byte lie at 0.125, 0.375, 0.625 and 0.875, between the
                // integer corners.
                const float py = float(y) + (float(sy) + 0.5f) * step;
                crossings.clear();
                for (size_t i = 0; i < n; ++i) {
                    const Point& a = points[i];
                    const Point& b = points[(i + 1) % n];
                    // A level edge crosses no sample row, and its zero height would divide by zero
                    // in t.
                    if (a.y == b.y)
                        continue;
                    const bool up = a.y < b.y;
                    const float lo = float(up ? a.y : b.y), hi = float(up ? b.y : a.y);
                    if (py < lo || py >= hi)
                        continue;
                    const float t = (py - float(a.y)) / float(b.y - a.y);
                    crossings.push_back({float(a.x) + t * float(b.x - a.x), up ? 1 : -1});
                }
                if (crossings.size() < 2)
                    continue;
                std::sort(crossings.begin(), crossings.end());
                int winding = 0;
                // The winding number holds from one crossing to the next, so each span is judged
                // by the sum up to its left end. The last crossing closes the shape and opens no
                // span.
                for (size_t k = 0; k + 1 < crossings.size(); ++k) {
                    winding += crossings[k].second;
                    if (winding == 0)
                        continue;
                    // With x0 = 1 and x1 = 2, first is ceil(3.5) = 4 and last is ceil(7.5) = 8:
                    // samples 4 to 7, which are the four of byte 1.
                    const float x0 = crossings[k].first, x1 = crossings[k + 1].first;
                    // Samples at x + (sx + 0.5) / 4 inside [x0, x1).
                    const int first = std::max(0, int(std::ceil((x0 - 0.5f * step) * kSamples)));
                    const int last = std::min(m_width * kSamples, int(std::ceil((x1 - 0.5f * step) * kSamples)));
                    for (int s = first; s < last; ++s)
                        coverage[size_t(y) * size_t(m_width) + size_t(s / kSamples)] +=
                            1.0f / float(kSamples * kSamples);
                }
            }
        }
    }

    // Stroke: coverage falls off linearly over the last half unit of the line's half width.
    const float half = std::max(strokeWidth, 0.0f) * 0.5f;
    if (half > 0.0f) {
        for (size_t i = 0; i < n; ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % n];
            const float ax = float(a.x), ay = float(a.y), bx = float(b.x), by = float(b.y);
            const float dx = bx - ax, dy = by - ay;
            const float len2 = dx * dx + dy * dy;
            // The box reaches one unit past the half width, because coverage only ends half a unit
            // beyond it; clipping keeps the cell index inside the raster.
            const int x0 = std::max(0, int(std::floor(std::min(ax, bx) - half - 1)));
            const int x1 = std::min(m_width - 1, int(std::ceil(std::max(ax, bx) + half + 1)));
            const int y0 = std::max(0, int(std::floor(std::min(ay, by) - half - 1)));
            const int y1 = std::min(m_height - 1, int(std::ceil(std::max(ay, by) + half + 1)));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const float px = float(x) + 0.5f, py = float(y) + 0.5f;
                    // The nearest point of the edge to the byte's centre, as a fraction of its
                    // length. An edge between equal points has no direction and is measured from
                    // that point, which draws a round dot.
                    float t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0f;
                    t = std::clamp(t, 0.0f, 1.0f);
                    const float ex = ax + t * dx - px, ey = ay + t * dy - py;
                    const float d = std::sqrt(ex * ex + ey * ey);
                    // For a stroke 2 wide, half is 1: a distance of 0.5 gives full coverage, 1
                    // gives a half and 1.5 gives none.
                    const float c = std::clamp(half + 0.5f - d, 0.0f, 1.0f);
                    float& cell = coverage[size_t(y) * size_t(m_width) + size_t(x)];
                    // The maximum keeps joints and overlaps with the fill from adding up to a
                    // brighter seam.
                    cell = std::max(cell, c);
                }
        }
    }
    for (size_t i = 0; i < coverage.size(); ++i) {
        const int v = int(std::lround(std::clamp(coverage[i], 0.0f, 1.0f) * 255.0f));
        m_bytes[i] = uint8_t(std::max(int(m_bytes[i]), v));
    }
}

bool ByteMask::Contains(uint8_t value, int x0, int y0, int x1, int y1) const
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, m_width - 1);
    y1 = std::min(y1, m_height - 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (At(x, y) == value)
                return true;
    return false;
}

void ByteMask::Blur(int passes)
{
    if (m_width < 3 || m_height < 3)
        return;
    // Each pass reads m_bytes and writes next, so no sum mixes in neighbours already blurred.
    // Starting as a copy gives next the outer ring, which the loops never write.
    std::vector<uint8_t> next(m_bytes);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 1; y < m_height - 1; ++y)
            for (int x = 1; x < m_width - 1; ++x) {
                auto v = [&](int dx, int dy) { return int(At(x + dx, y + dy)); };
                const int sum = v(-1, -1) + 2 * v(0, -1) + v(1, -1) + 2 * v(-1, 0) + 4 * v(0, 0) + 2 * v(1, 0) +
                                v(-1, 1) + 2 * v(0, 1) + v(1, 1);
                // The weights sum to 16 and the 8 rounds to nearest: a lone 255 leaves (1020 + 8)
                // / 16 = 64 at its centre.
                next[size_t(y) * size_t(m_width) + size_t(x)] = uint8_t((sum + 8) / 16);
            }
        m_bytes.swap(next);
        next = m_bytes;
    }
}
