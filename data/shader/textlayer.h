// Texts: a picture of premultiplied text pixels laid over the target through the screen quad.
Texture2D textLayer : register(t0);
SamplerState layerSampler : register(s0);

ScreenOut VS(QuadIn i)
{
    ScreenOut o;
    o.pos = float4(i.pos, 1);
    o.uv = i.uv;
    return o;
}

float4 PS(ScreenOut i) : SV_Target
{
    float4 c = textLayer.Sample(layerSampler, i.uv);
    // The layer is premultiplied; the blend state takes straight alpha.
    return c.a > 0 ? float4(c.rgb / c.a, c.a) : float4(0, 0, 0, 0);
}
