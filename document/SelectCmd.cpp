/*
 * Swaps the scene's selection between two lists kept as handles, which are resolved to objects
 * again at each Do and Undo. Without a scene the selection stays untouched.
 */
#include "document/SelectCmd.h"
#include "document/Scene.h"

namespace {
constexpr int kSelectName = 6052;  // "Select"
}

SelectCmd::SelectCmd(Scene* scene, const std::vector<Object*>& before, const std::vector<Object*>& after)
    : Cmd(scene, kSelectName, 0), m_before(ToHandles(before)), m_after(ToHandles(after))
{
}

void SelectCmd::Do()
{
    BeginDo();
    if (Scene* scene = CmdScene())
        scene->SetSelection(ResolveObjects(m_after));
}

void SelectCmd::Undo()
{
    EndUndo();
    if (Scene* scene = CmdScene())
        scene->SetSelection(ResolveObjects(m_before));
}
