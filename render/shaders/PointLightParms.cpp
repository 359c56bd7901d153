/*
 * Turns an emitter into the constants of the light programs, with both matrices transposed.
 */
#include "render/shaders/PointLightParms.h"

#include "render/LightEmitter.h"

void PointLightParms::Fill(const LightEmitter& e)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            world[r * 4 + c] = e.World.m[c * 4 + r];
            inverseViewProjection[r * 4 + c] = e.InverseViewProjection.m[c * 4 + r];
        }
    position[0] = e.Position.x;
    position[1] = e.Position.y;
    position[2] = e.Position.z;
    softEdge = e.Falloff;
    colour[0] = e.Intensity.x;
    colour[1] = e.Intensity.y;
    colour[2] = e.Intensity.z;
    // The range is in inches and must not be zero: 100 becomes 2.54 m, giving about 0.394 here and
    // 0.155 for its square.
    inverseRange = 1.0f / (e.Range * 0.0254f);
    inverseRange2 = inverseRange * inverseRange;
    unused[0] = unused[1] = unused[2] = 0;
}
