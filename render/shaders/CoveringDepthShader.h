#pragma once

// The depth-only draw of coverings into shadow maps: the mesh depth pass compiled from its own source.
#include "render/shaders/MeshDepthShader.h"

class CoveringDepthShader final : public MeshDepthShader
{
public:
    using MeshDepthShader::MeshDepthShader;
};
