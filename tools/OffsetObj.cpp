/*
 * Copies an object's outline once at construction and offsets from that copy, so restoring is the
 * same call with distance 0.
 */
#include "tools/OffsetObj.h"

#include "objects/Object.h"
#include "shape/Shape.h"

OffsetObj::OffsetObj(Object* o) : TransformObj(o)
{
    if (o && o->CanOffsetShape())
        if (const Shape* shape = o->GetShape()) {
            savedShape = std::make_unique<Shape>(shape->slot);
            savedShape->CopyFrom(*shape, shape->slot);
        }
}

OffsetObj::~OffsetObj() = default;

void OffsetObj::Apply()
{
    // Without an object or a saved outline nothing happens.
    if (Object* o = GetObject(); o && savedShape && o->CanOffsetShape())
        o->OffsetShape(*savedShape, distance);
}

void OffsetObj::Restore()
{
    if (Object* o = GetObject(); o && savedShape && o->CanOffsetShape())
        o->OffsetShape(*savedShape, 0);
}
