// Clip files come with the program and with models users add: any bytes must read as a clip or be
// refused, without a read past the data and without sizing a list from a count the bytes cannot
// hold; a clip that reads must hold what its bytes can.
#include "catalog/Anim.h"
#include "core/Log.h"
#include "document/MemStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    MemStream stream;
    stream.Attach(data, size, TextEncoding::Raw);
    Anim anim(L"fuzz.bfa");
    if (anim.Read(stream)) {
        // Every track read holds a key, and no more keys than 32 bytes each could carry.
        size_t keys = 0;
        for (const AnimTrack& track : anim.tracks) {
            if (track.keys.empty())
                std::abort();
            keys += track.keys.size();
        }
        if (20 + anim.tracks.size() * 265 + keys * 32 > size)
            std::abort();
    }
    return 0;
}
