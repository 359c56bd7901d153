#pragma once

// A list of things to draw instead of the whole design (previews, camera windows): it queues
// their items, their shadow casters and their mirrors, and gives their bounds.
#include "core/Box3.h"

class RenderItems
{
public:
    virtual ~RenderItems() = default;
    virtual void Draw() = 0;
    virtual void DrawShadow() = 0;
    virtual void DrawMirrors() {}
    virtual Box3 GetBounds() = 0;

    bool ownShadowCasters = false; // its casters and bounds serve the shadow renders
    bool ownMirrors = false;       // its mirror items serve the mirror pass
};
