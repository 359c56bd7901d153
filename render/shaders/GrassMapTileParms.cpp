/*
 * Keeps one counted reference to each of a tile's two pictures; either may be null.
 */
#include "render/shaders/GrassMapTileParms.h"

#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTextureView.h"

void GrassMapTileParms::Reset()
{
    for (gpu::TextureView*& t : textures)
        gpu::SafeRelease(t);
}

void GrassMapTileParms::SetTextures(gpu::TextureView* region, gpu::TextureView* cell)
{
    gpu::TextureView* const views[2] = {region, cell};
    for (int k = 0; k < 2; ++k) {
        // Referencing before releasing keeps a view alive when the same one is set again.
        if (views[k])
            views[k]->AddRef();
        gpu::SafeRelease(textures[k]);
        textures[k] = views[k];
    }
}
