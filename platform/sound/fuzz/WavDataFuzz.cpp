// Any bytes must parse without reading outside them; what parses lies inside the block.
#include "platform/sound/WavData.h"

#include <cstdlib>
#include <initializer_list>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (bool mono : {false, true}) {
        WavData wav;
        if (ParseWav(data, size, mono, wav)) {
            if (wav.samples < data || wav.samples + wav.size > data + size || wav.format.avgBytesPerSec == 0)
                std::abort();
            volatile uint8_t sum = 0;
            for (size_t i = 0; i < wav.size; ++i)
                sum = uint8_t(sum + wav.samples[i]);
        }
    }
    return 0;
}
