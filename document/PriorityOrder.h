#pragma once

// Reordering the objects of one priority class: the common work of the order commands.
#include "objects/ObjectHandle.h"

#include <cstdint>
#include <vector>

class Scene;

struct PriorityChange
{
    ObjectHandle object;
    uint32_t before;
    uint32_t after;
};

enum class PriorityMove { ToFront, ToBack, Forward, Backward };

// Reorders the objects of the class in the design (none: nothing) around the selected ones and
// renumbers the class from 1, setting the new priorities at once. Returns one record per object
// of the class, or nothing when the class is empty, none or all of it is selected, or nothing
// moved and no number changed. updateClass picks the update priorities, else the render
// priorities.
std::vector<PriorityChange> ReorderPriorityClass(Scene* scene, bool updateClass,
                                                 uint32_t priorityClass, PriorityMove move);
// Sets the priorities after (or before, when undoing) of the objects that still resolve.
void ApplyPriorityChanges(const std::vector<PriorityChange>& changes, bool updateClass, bool undo);
