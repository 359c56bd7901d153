#pragma once

// The depth-only draw of plants into shadow maps: the mesh depth pass compiled from its own source.
#include "render/shaders/MeshDepthShader.h"

class PlantDepthShader final : public MeshDepthShader
{
public:
    using MeshDepthShader::MeshDepthShader;
};
