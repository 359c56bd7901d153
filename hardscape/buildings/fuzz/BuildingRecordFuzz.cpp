// House records come from designs made anywhere: any bytes must read into a building that
// rebuilds in bounded time, whatever its numbers, roof kinds and footprint.
#include "core/Log.h"
#include "document/PersistStream.h"
#include "hardscape/buildings/Building.h"
#include "render/Model.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    // The record as text, one byte a character, as a design's section reads.
    std::wstring text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i)
        text.push_back(wchar_t(data[i]));
    PersistStream stream(text);
    Building building;
    building.Load(stream);
    // Both meshers, whatever the record asked for.
    for (bool legacy : {building.UseLegacy, !building.UseLegacy}) {
        building.UseLegacy = legacy;
        building.MarkChanged(1);
        building.Rebuild();
        building.ClearChangeMask();
        const Box3 b = building.Bounds;
        if (!building.Invalid && !(std::isfinite(b.minX) || b.minX > b.maxX))
            std::abort();
    }
    return 0;
}
