/*
 * Sets one data slot on all of an object's listed sub-objects. The constructor builds paired
 * before and after records, and Do and Undo only write one list or the other.
 */
#include "document/SetShapeDataCmd.h"
#include "objects/Object.h"

SetShapeDataCmd::SetShapeDataCmd(Scene* scene, Object* object, int dataIndex, float value, int stringId)
    : Cmd(scene, stringId, 0), m_object(object ? object->Handle() : kNoHandle)
{
    // Slots 0 to 15 are valid. Otherwise both lists stay empty and the command writes nothing.
    if (!object || dataIndex < 0 || dataIndex > 15)
        return;
    std::vector<int> ids;
    object->ListSubObjects(ids);
    for (int id : ids) {
        std::unique_ptr<ShapeSubObjectInfo> before = object->NewSubObjectInfo(id);
        if (!before)
            continue;
        // A full copy with one slot changed, so writing it back keeps the point's other values.
        auto after = std::make_unique<ShapeSubObjectInfo>(*before);
        after->point.data[dataIndex] = value;
        m_before.push_back(std::move(before));
        m_after.push_back(std::move(after));
    }
}

void SetShapeDataCmd::Write(const std::vector<std::unique_ptr<ShapeSubObjectInfo>>& records) const
{
    if (Object* object = Object::FromHandle(m_object))
        for (const auto& record : records)
            object->SetSubObjectInfo(*record);
}

void SetShapeDataCmd::Do()
{
    BeginDo();
    Write(m_after);
}

void SetShapeDataCmd::Undo()
{
    EndUndo();
    Write(m_before);
}
