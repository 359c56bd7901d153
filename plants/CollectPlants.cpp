/*
 * Appends the scene's plants to two parallel lists, where owners[i] belongs to plants[i] and is
 * null for a single plant. The lists are not cleared first, so a caller can gather into lists that
 * already hold entries. The filters test a row or fill as a whole; its placed plants are then
 * taken without a test of their own, null pointers included. ResolvePlant goes the other way, from
 * a stored handle to a plant.
 */
#include "plants/CollectPlants.h"

#include "document/ObjectList.h"
#include "document/Scene.h"
#include "plants/Plant.h"
#include "plants/PlantFill.h"
#include "plants/PlantRow.h"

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
    // Then the plants of every row, then those of every fill, each owner in design order.
    const auto placedOf = [](Object* object, int classId) -> const std::vector<PlacedPlant>* {
        if (classId == PlantRow::kClassId)
            return &static_cast<PlantRow*>(object)->PlacedPlants();
        return &static_cast<PlantFill*>(object)->PlacedPlants();
    };
    for (int classId : {int(PlantRow::kClassId), int(PlantFill::kClassId)}) {
        for (Object* object : list.UpdateOrder()) {
            if (!object)
                break;
            // The class check has to come before placedOf, whose casts rely on classId alone.
            if (!object->IsKindOf(classId) || !Takes(*object, visibleOnly, materialListOnly))
                continue;
            for (const PlacedPlant& placed : *placedOf(object, classId)) {
                plants.push_back(placed.plant);
                owners.push_back(object);
            }
        }
    }
}

Plant* ResolvePlant(const ObjectHandle& handle)
{
    Object* object = Object::FromHandle(handle);
    // The object found must also report the very handle asked for; otherwise the result is null,
    // as it is for an object of another class.
    if (!object || !(object->Handle() == handle) || !object->IsKindOf(Plant::kClassId))
        return nullptr;
    return static_cast<Plant*>(object);
}
