#pragma once

// Screen-space ambient occlusion of perspective renders: from the linear depth and the normals
// into the green channel of the sun shadow-mask target, which the sun light pass reads next.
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

class SSAOShader final : public ScreenPassShader
{
public:
    explicit SSAOShader(const ShaderSlot& row);
    void Draw() override;
    bool IsInPass() const override;
    // Whether the effect's programs exist (a device of the class for it).
    bool HasEffect() const { return vertexProgram && pixelProgram; }

    SSAOSettings settings;
};
