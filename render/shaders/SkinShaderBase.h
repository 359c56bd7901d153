#pragma once

// The shaders of skinned mesh parts (characters, creatures): the mesh constants of every mesh
// item and a palette of up to 120 bone matrices, the vertices weighted to four of them and moved
// by up to four morph streams. Plain skin, hair in two passes and fur as shells share this base.
#include "render/shaders/MeshParms.h"
#include "render/shaders/SlotShader.h"

#include <cstdint>

class SkinItem;

class SkinShaderBase : public SlotShader<Shader>
{
public:
    explicit SkinShaderBase(const ShaderSlot& row);
    ~SkinShaderBase() override;

    void Flush() override;
    void Draw() override;
    ShaderItem* CreateItem() override;
    int GetInputLayout(gpu::InputElement* elements) const override;

    // Draws one item: skin and hair as they are, fur as its layers.
    virtual void DrawItem(SkinItem& item);

    // The textures bound now; reset at the start of every draw and by Flush.
    MeshParms current;
    gpu::Buffer* boneBuffer = nullptr;
    // Of the last Draw.
    uint32_t drawCalls = 0;

protected:
    // Uploads the item's constants and bones, binds its textures (t0 to t2) and its streams;
    // the indices to draw, 0 when the item has nothing to draw.
    uint32_t BindItem(SkinItem& item);
    // The fur layers first..last of the item, no further than its shell count.
    void DrawFurLayers(SkinItem& item, int first, int last);

private:
    gpu::Buffer* m_zeroStream = nullptr;
};

#define SODWICK_SKIN_SHADER(cls)                                                                   \
    class cls final : public SkinShaderBase                                                        \
    {                                                                                              \
    public:                                                                                        \
        using SkinShaderBase::SkinShaderBase;                                                      \
    };
SODWICK_SKIN_SHADER(SkinShader)
SODWICK_SKIN_SHADER(Hair1Shader)
#undef SODWICK_SKIN_SHADER

// Hair's first pass: every hair part is also queued to the blended second pass.
class Hair0Shader final : public SkinShaderBase
{
public:
    using SkinShaderBase::SkinShaderBase;
    void QueueItem(ShaderItem* item) override;
};

// Fur's base surface; the shells of near parts are queued to the second pass.
class Fur0Shader final : public SkinShaderBase
{
public:
    using SkinShaderBase::SkinShaderBase;
    ShaderItem* CreateItem() override;
    void QueueItem(ShaderItem* item) override;
    void DrawItem(SkinItem& item) override;

    // Fills the item's shell count and fade for the current render.
    static void ComputeShells(SkinItem& item);
};

// Fur's shells, blended into the colour target.
class Fur1Shader final : public SkinShaderBase
{
public:
    using SkinShaderBase::SkinShaderBase;
    void DrawItem(SkinItem& item) override;
};

// The skinned layout: the mesh vertex (stream 0), weights and bone indices (stream 1) and, with
// morphs, the four morph streams (2 to 5). Fills 9 elements, 5 without morphs.
int SkinInputLayout(gpu::InputElement* elements, bool withMorphs);
// Binds the item's streams (absent ones read zeros) and index buffer: the indices to draw, 0
// when the item has no geometry. streams: 2 (mesh and weights) or 6 (with the morphs).
uint32_t BindSkinStreams(const SkinItem& item, int streams, gpu::Buffer* zeroStream);
// Uploads the item's constants into the shader's constant buffer and its palette into bones,
// binds them (vertex slots 1 and 2, pixel slot 1), binds the first textureCount textures when
// they differ from current's and the streams: the indices to draw, 0 when there is nothing.
uint32_t BindSkinItem(Shader& shader, MeshParms& current, const SkinItem& item, gpu::Buffer* bones,
                      uint32_t textureCount, gpu::Buffer* zeroStream);
// The 7,680-byte constant buffer of the palette; a stream of zeros for absent streams.
gpu::Buffer* CreateBoneBuffer();
gpu::Buffer* CreateZeroStream();
