#pragma once

// The depth-only draw of meshes into the snow's height map: the mesh depth pass compiled from its own source.
#include "render/shaders/MeshDepthShader.h"

class MeshSnowDepthShader final : public MeshDepthShader
{
public:
    using MeshDepthShader::MeshDepthShader;
};
