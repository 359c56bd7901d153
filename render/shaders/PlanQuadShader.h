#pragma once

// A plan child that draws each item as the screen quad, placed and coloured by the item's 80
// bytes of constants and textured by its picture: embedded documents and plan sprites.
#include "core/Vec3.h"
#include "render/shaders/EmbedParms.h"
#include "render/shaders/PlanChildShader.h"
#include "render/shaders/ShaderItem.h"
#include "render/shaders/SlotShader.h"

namespace gpu {
class TextureView;
}

// Constants: the transposed 4x4 matrix that places the quad, then a float4 (the colour of a
// sprite; an embedded picture's key value, opacity and dim value).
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

// An embedded document on the plan: its parameters, then the placing matrix and the constants
// its texture writes from them.
class EmbedItem final : public PlanQuadItem, public EmbedParms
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

class EmbeddedTexture;

class EmbedShader final : public PlanQuadShader
{
public:
    static constexpr int kSlot = 104;
    using PlanQuadShader::PlanQuadShader;
    ShaderItem* CreateItem() override { return new EmbedItem(); }

    // Queues the document's visible part on the rectangle of size[0] x size[1] about the point,
    // in the background list without depth test; nothing when none of it is visible.
    EmbedItem* AddEmbed(EmbeddedTexture& texture, const Vec3& point, const float size[2], float angle, bool mirrorX,
                        bool mirrorY, bool hold);
    // As AddEmbed, with the item's opacity and the key value that sets how much of the
    // document's white background turns transparent.
    EmbedItem* AddItem(EmbeddedTexture& texture, const Vec3& point, const float size[2], float angle, float opacity,
                       bool mirrorX, bool mirrorY, bool hold, float keyValue);
};

class PlanSpriteUIShader final : public PlanQuadShader
{
public:
    static constexpr int kSlot = 105;
    using PlanQuadShader::PlanQuadShader;
    ShaderItem* CreateItem() override { return new PlanSpriteUIItem(); }
};
