/*
 * Limits the railing toggle to objects whose class is Deck.
 */
#include "tools/DeckRailingTool.h"

#include "objects/ClassIds.h"

bool DeckRailingTool::AcceptsClass(int classId) const
{
    return classId == ClassIds::Deck;
}
