// Picture files come from designs, libraries and downloads: the texture-file, DDS and TGA
// readers must take any bytes without reading outside them.
#include "platform/texkit/TexCodecs.h"
#include "platform/texkit/TexDds.h"
#include "platform/texkit/TexImage.h"
#include "render/TextureFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    texkit::ScratchImage image;
    TextureFileImage info;
    (void)DecodeTextureFile(data, size, image, &info);
    (void)TextureFileEnd(data, size);
    texkit::Metadata meta;
    (void)texkit::GetMetadataFromDDSMemory(data, size, 0, meta);
    (void)texkit::LoadFromDDSMemory(data, size, 0, image);
    (void)texkit::LoadFromDDSMemory(data, size, texkit::kDdsForceRgb, image);
    (void)texkit::GetMetadataFromTGAMemory(data, size, meta);
    (void)texkit::LoadFromTGAMemory(data, size, image);
    // The alpha runs alone, over a small level.
    uint8_t rgba[16 * 4 * 4] = {};
    (void)DecodeAlphaRuns(data, size, rgba, 16, 4, 64);
    return 0;
}
