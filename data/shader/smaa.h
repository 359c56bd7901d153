// Shared by the three passes of the morphological anti-aliasing: the edge layout and the
// table look-ups.
#ifndef SMAA_H
#define SMAA_H

// Edges: red marks a colour step at the pixel's left side, green one at its top side.
// Weights: red = share the pixel takes from above, green = share the pixel above takes from
// it, blue = share it takes from the left, alpha = share the left pixel takes from it.

static const float kEdgeThreshold = 0.1;
static const int kMaxSearch = 15;

Texture2D smaaColour : register(t0);
Texture2D smaaArea : register(t1);   // position along an edge from its two end distances
Texture2D smaaSearch : register(t2); // 1 while a search may go on, by step
Texture2D smaaEdges : register(t3);
Texture2D smaaWeights : register(t4);
SamplerState smaaLinear : register(s0);
SamplerState smaaPoint : register(s1);

ScreenOut SmaaTriangle(uint id)
{
    return ScreenTriangle(id);
}

float SmaaLuma(int2 p)
{
    const int2 last = int2(gScreen.xy) - 1;
    return Luminance(saturate(smaaColour.Load(int3(clamp(p, int2(0, 0), last), 0)).rgb));
}

float4 SmaaEdgesAt(int2 p)
{
    const int2 last = int2(gScreen.xy) - 1;
    if (any(p < int2(0, 0)) || any(p > last))
        return float4(0, 0, 0, 0);
    return smaaEdges.Load(int3(p, 0));
}

// How far an edge of the given channel runs from p along dir (not counting p).
int SmaaSearch(int2 p, int2 dir, int channel)
{
    int d = 0;
    [loop] for (int k = 1; k <= kMaxSearch; ++k) {
        if (smaaSearch.Load(int3(k - 1, 0, 0)).r < 0.5 || SmaaEdgesAt(p + dir * k)[channel] < 0.5)
            break;
        d = k;
    }
    return d;
}

// The height of the ideal line at an edge end: -0.5 when the crossing step lies on the near
// side (the pixel's own row or column), +0.5 on the far side, 0 without a step or with both.
float SmaaEndHeight(float nearStep, float farStep)
{
    const bool n = nearStep > 0.5, f = farStep > 0.5;
    return n && !f ? -0.5 : f && !n ? 0.5 : 0.0;
}

// 0 for a run that goes on beyond the search on either side, else 1: its far end is unseen, and
// taking it for an end without a step would make a long straight side, a box's or a glyph's,
// look like a stair step and soften it.
float SmaaRunHeight(int d0, int d1)
{
    return d0 < kMaxSearch && d1 < kMaxSearch ? 1.0 : 0.0;
}

// True when the pixel at p is one pixel across dir: a step on its near side (p's own edge of
// the channel) and on its far side (the edge of p + dir). A hairline is such a run of pixels;
// blending its steps as a staircase mixes the line away from both of its sides at once and
// leaves it faint and broken, so its steps are left as they are.
bool SmaaThin(int2 p, int2 dir, int channel)
{
    return SmaaEdgesAt(p)[channel] > 0.5 && SmaaEdgesAt(p + dir)[channel] > 0.5;
}

// The line's height at the pixel from the end heights and the pixel's place along the edge.
float SmaaHeight(float h0, float h1, int d0, int d1)
{
    const float t = smaaArea.Load(int3(min(d0, kMaxSearch), min(d1, kMaxSearch), 0)).r;
    // Both ends turning the same way is a shape's side (a box, a line, a glyph's stem), not a
    // staircase: its corners stay sharp.
    if (h0 * h1 > 0)
        return 0;
    return lerp(h0, h1, t);
}

#endif
