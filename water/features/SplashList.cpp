/*
 * Creates the ripple and optional particle spray for water landing on a surface, and undoes both
 * when the splash is destroyed. CreateSplash stores handles and a ripple id in a WaterSplash,
 * whose destructor looks them up again, so a target or emitter that has gone is skipped.
 * SplashList owns the splashes, so clearing it runs that clean-up.
 */
#include "water/features/SplashList.h"

#include "animation/ParticleEmitter.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "objects/ObjectTable.h"
#include "water/features/Water.h"
#include "water/features/WaterList.h"
#include "water/features/WaterPool.h"

WaterSplash::WaterSplash(const ObjectHandle& targetHandle, const ObjectHandle& emitterHandle, unsigned id)
    : target(targetHandle), emitter(emitterHandle), rippleId(id)
{
}

WaterSplash::~WaterSplash()
{
    if (Control* spray = ObjectTable::ResolveHandle(emitter, ClassIds::ParticleEmitter))
        if (Scene* scene = TheDesignHost().OpenDesign())
            scene->ReleaseObjectHandle(spray);
    if (rippleId == 0)
        return;
    // A target deleted or rebuilt meanwhile no longer knows the ripple: nothing to take away.
    Object* object = Object::FromHandle(target);
    // The splash does not store which element was hit, so the id is offered to every element of
    // the target's list.
    WaterList* list = object ? object->GetWaterList() : nullptr;
    if (!list)
        return;
    for (auto& e : list->elements)
        e->RemoveDisturbance(rippleId);
}

void WaterSplash::SetLights(const float light[3])
{
    if (auto* spray = static_cast<ParticleEmitter*>(ObjectTable::ResolveHandle(emitter, ClassIds::ParticleEmitter)))
        spray->SetLightColor(light);
}

SplashList::~SplashList()
{
    Clear();
}

void SplashList::CreateSplash(Object* host, const Vec3& point, Object* target, Water* element, bool withParticles)
{
    // Only a surface of type 0 takes a splash; any other gets neither spray nor ripple.
    if (!element || element->SurfaceType() != 0)
        return;
    ObjectHandle sprayHandle;
    Scene* scene = withParticles ? TheDesignHost().OpenDesign() : nullptr;
    if (scene)
        if (auto* spray = static_cast<ParticleEmitter*>(ObjectTable::CreateControl(ClassIds::ParticleEmitter))) {
            // Rings lying flat on the water (facing 1) that grow from nothing where the water
            // lands, a few at a time, unlit until the feature's lamp first draws.
            const auto* pool = dynamic_cast<const WaterPool*>(element);
            const float dark[3] = {0, 0, 0};
            ParticleEmitter::Setup(*spray, host, 1, point, {0, 0, 0}, dark, 0, 0, 0, 0, 1, 1, 12, 16, 0.0872665f, 2, 4,
                                   2, 30, 8, 1, 1.0f, nullptr, pool ? pool->serial : 0);
            scene->AppendEffect(spray);
            sprayHandle = spray->Handle();
        }
    const unsigned id = element->AddDisturbance(host, point, 2, 0.0f, 0.1f, 0.1f, true);
    // Either half is enough to keep an entry: without an open design the ripple stands alone, and
    // with id 0 the spray does. With neither there is nothing to undo later.
    if (id == 0 && sprayHandle == ObjectHandle())
        return;
    splashes.push_back(std::make_unique<WaterSplash>(target ? target->Handle() : ObjectHandle(), sprayHandle, id));
}

void SplashList::Clear()
{
    splashes.clear();
}
