#pragma once

#include "objects/ObjectHandle.h"

#include <cstdint>
#include <vector>

// One group of the walkthrough's wildlife: the bird flock, or one of the two further groups.
// So far the lifecycle the design drives; the creatures' flight and drawing arrive with the
// animation subsystem.
class BirdFlock
{
public:
    struct Member
    {
        ObjectHandle handle = kNoHandle;
        bool active = true;
    };

    void Start() { running = true; }
    // Deletes the birds.
    void Clear()
    {
        members.clear();
        running = false;
    }
    void Deactivate()
    {
        for (Member& m : members)
            m.active = false;
    }
    // Once per design frame: the group's clock runs while it flies.
    void Update()
    {
        if (running)
            ++framesFlown;
    }

    std::vector<Member> members;
    bool running = false;
    uint32_t framesFlown = 0;
};
