#pragma once

// The plants of the open design, single ones first, then those of plant rows and plant fills
// (with the row or fill as owner), and the plant a handle names.
#include "objects/ObjectHandle.h"

#include <vector>

class Object;
class Plant;
class Scene;

void CollectPlants(Scene* scene, std::vector<Plant*>& plants, std::vector<Object*>& owners, bool visibleOnly,
                   bool materialListOnly);
Plant* ResolvePlant(const ObjectHandle& handle);
