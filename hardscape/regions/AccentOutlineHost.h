#pragma once

class OutlineBsp;
class SurfaceTriangleList;

// An accent host that may clip accents by its outline instead of laying them on triangles
// (decks): its surface query answers with both. Hosts that only hand out triangles answer the
// object's own query.
class AccentOutlineHost
{
public:
    virtual ~AccentOutlineHost() = default;
    virtual void GetAccentSurface(SurfaceTriangleList*& triangles, OutlineBsp*& outline) = 0;
};
