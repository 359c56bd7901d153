/*
 * Keeps a viewpoint as it was before and after a change, and writes the one or the other to the
 * object on Do and Undo.
 */
#include "tools/EditViewCmd.h"

namespace {
// The merge kind of viewpoint edits.
constexpr int kEditViewMerge = 2;
} // namespace

EditViewCmd::EditViewCmd(Scene* scene, Object* object, int index, const EditViewTool::Viewpoint& before,
                         const EditViewTool::Viewpoint& after, int editSerial)
    : Cmd(scene, 10296, kEditViewMerge), m_object(object), m_index(index), m_old(before), m_new(after),
      m_editSerial(editSerial)
{
}

void EditViewCmd::Do()
{
    BeginDo();
    EditViewTool::WriteViewpoint(m_object, m_index, m_new);
}

void EditViewCmd::Undo()
{
    EndUndo();
    EditViewTool::WriteViewpoint(m_object, m_index, m_old);
}

bool EditViewCmd::MergeWith(Cmd* next)
{
    if (!next || next->MergeKind() != kEditViewMerge || MergeKind() != kEditViewMerge)
        return false;
    auto* other = dynamic_cast<EditViewCmd*>(next);
    if (!other || other->m_object != m_object || other->m_index != m_index || other->m_editSerial != m_editSerial ||
        other->m_new.pointId != m_new.pointId)
        return false;
    // m_old stays, so A to B merged with B to C becomes A to C. Another object, index, serial or
    // point id keeps the steps apart.
    m_new = other->m_new;
    return true;
}
