/*
 * Manages the constants and counted picture references of a border item.
 */
#include "render/shaders/TileBorderParms.h"

#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTextureView.h"

void TileBorderParms::Reset()
{
    block[0] = block[8] = block[11] = 9999999.0f;
    for (gpu::TextureView*& t : textures)
        gpu::SafeRelease(t);
}

void TileBorderParms::SetTextures(gpu::TextureView* const views[3])
{
    for (int k = 0; k < 3; ++k) {
        // Referencing the new view before releasing the old keeps a view alive when it replaces
        // itself.
        if (views[k])
            views[k]->AddRef();
        gpu::SafeRelease(textures[k]);
        textures[k] = views[k];
    }
}
