#pragma once

// Interface texts over the finished picture: the queued texts are painted into a text layer
// inside the rectangle they cover, which is then laid over the light target.
#include "render/shaders/SlotShader.h"

#include <memory>

class TextLayer;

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
// the states. False when the picture could not be made.
bool DrawTextLayerRect(const TextLayer& layer, const int32_t rect[4], const int32_t layerOrigin[2]);
