#pragma once

// One point or handle a point tool transforms: copies of the point before and after, and
// whether only its handles turn. The object is held by handle, so that a record outliving
// its object (deleted by an undo) simply does nothing.
#include "objects/ObjectHandle.h"
#include "shape/ShapeSubObjectInfo.h"

#include <memory>

class Object;

struct SubObjectTransformRecord
{
    SubObjectTransformRecord(Object* object, int id, bool handlesOnly);

    Object* GetObject() const;

    ObjectHandle object;
    int id = -1;
    std::unique_ptr<ShapeSubObjectInfo> before;
    std::unique_ptr<ShapeSubObjectInfo> after;
    bool handlesOnly = false;
};
