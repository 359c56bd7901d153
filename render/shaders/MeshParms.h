#pragma once

// The per-draw constants of the mesh shaders: a 96-byte block bound at slot 1 of both stages,
// and the three textures of the draw (pixel resources 0 to 2), each held by a counted
// reference.
#include "core/ResourceRef.h"
#include "render/shaders/ShaderParms.h"

#include <cstdint>

class Texture;

class MeshParms final : public ShaderParms
{
public:
    struct Block
    {
        float vectorA[4];
        float vectorB[4];
        float colour[4]; // linear
        float textureTransform[2];
        uint32_t textureScalar;
        float materialScalar;
        float modelVector[4];
        float infoValue; // the info byte / 255
        uint32_t materialCode;
        float zero;
        uint32_t padding;
    };
    static_assert(sizeof(Block) == 96);

    MeshParms() { Reset(); }

    // No item compares equal to a reset record, so the first item of a pass always uploads.
    void Reset() override;
    // The upload test: every value of the block that the programs read.
    bool SameConstants(const MeshParms& other) const;
    bool SameTextures(const MeshParms& other) const;
    Texture* ColourTexture() const;
    Texture* BumpTexture() const;
    Texture* SecondTexture() const;

    Block block = {};
    ResourceRef colourTexture;
    ResourceRef bumpTexture;
    ResourceRef secondTexture;
    // Of the current record: whether the three textures were bound since the last reset. Two
    // items without pictures compare equal, yet the first of a pass must still bind the
    // neutral pictures in their place.
    bool texturesBound = false;
};
