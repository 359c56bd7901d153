// Opens arbitrary bytes as a design document, as a downloaded or damaged design is opened.
#include "document/fuzz/FuzzHome.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Scene& scene = FuzzScene();
    scene.Open(FuzzInputFile("input.swd", data, size), false, false);
    return 0;
}
