/*
 * Shapes the water that falls over a vanishing edge. BuildFallCurve supplies the falling part of
 * the profile, FillColumn places the profile at one sample of the path and follows it down until
 * it meets something, and FadeBends corrects the corners. The caller sizes the vertices to rows
 * times cols and calls SetShades before filling. FadeBends comes last and once: it compares
 * neighbouring columns and changes the texture and visibility already stored.
 */
#include "water/pools/WaterSheetGrid.h"

#include "core/PickQuery.h"
#include "render/RenderHost.h"
#include "water/features/SplashPointList.h"
#include "water/features/WaterSurfacePick.h"
#include "water/pools/Pool.h"
#include "water/pools/PoolShellBuilder.h"

#include <algorithm>
#include <cmath>

namespace {

Vec3 WaterSheetGridPlace(const Mat4& m, const Vec3& p)
{
    Vec3 out = p;
    Mat4TransformPoints(m, &out, 1);
    return out;
}

// The rotation of a column matrix acts on normals; its mitre scale and lift do not.
Vec3 WaterSheetGridTurn(const Mat4& m, const Vec3& n)
{
    Vec3 x{m.m[0], m.m[1], m.m[2]};
    Vec3 y{m.m[4], m.m[5], m.m[6]};
    Vec3 z{m.m[8], m.m[9], m.m[10]};
    // Unit axes keep a column stretched at a mitre from tilting the normal.
    Vec3Normalize(x);
    Vec3Normalize(y);
    Vec3Normalize(z);
    Vec3 out = x * n.x + y * n.y + z * n.z;
    Vec3Normalize(out);
    return out;
}

// Rounds, then clamps to a byte: -3 gives 0 and 300 gives 255.
int WaterSheetGridByte(float value)
{
    return int(std::min(std::max(std::lround(value), 0L), 255L));
}

} // namespace

void WaterSheetGrid::SetShades(int flowLevel)
{
    switch (flowLevel) {
    case 0:
    case 1: shadeA = 160, shadeB = 50; break;
    case 2: shadeA = 110, shadeB = 70; break;
    case 3: shadeA = 80, shadeB = 90; break;
    default: shadeA = 0, shadeB = 0; break;
    }
}

// Both profile vectors need at least rows entries. rowsUsed and lowestHit gather a maximum and a
// minimum across columns, so the caller sets them once, before the first column.
void WaterSheetGrid::FillColumn(int column, const Mat4& matrix, const std::vector<Vec3>& profile,
                                const std::vector<Vec3>& profileNormals, float u, int& rowsUsed, float& lowestHit,
                                SplashPointList& splashPoints)
{
    if (profile.empty() || column < 0 || column >= cols)
        return;
    const auto vertex = [&](int k, const Vec3& p, const Vec3& n, uint32_t colour) {
        At(k, column) = {p.x, p.y, p.z, colour, n.x, n.y, n.z, u, 0.0f};
    };
    Vec3 previous = WaterSheetGridPlace(matrix, profile[0]);
    vertex(0, previous, WaterSheetGridTurn(matrix, profileNormals[0]), SheetVertexColour(shadeA, shadeB, 255));
    bool hit = false;
    for (int k = 1; k < rows; ++k) {
        const Vec3 p = WaterSheetGridPlace(matrix, profile[size_t(k)]);
        const Vec3 n = WaterSheetGridTurn(matrix, profileNormals[size_t(k)]);
        if (!hit) {
            Vec3 back = p - previous;
            Vec3Normalize(back);
            PickQuery query;
            // Starts 0.1 behind the previous point, so a surface lying exactly at the joint of two
            // segments is not missed. Falling straight from -10 to -12, the ray runs from -9.9 to
            // -12.
            PickQuery::Init(query, previous - back * 0.1f, p, 0x9000Au, nullptr, nullptr, owner, 5);
            if (TheRenderHost().PickRay(query) && query.Hit) {
                hit = true;
                rowsUsed = std::max(rowsUsed, k);
                lowestHit = std::min(lowestHit, query.HitPoint.y);
                if (query.HitSub == kWaterHitKind)
                    splashPoints.Add(query.HitPoint, query.HitObject, static_cast<Water*>(query.HitWater));
            }
        }
        // Steeper water gets more shade: with shadeB 70, a normal with y of 1 gives 0, 0.5 gives
        // 35 and 0 gives 70.
        const int slope = std::min(WaterSheetGridByte(std::max(1.0f - n.y, 0.0f) * float(shadeB)), 255);
        vertex(k, p, n, SheetVertexColour(shadeA, slope, hit ? 0 : 255));
        previous = p;
    }
    // Water that met nothing needs the full height, and no later column can lower this.
    if (!hit)
        rowsUsed = rows;
}

