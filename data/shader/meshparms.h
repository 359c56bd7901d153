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
    float gZero;
    uint gPadding;
};

#endif
