#include "core/ComputeVertexNormals.h"

#include <cmath>

void ComputeVertexNormals(const float* positions, float* normals, size_t stride, int vertexCount,
                          const uint32_t* indices, int indexCount)
{
    if (!positions || !normals || vertexCount <= 0)
        return;
    const auto at = [stride](const float* base, uint32_t i) {
        return reinterpret_cast<const float*>(reinterpret_cast<const char*>(base) + i * stride);
    };
    const auto out = [stride](float* base, uint32_t i) {
        return reinterpret_cast<float*>(reinterpret_cast<char*>(base) + i * stride);
    };
    for (int i = 0; i < vertexCount; ++i) {
        float* n = out(normals, uint32_t(i));
        n[0] = n[1] = n[2] = 0;
    }
    for (int t = 0; t + 2 < indexCount; t += 3) {
        const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= uint32_t(vertexCount) || b >= uint32_t(vertexCount) || c >= uint32_t(vertexCount))
            continue;
        const float *pa = at(positions, a), *pb = at(positions, b), *pc = at(positions, c);
        const float e1[3] = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
        const float e2[3] = {pc[0] - pa[0], pc[1] - pa[1], pc[2] - pa[2]};
        const float f[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                            e1[0] * e2[1] - e1[1] * e2[0]};
        for (uint32_t v : {a, b, c}) {
            float* n = out(normals, v);
            n[0] += f[0];
            n[1] += f[1];
            n[2] += f[2];
        }
    }
    for (int i = 0; i < vertexCount; ++i) {
        float* n = out(normals, uint32_t(i));
        const float l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (l > 0) {
            n[0] /= l;
            n[1] /= l;
            n[2] /= l;
        }
    }
}
