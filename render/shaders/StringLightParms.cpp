/*
 * Packs one string light into its constant block. Fill clears the struct, then SetColours and
 * SetEffect clamp their counts and write zeros to the slots beyond them.
 */
#include "render/shaders/StringLightParms.h"

#include <algorithm>
#include <cstring>

void StringLightParms::SetEffect(const float* values, int count)
{
    // A null table counts as empty, and a count of 200 is cut to 150.
    effectCount = values ? std::clamp(count, 0, kMaxEffectValues) : 0;
    for (int i = 0; i < kMaxEffectValues; ++i)
        effect[i][0] = i < effectCount ? values[i] : 0.0f;
}

void StringLightParms::SetColours(const float (*rgb)[3], int count)
{
    colourCount = rgb ? std::clamp(count, 0, kMaxColours) : 0;
    for (int i = 0; i < kMaxColours; ++i)
        for (int k = 0; k < 4; ++k)
            colours[i][k] = i < colourCount ? (k < 3 ? rgb[i][k] : 1.0f) : 0.0f;
}

void StringLightParms::Fill(const float (*rgb)[3], int count, const float* stepValues, int stepCount, float speed,
                            bool smooth, float lit, float idle, const float tintRgb[3], const float size[2])
{
    // This has to come first, since it would wipe the counts and arrays set below.
    std::memset(this, 0, sizeof *this);
    SetColours(rgb, count);
    SetEffect(stepValues, stepCount);
    for (int k = 0; k < 3; ++k)
        tint[k] = tintRgb ? tintRgb[k] : 1.0f;
    intensity = speed;
    bulbFactors[0] = size[0];
    bulbFactors[1] = size[1];
    animating = smooth ? 1.0f : 0.0f;
    plainBulb = lit;
    glowingBulb = idle;
}
