#pragma once

// The parent of the ground's shaders: collects the items of its children per terrain tile and
// draws tile after tile, each tile's items in queue order, binding only the buffers and textures
// that changed since the item before. Its kinds differ in what a frame binds first.
#include "render/shaders/ShaderItem.h"
#include "render/shaders/SlotShader.h"

#include <vector>

namespace gpu {
class Buffer;
class TextureView;
}

// An item of one tile's chain.
class TileItem : public ShaderItem
{
public:
    ShaderItem* nextInTile = nullptr;
    bool firstOfTile = false;
};

class TileParentShader : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;

    void PrepareFrame() override;
    void Flush() override;
    // What a frame of this kind binds before its first item.
    virtual void BeginFrame() = 0;

    // Appends the item to the queue and to the tile's chain; restart (not for tile 0) drops
    // what the tile had so far and opens its chain anew.
    void QueueTileItem(int tile, TileItem* item, bool restart = false);
    // Binds what differs from what is bound: both streams (stride 8 each) and the index buffer.
    void BindStreams(gpu::Buffer* stream0, uint32_t stride0, gpu::Buffer* stream1, uint32_t stride1,
                     gpu::Buffer* indices);
    // Pixel resources 3 to 6.
    void BindTextures(gpu::TextureView* t0, gpu::TextureView* t1, gpu::TextureView* t2, gpu::TextureView* t3);
    // Forgets what is bound, so that the next binds happen.
    void ForgetBindings();

    const std::vector<TileItem*>& TileHeads() const { return m_heads; }

    // For the children: queues the child's item into its tile parent (or its own queue when it
    // has none), and binds the child's layout, topology, programs and culling.
    static void QueueChildItem(Shader& child, int tile, TileItem* item, bool restart = false);
    static void BindChildProgram(const Shader& child);

protected:
    // A frame of the parent when it is in the pass: BeginFrame, the samplers, every chain.
    void DrawFrame();
    // Every tile's chain in tile order, each child's Begin before a run of its items.
    void DrawChains();

    std::vector<TileItem*> m_heads, m_tails;

private:
    gpu::Buffer* m_stream0 = nullptr;
    gpu::Buffer* m_stream1 = nullptr;
    gpu::Buffer* m_indices = nullptr;
    gpu::TextureView* m_textures[4] = {};
};
