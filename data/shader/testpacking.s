// Constants packed by HLSL's rules where std140 differs: the layer must refuse it.
cbuffer Misaligned : register(b1)
{
    float scale;
    float2 shift;
};

float4 PS(float4 pos : SV_Position) : SV_Target
{
    return float4(scale, shift, 1);
}
