#pragma once

// Bloom: the bright parts of the light target down a chain of five shrinking targets and back
// up, blended over the light target.
#include "render/shaders/ScreenPassShader.h"

#include <cstdint>

struct BloomParms
{
    float step[2]; // 1 / source width, 1 / source height
    float value;   // bright-pass threshold or blend weight
    float unused;
};
static_assert(sizeof(BloomParms) == 16);

// What the "CS_Blm" setting makes of the passes.
struct BloomStrength
{
    bool on;
    float d;           // ("CS_Blm" + 100) / 100 x 0.5
    float threshold;   // max(2 (1 - d), 0.2)
    float upWeight;    // of each level into the one above
    float finalWeight; // of level 0 into the light target
};

class BloomShader final : public ScreenPassShader
{
public:
    using ScreenPassShader::ScreenPassShader;
    void Draw() override;
    bool IsInPass() const override;

    // Off at -100 or below, and for target sets narrower or lower than 256 pixels.
    static BloomStrength Strength(int32_t bloomSetting, const int32_t targetSize[2]);

    // What exceeds the threshold of the light target, into the first bloom level.
    void BrightPass(float threshold);

    BloomParms parms = {};
};
