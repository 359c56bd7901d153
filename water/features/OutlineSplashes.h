#pragma once

// Ripples where other objects' water crosses a pond's or a stream's outline.
class Region;
class Shape;
class Water;
class SplashList;

void AddOutlineSplashes(Region& region, const Shape& outline, Water* ownSurface, SplashList& splashes);
// The same ripples along a pond's shore, as the pond places them after a rebuild.
inline void PlaceEdgeSplashes(Region& region, const Shape& outline, Water* ownSurface,
                              SplashList& splashes)
{
    AddOutlineSplashes(region, outline, ownSurface, splashes);
}
