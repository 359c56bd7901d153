#pragma once

// One ornamental fish of a pond's school: where it swims, how fast, what it is after.
#include "core/ResourceRef.h"
#include "core/Vec3.h"

#include <memory>

class AnimCtrl;
class Model;
class Pond;
class PondFish;
class Part;

struct Fish
{
    Fish(PondFish& school, Pond& pond);
    ~Fish();
    Fish(const Fish&) = delete;
    Fish& operator=(const Fish&) = delete;

    // A model, a size and a place in the pond; false when the pond has no room for the fish of
    // that index (the school then discards it).
    bool Init(int index);
    // Steers toward the nearest pellet of the school's pond when hungry; false without one.
    bool SeekFood();
    // The nearest obstacle ahead at the heading turned by the offset: 9999999 without one.
    float ProbeAhead(float angleOffset);
    void Swim(bool checkObstacles);
    // Poses the model at the position moved on by the distance along the heading.
    void Advance(float distance);
    // Two fish too close at one depth push each other apart; true when they did.
    static bool Collide(Fish& a, Fish& b);

    Model* GetModel() const;
    // The clip the fish plays when nothing plays or the current one loops or ended.
    void PlayClip(int clip, bool loop);

    PondFish* school;
    Pond* pond;
    ResourceRef model;
    std::unique_ptr<AnimCtrl> controller;
    Vec3 position{0, 0, 0};
    Vec3 forward{0, 0, 1};
    float heading = 0;
    float speed = 6;
    float targetHeading = 0;
    float targetSpeed = 6;
    bool chasing = false;
    float nextThinkTime = 0;
    float nextWanderTime = 0;
    float sizeX = 0, sizeY = 0, sizeZ = 0;
    float scale = 1;
    bool avoiding = false;
    float avoidTurn = 0;
    float lastAvoidTime = 0;
    Part* boxPart = nullptr;
    float appetite = 1;
    float slowAcceleration = 4, fastAcceleration = 15;
    bool eating = false;
    bool bellyUp = false;
};
