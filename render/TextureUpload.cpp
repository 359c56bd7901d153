#include "render/TextureUpload.h"

#include "platform/gpu/GpuDevice.h"
#include "platform/texkit/TexImage.h"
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
