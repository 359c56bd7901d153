#pragma once

// A screen sprite's constants as the program reads them (the first 112 bytes, in this order),
// then the picture it samples.
#include "core/ResourceRef.h"
#include "render/shaders/ShaderParms.h"

class Texture;

class SpriteUIParms final : public ShaderParms
{
public:
    static constexpr uint32_t kConstantBytes = 112;

    ~SpriteUIParms() = default;
    void Reset() override { texture.Reset(); }
    Texture* GetTexture() const;

    float transform[16] = {}; // transposed, so that the program reads its columns as rows
    float textureRow0[4] = {};
    float textureRow1[4] = {};
    float colour[4] = {}; // linear light, alpha as given
    ResourceRef texture;
};
