#pragma once

// Plant symbols standing in the 3D views: textured screen quads placed by their transform, in
// the transparent list.
#include "render/shaders/ChildShader.h"
#include "render/shaders/SlotShader.h"

#include <cstdint>

struct Mat4;
class AlphaSymbolItem;

class AlphaSymbolShader final : public SlotShader<ChildShader>
{
public:
    using SlotShader::SlotShader;

    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    void Begin() override;
    void DrawItem(ShaderItem* item) override;

    // rect: left, top, right, bottom of the symbol on screen, kept with the item.
    AlphaSymbolItem* AddSymbol(const int32_t rect[4], gpu::TextureView* texture, uint32_t colour,
                               const Mat4& transform, int32_t value, float sortKey);
};
