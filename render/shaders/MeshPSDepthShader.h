#pragma once

// The silhouettes of the plan drop shadows: each item's mesh into the casters' depth and, as the
// colour of its caster's number, into the casters' picture.
#include "render/shaders/MeshPSDepthParms.h"
#include "render/shaders/SlotShader.h"

class MeshData;
class Texture;
struct Mat4;

class MeshPSDepthShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;
    // Queues one caster mesh, drawn in the colour of its number.
    void AddItem(Texture* texture, const MeshData& data, const Mat4& world, int32_t number);
    void Draw() override;
    void Flush() override;
    ShaderItem* CreateItem() override;

    MeshPSDepthParms current;
};
