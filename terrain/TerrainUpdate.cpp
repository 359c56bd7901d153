/*
 * Brings the terrain up to date after edits. Update grows the dirty area until it holds every
 * modifier it touches, resets that part of the grid, and replays contour lines and modifiers in
 * list order. Only then does it derive bounds, normals, tiles, skirt and outer ground, each step
 * reading what the earlier ones left. ComputeNormals works in parallel bands and marks normals
 * beside split cells with 0, which FillMissingNormals then fills from their neighbours.
 */
#include "terrain/Terrain.h"

#include "terrain/ContourSurface.h"

#include "core/WaitCursor.h"
#include "document/ObjectList.h"
#include "platform/tasks/ParallelInvoke.h"
#include "settings/Settings.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// Objects at or above this priority end the search for modifiers, which relies on the list being
// sorted by rising priority.
constexpr uint32_t kLastModifierPriority = 0x07000000u;
constexpr int kBands = 8;

// Rect2's Y holds world z. The comparisons include equality, so boxes that only touch count as
// overlapping.
bool OverlapsXZ(const Box3& b, const Rect2& r)
{
    return b.minX <= r.maxX && b.maxX >= r.minX && b.minZ <= r.maxY && b.maxZ >= r.minY;
}

void Widen(Rect2& r, const Box3& b)
{
    r.minX = std::min(r.minX, b.minX);
    r.minY = std::min(r.minY, b.minZ);
    r.maxX = std::max(r.maxX, b.maxX);
    r.maxY = std::max(r.maxY, b.maxZ);
}

bool Moved(const Rect2& a, const Rect2& b)
{
    return std::fabs(a.minX - b.minX) >= 1e-5f || std::fabs(a.minY - b.minY) >= 1e-5f ||
           std::fabs(a.maxX - b.maxX) >= 1e-5f || std::fabs(a.maxY - b.maxY) >= 1e-5f;
}

}  // namespace

void Terrain::Update(const ObjectList& objects, Rect2& dirtyArea, std::unique_ptr<WaitCursor>& waitCursor)
{
    Update(objects.UpdateOrder(), dirtyArea, waitCursor);
}

