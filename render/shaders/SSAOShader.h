#pragma once

// Screen-space ambient occlusion of perspective renders: from the linear depth and the normals
// into the green channel of the sun shadow-mask target, which the sun light pass reads next.
#include "core/Mat4.h"
#include "render/shaders/ScreenPassShader.h"

#include <cstdint>

// The fixed settings of the effect, in inches.
struct SSAOSettings
{
    float radius = 22.14f;
    float shadowMultiplier = 0.35f;
    float shadowPower = 1.0f;
    float shadowClamp = 1.0f;
    float horizonAngleThreshold = 0.05f;
    float fadeOutFrom = 600.0f;
    float fadeOutTo = 3600.0f;
    int32_t qualityLevel = 1;
    float adaptiveQualityLimit = 1.0f;
    int32_t blurPassCount = 1;
    float sharpness = 1.0f;
    float temporalSupersamplingAngleOffset = 0.0f;
    float temporalSupersamplingRadiusOffset = 1.0f;
    float detailShadowStrength = 2.5f;
    float unused[2] = {0, 0};
};
static_assert(sizeof(SSAOSettings) == 64);

// What our occlusion effect is made from: the device and the source of its programs.
struct ASSAO_CreateDescDX11
{
    int32_t version = 1;
    gpu::Device* device = nullptr;
    const wchar_t* shaderSource = nullptr; // compiled through the program's shader cache
};

// What the effect reads and writes on one draw.
struct ASSAO_InputsDX11
{
    int32_t viewport[4] = {0, 0, 0, 0}; // x, y, width, height
    Mat4 projection = kIdentityMatrix;
    Mat4 normalsWorldToView = kIdentityMatrix;
    bool matricesRowMajor = true;
    float normalsUnpackMul = 2.0f; // stored normals 0..1 become -1..1
    float normalsUnpackAdd = -1.0f;
    bool drawOpaque = true; // the term replaces the target's channel instead of multiplying it
    gpu::Context* deviceContext = nullptr;
    gpu::TextureView* depthSRV = nullptr;
    gpu::TextureView* normalSRV = nullptr;
    gpu::TextureView* overrideOutputRTV = nullptr;
};

struct RenderContext;

class SSAOShader final : public ScreenPassShader
{
public:
    explicit SSAOShader(const ShaderSlot& row);
    void Draw() override;
    bool IsInPass() const override;
    // Whether the effect's programs exist (a device of the class for it).
    bool HasEffect() const { return vertexProgram && pixelProgram; }

    // The records of the effect's creation and of one draw in a context.
    static ASSAO_CreateDescDX11 CreateDesc();
    static ASSAO_InputsDX11 InputsFor(const RenderContext& context);

    SSAOSettings settings;
};
