// Opens arbitrary bytes as a design document, as a downloaded or damaged design is opened.
#include "document/fuzz/FuzzHome.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Scene& scene = FuzzScene();
    scene.Open(FuzzInputFile("input.swd", data, size), false, false);
    // What the input built goes with it: a design left for the next input to free makes every
    // input that builds more than the one before look like a leak, and the fuzzer runs it again.
    EndFuzzInput(scene);
    return 0;
}
