#include "render/TextureUpload.h"

#include "platform/draw/DcRenderTarget.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/texkit/TexImage.h"
#include "platform/texkit/TexOps.h"
#include "render/Device.h"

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
    if (!texture || !g_D3DContext)
        return false;
    const gpu::TextureDesc& d = texture->Desc();
    const uint32_t stored = texkit::MakeLinear(uint32_t(d.format));
    texkit::ScratchImage read, converted;
    if (!texkit::IsKnownFormat(stored) || texkit::IsCompressed(stored) || !read.Initialize2D(stored, d.width, d.height, 1, 1))
        return false;
    if (gpu::Failed(g_D3DContext->ReadTexture(texture, read.GetPixels(), uint32_t(read.GetImages()[0].rowPitch))))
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
