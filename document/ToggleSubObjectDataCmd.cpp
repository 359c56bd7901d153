/*
 * Cycles the flag once, in the constructor, between two snapshots of the point; Do and Undo write
 * a snapshot back, so redoing does not cycle the flag again.
 */
#include "document/ToggleSubObjectDataCmd.h"
#include "objects/Object.h"

ToggleSubObjectDataCmd::ToggleSubObjectDataCmd(Scene* scene, Object* object, int id, int dataIndex, int stringId)
    : Cmd(scene, stringId, 0), m_object(object ? object->Handle() : kNoHandle), m_id(id)
{
    // Without an object both snapshots stay null, and Write does nothing.
    if (!object)
        return;
    m_before = object->NewSubObjectInfo(id);
    object->CyclePointFlag(dataIndex, id);
    m_after = object->NewSubObjectInfo(id);
}

void ToggleSubObjectDataCmd::Write(const std::unique_ptr<ShapeSubObjectInfo>& record) const
{
    Object* object = Object::FromHandle(m_object);
    if (!object || !record)
        return;
    object->SetSubObjectInfo(*record);
    object->MarkChanged(1);
}

void ToggleSubObjectDataCmd::Do()
{
    BeginDo();
    Write(m_after);
}

void ToggleSubObjectDataCmd::Undo()
{
    EndUndo();
    Write(m_before);
}
