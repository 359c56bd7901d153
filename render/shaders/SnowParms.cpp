/*
 * Fills the snow constants, turning whole percentages into fractions, such as 50 into 0.5.
 */
#include "render/shaders/SnowParms.h"

#include "core/Mat4.h"

namespace {
void Transposed(const Mat4& m, float out[16])
{
    // Swaps rows and columns, so out[1] comes from m.m[4].
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[r * 4 + c] = m.m[c * 4 + r];
}
} // namespace

void SnowflakeParms::Fill(const Mat4& m) { Transposed(m, worldToMap); }

void SnowParms::Fill(const Mat4& m, int snowLevel, int size, int density)
{
    Transposed(m, worldToMap);
    level = float(snowLevel) / 100;
    patchSize = float(size) / 100;
    patchDensity = float(density) / 100;
}
