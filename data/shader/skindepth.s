// Skinned mesh parts into shadow and depth maps: the palette places them, morphs are left out.
#include "utils.h"
#define kSkinDepth 1
#include "skin.h"

float4 VS(SkinVertex v) : SV_Position
{
    return mul(SkinWorldPosition(v), gViewProjection);
}

void PS()
{
}
