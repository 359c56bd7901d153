/*
 * Takes two separate copies of the same point, so changing one leaves the other intact; a null
 * object leaves both empty.
 */
#include "tools/SubObjectTransformRecord.h"

#include "objects/Object.h"

SubObjectTransformRecord::SubObjectTransformRecord(Object* o, int subId, bool onlyHandles)
    : object(o ? o->Handle() : ObjectHandle{}), id(subId), handlesOnly(onlyHandles)
{
    if (o) {
        before = o->NewSubObjectInfo(subId);
        after = o->NewSubObjectInfo(subId);
    }
}

Object* SubObjectTransformRecord::GetObject() const { return Object::FromHandle(object); }
