/*
 * Keeps objects in linked lists per ground cell, so that ray picks and shadow queries can pass
 * over whole cells at a time. Build lays the cells over the terrain's tiles; InsertObject and
 * RemoveObject keep the lists in step with each object's GridCells, the half-open cell rectangle
 * it is linked into. Changes only mark a cell dirty, and GetCellBox measures its box when a query
 * next asks. Each query takes a new stamp and leaves it in PickStamp, so that an object spanning
 * several cells is handled once.
 */
#include "document/SpatialGrid.h"

#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "document/ObjectList.h"
#include "objects/Object.h"
#include "terrain/Terrain.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

namespace {

constexpr int kPreallocatedNodes = 4096;
// Any one of these bits makes a ray test the terrain tile of each cell it visits.
constexpr uint32_t kGroundFlags = 0x10000 | 0x20000 | 0x40000;

// Boxes that merely touch count as overlapping. The plane here is x and y, as the shadow queries
// compare boxes in light space, where z is depth.
bool Overlaps2D(const Box3& a, const Box3& b) { return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY; }
bool Overlaps3D(const Box3& a, const Box3& b) { return Overlaps2D(a, b) && a.minZ <= b.maxZ && b.minZ <= a.maxZ; }

// The start lies above the end, so the rectangle covers no cell, and InsertObject and RemoveObject
// both read it as "not in the grid".
void SetEmptyCellRect(Object* o)
{
    o->GridCells[0] = o->GridCells[1] = INT_MAX;
    o->GridCells[2] = o->GridCells[3] = -INT_MAX;
}

}  // namespace

SpatialGrid::SpatialGrid() { AddNodeBlock(); }

// Threads a new block onto the free list. Earlier blocks stay where they are, so nodes already
// linked into cells remain valid when the grid grows.
void SpatialGrid::AddNodeBlock()
{
    Node* block = new Node[kPreallocatedNodes];
    m_blocks.push_back(block);
    for (int k = 0; k < kPreallocatedNodes; ++k) {
        block[k].next = m_free;
        m_free = &block[k];
    }
}

SpatialGrid::~SpatialGrid()
{
    for (Node* block : m_blocks)
        delete[] block;
}

SpatialGrid::Node* SpatialGrid::TakeNode()
{
    if (!m_free)
        AddNodeBlock();
    Node* node = m_free;
    m_free = node->next;
    return node;
}

// Hands every node back to the free list and keeps the blocks, so a rebuild can reuse them without
// allocating.
void SpatialGrid::Clear()
{
    for (Cell& cell : m_cells) {
        while (cell.head) {
            Node* n = cell.head;
            cell.head = n->next;
            n->next = m_free;
            m_free = n;
        }
    }
    m_cells.clear();
    m_nx = m_nz = 0;
    std::fill(std::begin(m_nodeCounts), std::end(m_nodeCounts), 0u);
}

// The order of the tests decides: an object that is both ground-like and stood on by models counts
// as ground-like.
SpatialGrid::NodeKind SpatialGrid::KindOf(const Object* object)
{
    if (object->IsTerrain())
        return kTerrainNode;
    if (object->HasState(Object::StateGroundLike))
        return kGroundLikeNode;
    if (object->HasState(Object::StateModelsStandOn))
        return kStandOnNode;
    return kOtherNode;
}

// Answers from the node counts alone, without visiting a cell. If the grid holds only objects of
// the last kind, 0x20000 and 0x40000 give false and 0x80000 gives true.
bool SpatialGrid::MayHitObjects(uint32_t pickFlags) const
{
    const uint32_t groundLike = m_nodeCounts[kGroundLikeNode], standOn = m_nodeCounts[kStandOnNode];
    if ((pickFlags & 0x20000) && groundLike)
        return true;
    if ((pickFlags & 0x40000) && (groundLike || standOn))
        return true;
    return (pickFlags & 0x80000) && (groundLike || standOn || m_nodeCounts[kOtherNode]);
}

