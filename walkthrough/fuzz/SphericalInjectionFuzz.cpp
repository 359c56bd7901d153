// A 360-degree movie's box walk reads a file the encoder wrote, but through a temporary folder
// anyone may write: any bytes must copy in bounded time and memory, and a failed copy leaves
// no output behind.
#include "walkthrough/SphericalInjection.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> input(data, data + size);
    std::vector<uint8_t> output;
    SphericalInjection injection("mono");
    if (!injection.InjectBytes(input, output)) {
        if (!output.empty())
            std::abort();
        return 0;
    }
    // A copy holds every input byte and the box once.
    if (output.size() != input.size() + injection.UuidSize())
        std::abort();
    return 0;
}
