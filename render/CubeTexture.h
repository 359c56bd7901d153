#pragma once

// The shared resource of a cube-map picture (environment and reflection maps, the sky's
// irradiance). Read from DDS files only and held as one cube view.
#include "catalog/Resource.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace texkit {
class ScratchImage;
}
namespace gpu {
class TextureView;
}

constexpr uint32_t kCubeLoaded = 0x1;
constexpr uint32_t kCubeHdr = 0x2; // stored as R11G11B10_FLOAT

extern const wchar_t* const kDefaultCubePath; // "data\default\default_cube.dds"

class CubeTexture : public Resource
{
public:
    CubeTexture(const std::wstring& name, uint32_t flags);
    ~CubeTexture() override;

    // A DDS cube map in memory; false when the decoder refuses it or it is no cube.
    bool LoadFromMemory(const void* bytes, size_t size);
    void SetImage(texkit::ScratchImage&& image);
    // Makes the cube view from the image, then frees the image. Without a GPU device the image
    // stays. A texture the device refuses is logged with the cube's name.
    bool CreateGpuTexture();

    std::unique_ptr<texkit::ScratchImage> image;
    gpu::TextureView* view = nullptr;
    uint32_t width = 0, height = 0;
    int mipLevels = 0;
    int format = 28;
    uint32_t flags = 0;
};
