// Reads arbitrary bytes as a photo scene block, as a 3D Design of a damaged photo design does,
// and hands the embedded design back out.
#include "document/MemStream.h"
#include "document/fuzz/FuzzHome.h"
#include "zezav/ZezavScene.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzHome();
    MemStream stream;
    stream.Attach(data, size, TextEncoding::Raw);
    ZezavScene scene;
    if (scene.Import(stream))
        scene.DesignBytes().Seek(0);
    return 0;
}
