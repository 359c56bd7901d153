#pragma once

// Finding or making the shared textures and cube textures of the program's managers: a path
// is brought into relative form, found again whatever its letter case, else loaded (a missing
// picture falls back to its default) and added. Pictures made at run time get generated names.
#include <cstdint>
#include <string>

class ResMgr;
class Texture;
class CubeTexture;
namespace gpu {
class TextureView;
}

// flags as Texture's; 0x200 loads an existing texture again.
Texture* LoadTextureResource(ResMgr& textures, const std::wstring& path, uint32_t flags);
// Loads the texture of the path again when it is loaded (its picture file changed).
void ReloadTextureResource(ResMgr& textures, const std::wstring& path);
// A cube that cannot be read, or that the GPU refuses, gives the default cube.
CubeTexture* LoadCubeTextureResource(ResMgr& cubes, const std::wstring& path, uint32_t flags);
// "tmp_tex<serial>" from packed RGBA8 rows, red in the lowest byte; no pixels: all zero.
Texture* CreatePixelTexture(ResMgr& textures, const uint32_t* pixels, uint32_t width, uint32_t height,
                            uint32_t serial);
// "tmp_mask<serial>" from 8-bit rows (pitch in bytes).
Texture* CreateMaskTexture(ResMgr& textures, const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pitch,
                           uint32_t serial);
// "tmp_tex<serial>" from the pixels of a GPU texture.
Texture* CreateTextureFromView(ResMgr& textures, gpu::TextureView* view, uint32_t flags, uint32_t serial);
