// Water spilling over a pool's vanishing edges: one sheet per run of such edges, cut where it
// lands, with a waterfall sound for each.
#include "core/Mat4.h"
#include "core/Random.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "water/features/SplashPointList.h"
#include "water/features/WaterList.h"
#include "water/features/WaterSheet.h"
#include "water/features/WaterSheetBuilder.h"
#include "water/pools/Pool.h"
#include "water/pools/PoolShellBuilder.h"
#include "water/pools/WaterSheetGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns the plan direction by a quarter: a segment running along +x gets the normal +z. Points
// that coincide in plan give a vector near zero instead of a division by zero.
Vec3 PoolSheetSegmentNormal(const Vec3& from, const Vec3& to)
{
    Vec3 d{to.x - from.x, 0.0f, to.z - from.z};
    const float len = std::sqrt(d.x * d.x + d.z * d.z);
    if (len > 1e-5f)
        d = d * (1.0f / len);
    return {-d.z, 0.0f, d.x};
}

// The sheet's columns: the path cut into floor(length / 6) even spans along its 3D length (at
// most 500, at least 1), both ends kept, so a 480 in edge gets 81 columns.
void PoolSheetColumns(const std::vector<Vec3>& path, std::vector<Vec3>& out)
{
    out.clear();
    if (path.size() < 2)
        return;
    double length = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i)
        length += double(Length(path[i + 1] - path[i]));
    if (!std::isfinite(length) || length <= 0)
        return;
    const int spans = int(std::clamp(std::floor(length / 6.0), 1.0, 500.0));
    out.reserve(size_t(spans) + 1);
    out.push_back(path.front());
    size_t seg = 0;
    double start = 0; // distance of path[seg]
    for (int k = 1; k < spans; ++k) {
        const double target = length * double(k) / double(spans);
        double d = double(Length(path[seg + 1] - path[seg]));
        // Targets only grow, so the search goes on from the current segment. The size test keeps
        // path[seg + 1] valid when rounding puts a target beyond the end.
        while (start + d < target && seg + 2 < path.size()) {
            start += d;
            ++seg;
            d = double(Length(path[seg + 1] - path[seg]));
        }
        const float t = d > 1e-12 ? float(std::clamp((target - start) / d, 0.0, 1.0)) : 0.0f;
        out.push_back(path[seg] + (path[seg + 1] - path[seg]) * t);
    }
    out.push_back(path.back());
}

} // namespace

void PoolShellBuilder::BuildWaterSheets(WaterList& waterList, SplashPointList& splashPoints)
{
    // Any setting other than 1 to 3 flows at level 0.
    const int flowLevel = negEdgeWater >= 1 && negEdgeWater <= 3 ? negEdgeWater : 0;
    // The lists run in parallel, so the shortest of the three ends the loop; a run without a flag
    // entry counts as 0.
    for (size_t i = 0; i < sheetPaths.size() && i < sheetProfiles.size() && i < sheetDirections.size(); ++i) {
        if (sheetPaths[i].size() < 2 || sheetDirections[i].size() < 2)
            continue;
        WaterSheetGrid grid(const_cast<Pool*>(&pool));
        std::unique_ptr<WaterSheet> sheet =
            BuildWaterSheet(grid, const_cast<Pool&>(pool), splashPoints, sheetProfiles[i], sheetPaths[i],
                            sheetDirections[i], i < sheetFlags.size() ? sheetFlags[i] : 0, flowLevel, waterColor,
                            clipList);
        if (sheet)
            waterList.Add(std::move(sheet));
    }
}

