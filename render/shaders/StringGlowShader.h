#pragma once

// The depth-tested glow around lit bulbs, added in the last slot of the lighting block.
#include "render/shaders/StringBulbShader.h"

class StringGlowShader final : public StringBulbShader
{
public:
    using StringBulbShader::StringBulbShader;
    void Draw() override;
};
