// Prefilters one mip level of an environment cube for a roughness: each texel gathers the
// source over the lobe of its direction (GGX, importance sampled, the viewer along the normal).
// A group covers 32 x 32 texels of one face; the dispatch's third dimension is the face.
cbuffer CalcSpecularParms : register(b1)
{
    float gRoughness;
};

TextureCube source : register(t0);
SamplerState linearSampler : register(s0);
RWTexture2DArray<float4> level : register(u0);

static const float kPi = 3.14159265;
static const uint kSamples = 48;

// The direction through texel uv (-1..1) of a face, faces +x, -x, +y, -y, +z, -z.
float3 FaceDirection(uint face, float2 uv)
{
    switch (face) {
    case 0: return float3(1, -uv.y, -uv.x);
    case 1: return float3(-1, -uv.y, uv.x);
    case 2: return float3(uv.x, 1, uv.y);
    case 3: return float3(uv.x, -1, -uv.y);
    case 4: return float3(uv.x, -uv.y, 1);
    default: return float3(-uv.x, -uv.y, -1);
    }
}

float2 Hammersley(uint i, uint n)
{
    uint bits = (i << 16u) | (i >> 16u);
    bits = ((bits & 0x55555555u) << 1u) | ((bits & 0xAAAAAAAAu) >> 1u);
    bits = ((bits & 0x33333333u) << 2u) | ((bits & 0xCCCCCCCCu) >> 2u);
    bits = ((bits & 0x0F0F0F0Fu) << 4u) | ((bits & 0xF0F0F0F0u) >> 4u);
    bits = ((bits & 0x00FF00FFu) << 8u) | ((bits & 0xFF00FF00u) >> 8u);
    return float2(float(i) / float(n), float(bits) * 2.3283064365386963e-10);
}

[numthreads(32, 32, 1)]
void CS(uint3 id : SV_DispatchThreadID)
{
    uint width, height, faces;
    level.GetDimensions(width, height, faces);
    if (id.x >= width || id.y >= height)
        return;
    uint sourceSize, sourceHeight, sourceLevels;
    source.GetDimensions(0, sourceSize, sourceHeight, sourceLevels);
    const float2 uv = (float2(id.xy) + 0.5) / float2(width, height) * 2 - 1;
    const float3 n = normalize(FaceDirection(id.z, uv));
    const float3 up = abs(n.y) < 0.999 ? float3(0, 1, 0) : float3(1, 0, 0);
    const float3 tx = normalize(cross(up, n));
    const float3 ty = cross(n, tx);
    const float a = max(gRoughness * gRoughness, 1e-3);
    // Each sample reads a level whose texels cover about its share of the lobe.
    const float texelAngle = 4 * kPi / (6 * float(sourceSize) * float(sourceSize));
    float3 sum = 0;
    float weight = 0;
    for (uint i = 0; i < kSamples; ++i) {
        const float2 xi = Hammersley(i, kSamples);
        const float phi = 2 * kPi * xi.x;
        const float cosTheta = sqrt((1 - xi.y) / (1 + (a * a - 1) * xi.y));
        const float sinTheta = sqrt(1 - cosTheta * cosTheta);
        const float3 h = tx * (cos(phi) * sinTheta) + ty * (sin(phi) * sinTheta) + n * cosTheta;
        const float3 l = 2 * dot(n, h) * h - n;
        const float nl = dot(n, l);
        if (nl > 0) {
            const float d = (a * a) / (kPi * pow(cosTheta * cosTheta * (a * a - 1) + 1, 2));
            const float pdf = d / 4;
            const float sampleAngle = 1 / (float(kSamples) * pdf + 1e-4);
            const float lod = clamp(0.5 * log2(sampleAngle / texelAngle) + 1, 0, float(sourceLevels - 1));
            sum += source.SampleLevel(linearSampler, l, lod).rgb * nl;
            weight += nl;
        }
    }
    level[id] = float4(sum / max(weight, 1e-4), 1);
}