void SpatialGrid::Build(Terrain* terrain, ObjectList* objects)
{
    m_terrain = terrain;
    m_terrainStamp = terrain->GetRevision();
    Clear();
    m_nx = terrain->TileCountX();
    m_nz = terrain->TileCountZ();
    m_sx = Terrain::TileWidth;
    m_sz = Terrain::TileDepth;
    m_invSx = 1.0f / m_sx;
    m_invSz = 1.0f / m_sz;
    m_cells.resize(static_cast<size_t>(m_nx) * m_nz);
    // Cells lie row by row: with 10 columns, cell (3, 2) is at index 2 * 10 + 3 = 23. The height
    // range 0 to 1 is a placeholder, as every cell starts dirty and is measured before its box is
    // used.
    for (int j = 0; j < m_nz; ++j)
        for (int i = 0; i < m_nx; ++i)
            m_cells[j * m_nx + i] = {i, j, nullptr, {i * m_sx, 0, j * m_sz, (i + 1) * m_sx, 1, (j + 1) * m_sz}, 1};
    m_cells[0].box = kEmptyBox3;
    if (!objects)
        return;
    ObjectListLock lock(objects);
    for (Object* o : objects->UpdateOrder()) {
        if (o == terrain)
            continue;
        SetEmptyCellRect(o);
        // An object with changes pending is left out here, with an empty cell rectangle.
        if (o->GetChangeMask() == 0)
            InsertObject(o);
    }
}

// Does nothing while the terrain's revision is unchanged. A new tile count or size needs new
// cells; any other terrain change can only alter heights, so the cells are just marked dirty.
void SpatialGrid::Refresh()
{
    if (!m_terrain || m_terrain->GetRevision() == m_terrainStamp)
        return;
    if (m_terrain->TileCountX() != m_nx || m_terrain->TileCountZ() != m_nz ||
        std::fabs(Terrain::TileWidth - m_sx) >= kEpsilon || std::fabs(Terrain::TileDepth - m_sz) >= kEpsilon) {
        Build(m_terrain, nullptr);  // objects re-enter as they are rebuilt for the new lot
    }
    for (Cell& cell : m_cells)
        cell.dirty = 1;
    m_terrainStamp = m_terrain->GetRevision();
}

namespace {

// The part [lo, hi] of t in [0, 1] for which from + t d lies in the rectangle; false when none.
bool SegmentRange(double fx, double fz, double dx, double dz, double nx, double nz, double& lo, double& hi)
{
    // The rectangle reaches one cell beyond the grid on each side, from -1 to n + 1. Each call to
    // side trims one end of the range. With fx = -5, dx = 10 and nx = 4, the left side raises lo
    // to 4 / 10 = 0.4 (x = -1) and the right side leaves hi at 10 / 10 = 1 (x = 5).
    lo = 0.0, hi = 1.0;
    const auto side = [&](double p, double q) {  // p t <= q
        // The segment runs parallel to this side: it is wholly inside or wholly outside, and there
        // is nothing to divide by.
        if (p == 0.0)
            return q >= 0.0;
        const double t = q / p;
        if (p < 0.0)
            lo = std::max(lo, t);
        else
            hi = std::min(hi, t);
        return lo <= hi;
    };
    return side(-dx, fx + 1.0) && side(dx, nx + 1.0 - fx) && side(-dz, fz + 1.0) && side(dz, nz + 1.0 - fz);
}

// Brings the ends of a walk in grid units within reach of int cells. Ends within a million
// cells stay exactly as they are; a segment reaching farther is cut to the grid and the cell
// beyond each of its sides, both new ends measured from the end nearer the grid (from the
// far end the cut would be lost in the rounding). False when nothing of it is left to walk (or it is not
// a number).
bool ClipWalkToGrid(float& x0, float& z0, float& x1, float& z1, float nx, float nz)
{
    constexpr float kReach = 1e6f;
    if (!(std::isfinite(x0) && std::isfinite(z0) && std::isfinite(x1) && std::isfinite(z1)))
        return false;
    if (std::fabs(x0) <= kReach && std::fabs(z0) <= kReach && std::fabs(x1) <= kReach && std::fabs(z1) <= kReach)
        return true;
    const double ax = x0, az = z0, bx = x1, bz = z1;
    double lo, hi;
    if (std::max(std::fabs(ax), std::fabs(az)) <= std::max(std::fabs(bx), std::fabs(bz))) {
        if (!SegmentRange(ax, az, bx - ax, bz - az, nx, nz, lo, hi))
            return false;
        x0 = float(ax + lo * (bx - ax)), z0 = float(az + lo * (bz - az));
        x1 = float(ax + hi * (bx - ax)), z1 = float(az + hi * (bz - az));
    } else {
        // Here t runs backwards, from the second end to the first, so hi gives the new start and
        // lo the new end. The walk keeps its direction.
        if (!SegmentRange(bx, bz, ax - bx, az - bz, nx, nz, lo, hi))
            return false;
        x0 = float(bx + hi * (ax - bx)), z0 = float(bz + hi * (az - bz));
        x1 = float(bx + lo * (ax - bx)), z1 = float(bz + lo * (az - bz));
    }
    // Rounding may leave an end a hair outside: the walk only needs it near.
    const auto near = [](float v, float n) { return v >= -2.0f && v <= n + 2.0f; };
    return near(x0, nx) && near(z0, nz) && near(x1, nx) && near(z1, nz);
}

} // namespace