// Leaves early, with the change mask and revision untouched, when there is no grid or nothing is
// dirty. The objects' own change masks are not cleared here; the caller does that afterwards.
void Terrain::Update(const std::vector<Object*>& objects, Rect2& dirty, std::unique_ptr<WaitCursor>& waitCursor)
{
    if (vertexCount == 0)
        return;
    const bool flatSetting = DesignSettings().TerrainResIndex == 1;
    // A change to the terrain itself makes the whole lot dirty and forces the contour surface to
    // be computed again.
    if (m_changeMask != 0) {
        dirty.minX = std::min(dirty.minX, 0.0f);
        dirty.minY = std::min(dirty.minY, 0.0f);
        dirty.maxX = std::max(dirty.maxX, extent.x);
        dirty.maxY = std::max(dirty.maxY, extent.z);
        if (contourSurface)
            contourSurface->dirty = true;
    }

    // Widen until every modifier that meets the area is in, and the area covers each of them.
    std::vector<char> drawnIn(objects.size(), 0);
    // With the area at 0 to 10, a modifier at 15 to 30 listed before one at 8 to 20 is missed in
    // the first pass, joins in the second once the area reaches 20, and the third finds nothing
    // new. Each object joins at most once, so the loop ends.
    for (;;) {
        const Rect2 before = dirty;
        for (size_t i = 1; i < objects.size(); ++i) {
            Object* o = objects[i];
            if (o->GetUpdatePriority() >= kLastModifierPriority)
                break;
            if (drawnIn[i] || flatSetting || !o->AffectsTerrain())
                continue;
            // A changed object joins wherever it lies; an unchanged one only if it meets the area,
            // because its ground is about to be reset and must be applied again.
            if (o->GetChangeMask() == 0 && !OverlapsXZ(o->GetBounds3D(), dirty))
                continue;
            // The mark is what makes the apply loop below pick up an otherwise unchanged object.
            // Bounds are read after the preparation, so they include its result.
            o->MarkChanged(0x10000);
            o->PrepareTerrainEffect();
            Widen(dirty, o->GetBounds3D());
            drawnIn[i] = 1;
        }
        if (!Moved(before, dirty))
            break;
    }
    if (dirty.minX > dirty.maxX || dirty.minY > dirty.maxY)
        return;
    if (!waitCursor)
        waitCursor = std::make_unique<WaitCursor>();
    const VertexRect rect = GetCellRect(dirty);
    if (rect.IsEmpty())
        return;

    // Row by row over the arrays, and the cells only when a cliff split some.
    const size_t width = static_cast<size_t>(rect.right - rect.left);
    // Modifiers build on a clean base. Without the reset, a replay would add to the heights left
    // by the previous update.
    for (int z = rect.top; z < rect.bottom; ++z) {
        const size_t first = static_cast<size_t>(rect.left) + static_cast<size_t>(z) * vertexCountX;
        std::fill_n(heights.data() + first, width, 0.0f);
        std::fill_n(normals.data() + first, width, kPackedUp);
    }
    if (m_cellsSplit) {
        for (int z = rect.top; z < rect.bottom; ++z) {
            std::unique_ptr<CellPolygons>* cell = cellPolygons.data() + rect.left + static_cast<size_t>(z) * vertexCountX;
            for (std::unique_ptr<CellPolygons>* end = cell + (rect.right - rect.left); cell != end; ++cell)
                cell->reset();
        }
        // Only a reset of the whole grid proves that no split cell is left; after a smaller one
        // the flag stays set for cells outside the rectangle.
        m_cellsSplit = !(rect == gridRect);
    }

    // The contour lines write the base heights; without them the base stays flat.
    if (!flatSetting && contourSurface)
        contourSurface->Apply(*this, objects, rect);

    int previousClass = -1;
    for (size_t i = 1; i < objects.size(); ++i) {
        Object* o = objects[i];
        if (o->GetChangeMask() == 0)
            continue;
        // For changed modifiers of classes A, A, B, A, the first A prepares both leading ones, B
        // prepares itself, and the last A starts a run of its own. Unchanged objects in between
        // don't break a run.
        if (o->ClassId() != previousClass) {
            // A run of same-class modifiers is prepared together before the first is applied.
            const int runClass = o->ClassId();
            for (size_t k = i; k < objects.size() && !flatSetting; ++k) {
                Object* m = objects[k];
                if (m->GetChangeMask() == 0 || !m->AffectsTerrain())
                    continue;
                if (m->ClassId() != runClass)
                    break;
                m->PrepareTerrainRun();
            }
        }
        if (o->AffectsTerrain() && !flatSetting) {
            // The mask is read again after the run's preparation; an object whose mask is 0 by now
            // goes straight to being applied.
            if (o->GetChangeMask() != 0)
                o->BuildTerrainOffsets(rect);
            o->ApplyToTerrain(rect);
        }
        previousClass = o->ClassId();
    }

    // The order is fixed: bounds need the final heights, the flat test needs the bounds, and tiles
    // copy the normals. Flat means within 1e-5 of height 0 over the whole terrain, so a level lot
    // at another height takes the full path.
    UpdateBounds(rect);
    const bool flat = std::fabs(bounds.minY) <= 1e-5f && std::fabs(bounds.maxY) <= 1e-5f;
    ComputeNormals(flat, rect);
    BuildTilesParallel(rect, flat);
    BuildSkirt(rect);
    BuildOuterGround(rect);
    ClearChangeMask();
    ++revision;
}

void Terrain::ComputeNormals(bool flat) { ComputeNormals(flat, gridRect); }

