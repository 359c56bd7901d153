// Stairs records come from designs made by other people: any bytes must read into stairs that
// attach to a deck and build a bounded flight, whatever their rise, run, width or place say.
#include "core/Log.h"
#include "document/PersistStream.h"
#include "hardscape/decks/Deck.h"
#include "hardscape/decks/DeckStairs.h"
#include "objects/ObjectTable.h"
#include "shape/Shape.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void CheckBuilt(const DeckStairs& stairs)
{
    const bool bounded = stairs.TreadCount >= 0 && stairs.TreadCount <= 600 && std::isfinite(stairs.ComputedHeight) &&
                         std::isfinite(stairs.RailingLength) && stairs.RailingLength >= 0.0f &&
                         std::isfinite(stairs.SkirtingArea) && stairs.SkirtingArea >= 0.0f &&
                         std::isfinite(stairs.hostPosition.distance) && stairs.hostPosition.distance >= 0.0f &&
                         stairs.hostPosition.distance <= 1.0f && std::isfinite(stairs.hostPosition.position.x) &&
                         std::isfinite(stairs.hostPosition.position.z);
    if (!bounded)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    std::wstring text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i)
        text += wchar_t(data[i]);
    // Both from the object table: the stairs find their deck by its handle.
    auto* deck = static_cast<Deck*>(ObjectTable::CreateControl(Deck::kClassId));
    auto* stairs = static_cast<DeckStairs*>(ObjectTable::CreateControl(DeckStairs::kClassId));
    if (deck && stairs) {
        deck->GetShape()->SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {240, 0, 0}, {240, 0, 120}, {0, 0, 120}},
                                        {0, 0, 0, 0}, true);
        deck->Elevation = 48;
        deck->Rebuild();
        PersistStream stream(text);
        stairs->Load(stream);
        const std::vector<Object*> only{deck};
        stairs->AttachToNearestDeck(stairs->hostPosition.position, nullptr, DeckStairs::kNoDistance, &only);
        stairs->Rebuild();
        CheckBuilt(*stairs);
        // The deck builds its railing openings around the stairs.
        deck->Rebuild();
        if (!std::isfinite(deck->RailingLength) || deck->RailingLength < 0.0f)
            std::abort();
        stairs->Detach();
    }
    if (stairs)
        ObjectTable::DestroyControl(stairs);
    if (deck)
        ObjectTable::DestroyControl(deck);
    return 0;
}
