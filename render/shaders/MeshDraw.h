#pragma once

// What every shader of mesh items does per item: upload the item's constants when they differ
// from what is uploaded, bind its textures when they differ, and draw its instances.
#include <cstdint>

class MeshItem;
class Texture;
namespace gpu {
class TextureView;
}
class MeshParms;
class Shader;

// Triangle lists of the shader's layout and programs, its blend state and its depth-stencil
// state with the reference: how every pass of mesh items begins.
void BindMeshPrograms(Shader& shader, uint32_t stencilRef);
// textureCount: how many of the item's three textures the programs read (pixel resources from
// 0). False when the item has nothing to draw.
bool DrawMeshInstances(Shader& shader, MeshParms& current, const MeshItem& item, uint32_t textureCount);
// Binds the first textureCount of the item's textures (pixel resources from 0) when they
// differ from what is bound since current's reset, and moves current's references to them.
void BindMeshTextures(MeshParms& current, const MeshParms& item, uint32_t textureCount);
// The picture's view, or the device's neutral one of that resource slot (0 colour, 1 bump, 2
// second): an unbound texture reads black, and a material without a picture must draw its colour.
gpu::TextureView* MeshTextureView(Texture* texture, int slot);
