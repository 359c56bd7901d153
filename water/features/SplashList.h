#pragma once

// The splashes of one object: a repeating ripple in the surface hit and, for falling water, a
// particle emitter. Destroying a splash takes both away again.
#include "objects/ObjectHandle.h"

#include <memory>
#include <vector>

class Object;
class Water;
struct Vec3;

class WaterSplash
{
public:
    WaterSplash(const ObjectHandle& target, const ObjectHandle& emitter, unsigned rippleId);
    virtual ~WaterSplash();
    WaterSplash(const WaterSplash&) = delete;
    WaterSplash& operator=(const WaterSplash&) = delete;

    virtual void SetLights(const float light[3]);

    ObjectHandle target;
    ObjectHandle emitter;
    unsigned rippleId;
};

class SplashList
{
public:
    SplashList() = default;
    ~SplashList();
    SplashList(const SplashList&) = delete;
    SplashList& operator=(const SplashList&) = delete;

    void CreateSplash(Object* host, const Vec3& point, Object* target, Water* element, bool withParticles);
    void Clear();

    std::vector<std::unique_ptr<WaterSplash>> splashes;
};

// The name ponds and pools hold their owned list of shore and falling-water splashes by.
using WaterSplashList = SplashList;
