#pragma once

// The 144 bytes of one fire's flame (slot 1 of both stages): the flame quad's world matrix
// (transposed), the texture transforms of the two flip-book pictures that blend now, the fade and
// the blend fraction between them.
#include "render/shaders/ShaderParms.h"

#include <cstdint>

struct Mat4;

class FireParms final : public ShaderParms
{
public:
    struct Block
    {
        float world[16];
        float frameA[8];
        float frameB[8];
        float fade;
        float blend;
        float unused[2];
    };
    static_assert(sizeof(Block) == 144);

    void Reset() override;
    // A flip-book of columns x rows pictures at rate pictures a second, at seconds (the
    // simulation time plus the fire's offset).
    void Set(const Mat4& world, int columns, int rows, float rate, float seconds, float fadeFactor);
    // The two pictures and the fraction between them.
    static void Frames(int columns, int rows, float rate, float seconds, int32_t* frameA, int32_t* frameB,
                       float* blend);

    Block block = {};
};
