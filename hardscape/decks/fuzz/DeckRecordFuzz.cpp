// Deck records come from designs and style files from other people: any bytes must read into
// values a deck can build from, and the build must stay bounded.
#include "core/Log.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SuperFileMgr.h"
#include "document/fuzz/FuzzHome.h"
#include "hardscape/decks/Deck.h"
#include "shape/Shape.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void CheckBuilt(const Deck& deck)
{
    const bool bounded = std::isfinite(deck.Elevation) && std::fabs(deck.Elevation) <= 3600.0f &&
                         std::isfinite(deck.SkirtingArea) && deck.SkirtingArea >= 0.0f &&
                         std::isfinite(deck.RailingLength) && deck.RailingLength >= 0.0f &&
                         deck.RailingLength < 1e7f && deck.AttachedStairs.empty();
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
        Deck deck;
        deck.Style = FromNativePath(file.string());
        if (deck.LoadStyleFile()) {
            deck.GetShape()->SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {120, 0, 0}, {120, 0, 96}, {0, 0, 96}},
                                           {0, 0, 0, 0}, true);
            deck.Elevation = 30;
            deck.Rebuild();
            CheckBuilt(deck);
        }
    }
    // The bytes as the keys of a deck in a design.
    {
        std::wstring text;
        text.reserve(size);
        for (size_t i = 0; i < size; ++i)
            text += wchar_t(data[i]);
        PersistStream stream(text);
        Deck deck;
        deck.Load(stream);
        deck.Rebuild();
        CheckBuilt(deck);
    }
    return 0;
}
