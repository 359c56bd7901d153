#pragma once

// The bulbs' own light in the lighting block, added over the drawn pixels.
#include "render/shaders/StringBulbShader.h"

class StringLightShader final : public StringBulbShader
{
public:
    using StringBulbShader::StringBulbShader;
    void Draw() override;
};
