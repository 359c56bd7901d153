// Railing records come from designs and style files from other people: any bytes must read
// into values a railing can build from, and the build must stay bounded.
#include "core/Log.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SuperFileMgr.h"
#include "document/fuzz/FuzzHome.h"
#include "hardscape/decks/Railing.h"
#include "shape/Shape.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void CheckBuilt(const Railing& railing)
{
    const bool bounded = std::isfinite(railing.Elevation) && std::fabs(railing.Elevation) <= 3600.0f &&
                         std::isfinite(railing.RailingLength) && railing.RailingLength >= 0.0f &&
                         railing.RailingLength < 1e7f;
    if (!bounded)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    // The bytes as a style file.
    {
        const std::filesystem::path file = FuzzHome() / "input.sty";
        WriteFuzzFile(file, data, size);
        Railing railing;
        railing.Style = FromNativePath(file.string());
        if (railing.LoadStyleFile()) {
            railing.GetShape()->SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {240, 0, 0}, {240, 0, 96}}, {0, 1, 0},
                                              false);
            railing.Stepped = size % 2 == 1;
            railing.Rebuild();
            CheckBuilt(railing);
        }
    }
    // The bytes as the keys of a railing in a design.
    {
        std::wstring text;
        text.reserve(size);
        for (size_t i = 0; i < size; ++i)
            text += wchar_t(data[i]);
        PersistStream stream(text);
        Railing railing;
        railing.Load(stream);
        railing.Rebuild();
        CheckBuilt(railing);
    }
    return 0;
}
