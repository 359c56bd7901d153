#pragma once

// Textured screen sprites over the finished picture: the editing tools' handles, snap markers,
// the navigation wheel and lens flares. The queue is kept in descending sort key.
#include "render/shaders/SlotShader.h"

struct Mat4;
class Texture;

namespace gpu {
class BlendState;
}

class SpriteUIShader final : public SlotShader<Shader>
{
public:
    // The key that appends without comparing: what has to land on top of everything queued.
    static constexpr float kAppendKey = 9999998.0f;

    using SlotShader::SlotShader;
    ~SpriteUIShader() override;

    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    void Draw() override;

    // colour is red, green, blue, alpha in display values; blendMode 1 alpha, 2 additive.
    static void AddSprite(const Mat4& transform, const Mat4& textureTransform, Texture* texture,
                          const float colour[4], int blendMode, float sortKey);
    // The same into this shader (the static form finds the device's).
    void Add(const Mat4& transform, const Mat4& textureTransform, Texture* texture, const float colour[4],
             int blendMode, float sortKey);

private:
    gpu::BlendState* m_additive = nullptr;
};
