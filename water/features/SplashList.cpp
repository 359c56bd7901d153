#include "water/features/SplashList.h"

#include "objects/Object.h"
#include "water/features/Water.h"
#include "water/features/WaterList.h"

WaterSplash::WaterSplash(const ObjectHandle& targetHandle, const ObjectHandle& emitterHandle, unsigned id)
    : target(targetHandle), emitter(emitterHandle), rippleId(id)
{
}

WaterSplash::~WaterSplash()
{
    if (rippleId == 0)
        return;
    // A target deleted or rebuilt meanwhile no longer knows the ripple: nothing to take away.
    Object* object = Object::FromHandle(target);
    WaterList* list = object ? object->GetWaterList() : nullptr;
    if (!list)
        return;
    for (auto& e : list->elements)
        e->RemoveDisturbance(rippleId);
}

void WaterSplash::SetLights(const float[3]) {}

SplashList::~SplashList()
{
    Clear();
}

void SplashList::CreateSplash(Object* host, const Vec3& point, Object* target, Water* element, bool withParticles)
{
    (void)withParticles;
    if (!element || element->SurfaceType() != 0)
        return;
    // The splash's particles wait for an emitter set-up of their own; the ripple stands alone.
    const ObjectHandle none;
    const unsigned id = element->AddDisturbance(host, point, 2, 0.0f, 0.1f, 0.1f, true);
    if (id == 0)
        return;
    splashes.push_back(std::make_unique<WaterSplash>(target ? target->Handle() : none, none, id));
}

void SplashList::Clear()
{
    splashes.clear();
}
