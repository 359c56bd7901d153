/*
 * Rejects null and objects being edited before asking for the surface states.
 */
#include "catalog/SnapSurfaceFilter.h"

#include "objects/Object.h"

bool SnapSurfaceFilter(const PickQuery& /*query*/, Object* object)
{
    return object && !object->IsEditing() && object->HasState(Object::StateGroundLike | Object::StateModelsStandOn);
}
