#pragma once

// Ending effects by what they belong to: every effect of the list that the object owns (with
// that name, when one is given) is retired: queued for deletion, its handle no longer
// resolving, its entry removed. Handles whose effects are gone stay.
#include "objects/ObjectHandle.h"

#include <vector>

class Object;

using EffectList = std::vector<ObjectHandle>;

// A null list is the open design's effect list; a null owner or name matches every effect.
void ReleaseObjectEffects(EffectList* effects, const Object* object, const wchar_t* name = nullptr);
