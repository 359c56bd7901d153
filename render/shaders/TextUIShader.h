#pragma once

// Interface texts over the finished picture: the queued texts are painted into a text layer
// inside the rectangle they cover, which is then laid over the light target.
#include "render/shaders/SlotShader.h"

#include <memory>

class TextLayer;
struct RenderContext;

class TextUIShader final : public SlotShader<Shader>
{
public:
    explicit TextUIShader(const ShaderSlot& row);
    ~TextUIShader() override;

    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    void Draw() override;

private:
    std::unique_ptr<TextLayer> m_layer;
};

// Lays the layer's pixels inside the rectangle (left, top, right, bottom) over the bound
// target through the shader's programs and the screen quad; the caller binds the target and
// the states. The layer and the rectangle count in screen pixels, scale target pixels each
// (the context's screen scale). False when the picture could not be made.
bool DrawTextLayerRect(const TextLayer& layer, const int32_t rect[4], const int32_t layerOrigin[2],
                       float scale = 1);

// Where a context's texts are laid: the screen rectangle they may cover (left, top, right,
// bottom) and the size of the layer they are drawn on, in screen pixels.
struct TextLayerSpace
{
    int32_t rect[4];
    int width, height;
};
TextLayerSpace TextLayerSpaceOf(const RenderContext& context);
// Widens the texts' rectangle by the few pixels their edges soften over, within the space; the
// layer is made anew when the space's size changed. Empty: nothing to draw.
bool PrepareTextLayer(std::unique_ptr<TextLayer>& layer, int32_t rect[4], const TextLayerSpace& space);
