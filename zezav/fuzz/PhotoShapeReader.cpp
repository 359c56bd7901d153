// Reads arbitrary bytes as the saved section of each photo shape, edging, wall and picture,
// rebuilds it and saves it again, as opening a damaged photo design does.
#include "document/MemStream.h"
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"
#include "zezav/Picture.h"
#include "zezav/ZezavEdging.h"
#include "zezav/ZezavMask.h"
#include "zezav/ZezavPlant.h"
#include "zezav/ZezavRegion.h"
#include "zezav/ZezavRetWall.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {
template <class T> void ReadOne(const uint8_t* data, size_t size, TextEncoding encoding)
{
    MemStream mem;
    mem.Attach(data, size, encoding);
    PersistStream in(mem);
    auto shape = std::make_unique<T>(kNoHandle);
    shape->Load(in);
    shape->Rebuild();
    PersistStream out;
    shape->Save(out);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzHome();
    for (const TextEncoding encoding : {TextEncoding::Utf16, TextEncoding::Ansi}) {
        ReadOne<ZezavMask>(data, size, encoding);
        ReadOne<ZezavPicture>(data, size, encoding);
        ReadOne<ZezavPlant>(data, size, encoding);
        ReadOne<ZezavRegion>(data, size, encoding);
        ReadOne<ZezavEdging>(data, size, encoding);
        ReadOne<ZezavRetWall>(data, size, encoding);
        ReadOne<Picture>(data, size, encoding);
    }
    return 0;
}
