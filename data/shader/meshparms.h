// The per-draw constants of the mesh items (slot 1 of both stages), and the instanced vertex
// every mesh item is drawn with.
#ifndef MESHPARMS_H
#define MESHPARMS_H

#include "meshinc.h"

cbuffer MeshParms : register(b1)
{
    float4 gMaterialU;   // the texture's u row
    float4 gMaterialV;   // the texture's v row
    float4 gColour;      // linear
    float2 gTextureScale;
    uint gTextureMode;
    float gMaterialScalar;
    float4 gModelVector;
    float gInfoValue;    // the info byte / 255
    uint gMaterialCode;
    float gZero;         // for coverings the limit along v they are drawn to; for plain meshes
                         // the share of their colour they give as their own light; else 0
    uint gPadding;
};

// A mesh in mid cross-fade between two detail levels carries its weight in the material
// scalar (1 otherwise). It keeps only the pixels whose dither value lies below the weight, so
// at 0.5 it covers every other cell of the dither pattern and the other level shows between.
// The dither picture holds the 4 x 4 ordered pattern (k + 0.5) / 16; where it is missing the
// same pattern is worked out here, so that a fade never draws both levels whole.
float DitherThreshold(Texture2D dither, uint2 pixel)
{
    uint w, h;
    dither.GetDimensions(w, h);
    if (w >= 4 && h >= 4)
        return dither.Load(int3(pixel % uint2(w, h), 0)).r;
    const uint x = pixel.x & 3, y = pixel.y & 3;
    // Bit-interleaved Bayer index of the 4 x 4 matrix.
    const uint a = x ^ y;
    const uint k = ((a & 1) << 3) | ((x & 1) << 2) | ((a & 2)) | ((x & 2) >> 1);
    return (float(k) + 0.5) / 16.0;
}

void FadeByDither(Texture2D dither, float4 screenPos)
{
    if (gMaterialScalar < 1)
        clip(gMaterialScalar - DitherThreshold(dither, uint2(screenPos.xy)) - 0.001);
}

#endif
