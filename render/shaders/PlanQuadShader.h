#pragma once

// A plan child that draws each item as the screen quad, placed and coloured by the item's 80
// bytes of constants and textured by its picture: embedded documents and plan sprites.
#include "render/shaders/PlanChildShader.h"
#include "render/shaders/ShaderItem.h"
#include "render/shaders/SlotShader.h"

namespace gpu {
class TextureView;
}

// Constants: the transposed 4x4 matrix that places the quad, then a float4 (the colour of a
// sprite; the dim value of an embedded picture in its first float).
class PlanQuadItem : public ShaderItem
{
public:
    ~PlanQuadItem() override { Reset(); }
    void Reset() override;
    // Holds a reference of its own to the picture.
    void SetTexture(gpu::TextureView* view);

    float constants[20] = {};
    gpu::TextureView* texture = nullptr;
};

class EmbedItem final : public PlanQuadItem
{
};

class PlanSpriteUIItem final : public PlanQuadItem
{
};

class PlanQuadShader : public SlotShader<PlanChildShader>
{
public:
    using SlotShader::SlotShader;

    int GetInputLayout(gpu::InputElement* elements) const override;
    void Begin() override;
    void DrawItem(ShaderItem* item) override;

private:
    gpu::TextureView* m_bound = nullptr; // not owned: only compared
};

class EmbedShader final : public PlanQuadShader
{
public:
    static constexpr int kSlot = 104;
    using PlanQuadShader::PlanQuadShader;
    ShaderItem* CreateItem() override { return new EmbedItem(); }
};

class PlanSpriteUIShader final : public PlanQuadShader
{
public:
    static constexpr int kSlot = 105;
    using PlanQuadShader::PlanQuadShader;
    ShaderItem* CreateItem() override { return new PlanSpriteUIItem(); }
};
