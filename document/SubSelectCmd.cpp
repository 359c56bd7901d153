/*
 * Swaps one sub-object selection for another, with Undo running the same two steps as Do on
 * exchanged lists. The pairs are kept as handles and resolved again at each call.
 */
#include "document/SubSelectCmd.h"
#include "document/Scene.h"

namespace {
constexpr int kSubSelectName = 6054;  // "Select"
}

SubSelectCmd::SubSelectCmd(Scene* scene, const SubObjectPairs& before, const SubObjectPairs& after)
    : Cmd(scene, kSubSelectName, 0), m_before(ToHandlePairs(before)), m_after(ToHandlePairs(after))
{
}

void SubSelectCmd::Do()
{
    BeginDo();
    if (Scene* scene = CmdScene()) {
        // Clearing comes first, so that a pair present in both lists ends up selected.
        scene->ClearSubSelection(ResolvePairs(m_before));
        scene->SubSelect(ResolvePairs(m_after));
    }
}

void SubSelectCmd::Undo()
{
    EndUndo();
    if (Scene* scene = CmdScene()) {
        scene->ClearSubSelection(ResolvePairs(m_after));
        scene->SubSelect(ResolvePairs(m_before));
    }
}