void WaterSheetGrid::FadeBends(const std::vector<Vec3>& pathNormals, const std::vector<float>& mitreScales)
{
    if (cols < 2 || rows < 1)
        return;
    for (int c = 0; c < cols; ++c) {
        const WaterVertex& a = At(0, c);
        // The last column has no next one, so it looks back and the direction is turned round
        // below.
        const WaterVertex& b = c + 1 < cols ? At(0, c + 1) : At(0, c - 1);
        float dx = b.x - a.x, dz = b.z - a.z;
        if (c + 1 >= cols)
            dx = -dx, dz = -dz;
        const float len = std::sqrt(dx * dx + dz * dz);
        if (len > 1e-5f)
            dx /= len, dz /= len;
        const float qx = -dz, qz = dx;
        float nx = pathNormals[size_t(c)].x, nz = pathNormals[size_t(c)].z;
        const float nl = std::sqrt(nx * nx + nz * nz);
        if (nl > 1e-5f)
            nx /= nl, nz /= nl;
        // Zero where the path normal is square to the run, growing as the normal leans along it.
        const float F = nx * qz - qx * nz;
        // A mitre scale of 1 fades nothing, 1.25 halves the visibility and 1.5 or more hides the
        // water below row 0.
        const float s = std::clamp((mitreScales[size_t(c)] - 1.0f) * 2.0f, 0.0f, 1.0f);
        for (int k = 1; k < rows; ++k) {
            WaterVertex& w = At(k, c);
            // Distance from the line through the row-0 vertex along q.
            const float L = std::fabs((w.x - a.x) * qz - (w.z - a.z) * qx);
            w.u += L / 36.0f * F;
            const int visibility = int(w.colour >> 24);
            const int faded = std::min(WaterSheetGridByte(float(visibility) * (1.0f - s)), 255);
            w.colour = (w.colour & 0x00ffffffu) | uint32_t(faded) << 24;
        }
    }
}

void BuildFallCurve(const PoolShellBuilder& builder, std::vector<Vec3>& sheetProfile, const Vec3& start,
                    const Vec3& surfaceNormal)
{
    if (builder.negEdgeWater == 0)
        return;
    const float f = builder.negEdgeWater == 1 ? 0.3f : builder.negEdgeWater == 2 ? 0.6f : 1.0f;
    // The normal turned a quarter: (0, 1, 0) sends the water towards -x.
    Vec3 velocity{-surfaceNormal.y, surfaceNormal.x, 0.0f};
    Vec3Normalize(velocity);
    velocity = velocity * f;
    std::vector<Vec3> fall;
    fall.reserve(36);
    Vec3 point = start;
    for (int i = 0; i < 36; ++i) {
        fall.push_back(point);
        const Vec3 next = point + velocity;
        // Water that would pass the sheet's floor stops where it is: the points made so far.
        if (i + 1 < 36 && next.y < -719.0f)
            break;
        point = next;
        velocity.x = std::min(velocity.x, -0.3f);
        velocity.y = std::min(velocity.y - 0.3f, -0.001f);
    }
    // From height 0 with a level start, 36 points reach only -178.5, so the last one is pulled
    // down to the floor.
    fall.back().y = -720.0f;
    sheetProfile.insert(sheetProfile.end(), fall.rbegin(), fall.rend());
}
