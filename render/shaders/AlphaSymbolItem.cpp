/*
 * Holds one counted reference to the symbol's picture, released on Reset or replacement.
 */
#include "render/shaders/AlphaSymbolItem.h"

#include "platform/gpu/GpuTextureView.h"

void AlphaSymbolItem::Reset()
{
    gpu::SafeRelease(texture);
}

void AlphaSymbolItem::SetTexture(gpu::TextureView* view)
{
    // Taking the new reference first keeps the picture alive when the same view is set again.
    if (view)
        view->AddRef();
    gpu::SafeRelease(texture);
    texture = view;
}
