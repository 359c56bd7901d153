/*
 * Draws the queued meshes through the base class, with raster states offset by
 * kOpenerRasterStates, only during its pass.
 */
#include "render/shaders/TileBlockerShader.h"

#include "render/Device.h"

int TileBlockerShader::GetRasterState(int cullMode, bool mirrored) const
{
    return kOpenerRasterStates + MeshShaderBase::GetRasterState(cullMode, mirrored);
}

void TileBlockerShader::Draw()
{
    if (queued.Empty() || !IsInPass())
        return;
    MeshShaderBase::Draw();
}
