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

// Once a frame: every active effect steps, and one whose step answers false is retired. Entries
// that no longer resolve and frozen effects keep their places, in order.
void StepEffects(EffectList& effects);

// Retires every effect of the list and empties it.
void ReleaseAllEffects(EffectList& effects);
