/*
 * Owns the records moved into it and runs Do and Undo through one routine, which picks the copy to
 * write.
 */
#include "tools/TransformSubObjCmd.h"

#include "objects/Object.h"

TransformSubObjCmd::TransformSubObjCmd(
    Scene* scene, std::vector<std::unique_ptr<SubObjectTransformRecord>> records, int stringId)
    : Cmd(scene, stringId, 0), m_records(std::move(records))
{
}

TransformSubObjCmd::~TransformSubObjCmd() = default;

void TransformSubObjCmd::Write(bool after)
{
    // A record without an object or without the wanted copy is skipped; the others are still
    // written.
    for (const auto& r : m_records) {
        Object* o = r->GetObject();
        const ShapeSubObjectInfo* info = after ? r->after.get() : r->before.get();
        if (o && info)
            o->SetSubObjectInfo(*info);
    }
}

void TransformSubObjCmd::Do()
{
    BeginDo();
    Write(true);
}

void TransformSubObjCmd::Undo()
{
    EndUndo();
    Write(false);
}
