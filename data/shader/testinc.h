// Shared by the renderer's test shaders: the constants and the tint they apply.
cbuffer TestConstants : register(b0)
{
    row_major float4x4 transform;
    float4 tint;
    float2 offset;
    float depth;
    float spare;
};

float4 ApplyTint(float4 c)
{
    return c * tint;
}