void Terrain::ComputeNormals(bool flat, const VertexRect& changed)
{
    // A normal depends on its four neighbours' heights and split cells, and a missing one is
    // filled from at most ten rings around it: beyond that margin nothing a change inside
    // the rectangle did can reach, so a local edit costs its area, not the lot's.
    constexpr int kReach = 12;
    const int vx = vertexCountX, vz = vertexCountZ;
    const int c0 = std::max(changed.left - kReach, 0), c1 = std::min(changed.right + kReach, vx);
    const int z0 = std::max(changed.top - kReach, 0), z1 = std::min(changed.bottom + kReach, vz);
    if (c0 >= c1 || z0 >= z1)
        return;
    if (flat) {
        for (int r = z0; r < z1; ++r)
            std::fill(normals.begin() + c0 + r * vx, normals.begin() + c1 + r * vx, kPackedUp);
        return;
    }
    const bool split = m_cellsSplit;
    // The normal comes from height differences across two cells, so for square cells the up part
    // is two cell widths. With 12-unit cells rising 12 per column the vector is (-24, 24, 0), a
    // slope of 45 degrees.
    const float up = CellWidth + CellDepth;
    auto rows = [&](int r0, int r1) {
        bool missing = false;
        for (int r = r0; r < r1; ++r) {
            const int rm = std::max(r - 1, 0), rp = std::min(r + 1, vz - 1);
            for (int c = c0; c < c1; ++c) {
                const int cm = std::max(c - 1, 0), cp = std::min(c + 1, vx - 1);
                const int i = c + r * vx;
                // Zero marks a normal as unknown. Heights on either side of a cliff would give a
                // meaningless slope, so vertices at or beside a split cell are left for the
                // filling passes.
                if (split && (cellPolygons[i] || cellPolygons[cm + r * vx] || cellPolygons[cp + r * vx] ||
                              cellPolygons[c + rm * vx] || cellPolygons[c + rp * vx])) {
                    normals[i] = 0;
                    missing = true;
                    continue;
                }
                Vec3 n{heights[cm + r * vx] - heights[cp + r * vx], up,
                       heights[c + rm * vx] - heights[c + rp * vx]};
                Vec3Normalize(n);
                normals[i] = PackNormal(n);
            }
        }
        return missing;
    };
    const int count = z1 - z0;
    // The rows left over by the division are handled after the parallel part: 101 rows give eight
    // bands of 12 and a remainder of 5. This stage reads only heights and cells, so bands may
    // touch.
    const int b = count / kBands;
    std::atomic<bool> missing{false};
    static_assert(kBands == 8, "one task per band");
    auto band = [&](int k) {
        return [&, k] {
            if (rows(z0 + k * b, z0 + (k + 1) * b))
                missing = true;
        };
    };
    Concurrency::parallel_invoke(band(0), band(1), band(2), band(3), band(4), band(5), band(6), band(7));
    if (rows(z0 + kBands * b, z1))
        missing = true;
    if (!missing)
        return;
    // Each parallel task writes rows no concurrent task reads: bands without their first row,
    // then the remainder, then the single first rows.
    auto fill = [&](int r0, int r1) { return [&, r0, r1] { FillMissingNormals(r0, r1, c0, c1); }; };
    // With 12-row bands from row 0, the first task writes rows 0 to 11 and the second rows 13 to
    // 23, reading row 12, which nobody writes yet. Row 12 is filled last, when row 11 above it is
    // final.
    auto inner = [&](int k) { return fill(z0 + k * b + 1, z0 + (k + 1) * b); };
    Concurrency::parallel_invoke(fill(z0, z0 + b), inner(1), inner(2), inner(3), inner(4), inner(5), inner(6),
                                 inner(7));
    FillMissingNormals(z0 + kBands * b, z1, c0, c1);
    auto first = [&](int k) { return fill(z0 + k * b, z0 + k * b + 1); };
    Concurrency::parallel_invoke(first(1), first(2), first(3), first(4), first(5), first(6), first(7));
    // Ground far inside split cells can stay unknown after every pass; a zero vector would
    // reach the shaders, so it points up instead.
    for (int r = z0; r < z1; ++r)
        for (int c = c0; c < c1; ++c)
            if (normals[c + r * vx] == 0)
                normals[c + r * vx] = kPackedUp;
}

// Works in place, so a normal filled earlier in a pass already helps the next vertex. A negative
// c1 means the full grid width.
void Terrain::FillMissingNormals(int r0, int r1, int c0, int c1)
{
    if (r0 >= r1)
        return;
    const int vx = vertexCountX;
    c1 = c1 < 0 ? vx : c1;
    for (int pass = 0; pass < 10; ++pass) {
        bool sawZero = false;
        for (int r = r0; r < r1; ++r) {
            for (int c = c0; c < c1; ++c) {
                uint32_t& packed = normals[c + r * vx];
                if (packed != 0)
                    continue;
                sawZero = true;
                Vec3 sum{0, 0, 0};
                for (int dr = -1; dr <= 1; ++dr) {
                    // The row below is limited to the range's last row, while the row above may
                    // lie outside the range. The band scheme in ComputeNormals depends on this
                    // one-sided reach.
                    const int rr = std::min(std::max(r + dr, 0), r1 - 1);
                    for (int dc = -1; dc <= 1; ++dc) {
                        if (dr == 0 && dc == 0)
                            continue;
                        const int cc = std::clamp(c + dc, 0, vx - 1);
                        const uint32_t other = normals[cc + rr * vx];
                        if (other != 0)
                            sum += UnpackNormal(other);
                    }
                }
                // With no known neighbour, or with neighbours that cancel out, the normal stays 0
                // and is tried again in the next pass.
                if (Length(sum) > 0.01f) {
                    Vec3Normalize(sum);
                    packed = PackNormal(sum);
                }
            }
        }
        if (!sawZero)
            break;
    }
}
