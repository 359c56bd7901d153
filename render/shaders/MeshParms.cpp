#include "render/shaders/MeshParms.h"

#include "render/Texture.h"

#include <cstddef>
#include <cstring>

void MeshParms::Reset()
{
    constexpr float kUnset = 9999999.0f;
    block.vectorA[0] = kUnset;
    block.colour[0] = kUnset;
    block.textureTransform[0] = kUnset;
    block.materialScalar = kUnset;
    block.infoValue = kUnset;
    block.materialCode = 9999999u;
    colourTexture.Reset();
    bumpTexture.Reset();
    secondTexture.Reset();
    texturesBound = false;
}

bool MeshParms::SameConstants(const MeshParms& other) const
{
    // The model vector takes part too: items that differ only in it must not share a draw; so
    // does the spare float (a covering's limit, a glass's own light).
    constexpr size_t kCompared = offsetof(Block, padding);
    return std::memcmp(&block, &other.block, kCompared) == 0;
}

bool MeshParms::SameTextures(const MeshParms& other) const
{
    return colourTexture.Get() == other.colourTexture.Get() && bumpTexture.Get() == other.bumpTexture.Get() &&
           secondTexture.Get() == other.secondTexture.Get();
}

Texture* MeshParms::ColourTexture() const { return static_cast<Texture*>(colourTexture.Get()); }
Texture* MeshParms::BumpTexture() const { return static_cast<Texture*>(bumpTexture.Get()); }
Texture* MeshParms::SecondTexture() const { return static_cast<Texture*>(secondTexture.Get()); }
