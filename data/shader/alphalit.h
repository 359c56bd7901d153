// Shared by the transparent mesh programs: the instanced mesh vertex lit forward by the sun and
// the ambient light of the view.
#ifndef ALPHALIT_H
#define ALPHALIT_H

#include "meshparms.h"
#include "meshtexture.h"

Texture2D gAlphaSecond : register(t1);

struct AlphaOut
{
    float4 pos : SV_Position;
    float3 normal : NORMAL;
    float3 world : TEXCOORD1;
    float2 uv : TEXCOORD0;
};

AlphaOut AlphaVS(MeshInstanceVertex v)
{
    AlphaOut o;
    const float4 worldPos = InstanceWorldPosition(v);
    o.pos = mul(worldPos, gViewProjection);
    o.normal = InstanceWorldNormal(v);
    o.world = worldPos.xyz;
    o.uv = MaterialUV(v.posU.w, v.normalV.w);
    return o;
}

// Lit colour of the surface (linear light) and its coverage.
float4 AlphaLit(AlphaOut i, bool front)
{
    const float4 c = gColour * SampleMaterial(gColourTexture, i.uv);
    float3 n = normalize(i.normal);
    if (!front)
        n = -n;
    const float3 toSun = normalize(gSunDirection);
    const float3 toEye = normalize(gEye - i.world);
    const float diffuse = saturate(dot(n, toSun));
    const float3 h = normalize(toSun + toEye);
    const float specular = pow(saturate(dot(n, h)), 64) * diffuse;
    // The hour's light colours carry pi with their intensities, as in the sun pass.
    const float3 lit = (c.rgb * (gAmbientColour + gSunColour * diffuse) + gSunColour * specular * 0.5) * 0.31830989;
    return float4(lit, c.a);
}

#endif
