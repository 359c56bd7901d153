#pragma once

// The grid of one falling sheet of water over a vanishing edge while it is built: one column per
// sample of the edge's path, one row per point of the sheet profile, row-major.
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "water/features/Water.h"

#include <cstdint>
#include <vector>

class Pool;
class PoolShellBuilder;
class SplashPointList;

class WaterSheetGrid
{
public:
    explicit WaterSheetGrid(Pool* owner) : owner(owner) {}

    // Shades A and B by flow level; a level outside 0..3 gives none.
    void SetShades(int flowLevel);
    // One column: the profile placed by the matrix, cast row by row against the design until the
    // water meets something; rows from that hit on are hidden.
    void FillColumn(int column, const Mat4& matrix, const std::vector<Vec3>& profile,
                    const std::vector<Vec3>& profileNormals, float u, int& rowsUsed, float& lowestHit,
                    SplashPointList& splashPoints);
    // Where runs meet at a corner the columns fan out: texture along the fan and fading water
    // where the mitre stretches it too thin.
    void FadeBends(const std::vector<Vec3>& pathNormals, const std::vector<float>& mitreScales);

    WaterVertex& At(int row, int column) { return vertices[size_t(row) * size_t(cols) + size_t(column)]; }

    Pool* owner = nullptr;
    std::vector<WaterVertex> vertices;
    int cols = 0;
    int rows = 0;
    int shadeA = 0;
    int shadeB = 0;
};

// Packs the colour bytes of a sheet vertex (red low).
inline uint32_t SheetVertexColour(int a, int slope, int visibility)
{
    return uint32_t(a & 0xff) | uint32_t(slope & 0xff) << 8 | 0xffu << 16 | uint32_t(visibility & 0xff) << 24;
}

// The fall that ends a sheet profile: points from start, lowest first and start last; the
// section builder reverses the profile afterwards. Nothing when the builder's flow is 0.
void BuildFallCurve(const PoolShellBuilder& builder, std::vector<Vec3>& sheetProfile, const Vec3& start,
                    const Vec3& surfaceNormal);
