#pragma once

// The design's meshes into a ray render's fragment lists: the depth shaders' instanced items
// and draw, with no culling (a ray sees faces from behind as well) and no target writes.
#include "render/shaders/MeshDepthShader.h"

class MeshGIShader final : public MeshDepthShader
{
public:
    using MeshDepthShader::MeshDepthShader;
    void Draw() override;
};
