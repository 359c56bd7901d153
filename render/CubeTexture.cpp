/*
 * Turns DDS bytes into a decoded image, then into a GPU cube view. LoadFromMemory or SetImage must
 * come first, since CreateGpuTexture works from the held image and returns false without one. The
 * size, mip count and format fields follow the image through each replacement and outlive it once
 * the upload has freed it.
 */
#include "render/CubeTexture.h"

#include "core/CheckDx.h"
#include "core/Log.h"
#include "core/TextConv.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "platform/texkit/TexDds.h"
#include "platform/texkit/TexImage.h"
#include "platform/texkit/TexOps.h"
#include "render/Device.h"
#include "render/TextureUpload.h"


const wchar_t* const kDefaultCubePath = L"data\\default\\default_cube.dds";

CubeTexture::CubeTexture(const std::wstring& cubeName, uint32_t cubeFlags) : Resource(cubeName), flags(cubeFlags) {}

CubeTexture::~CubeTexture() { gpu::SafeRelease(view); }

bool CubeTexture::LoadFromMemory(const void* bytes, size_t size)
{
    texkit::ScratchImage decoded;
    if (!texkit::LoadFromDDSMemory(bytes, size, texkit::kDdsForceRgb, decoded))
        return false;
    // A cube view of a picture that is no cube would read past its items.
    if (!decoded.GetMetadata().cube || decoded.GetMetadata().arraySize != 6)
        return false;
    SetImage(std::move(decoded));
    return true;
}

void CubeTexture::SetImage(texkit::ScratchImage&& newImage)
{
    // Fields are read from the stored image, since newImage has been moved from by then.
    image = std::make_unique<texkit::ScratchImage>(std::move(newImage));
    const texkit::Metadata& meta = image->GetMetadata();
    width = meta.width;
    height = meta.height;
    mipLevels = int(meta.mipLevels);
    format = int(meta.format);
}

bool CubeTexture::CreateGpuTexture()
{
    if (!image || image->Empty())
        return false;
    // Convert does not take block-compressed input, so such an image is first unpacked to RGBA8.
    // Each step writes to a separate image and replaces the held one on success, so after a
    // failure the upload goes on with the last good format.
    if ((flags & kCubeHdr) && format != texkit::kR11G11B10Float) {
        bool usable = true;
        if (texkit::IsCompressedRange(uint32_t(format))) {
            texkit::ScratchImage plain;
            usable = texkit::Decompress(*image, texkit::kR8G8B8A8, plain);
            if (usable)
                SetImage(std::move(plain));
        }
        texkit::ScratchImage hdr;
        if (usable && texkit::Convert(*image, texkit::kR11G11B10Float, texkit::kFilterTriangle | texkit::kFilterSrgbIn,
                                      0.5f, hdr))
            SetImage(std::move(hdr));
    }
    if (!g_D3DDevice)
        return false;
    // Formats without an sRGB twin, such as R11G11B10_FLOAT, come back unchanged.
    const gpu::Format gpuFormat = gpu::Format(texkit::MakeSrgb(uint32_t(format)));
    gpu::Texture2D* texture = nullptr;
    if (gpu::Failed(UploadImages({image.get()}, gpuFormat, gpu::Usage::Immutable, 0, gpu::kMiscTextureCube, &texture))) {
        // Shaders then get no cube; the log says which one.
        Log("Error creating cube texture %s (%u x %u, format %d)", WideToUtf8(name).c_str(), width, height, format);
        return false;
    }
    CheckDx(g_D3DDevice->CreateShaderResourceView(texture, gpuFormat, &view), __FILE__, __LINE__);
    gpu::SafeRelease(texture);
    // With the image gone, a second call stops at the first check and cannot overwrite the view.
    image.reset();
    return view != nullptr;
}
