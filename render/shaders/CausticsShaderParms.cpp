#include "render/shaders/CausticsShaderParms.h"

#include <cmath>

void CausticsShaderParms::Set(float seconds, int count)
{
    const int n = count < 1 ? 1 : count;
    const double frames = 12.0 * double(seconds);
    const double whole = std::floor(frames);
    const int64_t e = int64_t(whole);
    // A negative time still lands on a picture: the remainder is taken into 0 .. n - 1.
    block.frameA = int32_t(((e % n) + n) % n);
    block.frameB = int32_t((((e + 1) % n) + n) % n);
    block.blend = float(frames - whole);
    block.unused = 0;
}
