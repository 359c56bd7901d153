/*
 * Inserts one outline point in Do and takes it out in Undo, with m_record carrying the details of
 * the insertion between them. The constructor notes the sub-object selection and the placements
 * while the outline is still untouched.
 */
#include "document/InsertSubObjectCmd.h"
#include "document/Scene.h"
#include "objects/Object.h"

namespace {
constexpr int kInsertPointName = 6050;  // "Insert Point"
}

InsertSubObjectCmd::InsertSubObjectCmd(Scene* scene, Object* object, int edgeId, const Vec3& position)
    : Cmd(scene, kInsertPointName, 0), m_object(object ? object->Handle() : kNoHandle), m_position(position),
      m_edgeId(edgeId)
{
    if (Scene* scene = CmdScene()) {
        SubObjectPairs pairs;
        scene->GetObjectList().GetSelectedSubObjects(pairs);
        m_subSelectionBefore = ToHandlePairs(pairs);
    }
    if (object)
        m_placements.Record(object);
}

void InsertSubObjectCmd::Do()
{
    BeginDo();
    if (Scene* scene = CmdScene())
        scene->ClearSubSelection(ResolvePairs(m_subSelectionBefore));
    if (Object* object = Object::FromHandle(m_object))
        object->InsertShapePoint(m_position, m_edgeId, m_record);
}

void InsertSubObjectCmd::Undo()
{
    EndUndo();
    if (Object* object = Object::FromHandle(m_object))
        object->UndoInsertShapePoint(m_record);
    // The selection was taken from the old outline, so it returns only once the inserted point is
    // gone.
    if (Scene* scene = CmdScene())
        scene->SubSelect(ResolvePairs(m_subSelectionBefore));
    m_placements.Restore();
}
