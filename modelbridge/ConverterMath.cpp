/*
 * Inverts a 4x4 matrix, turns normals by one and brings a SketchUp placement into the Y-up frame.
 * The functions share no state and don't call one another; the first two overwrite their argument
 * with the result.
 */
#include "modelbridge/ConverterMath.h"

#include "core/Mat4.h"
#include "platform/skp/SkpApi.h"

#include <cmath>
#include <utility>

namespace modelbridge {

// On false the matrix is left partly reduced, so its content is of no further use.
bool Mat4InvertGaussJordan(Mat4& matrix)
{
    float(*a)[4] = reinterpret_cast<float(*)[4]>(matrix.m);
    int used[4] = {0, 0, 0, 0};
    int rowOf[4], columnOf[4];
    for (int step = 0; step < 4; ++step) {
        float largest = 0;
        int row = -1, column = -1;
        // Of equal magnitudes the last in row-by-row order is taken.
        for (int j = 0; j < 4; ++j) {
            if (used[j])
                continue;
            for (int k = 0; k < 4; ++k) {
                if (!used[k] && std::fabs(a[j][k]) >= largest) {
                    largest = std::fabs(a[j][k]);
                    row = j;
                    column = k;
                }
            }
        }
        if (column < 0 || used[column]++)
            return false;
        // The pivot has to sit on the diagonal for the steps below; the exchange is recorded so
        // that the last loop can undo it.
        if (row != column)
            for (int k = 0; k < 4; ++k)
                std::swap(a[row][k], a[column][k]);
        rowOf[step] = row;
        columnOf[step] = column;
        const float pivot = a[column][column];
        if (pivot == 0 || !std::isfinite(pivot))
            return false;
        const float inverse = 1.0f / pivot;
        // Putting 1 here before the row is scaled leaves the reciprocal, so the inverse grows in
        // the same storage: a pivot of 4 becomes 0.25.
        a[column][column] = 1;
        for (int k = 0; k < 4; ++k)
            a[column][k] *= inverse;
        for (int r = 0; r < 4; ++r) {
            if (r == column)
                continue;
            const float factor = a[r][column];
            a[r][column] = 0;
            for (int k = 0; k < 4; ++k)
                a[r][k] -= a[column][k] * factor;
        }
    }
    // A row exchange in the matrix is a column exchange in its inverse, undone last one first.
    for (int step = 3; step >= 0; --step)
        if (rowOf[step] != columnOf[step])
            for (int r = 0; r < 4; ++r)
                std::swap(a[r][rowOf[step]], a[r][columnOf[step]]);
    return true;
}

void Mat4TransformNormal(Vec3& n, const Mat4& m)
{
    // The translation in m[12] to m[14] is left out, as a direction has no position.
    n = {n.x * m[0] + n.y * m[4] + n.z * m[8], n.x * m[1] + n.y * m[5] + n.z * m[9],
         n.x * m[2] + n.y * m[6] + n.z * m[10]};
    Vec3Normalize(n);
}

Mat4 ConvertTransform(const SkpTransform& transform)
{
    float f[16];
    for (int i = 0; i < 16; ++i)
        f[i] = static_cast<float>(transform.values[i]);
    // Y and z trade places: a translation of (1, 2, 3) in f[12] to f[14] becomes (1, 3, 2).
    return {{f[0], f[2], f[1], f[3], f[8], f[10], f[9], f[7], f[4], f[6], f[5], f[11], f[12], f[14], f[13], f[15]}};
}

} // namespace modelbridge
