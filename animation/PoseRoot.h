#pragma once

#include "core/Mat4.h"
#include "render/Model.h"
#include "render/Part.h"

#include <cmath>

// The angle in -pi..pi; a value that is no number turns by nothing.
inline float WrapAnglePi(float a)
{
    constexpr float pi = 3.14159265f;
    if (!std::isfinite(a))
        return 0;
    a = std::fmod(a, 2 * pi);
    if (a > pi)
        a -= 2 * pi;
    if (a < -pi)
        a += 2 * pi;
    return a;
}

// Gives the model's root part the matrix unless it already holds it to within 1e-5: an
// unchanged pose costs the model no re-upload.
inline void PoseModelRoot(Model* model, const Mat4& m)
{
    if (!model || !model->Root())
        return;
    Part& root = *model->Root();
    for (int i = 0; i < 16; ++i)
        if (std::fabs(root.local.m[i] - m.m[i]) >= 1e-5f) {
            root.local = m;
            model->MarkChanged();
            return;
        }
}
