#pragma once

// Multiplies the plan's drop-shadow picture onto the finished plan; one picture per render.
#include "render/shaders/ShaderItem.h"
#include "render/shaders/SlotShader.h"

struct Mat4;

class PlanShadowsItem final : public ShaderItem
{
public:
    void Reset() override { texture = nullptr; }

    float transform[16] = {}; // transposed
    float value[4] = {};
    gpu::TextureView* texture = nullptr; // owned by the drop shadows, alive for the render
};

class PlanShadowsShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;

    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override { return new PlanShadowsItem(); }
    void Draw() override;

    virtual void AddShadow(const Mat4& transform, gpu::TextureView* texture, const float value[4]);
};

// The preview renderer's background picture over the whole view.
class PlanBackgroundShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;

    int GetInputLayout(gpu::InputElement*) const override { return 0; }
    void Draw() override;

private:
    class Texture* m_picture = nullptr;
};
