// Material substitutions arrive as property-value blobs (undo, the clipboard, other objects):
// any bytes must read as a list without harm, and what reads must write and read back alike.
#include "catalog/CustomMaterials.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::vector<uint8_t>> blobs{std::vector<uint8_t>(data, data + size)};
    CustomMaterials list;
    list.ReadBlob(blobs);
    std::vector<std::vector<uint8_t>> written;
    list.WriteBlob(written);
    CustomMaterials again;
    again.ReadBlob(written);
    if (again.modelName != list.modelName)
        std::abort();
    (void)list.CountChanged();
    (void)list.TextureHash();
    return 0;
}
