/*
 * Takes a tool's preview object out of the open design, unless already removed, before the host
 * deletes it.
 */
#include "tools/ToolPreview.h"

#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "tools/ToolHost.h"

void DiscardToolPreview(Object* object)
{
    if (!object)
        return;
    if (!object->HasState(Object::StateRemoved))
        if (Scene* scene = TheDesignHost().OpenDesign())
            scene->RemoveObject(object);
    TheToolHost().DeleteObject(object);
}
