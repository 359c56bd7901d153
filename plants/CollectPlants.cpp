#include "plants/CollectPlants.h"

#include "document/ObjectList.h"
#include "document/Scene.h"
#include "plants/Plant.h"

namespace {

bool Takes(const Object& object, bool visibleOnly, bool materialListOnly)
{
    if (materialListOnly && !(object.AdvFlags & Object::AdvMaterialList))
        return false;
    return !visibleOnly || !object.HasState(Object::StateHidden | Object::StateLocked);
}

} // namespace

void CollectPlants(Scene* scene, std::vector<Plant*>& plants, std::vector<Object*>& owners, bool visibleOnly,
                   bool materialListOnly)
{
    if (!scene)
        return;
    ObjectList& list = scene->GetObjectList();
    ObjectListLock lock(&list);
    for (Object* object : list.UpdateOrder()) {
        if (!object)
            break;
        if (object->IsKindOf(Plant::kClassId) && Takes(*object, visibleOnly, materialListOnly)) {
            plants.push_back(static_cast<Plant*>(object));
            owners.push_back(nullptr);
        }
    }
    // Plant rows and plant fills hold no plants of their own yet.
}

Plant* ResolvePlant(const ObjectHandle& handle)
{
    Object* object = Object::FromHandle(handle);
    if (!object || !(object->Handle() == handle) || !object->IsKindOf(Plant::kClassId))
        return nullptr;
    return static_cast<Plant*>(object);
}
