// The body of the shaders that draw design meshes into the G-buffer: instanced vertices in,
// colour, normal and linear depth out, the material's pictures sampled through its texture
// rows. kLit and kAccent select the lit and accent variants, kLeaves the double-sided leaves of
// plants, kBlended the decals that blend by alpha rather than cut out, kCovering the window
// coverings drawn down their picture only as far as their limit, kPicture the pictures, which the
// sun and sky light as the ground they stand on.
#ifndef MESHGEOM_H
#define MESHGEOM_H

#include "meshparms.h"
#include "meshtexture.h"

// The material's bump and second pictures, and the dither picture of detail-level fades.
Texture2D gBumpTexture : register(t1);
Texture2D gSecondTexture : register(t2);
Texture2D gDitherTexture : register(t3);

struct VSOut
{
    float4 pos : SV_Position;
    float3 normal : NORMAL;
    float3 tangent : TANGENT;
    float2 uv : TEXCOORD0;
    float depth : TEXCOORD1;
    float info : TEXCOORD2;
#ifdef kCovering
    float coverV : TEXCOORD3;  // the vertex's own v, before the material's texture rows
#endif
};

VSOut VS(MeshInstanceVertex v)
{
    VSOut o;
    const float4 worldPos = InstanceWorldPosition(v);
#ifdef kAccent
    // An accent lies on the ground or on its host's top at that surface's own depth, which the
    // surface's program works out along another path; it draws only where the stencil marks such
    // a surface. Moved a thousandth of its distance nearer the eye along its view ray (the same
    // place on screen; in parallel projections an inch), it wins the equal-depth test there.
    float4 viewPos = mul(worldPos, gView);
    if (gProjection._34 != 0)
        viewPos.xyz *= 0.999;
    else
        viewPos.z -= 1;
    o.pos = mul(viewPos, gProjection);
#else
    o.pos = mul(worldPos, gViewProjection);
#endif
    o.normal = InstanceWorldNormal(v);
    const float3 t = v.tangent.xyz * 2 - 1;
    o.tangent = float3(dot(v.world0.xyz, t), dot(v.world1.xyz, t), dot(v.world2.xyz, t));
    o.uv = MaterialUV(v.posU.w, v.normalV.w);
    o.depth = LinearDepth(mul(worldPos, gView).z);
    o.info = v.info.x;
#ifdef kCovering
    o.coverV = v.normalV.w;
#endif
    return o;
}

// The bump picture's two channels tilt the normal along the surface's tangent frame; the flat
// picture (0.5, 0.5) and vertices without a tangent leave it as it is.
float3 BumpedNormal(float3 n, float3 tangent, float2 bump)
{
    const float2 tilt = bump * 2 - 1;
    const float3 t = tangent - n * dot(tangent, n);
    if (dot(t, t) < 1e-4)
        return n;
    const float3 tn = normalize(t);
    const float3 b = cross(n, tn);
    const float up = sqrt(saturate(1 - dot(tilt, tilt)));
    return tn * tilt.x + b * tilt.y + n * up;
}

GBufferOut PS(VSOut i, bool front : SV_IsFrontFace)
{
    FadeByDither(gDitherTexture, i.pos);
#ifdef kCovering
    // Drawn from the top of its range down to the limit: at the smallest v, not at all.
    clip(gZero - i.coverV - 1e-5);
#endif
    const float4 picture = SampleMaterial(gColourTexture, i.uv);
#ifndef kBlended
    // Cut-outs: the picture's clear texels leave no pixel, so the G-buffer and the stencil
    // keep what lies behind. Blended decals fade by their alpha instead.
    clip(picture.a - kAlphaCutoff);
#endif
    float4 c = gColour * picture;
#ifdef kAccent
    c.rgb = saturate(c.rgb * 1.25);
#endif
#ifdef kLit
    c.a = 0.5;
#endif
    float3 n = BumpedNormal(normalize(i.normal), i.tangent, SampleMaterial(gBumpTexture, i.uv).xy);
#ifdef kLeaves
    // Leaves are seen from both sides: the back face lights as its own front.
    if (!front)
        n = -n;
#endif
    GBufferOut o = MakeGBuffer(i.depth, c, n);
    o.materialA.w = i.info;
#ifdef kPicture
    // The sun and sky light it as the ground under it; its own face stays its normal, so that
    // its ambient occlusion and shadows are those of what it is.
    o.materialA.g = 1;
#endif
    // A white second picture leaves the material's values as they are.
    o.materialB.xyz *= SampleMaterial(gSecondTexture, i.uv).rgb;
#ifndef kCovering
    // A lit fixture's glass shows its glow whatever light falls on it.
    o.materialB.w = saturate(gZero);
#endif
    return o;
}

#endif
