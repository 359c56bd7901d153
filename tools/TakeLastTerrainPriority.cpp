/*
 * Gives an object that affects terrain the open design's next topology priority; null, other
 * objects or no open design change nothing.
 */
#include "tools/TakeLastTerrainPriority.h"

#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"

void TakeLastTerrainPriority(Object* object)
{
    if (!object || !object->AffectsTerrain())
        return;
    if (Scene* scene = TheDesignHost().OpenDesign())
        object->SetUpdatePriority(scene->GetObjectList().NextTopologyPriority());
}