void SpatialGrid::Unlink(Cell& cell, Object* object)
{
    // Walks the links rather than the nodes, so the head of the list needs no case of its own. An
    // object that is not in the cell changes nothing.
    for (Node** link = &cell.head; *link; link = &(*link)->next) {
        if ((*link)->object == object) {
            Node* n = *link;
            *link = n->next;
            n->next = m_free;
            m_free = n;
            cell.dirty = 1;
            // Counted out as it was counted in, whatever the object's states are now.
            --m_nodeCounts[n->kind];
            return;
        }
    }
}

void SpatialGrid::InsertObject(Object* object) { InsertObject(object, object->GetBounds3D()); }

void SpatialGrid::InsertObject(Object* object, const Box3& b)
{
    // Cell (0, 0) alone, which stays the answer for an empty box and for one that does not fit the
    // grid.
    int r[4] = {0, 0, 1, 1};
    if (b.minX <= b.maxX && b.minZ <= b.maxZ) {
        // Compared before they become cells: a far-off box (a damaged design's) has no int cell.
        const float fx0 = std::floor(b.minX * m_invSx), fz0 = std::floor(b.minZ * m_invSz);
        const float fx1 = std::ceil(b.maxX * m_invSx), fz1 = std::ceil(b.maxZ * m_invSz);
        // Written as a negated test so that a box with NaN in it also lands in cell (0, 0). With
        // 10 columns, a box ending at 9.3 cells rounds up to 10 and goes there too.
        if (!(fx0 >= 0.0f && fx1 < float(m_nx) && fz0 >= 0.0f && fz1 < float(m_nz))) {
            // Outside the grid, or reaching its far edge: cell (0, 0) holds it.
        } else {
            const int x0 = static_cast<int>(fx0), z0 = static_cast<int>(fz0);
            int x1 = static_cast<int>(fx1), z1 = static_cast<int>(fz1);
            // The ends are exclusive: 2.4 to 5.1 becomes 2 to 6, which is cells 2, 3, 4 and 5. A
            // flat box lying exactly on a cell line, 3.0 to 3.0, would cover nothing, so it is
            // widened to cell 3.
            if (x1 == x0)
                x1 = x0 + 1;
            if (z1 == z0)
                z1 = z0 + 1;
            r[0] = x0, r[1] = z0, r[2] = x1, r[3] = z1;
        }
    }
    int* old = object->GridCells;
    const bool hadOld = old[0] <= old[2] && old[0] != INT_MAX;
    auto inRect = [](const int* rect, int i, int j) { return i >= rect[0] && i < rect[2] && j >= rect[1] && j < rect[3]; };
    // The object stays in the same cells, so no node moves, but its height may have changed and
    // the cell boxes must be measured again.
    if (hadOld && std::equal(old, old + 4, r)) {
        for (int j = r[1]; j < r[3]; ++j)
            for (int i = r[0]; i < r[2]; ++i)
                m_cells[j * m_nx + i].dirty = 1;
        return;
    }
    // Only the difference is relinked: going from columns 2 to 4 to columns 3 to 5 (ends
    // exclusive) unlinks column 2 and links column 4.
    if (hadOld)
        for (int j = old[1]; j < old[3]; ++j)
            for (int i = old[0]; i < old[2]; ++i)
                if (!inRect(r, i, j))
                    Unlink(m_cells[j * m_nx + i], object);
    for (int j = r[1]; j < r[3]; ++j) {
        for (int i = r[0]; i < r[2]; ++i) {
            if (hadOld && inRect(old, i, j))
                continue;
            Cell& cell = m_cells[j * m_nx + i];
            Node* n = TakeNode();
            n->object = object;
            n->next = cell.head;
            cell.head = n;
            cell.dirty = 1;
            n->kind = KindOf(object);
            // Counts nodes, not objects: one that covers 6 cells adds 6, and Unlink takes them off
            // one by one.
            ++m_nodeCounts[n->kind];
        }
    }
    // Must come last, because old points into GridCells and the loops above still need the former
    // rectangle.
    std::copy(r, r + 4, object->GridCells);
}

