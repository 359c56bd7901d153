#pragma once

#include "core/Box3.h"
#include "core/Vec3.h"

#include <cstdint>

class Object;
struct RenderContext;

// One ray pick: the ray segment and its options going in, the nearest accepted hit coming out.
// Every object's pick operation records its hits through RecordHit, so one acceptance rule holds.
struct PickQuery
{
    using FilterFn = bool (*)(const PickQuery& query, Object* object);
    using HitFn = void (*)(PickQuery& query);

    // What the design's ray walk tests.
    enum Flags : uint32_t {
        StopAtFirstHit = 0x1,
        SkipHidden = 0x10,
        Terrain = 0x10000,
        GroundLike = 0x20000,      // also objects others build on
        GroundAndDecks = 0x40000,  // also objects models stand on
        FilteredObjects = 0x80000, // all other objects, subject to Filter
    };

    Vec3 Start;
    Vec3 End;
    Vec3 Dir;
    float Length;
    Vec3 HitPoint;
    float HitSurface[2];
    Vec3 HitNormal;
    float HitDist;
    int HitSub;
    uint32_t Flags;
    Object* HitObject;
    int HitItem; // sub-object of the hit, -1 for the object as a whole
    intptr_t HitRef;
    void* HitWater;
    FilterFn Filter;
    HitFn OnHit;
    Object* Ignore;
    Box3 Bounds;
    int Mode;
    bool Hit;
    // Beyond the nearest water surface, hits on the ground do not count.
    float WaterDist;

    // A hit is recorded and the first one suffices.
    bool IsDone() const { return Hit && (Flags & StopAtFirstHit); }

    static PickQuery& Init(PickQuery& query, const Vec3& start, const Vec3& end, uint32_t flags,
                           FilterFn filter = nullptr, HitFn onHit = nullptr,
                           Object* ignore = nullptr, int mode = 0);
    // Accepts a hit strictly nearer than the best so far, within the segment and, for ground
    // hits (a paved surface others build on, or the terrain), before the water surface. Defined
    // with the objects whose ground it tells (objects/PickQueryRecordHit.cpp).
    static bool RecordHit(PickQuery& query, Object* object, const Vec3& point, const Vec3& normal,
                          float distance, int item, int sub);
    // Bounding-box pick of plan objects, groups and water: a hit when the middle of the ray
    // projects inside the object's screen rectangle. Defined with the render context it reads
    // (render/PickQueryBounds.cpp).
    static bool TestBounds(PickQuery& query, const RenderContext& view, const Box3& bounds,
                           Object* object);
};
