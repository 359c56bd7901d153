// Shared by the grid shaders: the grid constants and the coverage of its lines at a plan point.
#ifndef GRID_H
#define GRID_H

cbuffer GridParms : register(b1)
{
    float4 gMajorColour;
    float4 gMinorColour;
    float4 gMajor; // 1 / spacing, 30 spacing, 1 / (60 spacing), spacing
    float4 gMinor;
    float4 gExtent; // terrain extent in x and z
    float4x4 gGridTransform;
};

// How much of a one-pixel line of the spacing covers the point; lines closer than about four
// pixels fade out, so a distant grid turns into its major lines instead of a grey wash.
float GridLineCoverage(float2 p, float4 spacing, float2 footprint)
{
    const float2 cells = p * spacing.x;
    const float2 step = max(footprint * spacing.x, 1e-6);
    const float2 away = abs(frac(cells - 0.5) - 0.5) / step;
    const float onLine = 1 - saturate(min(away.x, away.y));
    const float pixelsApart = 1 / max(step.x, step.y);
    return onLine * saturate((pixelsApart - 4) / 4);
}

// The grid's colour and coverage at a plan point whose pixel spans footprint in x and z. Every
// major line is a minor line too: on it both coverages are equal but for the rounding of the two
// spacings' cell coordinates, which differs from place to place, so comparing them would give
// stretches of a major line the minor colour. Any pixel a major line reaches is major.
float4 GridColour(float2 p, float2 footprint)
{
    const float major = GridLineCoverage(p, gMajor, footprint);
    const float minor = GridLineCoverage(p, gMinor, footprint);
    if (major > 0)
        return float4(gMajorColour.rgb, gMajorColour.a * max(major, minor));
    return float4(gMinorColour.rgb, gMinorColour.a * minor);
}

#endif
