/*
 * Linear lookup that recolours one kept colour.
 */
#include "platform/window/ColorChange.h"

Color ColorChange::Moved(const Moves& moves, Color c)
{
    // One move only: with A→B and B→C, A gives B.
    for (const auto& [from, to] : moves)
        if (from == c)
            return to;
    return c;
}