// Makes a grid with a column for each path point and a row for each profile point, cuts it where
// the water lands, then sets texture coordinates and fades. Returns null when fewer than two
// columns, profile points or used rows remain.
std::unique_ptr<WaterSheet> PoolShellBuilder::BuildWaterSheet(WaterSheetGrid& grid, Pool& pool,
                                                              SplashPointList& splashPoints,
                                                              const std::vector<Vec3>& sheetProfile,
                                                              const std::vector<Vec3>& path,
                                                              const std::vector<Vec3>& directions, uint8_t flagByte,
                                                              int flowLevel, uint32_t waterColor,
                                                              const std::vector<const OutlineBsp*>& clipList)
{
    grid.owner = &pool;
    grid.SetShades(flowLevel);
    std::vector<Vec3> S;
    PoolSheetColumns(path, S);
    if (S.size() < 2 || directions.size() < 2)
        return nullptr;
    const size_t cols = S.size();

    // Plan normals of the path's points, stretched at bends so the sheet keeps its width.
    std::vector<Vec3> segment(cols);
    for (size_t i = 0; i + 1 < cols; ++i)
        segment[i] = PoolSheetSegmentNormal(S[i], S[i + 1]);
    // The last point starts no segment, so it repeats the one before it and the bend code needs no
    // special case.
    segment[cols - 1] = segment[cols - 2];
    std::vector<Vec3> normals(cols);
    std::vector<float> mitre(cols);
    for (size_t i = 0; i < cols; ++i) {
        const Vec3& before = i == 0 ? segment[0] : segment[i - 1];
        Vec3 n = before + segment[i];
        Vec3Normalize(n);
        normals[i] = n;
        // The stretch is one over the cosine of half the bend: a right angle gives 1 / 0.707 =
        // 1.414. The floor of 0.1 limits it to 10 at hairpin bends.
        mitre[i] = 1.0f / std::max(Dot(n, before), 0.1f);
    }
    const auto endNormal = [&](size_t i, const Vec3& direction) {
        Vec3 d = direction;
        Vec3Normalize(d);
        // Must be worked out before the next line replaces the path's own normal, since the
        // stretch depends on the angle between the two.
        mitre[i] = 1.0f / std::max(Dot(normals[i], d), 0.1f);
        normals[i] = d;
    };
    endNormal(0, directions.front());
    endNormal(cols - 1, directions.back());

    // The profile without points that nearly repeat their predecessor.
    std::vector<Vec3> profile = sheetProfile;
    for (size_t k = 1; profile.size() >= 3 && k < profile.size();) {
        if (Length(profile[k] - profile[k - 1]) < 0.1f) {
            // At the end of the profile the predecessor goes instead, so the final point survives:
            // heights 0, 5, 5.05 become 0, 5.05. Stepping k back then compares the new neighbours.
            profile.erase(profile.begin() + std::ptrdiff_t(k + 1 == profile.size() ? k - 1 : k));
            k = std::max<size_t>(k - 1, 1);
        } else {
            ++k;
        }
    }
    if (profile.size() < 2)
        return nullptr;
    const size_t last = profile.size() - 1;
    std::vector<Vec3> profileNormals(profile.size());
    for (size_t k = 0; k < profile.size(); ++k) {
        // Uses the neighbours on both sides, or one side at the ends, to get a direction that
        // turns gradually from row to row.
        const Vec3 t = profile[std::min(k + 1, last)] - profile[k == 0 ? 0 : k - 1];
        Vec3 n{t.y, -t.x, t.z};
        if (Length(n) > 1e-5f)
            Vec3Normalize(n);
        profileNormals[k] = n;
    }

    const float vStart = RandomUnit();
    const float uStart = RandomUnit();
    grid.cols = int(cols);
    grid.rows = int(profile.size());
    grid.vertices.assign(cols * profile.size(), WaterVertex{});
    // Both values are passed to all columns in turn, so the whole sheet ends up with one cut
    // instead of a separate one per column.
    int rowsUsed = 0;
    float lowestHit = 9999999.0f;
    float along = 0.0f;
    for (size_t i = 0; i < cols; ++i) {
        if (i > 0)
            along += Length(S[i] - S[i - 1]);
        Mat4 matrix = kIdentityMatrix;
        // Stretched before it is turned, while the column's width still lies along x; after the
        // turn the scale would act in the wrong direction.
        if (mitre[i] != 1.0f)
            Mat4Scale(matrix, mitre[i], 1.0f, 1.0f);
        Mat4RotateY(matrix, HeadingAngle(-normals[i]));
        Mat4Translate(matrix, S[i].x, S[i].y + 0.1f, S[i].z);
        grid.FillColumn(int(i), matrix, profile, profileNormals, uStart + along / 36.0f, rowsUsed, lowestHit,
                        splashPoints);
    }
    if (rowsUsed < 2)
        return nullptr;

    // Water that landed ends at the lowest hit, the last row slid there along the fall.
    if (rowsUsed < grid.rows) {
        const int R = rowsUsed;
        // Measured in the first column and applied to all: with the last used row at 10, the next
        // at 2 and the lowest hit at 6, e is 4 / 8 = 0.5. A drop of 0.01 or less leaves the row
        // where it is.
        const float drop = grid.At(R - 1, 0).y - grid.At(R, 0).y;
        float e = 0.0f;
        if (std::fabs(drop) > 0.01f)
            e = (grid.At(R - 1, 0).y - lowestHit) / drop;
        // Columns hit at different heights: no row may be thrown past its neighbours.
        e = std::clamp(e, 0.0f, 1.0f);
        for (int c = 0; c < grid.cols; ++c) {
            WaterVertex& a = grid.At(R - 1, c);
            const WaterVertex& b = grid.At(R, c);
            const auto mix = [e](float x, float y) { return x + (y - x) * e; };
            a.x = mix(a.x, b.x), a.y = mix(a.y, b.y), a.z = mix(a.z, b.z);
            Vec3 n{mix(a.nx, b.nx), mix(a.ny, b.ny), mix(a.nz, b.nz)};
            Vec3Normalize(n);
            a.nx = n.x, a.ny = n.y, a.nz = n.z;
            a.u = mix(a.u, b.u), a.v = mix(a.v, b.v);
        }
        grid.rows = R;
        // The rows below the cut may go only now, as the loop above still read row R.
        grid.vertices.resize(size_t(grid.cols) * size_t(R));
    }

    for (int c = 0; c < grid.cols; ++c) {
        grid.At(0, c).v = vStart;
        for (int k = 1; k < grid.rows; ++k) {
            const WaterVertex& p = grid.At(k - 1, c);
            WaterVertex& w = grid.At(k, c);
            // Measured along the fall after the cut, one unit per 36 in, so this replaces the
            // mixed v and the moved last row is not stretched.
            w.v = p.v + Length(Vec3{w.x - p.x, w.y - p.y, w.z - p.z}) / 36.0f;
        }
        WaterVertex& end = grid.At(grid.rows - 1, c);
        // Clears the alpha byte, so the sheet fades out at its lower edge.
        end.colour &= 0x00ffffffu;
    }
    // Bit 1 fades the first column and bit 2 the last. Narrower sheets are left alone, so at least
    // two columns between them keep their colour.
    if (flagByte != 0 && grid.cols >= 4 && grid.rows >= 1)
        for (int k = 0; k < grid.rows; ++k) {
            if (flagByte & 1u)
                grid.At(k, 0).colour &= 0x00ffffffu;
            if (flagByte & 2u)
                grid.At(k, grid.cols - 1).colour &= 0x00ffffffu;
        }
    grid.FadeBends(normals, mitre);
    // Runs after all the fades are set, so that it smooths their edges too.
    SmoothSheetColours(grid.vertices, {grid.cols, grid.rows});
    std::unique_ptr<WaterSheet> sheet =
        CreateWaterSheet(grid.vertices, {grid.cols, grid.rows}, flowLevel, waterColor, true, clipList, false);
    // The sound belongs to a finished sheet and sits at the centre of its bounds; without an open
    // design the sheet is still returned, just silent.
    if (sheet)
        if (Scene* scene = TheDesignHost().OpenDesign())
            scene->AddWaterfallSound(Box3Center(sheet->bounds), &pool);
    return sheet;
}
