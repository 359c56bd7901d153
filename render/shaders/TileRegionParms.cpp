/*
 * Keeps counted references to a region's four pictures.
 */
#include "render/shaders/TileRegionParms.h"

#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTextureView.h"

void TileRegionParms::Reset()
{
    for (gpu::TextureView*& t : textures)
        gpu::SafeRelease(t);
}

void TileRegionParms::SetTextures(gpu::TextureView* const views[4])
{
    for (int k = 0; k < 4; ++k) {
        // The new reference comes first, so setting the same view again cannot destroy it.
        if (views[k])
            views[k]->AddRef();
        gpu::SafeRelease(textures[k]);
        textures[k] = views[k];
    }
}
