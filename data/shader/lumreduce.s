// Compute program of LumSceneShader.
RWTexture2D<float4> result : register(u0);

[numthreads(8, 8, 1)]
void CS(uint3 id : SV_DispatchThreadID)
{
    result[id.xy] = float4(0, 0, 0, 0);
}
