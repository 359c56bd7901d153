/*
 * Collects landing points and turns each into a splash; a point under 6 from a listed one (squared
 * distance below 36) is dropped, keeping the first target and element.
 */
#include "water/features/SplashPointList.h"

#include "water/features/SplashList.h"

void SplashPointList::Add(const Vec3& point, Object* target, Water* element)
{
    for (const SplashPoint& p : points)
        if (LengthSq(p.position - point) < 36.0f)
            return;
    points.push_back({point, target, element});
}

void SplashPointList::CreateSplashes(SplashList& splashes, Object* host, bool withParticles) const
{
    for (const SplashPoint& p : points)
        splashes.CreateSplash(host, p.position, p.target, p.element, withParticles);
}
