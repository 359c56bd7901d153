/*
 * Turns the loose vertices of a modelled strip piece into equal cross-sections and makes scaled
 * copies of them. Build welds the corners, sorts them by x into rows, gives the last row the shape
 * of the first and groups the first row's segments into runs. Instantiate needs those rows and the
 * size Build measured. Its copies go to the caller's list, while Build's rows are deleted with the
 * profile as long as owns is set.
 */
#include "render/MeshProfile.h"
#include "core/Box3.h"
#include "core/WeldVertices.h"

#include <algorithm>
#include <cmath>

namespace {
// Welding of coincident corners and the column test, in inches.
constexpr float kWeldTolerance = 0.01f;
constexpr float kColumnTolerance = 0.1f;
// The lowest height a profile vertex may have.
constexpr float kLowestHeight = 0.5f;
// A segment goes across the piece when its direction's z exceeds this.
constexpr float kAcross = 0.8f;
} // namespace

MeshProfile::~MeshProfile()
{
    segmentRuns.clear();
    segmentKinds.clear();
    DeleteRows();
}

void MeshProfile::DeleteRows()
{
    // Rows that are not owned are only forgotten; the list is emptied either way.
    if (owns) {
        for (MeshProfileRow* row : rows)
            delete row;
    }
    rows.clear();
    rows.shrink_to_fit();
}

void MeshProfile::Build(const std::vector<MeshVertex>& vertices)
{
    if (vertices.empty())
        return;
    WeldableList<Vec3> points;
    points.Items.reserve(vertices.size());
    Box3 bounds = kEmptyBox3;
    for (const MeshVertex& v : vertices) {
        points.Items.push_back(v.position);
        Box3Extend(bounds, v.position);
    }
    std::vector<uint32_t> refs(vertices.size());
    for (size_t i = 0; i < refs.size(); ++i)
        refs[i] = static_cast<uint32_t>(i);
    WeldPointsVariants(points, refs, kWeldTolerance);

    std::vector<MeshVertex> welded(points.Items.size());
    // Several source vertices can share one welded slot: the last one supplies the normal and u,
    // v, but the position is the welded one.
    for (size_t i = 0; i < vertices.size(); ++i) {
        MeshVertex& w = welded[refs[i]];
        w = vertices[i];
        w.position = points.Items[refs[i]];
    }
    // Measured before the lowest height is applied, so a piece from y = 0 to 6 has size.y = 6
    // although its rows start at 0.5.
    size = Box3Max(bounds) - Box3Min(bounds);

    // The ground vertex at the far side sorts last in its column.
    auto sortZ = [&bounds](const MeshVertex& v) {
        const bool farGround = v.position.y < kWeldTolerance && v.position.z >= bounds.maxZ - kWeldTolerance;
        // In a piece ending at z = 60, the ground corner there sorts as 61 and so follows the top
        // corner at 60, which the height order would place after it.
        return farGround ? v.position.z + 1 : v.position.z;
    };
    std::stable_sort(welded.begin(), welded.end(), [&](const MeshVertex& a, const MeshVertex& b) {
        if (a.position.x != b.position.x)
            return a.position.x < b.position.x;
        const float za = sortZ(a), zb = sortZ(b);
        if (za != zb)
            return za < zb;
        return a.position.y < b.position.y;
    });

    // The first column's length sets the row length. It is at least 1, since the first vertex
    // matches itself, so the remainder below is defined: with c = 4, twelve vertices make three
    // rows and thirteen make none.
    size_t c = 0;
    while (c < welded.size() && std::fabs(welded[c].position.x - welded[0].position.x) <= kColumnTolerance)
        ++c;
    // Rows of an earlier build do not survive a piece that is not a grid.
    DeleteRows();
    // Set only after DeleteRows, which must still see the flag that belonged to the old rows.
    owns = true;
    segmentKinds.clear();
    segmentRuns.clear();
    if (welded.size() % c != 0)
        return;
    const size_t rowCount = welded.size() / c;
    // Done after sorting, so the order within a column still follows the modelled heights.
    if (bounds.minY < kLowestHeight) {
        for (MeshVertex& v : welded)
            v.position.y = std::max(v.position.y, kLowestHeight);
    }
    for (size_t r = 0; r < rowCount; ++r) {
        auto* row = new MeshProfileRow;
        row->vertices.assign(welded.begin() + r * c, welded.begin() + (r + 1) * c);
        rows.push_back(row);
    }
    // Both ends of the piece get one cross-section.
    if (rowCount > 1) {
        // x is left alone, because it places the last row along the piece.
        const std::vector<MeshVertex>& first = rows.front()->vertices;
        for (size_t j = 0; j < c; ++j) {
            MeshVertex& v = rows.back()->vertices[j];
            v.position.y = first[j].position.y;
            v.position.z = first[j].position.z;
            v.normal = first[j].normal;
        }
    }

    segmentRuns.assign(c, 0);
    const std::vector<MeshVertex>& first = rows.front()->vertices;
    int32_t run = -1;
    // Segments running across, across, up, across give the kinds true, false, true and the run
    // numbers 0, 0, 1, 2, with 2 repeated for the last vertex.
    for (size_t j = 0; j + 1 < c; ++j) {
        Vec3 d = first[j + 1].position - first[j].position;
        if (Length(d) > 1e-5f)
            Vec3Normalize(d);
        const bool across = d.z > kAcross;
        if (j == 0 || across != segmentKinds.back()) {
            segmentKinds.push_back(across);
            ++run;
        }
        segmentRuns[j] = run;
    }
    // The last vertex starts no segment and takes the run before it; in a row of one vertex, run
    // is still -1 and becomes 0.
    segmentRuns[c - 1] = std::max(run, 0);
}

void MeshProfile::Instantiate(std::vector<MeshProfileRow*>& output, const Vec3& targetSize,
                              const Vec3& offset, uint32_t tag) const
{
    // A flat piece has no extent on some axis: it is taken at scale 1 there.
    auto scale = [](float target, float source) {
        return source < 1e-5f ? 1.0f : target / source;
    };
    const Vec3 k{scale(targetSize.x, size.x), scale(targetSize.y, size.y),
                 scale(targetSize.z, size.z)};
    for (const MeshProfileRow* row : rows) {
        auto* copy = new MeshProfileRow;
        copy->tag = tag;
        copy->vertices = row->vertices;
        for (MeshVertex& v : copy->vertices) {
            const Vec3 p = v.position;
            v.position = {k.x * p.x + offset.x, k.y * p.y + offset.y, k.z * p.z + offset.z};
            // u follows the placed x, so the texture carries on from piece to piece, while v uses
            // the source z and stretches with the piece. A placed x of 72 gives u = 2, and a
            // source z of 30 gives v = 0.5.
            v.u = v.position.x * 0.027777778f;
            v.v = p.z / 60.0f;
        }
        output.push_back(copy);
    }
}