void SpatialGrid::RemoveObject(Object* object)
{
    int* old = object->GridCells;
    if (old[0] != INT_MAX && !m_cells.empty())
        for (int j = old[1]; j < old[3]; ++j)
            for (int i = old[0]; i < old[2]; ++i)
                Unlink(m_cells[j * m_nx + i], object);
    // Makes a second removal harmless: it finds the empty rectangle and touches no cell.
    SetEmptyCellRect(object);
}

// Measures a dirty cell and keeps the result until the cell is marked again. The box of cell (0,
// 0) is built from its objects alone, since they may lie anywhere; the other cells keep their
// fixed x and z sides and only the height is measured.
const Box3& SpatialGrid::GetCellBox(Cell& cell)
{
    if (!cell.dirty)
        return cell.box;
    if (cell.i == 0 && cell.j == 0) {
        cell.box = kEmptyBox3;
        for (Node* n = cell.head; n; n = n->next) {
            const Box3 b = n->object->GetBounds3D();
            if (!Box3IsEmpty(b)) {
                Box3Extend(cell.box, Box3Min(b));
                Box3Extend(cell.box, Box3Max(b));
            }
        }
    } else {
        // Starting from 0 means that the range takes in height 0 even if everything in the cell
        // lies above or below it.
        cell.box.minY = 0;
        cell.box.maxY = 0;
        for (Node* n = cell.head; n; n = n->next) {
            const Box3 b = n->object->GetBounds3D();
            cell.box.minY = std::min(cell.box.minY, b.minY);
            cell.box.maxY = std::max(cell.box.maxY, b.maxY);
        }
        if (const TerrainTile* tile = m_terrain ? m_terrain->GetTile(cell.i, cell.j) : nullptr) {
            if (!Box3IsEmpty(tile->bounds)) {
                cell.box.minY = std::min(cell.box.minY, tile->bounds.minY);
                cell.box.maxY = std::max(cell.box.maxY, tile->bounds.maxY);
            }
        }
    }
    cell.dirty = 0;
    return cell.box;
}

void SpatialGrid::RayCast(PickQuery& query)
{
    // A cast begun while another is running returns at once and leaves the query as it was. The
    // Busy guard below clears the flag on every way out.
    if (m_busy || m_cells.empty())
        return;
    struct Busy
    {
        int& flag;
        ~Busy() { flag = 0; }
    } busy{m_busy = 1};
    if (query.Hit)
        return;
    ++m_queryStamp;
    float x0 = query.Start.x * m_invSx, z0 = query.Start.z * m_invSz;
    float x1 = query.End.x * m_invSx, z1 = query.End.z * m_invSz;
    // A ray from far off (a damaged design's) walks only the part of it over the grid: its
    // ends would have no int cell, and the walk no end.
    if (!ClipWalkToGrid(x0, z0, x1, z1, float(m_nx), float(m_nz))) {
        // The ray misses the grid, yet the ground plane and the objects held in cell (0, 0) can
        // still be hit.
        if (query.Ignore != m_terrain)
            m_terrain->IntersectGroundPlane(query);
        TestCell(query, m_cells[0]);
        return;
    }
    const float dx = x1 - x0, dz = z1 - z0;
    int i = static_cast<int>(x0), j = static_cast<int>(z0);
    const int ie = static_cast<int>(x1), je = static_cast<int>(z1);
    const int si = (ie > i) - (ie < i), sj = (je > j) - (je < j);
    // An upper limit on the cells visited: from (2, 3) to (5, 1) it is 3 + 2 + 2 = 7. Normally the
    // walk stops earlier, on reaching the end cell.
    const int steps = std::abs(ie - i) + std::abs(je - j) + 2;
    // The fraction of the ray at which it crosses the next column line. From x0 = 2.25 with dx = 2
    // that is (3 - 2.25) / 2 = 0.375, and tDeltaX = 0.5 puts the following crossing at 0.875.
    float tMaxX = std::fabs(dx) > kEpsilon ? ((dx > 0 ? i + 1 : i) - x0) / dx : kNone;
    float tMaxZ = std::fabs(dz) > kEpsilon ? ((dz > 0 ? j + 1 : j) - z0) / dz : kNone;
    const float tDeltaX = si != 0 ? 1.0f / std::fabs(dx) : 0.0f;
    const float tDeltaZ = sj != 0 ? 1.0f / std::fabs(dz) : 0.0f;

    if (query.Ignore != m_terrain)
        m_terrain->IntersectGroundPlane(query);
    TestCell(query, m_cells[0]);
    for (int step = 0; step < steps; ++step) {
        // Cell (0, 0) was tested before the walk. Positions outside the grid give no cell but do
        // not end the walk, as a ray may start outside and come in.
        if (Cell* cell = GetCell(i, j); cell && (i != 0 || j != 0)) {
            const Box3& b = GetCellBox(*cell);
            // The cheap box comparison comes first. Modes 2, 6 and 7 make do with it, while the
            // others must also have the ray itself meet the cell's box, with a small margin.
            if (Overlaps3D(query.Bounds, b)) {
                if (query.Mode == 2 || query.Mode == 6 || query.Mode == 7 || RayIntersectBox(b, query.Start, query.Dir, query.Length, nullptr, 0.01f))
                    TestCell(query, *cell);
            }
        }
        if (i == ie && j == je)
            break;
        // Crosses whichever grid line comes first along the ray; on a tie the column changes
        // first.
        if (tMaxZ < tMaxX) {
            j += sj;
            tMaxZ += tDeltaZ;
        } else {
            i += si;
            tMaxX += tDeltaX;
        }
    }
}

