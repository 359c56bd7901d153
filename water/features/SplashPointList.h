#pragma once

// Where falling water meets another surface, gathered while the owner rebuilds and turned into
// splashes afterwards.
#include "core/Vec3.h"

#include <vector>

class Object;
class Water;
class SplashList;

struct SplashPoint
{
    Vec3 position;
    Object* target = nullptr;
    Water* element = nullptr;
};

class SplashPointList
{
public:
    // Points closer than 6 inches to one already listed are merged into it.
    void Add(const Vec3& point, Object* target, Water* element);
    void CreateSplashes(SplashList& splashes, Object* host, bool withParticles) const;

    std::vector<SplashPoint> points;
};
