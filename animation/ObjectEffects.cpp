/*
 * Advances and retires effects that are held as handles in a list. Each entry is resolved as an
 * Effect before use, so an entry whose effect is gone is passed over. Retiring from a caller's
 * list queues the effect for deletion and drops its entry, while the open design's own list is
 * left to the scene to change.
 */
#include "animation/ObjectEffects.h"

#include "animation/Effect.h"
#include "core/TextCompare.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "objects/ObjectTable.h"

namespace {
bool Matches(const Effect& effect, const Object* object, const wchar_t* name)
{
    // A null object or name leaves that test out; when both are given, both must match. Names
    // compare without regard to case.
    if (object && !(effect.Owner == object->Handle()))
        return false;
    return !name || EqualNoCase(effect.Name, name);
}
} // namespace

void StepEffects(EffectList& effects)
{
    for (auto it = effects.begin(); it != effects.end();) {
        auto* effect = static_cast<Effect*>(ObjectTable::ResolveHandle(*it, Effect::kClassId));
        // A frozen effect keeps its place and its state until it is made active again.
        if (effect && effect->active && !effect->Step()) {
            ObjectTable::QueueControlDeletion(effect);
            it = effects.erase(it);
        } else {
            ++it;
        }
    }
}

void ReleaseAllEffects(EffectList& effects)
{
    for (const ObjectHandle& h : effects)
        if (auto* effect = static_cast<Effect*>(ObjectTable::ResolveHandle(h, Effect::kClassId)))
            ObjectTable::QueueControlDeletion(effect);
    // Swapping with an empty list also gives back the storage, which clear would keep.
    EffectList().swap(effects);
}

void ReleaseObjectEffects(EffectList* effects, const Object* object, const wchar_t* name)
{
    if (!effects) {
        // The design's own list: the scene keeps its waterfall sounds beside it.
        Scene* scene = TheDesignHost().OpenDesign();
        if (!scene)
            return;
        // The loop walks a copy, so it stays valid even if a release alters the scene's list.
        const EffectList handles = scene->GetEffectList();
        for (const ObjectHandle& h : handles) {
            auto* effect = static_cast<Effect*>(ObjectTable::ResolveHandle(h, Effect::kClassId));
            if (effect && Matches(*effect, object, name))
                scene->ReleaseObjectHandle(effect);
        }
        return;
    }
    for (auto it = effects->begin(); it != effects->end();) {
        auto* effect = static_cast<Effect*>(ObjectTable::ResolveHandle(*it, Effect::kClassId));
        if (effect && Matches(*effect, object, name)) {
            ObjectTable::QueueControlDeletion(effect);
            it = effects->erase(it);
        } else {
            ++it;
        }
    }
}
