/*
 * Fills one flame's constants. Set transposes the world matrix, has Frames pick the two pictures
 * and their blend fraction from the time, and turns each picture number into a texture transform.
 */
#include "render/shaders/FireParms.h"

#include "core/Mat4.h"

#include <algorithm>
#include <cmath>

void FireParms::Reset()
{
    float* f = reinterpret_cast<float*>(&block);
    std::fill(f, f + sizeof block / sizeof(float), 9999999.0f);
}

void FireParms::Frames(int columns, int rows, float rate, float seconds, int32_t* frameA, int32_t* frameB,
                       float* blend)
{
    // Multiplied in 64 bits so large counts cannot overflow, and at least 1 so the modulo below
    // has a divisor.
    const int64_t pictures = std::max<int64_t>(1, int64_t(std::max(columns, 1)) * std::max(rows, 1));
    const double position = double(seconds) * double(rate);
    // Truncated as the frame counter is; a time before zero still lands on a picture.
    const double whole = std::isfinite(position) ? std::trunc(position) : 0.0;
    // The clamp keeps the conversion within int64. With 16 pictures, position 27.5 gives pictures
    // 11 and 12 at blend 0.5; a whole part of -3 gives picture 13.
    const int64_t e = int64_t(std::clamp(whole, -9.0e15, 9.0e15));
    *frameA = int32_t(((e % pictures) + pictures) % pictures);
    *frameB = int32_t((*frameA + 1) % pictures);
    *blend = std::isfinite(position) ? float(position - whole) : 0.0f;
}

void FireParms::Set(const Mat4& world, int columns, int rows, float rate, float seconds, float fadeFactor)
{
    // Transposed: the programs multiply a row vector by it.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            block.world[r * 4 + c] = world.m[c * 4 + r];
    const int cols = std::max(columns, 1), rowCount = std::max(rows, 1);
    int32_t a = 0, b = 0;
    Frames(cols, rowCount, rate, seconds, &a, &b, &block.blend);
    auto frame = [&](int32_t n, float* out) {
        // Each row is a scale and an offset. Picture 6 of 4 x 2 lies in column 2, row 1: scales
        // 0.25 and 0.5, both offsets 0.5.
        const float transform[8] = {1.0f / float(cols), 0, 0, float(n % cols) / float(cols),
                                    0, 1.0f / float(rowCount), 0, float(n / cols) / float(rowCount)};
        std::copy(transform, transform + 8, out);
    };
    frame(a, block.frameA);
    frame(b, block.frameB);
    block.fade = fadeFactor;
    block.unused[0] = block.unused[1] = 0;
}
