#pragma once

// One plant symbol drawn in 3D: its constants, its picture (a reference of its own), its
// screen rectangle and one integer its caller keeps with it.
#include "render/shaders/AlphaSymbolParms.h"
#include "render/shaders/ShaderItem.h"

namespace gpu {
class TextureView;
}

class AlphaSymbolItem final : public ShaderItem
{
public:
    AlphaSymbolItem() { Renew(1, 0, 0); }
    ~AlphaSymbolItem() override { Reset(); }
    void Reset() override;
    // Replaces the held picture.
    void SetTexture(gpu::TextureView* view);

    AlphaSymbolParms parms;
    gpu::TextureView* texture = nullptr;
    // Empty until a symbol is added: minimum above maximum.
    int32_t rect[4] = {2147483647, 2147483647, -2147483647, -2147483647};
    int32_t value = 0;
};
