#include "render/TextureUpload.h"

#include "core/CheckDx.h"
#include "platform/draw/DcRenderTarget.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/texkit/TexImage.h"
#include "platform/texkit/TexOps.h"
#include "render/Device.h"
#include "render/TextureViews.h"

#include <algorithm>
#include <cstring>

gpu::Result UploadImages(const std::vector<const texkit::ScratchImage*>& sets, gpu::Format format, gpu::Usage usage,
                         uint32_t cpuAccess, uint32_t miscFlags, gpu::Texture2D** out)
{
    *out = nullptr;
    if (!g_D3DDevice || sets.empty() || sets[0]->Empty())
        return gpu::kErrInvalidArg;
    const texkit::Metadata& meta = sets[0]->GetMetadata();
    gpu::TextureDesc desc;
    desc.width = meta.width;
    desc.height = meta.height;
    desc.mipLevels = meta.mipLevels;
    desc.arraySize = 0;
    desc.format = format;
    desc.usage = usage;
    desc.cpuAccess = cpuAccess;
    desc.miscFlags = miscFlags;
    desc.bindFlags = gpu::kBindShaderResource;
    std::vector<gpu::SubresourceData> data;
    for (const texkit::ScratchImage* set : sets) {
        const texkit::Metadata& m = set->GetMetadata();
        if (m.width != meta.width || m.height != meta.height || m.mipLevels != meta.mipLevels || m.format != meta.format)
            return gpu::kErrInvalidArg;
        desc.arraySize += m.arraySize;
        for (size_t i = 0; i < set->GetImageCount(); ++i) {
            const texkit::Image& im = set->GetImages()[i];
            data.push_back({im.pixels, uint32_t(im.rowPitch), uint32_t(im.slicePitch)});
        }
    }
    return g_D3DDevice->CreateTexture2DFromData(desc, data.data(), out);
}

bool ReadBackTexture(gpu::Texture2D* texture, texkit::ScratchImage& rgba, bool opaque)
{
    if (!texture || !g_D3DContext || !g_D3DDevice)
        return false;
    const gpu::TextureDesc& d = texture->Desc();
    const uint32_t stored = texkit::MakeLinear(uint32_t(d.format));
    texkit::ScratchImage read, converted;
    if (!texkit::IsKnownFormat(stored) || texkit::IsCompressed(stored) || !read.Initialize2D(stored, d.width, d.height, 1, 1))
        return false;
    // The picture goes through a staging copy with processor read and write access; a failed
    // creation or map is a graphics failure, not a missing picture.
    gpu::Texture2D* staging = nullptr;
    CheckDx(CreateTextureWithViews(d.format, d.width, d.height, &staging, nullptr, nullptr, nullptr,
                                   false, 4, nullptr, gpu::kCpuRead | gpu::kCpuWrite),
            "bitmaputils", 813);
    if (!staging)
        return false;
    g_D3DContext->CopyResource(staging, texture);
    gpu::Mapped mapped;
    const gpu::Result map = g_D3DContext->Map(staging, gpu::MapKind::Read, &mapped);
    CheckDx(map, "bitmaputils", 829);
    const texkit::Image& level = read.GetImages()[0];
    const size_t rowBytes = std::min(size_t(level.rowPitch), size_t(mapped.rowPitch));
    const bool mappedWhole = !gpu::Failed(map) && mapped.data && rowBytes == level.rowPitch;
    if (mappedWhole)
        for (uint32_t y = 0; y < d.height; ++y)
            std::memcpy(level.pixels + size_t(y) * level.rowPitch,
                        static_cast<const uint8_t*>(mapped.data) + size_t(y) * mapped.rowPitch,
                        rowBytes);
    g_D3DContext->Unmap(staging);
    staging->Release();
    if (!mappedWhole)
        return false;
    if (stored != texkit::kR8G8B8A8) {
        if (!texkit::Convert(read, texkit::kR8G8B8A8, 0, 0.5f, converted))
            return false;
        read = std::move(converted);
    }
    if (opaque)
        for (size_t at = 3; at < read.GetPixelsSize(); at += 4)
            read.GetPixels()[at] = 255;
    rgba = std::move(read);
    return true;
}

DrawBitmap CreateD2DBitmap(const texkit::ScratchImage& image)
{
    if (image.GetImageCount() == 0)
        return {};
    const texkit::Image& level = image.GetImages()[0];
    const uint32_t format = texkit::MakeLinear(level.format);
    if ((format != texkit::kR8G8B8A8 && format != texkit::kB8G8R8A8) || level.rowPitch > 0x7FFFFFFFu)
        return {};
    return DcRenderTarget::CreateBitmap(int(level.width), int(level.height), level.pixels, int(level.rowPitch),
                                        format == texkit::kR8G8B8A8);
}