void SpatialGrid::TestCell(PickQuery& query, Cell& cell)
{
    if (query.Ignore != m_terrain && (query.Flags & kGroundFlags))
        m_terrain->IntersectTile(query, cell.i, cell.j);
    for (Node* n = cell.head; n; n = n->next) {
        Object* o = n->object;
        if (o->PickStamp == m_queryStamp)
            continue;
        // Stamped before the checks, so an object turned down here is not looked at again in the
        // ray's later cells.
        o->PickStamp = m_queryStamp;
        // With flag 0x1 nothing more is tested once there is a hit; with 0x10 hidden objects are
        // passed over.
        if ((query.Hit && (query.Flags & 0x1)) || o == query.Ignore ||
            ((query.Flags & 0x10) && o->HasState(Object::StateHidden)))
            continue;
        // The query's filter is asked only in the last case, so objects accepted as ground or as
        // something to stand on never reach it. Without a filter, 0x80000 alone is enough.
        bool offer;
        if (o->IsTerrain())
            offer = (query.Flags & kGroundFlags) != 0;
        else if ((query.Flags & 0x20000) && o->HasState(Object::StateGroundLike))
            offer = true;
        else if ((query.Flags & 0x40000) && o->HasState(Object::StateGroundLike | Object::StateModelsStandOn))
            offer = true;
        else
            offer = (query.Flags & 0x80000) && (!query.Filter || query.Filter(query, o));
        if (offer && o->IsPickable(query))
            o->IntersectRay(query);
    }
}

void SpatialGrid::CollectInVolume(std::vector<Object*>& list, const Mat4& lightMatrix, const Box3& lightBox,
                                    float depthRange[2], bool fullTest, uint32_t pass)
{
    // Rays and volume queries share PickStamp, so this query needs a stamp of its own too.
    ++m_queryStamp;
    for (Cell& cell : m_cells) {
        if (!cell.head)
            continue;
        const Box3 t = Mat4TransformBox(lightMatrix, GetCellBox(cell));
        if (fullTest ? Overlaps3D(t, lightBox) : Overlaps2D(t, lightBox))
            CollectFromCell(cell, list, lightMatrix, lightBox, depthRange, fullTest, pass);
    }
}

void SpatialGrid::CollectFromCell(Cell& cell, std::vector<Object*>& list, const Mat4& matrix, const Box3& box,
                                     float depthRange[2], bool fullTest, uint32_t pass)
{
    for (Node* n = cell.head; n; n = n->next) {
        Object* o = n->object;
        if (o->HasState(Object::StateHidden) || !o->HasState(Object::StateCastsShadows) || !(o->AdvFlags & Object::AdvCastShadows) ||
            o->PickStamp == m_queryStamp)
            continue;
        // One test per query is enough: it uses the object's whole bounds, so another cell would
        // give the same answer.
        o->PickStamp = m_queryStamp;
        if (!o->IsVisibleInPass(pass))
            continue;
        const Box3 t = Mat4TransformBox(matrix, o->GetBounds3D());
        // Without fullTest depth is ignored, so a caster in front of or behind the box is taken as
        // well. The range only grows: 5 to 20 with a caster at 3 to 8 becomes 3 to 20.
        if (fullTest ? Overlaps3D(t, box) : Overlaps2D(t, box)) {
            list.push_back(o);
            depthRange[0] = std::min(depthRange[0], t.minZ);
            depthRange[1] = std::max(depthRange[1], t.maxZ);
        }
    }
}
