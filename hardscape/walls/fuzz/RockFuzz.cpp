// Rock borders, boulders, stone edgings and guardrails come from design files of any origin:
// whatever their keys say, each must read into values it can build from, and the builds must end.
#include "core/Log.h"
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"
#include "hardscape/walls/Guardrail.h"
#include "hardscape/walls/Rock.h"
#include "hardscape/walls/RockBorder.h"
#include "hardscape/walls/StoneEdging.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The bytes as the text of one object's keys; the first byte picks which object reads it.
std::wstring TextOf(const uint8_t* data, size_t size)
{
    std::wstring text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i)
        text.push_back(wchar_t(data[i]));
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    (void)FuzzHome();
    if (size == 0)
        return 0;
    const int which = data[0] % 4;
    const std::wstring text = TextOf(data + 1, size - 1);
    PersistStream in{std::wstring_view(text)};
    switch (which) {
    case 0: {
        RockBorder border;
        border.Load(in);
        border.Rebuild();
        if (!std::isfinite(border.Volume) || border.Volume < 0.0f)
            std::abort();
        break;
    }
    case 1: {
        Rock rock;
        rock.Load(in);
        rock.Rebuild();
        break;
    }
    case 2: {
        StoneEdging edging;
        edging.Load(in);
        if (edging.NumRows < 0 || edging.NumRows > StoneEdging::kMaxRows)
            std::abort();
        edging.Rebuild();
        if (edging.StoneCount < 0 || !std::isfinite(edging.PathLength))
            std::abort();
        break;
    }
    default: {
        Guardrail rail;
        rail.Load(in);
        rail.Rebuild();
        break;
    }
    }
    return 0;
}
