#pragma once

// The shared picture resource of the renderer: a picture named by a texture reference (a file
// path with options, or a solid colour or gradient), decoded on the CPU, prepared for the GPU
// (power-of-two size, mip chain, block compression) and held as one shader-resource view. A
// missing picture falls back to the default picture. User-interface thread only.
#include "catalog/Resource.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace texkit {
class ScratchImage;
}
namespace gpu {
class TextureView;
}
struct TextureSpec;
struct TextureInfo;

// Creation flags (given by the caller) and state bits (added by the texture).
constexpr uint32_t kTexLoaded = 0x1;      // the picture is its own, not the default one
constexpr uint32_t kTexPadToPow2 = 0x2;   // centre on a larger power-of-two image, never stretch
constexpr uint32_t kTexGenerated = 0x4;   // never block-compressed
constexpr uint32_t kTexAsIs = 0x8;        // no resize, no mip chain, no compression
constexpr uint32_t kTexDynamic = 0x10;    // GPU texture the CPU writes; counts as having alpha
constexpr uint32_t kTexCpuOnly = 0x20;    // RGBA8 image kept, no GPU texture
constexpr uint32_t kTexRaw = 0x40;        // image kept as decoded, nothing made
constexpr uint32_t kTexLinear = 0x80;     // not an sRGB GPU format
constexpr uint32_t kTexNormalMap = 0x100; // two-channel BC5; counts as opaque
constexpr uint32_t kTexReload = 0x200;    // for the loader: load an existing texture again
constexpr uint32_t kTexOpaqueRead = 0x400;
constexpr uint32_t kTexHasAlpha = 0x800;
constexpr uint32_t kTexOpaque = 0x1000;

extern const wchar_t* const kDefaultTexturePath; // "data\default\default.dds"

class Texture : public Resource
{
public:
    Texture(const std::wstring& name, uint32_t flags);
    ~Texture() override;

    // (Re)builds the whole texture from its name; falls back to the default picture.
    void Load();
    // A picture file held in memory (texture file, DDS, TGA or other picture); false when no
    // decoder takes it.
    bool LoadFromMemory(const void* bytes, size_t size);
    // A texture file (".bft"), with its size fields and its alpha classification.
    bool ReadTextureFile(const void* bytes, size_t size, texkit::ScratchImage& image);
    // Takes the image; keeps a logical size that is set, else the image's size.
    void SetImage(texkit::ScratchImage&& image);
    void FillSolidColor(const TextureSpec& spec);
    bool Decompress();
    bool ConvertToRgba8();
    bool Resize(uint32_t newWidth, uint32_t newHeight);
    bool PadToPowerOfTwo();
    bool PrepareForGpu();
    // Makes the view from the image (or keeps the image for CPU-only textures). Without a GPU
    // device the prepared image is kept.
    bool CreateGpuTexture();
    // Rebuilds the texture from the pixels of a GPU texture.
    void CaptureFromView(gpu::TextureView* source, uint32_t newFlags);
    TextureInfo* GetInfo();

    // The first pixel row of level 0 and its pitch in bytes, when a CPU image exists.
    const uint8_t* Pixels(size_t* rowPitch = nullptr) const;

    int kind = 2;
    std::unique_ptr<texkit::ScratchImage> image;
    gpu::TextureView* view = nullptr;
    uint32_t width = 0, height = 0;
    uint32_t logicalWidth = 0, logicalHeight = 0;
    float aspect = 1.0f;
    int mipLevels = 1;
    int format = 28;
    uint32_t flags = 0;
    uint32_t id = 0;
    TextureInfo* info = nullptr;

private:
    void ReleaseView();
    bool ApplyAdjustments(const TextureSpec& spec);
};

// Power-of-two size as the renderer rounds it: from 4 up, at most 8192.
uint32_t TexturePowerOfTwo(uint32_t size);

// One immutable texture array of the pictures (each with a full mip chain, BC3); pictures of
// another size or format than the first are refused with a log line. Null when any is missing.
// The caller owns the view.
gpu::TextureView* CreateTextureArray(const std::vector<std::wstring>& names);
