#include "render/shaders/SnowParms.h"

#include "core/Mat4.h"

void SnowParms::Fill(const Mat4& m, int snowLevel, int size, int density)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            worldToMap[r * 4 + c] = m.m[c * 4 + r];
    level = float(snowLevel) / 100;
    patchSize = float(size) / 100;
    patchDensity = float(density) / 100;
}
