#pragma once

// The shading of the plan drop shadows: each item's shifted mesh in the shadow colour, against the
// depth and the caster numbers the silhouette pass wrote (the numbers are pixel resource 0); the
// item's texture is pixel resource 1.
#include "render/shaders/MeshPSBlendParms.h"
#include "render/shaders/SlotShader.h"

class MeshData;
class Texture;
struct Mat4;

class MeshPSBlendShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;
    // Queues one shifted caster mesh in the shadow colour; pixels showing the same caster's
    // number are left alone.
    void AddItem(Texture* texture, const MeshData& data, const Mat4& world, const Mat4& shadowTexMatrix,
                 const float colour[4], int32_t number);
    void Draw() override;
    void Flush() override;
    ShaderItem* CreateItem() override;

    MeshPSBlendParms current;
    // The casters' numbers, set by the plan drop-shadow render before it draws.
    gpu::TextureView* planShadowCasters = nullptr;
};
