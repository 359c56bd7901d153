/*
 * Turns a light emitter into the block of constants that the spot programs read. Matrices are
 * transposed on the way, the range is converted from inches to metres, and divisions are done here
 * once per light.
 */
#include "render/shaders/SpotLightParms.h"

#include "render/Device.h"
#include "render/LightEmitter.h"

#include <algorithm>

namespace {
void SpotLightParmsTransposed(const Mat4& m, float out[16])
{
    // Swaps rows and columns: out[1] takes element 4 of the source, out[4] element 1.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[r * 4 + c] = m.m[c * 4 + r];
}
} // namespace

void SpotLightParms::Fill(const LightEmitter& e)
{
    SpotLightParmsTransposed(e.ViewProjection, viewProjection);
    SpotLightParmsTransposed(e.InverseViewProjection, inverseViewProjection);
    position[0] = e.Position.x;
    position[1] = e.Position.y;
    position[2] = e.Position.z;
    // A map of 1024 texels gives about 0.00098; without a map, 1 avoids a division by zero.
    inverseShadowSize = e.ShadowTarget && e.ShadowTarget->size > 0 ? 1.0f / float(e.ShadowTarget->size) : 1.0f;
    towardsLight[0] = -e.Direction.x;
    towardsLight[1] = -e.Direction.y;
    towardsLight[2] = -e.Direction.z;
    // A range of 100 inches is 2.54 m, which gives an inverse square of about 0.155.
    const float metres = e.Range * 0.0254f;
    inverseRange2 = 1.0f / (metres * metres);
    colour[0] = e.Intensity.x;
    colour[1] = e.Intensity.y;
    colour[2] = e.Intensity.z;
    softEdge = e.Falloff;
    LightConeScaleOffset(e.BeamAngle, 1 - e.Falloff, coneScale, coneOffset);
    fadeEnd = LightFadeEnd(e.Range);
    // The fade takes up the last tenth of the distance: an end of 1000 starts it at 900.
    fadeStart = 0.9f * fadeEnd;
}
