#include "render/shaders/TileBlockerShader.h"

void TileBlockerShader::Draw()
{
    if (queued.Empty() || !IsInPass())
        return;
    MeshShaderBase::Draw();
}
